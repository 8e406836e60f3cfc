#include "x11/AppWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <poll.h>

namespace vez3::xtest {

namespace {
::Display *D(void *p) { return static_cast<::Display *>(p); }

// Windows come and go under the program's own hand: a request about one
// that has just gone is no fault of the test's.
int IgnoreErrors(::Display *, XErrorEvent *) { return 0; }

// A window's property as the server keeps it: its items (of 8 or 32 bits)
// read whole, none when it is missing or of another kind.
template <class Item> std::vector<Item> Property(::Display *d, ::Window window, const char *name, Atom kind) {
  std::vector<Item> items;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 4096, False, kind, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    // (Xlib hands items of 32 bits as longs)
    if ((format == 8) == (sizeof(Item) == 1)) {
      const auto *first = reinterpret_cast<const Item *>(data);
      items.assign(first, first + count);
    }
    XFree(data);
  }
  return items;
}

std::vector<unsigned long> WindowsProperty(::Display *d, ::Window window, const char *name, Atom kind) {
  return Property<unsigned long>(d, window, name, kind);
}

std::string TextProperty(::Display *d, ::Window window, const char *name, Atom kind) {
  const std::vector<char> text = Property<char>(d, window, name, kind);
  return std::string(text.begin(), text.end());
}
} // namespace

bool AppWindows::Open(const std::string &display, const std::string &wmClass, Keyboard &x, std::string &error) {
  display_ = XOpenDisplay(display.c_str());
  if (!display_) {
    error = "cannot open the X display " + display;
    return false;
  }
  XSetErrorHandler(IgnoreErrors);
  // (the toolkit sends the answer to a ping to the root window's structure listeners)
  XSelectInput(D(display_), DefaultRootWindow(D(display_)), StructureNotifyMask);
  XSync(D(display_), False);
  class_ = wmClass;
  x_ = &x;
  return true;
}

void AppWindows::Close() {
  if (!display_) return;
  XCloseDisplay(D(display_));
  display_ = nullptr;
}

bool AppWindows::Ours(unsigned long window) {
  // WM_CLASS: the instance's name and the class's, each ended by a zero.
  const std::string names = TextProperty(D(display_), window, "WM_CLASS", XA_STRING);
  const std::size_t zero = names.find('\0');
  const std::string instance = names.substr(0, zero);
  const std::string kind = zero == std::string::npos ? std::string() : names.substr(zero + 1, names.find('\0', zero + 1) - zero - 1);
  return !class_.empty() && (instance == class_ || kind == class_);
}

bool AppWindows::Exists(unsigned long window) {
  XWindowAttributes a;
  return XGetWindowAttributes(D(display_), window, &a) != 0;
}

AppWindows::Window AppWindows::Describe(unsigned long window, bool managed) {
  ::Display *d = D(display_);
  Window w;
  w.id = window;
  w.managed = managed;
  w.title = TextProperty(d, window, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False));
  if (w.title.empty()) w.title = TextProperty(d, window, "WM_NAME", XA_STRING);
  const std::vector<unsigned long> types = WindowsProperty(d, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
  if (!types.empty()) {
    if (char *name = XGetAtomName(d, types.front())) {
      std::string t = name;
      XFree(name);
      const std::string prefix = "_NET_WM_WINDOW_TYPE_";
      if (t.rfind(prefix, 0) == 0) t = t.substr(prefix.size());
      std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
      w.type = t;
    }
  }
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, window, &a)) return w;
  int x = 0, y = 0;
  ::Window child = 0;
  XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  w.inner = {x, y, a.width, a.height};
  w.shown = a.map_state == IsViewable;
  if (!w.shown || !x_->Outer(window, w.outer)) w.outer = w.inner;
  return w;
}

std::vector<AppWindows::Window> AppWindows::List() {
  ::Display *d = D(display_);
  const ::Window rootWindow = DefaultRootWindow(d);
  // The screen's stack: the root's children from the bottom up (the window
  // manager's frames among them). Not every manager keeps its stacking list
  // at every moment (xfwm4 leaves it unset a while), so the order is the
  // server's.
  std::vector<::Window> stack;
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(d, rootWindow, &root, &parent, &children, &n) && children) {
    stack.assign(children, children + n);
    XFree(children);
  }
  const auto place = [&](unsigned long window) {
    // The window's ancestor that is a child of the root.
    for (::Window at = window;;) {
      ::Window r = 0, up = 0, *kids = nullptr;
      unsigned int count = 0;
      if (!XQueryTree(d, at, &r, &up, &kids, &count)) return std::ptrdiff_t(-1);
      if (kids) XFree(kids);
      if (up == rootWindow || up == 0) return std::find(stack.begin(), stack.end(), at) - stack.begin();
      at = up;
    }
  };
  std::vector<std::pair<std::ptrdiff_t, Window>> placed;
  for (unsigned long id : WindowsProperty(d, rootWindow, "_NET_CLIENT_LIST", XA_WINDOW))
    if (Ours(id)) placed.emplace_back(place(id), Describe(id, true));
  std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  std::vector<Window> windows;
  for (auto &p : placed) windows.push_back(std::move(p.second));
  // The toolkit's own windows beside the window manager's: menus and lists.
  for (::Window w : stack) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && a.override_redirect && Ours(w))
      windows.push_back(Describe(w, false));
  }
  return windows;
}

unsigned long AppWindows::SendPing(unsigned long window) {
  ::Display *d = D(display_);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(d, "_NET_WM_PING", False));
  e.xclient.data.l[1] = long(++stamp_);
  e.xclient.data.l[2] = long(window);
  XSendEvent(d, window, False, NoEventMask, &e);
  XFlush(d);
  return stamp_;
}

bool AppWindows::Ping(unsigned long window, int timeoutMs, const std::function<bool()> &waiting) {
  using Clock = std::chrono::steady_clock;
  const unsigned long stamp = SendPing(window);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  Clock::time_point asked = Clock::now();
  while (Clock::now() < deadline) {
    if (Answered(stamp, 100)) return true;
    if (Clock::now() - asked >= std::chrono::milliseconds(100)) {
      if (waiting && !waiting()) return false;
      asked = Clock::now();
    }
  }
  return false;
}

bool AppWindows::Answered(unsigned long stamp, int ms) {
  ::Display *d = D(display_);
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False), ping = XInternAtom(d, "_NET_WM_PING", False);
  pollfd p{ConnectionNumber(d), POLLIN, 0};
  for (;;) {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      // The toolkit sends the ping back to the root window, as it came.
      if (e.type == ClientMessage && e.xclient.message_type == protocols && Atom(e.xclient.data.l[0]) == ping &&
          static_cast<unsigned long>(e.xclient.data.l[1]) == stamp)
        return true;
    }
    if (ms <= 0 || poll(&p, 1, ms) <= 0) return false;
    ms = 0; // one wait, then what came is read
  }
}

} // namespace vez3::xtest
