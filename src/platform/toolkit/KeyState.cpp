#include "platform/toolkit/KeyState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace vez3 {

KeyState &KeyState::Get() {
  static KeyState *state = new KeyState;
  return *state;
}

void KeyState::Install() {
  static bool installed = false;
  if (installed || !QCoreApplication::instance()) return;
  installed = true;
  QCoreApplication::instance()->installEventFilter(&Get());
  if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    QObject::connect(app, &QGuiApplication::applicationStateChanged, &Get(), [](Qt::ApplicationState s) {
      if (s != Qt::ApplicationActive) Get().Clear();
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

bool KeyState::IsKeyDown(int virtualCode) const {
  if (virtualCode < 0 || virtualCode > 127 || !known_[virtualCode]) return false;
  return down_.contains(keyOfCode_[virtualCode]);
}

void KeyState::Clear() { down_.clear(); }

void KeyState::press(quint32 physicalKey, const QString &text) {
  down_.insert(physicalKey);
  if (!text.isEmpty()) {
    const int code = VirtualCodeOf(text.at(0));
    if (code >= 0) {
      keyOfCode_[code] = physicalKey;
      known_[code] = true;
    }
  }
}

void KeyState::release(quint32 physicalKey) { down_.remove(physicalKey); }

bool KeyState::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::KeyPress:
  case QEvent::KeyRelease: {
    auto *ke = static_cast<QKeyEvent *>(event);
    if (ke->isAutoRepeat() || !watched->isWidgetType()) break;
    // Without a scan code (some platforms), fall back to the key itself.
    const quint32 key = ke->nativeScanCode() ? ke->nativeScanCode() : 0x80000000u | quint32(ke->key());
    if (event->type() == QEvent::KeyPress) press(key, ke->text()); else release(key);
    break;
  }
  case QEvent::ApplicationDeactivate:
    Clear();
    break;
  default:
    break;
  }
  return false;
}

} // namespace vez3
