/*
 * Runs an Xvfb and a window manager as child processes, and works the mouse, keyboard and windows
 * of that display through Xlib. The process ids are kept for the whole process, so there is one
 * server and one manager at a time. The name StartServer returns goes to StartWindowManager and to
 * Keyboard::Open, and StopServer ends the manager before the server. The Keyboard methods share
 * one connection, which Open must have made; they send input through XTEST, or read and ask
 * through window properties and messages. The window that stands for another application is made
 * when first needed and goes with Close.
 */
#include "x11/XKeyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vez3::xtest {

namespace {
// Both ids are -1 while there is no such child, which lets the stop functions be called at any
// time.
pid_t gServer = -1;
pid_t gManager = -1;
bool gManagerGroup = false; // the manager leads a process group of its own
::Display *D(void *p) { return static_cast<::Display *>(p); }
} // namespace

// The child gets the number of the pipe's write end as -displayfd, picks a free display and writes
// its number there: "99" and a new line become ":99". The screen gets a depth of 24 added,
// "1280x1024x24".
std::string StartServer(const std::string &size) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  gServer = fork();
  if (gServer < 0) return {};
  if (gServer == 0) {
    // This setting outlives the exec, so the server is ended even when the test dies without
    // StopServer.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = size + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           static_cast<char *>(nullptr));
    _exit(127);
  }
  // With the parent's copy open, a server that fails to start would never give end of file, and
  // the read below would sit out its whole timeout.
  close(fds[1]);
  // The server writes its display number and a new line once it is ready.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // The child may have exited already or still be running; StopServer reaps it in both cases.
  if (number.empty()) {
    StopServer();
    return {};
  }
  return ":" + number;
}

void StopServer() {
  StopWindowManager();
  if (gServer <= 0) return;
  kill(gServer, SIGTERM);
  waitpid(gServer, nullptr, 0);
  gServer = -1;
}

// The connection is opened before the fork and serves the parent only, to look for the manager's
// mark on the root window. The manager opens its own through DISPLAY. After a failure no manager
// is left registered.
bool StartWindowManager(const std::string &display, std::string &error, const std::string &name) {
  ::Display *d = XOpenDisplay(display.c_str());
  if (!d) {
    error = "cannot open the X display " + display;
    return false;
  }
  gManager = fork();
  if (gManager < 0) {
    XCloseDisplay(d);
    error = "cannot start " + name;
    return false;
  }
  if (gManager == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    if (name == "xfwm4") {
      // xfwm4 reads its settings through a session bus (xfconfd, started by
      // the bus): one of its own, which ends with it. It ends with the X
      // server; the launcher, its bus and xfwm4 share a process group, which
      // StopWindowManager ends whole.
      setpgid(0, 0);
      setenv("NO_AT_BRIDGE", "1", 1); // no accessibility bus beside it
      execlp("dbus-run-session", "dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable",
             static_cast<char *>(nullptr));
      _exit(127);
    }
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execlp(name.c_str(), name.c_str(), "--sm-disable", static_cast<char *>(nullptr));
    _exit(127);
  }
  gManagerGroup = name == "xfwm4";
  if (gManagerGroup) setpgid(gManager, gManager); // (as the child does: whichever comes first)
  // A manager that runs says so on the root window.
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  bool running = false;
  // 400 looks with 50 ms between them make the 20 seconds.
  for (int i = 0; i < 400 && !running; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
      // Data can come back with no items in it, so the count decides.
      running = count == 1;
      XFree(data);
    }
    if (!running) {
      // A manager that has already exited, as with 127 when it is not installed, ends the wait
      // early. It is reaped here, so its id must be forgotten or StopWindowManager would signal a
      // process that is not ours.
      if (waitpid(gManager, nullptr, WNOHANG) == gManager) {
        gManager = -1;
        break;
      }
      usleep(50000);
    }
  }
  XCloseDisplay(d);
  if (!running) {
    error = name + " did not start (is it installed?)";
    StopWindowManager();
  }
  return running;
}

void HoldWindowManager(bool held) {
  // A negative id signals the whole process group: for xfwm4 the launcher, its bus and the manager
  // stop and go on together.
  if (gManager > 0) kill(gManagerGroup ? -gManager : gManager, held ? SIGSTOP : SIGCONT);
}

void StopWindowManager() {
  if (gManager <= 0) return;
  // A stopped process does not act on SIGTERM until it is continued, and the waitpid below would
  // hang.
  HoldWindowManager(false);
  kill(gManagerGroup ? -gManager : gManager, SIGTERM);
  waitpid(gManager, nullptr, 0);
  gManager = -1;
}

// When a later step fails the connection stays open; Close or the destructor ends it.
bool Keyboard::Open(const std::string &display, int repeatDelayMs, int repeatIntervalMs, std::string &error) {
  display_ = XOpenDisplay(display.c_str());
  if (!display_) {
    error = "cannot open the X display " + display;
    return false;
  }
  int event = 0, err = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(D(display_), &event, &err, &major, &minor)) {
    error = "the X server has no XTEST";
    return false;
  }
  XAutoRepeatOn(D(display_));
  if (!XkbSetAutoRepeatRate(D(display_), XkbUseCoreKbd, unsigned(repeatDelayMs), unsigned(repeatIntervalMs))) {
    error = "the X server's auto-repeat could not be set";
    return false;
  }
  // The round trip makes sure the server has taken the repeat settings before the first key.
  XSync(D(display_), False);
  return true;
}

// Safe to repeat, as the destructor calls it too. The other window goes first, while there is a
// connection to destroy it on.
void Keyboard::Close() {
  if (!display_) return;
  DestroyOther();
  XCloseDisplay(D(display_));
  display_ = nullptr;
}

// A letter is its own X key name. Other characters have names in words ("comma", "space") and need
// the overload below.
void Keyboard::Key(char c, bool down, int delayMs) {
  const char name[2] = {c, 0};
  Key(name, down, delayMs);
}

// The name becomes a keysym and then the keycode of the server's current layout. "a" and "A" are
// the same key, so a capital needs Shift pressed by the caller. The flush sends the event but does
// not wait for it to be handled.
void Keyboard::Key(const char *name, bool down, int delayMs) {
  XTestFakeKeyEvent(D(display_), XKeysymToKeycode(D(display_), XStringToKeysym(name)), down ? True : False,
                    static_cast<unsigned long>(delayMs));
  XFlush(D(display_));
}

void Keyboard::Chord(const std::vector<const char *> &names) {
  for (const char *name : names) Key(name, true);
  for (auto it = names.rbegin(); it != names.rend(); ++it) Key(*it, false);
}

void Keyboard::MoveTo(int x, int y) {
  // -1 means the screen the pointer is on. The last argument is a delay, and CurrentTime is 0: at
  // once.
  XTestFakeMotionEvent(D(display_), -1, x, y, CurrentTime);
  XFlush(D(display_));
}

void Keyboard::Button(int number, bool down) {
  XTestFakeButtonEvent(D(display_), unsigned(number), down ? True : False, CurrentTime);
  XFlush(D(display_));
}

void Keyboard::Click(int x, int y) {
  MoveTo(x, y);
  Button(true);
  Button(false);
}

void Keyboard::Drag(int fromX, int fromY, int toX, int toY) {
  MoveTo(fromX, fromY);
  usleep(50000);
  Button(true);
  usleep(100000); // the window manager takes the press before the mouse moves
  constexpr int kSteps = 10;
  for (int i = 1; i <= kSteps; ++i) {
    // Multiplying before dividing makes the last step land exactly: from 100 to 205 the first step
    // gives 110 and the tenth 205.
    MoveTo(fromX + (toX - fromX) * i / kSteps, fromY + (toY - fromY) * i / kSteps);
    usleep(20000);
  }
  usleep(100000);
  Button(false);
  XSync(D(display_), False);
}

std::vector<unsigned long> Keyboard::Stacking() {
  std::vector<unsigned long> windows;
  const Atom list = XInternAtom(D(display_), "_NET_CLIENT_LIST_STACKING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  // Reads at most 1024 windows. A list that is there but empty is returned as it is; only a
  // missing one leads to the server's tree below.
  if (XGetWindowProperty(D(display_), DefaultRootWindow(D(display_)), list, 0, 1024, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data) {
    // Xlib hands out 32-bit property items as longs, eight bytes each on a 64-bit system, so they
    // must be read as unsigned long. The other property reads here do the same.
    const auto *ids = reinterpret_cast<const unsigned long *>(data);
    windows.assign(ids, ids + count);
    XFree(data);
    return windows;
  }
  // No window manager: the root's children shown, bottom first, as the server stacks them.
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(D(display_), DefaultRootWindow(D(display_)), &root, &parent, &children, &n)) return windows;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(D(display_), children[i], &a) && a.map_state == IsViewable && !a.override_redirect)
      windows.push_back(children[i]);
  }
  if (children) XFree(children);
  return windows;
}

namespace {
// A message about a window to the window manager, sent to the root window as
// EWMH asks (a client that watches the root hears it too).
void ToWindowManager(Display *d, unsigned long window, const char *type, long first, long second, long mask) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, type, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = first;
  e.xclient.data.l[1] = second;
  // The window manager is the one client that may hold the redirect mask on the root, so this mask
  // reaches it; the second mask reaches the clients that only watch.
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | mask, &e);
  XSync(d, False);
}
} // namespace

// This message carries the time first and the source second; _NET_ACTIVE_WINDOW below has them the
// other way round. Source 1 is an application, 2 a pager.
void Keyboard::CloseWindow(unsigned long window) {
  // (from a pager: the user's own request)
  ToWindowManager(D(display_), window, "_NET_CLOSE_WINDOW", CurrentTime, 2, SubstructureNotifyMask);
}

void Keyboard::AskToActivate(unsigned long window) {
  // (from an application, as the toolkit sends it)
  ToWindowManager(D(display_), window, "_NET_ACTIVE_WINDOW", 1, CurrentTime, StructureNotifyMask);
}

bool Keyboard::Frame(unsigned long window, Rect &frame) {
  Display *d = D(display_);
  const Window root = DefaultRootWindow(d);
  // The frame is the window's ancestor that is a child of the root.
  Window at = window, top = 0;
  // Climbs one parent at a time: window, frame, root makes `top` the frame. A window directly on
  // the root is its own `top` and so has no frame.
  for (;;) {
    Window r = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, at, &r, &parent, &children, &n)) return false;
    if (children) XFree(children);
    if (parent == root) {
      top = at;
      break;
    }
    at = parent;
  }
  if (top == window) return false;
  Window r = 0;
  int x = 0, y = 0;
  unsigned int w = 0, h = 0, border = 0, depth = 0;
  // The frame the user sees: the window and the edges the manager names
  // (metacity's frame window also holds invisible borders for resizing).
  const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  if (XGetWindowProperty(d, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data && count == 4) {
    const auto *e = reinterpret_cast<const unsigned long *>(data); // left, right, top, bottom
    const int left = int(e[0]), right = int(e[1]), up = int(e[2]), down = int(e[3]);
    XFree(data);
    Window child = 0;
    // XGetGeometry gives a position within the parent; the translation replaces x and y with
    // screen coordinates, and only the size is kept from the first call.
    if (!XGetGeometry(d, window, &r, &x, &y, &w, &h, &border, &depth) ||
        !XTranslateCoordinates(d, window, root, 0, 0, &x, &y, &child))
      return false;
    // A 600 x 400 window at 105, 130 with edges 5, 5, 30, 5 gives a frame at 100, 100 of 610 x
    // 435.
    frame = {x - left, y - up, int(w) + left + right, int(h) + up + down};
    return true;
  }
  if (data) XFree(data);
  if (!XGetGeometry(d, top, &r, &x, &y, &w, &h, &border, &depth)) return false;
  // The position already is the border's outer corner, but the size leaves the border out, hence
  // twice its width.
  frame = {x, y, int(w + 2 * border), int(h + 2 * border)};
  return true;
}

bool Keyboard::Outer(unsigned long window, Rect &outer) {
  Display *d = D(display_);
  XWindowAttributes a;
  // Viewable means that the window and all its ancestors are mapped, so a window inside a hidden
  // frame is not shown either.
  if (!XGetWindowAttributes(d, window, &a) || a.map_state != IsViewable) return false;
  if (Frame(window, outer)) return true;
  int x = 0, y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child)) return false;
  // The translated point lies inside the border: 101, 101 with a border of 1 and a size of 200 x
  // 200 gives 100, 100 and 202 x 202.
  outer = {x - a.border_width, y - a.border_width, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
  return true;
}

unsigned long Keyboard::TransientFor(unsigned long window) {
  Window to = 0;
  return XGetTransientForHint(D(display_), window, &to) ? to : 0;
}

unsigned long Keyboard::Root() { return DefaultRootWindow(D(display_)); }

// Looks for the "above" atom among the first 64 states; a window without the property is not on
// top.
bool Keyboard::AlwaysOnTop(unsigned long window) {
  Display *d = D(display_);
  const Atom state = XInternAtom(d, "_NET_WM_STATE", False), above = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  bool on = false;
  if (XGetWindowProperty(d, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
      data) {
    const auto *atoms = reinterpret_cast<const unsigned long *>(data);
    for (unsigned long i = 0; i < count; ++i) on = on || atoms[i] == above;
    XFree(data);
  }
  return on;
}

// With a window manager running, the server passes the raise on to it as a request. XSync waits
// for the server only, so the new order may show later; the same holds for MoveOther.
void Keyboard::RaiseOther() {
  XRaiseWindow(D(display_), OtherWindow());
  XSync(D(display_), False);
}

void Keyboard::MoveOther(int x, int y) {
  XMoveWindow(D(display_), OtherWindow(), x, y);
  XSync(D(display_), False);
}

bool Keyboard::Iconic(unsigned long window) {
  const Atom state = XInternAtom(D(display_), "WM_STATE", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  bool iconic = false;
  // The type of WM_STATE is the atom WM_STATE itself. Its first item is the state; a window
  // without the property is not iconic.
  if (XGetWindowProperty(D(display_), window, state, 0, 2, False, state, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    iconic = count >= 1 && reinterpret_cast<const unsigned long *>(data)[0] == IconicState;
    XFree(data);
  }
  return iconic;
}

// Made at the first call and kept, so all the "other" methods act on the same window. It belongs
// to this connection, which the server sees as a client apart from the application's. Under a
// manager the map is a request that may be carried out after this returns.
unsigned long Keyboard::OtherWindow() {
  if (!other_) {
    other_ = XCreateSimpleWindow(D(display_), DefaultRootWindow(D(display_)), 0, 0, 200, 200, 0, 0, 0);
    XMapWindow(D(display_), other_);
    XSync(D(display_), False);
  }
  return other_;
}

void Keyboard::FocusOther() {
  XSetInputFocus(D(display_), OtherWindow(), RevertToParent, CurrentTime);
  XFlush(D(display_));
}

// Sets the focus at the server without asking the window manager. The window must be viewable by
// then, or the server answers with a BadMatch error.
void Keyboard::Focus(unsigned long window) {
  XSetInputFocus(D(display_), window, RevertToParent, CurrentTime);
  XFlush(D(display_));
}

unsigned long Keyboard::FocusedWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(D(display_), &focus, &revert);
  // Focus can also be "none" or "whatever is under the pointer"; neither is a window, so both give
  // 0.
  return focus == PointerRoot ? 0 : focus;
}

void Keyboard::DestroyOther() {
  if (!other_) return;
  XDestroyWindow(D(display_), other_);
  XSync(D(display_), False);
  // With the id cleared, the next OtherWindow makes a new window.
  other_ = 0;
}

} // namespace vez3::xtest
