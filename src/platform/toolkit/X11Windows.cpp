#include "platform/toolkit/X11Windows.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>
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

// The atom of a name; 0 where no client has named it yet, unless `make`.
xcb_atom_t Atom(xcb_connection_t *c, const char *name, bool make = false) {
  xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, make ? 0 : 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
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

bool PointerButtonDown() {
  xcb_connection_t *c = Connection();
  if (!c) return false;
  xcb_query_pointer_reply_t *r = xcb_query_pointer_reply(c, xcb_query_pointer(c, Root(c)), nullptr);
  constexpr std::uint16_t kButtons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4 |
                                     XCB_BUTTON_MASK_5;
  const bool down = r && (r->mask & kButtons);
  std::free(r);
  return down;
}

bool FramedRect(QWidget *window, QRect &client) {
  xcb_connection_t *c = Connection();
  if (!c || !window || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created)) return false;
  const xcb_window_t w = static_cast<xcb_window_t>(window->winId());
  const xcb_window_t root = Root(c);
  xcb_get_window_attributes_reply_t *a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
  const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  xcb_query_tree_reply_t *t = shown ? xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr) : nullptr;
  const bool framed = t && t->parent != root && t->parent != XCB_WINDOW_NONE;
  std::free(t);
  xcb_get_geometry_reply_t *g = framed ? xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr) : nullptr;
  xcb_translate_coordinates_reply_t *at =
      g ? xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr) : nullptr;
  const bool known = at != nullptr;
  if (known) {
    // The toolkit's coordinates are the screen's pixels over its scale.
    const qreal scale = window->devicePixelRatioF() > 0 ? window->devicePixelRatioF() : 1.0;
    client = QRect(qRound(at->dst_x / scale), qRound(at->dst_y / scale), qRound(g->width / scale),
                   qRound(g->height / scale));
  }
  std::free(g);
  std::free(at);
  return known;
}
void FollowServerFocusOnly() {
  xcb_connection_t *c = Connection();
  if (!c) return;
  // No window manager sends this message to a client: one on our window is
  // our own request, heard on the root window.
  struct OwnRequests : QAbstractNativeEventFilter {
    xcb_connection_t *connection = nullptr;
    xcb_intern_atom_cookie_t asked{};
    bool known = false;
    xcb_atom_t activate = 0;
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
      if (type != "xcb_generic_event_t") return false;
      const auto *event = static_cast<const xcb_generic_event_t *>(message);
      if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
      if (!known) {
        // Asked for at the start and answered long since: the start did
        // not wait for the answer.
        known = true;
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(connection, asked, nullptr);
        activate = r ? r->atom : 0;
        std::free(r);
      }
      return reinterpret_cast<const xcb_client_message_event_t *>(event)->type == activate;
    }
  };
  static OwnRequests *filter = nullptr;
  if (filter) return;
  filter = new OwnRequests;
  filter->connection = c;
  // Made if missing: a window manager started later uses the same.
  static constexpr char kActivate[] = "_NET_ACTIVE_WINDOW";
  filter->asked = xcb_intern_atom(c, 0, sizeof kActivate - 1, kActivate);
  xcb_flush(c);
  QCoreApplication::instance()->installNativeEventFilter(filter);
}
#else
bool OnX11() { return false; }
bool WindowManagerRunning() { return false; }
void KeepAboveApplication(QWidget *) {}
bool PointerButtonDown() { return false; }
bool FramedRect(QWidget *, QRect &) { return false; }
void FollowServerFocusOnly() {}
#endif

} // namespace vez3::X11Windows
