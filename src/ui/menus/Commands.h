#pragma once
#include <QString>
#include <functional>
#include <string>

class QWidget;

// Where the menus' commands meet the windows.
namespace vez3::ui {

// The command layer serves the drawn buttons (named and window commands), the
// main window's program commands and its rename: ModPop behind
// midiServices().EditorsListMenu and AccessPRO, editXServices().ProgramListMenu
// and Set_Rename; the rename dialog behind ModPop's Set_Rename; the main
// window's views behind ModPop's OrganizeEdit; the main window as "EditX".
void InstallCommands();

// Registers a window under its accessor's name for the commands that bring it
// to the front: shown, raised and activated, or centred on the main screen
// (CenterWithSize) when asked.
void RegisterWindow(const std::string &name, std::function<QWidget *()> accessor);

// The application's bar and its handlers ("VoiceMenu", "WaveTablesMenu",
// unless the application bound its own), and the editor's keys in our
// windows without a bar; before any window but the main one is shown.
void InstallAppMenus();

namespace App {
// Shows the main editor window in front. True.
bool _VoiceMenu_Action();
// Shows the wavetable window centred on the main screen, at every choice. True.
bool _WaveTablesMenu_Action();
} // namespace App

} // namespace vez3::ui
