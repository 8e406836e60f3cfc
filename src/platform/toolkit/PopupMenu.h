#pragma once
#include "core/params/MenuTree.h"

class QMenu;
class QWidget;

namespace vez3 {

// Builds a QMenu from a menu tree: items carry their tag as the action's data,
// submenus and separators stand where the tree has them. The caller owns it.
QMenu *BuildPopupMenu(const MenuNode &root, QWidget *parent = nullptr);

// Shows the tree as a modal pop-up at the place and returns the chosen item's
// tag, or -1 when the menu is dismissed.
int ShowPopupMenu(const MenuNode &root, const PopupPlace &place);

// Makes ShowPopupMenu the pop-up of every core menu, the labels' value menus
// included (at start-up).
void InstallPopupMenu();

} // namespace vez3
