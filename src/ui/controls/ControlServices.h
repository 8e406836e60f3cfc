#pragma once
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace vez3 {

// One item of a control's own pop-up menu. A text of a single hyphen is a
// separator line.
struct ControlMenuItem {
  QString text;
  int tag = 0;
  bool checked = false;
};

// What the drawn controls need of the rest of the program. The application
// registers the command dispatcher at start-up; tests replace either hook.
namespace ControlServices {

// The command dispatcher: (control-array index, command code, x, y). Without
// a registered dispatcher a command does nothing.
using CommandSender = std::function<void(std::int64_t, std::int64_t, std::int64_t, std::int64_t)>;
// Shows a menu modally with its top left corner at a screen position and
// returns the chosen item's tag, or -1 when the menu was dismissed.
using MenuPresenter = std::function<int(const std::vector<ControlMenuItem> &, QPoint)>;

void SetCommandSender(CommandSender sender);
void SendCommandMessage(std::int64_t index, std::int64_t code, std::int64_t x, std::int64_t y);

// Replaces the menu presenter; an empty function restores the toolkit's menu.
void SetMenuPresenter(MenuPresenter presenter);
int PopUp(const std::vector<ControlMenuItem> &items, QPoint screenPos);

} // namespace ControlServices
} // namespace vez3
