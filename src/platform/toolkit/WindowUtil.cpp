#include "platform/toolkit/WindowUtil.h"

#include <QGuiApplication>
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

std::vector<QPoint> BackgroundTiles(int width, int height) {
  std::vector<QPoint> tiles;
  for (int y = 0; y <= height; y += kBackgroundStepY)
    for (int x = 0; x <= width; x += kBackgroundStepX) tiles.emplace_back(x, y);
  return tiles;
}

namespace {
QScreen *MainScreen() {
  const auto screens = QGuiApplication::screens();
  return screens.isEmpty() ? QGuiApplication::primaryScreen() : screens.first();
}
} // namespace

void CenterWithSize(QWidget *window, bool activate) {
  if (!window) return;
  QScreen *screen = MainScreen();
  if (activate) {
    ShowInFront(window);
  } else {
    window->show();
    window->raise();
  }
  if (!screen) return;
  window->move(CenterPosition(screen->availableGeometry(), window->size()));
}

void PlaceOver(QWidget *window, QWidget *owner) {
  if (!window) return;
  owner = owner ? owner->window() : nullptr;
  SetOwner(window, owner);
  QScreen *screen = owner ? owner->screen() : MainScreen();
  const QRect area = owner ? owner->frameGeometry() : screen ? screen->availableGeometry() : QRect();
  // The window manager frames the window as it frames its owner: the frame
  // is centred, the window placed inside it.
  const QPoint inset = owner ? owner->geometry().topLeft() - owner->frameGeometry().topLeft() : QPoint();
  const QSize frame = window->size() + (owner ? owner->frameGeometry().size() - owner->geometry().size() : QSize());
  QPoint at = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
  if (screen) { // whole on the screen where it fits
    const QRect free = screen->availableGeometry();
    at.setX(std::max(free.left(), std::min(at.x(), free.right() + 1 - frame.width())));
    at.setY(std::max(free.top(), std::min(at.y(), free.bottom() + 1 - frame.height())));
  }
  window->setGeometry(QRect(at + inset, window->size())); // where the window itself goes, inside its frame
}

void PaintBackground(QPainter &g, int width, int height, const QImage &picture) {
  if (picture.isNull()) return;
  for (const QPoint &p : BackgroundTiles(width, height)) g.drawImage(p, picture);
}

} // namespace vez3::Declaration_Module
