#include "ui/controls/ControlServices.h"

#include <QAction>
#include <QMenu>

#include "core/midi/ModuleNew.h"

namespace vez3::ControlServices {

namespace {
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

void SendCommandMessage(std::int64_t index, std::int64_t code, std::int64_t x, std::int64_t y) {
  ModuleNew::SendCommandMessage(index, code, x, y);
}

void SetMenuPresenter(MenuPresenter presenter) { Presenter() = std::move(presenter); }

int PopUp(const std::vector<ControlMenuItem> &items, QPoint screenPos) {
  if (Presenter()) return Presenter()(items, screenPos);
  return ToolkitMenu(items, screenPos);
}

} // namespace vez3::ControlServices
