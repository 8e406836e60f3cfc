#include "ui/generators/patchmaker/PM_lock_Class.h"

#include <QEvent>
#include <QPainter>

#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3::ui {

PM_lock_Class::PM_lock_Class(QWidget *parent) : Canvas(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TranslucentBackground);
}

void PM_lock_Class::setON(bool on) {
  mON = on;
  reDraw(false);
}

void PM_lock_Class::reDraw(bool) { update(); }

bool PM_lock_Class::event(QEvent *e) {
  // The second press of a double click arrives as a press and then as a
  // double-click event: it is one press, so it toggles once.
  if (e->type() == QEvent::MouseButtonDblClick) {
    e->accept();
    return true;
  }
  return Canvas::event(e);
}

bool PM_lock_Class::Event_MouseDown(int, int) {
  mON = !mON;
  reDraw(false);
  return false;
}

void PM_lock_Class::Event_Paint(QPainter &g, const QRegion &) {
  const QImage &picture = _x_lockBut::lockBut();
  if (picture.isNull()) return;
  const int s = mON ? 1 : 0;
  DrawPicture(g, picture, 0, 0, kSize, kSize, kSize * s, 0, kSize, kSize);
}

} // namespace vez3::ui
