#pragma once
#include <vector>

#include "platform/toolkit/Menus.h"

// The application's menu bars. Each bar's table gives its menus and items in
// the order they are shown (names, captions, shortcuts, kinds, item arrays);
// each accessor builds its bar on first use and keeps it until quit.
namespace vez3::ui {

// The application's default bar: "Edit" > "Voice".
std::vector<MenuSpec> MenuBarAppTable();
MenuBar &MenuBarApp();

// The main editor window's bar: ten menus from "&File" to "Help".
std::vector<MenuSpec> MenuEditTable();
MenuBar &MenuEdit();

// The librarian window's bar: eight menus from "&File" to "&Help".
std::vector<MenuSpec> Menu_BankTable();
MenuBar &Menu_Bank();
// When the librarian window opens: the three items that name the synthesizer.
void Menu_Bank_SynthCaptions(MenuBar &bar);
// Each time it draws a bank (0-7): the four items that name the bank.
void Menu_Bank_BankCaptions(MenuBar &bar, int bank);

// The Phantom banks window's bar: "&File", "&Edit", "MIDI".
std::vector<MenuSpec> Menu_PhantomTable();
MenuBar &Menu_Phantom();
// When the Phantom window opens: the 24 array members read "Bank U1" ... "Bank F8".
void Menu_Phantom_ArrayCaptions(MenuBar &bar);
// The ten items shown only while the Phantom banks are shown (PhantomClass.ACTIVE).
void Menu_Phantom_ShowPhantomItems(MenuBar &bar, bool active);
const std::vector<const char *> &Menu_Phantom_PhantomOnlyItems();

// Every bar instance dropped (tests); the next use builds anew.
void ResetMenuBars();

} // namespace vez3::ui
