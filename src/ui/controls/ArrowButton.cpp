/*
 * Draws a bordered face with an arrow picture and turns a press and release into Action. Arbdowm
 * carries the pressed state from the mouse handlers to the painting, which picks lighter colours
 * while it is set.
 */
#include "ui/controls/ArrowButton.h"

#include <QPainter>

#include "core/controls/ControlGeometry.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3 {

ArrowButton::ArrowButton(QWidget *parent) : Canvas(parent) {}

void ArrowButton::Event_Paint(QPainter &g, const QRegion &) {
  const int W = width();
  const int H = height();
  g.fillRect(0, 0, W, H, Arbdowm ? QColor(0x49, 0x49, 0x49) : QColor(0x38, 0x38, 0x38));
  g.setPen(Arbdowm ? QColor(0x88, 0x88, 0x88) : QColor(0x6A, 0x6A, 0x6A));
  g.setBrush(Qt::NoBrush);
  g.drawRect(0, 0, W - 1, H - 1);
  // Any other value leaves the plain face without an arrow.
  if (Facing != 0 && Facing != 1) return;
  const QImage arrow = Facing == 0 ? _x_Arrowleft::Arrowleft() : _x_Arrowright::Arrowright();
  if (arrow.isNull()) return;
  const ControlGeometry::PointF at = ControlGeometry::ArrowPicturePlace(W, H);
  g.drawImage(QPointF(at.x, at.y), arrow);
}

bool ArrowButton::Event_MouseDown(int, int) {
  Arbdowm = true;
  reDraw(false);
  return true;
}

// The flag is cleared before Action runs, so a repaint during the handler already shows the
// released face. A release outside the button raises nothing.
void ArrowButton::Event_MouseUp(int x, int y) {
  Arbdowm = false;
  if (ControlGeometry::ArrowReleaseInside(x, y, width(), height())) Action();
  reDraw(false);
}

void ArrowButton::reDraw(bool) { Invalidate(); }

} // namespace vez3
