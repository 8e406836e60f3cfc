#include "platform/toolkit/WindowUtil.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Dialogs.h"

namespace vez3::Declaration_Module {

QPoint CenterPosition(const QRect &available, const QSize &window) {
  // Integer division truncates toward zero, as the halving of a real would.
  const std::int64_t x = (available.width() - window.width()) / 2;
  const std::int64_t y = (available.height() - window.height()) / 2;
  const auto top = AssertSize(y, 0, available.height());
  const auto left = AssertSize(x, 0, available.width());
  return available.topLeft() + QPoint(static_cast<int>(left), static_cast<int>(top));
}

QRect KeptInside(const QRect &client, const QMargins &frame, const QRect &area, const QSize &minimum) {
  const int extraW = frame.left() + frame.right(), extraH = frame.top() + frame.bottom();
  QSize size = client.size();
  if (size.width() + extraW > area.width()) size.setWidth(std::max(minimum.width(), area.width() - extraW));
  if (size.height() + extraH > area.height()) size.setHeight(std::max(minimum.height(), area.height() - extraH));
  const auto inside = [](int at, int length, int first, int room) {
    return std::max(first, std::min(at, first + room - length)); // the far edge first: the near one wins
  };
  const int x = inside(client.x() - frame.left(), size.width() + extraW, area.x(), area.width());
  const int y = inside(client.y() - frame.top(), size.height() + extraH, area.y(), area.height());
  return QRect(QPoint(x + frame.left(), y + frame.top()), size);
}

QMargins FrameMargins(const QWidget *window) {
  if (!window || (window->windowFlags() & Qt::FramelessWindowHint)) return {};
  if (const QWindow *own = window->windowHandle(); own && !own->frameMargins().isNull()) return own->frameMargins();
  QMargins known;
  for (const QWidget *other : QApplication::topLevelWidgets()) {
    if (other == window || !other->isVisible() || !other->windowHandle()) continue;
    if (other->windowFlags() & Qt::FramelessWindowHint) continue;
    const QMargins m = other->windowHandle()->frameMargins();
    if (m.top() > known.top()) known = m;
  }
  return known;
}

std::vector<QPoint> BackgroundTiles(int width, int height) {
  std::vector<QPoint> tiles;
  for (int y = 0; y <= height; y += kBackgroundStepY)
    for (int x = 0; x <= width; x += kBackgroundStepX) tiles.emplace_back(x, y);
  return tiles;
}

QScreen *MainScreen() {
  const auto screens = QGuiApplication::screens();
  return screens.isEmpty() ? QGuiApplication::primaryScreen() : screens.first();
}

void CenterWithSize(QWidget *window, bool activate) {
  if (!window) return;
  QScreen *screen = MainScreen();
  // The frame is centred (the toolkit moves a window by its frame): placed
  // before the window first appears, and again once shown, when its frame
  // may be known.
  const auto centre = [&] {
    if (!screen) return;
    const QMargins m = FrameMargins(window);
    const QPoint frame = CenterPosition(screen->availableGeometry(),
                                        window->size() + QSize(m.left() + m.right(), m.top() + m.bottom()));
    PlaceFrame(window, frame, m);
  };
  if (!window->isVisible()) centre();
  if (activate) {
    ShowInFront(window);
  } else {
    window->show();
    window->raise();
  }
  centre();
}

void PlaceOver(QWidget *window, QWidget *owner) {
  if (!window) return;
  owner = owner ? owner->window() : nullptr;
  SetOwner(window, owner);
  QScreen *screen = owner ? owner->screen() : MainScreen();
  const QRect area = owner ? owner->frameGeometry() : screen ? screen->availableGeometry() : QRect();
  // The frame is centred, the window placed inside it.
  const QMargins m = FrameMargins(window);
  const QSize frame = window->size() + QSize(m.left() + m.right(), m.top() + m.bottom());
  QPoint at = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
  if (screen) { // whole on the screen where it fits
    const QRect free = screen->availableGeometry();
    at.setX(std::max(free.left(), std::min(at.x(), free.right() + 1 - frame.width())));
    at.setY(std::max(free.top(), std::min(at.y(), free.bottom() + 1 - frame.height())));
  }
  PlaceFrame(window, at, m);
}

void PlaceFrame(QWidget *window, const QPoint &frameTopLeft, const QMargins &frame, const QSize &size) {
  const QSize to = size.isValid() ? size : window->size();
  // The window itself goes inside its frame. (A move would place the frame
  // only where the toolkit knows it already: a window shown a moment ago
  // and not yet framed would be placed by its own top left.)
  window->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), to));
}

void PaintBackground(QPainter &g, int width, int height, const QImage &picture) {
  if (picture.isNull()) return;
  for (const QPoint &p : BackgroundTiles(width, height)) g.drawImage(p, picture);
}

} // namespace vez3::Declaration_Module
