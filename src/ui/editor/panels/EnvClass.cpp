/*
 * Draws an envelope graph into an off-screen picture, SLF, and copies that picture to the widget,
 * scaled, on each paint event. Points, handle flags and drag state come from the EnvelopeModel
 * side, to which the mouse events are forwarded. Initialize makes the pictures, PaintMeP or
 * PaintMe renders the current points into SLF, and reDraw asks for a repaint. A changed value
 * therefore needs PaintMeP before reDraw, or the old curve is shown again.
 */
#include "ui/editor/panels/EnvClass.h"

#include <QPainter>
#include <QPolygon>

#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3::ui {

namespace {

const QColor kArea(107, 107, 107);
const QColor kLine(185, 185, 185);
const QColor kText(205, 205, 205);
const QColor kFlatFace(41, 84, 84);
const QColor kGrid(107, 107, 107);
const QColor kMidGrid(0, 138, 35);
const QColor kFrameLight(245, 245, 245);

int Px(std::int64_t v) { return static_cast<int>(v); }

QImage NewPicture(std::int64_t width, std::int64_t height) {
  // An empty size yields a null picture, which the painting methods test for before opening a
  // painter on it.
  if (width <= 0 || height <= 0) return QImage();
  QImage pic(Px(width), Px(height), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialized pixels, so it is cleared before anything is blended onto it.
  pic.fill(Qt::transparent);
  return pic;
}

} // namespace

EnvClass::EnvClass(QWidget *parent) : Canvas(parent) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  // Has to come before PaintMeP, which does nothing until SLF exists.
  Initialize(10, 10, 200, 58, 3, true, true);
  PaintMeP();
}

void EnvClass::Event_Open() {}

void EnvClass::Initialize(std::int64_t left, std::int64_t top, std::int64_t width,
                          std::int64_t height, std::int64_t count, bool hasBackground,
                          bool hasGrid) {
  // Runs first because HasBk, EWidth and EHeight, read below, belong to the model.
  EnvelopeModel::Initialize(left, top, width, height, count, hasBackground, hasGrid);
  // Dropping the old backdrop makes a graph initialized again without one take the flat PaintMe
  // path.
  SLFbk = QImage();
  if (HasBk) {
    SLFbk = NewPicture(EWidth, EHeight);
    const QImage &back = _x_EnvBkNew::EnvBkNew();
    if (!SLFbk.isNull() && !back.isNull()) {
      QPainter g(&SLFbk);
      DrawPicture(g, back, 0, 0);
    }
  }
  // The new picture is blank; the curve appears in it only after the next PaintMeP or PaintMe.
  SLF = NewPicture(EWidth, EHeight);
}

void EnvClass::DrawCurve(QPainter &g) {
  // Index of the last point, capped to stay inside the arrays. With NumberOfLines at 3 it is 4,
  // giving four segments between points 0 and 4, unless kBoxes caps it lower.
  const std::int64_t last = std::min<std::int64_t>(NumberOfLines + 1, kBoxes - 1);
  g.setRenderHint(QPainter::Antialiasing, false);
  g.setPen(kLine);
  for (std::int64_t j = 0; j < last; ++j)
    g.drawLine(Px(XX[j]), Px(YY[j]), Px(XX[j + 1]), Px(YY[j + 1]));
  g.setRenderHint(QPainter::Antialiasing, true);
  g.setPen(Qt::NoPen);
  g.setBrush(kLine);
  // Only points flagged in Box get a handle, a disc 4 pixels wide centred on the point and
  // smoothed, unlike the lines.
  for (std::int64_t i = 0; i <= last; ++i)
    if (Box[i]) g.drawEllipse(QRectF(XX[i] - 2, YY[i] - 2, 4, 4));
  g.setBrush(Qt::NoBrush);
  g.setRenderHint(QPainter::Antialiasing, false);
  // While a point is held, its value is written 5 pixels to the right of it.
  if (Down) {
    g.setPen(kText);
    g.setFont(MakeFont(QStringLiteral("System"), 9));
    DrawText(g, QString::fromStdString(ValueText()), Px(XX[DownIndex] + 5),
             Px(ValueTextBaseline()));
  }
}

void EnvClass::PaintMeP() {
  if (SLF.isNull()) return;
  if (SLFbk.isNull()) {
    PaintMe();
    return;
  }
  QPainter g(&SLF);
  // Source mode replaces pixels together with their alpha, so the previous curve vanishes even
  // where the backdrop is transparent.
  g.setCompositionMode(QPainter::CompositionMode_Source);
  g.drawImage(0, 0, SLFbk);
  g.setCompositionMode(QPainter::CompositionMode_SourceOver);
  QPolygon area;
  for (std::int64_t i = 0; i <= NumberOfLines + 1 && i < kBoxes; ++i)
    area << QPoint(Px(XX[i]), Px(YY[i]));
  g.setPen(Qt::NoPen);
  g.setBrush(kArea);
  // drawPolygon joins the last point back to the first, which closes the area under the curve.
  g.drawPolygon(area);
  g.setBrush(Qt::NoBrush);
  DrawCurve(g);
}

void EnvClass::PaintMe() {
  if (SLF.isNull()) return;
  QPainter g(&SLF);
  const int w = Px(EWidth), h = Px(EHeight);
  g.fillRect(0, 0, w, h, kFlatFace);
  g.setPen(kGrid);
  int b = 0;
  if (HasGrid) {
    // For a height of 58, b is 13: the lines lie at y 3, 16, 42 and 55, and the middle one, at 29,
    // is drawn separately below in its own colour.
    b = static_cast<int>((EHeight - 5) / 4);
    for (int y : {3, b + 3, 3 * b + 3, 4 * b + 3}) g.drawLine(0, y, w, y);
    // A step of 0 (pictures under 9 pixels high) draws no vertical lines.
    if (b > 0)
      for (int x = b; x < width(); x += b) g.drawLine(x, 3, x, height() - 3);
  }
  g.setPen(HasMidGrid ? kMidGrid : kGrid);
  g.drawLine(0, 2 * b + 3, width(), 2 * b + 3);
  DrawCurve(g);
  // The frame comes after the curve so that its dark top and left and light bottom and right edges
  // stay on top.
  g.setPen(Qt::black);
  g.drawLine(0, 1, w, 1);
  g.drawLine(1, 0, 1, h);
  g.setPen(kFrameLight);
  g.drawLine(0, h - 1, w, h - 1);
  g.drawLine(w - 1, 0, w - 1, h);
}

void EnvClass::reDraw(bool eraseBackground) {
  Q_UNUSED(eraseBackground);
  // Only schedules a paint event; SLF is not rendered again here.
  Invalidate();
}

void EnvClass::ScaleMe(float factor) { ScaleWN = factor; }

void EnvClass::setBounds(int left, int top, int width, int height) {
  setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

void EnvClass::Resized() { reDraw(false); }

void EnvClass::Event_Paint(QPainter &g, const QRegion &) {
  if (SLF.isNull()) return;
  const double z = ScaleWN;
  // Position and size are both scaled: a graph at (10, 10) of 200 by 58 with factor 1.5 is drawn
  // at (15, 15) as 300 by 87.
  const QRectF target(static_cast<double>(Eleft) * z, static_cast<double>(ETop) * z,
                      static_cast<double>(EWidth) * z, static_cast<double>(EHeight) * z);
  g.drawImage(target, SLF, QRectF(0, 0, SLF.width(), SLF.height()));
}

bool EnvClass::Event_MouseDown(int x, int y) { return PressAt(x, y); }
void EnvClass::Event_MouseDrag(int x, int y) { DragTo(x, y); }
void EnvClass::Event_MouseUp(int x, int y) { ReleaseAt(x, y); }

} // namespace vez3::ui
