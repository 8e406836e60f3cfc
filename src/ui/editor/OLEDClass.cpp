/*
 * Keeps three texts and a scale factor and paints them over a display picture. The setters store
 * their text and ask for a repaint, so nothing is drawn until Event_Paint, which reads the stored
 * values through PaintLCD. Opening sets the geometry at factor 1, and releasing the mouse passes
 * the edit buffer to the rename service.
 */
#include "ui/editor/OLEDClass.h"

#include <QPainter>

#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditXServices.h"

namespace vez3::ui {

OLEDClass::OLEDClass(QWidget *parent) : Canvas(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
}

void OLEDClass::Event_Open() { ScaleMe(1.0f); }

void OLEDClass::setLCD(const QString &name, const QString &category, const QString &number) {
  CurSndT = name.trimmed();
  CurSndC = category;
  CurSndN = number;
  reDraw(false);
}

void OLEDClass::setProg(const QString &text) {
  CurSndT = text;
  reDraw(false);
}

void OLEDClass::setCat(const QString &text) {
  CurSndC = text;
  reDraw(false);
}

void OLEDClass::setNum(const QString &text) {
  CurSndN = text;
  reDraw(false);
}

void OLEDClass::ScaleMe(float factor) {
  if (factor == ScaleWN) return;
  ScaleWN = factor;
  setGeometry(static_cast<int>(60 * factor), static_cast<int>(10 * factor), static_cast<int>(240 * factor),
              static_cast<int>(62 * factor));
  reDraw(false);
}

void OLEDClass::reDraw(bool) { update(); }
void OLEDClass::reDrawRect(int left, int top, int width, int height, bool) {
  update(QRect(left, top, width, height));
}

void OLEDClass::PaintLCD(QPainter &g) {
  const QImage &face = _x_MoLCD::MoLCD();
  if (!face.isNull()) DrawPicture(g, face, 0, 0, width(), height(), 0, 0, 240, 62);
  g.setPen(QColor(221, 221, 221));
  const float s = ScaleWN;
  g.setFont(MakeFont("System", 11, true));
  // The points are text baselines and scale with the geometry: at 1.5 the category starts at 114,
  // 79.5.
  g.drawText(QPointF(76 * s, 53 * s), CurSndC);
  g.setFont(MakeFont("System", 14, true));
  g.drawText(QPointF(10 * s, 18 * s), CurSndN);
  g.drawText(QPointF(10 * s, 36 * s), CurSndT);
}

void OLEDClass::Event_Paint(QPainter &g, const QRegion &) { PaintLCD(g); }

bool OLEDClass::Event_MouseDown(int, int) { return true; }

void OLEDClass::Event_MouseUp(int, int) {
  // Without an edit buffer the click does nothing.
  auto &edit = Declaration_Module::EVL_EDIT;
  if (edit) Call(editXServices().Set_Rename, *edit, std::int64_t{0}, std::int64_t{0}, std::string("ED"));
}

} // namespace vez3::ui
