// The editor as main() starts it, on a real X server of the size and with the
// window manager (none for none) the environment names: ctest runs it on
// screens of 1600 x 1000 and of 1024 x 768, with openbox and with no window
// manager at all, and of 1280 x 800 with metacity and with xfwm4, each screen
// a test of its own with an Xvfb of its own, every window opened from its
// menu item or key while the others stay open:
// - no window's frame, title bar included, leaves the screen;
// - the windows centred on the main screen by design (X-Y Pad, V-Piano and
//   Wavetables at their first opening, Transmit, Receive) open centred, the
//   main window too with no window manager (its first start here);
// - a message stands over the middle of the window that asked, at the size it
//   shows, and raises no other window;
// - with no window manager, closing the Search or the Rename dialog (Escape)
//   gives the keyboard back to the main window, so its next shortcut works;
// - the X-Y Pad and the V-Piano, dragged and closed, open again where the
//   user left them, also partly off the screen where the window manager lets
//   the editor put them there;
// - the add-to-library box takes typing and Return at once, and gives the
//   keyboard back to the main window;
// - About chosen in the librarian shows over it; the splash's end leaves a
//   window opened meanwhile in front.
#include "support/FileDialogDriver.h"
#include "support/Modal.h"
#include "support/QuietEditor.h"

#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Menus.h"
#include "ui/editor/EditX.h"
#include "ui/editor/IntroCon.h"
#include "ui/generators/MousePad.h"
#include "ui/generators/panels/GenFilters_cont.h"
#include "ui/generators/panels/SndMutCont.h"
#include "ui/keyboard/VPiano.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/AddToWin.h"
#include "ui/library/ProgSearch.h"
#include "ui/menus/MenuBars.h"
#include "ui/menus/renwin.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/wavetables/WaveMan.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "x11/XKeyboard.h"
#include "x11/XTestRun.h"

using namespace vez3;

namespace {

const char *const kScreenVar = "VEZ3_PLACEMENT_SCREEN";
const char *const kManagerVar = "VEZ3_PLACEMENT_WM";

QSize Screen() {
  const QStringList wh = qEnvironmentVariable(kScreenVar).split(QLatin1Char('x'));
  return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
}
// The window manager's name; empty for none.
QString Manager() { return qEnvironmentVariable(kManagerVar); }
bool Managed() { return !Manager().isEmpty(); }

QString Text(const xtest::Keyboard::Rect &r) {
  return QStringLiteral("%1x%2 at %3,%4").arg(r.width).arg(r.height).arg(r.x).arg(r.y);
}

// A window and how the user opens it.
struct Opening {
  const char *what;
  std::function<void()> open;
  bool centred = false; // centred on the main screen by design
};

} // namespace

class PlacementTest : public QObject {
  Q_OBJECT

  ui::EditXWindow *w = nullptr;
  xtest::Keyboard x;
  QStringList boxes;
  bool realBoxes = false; // messages shown, answered by the test
  bool realOpen = false;  // open dialogs shown, answered by the test
  QTemporaryDir tmp;

  QRect screen() const { return QRect(QPoint(0, 0), Screen()); }

  // What the user sees of the window once it stands (framed, when a window
  // manager frames it), in screen coordinates.
  bool outer(const QPointer<QWidget> &window, xtest::Keyboard::Rect &r) {
    if (!window || !window->isVisible()) return false;
    if (Managed()) return x.Frame(window->winId(), r) && x.Outer(window->winId(), r);
    return x.Outer(window->winId(), r);
  }
  // Whole on the screen; the reason when not.
  QString offScreen(const QPointer<QWidget> &window) {
    xtest::Keyboard::Rect r;
    if (!window) return {}; // closed itself (the Search window, when another is activated)
    if (!outer(window, r)) return window->windowTitle() + QStringLiteral(" is not shown");
    if (screen().contains(QRect(r.x, r.y, r.width, r.height))) return {};
    return window->windowTitle() + QStringLiteral(" stands at ") + Text(r) + QStringLiteral(" on a screen of %1x%2")
                                                                               .arg(screen().width())
                                                                               .arg(screen().height());
  }
  // Settled whole on the screen (the window manager frames and places a
  // window a moment after it shows); the reason when it does not.
  QString settlesOnScreen(const QPointer<QWidget> &window) {
    QString why;
    if (!QTest::qWaitFor([&] { return (why = offScreen(window)).isEmpty(); }, 8000)) return why;
    QTest::qWait(300); // nothing moves it out again
    return offScreen(window);
  }
  // How far the middle of what the user sees is from the screen's middle.
  QPoint offCentre(const QPointer<QWidget> &window) {
    xtest::Keyboard::Rect r;
    if (!outer(window, r)) return QPoint(9999, 9999);
    return QRect(r.x, r.y, r.width, r.height).center() - screen().center();
  }
  // Where the window and its frame stand.
  QString where(const QPointer<QWidget> &window) {
    xtest::Keyboard::Rect r;
    if (!outer(window, r)) return {};
    const QRect g = window->geometry();
    return QStringLiteral(" (%1, the window %2x%3 at %4,%5)").arg(Text(r)).arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y());
  }
  QSet<QWidget *> shown() const {
    QSet<QWidget *> out;
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip) out.insert(top);
    return out;
  }
  // The window an opening brings up: one that was not shown before.
  QWidget *opens(const Opening &o) {
    const QSet<QWidget *> before = shown();
    o.open();
    QWidget *opened = nullptr;
    const bool found = QTest::qWaitFor(
        [&] {
          for (QWidget *top : shown())
            if (!before.contains(top)) opened = top;
          return opened != nullptr;
        },
        10000);
    return found ? opened : nullptr;
  }
  bool trigger(const char *item) { return ui::MenuEdit().trigger(QString::fromLatin1(item)); }
  // The main window in front and active with the keyboard, as after a click
  // on it (the toolkit can take a window for active a moment before the
  // window manager hands it the keyboard). A window manager may refuse a
  // request the user did not make, to keep the keyboard where the user last
  // typed: the main window is then clicked, on its left side panel.
  bool mainInFront() {
    ShowInFront(w);
    if (waitForKeyboard(w, 2000) || !Managed()) return waitForKeyboard(w);
    const QPoint wood = w->WoodL().mapToGlobal(w->WoodL().rect().center());
    QWidget *there = QApplication::widgetAt(wood);
    if (there && there->window() == w) x.Click(wood.x(), wood.y());
    if (waitForKeyboard(w)) return true;
    // Why not: what stands at the spot clicked, and which window has the keyboard.
    QString keyboard = QString::number(x.FocusedWindow(), 16);
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->winId() == x.FocusedWindow()) keyboard = top->windowTitle();
    qWarning("the main window did not get the keyboard: at %d,%d stands %s, the keyboard is with %s (active: %s)",
             wood.x(), wood.y(), there ? qPrintable(there->window()->windowTitle()) : "no window of the editor",
             qPrintable(keyboard), QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->windowTitle()) : "none");
    return false;
  }
  // The librarian opened by its key in the main window, with the keyboard;
  // null when it did not open.
  QWidget *openLibrarian() {
    if (!mainInFront()) return nullptr;
    x.Chord({"Control_L", "l"});
    if (!QTest::qWaitFor([] { return ui::P_BANKOpen(); }, 10000)) return nullptr;
    QWidget *librarian = ui::P_BANKOpen();
    return waitForKeyboard(librarian) ? librarian : nullptr;
  }
  // The first window stands in front of the second (the X server's stacking).
  bool inFrontOf(QWidget *front, QWidget *behind) {
    const auto stack = x.Stacking();
    const auto place = [&](QWidget *window) { return std::find(stack.begin(), stack.end(), window->winId()); };
    return place(front) != stack.end() && place(behind) != stack.end() && place(front) > place(behind);
  }
  bool waitForKeyboard(QWidget *window, int ms = 10000) {
    return QTest::qWaitFor(
        [&] { return window && window->isActiveWindow() && x.FocusedWindow() == window->winId(); }, ms);
  }

private slots:
  void initTestCase() {
    QVERIFY(Screen().isValid());
    std::string error;
    QVERIFY2(x.Open(qgetenv("DISPLAY").toStdString(), 500, 33, error), error.c_str());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(sim::StartEditorRecordingBoxes(boxes));
    w = &ui::EditX();
    // The synthesizer's output open, so the transfer windows open.
    Module_MIDI::OutputOpen() = [] { return true; };
    midiServices().Output = [](const Bytes &) { return true; };
    // "Load Sysex File" is offered a program dump as the editor writes it.
    QVERIFY(tmp.isValid());
    const QString dump = tmp.filePath(QStringLiteral("program.syx"));
    const Bytes bytes = ZZZZZ::Format_P3_program(*Declaration_Module::EVL_EDIT, 0, 0);
    QFile file(dump);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
    file.close();
    SetDialogAnswerer([this, dump](const QString &kind, const QString &text) {
      boxes << kind + ": " + text;
      DialogAnswer a;
      a.real = (realBoxes && kind == QLatin1String("message")) || (realOpen && kind == QLatin1String("open"));
      if (kind == QLatin1String("open")) a.path = dump;
      return a;
    });
    QVERIFY(mainInFront());
    // The splash shown and over, which brings the main window forward as it
    // ends (not yet shown is not over).
    QTRY_VERIFY_WITH_TIMEOUT(w->IntroPanel().g3 >= 6 && !w->IntroPanel().isVisible(), 10000);
  }

  // Its first start (no size stored): where the desktop puts a new window; with
  // no window manager that is the middle of the screen.
  void theMainWindowStandsWholeOnTheScreen() {
    const QString why = settlesOnScreen(w);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    if (!Managed()) {
      const QPoint off = offCentre(w);
      QVERIFY2(off.manhattanLength() <= 2, qPrintable(QStringLiteral("%1, %2 off the middle").arg(off.x()).arg(off.y())));
    }
  }

  // One window after another, the others left open.
  void everyWindowOpensWholeOnTheScreen() {
    const std::vector<Opening> openings = {
        {"MIDI Setup", [this] { trigger("meuMIDISet"); }},
        {"the debug log", [this] { x.Chord({"Control_L", "Shift_L", "Alt_L", "g"}); }},
        {"the sequencer data", [this] { x.Chord({"Control_L", "Shift_L", "Alt_L", "s"}); }},
        {"the Phantom banks", [this] { trigger("FilePhantomBanks"); }},
        {"the sequencer", [this] { trigger("ParametersSequencer"); }},
        {"the Patch Maker", [this] { trigger("SoundGeneratorsPatchMaker"); }},
        {"Snapshots", [this] { trigger("SnapShotViewSnapShots"); }},
        {"Program Bank Names", [this] { trigger("FileProgramBankNames"); }},
        {"the librarian", [this] { trigger("FileZav308BankManagerLibrarian"); }},
        {"the Bank Loader", [this] { trigger("FileLoadSysexFile"); }}, // with a file of the editor's own
        {"Sequencer Templates", [this] { trigger("FileSequencerTemplates"); }},
        {"Filter Templates", [this] { trigger("FileFilterTemplates"); }},
        {"Preferences", [this] { trigger("FilePreferences"); }},
        {"Wavetables", [this] { trigger("WaveTablesMenu"); }, true},
        {"the X-Y Pad", [this] { trigger("OptionsXYPad"); }, true},
        {"the V-Piano", [this] { trigger("OptionsVPiano"); }, true},
    };
    QStringList faults;
    // A question or a message in the way is noted and answered.
    QTimer guard;
    guard.setInterval(100);
    connect(&guard, &QTimer::timeout, this, [&faults] {
      if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        faults << QStringLiteral("a modal window in the way: ") + modal->windowTitle();
        modal->close();
      }
    });
    guard.start();
    std::vector<QPointer<QWidget>> open;
    for (const Opening &o : openings) {
      QVERIFY(mainInFront());
      QPointer<QWidget> window = opens(o);
      if (!window) {
        faults << QString::fromLatin1(o.what) + QStringLiteral(" did not open");
        continue;
      }
      open.push_back(window);
      const QString why = settlesOnScreen(window);
      if (!why.isEmpty()) faults << QString::fromLatin1(o.what) + QStringLiteral(": ") + why;
      const QPoint off = offCentre(window);
      if (o.centred && off.manhattanLength() > 4)
        faults << QStringLiteral("%1 opened %2, %3 off the screen's middle").arg(o.what).arg(off.x()).arg(off.y()) +
                      where(window);
    }
    // All of them still whole once everything is open.
    for (const QPointer<QWidget> &window : open)
      if (const QString why = offScreen(window); !why.isEmpty()) faults << why;
    for (const QPointer<QWidget> &window : open)
      if (window) window->close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
  }

  // Modal ones: looked at while they wait for the user, then cancelled.
  void modalWindowsOpenWholeAndCentred() {
    struct Modal {
      const char *what, *item;
      bool centred;
    };
    QStringList faults;
    for (const Modal &m : {Modal{"Transmit", "TransmitBankProgramBankU1", true},
                           Modal{"Receive", "ReceiveBankProgramBankU1", true}, Modal{"Search", "EditSearch", false},
                           Modal{"Rename", "EditRenameProgram", false}}) {
      QVERIFY(mainInFront());
      bool seen = false;
      QTimer look;
      look.setInterval(20);
      connect(&look, &QTimer::timeout, this, [&] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        look.stop();
        seen = true;
        if (const QString why = settlesOnScreen(modal); !why.isEmpty()) faults << QString::fromLatin1(m.what) + ": " + why;
        const QPoint off = offCentre(modal);
        if (m.centred && off.manhattanLength() > 4)
          faults << QStringLiteral("%1 opened %2, %3 off the screen's middle").arg(m.what).arg(off.x()).arg(off.y()) +
                        where(modal);
        modal->close();
      });
      look.start();
      trigger(m.item); // returns when the window closes, or at once (Receive)
      const bool opened = QTest::qWaitFor([&] { return seen; }, 10000);
      look.stop();
      if (!opened) faults << QString::fromLatin1(m.what) + QStringLiteral(" did not open");
      QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
  }

  // A message stands over the middle of the window that asked, at the size
  // it shows (the toolkit places one by a guess at the frames, 40 px too
  // high with no window manager; a long text wraps as the message shows),
  // and raises no other window: a message of the main window, and the
  // refusals of a file with a long name that follow a file dialog, Load
  // Wavetables in the Wavetables window and From File... in the Phantom
  // window opened from the librarian (which stays in front of the main
  // window).
  void aMessageStandsOverTheMiddleOfTheWindowThatAsked() {
    const QString longName = QStringLiteral("a file whose name is far longer than a message box is wide, "
                                            "as the names of files kept for years often are");
    const QString waves = tmp.filePath(longName + QStringLiteral(".syx"));
    const QString banks = tmp.filePath(longName + QStringLiteral(".vez3b"));
    for (const QString &path : {waves, banks}) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("no wavetable, no bank at all");
    }
    struct Case {
      const char *what;
      std::function<QWidget *()> open;   // the window that asks, opened as the user opens it
      std::function<void()> ask;         // what makes it show the message
      QString dialog, file;              // the file dialog on the way, and the file chosen in it
    };
    QPointer<QWidget> librarian;
    const std::vector<Case> cases = {
        {"a message of the main window", [this] { return static_cast<QWidget *>(w); },
         [] { MsgBox(QStringLiteral("A message of the editor.")); }, {}, {}},
        {"Load Wavetables",
         [this] {
           trigger("WaveTablesMenu");
           return WaveMan::Exists() ? static_cast<QWidget *>(&WaveMan::WaveMan()) : nullptr;
         },
         [this] { x.Chord({"Control_L", "l"}); }, QStringLiteral("Load Vez 3 Wavetables"), waves},
        {"From File...",
         [this, &librarian] {
           if (!(librarian = openLibrarian())) return static_cast<QWidget *>(nullptr);
           x.Chord({"Control_L", "Shift_L", "l"});
           if (!QTest::qWaitFor([] { return ui::PhanSndOpen(); }, 10000)) return static_cast<QWidget *>(nullptr);
           return static_cast<QWidget *>(ui::PhanSndOpen());
         },
         [] { ui::Menu_Phantom().trigger(QStringLiteral("LoadBankFromFromFile")); },
         QStringLiteral("Load VEZ 3 Program Banks"), banks},
    };
    QStringList faults;
    for (const Case &c : cases) {
      QVERIFY(mainInFront());
      QPointer<QWidget> asker = c.open();
      QVERIFY2(waitForKeyboard(asker), c.what);
      QTest::qWait(300); // placed
      const QList<unsigned long> behind = [&] {
        QList<unsigned long> order;
        for (unsigned long id : x.Stacking()) order << id;
        return order;
      }();
      QPointer<QMessageBox> box;
      QString text, stacking;
      QRect boxFrame, askerFrame;
      QTimer look; // the message looked at once it stands still, then answered
      look.setInterval(150);
      connect(&look, &QTimer::timeout, this, [&] {
        auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        xtest::Keyboard::Rect r, o;
        if (!shown || !outer(shown, r) || !outer(asker, o)) return;
        const QRect now(r.x, r.y, r.width, r.height);
        if (box != shown || now != boxFrame) { // not yet, or still moving
          box = shown;
          boxFrame = now;
          return;
        }
        look.stop();
        askerFrame = QRect(o.x, o.y, o.width, o.height);
        text = box->text();
        // Every other window keeps its place in the stack.
        QList<unsigned long> order;
        for (unsigned long id : x.Stacking())
          if (behind.contains(id)) order << id;
        const auto names = [](const QList<unsigned long> &ids) {
          QStringList out;
          for (unsigned long id : ids) {
            out << QString::number(id, 16);
            for (QWidget *top : QApplication::topLevelWidgets())
              if (top->testAttribute(Qt::WA_WState_Created) && top->winId() == id) out.last() = top->windowTitle();
          }
          return out.join(QStringLiteral(", "));
        };
        if (order != behind)
          stacking = QStringLiteral("the windows behind it were restacked, bottom first, from %1 to %2")
                         .arg(names(behind), names(order));
        box->accept();
      });
      look.start();
      QStringList titles;
      if (!c.dialog.isEmpty()) sim::ChooseInFileDialog(c.dialog, c.file, titles);
      realBoxes = realOpen = true;
      c.ask();
      const bool looked = QTest::qWaitFor([&] { return !look.isActive(); }, 15000);
      realBoxes = realOpen = false;
      if (!looked) faults << QStringLiteral("%1: no message within 15 s").arg(c.what);
      look.stop();
      if (!c.dialog.isEmpty() && titles != QStringList{c.dialog})
        faults << QStringLiteral("%1: dialogs %2").arg(c.what, titles.join(QStringLiteral(", ")));
      if (text.isEmpty()) {
        faults << QStringLiteral("%1: no message").arg(c.what);
      } else {
        // Over the middle of the window, as far as the screen lets it.
        QRect centred(QPoint(), boxFrame.size());
        centred.moveCenter(askerFrame.center());
        centred.moveLeft(std::clamp(centred.left(), 0, screen().right() + 1 - centred.width()));
        centred.moveTop(std::clamp(centred.top(), 0, screen().bottom() + 1 - centred.height()));
        const QPoint off = boxFrame.topLeft() - centred.topLeft();
        if (std::abs(off.x()) > 2 || std::abs(off.y()) > 2)
          faults << QStringLiteral("%1: the message %2x%3 stood %4, %5 off the middle of %6")
                        .arg(c.what)
                        .arg(boxFrame.width())
                        .arg(boxFrame.height())
                        .arg(off.x())
                        .arg(off.y())
                        .arg(asker->windowTitle());
        if (box && box->windowHandle()->transientParent() != asker->windowHandle())
          faults << QStringLiteral("%1: the message belonged to another window").arg(c.what);
        if (!stacking.isEmpty()) faults << QString::fromLatin1(c.what) + QStringLiteral(": ") + stacking;
      }
      if (c.file.isEmpty()) continue;
      if (text.isEmpty() || !text.contains(c.file)) faults << QStringLiteral("%1 said: %2").arg(c.what, text);
      asker->close();
    }
    if (librarian) librarian->close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
  }

  // With no window manager the keyboard goes back to the main window when the
  // Search or the Rename dialog closes: its next shortcut works at once.
  void closingADialogGivesTheKeyboardBack() {
    // (A window manager hands the keyboard on itself.)
    if (Managed()) QSKIP("the window manager hands the keyboard on");
    struct Dialog {
      const char *what;
      std::vector<const char *> keys;
      std::function<QWidget *()> open;
      std::vector<const char *> next; // the shortcut typed next, and the window it opens
      std::function<QWidget *()> opens;
    };
    for (const Dialog &d :
         {Dialog{"Search", {"Control_L", "f"}, [] { return static_cast<QWidget *>(ui::ProgSearchOpen()); }, {"Control_L", "l"},
                 [] { return static_cast<QWidget *>(ui::P_BANKOpen()); }},
          Dialog{"Rename", {"Control_L", "n"}, [] { return static_cast<QWidget *>(ui::renwin::Open()); }, {"Control_L", "p"},
                 [] { return VPiano::Exists() ? static_cast<QWidget *>(&VPiano::VPiano()) : nullptr; }}}) {
      QVERIFY(mainInFront());
      // Escape typed once the dialog is up and has the keyboard (a modal one
      // waits in a loop of its own).
      bool escaped = false;
      QElapsedTimer up;
      QTimer escape;
      escape.setInterval(20);
      connect(&escape, &QTimer::timeout, this, [&] {
        if (!d.open() || !d.open()->isActiveWindow()) return;
        if (!up.isValid()) up.start();
        if (up.elapsed() < 100) return;
        escape.stop();
        escaped = true;
        x.Chord({"Escape"});
      });
      escape.start();
      x.Chord(d.keys);
      const bool closed = QTest::qWaitFor([&] { return escaped && !d.open(); }, 10000);
      const auto activeTitle = [] { return QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QStringLiteral("none"); };
      QVERIFY2(escaped, qPrintable(QString::fromLatin1(d.what) + (d.open() ? " never had the keyboard" : " did not open") + "; active: " + activeTitle()));
      QVERIFY2(closed && !d.open(), qPrintable(QString::fromLatin1(d.what) + " stayed open after Escape"));
      QVERIFY2(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 5000), qPrintable(QString::fromLatin1(d.what) + " closed; active: " + activeTitle()));
      // The next shortcut typed reaches the main window.
      x.Chord(d.next);
      // (and takes the keyboard, before the next turn brings the main window forward)
      QTRY_VERIFY2_WITH_TIMEOUT(d.opens() && d.opens()->isVisible() && d.opens()->isActiveWindow(), d.what, 10000);
    }
  }

  // Dragged by the title bar as soon as they show (the second time the X-Y
  // Pad partly past the screen's right edge) and closed, in either order,
  // the X-Y Pad and the V-Piano stay where the user left them and open again
  // there: xfwm4 maps the one partly off the screen whole on it, and the
  // editor puts it back once it is placed. metacity refuses a program's move
  // past the screen's edge: there it opens as near as the screen lets it.
  void floatingWindowsOpenAgainWhereTheyWereLeft() {
    if (!Managed()) QSKIP("with no window manager the user neither moves nor closes a window");
    struct Floating {
      const char *what;
      std::vector<const char *> keys;
      std::function<QWidget *()> window;
    };
    const Floating pad{"the X-Y Pad", {"Control_L", "Shift_L", "p"},
                       [] { return MousePad::Exists() ? &MousePad::MousePad() : nullptr; }};
    const Floating piano{"the V-Piano", {"Control_L", "p"},
                         [] { return VPiano::Exists() ? static_cast<QWidget *>(&VPiano::VPiano()) : nullptr; }};
    const auto frame = [this](QWidget *window) {
      xtest::Keyboard::Rect r;
      return outer(window, r) ? QRect(r.x, r.y, r.width, r.height) : QRect();
    };
    QStringList faults;
    // Each stands where it was left, once any window manager's placement is long over.
    const auto standWhereLeft = [&](const std::map<const char *, QRect> &left, const QString &when) {
      QTest::qWait(3500);
      for (const auto &[what, at] : left)
        if (const QRect is = frame(pad.what == what ? pad.window() : piano.window()); is != at)
          faults << QStringLiteral("%1 left at %2,%3 stood at %4,%5 %6")
                        .arg(what)
                        .arg(at.x())
                        .arg(at.y())
                        .arg(is.x())
                        .arg(is.y())
                        .arg(when);
    };
    for (const bool padFirst : {true, false}) {
      const std::vector<Floating> order =
          padFirst ? std::vector<Floating>{pad, piano} : std::vector<Floating>{piano, pad};
      std::map<const char *, QRect> left;
      for (const Floating &f : order) {
        QVERIFY(mainInFront());
        x.Chord(f.keys);
        QTRY_VERIFY_WITH_TIMEOUT(f.window() && f.window()->isVisible() && frame(f.window()).isValid(), 10000);
        QWidget *window = f.window();
        QRect at = frame(window); // where it is placed (two looks 100 ms apart agree)
        for (int look = 0; look < 10; ++look) {
          QTest::qWait(100);
          if (const QRect next = frame(window); next != at) at = next; else break;
        }
        const QPoint grip(at.center().x(), window->geometry().y() - 8);
        QPoint by(padFirst ? -90 : 70, f.what == pad.what ? 60 : 50);
        if (!padFirst && f.what == pad.what) by.setX(screen().right() + 60 - at.right());
        x.Drag(grip.x(), grip.y(), grip.x() + by.x(), grip.y() + by.y());
        QTRY_VERIFY2_WITH_TIMEOUT(frame(window).topLeft() == at.topLeft() + by, f.what, 5000);
        left[f.what] = at.translated(by);
      }
      standWhereLeft(left, QStringLiteral("after the drag"));
      for (const Floating &f : order) { // closed by their close buttons
        x.CloseWindow(f.window()->winId());
        QTRY_VERIFY_WITH_TIMEOUT(!f.window()->isVisible(), 10000);
      }
      for (const Floating &f : order) {
        QVERIFY(mainInFront());
        x.Chord(f.keys);
        QTRY_VERIFY_WITH_TIMEOUT(f.window()->isVisible() && frame(f.window()).isValid(), 10000);
      }
      // metacity keeps a window it maps whole on the screen and refuses the
      // editor's move past its edge: there the window stands as near to where
      // it was left as the screen lets it.
      if (Manager() == QLatin1String("metacity"))
        for (auto &[what, at] : left) {
          at.moveLeft(std::clamp(at.left(), 0, screen().right() + 1 - at.width()));
          at.moveTop(std::clamp(at.top(), 0, screen().bottom() + 1 - at.height()));
        }
      standWhereLeft(left, QStringLiteral("when opened again"));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
  }

  // The add-to-library box has the keyboard in its name field as it opens:
  // a name typed over the program's and Return file the program under that
  // name. Closed, the box hands the keyboard back to the main window that
  // opened it, not to the X-Y Pad floating over it.
  void theAddToLibraryBoxTakesTypingAtOnce() {
    QPointer<QWidget> librarian = openLibrarian(); // open, to file the program in its list
    QVERIFY(librarian);
    QVERIFY(mainInFront());
    x.Chord({"Control_L", "Shift_L", "p"});
    QTRY_VERIFY_WITH_TIMEOUT(MousePad::Exists() && MousePad::MousePad().isVisible(), 10000);
    QVERIFY(mainInFront());
    x.Chord({"Control_L", "Shift_L", "g"}); // Program Genetics
    QvmBut &add = w->SndMut().GFT().BUT_ADD();
    const auto inWindow = [&] { return w->rect().contains(w->mapFromGlobal(add.mapToGlobal(add.rect().center()))); };
    QTRY_VERIFY_WITH_TIMEOUT(add.isVisible() && inWindow(), 10000); // the view in place
    Library_Class *library = NewLibrary_Module::PLIB.get();
    QVERIFY(library);
    const std::int64_t category = Declaration_Module::EVL_EDIT->Cat(), before = library->getCatSize(category);
    const QPoint at = add.mapToGlobal(add.rect().center());
    QWidget &pad = MousePad::MousePad(); // beside the button, not over it
    pad.move(at.x() > screen().center().x() ? 0 : screen().width() - pad.frameGeometry().width(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!pad.frameGeometry().contains(at), 10000);
    QTest::qWait(300);
    x.Click(at.x(), at.y());
    QTRY_VERIFY_WITH_TIMEOUT(ui::AddToWinOpen() && ui::AddToWinOpen()->isVisible(), 10000);
    QVERIFY(waitForKeyboard(ui::AddToWinOpen()));
    for (const char c : std::string("bright")) {
      x.Key(c, true);
      x.Key(c, false);
    }
    x.Chord({"Return"});
    QTRY_VERIFY2_WITH_TIMEOUT(!ui::AddToWinOpen(), "the box took neither the name nor Return", 10000);
    QCOMPARE(library->getCatSize(category), before + 1);
    QCOMPARE(QString::fromStdString(library->get_Name(category, before)).trimmed(), QStringLiteral("bright"));
    const auto keyboard = [this] {
      QWidget *active = QApplication::activeWindow();
      return QStringLiteral("the keyboard went to ") + (active ? active->windowTitle() : QStringLiteral("no window"));
    };
    QVERIFY2(waitForKeyboard(w), qPrintable(keyboard()));
    QTest::qWait(500); // and stays there
    QVERIFY2(w->isActiveWindow() && x.FocusedWindow() == w->winId(), qPrintable(keyboard()));
    MousePad::MousePad().hide();
    librarian->close();
  }

  // About chosen in the librarian's Help menu shows over the librarian: the
  // main window that holds the About panel comes in front of it.
  void aboutFromTheLibrarianStandsOverIt() {
    QPointer<QWidget> librarian = openLibrarian();
    QVERIFY(librarian);
    QVERIFY(ui::Menu_Bank().trigger(QStringLiteral("Help_About")));
    QTRY_VERIFY_WITH_TIMEOUT(w->IntroPanel().isVisible(), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(inFrontOf(w, librarian), "the About panel stayed behind the librarian", 10000);
    QVERIFY(waitForKeyboard(w));
    w->IntroPanel().HideMe();
    librarian->close();
  }

  // The splash ends by bringing the main window forward, but not over a
  // window the user went on to meanwhile: the librarian opened while the
  // splash shows (as at the start) stays in front with the keyboard.
  void aWindowOpenedDuringTheSplashStaysInFront() {
    QPointer<QWidget> librarian = openLibrarian();
    QVERIFY(librarian);
    ui::IntroCon &splash = w->IntroPanel();
    splash.g3 = 0; // the splash of the start, once more
    ui::Splach_Support::ShowSplash();
    QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 10000);
    QTest::qWait(500);
    QVERIFY2(inFrontOf(librarian, w), "the main window came over the librarian");
    QVERIFY(waitForKeyboard(librarian));
    librarian->close();
  }

  // A request to activate a window that the window manager does not grant
  // (here no window manager acts on it at all) leaves the keyboard where the
  // X server has it: a shortcut typed in the main window reaches the main
  // window, not the X-Y Pad the request named.
  void anActivationNotGrantedLeavesTheKeyboardWhereItIs() {
    if (Managed()) QSKIP("the window manager grants the request");
    QVERIFY(mainInFront());
    x.Chord({"Control_L", "Shift_L", "p"});
    QTRY_VERIFY_WITH_TIMEOUT(MousePad::Exists() && MousePad::MousePad().isVisible(), 10000);
    QVERIFY(waitForKeyboard(&MousePad::MousePad())); // (it takes the keyboard as it shows)
    QVERIFY(mainInFront());
    x.AskToActivate(MousePad::MousePad().winId());
    QTest::qWait(300);
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
    x.Chord({"Control_L", "l"});
    QTRY_VERIFY_WITH_TIMEOUT(ui::P_BANKOpen() && ui::P_BANKOpen()->isVisible(), 10000);
    ui::P_BANKOpen()->close();
    MousePad::MousePad().close();
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    sim::StopRecordingSynth();
    x.Close();
  }
};

// One screen, with its window manager, in an X server of its own: ctest runs
// the screens side by side (tests/e2e/CMakeLists.txt).
int main(int argc, char **argv) {
  if (!Screen().isValid()) {
    std::fprintf(stderr, "%s (WxH) names the screen and %s its window manager (empty for none)\n", kScreenVar,
                 kManagerVar);
    return 2;
  }
  const QByteArray manager = Manager().toLatin1();
  return xtest::RunOnXServer<Application, PlacementTest>(argc, argv, manager.constData(),
                                                         qEnvironmentVariable(kScreenVar).toStdString());
}
#include "Placement_test.moc"
