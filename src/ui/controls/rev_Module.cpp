/*
 * Checks painter and picture before drawing, counting a null QImage as no picture, and throws when
 * either is missing.
 */
#include "ui/controls/rev_Module.h"

#include <QPainter>

#include "platform/toolkit/Graphics.h"

namespace vez3::rev_Module {

void draw_picture(QPainter *g, const QImage *picture, int x, int y) {
  if (!g || !picture || picture->isNull()) throw MissingObject("draw_picture: no graphics or no picture");
  DrawPicture(*g, *picture, x, y);
}

} // namespace vez3::rev_Module
