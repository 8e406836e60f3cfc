/*
 * Draws the editor's pictures in code and lists them for a writer. AllPictures pairs each file
 * stem with its 1x size and either a draw callback, which paints in 1x coordinates, or a make
 * callback, which builds the image pixel by pixel; no picture is drawn until its callback runs.
 * The picture functions combine shared parts such as PanelFill, SquareButton, Arrow and Ticks.
 * KnobFilm and LogoMask stand outside the list and return finished images. Several drawing
 * functions repeat sizes given in the list, so both must change together.
 */
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace resgen {
namespace {

// Takes w and h in 1x pixels but fills device pixels. The integer division gives one texel to each
// scale x scale block: at scale 2, columns 6 and 7 both read texel 3, so the grain keeps its size
// on the 2x picture.
QImage PanelImage(int w, int h, int scale) {
  QImage img(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < img.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) line[x] = PanelTexel(x / scale, y / scale);
  }
  return img;
}

// Fills the 1x area with the panel texture, so an opaque picture sits on the panel.
void PanelFill(QPainter &p, int w, int h) {
  // The draw callbacks are not told the scale, so it is read back from the painter's horizontal
  // factor. This holds only while the painter is evenly scaled and not rotated.
  const int s = static_cast<int>(std::lround(p.transform().m11()));
  p.save();
  // PanelImage already returns device pixels; without the reset the painter's scale would enlarge
  // it a second time. The restore afterwards gives the caller its 1x coordinates back.
  p.resetTransform();
  p.drawImage(0, 0, PanelImage(w, h, s));
  p.restore();
}

// ---- value boxes, LEDs and small switches -----------------------------------

void ValueBox(QPainter &p, const QRectF &r) {
  Recess(p, r, 2.5, QColor(14, 17, 22));
  // Faint LCD sheen along the top inside edge.
  p.setPen(QColor(120, 150, 200, 28));
  // The line stops 3 pixels short of either side to stay clear of the 2.5 pixel corner rounding.
  p.drawLine(QPointF(r.left() + 3, r.top() + 2.5), QPointF(r.right() - 3, r.top() + 2.5));
}

void LabelVez2(QPainter &p, int w, int h) {
  PanelFill(p, w, h);
  // The box spans 0..238: its left 200 columns and the three columns from 236 are used.
  ValueBox(p, QRectF(0, 0, 239, h));
}

// The left end of a box that is joined from two pictures. At w = 40 the box runs to 52, so its
// rounded right end falls outside the picture and the edges reach the join straight.
void LabelBoxL(QPainter &p, int w, int h) {
  PanelFill(p, w, h);
  ValueBox(p, QRectF(0, 0, w + 12, h)); // the right end is another picture
}

// Counterpart of LabelBoxL: the box starts 20 pixels left of the picture, which hides its left end
// and leaves only the right one. Both use the same height and the same ValueBox, so the edges
// meet.
void LabelBoxR(QPainter &p, int w, int h) {
  PanelFill(p, w, h);
  ValueBox(p, QRectF(-20, 0, w + 20, h));
}

// The lamp is sized by the shorter side, less a margin of 3.2. For 21 x 19 this gives the centre
// (11, 10) and a radius of 6.3.
void RoundLed(QPainter &p, int w, int h, bool lit, const QColor &colour, double glow) {
  DrawLed(p, QPointF(w / 2.0 + 0.5, h / 2.0 + 0.5), std::min(w, h) / 2.0 - 3.2, lit, colour, glow);
}

// Draws a bezel, then the lens, then a gloss strip over it. `opaque` lays a dark ground first,
// which the BMP variants need: they are flattened to RGB and could not keep the corners outside
// the rounding transparent.
void RectLed(QPainter &p, int w, int h, bool lit, bool opaque) {
  if (opaque) {
    p.fillRect(QRectF(0, 0, w, h), pal::panelDark);
  }
  // Half-pixel insets put the edges on pixel centres. At 20 x 12 the bezel covers 0.5 to 19.5
  // across, and the lens inside it 2 to 18 across and 2 to 10 down.
  QRectF r(0.5, 0.5, w - 1, h - 1);
  p.setPen(Qt::NoPen);
  QLinearGradient bez(r.topLeft(), r.bottomLeft());
  // Dark above and light below makes the rim look sunken under light from above.
  bez.setColorAt(0, QColor(6, 6, 7));
  bez.setColorAt(1, QColor(88, 92, 100));
  p.setBrush(bez);
  p.drawRoundedRect(r, 2, 2);
  QRectF lens = r.adjusted(1.5, 1.5, -1.5, -1.5);
  if (lit) {
    QLinearGradient g(lens.topLeft(), lens.bottomLeft());
    g.setColorAt(0, QColor(255, 196, 170));
    g.setColorAt(0.35, pal::ledRed.lighter(115));
    g.setColorAt(1, pal::ledRed.darker(135));
    p.setBrush(g);
  } else {
    QLinearGradient g(lens.topLeft(), lens.bottomLeft());
    g.setColorAt(0, QColor(70, 34, 30));
    g.setColorAt(1, QColor(28, 14, 13));
    p.setBrush(g);
  }
  p.drawRoundedRect(lens, 1.2, 1.2);
  p.setBrush(QColor(255, 255, 255, lit ? 120 : 40));
  p.drawRoundedRect(QRectF(lens.left() + 1, lens.top() + 0.6, lens.width() - 2, lens.height() * 0.32), 1, 1);
}

// ---- skinned buttons ---------------------------------------------------------

// The face of a skinned button: brushed light alloy, so the black caption reads.
// `leftEnd`/`rightEnd` round the corresponding end; a piece is one half of a button.
void ButtonPiece(QPainter &p, int w, int h, bool leftEnd, bool rightEnd, const QColor &top, const QColor &bottom) {
  const double ext = 12; // the open side runs past the picture
  // Only a true end stays inside the picture. A left piece 480 wide runs from 0.5 to 491.5, so its
  // right rounding is cut off; a right piece 10 wide runs from -12 to 9, so its left rounding is.
  QRectF r(leftEnd ? 0.5 : -ext, 0.5, w - 1 + (leftEnd ? 0 : ext) + (rightEnd ? 0 : ext), h - 1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(6, 7, 9));
  p.drawRoundedRect(r.adjusted(-0.5, -0.5, 0.5, 0.5), 3, 3);
  QLinearGradient g(0, 1, 0, h - 1);
  g.setColorAt(0, top.lighter(112));
  g.setColorAt(0.12, top);
  g.setColorAt(0.55, Mix(top, bottom, 0.55));
  g.setColorAt(1, bottom);
  p.setBrush(g);
  QRectF face = r.adjusted(1, 1, -1, -1);
  p.drawRoundedRect(face, 2, 2);
  // Fine horizontal brushing.
  for (int y = 2; y < h - 2; ++y) {
    // The noise depends on the row, the height and the red of the top colour, not on which half is
    // drawn. The left and right pieces of one button therefore get the same brightness in each row
    // and the brushing carries on across the join.
    const double n = Hash01(0, y, static_cast<uint32_t>(h * 7 + top.red()));
    p.setPen(QPen(QColor(255, 255, 255, static_cast<int>(10 + 16 * n)), 0.5));
    // A pen 0.5 wide, centred at y + 0.25, covers the upper half of the row, which is exactly one
    // device row at 2x.
    p.drawLine(QPointF(face.left() + 2, y + 0.25), QPointF(face.right() - 2, y + 0.25));
  }
  p.setPen(QPen(QColor(255, 255, 255, 150), 1));
  p.drawLine(QPointF(face.left() + 2, 1.5), QPointF(face.right() - 2, 1.5));
  p.setPen(QPen(QColor(0, 0, 0, 80), 1));
  p.drawLine(QPointF(face.left() + 2, h - 1.5), QPointF(face.right() - 2, h - 1.5));
}

// Each pair colours both halves of a button set. Changing the red of a top colour also changes the
// brushing, since ButtonPiece takes it into its noise seed.
const QColor kButtonTop(196, 202, 212), kButtonBottom(132, 140, 153);
const QColor kMsTop(178, 198, 222), kMsBottom(112, 134, 162);

// ---- scroll bars ------------------------------------------------------------

void SquareButton(QPainter &p, const QRectF &r, bool pressed) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(8, 9, 11));
  p.drawRect(r);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, pressed ? QColor(36, 39, 45) : QColor(86, 91, 100));
  g.setColorAt(1, pressed ? QColor(52, 56, 63) : QColor(46, 49, 55));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 1.5, 1.5);
  if (!pressed) {
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(r.left() + 2, r.top() + 1.5), QPointF(r.right() - 2, r.top() + 1.5));
  }
}

// An arrow pointing in `dir` (0 up, 1 right, 2 down, 3 left) centred in r.
void Arrow(QPainter &p, const QRectF &r, int dir, double size, const QColor &c) {
  const QPointF m = r.center();
  // `a` is half the base and `b` half the length, so the triangle's bounding box is centred on m.
  // A size of 4 gives a base of 8 and a length of 4.96.
  const double a = size, b = size * 0.62;
  QPointF p1, p2, p3;
  switch (dir) {
  case 0: p1 = m + QPointF(0, -b); p2 = m + QPointF(a, b); p3 = m + QPointF(-a, b); break;
  case 1: p1 = m + QPointF(b, 0); p2 = m + QPointF(-b, a); p3 = m + QPointF(-b, -a); break;
  case 2: p1 = m + QPointF(0, b); p2 = m + QPointF(-a, -b); p3 = m + QPointF(a, -b); break;
  // Direction 3 lands here, and so would a value outside 0 to 3.
  default: p1 = m + QPointF(-b, 0); p2 = m + QPointF(b, -a); p3 = m + QPointF(b, a); break;
  }
  // The shadow, 0.8 lower, has to go first so that the arrow itself covers all but its lower rim.
  Triangle(p, p1 + QPointF(0, 0.8), p2 + QPointF(0, 0.8), p3 + QPointF(0, 0.8), QColor(0, 0, 0, 150));
  Triangle(p, p1, p2, p3, c);
}

void ScrollEnd(QPainter &p, int w, int h, int dir) {
  SquareButton(p, QRectF(0, 0, w, h), false);
  Arrow(p, QRectF(0, 0, w, h), dir, 4, QColor(214, 220, 230));
}

// A rounded rectangle filled with a three-stop gradient running from `from` to `to`.
void GradientRect(QPainter &p, const QRectF &r, QPointF from, QPointF to, const QColor &c0, double mid,
                  const QColor &c1, const QColor &c2, double radius) {
  // `mid` is the position of the middle colour between 0 and 1. The painter is left without a pen
  // and with this gradient as its brush, so a caller that draws lines next must set a pen.
  QLinearGradient g(from, to);
  g.setColorAt(0, c0);
  g.setColorAt(mid, c1);
  g.setColorAt(1, c2);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(r, radius, radius);
}

void Thumb(QPainter &p, int w, int h, bool horizontal) {
  // Covers the corners that the rounded body leaves open; the thumbs are written as BMP and need
  // an opaque ground.
  p.fillRect(QRectF(0, 0, w, h), QColor(8, 9, 11));
  QRectF r(1, 1, w - 2, h - 2);
  // The shading runs across the short side of the thumb, top to bottom when horizontal and left to
  // right when vertical, so it looks like a rounded bar.
  GradientRect(p, r, r.topLeft(), horizontal ? r.bottomLeft() : r.topRight(), QColor(98, 104, 114), 0.5,
               QColor(62, 66, 74), QColor(40, 43, 49), 2);
  p.setPen(QPen(QColor(255, 255, 255, 70), 1));
  if (horizontal) p.drawLine(QPointF(2, 1.5), QPointF(w - 2, 1.5));
  else p.drawLine(QPointF(1.5, 2), QPointF(1.5, h - 2));
  // Grip ridges: near both ends of a horizontal thumb (its caption sits in the
  // middle), across the middle of a vertical one.
  auto ridge = [&p](QPointF a, QPointF b, QPointF step) {
    // A dark line with a light one a pixel further on, right or below, reads as a groove under
    // light from the top left.
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    p.drawLine(a, b);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(a + step, b + step);
  };
  if (horizontal) {
    // For the 42 pixel thumb the dark lines stand at 5.5, 8.5, 33.5 and 36.5, which leaves the
    // middle free.
    for (double x : {5.5, 8.5, w - 8.5, w - 5.5}) ridge(QPointF(x, 4), QPointF(x, h - 4), QPointF(1, 0));
  } else {
    for (int i = -1; i <= 1; ++i) {
      // Three ridges 3 pixels apart: at h = 42 they lie at 17.5, 20.5 and 23.5. The half pixel
      // centres each 1 pixel line on a pixel row.
      const double y = h / 2.0 + i * 3 - 0.5;
      ridge(QPointF(4, y), QPointF(w - 4, y), QPointF(0, 1));
    }
  }
}

// The sequencer scroll slider's arrows: two 18 x 18 cells, released then pressed.
void SliderArrows(QPainter &p, int w, int h, int dir) {
  // The cells are fixed at 18 pixels and lie side by side for the vertical slider too, so the
  // picture must be 36 wide whichever way the arrow points.
  for (int cell = 0; cell < 2; ++cell) {
    QRectF r(cell * 18, 0, 18, h);
    SquareButton(p, r, cell == 1);
    // The pressed arrow moves half a pixel right and down and turns blue, following the pushed
    // face below it.
    Arrow(p, r.translated(cell == 1 ? 0.5 : 0, cell == 1 ? 0.5 : 0), dir, 4.5,
          cell == 1 ? QColor(120, 190, 255) : QColor(214, 220, 230));
  }
}

void SliderTrack(QPainter &p, int w, int h, bool horizontal) {
  p.fillRect(QRectF(0, 0, w, h), QColor(128, 128, 128));
  p.setPen(QPen(QColor(56, 56, 56), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
  Q_UNUSED(horizontal);
}

// ---- LCD rows -----------------------------------------------------------------

void LcdRow(QPainter &p, int w, int h, double tint) {
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, Mix(pal::lcdTop, QColor(24, 30, 44), tint));
  g.setColorAt(1, pal::lcdBottom);
  p.fillRect(QRectF(0, 0, w, h), g);
  // Faint pixel-grid lines of a display.
  for (int y = 1; y < h; y += 2) p.fillRect(QRectF(0, y, w, 1), QColor(0, 0, 0, 34));
  // The edge rows go on after the grid. With an even height the grid ends on the last row (47 for
  // h = 48), and the opaque light line there has to cover it.
  p.fillRect(QRectF(0, 0, w, 1), QColor(0, 0, 0, 200));
  p.fillRect(QRectF(0, h - 1, w, 1), QColor(70, 78, 92));
}

// ---- knob surroundings ------------------------------------------------------

// Scale ticks around a knob centre, drawn on the panel.
void Ticks(QPainter &p, const QPointF &c, double r0, double r1, int count, const QColor &col, double width = 1.0) {
  // `count` must be at least 2, because the 270 degree sweep is divided into count - 1 steps.
  for (int i = 0; i < count; ++i) {
    const double a = -135.0 + 270.0 * i / (count - 1);
    // The two end ticks are major, and above five ticks so are the multiples of half the step
    // count. With 11 ticks, 27 degrees apart, these are 0, 5 and 10, at -135, 0 and +135 degrees;
    // with 21 ticks they are 0, 10 and 20. An odd count is needed for one to stand straight up.
    // The fallback to 1 guards the modulo against zero.
    const bool major = (i == 0 || i == count - 1 || (count > 5 && i % ((count - 1) / 2 > 0 ? (count - 1) / 2 : 1) == 0));
    p.setPen(QPen(major ? pal::scaleBright : col, major ? width + 0.4 : width, Qt::SolidLine, Qt::FlatCap));
    // Major ticks reach 1.5 further out than r1, so anything placed outside the scale must allow
    // for that.
    p.drawLine(Polar(c, r0, a), Polar(c, major ? r1 + 1.5 : r1, a));
  }
}

// Knob centre in an indicator picture: the 56 x 56 frame lies at (15, 22).
const QPointF kIndiCentre(15 + 28, 22 + 20);

// The centre works out at (43, 42). It lies 20 below the frame's top, not 28, because KnobFilm
// draws the knob at (28, 20) of its 56 x 56 frame; moving one means moving the other.
void IndiBlank(QPainter &p, int w, int h) {
  PanelFill(p, w, h);
  Ticks(p, kIndiCentre, 23.5, 26.5, 11, pal::scale);
}

void IndiZero(QPainter &p, int w, int h) {
  PanelFill(p, w, h);
  Ticks(p, kIndiCentre, 23.5, 26.5, 11, pal::scale);
  // The centre detent: a bright mark just outside the scale. The picture's top
  // rows stay plain ground: they lie under the caption of the knob above.
  Triangle(p, Polar(kIndiCentre, 27.0, 0), Polar(kIndiCentre, 31.5, -6), Polar(kIndiCentre, 31.5, 6), pal::amber);
  // The two signs mirror each other, 8 pixels in from either side: at w = 86 their boxes span 8 to
  // 20 and 66 to 78.
  TextCentred(p, QRectF(8, 58, 12, 10), QStringLiteral("\u2212"), Sans(10, true), pal::scale);
  TextCentred(p, QRectF(w - 20, 58, 12, 10), QStringLiteral("+"), Sans(10, true), pal::scale);
}

// Draws one cycle or two of a waveform, 9 wide and 6 high, centred at c. The cases match the order
// of the angles in IndiShapes, and an unlisted number gives the narrow pulse.
void WaveGlyph(QPainter &p, const QPointF &c, int shape) {
  QPainterPath path;
  const double w = 4.5, h = 3.0;
  switch (shape) {
  case 0: // sine
    for (int i = 0; i <= 12; ++i) {
      const double t = i / 12.0;
      // The sine is subtracted because y grows downwards, so the curve rises first. Thirteen
      // points, twelve straight pieces, are enough at this size.
      QPointF pt(c.x() - w + 2 * w * t, c.y() - h * std::sin(t * 2 * M_PI));
      if (i == 0) path.moveTo(pt); else path.lineTo(pt);
    }
    break;
  case 1: // triangle
    path.moveTo(c.x() - w, c.y()); path.lineTo(c.x() - w / 2, c.y() - h);
    path.lineTo(c.x() + w / 2, c.y() + h); path.lineTo(c.x() + w, c.y());
    break;
  case 2: // saw
    // Two rising teeth with one drop between them at the centre.
    path.moveTo(c.x() - w, c.y() + h); path.lineTo(c.x(), c.y() - h); path.lineTo(c.x(), c.y() + h);
    path.lineTo(c.x() + w, c.y() - h);
    break;
  case 3: // square
    path.moveTo(c.x() - w, c.y() + h); path.lineTo(c.x() - w, c.y() - h); path.lineTo(c.x(), c.y() - h);
    path.lineTo(c.x(), c.y() + h); path.lineTo(c.x() + w, c.y() + h); path.lineTo(c.x() + w, c.y() - h);
    break;
  default: // narrow pulse
    // The pulse is high for 2 of the 9 pixels.
    path.moveTo(c.x() - w, c.y() + h); path.lineTo(c.x() - w, c.y() - h); path.lineTo(c.x() - w + 2, c.y() - h);
    path.lineTo(c.x() - w + 2, c.y() + h); path.lineTo(c.x() + w, c.y() + h);
    break;
  }
  p.setPen(QPen(pal::scaleBright, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void IndiShapes(QPainter &p, int w, int h) {
  PanelFill(p, w, h);
  Ticks(p, kIndiCentre, 23.5, 26.0, 21, pal::scale, 0.8);
  // The position in this array is also the shape number: the sine sits at -120 degrees, the saw
  // straight up and the narrow pulse at +120.
  const double angles[5] = {-120, -60, 0, 60, 120};
  for (int i = 0; i < 5; ++i) WaveGlyph(p, Polar(kIndiCentre, 34.5, angles[i]), i);
}

void CutoffWheel(QPainter &p, int w, int h) {
  PanelFill(p, w, h);
  // The CUTOFF knob frame lies at (19, 24): its centre at (47, 44).
  const QPointF c(19 + 28, 24 + 20);
  // A machined ring around the large knob.
  p.setPen(Qt::NoPen);
  // The stops are fractions of the radius 31: the metal brightens from 24.8 outwards and reaches
  // full tone near 30. Inside the first stop its colour simply continues, so the disc under the
  // knob is solid dark.
  QRadialGradient ring(c, 31);
  ring.setColorAt(0.80, QColor(14, 15, 18));
  ring.setColorAt(0.86, QColor(30, 32, 37));
  ring.setColorAt(0.97, QColor(58, 61, 68));
  // Same colour as the stop before but fully transparent, so the rim fades into the panel without
  // a dark fringe.
  ring.setColorAt(1.0, QColor(58, 61, 68, 0));
  p.setBrush(ring);
  p.drawEllipse(c, 31, 31);
  Ticks(p, c, 32.5, 35.5, 21, pal::scale, 0.9);
  for (int i = 0; i <= 10; i += 2) {
    // One unit is 27 degrees, two tick steps of 13.5, so the even numbers fall on every fourth
    // tick: 0 at -135, 2 at -81 and 10 at +135. The labels sit at radius 42, beyond the major
    // ticks, which end at 37.
    const QPointF at = Polar(c, 42.0, -135.0 + 27.0 * i);
    TextCentred(p, QRectF(at.x() - 8, at.y() - 5, 16, 10), QString::number(i), Sans(8, true), pal::scale);
  }
}

// ---- envelope area ----------------------------------------------------------

void EnvFrame(QPainter &p, int w, int h) {
  // Frame around the 200 x 58 envelope graph, which lies at (8, 8).
  QRectF outer(0.5, 0.5, w - 1, h - 1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 110));
  // The shadow goes under the frame, shifted by half a pixel right and one down; only the sliver
  // that the frame does not cover stays visible.
  p.drawRoundedRect(outer.translated(0.5, 1), 5, 5);
  QLinearGradient g(outer.topLeft(), outer.bottomLeft());
  g.setColorAt(0, QColor(70, 74, 82));
  g.setColorAt(1, QColor(30, 32, 37));
  p.setBrush(g);
  p.drawRoundedRect(outer, 5, 5);
  Bevel(p, outer, 5, QColor(140, 146, 156), QColor(10, 10, 12));
  // The recess is 2 pixels larger than the graph on each side, so a rim remains when the graph is
  // laid at (8, 8). A new graph size has to be carried over here by hand.
  QRectF well(6, 6, 204, 62);
  Recess(p, well, 2.5, QColor(8, 10, 13));
}

void EnvBackground(QPainter &p, int w, int h) {
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(16, 22, 30));
  g.setColorAt(1, QColor(7, 9, 12));
  p.fillRect(QRectF(0, 0, w, h), g);
  p.setPen(QPen(QColor(80, 120, 170, 40), 1));
  // The grid leaves out both side edges: at 200 x 58 the verticals run from 20 to 180 and the
  // horizontals stand at 10, 22, 34 and 46. The added 0.5 centres each line on a pixel, which
  // keeps it sharp under antialiasing.
  for (int x = 20; x < w; x += 20) p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, h));
  for (int y = 10; y < h; y += 12) p.drawLine(QPointF(0, y + 0.5), QPointF(w, y + 0.5));
  p.setPen(QPen(QColor(80, 120, 170, 80), 1));
  // A stronger base line, at 53.5 for the 58 pixel height.
  p.drawLine(QPointF(0, h - 4.5), QPointF(w, h - 4.5));
}

// ---- side cheeks -------------------------------------------------------------

QImage Cheek(int scale, bool left) {
  // The size is fixed here and repeated in the list entries for the two cheeks.
  const int w = 22 * scale, h = 740 * scale;
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y) {
    auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      // Positions stay fractional, so the 2x cheek gains real detail instead of doubled pixels as
      // in PanelImage.
      const double fx = double(x) / scale, fy = double(y) / scale;
      // Dark walnut: grain runs along the length, bending slowly.
      const double bend = 1.6 * std::sin(fy / 57.0 + (left ? 0.0 : 1.9)) + 0.9 * std::sin(fy / 23.0 + 0.7);
      // Shifting the across position by the bend makes the coarse grain and the fine fibres curve
      // together.
      const double u = fx + bend;
      const double grain = 0.5 + 0.5 * std::sin(u * 1.9 + 2.2 * std::sin(u * 0.37 + (left ? 1.0 : 2.6)));
      // The cells are a third of a pixel across and 3 pixels long, which turns the noise into
      // fibres along the length. Separate seeds, like the separate phases above, keep the two
      // cheeks from being mirror images.
      const double fine = Hash01(static_cast<int>(u * 3), static_cast<int>(fy / 3), left ? 3 : 5);
      // The weights add up to 1, so v lies between 0.55 and 1 before the edge shading.
      double v = 0.55 + 0.28 * grain + 0.17 * fine;
      // Rounded edge: light on the outer side, shade towards the panel.
      const double edge = left ? fx / 22.0 : 1.0 - fx / 22.0;
      // `edge` runs from 0 at the outer side to 1 at the panel. The factor starts near 0.88, peaks
      // at about 1.08 two thirds of the way across, and falls to about 0.78 past 0.88, which is
      // the shadow beside the panel. On the left cheek at 1x that shadow takes columns 20 and 21.
      v *= 0.78 + 0.30 * std::sin(std::min(1.0, edge * 1.15) * M_PI * 0.5 + 0.35) - (edge > 0.88 ? 0.28 : 0.0);
      const int r = std::clamp(static_cast<int>(72 * v), 0, 255);
      const int g = std::clamp(static_cast<int>(44 * v), 0, 255);
      const int b = std::clamp(static_cast<int>(28 * v), 0, 255);
      // qRgb sets full alpha, so the value is already valid in the premultiplied format.
      line[x] = qRgb(r, g, b);
    }
  }
  return img;
}

// ---- list, sequencer and piano pieces ---------------------------------------

void SendArrow(QPainter &p, int w, int h) {
  QRectF r(0.5, 0.5, w - 1, h - 1);
  p.setPen(Qt::NoPen);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(70, 130, 196));
  g.setColorAt(1, QColor(30, 70, 122));
  p.setBrush(QColor(4, 8, 14));
  // A corner radius of half the height makes the ends full half circles; the face inside is 1
  // pixel smaller all round and takes 1 off the radius to stay concentric.
  p.drawRoundedRect(r.adjusted(-0.5, -0.5, 0.5, 0.5), h / 2.0, h / 2.0);
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), h / 2.0 - 1, h / 2.0 - 1);
  p.setPen(QPen(QColor(255, 255, 255, 70), 1));
  p.drawLine(QPointF(h / 2.0, 1.5), QPointF(w - h / 2.0, 1.5));
  // At w = 44 the arrow reaches from 31.5 to 37.5. The caption box below ends at 30, so the two do
  // not touch.
  Triangle(p, QPointF(w - 6.5, h / 2.0), QPointF(w - 12.5, h / 2.0 - 4.5), QPointF(w - 12.5, h / 2.0 + 4.5),
           QColor(240, 246, 255));
  p.setFont(Sans(9, true));
  p.setPen(QColor(240, 246, 255));
  p.drawText(QRectF(4, 0, w - 18, h), Qt::AlignCenter, QStringLiteral("SEND"));
}

// `o` is the top left corner of a 12 x 12 cell. Amber marks the closed lock and grey the open one.
void Padlock(QPainter &p, const QPointF &o, bool closed) {
  const QColor body = closed ? QColor(226, 170, 40) : QColor(150, 156, 166);
  p.setPen(QPen(body.darker(110), 1.3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath shackle;
  const double lx = o.x() + 3.2, rx = o.x() + 8.8, top = o.y() + 1.2;
  if (closed) {
    shackle.moveTo(lx, o.y() + 5.5);
    shackle.lineTo(lx, top + 2.6);
    // Starts at the left leg (180 degrees) and sweeps clockwise over the top to the right one. The
    // leg has to end at top + 2.6, half the arc's height, for the join to be smooth.
    shackle.arcTo(QRectF(lx, top, rx - lx, 5.2), 180, -180);
    shackle.lineTo(rx, o.y() + 5.5);
  } else {
    shackle.moveTo(lx, o.y() + 5.5);
    shackle.lineTo(lx, top + 1.4);
    // The open shackle keeps only its left leg, and the arc swings away to the left from there.
    shackle.arcTo(QRectF(lx - 4.4, top - 1.2, rx - lx, 5.2), 0, 180);
  }
  p.drawPath(shackle);
  p.setPen(Qt::NoPen);
  QLinearGradient g(o + QPointF(0, 5), o + QPointF(0, 11.5));
  g.setColorAt(0, body.lighter(120));
  g.setColorAt(1, body.darker(140));
  p.setBrush(g);
  // The body is drawn after the shackle so that it hides the feet: they end at 5.5 and the body
  // begins at 5.2.
  p.drawRoundedRect(QRectF(o.x() + 1.8, o.y() + 5.2, 8.4, 6.3), 1.2, 1.2);
  p.setBrush(QColor(20, 20, 20));
  p.drawEllipse(QPointF(o.x() + 6, o.y() + 8.0), 0.9, 0.9);
}

// Two cells side by side, open at x = 0 and closed at x = 12. No ground is painted, so whatever
// lies beneath shows around the locks.
void LockPicture(QPainter &p, int w, int h) {
  Padlock(p, QPointF(0, 0), false);
  Padlock(p, QPointF(12, 0), true);
  Q_UNUSED(w);
  Q_UNUSED(h);
}

void SeqKeys(QPainter &p, int w, int h) {
  // One octave, top row B down to C, 10 pixels a note.
  p.fillRect(QRectF(0, 0, w, h), QColor(18, 19, 22));
  // Only the 0 for C is looked at, to place the caption; the bands follow from the position in the
  // array.
  const int whites[7] = {11, 9, 7, 5, 4, 2, 0}; // B A G F E D C
  // White keys: 7 bands over 120 pixels.
  for (int i = 0; i < 7; ++i) {
    // Seven equal bands of about 17.14 pixels, while a note row has 10. The white keys therefore
    // do not line up with single rows; the black ones below do.
    const double y0 = i * 120.0 / 7.0, y1 = (i + 1) * 120.0 / 7.0;
    QRectF r(1, y0 + 0.5, w - 1.5, y1 - y0 - 1);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(168, 172, 178));
    g.setColorAt(1, QColor(232, 234, 238));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r);
    if (whites[i] == 0) {
      p.setFont(Sans(7, true));
      p.setPen(QColor(70, 74, 82));
      p.drawText(QRectF(w - 11, y0, 10, y1 - y0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("C"));
    }
  }
  const int blacks[5] = {10, 8, 6, 3, 1};
  for (int n : blacks) {
    // Note n fills the row from (11 - n) * 10: A sharp, 10, starts at 10 and C sharp, 1, at 100.
    // The key is 8 high, leaving a pixel free above and below. These come after the white keys
    // because they lie on top of them.
    const double y = (11 - n) * 10.0;
    QRectF r(0, y + 1, 16, 8);
    GradientRect(p, r, r.topLeft(), r.topRight(), QColor(10, 10, 12), 0.85, QColor(52, 55, 60),
                 QColor(24, 25, 28), 1);
  }
}

// White key of the drawn piano: 18 wide, 96 high, with its upper part narrowed
// where the black keys lie (they are drawn before it and must stay visible).
void WhiteKey(QPainter &p, int w, int h, int x0, bool pressed) {
  // Left edges of the black keys, counted from the left edge of C, like x0. The keys are 11 wide,
  // the width of the key_S pictures.
  const int blackL[5] = {11, 32, 65, 84, 104};
  double left = 0, right = w;
  for (int b : blackL) {
    const double bl = b - x0, br = b + 11 - x0;
    // A black key that starts at or before this key and reaches into it cuts its left side, one
    // that starts inside it cuts the right. For D, x0 = 18, the key at 11 gives left = 4 and the
    // one at 32 gives right = 14. E has nothing on its right and keeps the full 18.
    if (bl <= 0 && br > 0) left = br;
    if (bl > 0 && bl < w) right = bl;
  }
  QPainterPath path;
  path.moveTo(left + 0.5, 0);
  path.lineTo(right - 0.5, 0);
  // The key widens at 63.5, just below the 63 pixel black keys. The notches stay unpainted and
  // thus transparent in the PNG.
  path.lineTo(right - 0.5, 63.5);
  path.lineTo(w - 0.5, 63.5);
  path.lineTo(w - 0.5, h - 3);
  path.quadTo(w - 0.5, h - 0.5, w - 3, h - 0.5);
  path.lineTo(3, h - 0.5);
  path.quadTo(0.5, h - 0.5, 0.5, h - 3);
  path.lineTo(0.5, 63.5);
  path.lineTo(left + 0.5, 63.5);
  path.closeSubpath();
  QLinearGradient g(0, 0, 0, h);
  if (pressed) {
    g.setColorAt(0, QColor(150, 170, 196));
    g.setColorAt(0.9, QColor(196, 212, 232));
    g.setColorAt(1, QColor(160, 176, 198));
  } else {
    g.setColorAt(0, QColor(214, 216, 220));
    g.setColorAt(0.85, QColor(250, 250, 250));
    g.setColorAt(0.93, QColor(236, 237, 239));
    g.setColorAt(1, QColor(180, 182, 186));
  }
  p.setPen(QPen(QColor(40, 42, 46), 1));
  p.setBrush(g);
  p.drawPath(path);
}

void BlackKey(QPainter &p, int w, int h, bool pressed) {
  p.fillRect(QRectF(0, 0, w, h), QColor(4, 4, 5));
  const double front = pressed ? 2.0 : 6.0; // a pressed key shows less of its front
  // What the front gives up the body gains: at h = 63 the body is 56 long and the front 6 when
  // released, 60 and 2 when pressed. The last row stays dark as the key's lower edge.
  QRectF body(1, 0, w - 2, h - 1 - front);
  QLinearGradient g(body.topLeft(), body.topRight());
  g.setColorAt(0, pressed ? QColor(26, 34, 48) : QColor(22, 23, 26));
  g.setColorAt(0.45, pressed ? QColor(70, 96, 136) : QColor(84, 88, 96));
  g.setColorAt(1, pressed ? QColor(20, 26, 36) : QColor(18, 19, 21));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRect(body);
  // Glossy top strip.
  p.fillRect(QRectF(3, 2, w - 6, body.height() - 6), QColor(255, 255, 255, pressed ? 16 : 26));
  // Front edge of the key.
  QLinearGradient f(0, body.bottom(), 0, h - 1);
  f.setColorAt(0, pressed ? QColor(90, 116, 156) : QColor(120, 124, 132));
  f.setColorAt(1, QColor(12, 12, 14));
  p.setBrush(f);
  p.drawRect(QRectF(1, body.bottom(), w - 2, front));
}

void WheelSlot(QPainter &p, int w, int h) {
  p.fillRect(QRectF(0, 0, w, h), pal::panelDark);
  Recess(p, QRectF(1, 1, w - 2, h - 2), 3, QColor(10, 16, 26));
  // A thin line of light down the middle of the slot, 2 pixels wide, clear at both ends and
  // strongest halfway.
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(50, 110, 190, 0));
  g.setColorAt(0.5, QColor(50, 110, 190, 70));
  g.setColorAt(1, QColor(50, 110, 190, 0));
  p.fillRect(QRectF(w / 2.0 - 1, 4, 2, h - 8), g);
}

void WheelThumb(QPainter &p, int w, int h) {
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(190, 196, 206));
  g.setColorAt(1, QColor(88, 94, 104));
  p.fillRect(QRectF(0, 0, w, h), QColor(10, 10, 12));
  p.fillRect(QRectF(1, 1, w - 2, h - 2), g);
  // The blue mark lies across the middle, rows 4 and 5 of the 10 pixel thumb.
  p.fillRect(QRectF(1, h / 2.0 - 1, w - 2, 2), QColor(80, 170, 255));
}

void MorphPicture(QPainter &p, int w, int h) {
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(14, 20, 30));
  g.setColorAt(1, QColor(6, 8, 12));
  p.fillRect(QRectF(0, 0, w, h), g);
  // The pad uses the top-left 170 x 170: a soft glow in its middle.
  QRadialGradient glow(QPointF(85, 85), 90);
  // The glow is fully transparent from radius 90 outwards, so filling the whole picture with it
  // changes only the pad.
  glow.setColorAt(0, QColor(60, 120, 200, 60));
  glow.setColorAt(1, QColor(60, 120, 200, 0));
  p.fillRect(QRectF(0, 0, w, h), glow);
  for (int x = 0; x <= w; x += 10) {
    // Every fifth line is stronger, which gives a coarse 50 pixel grid over the fine one of 10.
    p.setPen(QPen(QColor(90, 140, 210, x % 50 == 0 ? 46 : 18), 1));
    p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, h));
  }
  for (int y = 0; y <= h; y += 10) {
    p.setPen(QPen(QColor(90, 140, 210, y % 50 == 0 ? 46 : 18), 1));
    p.drawLine(QPointF(0, y + 0.5), QPointF(w, y + 0.5));
  }
  p.setPen(QPen(QColor(120, 170, 230, 70), 1));
  // The centre cross is limited to 170 because the pad covers only that part of the 608 pixel
  // width.
  p.drawLine(QPointF(85.5, 0), QPointF(85.5, 170));
  p.drawLine(QPointF(0, 85.5), QPointF(170, 85.5));
}

void ArrowButton(QPainter &p, int w, int h, int dir) {
  QRectF r(0.5, 0.5, w - 1, h - 1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(6, 7, 9));
  p.drawRoundedRect(r.adjusted(-0.5, -0.5, 0.5, 0.5), 4, 4);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(84, 89, 98));
  g.setColorAt(1, QColor(36, 38, 43));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
  p.setPen(QPen(QColor(255, 255, 255, 60), 1));
  p.drawLine(QPointF(4, 1.5), QPointF(w - 4, 1.5));
  Arrow(p, QRectF(0, 0, w, h), dir, 7, QColor(120, 190, 255));
}

// The rotary selector: five position marks around the knob, whose frame lies at
// (18, 26); the mark of the current position is lit.
void OctaveIndicator(QPainter &p, int w, int h, int lit) {
  // The centre is again (28, 20) from the corner of the knob frame, here giving (46, 46). No panel
  // is painted, so the PNG holds just the marks.
  const QPointF c(18 + 28, 26 + 20);
  // Film frames at which the selector can stand. Taking the angle from FrameAngle, as KnobFilm
  // does, makes each mark line up with the pointer of its frame; frame 27 is the middle one,
  // straight up.
  const int frames[5] = {13, 19, 27, 34, 40};
  for (int i = 0; i < 5; ++i) {
    const double a = FrameAngle(frames[i]);
    p.setPen(QPen(pal::scale, 1.0));
    p.drawLine(Polar(c, 21.5, a), Polar(c, 23.5, a));
    // Exactly one mark lights for `lit` from 0 to 4, and none for another value.
    DrawLed(p, Polar(c, 27.5, a), 2.2, i == lit, pal::ledRed, 0.8);
  }
  Q_UNUSED(w);
  Q_UNUSED(h);
}

// ---- splash -------------------------------------------------------------------

void Splash(QPainter &p, int w, int h) {
  // Panel with a dark vignette.
  PanelFill(p, w, h);
  // At 560 x 440 the centre is (252, 154) and the radius 420, so the darkening reaches full
  // strength only around the lower right corner.
  QRadialGradient vig(QPointF(w * 0.45, h * 0.35), w * 0.75);
  vig.setColorAt(0, QColor(0, 0, 0, 0));
  vig.setColorAt(1, QColor(0, 0, 0, 150));
  p.fillRect(QRectF(0, 0, w, h), vig);
  // Frame.
  Bevel(p, QRectF(0, 0, w, h), 0, QColor(120, 126, 136), QColor(4, 4, 6));
  // Wordmark.
  QFont big = Sans(84, true, true);
  big.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  // The word is a path rather than drawn text, so one outline can serve for both the offset shadow
  // and the metal fill.
  QPainterPath word;
  word.addText(QPointF(34, 150), big, QStringLiteral("VEZ 3"));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 160));
  p.drawPath(word.translated(2, 3));
  QLinearGradient metal(0, 86, 0, 152);
  metal.setColorAt(0, QColor(250, 251, 253));
  // The two close stops turn light to dark within about 3 pixels, near y = 119, like a horizon
  // reflected in polished metal.
  metal.setColorAt(0.48, QColor(190, 196, 206));
  metal.setColorAt(0.52, QColor(140, 146, 158));
  metal.setColorAt(1, QColor(214, 220, 230));
  p.setBrush(metal);
  p.drawPath(word);
  QFont sub = Sans(15, true);
  sub.setLetterSpacing(QFont::AbsoluteSpacing, 5);
  p.setFont(sub);
  p.setPen(pal::amber);
  p.drawText(QPointF(40, 182), QStringLiteral("EDITOR \u00B7 LIBRARIAN"));
  // A glowing wave across the lower half, clear of the credits window at (372, 120).
  QPainterPath wave;
  for (int x = 0; x <= w; ++x) {
    const double t = x / double(w);
    // Two waves around y = 262: a slow one of height 26 that dies away to about 3 at the right,
    // and a fast one that grows from 0 to 8.
    const double y = 262 + 26 * std::sin(t * 2 * M_PI * 2.2) * std::exp(-2.2 * t) + 8 * std::sin(t * 2 * M_PI * 9.0) * t;
    if (x == 0) wave.moveTo(x, y); else wave.lineTo(x, y);
  }
  p.setBrush(Qt::NoBrush);
  // Four strokes from wide and faint to narrow and strong: 9.6 pixels at alpha 18 down to 2.4 at
  // alpha 72. They add up towards the middle, which makes the glow; the thin bright core follows
  // on top.
  for (int k = 4; k >= 1; --k) {
    p.setPen(QPen(QColor(92, 178, 255, 18 * (5 - k)), 1.2 * k * 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wave);
  }
  p.setPen(QPen(QColor(190, 230, 255), 1.4));
  p.drawPath(wave);
  // A row of knobs under the wave.
  for (int i = 0; i < 5; ++i) {
    // The values climb from 0.08 to 0.96, and the same f sets both pointer and arc, so the two
    // agree: 0.08 gives -113.4 degrees.
    const double f = (i * 0.22 + 0.08);
    DrawKnob(p, QPointF(64 + i * 58, 304), 13, -135 + 270 * f, f);
  }
  // Thin rule above the bottom texts.
  p.fillRect(QRectF(0, 331, w, 1), QColor(0, 0, 0, 160));
  p.fillRect(QRectF(0, 332, w, 1), QColor(255, 255, 255, 26));
}

void Placeholder(QPainter &p, int w, int h, bool horizontal) {
  // Track pieces of the sequencer scroll slider.
  p.fillRect(QRectF(0, 0, w, h), QColor(30, 32, 36));
  Recess(p, QRectF(0, 0, w, h), 2, QColor(20, 22, 26));
  Q_UNUSED(horizontal);
}

} // namespace

// Returns the frames side by side, 3080 x 56 at scale 1, with frame k starting at 56 * k. At that
// scale the working image is 12320 x 224.
QImage KnobFilm(int scale) {
  // Each frame is drawn at four times its size and reduced, so the 55 frames turn evenly.
  const int ss = 4 * scale;
  QImage big(55 * 56 * ss, 56 * ss, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the space around the knobs has to stay transparent.
  big.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is scaled, so that the drawing is
    // complete.
    QPainter p(&big);
    Prepare(p, ss);
    // The divisor 54 makes the value arc empty at the first frame and full at the last.
    for (int k = 0; k < 55; ++k) DrawKnob(p, QPointF(56 * k + 28, 20), 13.0, FrameAngle(k), k / 54.0);
  }
  return big.scaled(55 * 56 * scale, 56 * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage LogoMask() {
  // 300 x 46; painted in one colour through this mask on the top strip.
  QImage img(300, 46, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QFont big = Sans(38, true, true);
  big.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  QPainterPath word;
  word.addText(QPointF(150, 38), big, QStringLiteral("VEZ 3"));
  p.fillPath(word, Qt::black);
  // A bar of fading blocks on the left, like a level meter.
  for (int i = 0; i < 6; ++i) {
    // The blocks go from black to grey 170 while growing from 14 to 24 high. Their tops rise by as
    // much, so they share the bottom edge 38, the baseline of the word; the last ends at x = 133,
    // before the word starts at 150.
    const int g = i * 34;
    p.fillRect(QRectF(12 + i * 21, 14 + (5 - i) * 2, 16, 24 - (5 - i) * 2), QColor(g, g, g));
  }
  // Painting must be finished before the image is converted.
  p.end();
  return img.convertToFormat(QImage::Format_Grayscale8);
}

// A callback marked Bmp must cover its whole area, since the writer flattens it to opaque RGB; a
// Png one may leave parts open. An entry sets either draw or make and leaves the other empty.
std::vector<Picture> AllPictures() {
  std::vector<Picture> v;
  auto png = [&v](const char *stem, int w, int h, std::function<void(QPainter &, int, int)> f) {
    // fromLatin1 copies the stem, so callers may pass a pointer into a temporary QByteArray, as
    // the piano keys do.
    v.push_back(Picture{QString::fromLatin1(stem), Kind::Png, w, h, std::move(f), {}});
  };
  auto bmp = [&v](const char *stem, int w, int h, std::function<void(QPainter &, int, int)> f) {
    v.push_back(Picture{QString::fromLatin1(stem), Kind::Bmp, w, h, std::move(f), {}});
  };

  png("vez3_splash", 560, 440, Splash);
  // Round LEDs.
  png("IledR0", 21, 19, [](QPainter &p, int w, int h) { RoundLed(p, w, h, false, pal::ledRed, 0); });
  // The middle state: lit, but with a darker red and less glow than IledR2.
  png("IledR1", 21, 19, [](QPainter &p, int w, int h) { RoundLed(p, w, h, true, pal::ledRed.darker(150), 0.4); });
  png("IledR2", 21, 19, [](QPainter &p, int w, int h) { RoundLed(p, w, h, true, pal::ledRed, 1.0); });
  png("Ledvez3_off", 21, 19, [](QPainter &p, int w, int h) { RoundLed(p, w, h, false, pal::ledRed, 0); });
  png("Ledvez3_on", 21, 19, [](QPainter &p, int w, int h) { RoundLed(p, w, h, true, pal::ledRed, 1.0); });
  bmp("LabelVez2", 240, 18, LabelVez2);
  png("LED_Rect0", 20, 12, [](QPainter &p, int w, int h) { RectLed(p, w, h, false, false); });
  png("LED_Rect1", 20, 12, [](QPainter &p, int w, int h) { RectLed(p, w, h, true, false); });
  png("LabelBoxL", 40, 18, LabelBoxL);
  png("LabelBoxR", 14, 18, LabelBoxR);
  for (int i = 0; i < 5; ++i) {
    const QByteArray stem = "octindi_" + QByteArray::number(i + 1);
    // `i` is captured by value because the callback runs long after the loop has ended.
    png(stem.constData(), 82, 76, [i](QPainter &p, int w, int h) { OctaveIndicator(p, w, h, i); });
  }
  // The size appears twice, in the entry and in the call, and must be the same in both.
  v.push_back(Picture{QStringLiteral("ParGBack"), Kind::Bmp, 960, 630, {},
                      [](int s) { return PanelImage(960, 630, s); }});
  bmp("LED_Ch0", 20, 12, [](QPainter &p, int w, int h) { RectLed(p, w, h, false, true); });
  bmp("LED_Ch1", 20, 12, [](QPainter &p, int w, int h) { RectLed(p, w, h, true, true); });
  // Skinned buttons: the left piece is wider than any button, the right piece 10 wide.
  png("ButtSlvL", 480, 15, [](QPainter &p, int w, int h) { ButtonPiece(p, w, h, true, false, kButtonTop, kButtonBottom); });
  png("ButtSlvR", 10, 15, [](QPainter &p, int w, int h) { ButtonPiece(p, w, h, false, true, kButtonTop, kButtonBottom); });
  // A left and a right piece must share height and colours, or the shading and brushing break at
  // the join.
  png("ButtSlvL18", 480, 18, [](QPainter &p, int w, int h) { ButtonPiece(p, w, h, true, false, kButtonTop, kButtonBottom); });
  png("ButtSlvR18", 10, 18, [](QPainter &p, int w, int h) { ButtonPiece(p, w, h, false, true, kButtonTop, kButtonBottom); });
  png("msButtSlvL", 480, 16, [](QPainter &p, int w, int h) { ButtonPiece(p, w, h, true, false, kMsTop, kMsBottom); });
  png("msButtSlvR", 10, 16, [](QPainter &p, int w, int h) { ButtonPiece(p, w, h, false, true, kMsTop, kMsBottom); });
  png("msButtSlvL18", 480, 18, [](QPainter &p, int w, int h) { ButtonPiece(p, w, h, true, false, kMsTop, kMsBottom); });
  png("msButtSlvR18", 10, 18, [](QPainter &p, int w, int h) { ButtonPiece(p, w, h, false, true, kMsTop, kMsBottom); });
  png("Arrowleft", 28, 31, [](QPainter &p, int w, int h) { ArrowButton(p, w, h, 3); });
  png("Arrowright", 28, 31, [](QPainter &p, int w, int h) { ArrowButton(p, w, h, 1); });
  png("Left_Hor", 16, 16, [](QPainter &p, int w, int h) { ScrollEnd(p, w, h, 3); });
  png("right_Hor", 16, 16, [](QPainter &p, int w, int h) { ScrollEnd(p, w, h, 1); });
  bmp("Thumb_Hor", 42, 16, [](QPainter &p, int w, int h) { Thumb(p, w, h, true); });
  bmp("Thumb_Ver", 16, 42, [](QPainter &p, int w, int h) { Thumb(p, w, h, false); });
  png("Top_Ver", 16, 16, [](QPainter &p, int w, int h) { ScrollEnd(p, w, h, 0); });
  png("Bottom_Ver", 16, 16, [](QPainter &p, int w, int h) { ScrollEnd(p, w, h, 2); });
  bmp("Plistrow", 240, 48, [](QPainter &p, int w, int h) { LcdRow(p, w, h, 0.35); });
  bmp("MoLCD", 240, 62, [](QPainter &p, int w, int h) { LcdRow(p, w, h, 0.0); });
  bmp("MoLCD_sm", 240, 22, [](QPainter &p, int w, int h) { LcdRow(p, w, h, 0.0); });
  bmp("indi_p3_blank", 86, 80, IndiBlank);
  bmp("indi_p3_zero", 86, 80, IndiZero);
  bmp("indi_p3_shapes", 86, 80, IndiShapes);
  bmp("cutoffwheel", 94, 96, CutoffWheel);
  png("EnvNew", 216, 71, EnvFrame);
  png("EnvBkNew", 200, 58, EnvBackground);
  v.push_back(Picture{QStringLiteral("m_wood_L"), Kind::Bmp, 22, 740, {}, [](int s) { return Cheek(s, true); }});
  v.push_back(Picture{QStringLiteral("m_wood_R"), Kind::Bmp, 22, 740, {}, [](int s) { return Cheek(s, false); }});
  png("SendPh_up", 44, 16, SendArrow);
  png("Scroll_Slv_H", 60, 18, [](QPainter &p, int w, int h) { Placeholder(p, w, h, true); });
  png("Scroll_Slv_HL", 36, 18, [](QPainter &p, int w, int h) { SliderArrows(p, w, h, 3); });
  png("Scroll_Slv_HR", 36, 18, [](QPainter &p, int w, int h) { SliderArrows(p, w, h, 1); });
  png("Scroll_Slv_V", 18, 60, [](QPainter &p, int w, int h) { Placeholder(p, w, h, false); });
  png("Scroll_Slv_VB", 36, 18, [](QPainter &p, int w, int h) { SliderArrows(p, w, h, 2); });
  png("Scroll_Slv_VT", 36, 18, [](QPainter &p, int w, int h) { SliderArrows(p, w, h, 0); });
  bmp("SeqKeyImg", 27, 120, SeqKeys);
  png("morphpic", 608, 170, MorphPicture);
  png("lockBut", 24, 12, LockPicture);
  // The x values are the keys' places in the octave, 18 apart, in the same coordinates as the
  // black key positions in WhiteKey.
  const struct { const char *name; int x; } whites[7] = {{"C", 0}, {"D", 18}, {"E", 36}, {"F", 54},
                                                          {"G", 72}, {"A", 90}, {"B", 108}};
  for (const auto &k : whites) {
    // The callback gets its own copy of the number, as the local table is gone by the time it
    // draws.
    const int x0 = k.x;
    png(QByteArray("key_").append(k.name).append("u").constData(), 18, 96,
        [x0](QPainter &p, int w, int h) { WhiteKey(p, w, h, x0, false); });
    png(QByteArray("key_").append(k.name).append("d").constData(), 18, 96,
        [x0](QPainter &p, int w, int h) { WhiteKey(p, w, h, x0, true); });
  }
  // WhiteKey's notches are cut for this 11 x 63 size; change them together.
  bmp("key_Su", 11, 63, [](QPainter &p, int w, int h) { BlackKey(p, w, h, false); });
  bmp("key_Sd", 11, 63, [](QPainter &p, int w, int h) { BlackKey(p, w, h, true); });
  bmp("SliderVBlue", 19, 90, WheelSlot);
  bmp("ThumbBlue", 11, 10, WheelThumb);
  Q_UNUSED(SliderTrack);
  return v;
}

} // namespace resgen
