/*
 * Times a window from a given start to its map and on to its first drawing, over an XCB connection
 * of its own. The constructor asks for news of the root's children and of all drawing below the
 * root. Wait then reads events in two stages: a map that fits gives the window and its place, and
 * only after that does a damage rectangle touching it end the wait. Both calls need `ok` to be
 * true. Call Drain before starting the program, so that maps already queued cannot be taken for
 * its window.
 */
#include "x11/WindowPainted.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <poll.h>

namespace vez3::xtest {

namespace {
xcb_connection_t *C(void *c) { return static_cast<xcb_connection_t *>(c); }
double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
} // namespace

WindowPainted::WindowPainted(const std::string &display) {
  xcb_connection_t *c = xcb_connect(display.c_str(), nullptr);
  c_ = c;
  if (xcb_connection_has_error(c)) return;
  root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &xcb_damage_id);
  if (!ext || !ext->present) return;
  // The server hands out extension event numbers at run time, so the type is base plus offset.
  // While it stays -1 no event can match it.
  damageEvent_ = ext->first_event + XCB_DAMAGE_NOTIFY;
  // The version has to be agreed first: the server refuses the other DAMAGE requests of a client
  // that has not asked. The answer itself is not used.
  free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
  // Raw rectangles report each drawing as it happens; the other levels hold back reports until the
  // damage is subtracted. The areas are in root coordinates, as Wait compares them.
  xcb_damage_create(c, xcb_generate_id(c), root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  ok = true;
  Drain();
}

WindowPainted::~WindowPainted() {
  if (c_) xcb_disconnect(C(c_));
}

void WindowPainted::Drain() {
  xcb_connection_t *c = C(c_);
  // Any request with a reply would do: once it is answered, the events sent before it are in XCB's
  // queue for the loop below.
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  while (xcb_generic_event_t *e = xcb_poll_for_event(c)) free(e);
}

std::optional<WindowPainted::Times> WindowPainted::Wait(const std::string &title,
                                                        std::chrono::steady_clock::time_point start,
                                                        std::chrono::seconds limit,
                                                        const std::function<bool()> &alive, int atLeastWide,
                                                        int atLeastHigh) {
  using Clock = std::chrono::steady_clock;
  xcb_connection_t *c = C(c_);
  Times t;
  xcb_window_t window = 0;
  int left = 0, top = 0, width = 0, height = 0;
  const Clock::time_point end = start + limit;
  while (Clock::now() < end) {
    xcb_generic_event_t *e = xcb_poll_for_event(c);
    if (!e) {
      if (xcb_connection_has_error(c) || (alive && !alive())) return std::nullopt;
      // The queue is polled first, since XCB may already hold events that the socket no longer
      // shows. The sleep ends after 100 ms, so the limit and `alive` are looked at again.
      pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
      poll(&p, 1, 100);
      continue;
    }
    const Clock::time_point now = Clock::now();
    // The top bit only marks events sent by another client.
    const int type = e->response_type & 0x7F;
    if (type == XCB_MAP_NOTIFY && !window) {
      auto *m = reinterpret_cast<xcb_map_notify_event_t *>(e);
      if (m->event == root_ && !m->override_redirect && Titled(m->window, title)) {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, m->window), nullptr);
        if (g && g->width >= atLeastWide && g->height >= atLeastHigh) {
          window = m->window;
          // The geometry gives the corner outside the border; adding the border gives the corner
          // of the drawn area.
          left = g->x + g->border_width, top = g->y + g->border_width, width = g->width, height = g->height;
          t.mapped = Ms(now - start);
        }
        free(g);
      }
    } else if (type == damageEvent_ && window) {
      auto *d = reinterpret_cast<xcb_damage_notify_event_t *>(e);
      const xcb_rectangle_t &a = d->area;
      // Touching edges do not count: for a window at 100, 600 wide, damage at x 700 or from 90 to
      // 100 is outside, from 95 to 105 inside.
      if (a.x < left + width && a.x + a.width > left && a.y < top + height && a.y + a.height > top) {
        t.painted = Ms(now - start);
        free(e);
        return t;
      }
    }
    free(e);
  }
  return std::nullopt;
}

// Reads at most 256 units of four bytes, so a title over 1024 bytes never matches. A window
// already gone gives no reply and counts as not titled.
bool WindowPainted::Titled(unsigned w, const std::string &title) {
  xcb_connection_t *c = C(c_);
  xcb_get_property_reply_t *p = xcb_get_property_reply(
      c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
  const bool same = p && std::string(static_cast<const char *>(xcb_get_property_value(p)),
                                     std::size_t(xcb_get_property_value_length(p))) == title;
  free(p);
  return same;
}

} // namespace vez3::xtest
