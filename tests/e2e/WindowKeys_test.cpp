// Who has the keyboard after the editor shows a window or a panel, on a real
// X server with openbox, with metacity and with no window manager (an Xvfb of
// the test's own for each, in a process of its own), the editor driven
// through the X server's keyboard and mouse (XTEST) as a user drives it:
// - the About panel, chosen in the main window's or the librarian's Help
//   menu, closes at Return, Enter or Escape, a note key plays through it,
//   and the main window keeps the keyboard;
// - "Add to Lib" confirmed while the librarian was never opened brings the
//   librarian forward with the keyboard.
#include "support/QuietEditor.h"

#include "core/midi/MidiServices.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Menus.h"
#include "ui/editor/EditX.h"
#include "ui/editor/IntroCon.h"
#include "ui/generators/MousePad.h"
#include "ui/generators/panels/GenFilters_cont.h"
#include "ui/generators/panels/SndMutCont.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/AddToWin.h"
#include "ui/menus/MenuBars.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <utility>

#include "x11/XKeyboard.h"
#include "x11/XTestRun.h"

using namespace vez3;

class WindowKeysTest : public QObject {
  Q_OBJECT

  ui::EditXWindow *w = nullptr;
  xtest::Keyboard x;
  QStringList boxes;
  std::vector<Bytes> sent; // the MIDI messages the editor sends

  static bool Managed() { return !qEnvironmentVariable("VEZ3_XTEST_WM").isEmpty(); }
  // The window that has the keyboard, as the X server and the toolkit see it.
  bool hasKeyboard(QWidget *window) { return window && window->isActiveWindow() && x.FocusedWindow() == window->winId(); }
  bool waitForKeyboard(QWidget *window, int ms = 10000) {
    return QTest::qWaitFor([&] { return hasKeyboard(window); }, ms);
  }
  // Where the keyboard is, for a failure.
  QString keyboard() const {
    QWidget *active = QApplication::activeWindow();
    return QStringLiteral("the keyboard is with ") + (active ? active->windowTitle() : QStringLiteral("no window"));
  }
  // The main window in front with the keyboard; a window manager may refuse
  // a request the user did not make: the main window is then clicked, on its
  // left side panel.
  bool mainInFront() {
    ShowInFront(w);
    if (waitForKeyboard(w, 2000) || !Managed()) return waitForKeyboard(w);
    const QPoint wood = w->WoodL().mapToGlobal(w->WoodL().rect().center());
    x.Click(wood.x(), wood.y());
    return waitForKeyboard(w);
  }
  // An item chosen in a window's menu bar with the mouse: its menu's title,
  // then the item.
  bool choose(MenuBar &bar, const char *menuName, const char *itemName) {
    QMenu *menu = bar.menu(QString::fromLatin1(menuName));
    QAction *item = bar.item(QString::fromLatin1(itemName));
    if (!menu || !item) return false;
    const QPoint title = bar.bar()->mapToGlobal(bar.bar()->actionGeometry(menu->menuAction()).center());
    x.Click(title.x(), title.y());
    if (!QTest::qWaitFor([&] { return menu->isVisible(); }, 5000)) return false;
    QTest::qWait(100); // (placed)
    const QPoint at = menu->mapToGlobal(menu->actionGeometry(item).center());
    x.Click(at.x(), at.y());
    return QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000);
  }

private slots:
  void initTestCase() {
    std::string error;
    QVERIFY2(x.Open(qgetenv("DISPLAY").toStdString(), 500, 33, error), error.c_str());
    QVERIFY(sim::StartEditorRecordingBoxes(boxes));
    w = &ui::EditX();
    midiServices().Output = [this](const Bytes &bytes) {
      if (!bytes.empty()) sent.push_back(bytes);
      return true;
    };
    QVERIFY(mainInFront());
    // The splash of the start shown and over.
    QTRY_VERIFY_WITH_TIMEOUT(w->IntroPanel().g3 >= 6 && !w->IntroPanel().isVisible(), 10000);
  }

  // A test that failed half-way leaves nothing in the way of the next.
  void cleanup() {
    if (w->IntroPanel().isVisible()) w->IntroPanel().HideMe();
    if (ui::AddToWinOpen()) ui::AddToWinOpen()->close();
    if (ui::P_BANKOpen()) ui::P_BANKOpen()->close();
    if (MousePad::Exists()) MousePad::MousePad().close();
  }

  // Chosen in the Help menu of the main window or of the librarian, the
  // About panel is closed by the keys that close a dialog, while a note key
  // plays through it; the keyboard then stays with the main window, on a
  // control the user sees.
  void theAboutPanelClosesFromTheKeyboard() {
    struct Case {
      const char *from, *key;
    };
    ui::IntroCon &about = w->IntroPanel();
    for (const Case &c : {Case{"main", "Return"}, Case{"main", "Escape"}, Case{"main", "KP_Enter"},
                          Case{"librarian", "Return"}, Case{"librarian", "Escape"}}) {
      const QString what = QStringLiteral("About from the %1 window, %2").arg(c.from, c.key);
      QVERIFY(mainInFront());
      if (QByteArray(c.from) == "librarian") {
        x.Chord({"Control_L", "l"});
        QTRY_VERIFY_WITH_TIMEOUT(ui::P_BANKOpen(), 10000);
        QVERIFY2(waitForKeyboard(ui::P_BANKOpen()), qPrintable(what + ": the librarian did not open; " + keyboard()));
        QVERIFY(choose(ui::Menu_Bank(), "HelpMenu", "Help_About"));
      } else {
        QVERIFY(choose(ui::MenuEdit(), "HelpMenu", "AppleAbout"));
      }
      QTRY_VERIFY2_WITH_TIMEOUT(about.isVisible() && about.AboutOn, qPrintable(what), 10000);
      QVERIFY2(waitForKeyboard(w), qPrintable(what + ": " + keyboard()));
      // A note key plays through it.
      sent.clear();
      x.Key('z', true);
      x.Key('z', false, 50);
      QTRY_VERIFY2_WITH_TIMEOUT(std::any_of(sent.begin(), sent.end(), [](const Bytes &b) { return (b[0] & 0xF0) == 0x90; }),
                                qPrintable(what + ": z played no note"), 5000);
      x.Chord({c.key});
      QTRY_VERIFY2_WITH_TIMEOUT(!about.isVisible(), qPrintable(what + ": the panel stayed open"), 5000);
      QVERIFY2(hasKeyboard(w), qPrintable(what + ": " + keyboard()));
      QWidget *focus = QApplication::focusWidget();
      QVERIFY2(focus && focus->window() == w && focus->isVisible(), qPrintable(what + ": the keys go to a hidden control"));
      cleanup();
    }
  }

  // "Add to Lib" in Program Genetics, the box confirmed by Return or by a
  // click on OK while the librarian has never been opened, with the X-Y Pad
  // floating over the editor (the window manager may hand it the keyboard as
  // the box closes) or without it: the librarian the program is filed in
  // comes forward, over the main window, and has the keyboard.
  void addToLibBringsTheLibrarianForwardWithTheKeyboard() {
    struct Case {
      bool byReturn, pad;
    };
    for (const Case &c : {Case{true, true}, Case{false, false}}) {
      const QString what = QStringLiteral("%1, %2").arg(c.byReturn ? "Return" : "a click on OK",
                                                        c.pad ? "the X-Y Pad open" : "no X-Y Pad");
      if (ui::P_BANKOpen()) { // never opened, as at the start
        ui::DestroyLibrarian();
        ui::InstallLibrarian();
      }
      QVERIFY(mainInFront());
      if (c.pad) {
        x.Chord({"Control_L", "Shift_L", "p"});
        QTRY_VERIFY_WITH_TIMEOUT(MousePad::Exists() && MousePad::MousePad().isVisible(), 10000);
        MousePad::MousePad().move(0, 0); // over neither button
        QVERIFY(mainInFront());
      }
      x.Chord({"Control_L", "Shift_L", "g"}); // Program Genetics
      QvmBut &add = w->SndMut().GFT().BUT_ADD();
      QTRY_VERIFY_WITH_TIMEOUT(add.isVisible() && w->rect().contains(add.mapTo(w, add.rect().center())), 10000);
      const QPoint at = add.mapToGlobal(add.rect().center());
      x.Click(at.x(), at.y());
      QTRY_VERIFY_WITH_TIMEOUT(ui::AddToWinOpen() && ui::AddToWinOpen()->isVisible(), 10000);
      QVERIFY2(waitForKeyboard(ui::AddToWinOpen()), qPrintable(keyboard()));
      if (c.byReturn) {
        x.Chord({"Return"});
      } else {
        QPushButton *ok = nullptr;
        for (QPushButton *b : ui::AddToWinOpen()->findChildren<QPushButton *>())
          if (b->text() == QLatin1String("OK")) ok = b;
        QVERIFY(ok);
        QPoint p = ok->mapToGlobal(ok->rect().center());
        QVERIFY(QTest::qWaitFor([&] { // where it stands still
          QTest::qWait(100);
          const QPoint before = std::exchange(p, ok->mapToGlobal(ok->rect().center()));
          return before == p;
        }, 5000));
        x.Click(p.x(), p.y());
      }
      QTRY_VERIFY2_WITH_TIMEOUT(!ui::AddToWinOpen(), qPrintable(what + ": the box stayed open"), 10000);
      QTRY_VERIFY_WITH_TIMEOUT(ui::P_BANKOpen() && ui::P_BANKOpen()->isVisible(), 10000);
      QPointer<QWidget> librarian = ui::P_BANKOpen();
      QVERIFY2(waitForKeyboard(librarian), qPrintable(what + ": " + keyboard()));
      QTest::qWait(500); // and keeps it
      QVERIFY2(hasKeyboard(librarian), qPrintable(what + ": " + keyboard()));
      librarian->close();
      if (c.pad) MousePad::MousePad().close();
    }
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    sim::StopRecordingSynth();
    x.Close();
  }
};

int main(int argc, char **argv) {
  return xtest::RunUnderEachWindowManager<Application, WindowKeysTest>(argc, argv, {"openbox", "metacity", ""});
}
#include "WindowKeys_test.moc"
