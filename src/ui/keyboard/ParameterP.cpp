/*
 * Paints a vertical wheel from two pictures drawn in code and turns thumb drags into a value kept
 * in w_. SetValue and SetMinMax only ask for a repaint, while a change by Increment or a drag
 * raises ValueChanged, so an owner can set the wheel without hearing its own change back.
 * Event_Open must come first, as it creates buff_, into which slot and thumb are composed at each
 * paint.
 */
#include "ui/keyboard/ParameterP.h"

#include <QPainter>

namespace vez3 {

QImage SliderVBlue() {
  // Painted on the first call and kept; the copies returned share its pixels until one is written
  // to.
  static const QImage img = [] {
    QImage i(18, 90, QImage::Format_ARGB32_Premultiplied);
    i.fill(QColor(41, 41, 41));
    QPainter p(&i);
    p.fillRect(3, 0, 12, 90, QColor(18, 22, 40));
    p.setPen(QColor(70, 90, 160));
    // A one-pixel pen covers one pixel more than the size given, so 11 by 89 frames the 12 by 90
    // fill.
    p.drawRect(3, 0, 11, 89);
    p.fillRect(8, 4, 2, 82, QColor(50, 70, 140));
    return i;
  }();
  return img;
}

QImage ThumbBlue() {
  static const QImage img = [] {
    QImage i(10, 14, QImage::Format_ARGB32_Premultiplied);
    i.fill(QColor(90, 120, 230));
    QPainter p(&i);
    p.setPen(QColor(170, 190, 255));
    p.drawLine(0, 0, 9, 0);
    p.setPen(QColor(40, 60, 140));
    p.drawLine(0, 13, 9, 13);
    p.fillRect(1, 6, 8, 2, QColor(200, 210, 255));
    return i;
  }();
  return img;
}

ParameterP::ParameterP(int cntType, QWidget *parent) : Canvas(parent) {
  w_.CntType = cntType;
  setFocusPolicy(Qt::NoFocus);
}

void ParameterP::Event_Open() {
  if (!buff_.isNull()) return; // opened once, by its window
  const QImage slot = SliderVBlue();
  resize(slot.size());
  // The picture follows the slot's size.
  buff_ = QImage(slot.size(), QImage::Format_ARGB32_Premultiplied);
  w_.Open(slot.height(), ThumbBlue().height());
  update();
}

void ParameterP::SetMinMax(int min, int max) {
  w_.SetMinMax(min, max);
  reDraw(false);
}

void ParameterP::SetValue(int v) {
  if (w_.SetValue(v)) reDraw(false);
}

void ParameterP::Increment(int step) {
  if (w_.Increment(step) && ValueChanged) ValueChanged();
}

void ParameterP::Event_MouseDrag(int, int y) {
  if (!w_.Drag(y)) return;
  reDraw(false);
  if (ValueChanged) ValueChanged();
}

void ParameterP::Event_MouseUp(int, int) {
  if (MouseUp) MouseUp();
}

void ParameterP::PaintBUFF() {
  if (buff_.isNull()) return;
  QPainter p(&buff_);
  p.drawImage(0, 0, SliderVBlue());
  // The 10 pixel thumb at x 4 leaves 4 pixels on either side of the 18 pixel slot.
  p.drawImage(QPointF(4, w_.ThumbTop()), ThumbBlue());
}

void ParameterP::Event_Paint(QPainter &g, const QRegion &) {
  PaintBUFF();
  g.drawImage(0, 0, buff_);
}

void ParameterP::reDraw(bool) { update(); }

} // namespace vez3
