#include "ui/controls/MorphScreenClass.h"

namespace vez3 {

MorphScreenClass::MorphScreenClass(QWidget *parent) : Canvas(parent) {}

void MorphScreenClass::Event_Paint(QPainter &g, const QRegion &) {
  if (PPP.isNull()) return; // nothing to show before the first setBounds
  DrawPicture(g, PPP.image(), 0, 0);
}

void MorphScreenClass::setBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  PPP.EndDrawing();
  PPP = Picture(width, height);
}

} // namespace vez3
