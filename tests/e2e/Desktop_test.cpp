// The editor on a real X server with a window manager (an Xvfb and an openbox
// of the test's own) against the simulated Vez 3, driven through the X
// server's keyboard and mouse (XTEST) as a user drives it:
// - the X-Y Pad and the V-Piano stay in front of every window of the editor
//   that the user clicks, and not in front of other programs' windows;
// - a refusal that follows a file dialog opens over the window that asked,
//   and the main window stays behind it (and asks the synthesizer nothing);
// - the Search window opens over the window it was opened from;
// - a template store's message, told as its window opens, stands over that
//   window once the window manager has placed it;
// - a window that the user minimized comes back from the key that opens it;
// - after a click on a bank row, z plays one note and its release ends it,
//   and the arrow keys still move in the list;
// - a fast trill sounds every stroke, under load too;
// - a V-Piano note held with the mouse lasts through the octave and velocity
//   keys' status window until the mouse lets go.
#include "support/EditorOnSim.h"
#include "support/FileDialogDriver.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/midi/Key_Piano_Module.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/phantom/PhantomClass.h"
#include "core/transfer/SysexClass.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "platform/toolkit/KeyState.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/files/FilesInstall.h"
#include "ui/files/PstLoader.h"
#include "ui/generators/MousePad.h"
#include "ui/keyboard/GrandPiano_Class.h"
#include "ui/keyboard/VPiano.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/LibraryInstall.h"
#include "ui/library/ProgSearch.h"
#include "ui/menus/MenuBars.h"
#include "ui/midi/setup/StatWin.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/sequencer/window/SeqGP.h"
#include "ui/templates/TemplateLibWin.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <map>

#include "x11/XKeyboard.h"
#include "x11/XTestRun.h"

using namespace vez3;

namespace {

// Counts the activations of one window.
class Activations : public QObject {
public:
  int count = 0;

protected:
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::WindowActivate) ++count;
    return false;
  }
};

} // namespace

// A window and the keys that open it from the main window.
struct Opened {
  std::vector<const char *> keys;
  QWidget *(*window)();
};
const Opened kPad{{"Control_L", "Shift_L", "p"},
                  []() -> QWidget * { return MousePad::Exists() ? &MousePad::MousePad() : nullptr; }};
const Opened kPiano{{"Control_L", "p"},
                    [] { return VPiano::Exists() ? static_cast<QWidget *>(&VPiano::VPiano()) : nullptr; }};
const Opened kLibrarian{{"Control_L", "l"}, [] { return static_cast<QWidget *>(ui::P_BANKOpen()); }};
const Opened kPhantom{{"Control_L", "Shift_L", "Alt_L", "l"}, [] { return static_cast<QWidget *>(ui::PhanSndOpen()); }};

class DesktopTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;
  xtest::Keyboard x; // the test's own X connection: keyboard, mouse, window manager
  QTemporaryDir tmp;
  bool realBoxes = false; // file dialogs and messages shown, answered by the test
  QString openPath;       // else the file an open dialog answers
  QElapsedTimer lastClick;

  QStringList notes() { return sim::NotesLogged(rig); }
  // Where a window stands in the window manager's stack (higher is in front);
  // -1 when it is not managed.
  int stackPlace(QWidget *window) {
    const auto stack = x.Stacking();
    for (std::size_t i = 0; i < stack.size(); ++i)
      if (stack[i] == window->winId()) return int(i);
    return -1;
  }
  bool inFrontOf(QWidget *front, QWidget *behind) {
    const int f = stackPlace(front), b = stackPlace(behind);
    return f >= 0 && b >= 0 && f > b;
  }
  // A click at a point of the screen; never two in the time of a double
  // click, which the window manager would take as one (maximizing a window).
  void clickAt(QPoint p) {
    if (lastClick.isValid() && lastClick.elapsed() < 700) QTest::qWait(700 - int(lastClick.elapsed()));
    x.Click(p.x(), p.y());
    lastClick.start();
  }
  // A click inside a widget, at a point of it.
  void click(QWidget *widget, QPoint at) { clickAt(widget->mapToGlobal(at)); }
  // The window brought forward: the main window by a click on its left side
  // panel (which takes no click itself), another through the window manager.
  bool toFront(QWidget *window) {
    const QPoint wood = w->WoodL().mapToGlobal(w->WoodL().rect().center());
    QWidget *there = QApplication::widgetAt(wood);
    if (window == w && there && there->window() == w) {
      clickAt(wood);
    } else { // (the main window's side panel covered by another window of ours)
      window->raise();
      window->activateWindow();
    }
    return QTest::qWaitForWindowActive(window, 10000);
  }
  // A point of the window's title bar that no window above it covers.
  bool uncoveredTitle(QWidget *window, QPoint &at) {
    xtest::Keyboard::Rect frame;
    if (!x.Frame(window->winId(), frame)) return false;
    std::vector<QRect> above;
    const auto stack = x.Stacking();
    for (int i = stackPlace(window) + 1; i > 0 && i < int(stack.size()); ++i) {
      xtest::Keyboard::Rect r;
      if (x.Frame(stack[std::size_t(i)], r)) above.emplace_back(r.x, r.y, r.width, r.height);
    }
    for (int dx = 60; dx < frame.width - 60; dx += 10) {
      const QPoint p(frame.x + dx, frame.y + 8);
      if (std::none_of(above.begin(), above.end(), [&](const QRect &r) { return r.contains(p); })) {
        at = p;
        return true;
      }
    }
    return false;
  }
  // A window of ours made active, checked.
  bool frontWindow(QWidget *window) {
    return window && window->isVisible() && window->isActiveWindow() && stackPlace(window) >= 0;
  }

private slots:
  void initTestCase() {
    QVERIFY(tmp.isValid());
    std::string error;
    QVERIFY2(x.Open(qgetenv("DISPLAY").toStdString(), 500, 33, error), error.c_str());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    SetDialogAnswerer([this](const QString &kind, const QString &) {
      DialogAnswer a;
      a.real = realBoxes && (kind == "open" || kind == "message");
      if (kind == "open") a.path = openPath;
      return a;
    });
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    ui::InstallFiles();
    ui::InstallLibrary();
    ui::InstallPhantom();
    ui::RegisterSequencerWindow(); // the sequencer window, as the start-up wires it
    InstallTemplateWindows();
    FileH::PhC = std::make_unique<PhantomClass>(std::string()); // a collection of its own
    Transmit_Support::SetPhantomCollection(FileH::PhC.get());
    KeyState::Install();
    QVERIFY2(KeyState::Get().ReadsPhysicalKeys(), "the key state does not read the X keyboard");
    Key_Piano_Module::MIDI_CH = 0;
    Key_Piano_Module::octave = 36;
    QVERIFY(toFront(w));
  }

  void init() { QTRY_VERIFY_WITH_TIMEOUT(toFront(w), 10000); }
  // A test that failed half-way leaves no window that holds the input.
  void cleanup() {
    if (ui::ProgSearchOpen()) ui::ProgSearchOpen()->close();
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top != w && top->isVisible() && !top->isModal()) top->close();
    for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i) QApplication::activeModalWidget()->close();
  }

  // Opened by their menu keys in the main window, the X-Y Pad and the V-Piano
  // float above every window of the editor: a click on the main window, the
  // librarian, the Phantom banks, Snapshots, the Bank Loader or the sequencer
  // leaves both in front of it. They are not kept above other programs'
  // windows: another program's window raised goes over them.
  void floatingWindowsStayInFrontOfEveryWindowOfTheEditor() {
    QVERIFY(toFront(w));
    std::vector<QWidget *> floating;
    for (const Opened &tool : {kPad, kPiano}) {
      x.Chord(tool.keys);
      QTRY_VERIFY_WITH_TIMEOUT(tool.window() && tool.window()->isVisible(), 10000);
      QWidget *window = tool.window();
      QTRY_VERIFY_WITH_TIMEOUT(stackPlace(window) >= 0, 10000);
      QTRY_COMPARE_WITH_TIMEOUT(x.TransientFor(window->winId()), x.Root(), 10000); // the whole application
      QVERIFY(!x.AlwaysOnTop(window->winId()));
      floating.push_back(window);
      QVERIFY(toFront(w));
    }
    // Each opened by its key in the main window.
    x.Chord(kLibrarian.keys);
    QTRY_VERIFY_WITH_TIMEOUT(ui::P_BANKOpen() && frontWindow(ui::P_BANKOpen()), 10000);
    QVERIFY(toFront(w));
    x.Chord(kPhantom.keys);
    QTRY_VERIFY_WITH_TIMEOUT(ui::PhanSndOpen() && frontWindow(ui::PhanSndOpen()), 10000);
    QVERIFY(toFront(w));
    x.Chord({"Control_L", "Shift_L", "Alt_L", "a"}); // View Snap Shots
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() && QApplication::activeWindow()->windowTitle() == "Snapshots", 10000);
    QWidget *snapshots = QApplication::activeWindow();
    // "Load Sysex File" with a program dump as the editor writes it opens the
    // Bank Loader; Option+S the sequencer window.
    const QString dump = tmp.filePath(QStringLiteral("program.syx"));
    P3_program held;
    held.SetData(sim::ToBytes(sim::HeldProgram(40, "Loaded")));
    const Bytes bytes = ZZZZZ::Format_P3_program(held, 0, 0);
    std::ofstream(dump.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    openPath = dump;
    QVERIFY(toFront(w));
    QVERIFY(ui::MenuEdit().trigger("FileLoadSysexFile"));
    QTRY_VERIFY_WITH_TIMEOUT(ui::PstLoaderOpen() && ui::PstLoaderOpen()->isVisible(), 10000);
    openPath.clear();
    QVERIFY(toFront(w));
    x.Chord({"Alt_L", "s"});
    QTRY_VERIFY_WITH_TIMEOUT(ui::SeqGP_Exists() && ui::SeqGP().isVisible(), 10000);
    // The last opened first, each clicked one standing below and to the right
    // of the next: every title bar shows when its turn comes, as a user would
    // arrange them; the floating windows at the right and at the bottom.
    const std::vector<QWidget *> windows = {&ui::SeqGP(), &ui::PstLoader(), snapshots, ui::PhanSndOpen(), ui::P_BANKOpen(), w};
    for (std::size_t i = 0; i < windows.size(); ++i) {
      const int step = int(windows.size() - 1 - i);
      windows[i]->move(step * 40, step * 40);
    }
    floating[0]->move(1060, 300);
    floating[1]->move(40, 880);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->raise();
    QTest::qWait(300);
    for (QWidget *window : windows) {
      QTRY_VERIFY_WITH_TIMEOUT(stackPlace(window) >= 0, 10000);
      // A click on the part of its title bar that no other window covers.
      QPoint title;
      QVERIFY2(uncoveredTitle(window, title), qPrintable(window->windowTitle() + "'s title bar is covered"));
      clickAt(title);
      QTRY_VERIFY2_WITH_TIMEOUT(window->isActiveWindow(), qPrintable(window->windowTitle()), 10000);
      QTest::qWait(200); // the window manager restacks
      for (QWidget *f : floating)
        QVERIFY2(inFrontOf(f, window), qPrintable(f->windowTitle() + " went behind " + window->windowTitle()));
    }
    const unsigned long other = x.OtherWindow();
    x.RaiseOther();
    QTRY_VERIFY_WITH_TIMEOUT(!x.Stacking().empty() && x.Stacking().back() == other, 10000);
    x.DestroyOther();
    for (QWidget *window : windows)
      if (window != w) window->close();
    for (QWidget *f : floating) f->hide();
  }

  // "From File..." of the Phantom window with a file that is no bank: the
  // refusal opens over the Phantom window, which stays in front of the main
  // window; the main window is not brought forward, so it asks the
  // synthesizer for nothing.
  void aRefusalAfterAFileDialogOpensOverTheWindowThatAsked() {
    const QString bad = tmp.filePath(QStringLiteral("not a bank.vez3b"));
    std::ofstream(bad.toStdString(), std::ios::binary) << "no bank at all";
    x.Chord(kPhantom.keys);
    QTRY_VERIFY_WITH_TIMEOUT(ui::PhanSndOpen() && ui::PhanSndOpen()->isVisible(), 10000);
    ui::PhanSndWindow *phantom = ui::PhanSndOpen();
    QTRY_VERIFY_WITH_TIMEOUT(frontWindow(phantom), 10000);
    QVERIFY(inFrontOf(phantom, w));

    Activations mainActivations;
    w->installEventFilter(&mainActivations);
    const int requests = rig.EditBufferRequests();
    QStringList titles;
    sim::ChooseInFileDialog(QStringLiteral("Load VEZ 3 Program Banks"), bad, titles);
    QString boxText;
    QWindow *boxOwner = nullptr;
    bool boxInFront = false, phantomInFront = false;
    QTimer answer; // answers the message once it is up and stacked
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, this, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || stackPlace(box) < 0) return;
      answer.stop();
      QTest::qWait(300); // the window manager has stacked it
      boxText = box->text();
      boxOwner = box->windowHandle()->transientParent();
      boxInFront = inFrontOf(box, phantom);
      phantomInFront = inFrontOf(phantom, w);
      box->accept();
    });
    answer.start();
    realBoxes = true;
    QVERIFY(ui::Menu_Phantom().trigger("LoadBankFromFromFile"));
    realBoxes = false;
    w->removeEventFilter(&mainActivations);

    QCOMPARE(titles, QStringList{QStringLiteral("Load VEZ 3 Program Banks")});
    QVERIFY2(boxText.startsWith(QStringLiteral("The file \"") + bad), qPrintable(boxText));
    QCOMPARE(boxOwner, phantom->windowHandle());
    QVERIFY(boxInFront);
    QVERIFY(phantomInFront);
    QTest::qWait(300);
    QVERIFY(inFrontOf(phantom, w));
    QCOMPARE(mainActivations.count, 0);
    QCOMPARE(rig.EditBufferRequests(), requests);
    phantom->close();
  }

  // A template store that is no store is told as its window opens, before the
  // window manager has placed the window: the message stands over the window
  // where it is placed, not where the window stood before (the screen's top
  // left corner), for both template windows.
  void aTemplateStoresMessageStandsOverItsWindow() {
    struct Case {
      const char *item, *store;
      QWidget *(*window)();
    };
    const std::vector<Case> cases = {
        {"FileSequencerTemplates", "Vez3seqlib.ini", [] { return static_cast<QWidget *>(&Seq_Lib_Win::Seq_Lib_Win()); }},
        {"FileFilterTemplates", "Vez3fltlib.ini", [] { return static_cast<QWidget *>(&Flt_Lib_Win::Flt_Lib_Win()); }},
    };
    for (const Case &c : cases) {
      QVERIFY(toFront(w));
      std::ofstream(DataFolder(true).toStdString() + c.store, std::ios::binary) << std::string(50, 'x');
      QString text;
      QRect boxAt, windowAt;
      bool over = false;
      QTimer answer; // looks at the message once it is up, until it stands over its window
      answer.setInterval(20);
      QElapsedTimer shown;
      connect(&answer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || stackPlace(box) < 0) return;
        if (!shown.isValid()) shown.start();
        xtest::Keyboard::Rect b, t;
        QWidget *owner = c.window();
        if (!x.Frame(box->winId(), b) || !x.Frame(owner->winId(), t)) return;
        boxAt = QRect(b.x, b.y, b.width, b.height);
        windowAt = QRect(t.x, t.y, t.width, t.height);
        // Centred on it, as far as the screen lets it be.
        over = std::abs(boxAt.center().y() - windowAt.center().y()) <= 2 && windowAt.contains(boxAt.center());
        if (!over && shown.elapsed() < 5000) return;
        answer.stop();
        text = box->text();
        box->accept();
      });
      answer.start();
      realBoxes = true;
      QVERIFY(ui::MenuEdit().trigger(c.item));
      QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 15000);
      realBoxes = false;
      QVERIFY2(text.contains(QLatin1String(c.store)), qPrintable(text));
      QVERIFY2(over, qPrintable(QStringLiteral("the message at %1,%2 %3x%4, its window at %5,%6 %7x%8")
                                    .arg(boxAt.x()).arg(boxAt.y()).arg(boxAt.width()).arg(boxAt.height())
                                    .arg(windowAt.x()).arg(windowAt.y()).arg(windowAt.width()).arg(windowAt.height())));
      c.window()->close();
    }
  }

  // Opened by its key, the Search window stands over the middle of the window
  // the key was typed in, the main window or the librarian.
  void theSearchWindowOpensOverTheWindowItWasOpenedFrom() {
    x.Chord(kLibrarian.keys);
    QTRY_VERIFY_WITH_TIMEOUT(ui::P_BANKOpen() && frontWindow(ui::P_BANKOpen()), 10000);
    ui::P_BANKWindow *librarian = ui::P_BANKOpen();
    for (QWidget *opener : {static_cast<QWidget *>(w), static_cast<QWidget *>(librarian)}) {
      QVERIFY(toFront(opener));
      x.Chord({"Control_L", "f"});
      QTRY_VERIFY_WITH_TIMEOUT(ui::ProgSearchOpen() && frontWindow(ui::ProgSearchOpen()), 10000);
      ui::ProgSearchWindow *search = ui::ProgSearchOpen();
      // The frames as the X server has them, once the window manager has
      // framed the window (on a busy machine that comes a while after the
      // window is in front; the toolkit's own idea of a frame can lag).
      xtest::Keyboard::Rect frame, openerFrame;
      QTRY_VERIFY_WITH_TIMEOUT(x.Frame(search->winId(), frame), 10000);
      QVERIFY(x.Frame(opener->winId(), openerFrame));
      const QPoint off = QRect(frame.x, frame.y, frame.width, frame.height).center() -
                         QRect(openerFrame.x, openerFrame.y, openerFrame.width, openerFrame.height).center();
      QVERIFY2(off.manhattanLength() <= 4, qPrintable(QStringLiteral("%1 px right and %2 px down of the middle of %3")
                                                          .arg(off.x()).arg(off.y()).arg(opener->windowTitle())));
      QVERIFY(inFrontOf(search, opener));
      x.Chord({"Escape"});
      QTRY_VERIFY_WITH_TIMEOUT(!ui::ProgSearchOpen(), 10000);
    }
    librarian->close();
  }

  // Minimized by the user, a window comes back, in front and active, from the
  // key that opens it: the librarian and the Phantom window. (A tool window
  // of the main window is minimized with the main window under openbox.)
  void aMinimizedWindowComesBackFromTheKeyThatOpensIt() {
    for (const Opened &c : {kLibrarian, kPhantom}) {
      QVERIFY(toFront(w));
      x.Chord(c.keys);
      QTRY_VERIFY_WITH_TIMEOUT(c.window() && frontWindow(c.window()), 10000);
      QWidget *window = c.window();
      window->showMinimized();
      QTRY_VERIFY_WITH_TIMEOUT(x.Iconic(window->winId()), 10000);
      QVERIFY(toFront(w));
      x.Chord(c.keys);
      QTRY_VERIFY_WITH_TIMEOUT(!x.Iconic(window->winId()) && frontWindow(window), 10000);
      QVERIFY(!window->isMinimized());
      QVERIFY(inFrontOf(window, w));
      window->close();
    }
  }

  // In the BANKS view a click on a bank row selects that program; then z
  // plays one note and its release ends it. The arrow keys still move in the
  // list, and the program they reach plays at once too.
  void afterAClickOnABankRowTheNoteKeysPlay() {
    x.Chord({"Control_L", "b"});
    QTRY_COMPARE_WITH_TIMEOUT(ui::P3_FunctionsModule::Display_Type, 1, 10000);
    List_Box_Class *list = w->PRBK().BankHolder().PBGrid(1);
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 10000);
    click(list->viewport(), list->visualRect(list->model()->index(5, 0)).center());
    QTRY_VERIFY_WITH_TIMEOUT(Program_Module::Cur_SBn == 1 && Program_Module::Cur_SPr == 5, 10000);
    QVERIFY(list->hasFocus());
    // The selection's request answered.
    QTRY_VERIFY_WITH_TIMEOUT(SlotAnswers::ReadingOf(1, 5) == SlotAnswers::Reading::Known, 10000);
    for (int row : {5, 6}) {
      sim::ClearSynthLogs(rig);
      x.Key('z', true);
      QTRY_COMPARE_WITH_TIMEOUT(notes(), QStringList{"on 36"}, 10000);
      QTest::qWait(200);
      x.Key('z', false);
      QTRY_COMPARE_WITH_TIMEOUT(notes(), (QStringList{"on 36", "off 36"}), 10000);
      QTest::qWait(200); // nothing more follows
      QCOMPARE(notes(), (QStringList{"on 36", "off 36"}));
      QCOMPARE(list->SelectedRow(), row);
      if (row == 6) break;
      x.Chord({"Down"});
      QTRY_VERIFY_WITH_TIMEOUT(Program_Module::Cur_SPr == 6, 10000);
      QTest::qWait(500);
    }
    ui::P3_FunctionsModule::OrganizeEdit(2);
  }

  // A legato trill of z and x whose keys are struck again a few milliseconds
  // after their release: every stroke sounds and every release ends it, in
  // order, also while every core is busy.
  void aFastTrillSoundsEveryStroke() {
    QVERIFY(toFront(w));
    sim::ClearSynthLogs(rig);
    // Each turn: the other key goes down, then the held one comes up, is
    // struck again 3 ms later and comes up; the other key is held next.
    constexpr int kTurns = 12;
    std::map<char, int> strokes;
    char held = 'z';
    x.Key(held, true);
    ++strokes[held];
    for (int turn = 0; turn < kTurns; ++turn) {
      const char other = held == 'z' ? 'x' : 'z';
      x.Key(other, true, 40);
      x.Key(held, false, 40);
      x.Key(held, true, 3);
      x.Key(held, false, 40);
      strokes[other] += 1;
      strokes[held] += 1;
      held = other;
    }
    x.Key(held, false, 40);
    // Each note: on, off, on, off ... once for every stroke of its key.
    auto played = [&](int note) {
      QStringList out;
      for (const QString &n : notes())
        if (n.endsWith(QStringLiteral(" %1").arg(note))) out << n.section(QLatin1Char(' '), 0, 0);
      return out.join(QLatin1Char(' '));
    };
    auto struck = [](int times) {
      QStringList out;
      for (int i = 0; i < times; ++i) out << "on" << "off";
      return out.join(QLatin1Char(' '));
    };
    const int total = 2 * (strokes['z'] + strokes['x']);
    QTRY_VERIFY_WITH_TIMEOUT(notes().size() >= total, 20000);
    QTest::qWait(300); // nothing more follows
    QCOMPARE(played(36) + " | " + played(38), struck(strokes['z']) + " | " + struck(strokes['x']));
  }

  // A key of the V-Piano held with the mouse sounds until the mouse lets go,
  // though the velocity key's status window comes and goes meanwhile.
  void aPianoNoteHeldWithTheMouseOutlastsTheStatusWindow() {
    QVERIFY(toFront(w));
    x.Chord({"Control_L", "p"});
    QTRY_VERIFY_WITH_TIMEOUT(VPiano::Exists() && frontWindow(&VPiano::VPiano()), 10000);
    VPianoWindow &piano = VPiano::VPiano();
    GrandPiano_Class *keys = piano.GrandP();
    const QPoint c(6, keys->height() - 10); // the leftmost white key
    QCOMPARE(keys->PianoZone(c.x(), c.y()), 0);
    const int velocity = Key_Piano_Module::MIDIVolume;
    sim::ClearSynthLogs(rig);
    const QPoint at = keys->mapToGlobal(c);
    x.MoveTo(at.x(), at.y());
    x.Button(true);
    QTRY_COMPARE_WITH_TIMEOUT(notes(), QStringList{"on 36"}, 10000);
    x.Key('i', true);
    x.Key('i', false, 60);
    QTRY_VERIFY_WITH_TIMEOUT(StatWin_Exists() && StatWin().isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!StatWin_Exists(), 10000); // it closes after a second
    QTest::qWait(300);
    QCOMPARE(notes(), QStringList{"on 36"});
    x.Button(false);
    QTRY_COMPARE_WITH_TIMEOUT(notes(), (QStringList{"on 36", "off 36"}), 10000);
    Key_Piano_Module::MIDIVolume = velocity;
    piano.hide();
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
    x.Close();
  }
};

int main(int argc, char **argv) { return xtest::RunOnXServer<Application, DesktopTest>(argc, argv, "openbox"); }
#include "Desktop_test.moc"
