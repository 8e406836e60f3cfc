// Esc in the main window stops a command that waits for the synthesizer's
// answers, wherever the main window has the keyboard. On a real X server
// under openbox and under xfwm4, with keys and the mouse through the X
// server (XTEST) as a user gives them, rows dragged from the librarian's
// bank list onto the library are read from a synthesizer that does not
// answer, and Esc typed in the main window stops the reading, the note goes
// and the user is told:
// - with one of the main window's bank lists clicked (its row chosen);
// - with a button of the main window clicked;
// - after another program's window was active and the user clicked the
//   main window's title bar;
// - after another program's window was active and the window manager raised
//   the main window (as a task bar asks it to);
// - in full screen, Esc only leaves full screen: the reading goes on, and
//   the next Esc stops it.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/midi/SlotAnswers.h"
#include "core/midi/Transport.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SlotEdits.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/ReadingNote.h"
#include "ui/editor/EditX.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/ListBox_ProgLib_Class.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include "x11/Drags.h"
#include "x11/UserOnX.h"
#include "x11/XKeyboard.h"
#include "x11/XTestRun.h"

using namespace vez3;

namespace {
// The rows dragged: U4 P 06 to U4 P 12.
constexpr int kBank = 3, kFirst = 5, kLast = 11, kRows = kLast - kFirst + 1;
// How the main window came to have the keyboard.
enum Way { BankListClicked, ButtonClicked, TitleBarClicked, RaisedByTheWindowManager };
} // namespace

class ReadingStopTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  xtest::UserOnX user;
  xtest::Keyboard &x = user.x;
  ui::EditXWindow *&w = user.w;
  ui::P_BANKWindow *lib = nullptr;
  QStringList shown; // messages and questions, answered at once

  // What has the keyboard, for messages.
  static QString focusName() {
    QWidget *f = QApplication::focusWidget();
    QWidget *active = QApplication::activeWindow();
    return QStringLiteral("focus on %1 in %2")
        .arg(f ? QString::fromLatin1(f->metaObject()->className()) : QStringLiteral("nothing"),
             active ? QString::fromLatin1(active->metaObject()->className()) : QStringLiteral("no active window"));
  }

  QPoint librarianRow(int row) const {
    ui::ListBox_Prog_Class &bank = lib->PrgGrid();
    return bank.viewport()->mapToGlobal(QPoint(40, bank.rowViewportPosition(row) + 10));
  }

  // Rows U4 P 06 to U4 P 12 chosen in the librarian with a click and a
  // Shift+click and dragged onto the library: the note says the reading
  // waits for the first of them.
  void startReading() {
    // The bank the librarian shows follows the program chosen last.
    user.Click(&lib->ButB(kBank));
    QTRY_COMPARE_WITH_TIMEOUT(Program_Module::Cur_SBn, std::int64_t(kBank), 10000);
    user.ClickAt(librarianRow(kFirst));
    QTRY_VERIFY_WITH_TIMEOUT(lib->PrgGrid().get_Selected() == std::vector<std::int64_t>{kFirst} &&
                                 lib->isActiveWindow(),
                             10000);
    x.Key("Shift_L", true);
    user.ClickAt(librarianRow(kLast));
    x.Key("Shift_L", false);
    QTRY_COMPARE_WITH_TIMEOUT(lib->PrgGrid().get_Selected().size(), std::size_t(kRows), 10000);
    ui::ListBox_ProgLib_Class &list = lib->LibGrid();
    xtest::DragWatch watch;
    const QPoint at = list.pos() + QPoint(list.width() / 2, 150);
    user.Spaced();
    std::string error;
    QVERIFY2(xtest::DragWithMouse(x, librarianRow(kFirst), lib->content()->mapToGlobal(at),
                                  {{}, [&] { return watch.Reached(lib->content(), at); }}, error),
             (error + " (" + watch.Last() + ")").c_str());
    ReadingNoteWindow &note = ReadingNote();
    const QRegularExpression where(
        QStringLiteral("^Reading U4 P \\d+ from the synthesizer: 0 of %1 read\\.$").arg(kRows));
    QTRY_VERIFY2_WITH_TIMEOUT(note.isVisible() && where.match(note.Stat->text()).hasMatch(),
                              qPrintable(note.Stat->text()), 15000);
  }

  // Another program's window clicked: it is the active window, none of ours is.
  void otherProgramActive() {
    xtest::Keyboard::Rect other;
    QVERIFY(x.Frame(x.OtherWindow(), other));
    user.ClickAt(QPoint(other.x + other.width / 2, other.y + other.height / 2));
    QTRY_VERIFY2_WITH_TIMEOUT(!QApplication::activeWindow(), qPrintable(focusName()), 10000);
  }

  // Esc through the X server, the main window active: the reading stops.
  void escStops() {
    QTRY_VERIFY2_WITH_TIMEOUT(w->isActiveWindow(), qPrintable(focusName()), 10000);
    const QString before = focusName();
    shown.clear();
    x.Key("Escape", true);
    x.Key("Escape", false);
    QTRY_VERIFY2_WITH_TIMEOUT(!ReadingNote().isVisible(), qPrintable(before), 5000);
    QTRY_VERIFY2_WITH_TIMEOUT(
        !shown.filter(QRegularExpression(QStringLiteral("^message: Reading from the synthesizer was stopped at U4 P "
                                                         "\\d+, with 0 of %1 programs read: nothing was added to the "
                                                         "library\\.$")
                                             .arg(kRows)))
             .isEmpty(),
        qPrintable(shown.join(" | ")), 5000);
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
  }

  // A menu of the main window's menu bar opened and its item chosen with the mouse.
  void chooseInMenuBar(const QString &menuTitle, const QString &itemText) {
    QMenuBar *bar = w->menuBar();
    QAction *title = nullptr;
    for (QAction *a : bar->actions())
      if (a->text() == menuTitle) title = a;
    QVERIFY2(title && title->menu(), qPrintable(menuTitle));
    user.ClickAt(bar->mapToGlobal(bar->actionGeometry(title).center()));
    QMenu *menu = title->menu();
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
    QAction *item = nullptr;
    for (QAction *a : menu->actions())
      if (a->text() == itemText) item = a;
    QVERIFY2(item, qPrintable(itemText));
    user.ClickAt(menu->mapToGlobal(menu->actionGeometry(item).center()));
  }

private slots:
  void initTestCase() {
    std::string error;
    QVERIFY2(user.Open(rig, shown, error), error.c_str());
    rig.Synth().Silent = true;
    // The readings are stopped long before they could be given up.
    SlotAnswers::AwaitedMs = 600000;
    // The bank lists shown with their key.
    x.Chord({"Control_L", "b"});
    QTRY_VERIFY_WITH_TIMEOUT(w->PRBK().BankHolder().isVisible(), 10000);
    lib = user.OpenLibrarian();
    QVERIFY(lib);
    // Side by side, the other program's window below them.
    const QPoint mainAt(0, 40), otherAt(40, 1000);
    w->move(mainAt);
    const QPoint libAt(w->frameGeometry().width() + 20, 40);
    lib->move(libAt);
    x.MoveOther(otherAt.x(), otherAt.y());
    xtest::Keyboard::Rect other;
    QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry().topLeft() == mainAt && lib->frameGeometry().topLeft() == libAt &&
                                 x.Frame(x.OtherWindow(), other) && other.y >= otherAt.y(),
                             20000);
  }

  // Whatever a failed test left: no reading waits, no full screen.
  void cleanup() {
    SlotEdits::StopWaiting();
    if (w->isFullScreen()) w->setWindowState(w->windowState() & ~Qt::WindowFullScreen);
  }

  void escStopsWhereverTheMainWindowHasTheKeyboard_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("a bank list clicked") << int(BankListClicked);
    QTest::newRow("a button clicked") << int(ButtonClicked);
    QTest::newRow("its title bar clicked after another program") << int(TitleBarClicked);
    QTest::newRow("raised by the window manager after another program") << int(RaisedByTheWindowManager);
  }
  void escStopsWhereverTheMainWindowHasTheKeyboard() {
    QFETCH(int, way);
    startReading();
    if (QTest::currentTestFailed()) return;
    if (way == BankListClicked || way == ButtonClicked) {
      List_Box_Class &list = *w->PRBK().BankHolder().PBGrid(0);
      QWidget *part = way == BankListClicked ? static_cast<QWidget *>(&list) : w->PRBK().BUT_UB();
      QVERIFY(part->isVisible());
      user.ClickAt(way == BankListClicked ? list.viewport()->mapToGlobal(QPoint(40, list.rowViewportPosition(2) + 10))
                                          : part->mapToGlobal(part->rect().center()));
      QTRY_VERIFY2_WITH_TIMEOUT(w->isActiveWindow() && QApplication::focusWidget() == part, qPrintable(focusName()),
                                10000);
    } else {
      otherProgramActive();
      if (QTest::currentTestFailed()) return;
      if (way == TitleBarClicked) {
        xtest::Keyboard::Rect frame;
        QVERIFY(x.Frame(w->winId(), frame));
        const int clientTop = w->geometry().top();
        QVERIFY2(clientTop - frame.y >= 8, "the window manager draws a title bar");
        user.ClickAt(QPoint(frame.x + frame.width / 3, (frame.y + clientTop) / 2));
      } else {
        x.AskToActivate(w->winId());
      }
    }
    escStops();
  }

  void inFullScreenEscOnlyLeavesFullScreen() {
    startReading();
    if (QTest::currentTestFailed()) return;
    chooseInMenuBar(QStringLiteral("Options"), QStringLiteral("Full Screen (Esc Key to exit)"));
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY_WITH_TIMEOUT(w->isFullScreen() && w->isActiveWindow(), 10000);
    QTest::qWait(300); // the window manager's own steps to full screen
    shown.clear();
    x.Key("Escape", true);
    x.Key("Escape", false);
    QTRY_VERIFY2_WITH_TIMEOUT(!w->isFullScreen(), qPrintable(focusName()), 10000);
    QTest::qWait(500);
    QVERIFY2(SlotEdits::Held() > 0, "the reading goes on");
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(" | ")));
    escStops();
  }

  void cleanupTestCase() {
    rig.Synth().Silent = false;
    SlotAnswers::AwaitedMs = SlotAnswers::kAwaitedMs;
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
    x.Close();
  }
};

int main(int argc, char **argv) {
  return xtest::RunUnderEachWindowManager<Application, ReadingStopTest>(argc, argv, {"openbox", "xfwm4"}, "2800x1300");
}
#include "ReadingStop_test.moc"
