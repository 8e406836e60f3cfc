// The process start as the user sees it: the main window is drawn first, with
// the voice editor of its first view; MIDI (a JACK client maps and locks the
// server's memory and walks its port table), the views that are hidden and
// the splash panel follow once it is on screen, each in its turn, and the
// splash still opens over the window.
#include <QtTest>
#include <set>

#include "core/midi/Transport.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"
#include "ui/editor/IntroCon.h"
#include "ui/editor/panels/Group_Class.h"

using namespace vez3;

namespace {

// What was there when the main window was painted the first time.
struct AtFirstPaint : QObject {
  RecordingMidiSystem *sys = nullptr;
  bool painted = false, midi = false, bank = false, genetics = false, morpher = false, intro = false;
  std::set<int> opened;

  bool eventFilter(QObject *watched, QEvent *e) override {
    auto &w = *static_cast<ui::EditXWindow *>(watched);
    if (e->type() == QEvent::Paint && w.isVisible() && !painted) {
      painted = true;
      midi = sys->Running();
      bank = w.BankPanelMade();
      genetics = w.GeneticsMade();
      morpher = w.MorpherMade();
      intro = w.IntroPanelMade();
      for (int i = 1; i <= 16; ++i)
        if (w.EdP().ParGroupA(i)->Opened()) opened.insert(i);
    }
    return false;
  }
};

} // namespace

class StartupOrderTest : public QObject {
  Q_OBJECT

private slots:
  void theWindowIsDrawnBeforeMidiAndTheHiddenViews() {
    auto system = std::make_unique<RecordingMidiSystem>();
    AtFirstPaint seen;
    seen.sys = system.get();
    MidiLayer::Install(std::move(system));
    SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });

    ui::Startup();
    ui::EditXWindow &w = ui::EditX();
    QVERIFY(!seen.sys->Running()); // the start-up returned without starting MIDI
    w.installEventFilter(&seen);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY_WITH_TIMEOUT(FirstPaintWorkDone(w), 10000);

    QVERIFY(seen.painted);
    QVERIFY(!seen.midi && !seen.bank && !seen.genetics && !seen.morpher && !seen.intro);
    // The first view's panels were drawn for it, no other.
    QCOMPARE(seen.opened, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 15, 16}));

    // Then everything the start-up makes is there.
    QVERIFY(seen.sys->Running());
    QVERIFY(w.BankPanelMade() && w.GeneticsMade() && w.MorpherMade() && w.IntroPanelMade());
    for (int i = 1; i <= 16; ++i) QVERIFY2(w.EdP().ParGroupA(i)->Opened(), qPrintable(QString::number(i)));
    // The views made late are hidden, under the side panels as when made first.
    QVERIFY(w.PRBK().isHidden() && w.SndMut().isHidden() && w.Morpher().isHidden());
    const QObjectList order = w.content()->children();
    for (QWidget *view : {static_cast<QWidget *>(&w.PRBK()), static_cast<QWidget *>(&w.SndMut()),
                          static_cast<QWidget *>(&w.Morpher())})
      QVERIFY(order.indexOf(view) < order.indexOf(&w.WoodL()));
    // The splash opens over the window (or has shown and counts its ticks).
    QTRY_VERIFY_WITH_TIMEOUT(w.IntroPanel().isVisible() || w.IntroPanel().g3 > 0, 5000);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(StartupOrderTest)
#include "StartupOrder_test.moc"
