/*
 * Composes the engine's columns as small rectangles in an off-screen picture and copies the result
 * to the caller's painter. mh_InitializeMe must come first, because drawing gives up on a null
 * picture. mh_SetGraph refills the engine's columns and goes on to draw only when the engine
 * accepts the step.
 */
#include "ui/generators/MorphGraph.h"

#include <QPainter>

#include "ui/controls/ShippedPictures.h"

namespace vez3 {

void MorphGraph::mh_InitializeMe(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
  gen_.mh_InitializeMe(left, top, width, height);
  mh_PPP_image = Picture(static_cast<int>(width), static_cast<int>(height), QColor(0, 0, 0));
}

void MorphGraph::mh_PaintGraph(QPainter &g) {
  if (gen_.mh_Par_End < 1 || mh_PPP_image.isNull()) return;
  QPainter &p = mh_PPP_image.Graphics();
  p.setRenderHint(QPainter::Antialiasing, false);
  const QImage &back = _x_morphpic::morphpic();
  if (!back.isNull()) DrawPicture(p, back, 0, 0);
  p.setBrush(Qt::NoBrush);
  const double spacer = static_cast<double>(gen_.mh_Spacer);
  const std::size_t columns = static_cast<std::size_t>(gen_.mh_Par_End) + 1;
  // mh_Par_End is the index of the last column, so 3 gives four columns; the size test ends the
  // loop early if mh_Par_MA is shorter.
  for (std::size_t i = 0; i < columns && i < gen_.mh_Par_MA.size(); ++i) {
    const std::int64_t group = gen_.mh_Par_G[i];
    // A group outside 0 .. kColours - 1 draws in black instead of indexing past the colour table.
    const std::uint32_t rgb = group >= 0 && group < GeneratParClass::kColours ? gen_.mh_Kolory[group] : 0;
    p.setPen(QColor::fromRgb(rgb));
    const double x = static_cast<double>(i) * spacer;
    for (const std::vector<std::int64_t> *values : {&gen_.mh_Par_MA, &gen_.mh_Par_DA, &gen_.mh_Par_RA})
      p.drawRect(QRectF(x, static_cast<double>((*values)[i]), spacer, 4.0));
  }
  mh_PPP_image.EndDrawing();
  DrawPicture(g, mh_PPP_image.image(), 0, 0);
}

void MorphGraph::mh_SetGraph(QPainter &g, std::int64_t step) {
  if (!gen_.mh_SetColumns(step)) return;
  mh_PaintGraph(g);
}

} // namespace vez3
