#pragma once
#include <QString>

class QKeyEvent;

namespace vez3 {

// Key codes the handlers read from the first character of a key text.
namespace KeyCode {
inline constexpr char Home = 1, Enter = 3, End = 4, Backspace = 8, Tab = 9, PageUp = 11, PageDown = 12,
                      Return = 13, Esc = 27, Left = 28, Right = 29, Up = 30, Down = 31, Delete = 127;

// The step an arrow key moves a list by: -1 for Left and Up, 1 for Right and
// Down, 0 for any other key.
inline int ArrowStep(const QString &key) {
  if (key.isEmpty()) return 0;
  switch (key.at(0).unicode()) {
  case Left: case Up: return -1;
  case Right: case Down: return 1;
  default: return 0;
  }
}
}

// The key as text, as key-down handlers receive it: the typed character, or
// the one-character code of a navigation key. With Ctrl, Alt or Meta held the
// text is empty, so Ctrl+M never reads as Return nor Ctrl+C as Enter.
QString KeyTextFor(int qtKey, Qt::KeyboardModifiers modifiers, const QString &typed);
QString KeyTextFor(const QKeyEvent &event);

// Mouse wheel steps from Qt's angle delta (eighths of a degree, up positive),
// accumulated for high-resolution wheels: a positive result scrolls down.
class WheelAccumulator {
public:
  // Returns the whole steps completed by this delta (positive = down).
  int add(int angleDeltaY);
  void reset() { rest_ = 0; }

private:
  int rest_ = 0;
};

} // namespace vez3
