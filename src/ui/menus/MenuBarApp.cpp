/*
 * Supplies the default bar's rows; "VoiceMenu" matches the name InstallAppMenus binds.
 */
#include "ui/menus/MenuBars.h"
#include "ui/menus/MenuRows.h"

namespace vez3::ui {

std::vector<MenuSpec> MenuBarAppTable() {
  return MenuRows().menu("EditMenu", "Edit").item("EditMenu", "VoiceMenu", "Voice").rows;
}

} // namespace vez3::ui
