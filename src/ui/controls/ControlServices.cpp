#include "ui/controls/ControlServices.h"

#include <QAction>
#include <QMenu>

namespace vez3::ControlServices {

namespace {
CommandSender &Sender() {
  static CommandSender sender;
  return sender;
}
MenuPresenter &Presenter() {
  static MenuPresenter presenter;
  return presenter;
}

int ToolkitMenu(const std::vector<ControlMenuItem> &items, QPoint at) {
  QMenu menu;
  for (const ControlMenuItem &item : items) {
    if (item.text == QLatin1String("-")) {
      menu.addSeparator();
      continue;
    }
    QAction *a = menu.addAction(item.text);
    a->setData(item.tag);
    if (item.checked) {
      a->setCheckable(true);
      a->setChecked(true);
    }
  }
  QAction *chosen = menu.exec(at);
  return chosen ? chosen->data().toInt() : -1;
}
} // namespace

void SetCommandSender(CommandSender sender) { Sender() = std::move(sender); }

void SendCommandMessage(std::int64_t index, std::int64_t code, std::int64_t x, std::int64_t y) {
  if (Sender()) Sender()(index, code, x, y);
}

void SetMenuPresenter(MenuPresenter presenter) { Presenter() = std::move(presenter); }

int PopUp(const std::vector<ControlMenuItem> &items, QPoint screenPos) {
  if (Presenter()) return Presenter()(items, screenPos);
  return ToolkitMenu(items, screenPos);
}

} // namespace vez3::ControlServices
