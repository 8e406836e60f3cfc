#include "platform/toolkit/X11Windows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef VEZ3_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace vez3::X11Windows {

#ifdef VEZ3_HAVE_XCB
namespace {
xcb_connection_t *Connection() {
  auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
  if (!app) return nullptr;
  auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t *c) {
  const xcb_setup_t *setup = xcb_get_setup(c);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  return it.rem ? it.data->root : 0;
}

xcb_atom_t Atom(xcb_connection_t *c, const char *name) {
  xcb_intern_atom_reply_t *r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = r ? r->atom : 0;
  std::free(r);
  return atom;
}

// The window a WINDOW-typed property of `window` names, or 0.
xcb_window_t WindowProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property) {
  xcb_get_property_reply_t *r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
  xcb_window_t named = 0;
  if (r && r->type == XCB_ATOM_WINDOW && r->format == 32 && xcb_get_property_value_length(r) >= 4)
    std::memcpy(&named, xcb_get_property_value(r), sizeof named);
  std::free(r);
  return named;
}
} // namespace

bool OnX11() { return Connection() != nullptr; }

bool WindowManagerRunning() {
  xcb_connection_t *c = Connection();
  if (!c) return false;
  static const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK"); // the same for the whole run
  if (!check) return false;
  // The window named on the root names itself: one left by a window manager
  // that has ended does not (it is gone with it).
  const xcb_window_t wm = WindowProperty(c, Root(c), check);
  return wm != 0 && WindowProperty(c, wm, check) == wm;
}

void KeepAboveApplication(QWidget *window) {
  xcb_connection_t *c = Connection();
  if (!c || !window || !window->isWindow()) return;
  const xcb_window_t w = static_cast<xcb_window_t>(window->winId());
  const xcb_window_t root = Root(c);
  if (!w || !root) return;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &root);
  xcb_flush(c);
}
#else
bool OnX11() { return false; }
bool WindowManagerRunning() { return false; }
void KeepAboveApplication(QWidget *) {}
#endif

} // namespace vez3::X11Windows
