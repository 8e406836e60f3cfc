#include "ui/menus/Commands.h"

#include <QWidget>

#include "core/menus/ModPop.h"
#include "core/midi/MidiServices.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Menus.h"
#include "platform/toolkit/WindowUtil.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/menus/MenuBars.h"
#include "ui/menus/renwin.h"

namespace vez3::ui {

void RegisterWindow(const std::string &name, std::function<QWidget *()> accessor) {
  Windows::registry()[name] = [accessor = std::move(accessor)](bool centre) {
    QWidget *w = accessor ? accessor() : nullptr;
    if (!w) return;
    if (centre) {
      Declaration_Module::CenterWithSize(w);
      return;
    }
    ShowInFront(w);
  };
}

void InstallCommands() {
  MidiServices &m = midiServices();
  m.EditorsListMenu = [](const std::string &name) { ModPop::EditorsListMenu(name); };
  m.AccessPRO = [](int code) { ModPop::AccessPRO(code); };
  EditXServices &e = editXServices();
  e.ProgramListMenu = [](int code, std::int64_t bank, std::int64_t program) {
    ModPop::ProgramListMenu(code, bank, program);
  };
  e.Set_Rename = renwin::Set_Rename;
  ModPopServices &s = modPopServices();
  s.Set_Rename = renwin::Set_Rename;
  s.OrganizeEdit = [](int view) { P3_FunctionsModule::OrganizeEdit(view); };
  // The data files' entries are served through the main window's registration.
  s.App_Save_ALL_UserData = [] { Call(editXServices().App_Save_ALL_UserData); };
  s.App_Load_ALL_UserData = [] { Call(editXServices().App_Load_ALL_UserData); };
  RegisterWindow("EditX", [] { return static_cast<QWidget *>(&EditX()); });
  InstallAppMenus();
}

namespace App {

bool _VoiceMenu_Action() {
  Windows::ShowWindow("EditX");
  return true;
}

bool _WaveTablesMenu_Action() {
  Windows::ShowWindow("WaveMan", true);
  return true;
}

} // namespace App

void InstallAppMenus() {
  MenuHandlers &app = AppMenuHandlers();
  if (!app.has(QStringLiteral("VoiceMenu")))
    app.bind(QStringLiteral("VoiceMenu"), [](int) { return App::_VoiceMenu_Action(); });
  if (!app.has(QStringLiteral("WaveTablesMenu")))
    app.bind(QStringLiteral("WaveTablesMenu"), [](int) { return App::_WaveTablesMenu_Action(); });
  MenuBarApp(); // the application's bar is built with the application
#ifdef Q_OS_MACOS
  MenuBarApp().bar(); // a bar of no window: the screen's bar while the front window has none
#endif
  // Here every window shows its own bar, and a window without one shows none:
  // the editor's keys work in it as they do in the editor window.
  SetKeysOfWindowsWithoutABar([]() -> MenuBar * { return Single<EditXWindow>::Exists() ? &MenuEdit() : nullptr; });
  if (!Windows::registry().count("EditX")) RegisterWindow("EditX", [] { return static_cast<QWidget *>(&EditX()); });
}

} // namespace vez3::ui
