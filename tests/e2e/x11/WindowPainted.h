#pragma once
// Watches an X display for a program's main window: mapped, then painted.
// The window counts as painted when the first drawing inside it reaches the X
// server after it was mapped (the DAMAGE extension, watched on the root
// window: Qt maps its windows with no background, so the map itself draws
// nothing). Kept apart from the Qt code, as XKeyboard.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace vez3::xtest {

class WindowPainted {
public:
  explicit WindowPainted(const std::string &display);
  ~WindowPainted();
  WindowPainted(const WindowPainted &) = delete;
  WindowPainted &operator=(const WindowPainted &) = delete;

  // Connected, with the DAMAGE extension.
  bool ok = false;

  // Forgets every event so far (a round trip first, so none is on its way).
  void Drain();

  struct Times {
    double mapped = 0, painted = 0; // milliseconds since the start given
  };
  // Waits until a window titled `title`, at least `width` x `height` (600 x
  // 400: a main window, not a message box of the same title), is mapped and
  // painted; nothing when `limit` passed first, the display went away, or
  // `alive` answered false.
  std::optional<Times> Wait(const std::string &title, std::chrono::steady_clock::time_point start,
                            std::chrono::seconds limit = std::chrono::seconds(60),
                            const std::function<bool()> &alive = {}, int width = 600, int height = 400);

private:
  bool Titled(unsigned window, const std::string &title);
  void *c_ = nullptr;
  unsigned root_ = 0;
  int damageEvent_ = -1;
};

} // namespace vez3::xtest
