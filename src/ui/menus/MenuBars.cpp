/*
 * Keeps one slot per menu bar. Each accessor hands SingleMenuBar its slot with the matching table
 * function, and ResetMenuBars empties all four slots.
 */
#include "ui/menus/MenuBars.h"

namespace vez3::ui {

namespace {
MenuBarSlot appBar, editBar, bankBar, phantomBar;
} // namespace

MenuBar &MenuBarApp() { return SingleMenuBar(appBar, MenuBarAppTable); }
MenuBar &MenuEdit() { return SingleMenuBar(editBar, MenuEditTable); }
MenuBar &Menu_Bank() { return SingleMenuBar(bankBar, Menu_BankTable); }
MenuBar &Menu_Phantom() { return SingleMenuBar(phantomBar, Menu_PhantomTable); }

void ResetMenuBars() {
  appBar.reset();
  editBar.reset();
  bankBar.reset();
  phantomBar.reset();
}

} // namespace vez3::ui
