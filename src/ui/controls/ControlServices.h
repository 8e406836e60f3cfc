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

// What the drawn controls call of the rest of the program.
namespace ControlServices {

// Runs the command of a code (the program's command dispatcher).
void SendCommandMessage(std::int64_t index, std::int64_t code, std::int64_t x, std::int64_t y);

// Shows a menu modally with its top left corner at a screen position (the
// program's pop-up menu) and returns the chosen item's tag, or -1 when the
// menu was dismissed.
int PopUp(const std::vector<ControlMenuItem> &items, QPoint screenPos);

} // namespace ControlServices
} // namespace vez3
