#include "platform/toolkit/KeyState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <cstring>

#ifdef VEZ3_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace vez3 {

KeyState &KeyState::Get() {
  static KeyState *state = new KeyState;
  return *state;
}

namespace {
#ifdef VEZ3_HAVE_XCB
// The X server's map of the keys held down, read through the toolkit's own
// connection (one round trip); false when there is none or it failed.
std::function<bool(unsigned char (&)[32])> X11KeyMapReader() {
  auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
  if (!app) return {};
  auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t *c = x11 ? x11->connection() : nullptr;
  if (!c) return {};
  return [c](unsigned char (&keys)[32]) {
    xcb_query_keymap_reply_t *r = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!r) return false;
    std::memcpy(keys, r->keys, sizeof keys);
    std::free(r);
    return true;
  };
}
#else
std::function<bool(unsigned char (&)[32])> X11KeyMapReader() { return {}; }
#endif
} // namespace

void KeyState::Install() {
  static bool installed = false;
  if (installed || !QCoreApplication::instance()) return;
  installed = true;
  KeyState &k = Get();
  QCoreApplication::instance()->installEventFilter(&k);
  k.physicalReader_ = X11KeyMapReader();
  if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    QObject::connect(app, &QGuiApplication::applicationStateChanged, &k, [](Qt::ApplicationState s) {
      if (s != Qt::ApplicationActive) Get().focusLost();
    });
  }
}

int KeyState::VirtualCodeOf(QChar c) {
  static const char *const table = "asdfhgzxcv\0bqweryt123465=97-80]ou[ip\0lj'k;\\,/nm.\0 `";
  const QChar lc = c.toLower();
  if (lc.unicode() == 0 || lc.unicode() > 127) return -1;
  for (int i = 0; i < 51; ++i)
    if (table[i] != 0 && table[i] == static_cast<char>(lc.unicode())) return i;
  return -1;
}

void KeyState::Refresh() {
  if (!physicalReader_) return;
  unsigned char before[32];
  std::memcpy(before, physical_, sizeof before);
  if (!physicalReader_(physical_)) std::memset(physical_, 0, sizeof physical_);
  // A key found up: repeats of it still queued start nothing.
  for (quint32 key = 1; key < 256; ++key)
    if (((before[key / 8] >> (key % 8)) & 1) && !Down(key)) stale_.insert(key);
}

bool KeyState::Down(quint32 key) const {
  if (Physical(key)) return (physical_[key / 8] >> (key % 8)) & 1;
  return down_.contains(key);
}

bool KeyState::IsKeyDown(int virtualCode) const {
  if (virtualCode < 0 || virtualCode > 127 || !known_[virtualCode]) return false;
  return Down(keyOfCode_[virtualCode]);
}

bool KeyState::AnyKeyDown() const {
  if (physicalReader_)
    for (unsigned char byte : physical_)
      if (byte) return true;
  for (quint32 key : down_)
    if (!Physical(key)) return true;
  return false;
}

void KeyState::Clear() { down_.clear(); }

bool KeyState::press(quint32 physicalKey, const QString &text, bool autoRepeat) {
  if (stale_.contains(physicalKey)) {
    if (autoRepeat) return false;
    stale_.remove(physicalKey); // pressed anew
  }
  down_.insert(physicalKey);
  if (!text.isEmpty()) {
    const int code = VirtualCodeOf(text.at(0));
    if (code >= 0) {
      keyOfCode_[code] = physicalKey;
      known_[code] = true;
    }
  }
  return true;
}

void KeyState::release(quint32 physicalKey) { down_.remove(physicalKey); }

void KeyState::focusLost() {
  stale_.unite(down_);
  Refresh();
  for (quint32 key = 1; key < 256; ++key)
    if (Physical(key) && Down(key)) stale_.insert(key);
  Clear();
  if (FocusLost) FocusLost();
}

bool KeyState::pressEvent(quint32 key, const QString &text, quint64 time, bool flaggedRepeat) {
  Events &e = events_[key];
  const bool physical = Physical(key);
  // The X server's times are the keyboard's own: no two presses of a key share one.
  if (physical && e.pressed && e.pressTime == time && !e.released) return e.taken; // the same event, handed on
  const bool released = e.released;
  const bool repeat = physical && released ? e.releaseTime == time : flaggedRepeat;
  if (released && !repeat && Restruck)
    for (int code = 0; code < 128; ++code)
      if (known_[code] && keyOfCode_[code] == key) Restruck(code);
  e.pressed = true;
  e.pressTime = time;
  e.released = false;
  e.taken = press(key, text, repeat);
  return e.taken;
}

bool KeyState::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::KeyPress:
  case QEvent::KeyRelease: {
    if (!watched->isWidgetType()) break;
    auto *ke = static_cast<QKeyEvent *>(event);
    // Without a scan code (some platforms), fall back to the key itself.
    const quint32 key = ke->nativeScanCode() ? ke->nativeScanCode() : 0x80000000u | quint32(ke->key());
    if (event->type() == QEvent::KeyPress) {
      if (!pressEvent(key, ke->text(), ke->timestamp(), ke->isAutoRepeat())) return true; // a repeat of a key no longer held
    } else {
      // The physical keyboard's releases all count: their times tell the
      // repeats. Elsewhere the toolkit's flag is exact.
      if (Physical(key) || !ke->isAutoRepeat()) {
        Events &e = events_[key];
        e.released = true;
        e.releaseTime = ke->timestamp();
      }
      if (!ke->isAutoRepeat()) release(key);
    }
    break;
  }
  case QEvent::ApplicationDeactivate:
    focusLost();
    break;
  default:
    break;
  }
  return false;
}

} // namespace vez3
