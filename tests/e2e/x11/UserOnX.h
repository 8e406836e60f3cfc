#pragma once
// What the tests on a real X server do as a user with the editor over the
// simulated Vez 3: the main window opened with its files, library and
// librarian, clicks through the X server spaced as a user's are, and the
// librarian brought up with its key.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <string>

#include "core/files/VOD_FileL_Module.h"
#include "core/library/Library_Class.h"
#include "support/EditorOnSim.h"
#include "ui/editor/EditX.h"
#include "ui/files/FilesInstall.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/LibraryInstall.h"
#include "x11/XKeyboard.h"

namespace vez3::xtest {

// Whether a key (with Ctrl or not) reached the application while it lives:
// as a shortcut or as a plain press.
class KeySeen : public QObject {
public:
  explicit KeySeen(Qt::Key key) : key_(key) { QCoreApplication::instance()->installEventFilter(this); }
  ~KeySeen() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool seen = false;

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
      seen = seen || static_cast<QKeyEvent *>(event)->key() == key_;
    return false;
  }

private:
  Qt::Key key_;
};

// Whether a click (its button let go) reached a widget while it lives. A
// window manager that brings a window to the front on a click hands the click
// on only once it has done so, and keys typed meanwhile reach the window
// before it: keys that need what the click does wait for this.
class ClickSeen : public QObject {
public:
  explicit ClickSeen(const QWidget *widget) : widget_(widget) { QCoreApplication::instance()->installEventFilter(this); }
  ~ClickSeen() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool seen = false;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    seen = seen || (watched == widget_ && event->type() == QEvent::MouseButtonRelease);
    return false;
  }

private:
  const QWidget *widget_;
};

class UserOnX {
public:
  Keyboard x;
  ui::EditXWindow *w = nullptr;

  // The X keyboard and mouse, and the main window over the rig with every box
  // answered at once and kept in `shown`; `beforeLibrary` installs what must
  // come before the library (the Phantom banks). False with the reason.
  bool Open(sim::SimVez3Rig &rig, QStringList &shown, std::string &error,
            const std::function<void()> &beforeLibrary = {}) {
    if (!x.Open(qgetenv("DISPLAY").toStdString(), 500, 33, error)) return false;
    if (!(w = sim::OpenEditorKeepingBoxes(rig, shown, error))) return false;
    ui::InstallFiles();
    ui::InstallLibrary();
    if (beforeLibrary) beforeLibrary();
    Library_Module::Install();
    ui::InstallLibrarian();
    VOD_FileL_Module::PreLoad_Factory({});
    VOD_FileL_Module::PreLoad_User({});
    w->activateWindow();
    if (QTest::qWaitForWindowActive(w, 10000)) return true;
    error = "the main window did not become the active window";
    return false;
  }

  // Never two presses in the time of a double click, which a list takes as
  // one (a rename).
  void Spaced() {
    if (lastClick_.isValid() && lastClick_.elapsed() < 700) QTest::qWait(700 - int(lastClick_.elapsed()));
    lastClick_.start();
  }
  void ClickAt(QPoint p) {
    Spaced();
    x.Click(p.x(), p.y());
  }
  void Click(QWidget *widget) { ClickAt(widget->mapToGlobal(widget->rect().center())); }

  // The librarian brought up with Ctrl+L from the main window: it, once it is
  // the active window, else null (with why in a warning). The keys are typed
  // once the X server has the keyboard with the main window: on a busy
  // machine the window manager handles the windows a test closed only after
  // the main window was activated, and then leaves the keyboard with a
  // window of its own, so keys typed then reach no window of the editor's.
  // The user then clicks the main window, as the window manager is asked
  // here. A window manager that leaves the keyboard with the main window is
  // asked to activate the librarian, as the user's click would.
  ui::P_BANKWindow *OpenLibrarian() {
    const auto mainHasKeys = [&] { return w->isActiveWindow() && x.FocusedWindow() == w->winId(); };
    if (!QTest::qWaitFor(mainHasKeys, 3000)) {
      x.AskToActivate(w->winId());
      if (!QTest::qWaitFor(mainHasKeys, 10000)) {
        qWarning("the librarian was not asked for: the keyboard did not come to the main window (%lx): the X server "
                 "has it with %lx (%s), the toolkit with %s",
                 static_cast<unsigned long>(w->winId()), x.FocusedWindow(), WindowOf(x.FocusedWindow()),
                 QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
        return nullptr;
      }
    }
    KeySeen seen(Qt::Key_L);
    x.Chord({"Control_L", "l"});
    ui::P_BANKWindow *lib = nullptr;
    if (!QTest::qWaitFor([&] { return (lib = ui::P_BANKOpen()) && lib->isVisible(); }, 20000)) {
      qWarning("Ctrl+L %s the editor (the keyboard is with %lx), and the librarian did not open",
               seen.seen ? "reached" : "did not reach", x.FocusedWindow());
      return nullptr;
    }
    const auto active = [&] { return lib->isActiveWindow(); };
    if (!QTest::qWaitFor(active, 3000)) {
      x.AskToActivate(lib->winId());
      if (!QTest::qWaitFor(active, 10000)) {
        qWarning("the librarian opened and did not become the active window");
        return nullptr;
      }
    }
    return lib;
  }

private:
  // The class of the application's window with that X window, for messages.
  static const char *WindowOf(unsigned long id) {
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top->internalWinId() == id) return top->metaObject()->className();
    return "not a window of the editor's";
  }
  QElapsedTimer lastClick_;
};

} // namespace vez3::xtest
