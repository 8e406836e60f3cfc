#pragma once
// Another program's windows as the X server has them, for a test that drives
// that program from outside (the editor's own binary): which of its windows
// are on the screen, where, and what kind; and whether its event loop still
// answers (the window manager's ping, which the toolkit answers from there).
// Kept apart from the Qt code: the X headers' names clash with the toolkit's.
#include <functional>
#include <string>
#include <vector>

#include "x11/XKeyboard.h"

namespace vez3::xtest {

class AppWindows {
public:
  ~AppWindows() { Close(); }
  // Connects to the display and watches the root window for the answers to
  // pings; false (with the reason) when it could not. The program is told
  // by its windows' WM_CLASS (either of its two names); `x` (open on the
  // same display) finds the frames.
  bool Open(const std::string &display, const std::string &wmClass, Keyboard &x, std::string &error);
  void Close();

  struct Window {
    unsigned long id = 0;
    Keyboard::Rect outer; // with the window manager's frame (the title bar)
    Keyboard::Rect inner; // the window itself
    std::string title;
    // "normal", "dialog" ... as _NET_WM_WINDOW_TYPE names it (lower case,
    // without its prefix); "popup_menu", "dropdown_menu", "combo", "tooltip",
    // "dnd" for the toolkit's windows the window manager does not frame.
    std::string type;
    bool managed = false; // a client of the window manager, not a popup
    bool shown = false;   // mapped and not iconified
  };
  // The program's top-level windows that the window manager manages (shown
  // or not), from the bottom of the stack to its top, then its popups on the
  // screen (menus, lists of combo boxes, tooltips).
  std::vector<Window> List();
  // True while the window exists.
  bool Exists(unsigned long window);

  // Sends the window manager's ping to the window and waits at most
  // `timeoutMs` for its answer; false when none came. `waiting` is called
  // about every 100 ms while it waits; it returns false to give up (the
  // program ended), which also returns false.
  bool Ping(unsigned long window, int timeoutMs, const std::function<bool()> &waiting);

private:
  unsigned long SendPing(unsigned long window);
  // True once the answer with the stamp came, waiting at most `ms` for it.
  bool Answered(unsigned long stamp, int ms);
  bool Ours(unsigned long window);
  Window Describe(unsigned long window, bool managed);

  void *display_ = nullptr;
  Keyboard *x_ = nullptr;
  std::string class_;
  unsigned long stamp_ = 0;
};

} // namespace vez3::xtest
