// The editor started while its JACK server takes no new client (the server
// stopped with SIGSTOP, as one held up by a busy machine or a debugger is):
// the main window is drawn, the work that follows its first paint is done and
// the event loop runs on (the splash opens) while the MIDI start waits; once
// the server runs again, the start finishes by itself with the JACK client
// opened meanwhile. MIDI Setup chosen meanwhile (Ctrl+M) opens at once, says
// MIDI is starting, and is filled in once MIDI has started. Receive Current
// Program (Ctrl+R) given meanwhile waits for the start; no port was chosen
// and the port search finds none, so the editor says, once, that it was not
// done, and nothing else about MIDI.

#include "StoppedServer.h"
#include "support/SimVez3.h"

#include "core/midi/ports/Module_MIDI.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RtMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"
#include "ui/editor/IntroCon.h"
#include "ui/midi/setup/MIDI_IO.h"
#include "ui/midi/setup/MidiListClass.h"
#include "ui/midi/setup/MidiStart.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace vez3;

class SlowJackStartTest : public QObject {
  Q_OBJECT

  sim::StoppedServer server;
  // A client with ports for MIDI Setup to list, opened before the server stops.
  std::unique_ptr<sim::SimVez3Client> synth;

private slots:
  void initTestCase() {
    const std::string found = server.Find();
    QVERIFY2(found.empty(), found.c_str());
    synth = std::make_unique<sim::SimVez3Client>("SimVez3-" + std::to_string(QCoreApplication::applicationPid()));
    QVERIFY2(synth->Error.empty(), synth->Error.c_str());
    QVERIFY(server.Stop(std::chrono::seconds(20)));
  }

  void theWindowAndTheEventLoopDoNotWaitForTheServer() {
    QStringList boxes;
    SetDialogAnswerer([&boxes](const QString &kind, const QString &text) {
      boxes << kind + ": " + text;
      return DialogAnswer{};
    });
    // The longest the event loop went without turning, from the start on.
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      longest = std::max(longest, clock.elapsed() - last);
      last = clock.elapsed();
    });
    ui::Startup();
    ui::EditXWindow &w = ui::EditX();
    clock.start();
    tick.start(20);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The work before MIDI's start ran, and the splash opens over the window
    // on its own timer.
    QTRY_VERIFY_WITH_TIMEOUT(w.IntroPanelMade() && w.BankPanelMade() && w.MorpherMade(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(w.IntroPanel().isVisible() || w.IntroPanel().g3 > 0, 5000);
    // MIDI's start waits for the server.
    QVERIFY(!FirstPaintWorkDone(w));
    QVERIFY(!MidiLayer::System().Running());
    QVERIFY2(longest < 2000, qPrintable(QString("the event loop stood still for %1 ms").arg(longest)));

    // MIDI Setup, chosen now, opens at once and says that MIDI is starting.
    QTest::keyClick(w.content(), Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(MIDI_IO_Exists() && MIDI_IO().isVisible(), 2000);
    MIDI_IO_Window &setup = MIDI_IO();
    // Once the start asks the server for the client (at once, or after the
    // work that follows the first paint).
    QTRY_COMPARE_WITH_TIMEOUT(
        setup.StatC->text(),
        QStringLiteral("MIDI is starting: waiting for the JACK server to take the editor's MIDI client..."), 5000);
    QVERIFY(!setup.butRST->isEnabled());
    QVERIFY(!FirstPaintWorkDone(w));
    QTest::keyClick(w.content(), Qt::Key_R, Qt::ControlModifier);

    server.Resume();
    QTRY_VERIFY_WITH_TIMEOUT(FirstPaintWorkDone(w), 20000);
    auto &system = dynamic_cast<RtMidiSystem &>(MidiLayer::System());
    QVERIFY(system.Running());
    QVERIFY2(system.HasJack(), system.Problems().c_str());
    // The window open meanwhile is filled in.
    QVERIFY(setup.isVisible());
    QVERIFY2(!setup.StatC->text().startsWith(QStringLiteral("MIDI is starting")), qPrintable(setup.StatC->text()));
    QVERIFY(setup.butRST->isEnabled());
    const QString synthIn = QString::fromStdString(synth->Name() + ":in");
    const auto &listed = setup.Cbo->PortName;
    QVERIFY2(std::find(listed.begin(), listed.end(), synthIn) != listed.end(), "the synthesizer's port was not listed");
    const QString notDone =
        "message: " + QString::fromStdString(Module_MIDI::HeldNotDoneText({"Receive Current Program"}));
    QTRY_VERIFY_WITH_TIMEOUT(boxes.contains(notDone), 5000);
    QCOMPARE(boxes, QStringList{notDone});
  }

  void cleanupTestCase() {
    server.Resume();
    ui::StopMidi();
    SetDialogAnswerer(nullptr);
    synth.reset();
  }
};

QTEST_MAIN(SlowJackStartTest)
#include "SlowJackStart_test.moc"
