/*
 * Links the drawn controls to the command dispatcher and the shared pop-up menu. Commands pass
 * through unchanged, while a flat item list is first turned into a menu tree.
 */
#include "ui/controls/ControlServices.h"

#include "core/midi/ModuleNew.h"
#include "core/params/MenuTree.h"

namespace vez3::ControlServices {

void SendCommandMessage(std::int64_t index, std::int64_t code, std::int64_t x, std::int64_t y) {
  ModuleNew::SendCommandMessage(index, code, x, y);
}

int PopUp(const std::vector<ControlMenuItem> &items, QPoint screenPos) {
  // The program's one pop-up menu, as every other menu of the editor.
  MenuNode root = MenuNode::Submenu({});
  for (const ControlMenuItem &item : items) {
    // A separator takes neither tag nor check mark from its item.
    if (item.text == QLatin1String("-")) {
      root.children.push_back(MenuNode::Separator());
      continue;
    }
    MenuNode node = MenuNode::Item(item.text.toStdString(), item.tag);
    node.checked = item.checked;
    root.children.push_back(std::move(node));
  }
  return Declaration_Module::PopUp(std::move(root), PopupPlace{false, screenPos.x(), screenPos.y(), 0});
}

} // namespace vez3::ControlServices
