#pragma once
// A real X server for the tests that need one (an Xvfb of the test's own),
// optionally with a window manager (openbox, metacity or xfwm4), and a
// keyboard and a mouse on it: keys and buttons pressed and released through
// the server (XTEST), so the application sees exactly what a keyboard and a
// mouse give it, the server's auto-repeat included; a window of another
// application to take the focus; and what the window manager says of the
// windows.
// Kept apart from the Qt code: the X headers' names clash with the toolkit's.
#include <string>
#include <vector>

namespace vez3::xtest {

// Starts an Xvfb on a free display with one screen of the given size
// ("1280x1024"); its name (":N"), or empty when it did not start. The server
// ends with this process or at StopServer.
std::string StartServer(const std::string &size = "1280x1024");
void StopServer();

// Starts a window manager ("openbox", "metacity", "xfwm4") on the display and
// waits (at most 20 s) until it manages the screen; false (with the reason)
// when it could not. It ends at StopWindowManager, or with this process (xfwm4
// with the X server, which ends with this process).
bool StartWindowManager(const std::string &display, std::string &error, const std::string &name = "openbox");
void StopWindowManager();
// Holds the window manager up (stopped, as one that a busy machine gives no
// time is), or lets it go on.
void HoldWindowManager(bool held);

class Keyboard {
public:
  ~Keyboard() { Close(); }
  // Connects to the display and sets the server's auto-repeat on with the
  // given delay and interval; false (with the reason) when it could not.
  bool Open(const std::string &display, int repeatDelayMs, int repeatIntervalMs, std::string &error);
  void Close();
  // Presses or releases the key of a Latin-1 character (a letter). The server
  // takes the event `delayMs` after the one before, so their times differ.
  void Key(char c, bool down, int delayMs = 0);
  // The same by the key's X name ("Control_L", "Down", "z").
  void Key(const char *name, bool down, int delayMs = 0);
  // Presses the keys in order, then releases them in the reverse order: a
  // shortcut such as Control_L, Shift_L, p.
  void Chord(const std::vector<const char *> &names);
  // The mouse: moved to a point of the screen; its left button; any of its
  // buttons by number (3 the right one, 4 and 5 the wheel up and down).
  void MoveTo(int x, int y);
  void Button(bool down) { Button(1, down); }
  void Button(int number, bool down);
  void Click(int x, int y);
  // The left button pressed at one point and released at another, the mouse
  // moved between them in small steps (a drag of a window's title bar).
  void Drag(int fromX, int fromY, int toX, int toY);
  // The windows the window manager manages, from the bottom of the stack to
  // its top (_NET_CLIENT_LIST_STACKING); with no window manager the windows
  // shown on the screen, in the X server's stacking order.
  std::vector<unsigned long> Stacking();
  // Asks the window manager to close the window, as its close button does
  // (_NET_CLOSE_WINDOW).
  void CloseWindow(unsigned long window);
  // Asks the window manager to activate the window, as the application itself
  // does (_NET_ACTIVE_WINDOW, from an application).
  void AskToActivate(unsigned long window);
  // The window manager's frame around a window as the user sees it, in screen
  // coordinates: the window and the edges the manager names around it
  // (_NET_FRAME_EXTENTS), else the frame window as the X server has it; false
  // while the window is not framed (not yet reparented).
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  bool Frame(unsigned long window, Rect &frame);
  // What the user sees of a shown window, in screen coordinates: its frame
  // when a window manager frames it, else the window itself; false while it
  // is not shown on the screen (unmapped).
  bool Outer(unsigned long window, Rect &outer);
  // The window named by the window's WM_TRANSIENT_FOR (0 for none), and the
  // root window.
  unsigned long TransientFor(unsigned long window);
  unsigned long Root();
  // True when the window manager keeps the window above every other window
  // (_NET_WM_STATE_ABOVE).
  bool AlwaysOnTop(unsigned long window);
  // Raises the other application's window (OtherWindow) as a click on it would.
  void RaiseOther();
  // Asks for the other application's window to be moved to a point of the
  // screen, as that application would ask its window manager.
  void MoveOther(int x, int y);
  // True when the window manager keeps the window iconified (minimized).
  bool Iconic(unsigned long window);
  // A window of another application, shown; and giving it the focus.
  unsigned long OtherWindow();
  void FocusOther();
  // Gives the focus to a window of the application under test (what a window
  // manager does when the user clicks it).
  void Focus(unsigned long window);
  // The window that has the keyboard (the X input focus); 0 for none.
  unsigned long FocusedWindow();
  void DestroyOther();

private:
  void *display_ = nullptr;
  unsigned long other_ = 0;
};

} // namespace vez3::xtest
