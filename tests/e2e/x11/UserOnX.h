#pragma once
// What the tests on a real X server do as a user with the editor over the
// simulated Vez 3: the main window opened with its files, library and
// librarian, clicks through the X server spaced as a user's are, and the
// librarian brought up with its key.
#include <QElapsedTimer>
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
  // the active window, else null.
  ui::P_BANKWindow *OpenLibrarian() {
    ui::P_BANKWindow *lib = nullptr;
    QElapsedTimer waited;
    waited.start();
    while (!w->isActiveWindow() && waited.elapsed() < 10000) QTest::qWait(20);
    x.Chord({"Control_L", "l"});
    while (!((lib = ui::P_BANKOpen()) && lib->isActiveWindow()) && waited.elapsed() < 10000) QTest::qWait(20);
    return lib && lib->isActiveWindow() ? lib : nullptr;
  }

private:
  QElapsedTimer lastClick_;
};

} // namespace vez3::xtest
