// The rules of our layer over Qt that the windows and controls depend on.
#include <QAction>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRawFont>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/KeyState.h"
#include "platform/toolkit/KeyText.h"
#include "platform/toolkit/ListGestures.h"
#include "platform/toolkit/Menus.h"
#include "platform/toolkit/PopupMenu.h"
#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"

using namespace vez3;

namespace {
class ClosingWindow : public Window {
public:
  int opened = 0, closed = 0;
  bool refuse = false;
  void Event_Open() override { ++opened; }
  bool Event_CancelClose(bool quitting) override { return refuse; }
  void Event_Close() override { ++closed; }
};

class Thrower : public QObject {
public:
  bool event(QEvent *e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("broken handler");
    return QObject::event(e);
  }
};

// A canvas that records what reached it.
class Recorder : public Canvas {
public:
  QStringList log;
  bool keepMouse = true;
  bool Event_MouseDown(int x, int y) override {
    log << QStringLiteral("down %1,%2").arg(x).arg(y);
    return keepMouse;
  }
  void Event_MouseDrag(int x, int y) override { log << QStringLiteral("drag %1,%2").arg(x).arg(y); }
  void Event_MouseUp(int x, int y) override { log << QStringLiteral("up %1,%2").arg(x).arg(y); }
  bool Event_MouseWheel(int, int, int dx, int dy) override {
    log << QStringLiteral("wheel %1,%2").arg(dx).arg(dy);
    return true;
  }
  bool Event_KeyDown(const QString &key) override {
    log << QStringLiteral("key %1").arg(key.isEmpty() ? -1 : key.at(0).unicode());
    return true;
  }
};

// A control whose press opens a menu and waits for it, as the parameter
// panels' right click does.
class MenuOpener : public Canvas {
public:
  using Canvas::Canvas;
  int chosen = 0;
  bool Event_MouseDown(int, int) override {
    chosen = ShowPopupMenu(MenuNode::Submenu("", {MenuNode::Item("Copy", 1), MenuNode::Item("Paste", 2)}), {});
    return true;
  }
};
} // namespace

class ToolkitTest : public QObject {
  Q_OBJECT
private slots:
  // Every face the drawing code names is the editor's font, upright or
  // slanted (a true slanted face, not a slanted upright one), light or bold;
  // no text drawn later changes the font database (which empties the font
  // cache).
  void everyFaceNamedIsTheEditorsFont() {
    InitFonts();
    QSignalSpy changed(qGuiApp, &QGuiApplication::fontDatabaseChanged);
    for (const char *name : {"System", "Arial", "Helvetical"})
      for (bool bold : {false, true})
        for (bool italic : {false, true}) {
          const QFont f = MakeFont(QString::fromLatin1(name), 13, bold, italic);
          const QFontInfo info(f);
          const QString what = QStringLiteral("%1 bold %2 italic %3").arg(name).arg(bold).arg(italic);
          QVERIFY2(info.family() == QLatin1String("Liberation Sans"), qPrintable(what + ": " + info.family()));
          QVERIFY2(info.bold() == bold && info.italic() == italic && info.pixelSize() == 13, qPrintable(what));
          QVERIFY2(QRawFont::fromFont(f).styleName().contains(QLatin1String("Italic")) == italic, qPrintable(what));
          QCOMPARE(MakeFont(QString::fromLatin1(name), 13, bold, italic), f);
        }
    QCOMPARE(changed.count(), 0);
  }
  void keyTexts_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code"); // first character, -1 for an empty text
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << QString() << 28;
    QTest::newRow("right") << int(Qt::Key_Right) << 0 << QString() << 29;
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << QString() << 30;
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << QString() << 31;
    QTest::newRow("home") << int(Qt::Key_Home) << 0 << QString() << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << QStringLiteral("\r") << 13;
    QTest::newRow("enter") << int(Qt::Key_Enter) << 0 << QStringLiteral("\r") << 3;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << QStringLiteral("\b") << 8;
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << QStringLiteral("\t") << 9;
    QTest::newRow("esc") << int(Qt::Key_Escape) << 0 << QStringLiteral("\x1b") << 27;
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << QString() << 127;
    QTest::newRow("letter") << int(Qt::Key_Z) << 0 << QStringLiteral("z") << int('z');
    QTest::newRow("shifted") << int(Qt::Key_Z) << int(Qt::ShiftModifier) << QStringLiteral("Z") << int('Z');
    QTest::newRow("ctrl+m is not return") << int(Qt::Key_M) << int(Qt::ControlModifier) << QStringLiteral("\r") << -1;
    QTest::newRow("ctrl+c is not enter") << int(Qt::Key_C) << int(Qt::ControlModifier) << QStringLiteral("\x03") << -1;
    QTest::newRow("alt+o") << int(Qt::Key_O) << int(Qt::AltModifier) << QStringLiteral("o") << -1;
    QTest::newRow("stray control char") << int(Qt::Key_unknown) << 0 << QStringLiteral("\x02") << -1;
  }
  void keyTexts() {
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, typed);
    QFETCH(int, code);
    const QString t = KeyTextFor(key, Qt::KeyboardModifiers(mods), typed);
    QCOMPARE(t.isEmpty() ? -1 : int(t.at(0).unicode()), code);
  }

  void wheelSignAndAccumulation() {
    WheelAccumulator w;
    QCOMPARE(w.add(-120), 1);  // towards the user: scroll down, positive
    QCOMPARE(w.add(120), -1);
    QCOMPARE(w.add(-60), 0);   // half a notch of a smooth wheel waits
    QCOMPARE(w.add(-60), 1);
    QCOMPARE(w.add(-360), 3);
  }

  void mouseDownKeepsTheMouseOnlyWhenAsked() {
    Recorder c;
    c.resize(100, 100);
    c.show();
    QTest::mousePress(&c, Qt::LeftButton, {}, QPoint(10, 12));
    QTest::mouseMove(&c, QPoint(20, 22));
    QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(30, 32));
    c.keepMouse = false;
    QTest::mousePress(&c, Qt::LeftButton, {}, QPoint(1, 2));
    QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(3, 4));
    // QTest::mouseMove moves without buttons; the drag is seen with a button held.
    QCOMPARE(c.log.first(), QStringLiteral("down 10,12"));
    QVERIFY(c.log.contains(QStringLiteral("up 30,32")));
    QCOMPARE(c.log.last(), QStringLiteral("down 1,2")); // no release followed
  }

  void dragFollowsAKeptPress() {
    Recorder c;
    c.resize(100, 100);
    c.show();
    QTest::mousePress(&c, Qt::LeftButton, {}, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(15, 40), c.mapToGlobal(QPointF(15, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&c, &move);
    QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(15, 40));
    QCOMPARE(c.log, (QStringList{"down 10,10", "drag 15,40", "up 15,40"}));
  }

  void wheelReachesCanvasWithDownPositive() {
    Recorder c;
    c.resize(50, 50);
    QWheelEvent we(QPointF(5, 5), c.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -240), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&c, &we);
    QCOMPARE(c.log, QStringList{"wheel 0,2"});
  }

  void timerModesAndRestart() {
    Timer t(nullptr, 80, Timer::Off);
    int fired = 0;
    t.Action = [&] { ++fired; };
    QVERIFY(!t.running());
    t.setMode(Timer::Single);
    QTRY_COMPARE_WITH_TIMEOUT(fired, 1, 1000);
    QCOMPARE(t.mode(), Timer::Off); // a single timer stops itself
    QTest::qWait(200);
    QCOMPARE(fired, 1);

    // Setting the mode again restarts the count: a timer re-armed every
    // 50 ms with an 80 ms period never fires.
    fired = 0;
    t.setMode(Timer::Single);
    for (int i = 0; i < 6; ++i) {
      QTest::qWait(40);
      t.setMode(Timer::Off);
      t.setMode(Timer::Single);
    }
    QCOMPARE(fired, 0);
    t.setMode(Timer::Off);

    t.setPeriod(20);
    t.setMode(Timer::Multiple);
    QTRY_VERIFY_WITH_TIMEOUT(fired >= 3, 2000);
    t.setMode(Timer::Off);
    const int now = fired;
    QTest::qWait(100);
    QCOMPARE(fired, now);
  }

  void shortcuts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("expected");
    QTest::newRow("cmd") << "Cmd+0" << QKeySequence(Qt::CTRL | Qt::Key_0);
    QTest::newRow("all four") << "Cmd+Shift+Option+L" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_L);
    QTest::newRow("option") << "Option+O" << QKeySequence(Qt::ALT | Qt::Key_O);
    QTest::newRow("control") << "Cmd+Shift+Control+P" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::META | Qt::Key_P);
    QTest::newRow("apostrophe") << "Cmd+'" << QKeySequence(Qt::CTRL | Qt::Key_Apostrophe);
    QTest::newRow("lower case letter") << "Cmd+e" << QKeySequence(Qt::CTRL | Qt::Key_E);
    QTest::newRow("none") << "" << QKeySequence();
    QTest::newRow("unknown modifier") << "Hyper+K" << QKeySequence();
  }
  void shortcuts() {
    QFETCH(QString, text);
    QFETCH(QKeySequence, expected);
    QCOMPARE(ParseShortcut(text), expected);
  }

  void menuBindingByNameInAnyCase() {
    const std::vector<MenuSpec> table = {
        {"", "FileMenu", "&File"},
        {"FileMenu", "FileOpen", "&Open...", "Cmd+O"},
        {"FileMenu", "", "-"},
        {"FileMenu", "FileQuit", "&Quit", "Cmd+Q"},
        {"FileMenu", "BankSub", "Banks"},
        {"BankSub", "BankItem", "U1", "", 0},
        {"BankSub", "BankItem", "U2", "", 1},
    };
    MenuHandlers window;
    int opened = 0, bankIndex = -1;
    window.bind(QStringLiteral("fileopen"), [&](int) { ++opened; return true; });
    window.bind(QStringLiteral("BANKITEM"), [&](int i) { bankIndex = i; return true; });
    bool quitAsked = false;
    AppMenuHandlers().bind(QStringLiteral("FileQuit"), [&](int) { quitAsked = true; return true; });

    MenuBar bar(table);
    QMainWindow shown;
    bar.install(&shown, &window);
    QVERIFY(bar.item("FileOpen"));
    QVERIFY(bar.item("FILEOPEN")->isEnabled());
    QCOMPARE(bar.item("FileOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    bar.item("FileOpen")->trigger();
    QCOMPARE(opened, 1);
    bar.item("BankItem", 1)->trigger();
    QCOMPARE(bankIndex, 1);
    // Not handled by the window: falls to the application.
    QVERIFY(bar.trigger("fileQuit"));
    QVERIFY(quitAsked);
    // An item nobody handles is disabled and does nothing.
    window.unbind(QStringLiteral("FileOpen"));
    QVERIFY(!bar.item("FileOpen")->isEnabled());
    QVERIFY(!bar.trigger("FileOpen"));
    AppMenuHandlers().unbind(QStringLiteral("FileQuit"));
  }

  void maskBlackOpaqueWhiteTransparent() {
    QImage pic(3, 1, QImage::Format_ARGB32);
    pic.fill(QColor(200, 100, 50));
    QImage mask(3, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(0, 0, 0));
    mask.setPixel(1, 0, qRgb(255, 255, 255));
    mask.setPixel(2, 0, qRgb(0x80, 0x80, 0x40)); // a coloured mask: the channels' average
    const QImage out = ApplyMask(pic, mask);
    QCOMPARE(qAlpha(out.pixel(0, 0)), 255);
    QCOMPARE(qAlpha(out.pixel(1, 0)), 0);
    QCOMPARE(qAlpha(out.pixel(2, 0)), 255 - (0x80 + 0x80 + 0x40) / 3);
    QCOMPARE(qRed(out.pixel(0, 0)), 200);
  }

  void brightnessClamps() {
    QImage pic(2, 1, QImage::Format_ARGB32);
    pic.setPixel(0, 0, qRgb(250, 10, 128));
    pic.setPixel(1, 0, qRgba(0, 0, 0, 0));
    const QImage lighter = ChangeBrightness(pic, 15);
    QCOMPARE(lighter.pixel(0, 0), qRgb(255, 25, 143));
    QCOMPARE(qAlpha(lighter.pixel(1, 0)), 0);
    QCOMPARE(ChangeBrightness(pic, -30).pixel(0, 0), qRgb(220, 0, 98));
  }

  void fontsAreSizedInPixels() {
    const QFont f = MakeFont(QStringLiteral("System"), 11, true);
    QCOMPARE(f.pixelSize(), 11);
    QVERIFY(f.bold());
    QCOMPARE(MakeFont(QStringLiteral("Helvetical"), 9).family(), f.family());
  }

  void eventHookDefaults() {
    EventHook<bool(int)> b;
    EventHook<int()> i;
    EventHook<QString(int, int)> s;
    QVERIFY(!b.bound());
    QCOMPARE(b.raise(3), false);
    QCOMPARE(i.raise(), 0);
    QCOMPARE(s.raise(1, 2), QString());
    b = [](int v) { return v > 2; };
    QVERIFY(b.bound());
    QVERIFY(b(3));
  }

  void closingHidingAndQuitting() {
    ClosingWindow w;
    w.show();
    w.show();
    QCOMPARE(w.opened, 1); // opened once, however often shown
    w.refuse = true;
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    w.refuse = false;
    w.setHidesOnClose(true);
    QVERIFY(!w.close()); // hides instead of closing
    QVERIFY(!w.isVisible());
    QCOMPARE(w.closed, 0);
    w.show();
    Application::SetQuitting(true); // when quitting it really closes
    QVERIFY(w.close());
    QCOMPARE(w.closed, 1);
    Application::SetQuitting(false);
  }

  // A window that deletes itself on close, closed by the user (its frame's
  // close button) while a menu opened by a press on one of its controls is
  // open: the menu closes, the press's handler returns into its living
  // control, and the window closes then.
  void aWindowClosedUnderItsOpenMenuClosesOnceTheMenuHasReturned() {
    auto *window = new Window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(300, 200);
    auto *control = new MenuOpener(window->content());
    control->setGeometry(0, 0, 300, 200);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPointer<Window> alive(window);
    bool closedUnderTheMenu = false;
    QTimer close;
    connect(&close, &QTimer::timeout, this, [&] {
      QWidget *menu = QApplication::activePopupWidget();
      if (!menu) return;
      close.stop();
      // What the window manager's close sends: a close to the window.
      QCloseEvent e;
      QCoreApplication::sendEvent(window->windowHandle(), &e);
      closedUnderTheMenu = true;
      // No menu left open a while later, whatever happened.
      QTimer::singleShot(300, menu, [menu] { menu->close(); });
    });
    close.start(20);
    QTest::mousePress(control, Qt::RightButton, {}, QPoint(50, 50));
    QVERIFY(closedUnderTheMenu);
    QCOMPARE(control->chosen, -1);
    QVERIFY(alive);
    QTRY_VERIFY(!alive);
  }

  // Ctrl+click: a plain click where one row is selected, a toggle where
  // several may be; only the right button is a list's menu click.
  void listGesturesFollowOneRule() {
    QTableWidget one(6, 1), several(6, 1);
    for (QTableWidget *t : {&one, &several}) {
      t->setSelectionBehavior(QAbstractItemView::SelectRows);
      t->resize(200, 200);
      t->show();
    }
    one.setSelectionMode(QAbstractItemView::SingleSelection);
    several.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QVERIFY(QTest::qWaitForWindowExposed(&one) && QTest::qWaitForWindowExposed(&several));
    auto click = [](QTableWidget &t, int row) {
      QTest::mouseClick(t.viewport(), Qt::LeftButton, Qt::ControlModifier, t.visualRect(t.model()->index(row, 0)).center());
    };
    auto rows = [](QTableWidget &t) {
      QList<int> r;
      for (const QModelIndex &i : t.selectionModel()->selectedRows()) r << i.row();
      std::sort(r.begin(), r.end());
      return r;
    };
    one.selectRow(2);
    click(one, 2); // the chosen row stays chosen
    QCOMPARE(rows(one), QList<int>{2});
    click(one, 4);
    QCOMPARE(rows(one), QList<int>{4});
    several.selectRow(1);
    click(several, 3);
    QCOMPARE(rows(several), (QList<int>{1, 3}));
    click(several, 1);
    QCOMPARE(rows(several), QList<int>{3});
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton, Qt::RightButton, {});
    QMouseEvent ctrlLeft(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                         Qt::ControlModifier);
    QVERIFY(ListGestures::IsMenuClick(&right) && !ListGestures::IsMenuClick(&ctrlLeft));
  }

  // A dialog made without a parent opens over the window in front, centred
  // on it (a tool window's dialog goes to the main window), and outlives it.
  void dialogsOpenOverTheWindowInFrontAndOutliveIt() {
    QWidget screen;
    const QRect area = screen.screen()->availableGeometry();
    auto *main = new Window;
    main->setGeometry(area.x() + 20, area.y() + 30, 500, 400);
    SetMainWindow(main);
    Window tool;
    tool.setWindowFlags(Qt::Tool);
    tool.setGeometry(area.x() + 300, area.y() + 40, 100, 100);
    auto *dialog = new Dialog;
    dialog->resize(120, 60);
    for (QWidget *front : {static_cast<QWidget *>(main), static_cast<QWidget *>(&tool)}) {
      main->show();
      front->show();
      front->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(front));
      QCOMPARE(DialogOwner(), static_cast<QWidget *>(main));
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      QCOMPARE(dialog->windowHandle()->transientParent(), main->windowHandle());
      QVERIFY((dialog->frameGeometry().center() - main->frameGeometry().center()).manhattanLength() <= 2);
      dialog->hide();
    }
    delete main;
    QVERIFY(!DialogOwner());
    dialog->show(); // still there, over no window
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    delete dialog;
  }

  // With a tool window in front, or none of ours (the moment after a file
  // dialog closed), what opens next belongs to the window the user worked in
  // last, not to the main window; a tool window is the main window's own; a
  // minimized window comes back when it is raised.
  void theWindowInUseOwnsWhatOpensNext() {
    Window main, librarian, tool;
    SetMainWindow(&main);
    tool.setWindowFlags(Qt::Tool);
    for (Window *window : {&main, &librarian}) {
      window->show();
      window->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window));
    }
    tool.show();
    QCOMPARE(tool.windowHandle()->transientParent(), main.windowHandle());
    tool.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tool));
    QCOMPARE(DialogOwner(), static_cast<QWidget *>(&librarian));
    {
      Dialog fileDialog; // active, then gone: the librarian again
      fileDialog.show();
      fileDialog.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&fileDialog));
      QCOMPARE(DialogOwner(), static_cast<QWidget *>(&fileDialog));
    }
    QCOMPARE(DialogOwner(), static_cast<QWidget *>(&librarian));
    QApplication::setActiveWindow(nullptr); // none of ours in front
    QCOMPARE(DialogOwner(), static_cast<QWidget *>(&librarian));
    librarian.hide();
    QCOMPARE(DialogOwner(), static_cast<QWidget *>(&main));
    librarian.show();
    librarian.showMinimized();
    QVERIFY(librarian.isMinimized());
    ShowInFront(&librarian);
    QVERIFY(!librarian.isMinimized());
    QVERIFY(QTest::qWaitForWindowActive(&librarian));
    SetMainWindow(nullptr);
  }

  void exceptionsAreReportedAndTheProgramGoesOn() {
    std::string reported;
    Application::SetExceptionReporter([&](const std::string &what) { reported = what; });
    Thrower t;
    QEvent e(QEvent::User);
    QVERIFY(QCoreApplication::sendEvent(&t, &e));
    QCOMPARE(QString::fromStdString(reported), QStringLiteral("broken handler"));
    Application::SetExceptionReporter(nullptr);
  }

  void keyStateFollowsPhysicalKeysAndClears() {
    KeyState &k = KeyState::Get();
    k.Clear();
    QCOMPARE(KeyState::VirtualCodeOf(QLatin1Char('z')), 6);
    QCOMPARE(KeyState::VirtualCodeOf(QLatin1Char('S')), 1);
    QCOMPARE(KeyState::VirtualCodeOf(QLatin1Char('p')), 35);
    QCOMPARE(KeyState::VirtualCodeOf(QLatin1Char('m')), 46);
    k.press(52, QStringLiteral("z"));
    QVERIFY(k.IsKeyDown(6));
    QVERIFY(!k.IsKeyDown(1));
    k.press(50, QString()); // a modifier: some key is down, no code
    k.release(52);
    QVERIFY(!k.IsKeyDown(6));
    QVERIFY(k.AnyKeyDown());
    k.press(52, QStringLiteral("Z"));
    k.Clear(); // the application lost the focus
    QVERIFY(!k.IsKeyDown(6));
    QVERIFY(!k.AnyKeyDown());
    QVERIFY(!k.IsKeyDown(-1));
    QVERIFY(!k.IsKeyDown(500));
  }

  // A key held while the application loses the focus: the notice goes out
  // once, the key counts as up, and its repeats are dropped (the key event
  // itself, so no window plays it) until it is pressed anew.
  void keyHeldAcrossAFocusLossRepeatsNothingUntilPressedAnew() {
    KeyState &k = KeyState::Get();
    KeyState::Install();
    int notices = 0;
    k.FocusLost = [&] { ++notices; };
    QWidget target;
    auto send = [&](QEvent::Type type, bool repeat) {
      QKeyEvent e(type, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"), repeat);
      return QCoreApplication::sendEvent(&target, &e) && e.isAccepted();
    };
    int presses = 0;
    struct Counter : QObject {
      int *n;
      bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyPress) ++*n;
        return false;
      }
    } counter;
    counter.n = &presses;
    target.installEventFilter(&counter);
    send(QEvent::KeyPress, false);
    QVERIFY(k.IsKeyDown(6));
    QCOMPARE(presses, 1);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    QCOMPARE(notices, 1);
    QVERIFY(!k.IsKeyDown(6));
    send(QEvent::KeyPress, true); // a repeat after the focus came back: dropped
    QCOMPARE(presses, 1);
    QVERIFY(!k.IsKeyDown(6));
    send(QEvent::KeyRelease, false);
    send(QEvent::KeyPress, false); // pressed anew
    QCOMPARE(presses, 2);
    QVERIFY(k.IsKeyDown(6));
    send(QEvent::KeyPress, true);
    QCOMPARE(presses, 3);
    send(QEvent::KeyRelease, false);
    k.FocusLost = nullptr;
  }

  // A key released and struck again before the release poll has looked: the
  // new press ends what the key held first (once, though the press is handed
  // on from widget to parent); a repeat's release and press end nothing.
  void aKeyStruckAgainEndsItsFirstStrokeFirst() {
    KeyState &k = KeyState::Get();
    KeyState::Install();
    QStringList seen;
    k.Restruck = [&](int code) { seen << QStringLiteral("restruck %1").arg(code); };
    QWidget parent;
    QWidget *child = new QWidget(&parent);
    struct Presses : QObject {
      QStringList *seen;
      bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyPress) *seen << QStringLiteral("press");
        return false;
      }
    } presses;
    presses.seen = &seen;
    child->installEventFilter(&presses);
    auto send = [&](QEvent::Type type, bool repeat) {
      QKeyEvent e(type, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), repeat);
      e.ignore();
      QApplication::sendEvent(child, &e); // not taken by the child: on to the parent
    };
    send(QEvent::KeyPress, false);
    send(QEvent::KeyRelease, true); // the server's repeat
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, false); // a real release ...
    send(QEvent::KeyPress, false);   // ... and the key struck again
    send(QEvent::KeyRelease, false);
    QCOMPARE(seen, (QStringList{"press", "press", "restruck 7", "press"}));
    k.Restruck = nullptr;
  }
};

int main(int argc, char **argv) {
  vez3::Application app(argc, argv); // our notify() is under test too
  ToolkitTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "Toolkit_test.moc"
