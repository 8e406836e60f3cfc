/*
 * Provides a canvas that paints the common panel background, with helpers that move and size
 * widgets without needless geometry calls.
 */
#include "ui/editor/ContentPanel.h"

#include <QPainter>
#include <algorithm>

#include "platform/toolkit/WindowUtil.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3::ui {

void SetBounds(QWidget &w, int left, int top, int width, int height) {
  // Negative sizes become 0, so a layout that runs out of room gives an empty widget.
  width = std::max(0, width);
  height = std::max(0, height);
  QRect r = w.geometry();
  // moveLeft and moveTop keep the size, while setWidth and setHeight keep the top left corner, so
  // the four steps do not disturb each other.
  if (r.x() != left) r.moveLeft(left);
  if (r.y() != top) r.moveTop(top);
  if (r.width() != width) r.setWidth(width);
  if (r.height() != height) r.setHeight(height);
  if (r != w.geometry()) w.setGeometry(r);
}

ContentPanel::ContentPanel(QWidget *parent) : Canvas(parent) { setFocusPolicy(Qt::NoFocus); }

void ContentPanel::setBounds(int left, int top, int width, int height) {
  SetBounds(*this, left, top, width, height);
}

QSize ContentPanel::Reach(std::initializer_list<const QWidget *> controls) {
  QSize reach;
  // Takes the farthest right and bottom edges: controls ending at (60, 20) and (40, 50) give 60 x
  // 50. An empty list returns an invalid QSize.
  for (const QWidget *c : controls) reach = reach.expandedTo(QSize(c->x() + c->width(), c->y() + c->height()));
  return reach;
}

void ContentPanel::setTop(int top) { SetBounds(*this, x(), top, width(), height()); }
void ContentPanel::setLeft(int left) { SetBounds(*this, left, y(), width(), height()); }

void ContentPanel::Event_Paint(QPainter &g, const QRegion &) {
  g.fillRect(rect(), QColor(10, 10, 10));
  Declaration_Module::PaintBackground(g, width(), height(), _x_ParGBack::ParGBack());
}

} // namespace vez3::ui
