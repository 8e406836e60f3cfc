/*
 * Draws a push button from a left and a right picture and reports a click on release. Press and
 * release change Down and ask for a repaint, in which PaintMe darkens the face while Down is set.
 * A release that ButtonReleaseClicks accepts goes through Clicked to the Changed hook.
 */
#include "ui/midi/setup/MSButton.h"

#include <QPainter>

#include "core/controls/ControlGeometry.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3 {

MSButton::MSButton(QWidget *parent) : Canvas(parent) {}

void MSButton::Event_Open() {
  ForeColor = QColor(0, 0, 0);
  topOffset = 0;
  Down = false;
  OpenMe();
}

bool MSButton::Event_MouseDown(int, int) {
  Down = true;
  reDraw(false);
  return true;
}

void MSButton::Event_MouseUp(int x, int y) {
  // Cleared before Clicked, so the button is already up while the Changed handler runs.
  Down = false;
  reDraw(false);
  if (ControlGeometry::ButtonReleaseClicks(x, y, width(), height())) Clicked();
}

void MSButton::Event_Paint(QPainter &g, const QRegion &) { PaintMe(g); }

void MSButton::SetCaption(const QString &text) {
  Caption = text;
  reDraw(false);
}

void MSButton::PaintMe(QPainter &g) {
  const int W = width(), H = height();
  const QFont font = MakeFont(QStringLiteral("System"), 11);
  const int x0 = (W - TextWidth(font, Caption)) / 2;
  QImage left, right;
  if (Style == 16) {
    left = _x_msButtSlvL::msButtSlvL();
    right = _x_msButtSlvR::msButtSlvR();
  } else if (Style == 18) {
    left = _x_msButtSlvL18::msButtSlvL18();
    right = _x_msButtSlvR18::msButtSlvR18();
  }
  if (left.isNull() || right.isNull()) return;
  // The face is put together in an image of its own, so the darkening for Down covers both
  // pictures alike.
  QImage face = ChangeBrightness(Picture(W, H).image(), 15);
  {
    QPainter p(&face);
    DrawPicture(p, left, 0, 0);
    // The right end covers the last 10 pixels: at a width of 198 it starts at x 188.
    DrawPicture(p, right, W - 10, 0);
  }
  if (Down) face = ChangeBrightness(face, -30);
  DrawPicture(g, face, 0, 0);
  g.setFont(font);
  g.setPen(ForeColor);
  DrawText(g, Caption, x0, static_cast<int>(topOffset + FontSize));
}

void MSButton::Clicked() { Changed(); }

void MSButton::reDraw(bool) { Invalidate(); }

} // namespace vez3
