#include "platform/toolkit/WindowUtil.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

void CenterWithSize(QWidget *window) {
  if (!window) return;
  const auto screens = QGuiApplication::screens();
  QScreen *screen = screens.isEmpty() ? QGuiApplication::primaryScreen() : screens.first();
  window->show();
  RaiseWindow(window);
  if (!screen) return;
  window->move(CenterPosition(screen->availableGeometry(), window->size()));
}

void PaintBackground(QPainter &g, int width, int height, const QImage &picture) {
  if (picture.isNull()) return;
  for (const QPoint &p : BackgroundTiles(width, height)) g.drawImage(p, picture);
}

} // namespace vez3::Declaration_Module
