/*
 * Painting helpers for generated pictures, and the path that writes each picture to disk at single
 * and double size. Drawing code works in unscaled units: NewImage makes the enlarged canvas,
 * Prepare scales the painter, SaveImage encodes the result. Bevels, lamps and the knob are stacked
 * gradients, so the order of draw calls decides what stays visible. Texture noise comes from a
 * fixed hash and repeats exactly on each run.
 */
#include "Canvas.h"

#include <QFile>
#include <QFontDatabase>
#include <QImageWriter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QLinearGradient>
#include <QSaveFile>
#include <QBuffer>
#include <cmath>

namespace resgen {

QImage NewImage(int w, int h, int scale) {
  QImage img(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

void Prepare(QPainter &p, int scale) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  // Multiplies the painter's current transform, so a second call on the same painter at scale 2
  // would draw at 4 times the size.
  p.scale(scale, scale);
}

bool SaveImage(const QImage &img, const QString &path, Kind kind) {
  QImage out;
  QByteArray format;
  if (kind == Kind::Bmp) {
    // A BMP stays opaque: flatten onto black and drop the alpha channel.
    QImage flat(img.size(), QImage::Format_RGB32);
    flat.fill(Qt::black);
    QPainter p(&flat);
    p.drawImage(0, 0, img);
    p.end();
    out = flat.convertToFormat(QImage::Format_RGB888);
    format = "BMP";
  } else {
    out = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    format = "PNG";
  }
  // Bytes go to a temporary file that replaces the target only at commit, so a failed write leaves
  // an existing picture untouched.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, format);
  if (format == "PNG") writer.setCompression(9);
  if (!writer.write(out)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

// Stops at the first failure; a single-size file already saved then stays on disk and in written.
bool WritePicture(const QString &dir, const Picture &pic, QStringList &written) {
  const QString ext = pic.kind == Kind::Png ? QStringLiteral(".png") : QStringLiteral(".bmp");
  for (int scale : {1, 2}) {
    QImage img;
    if (pic.make) {
      img = pic.make(scale);
    } else {
      img = NewImage(pic.width, pic.height, scale);
      QPainter p(&img);
      Prepare(p, scale);
      pic.draw(p, pic.width, pic.height);
    }
    // A make callback returns finished pixels, so its size is checked: a picture 40 wide must be
    // 80 wide at scale 2.
    if (img.width() != pic.width * scale || img.height() != pic.height * scale) return false;
    const QString name = pic.stem + (scale == 2 ? QStringLiteral("@2x") : QString()) + ext;
    if (!SaveImage(img, dir + QLatin1Char('/') + name, pic.kind)) return false;
    written << name;
  }
  return true;
}

// Mixes the coordinates in wrapping unsigned arithmetic, so negative ones are fine, then divides
// the low 24 bits by 2^24: the result is at least 0 and below 1.
double Hash01(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return (h & 0xFFFFFFu) / double(0x1000000);
}

// Needs a running QGuiApplication. For each face the first folder that has it wins; a face found
// in neither is skipped without an error.
void LoadFonts() {
  for (const char *f : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                        "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"}) {
    for (const char *dir : {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"}) {
      const QString path = QString::fromLatin1(dir) + QString::fromLatin1(f);
      if (QFile::exists(path)) {
        QFontDatabase::addApplicationFont(path);
        break;
      }
    }
  }
}

QFont Sans(double px, bool bold, bool italic) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(static_cast<int>(std::lround(px)));
  f.setBold(bold);
  f.setItalic(italic);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

// Alpha is mixed too: 40 towards 80 at 0.25 is 50. Keep t within 0 to 1, or a channel may leave
// QColor's range.
QColor Mix(const QColor &a, const QColor &b, double t) {
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()),
                m(a.alpha(), b.alpha()));
}

void Bevel(QPainter &p, const QRectF &r, double radius, const QColor &hi, const QColor &lo) {
  // A raised edge: light from the top left, shade at the bottom right.
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, hi);
  g.setColorAt(0.5, Mix(hi, lo, 0.5));
  g.setColorAt(1, lo);
  p.setPen(QPen(QBrush(g), 1));
  p.setBrush(Qt::NoBrush);
  // Inset by half the pen width, the stroke stays inside r. The pen and brush are not restored, so
  // the caller gets them changed.
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void Recess(QPainter &p, const QRectF &r, double radius, const QColor &fill) {
  // A sunken well: dark upper lip, faint highlight along the lower edge.
  p.setPen(Qt::NoPen);
  // Three layers: at height 20 the highlight spans 0 to 20, the dark 0 to 19 and the fill 1 to 19,
  // so one unit of highlight shows at the bottom and one of dark at the top.
  p.setBrush(QColor(255, 255, 255, 26));
  p.drawRoundedRect(r, radius, radius);
  p.setBrush(QColor(0, 0, 0, 200));
  p.drawRoundedRect(r.adjusted(0, 0, 0, -1), radius, radius);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, fill.darker(125));
  g.setColorAt(0.35, fill);
  g.setColorAt(1, fill.lighter(108));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), std::max(0.0, radius - 1), std::max(0.0, radius - 1));
}

void DrawLed(QPainter &p, const QPointF &c, double r, bool lit, const QColor &colour, double glow) {
  p.save();
  p.setPen(Qt::NoPen);
  // Bezel.
  QLinearGradient bez(c + QPointF(0, -r - 2), c + QPointF(0, r + 2));
  bez.setColorAt(0, QColor(8, 8, 9));
  bez.setColorAt(1, QColor(92, 96, 104));
  p.setBrush(bez);
  p.drawEllipse(c, r + 1.6, r + 1.6);
  if (lit) {
    if (glow > 0) {
      // Painted after the bezel so the glow spills over it, and before the body, which covers its
      // middle. With r 5 it reaches 11; glow 1 gives a centre alpha of 110.
      QRadialGradient halo(c, r * 2.2);
      QColor h = colour;
      h.setAlpha(static_cast<int>(110 * glow));
      halo.setColorAt(0, h);
      h.setAlpha(0);
      halo.setColorAt(1, h);
      p.setBrush(halo);
      p.drawEllipse(c, r * 2.2, r * 2.2);
    }
    QRadialGradient body(c + QPointF(-r * 0.25, -r * 0.3), r * 1.2);
    body.setColorAt(0, QColor(255, 250, 235));
    body.setColorAt(0.3, colour.lighter(125));
    body.setColorAt(0.8, colour);
    body.setColorAt(1, colour.darker(160));
    p.setBrush(body);
  } else {
    QRadialGradient body(c + QPointF(-r * 0.25, -r * 0.3), r * 1.2);
    body.setColorAt(0, Mix(colour, QColor(40, 40, 40), 0.55));
    body.setColorAt(0.6, Mix(colour.darker(400), QColor(20, 20, 20), 0.5));
    body.setColorAt(1, QColor(12, 10, 10));
    p.setBrush(body);
  }
  p.drawEllipse(c, r, r);
  // Lens reflection.
  QRadialGradient glint(c + QPointF(-r * 0.35, -r * 0.45), r * 0.55);
  glint.setColorAt(0, QColor(255, 255, 255, lit ? 200 : 90));
  glint.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(glint);
  p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.45), r * 0.55, r * 0.45);
  p.restore();
}

void Triangle(QPainter &p, const QPointF &a, const QPointF &b, const QPointF &c, const QColor &fill) {
  QPainterPath path;
  path.moveTo(a);
  path.lineTo(b);
  path.lineTo(c);
  path.closeSubpath();
  p.fillPath(path, fill);
}

void TextCentred(QPainter &p, const QRectF &box, const QString &text, const QFont &f, const QColor &c) {
  p.save();
  p.setFont(f);
  p.setPen(c);
  p.drawText(box, Qt::AlignCenter, text);
  p.restore();
}

QRgb PanelTexel(int x, int y) {
  // Adding 20 brings negative remainders back in range: x of -1 gives 19, so the 20 by 10 tile
  // repeats in both directions.
  const int px = ((x % 20) + 20) % 20;
  const int py = ((y % 10) + 10) % 10;
  // Horizontal brushing: each row's grain is smoothed along x (wrapping at 20).
  double grain = 0;
  for (int k = -3; k <= 3; ++k) grain += Hash01((px + k + 20) % 20, py, 11) * (4 - std::abs(k));
  // The weights 1, 2, 3, 4, 3, 2, 1 sum to 16, so grain stays within 0 to 1.
  grain /= 16.0;
  const double row = Hash01(0, py, 29);
  const double speck = Hash01(px, py, 47);
  // Each term is centred on zero, so v stays within 6.5 levels either side of the panel colour.
  const double v = (row - 0.5) * 5.0 + (grain - 0.5) * 6.0 + (speck - 0.5) * 2.0;
  auto ch = [v](int base, double k) { return std::clamp(static_cast<int>(std::lround(base + v * k)), 0, 255); };
  return qRgb(ch(pal::panel.red(), 1.0), ch(pal::panel.green(), 1.0), ch(pal::panel.blue(), 1.05));
}

// Angles run clockwise from straight up: 90 gives the point r to the right of c.
QPointF Polar(const QPointF &c, double r, double angleDeg) {
  const double a = angleDeg * M_PI / 180.0;
  return QPointF(c.x() + r * std::sin(a), c.y() - r * std::cos(a));
}

// Steps of 5 degrees: k 0 gives -135, 27 gives 0 and 54 gives 135.
double FrameAngle(int k) { return -135.0 + 270.0 * k / 54.0; }

// angle turns the pointer and knurling while fraction lights the track; nothing here ties them, so
// the caller keeps angle at -135 + 270 * fraction. The glow reaches capR + 6.4 from c.
void DrawKnob(QPainter &p, const QPointF &c, double capR, double angle, double fraction) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  const double trackR = capR + 4.3;
  // Value track: a dark groove, lit from the minimum up to the pointer.
  QRectF arcBox(c.x() - trackR, c.y() - trackR, trackR * 2, trackR * 2);
  QPen groove(QColor(8, 9, 11), 2.6, Qt::SolidLine, Qt::RoundCap);
  p.setPen(groove);
  // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock; 225 degrees there
  // is -135 in Polar, and the negative span runs clockwise.
  p.drawArc(arcBox, (90 + 135) * 16, -270 * 16);
  // At zero the round cap would still leave a lit dot, so the arc is skipped.
  if (fraction > 0.0005) {
    QColor lit(92, 178, 255);
    QPen glowPen(QColor(lit.red(), lit.green(), lit.blue(), 70), 4.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(glowPen);
    p.drawArc(arcBox, (90 + 135) * 16, static_cast<int>(std::lround(-270.0 * fraction * 16)));
    p.setPen(QPen(lit, 1.9, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(arcBox, (90 + 135) * 16, static_cast<int>(std::lround(-270.0 * fraction * 16)));
  }
  // Drop shadow under the knob.
  p.setPen(Qt::NoPen);
  QRadialGradient shadow(c + QPointF(0.8, 1.6), capR + 2.2);
  shadow.setColorAt(0.75, QColor(0, 0, 0, 170));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  p.setBrush(shadow);
  p.drawEllipse(c + QPointF(0.8, 1.6), capR + 2.2, capR + 2.2);
  // Skirt: fixed light from the top left.
  QLinearGradient skirt(c + QPointF(-capR, -capR), c + QPointF(capR, capR));
  skirt.setColorAt(0, QColor(104, 108, 116));
  skirt.setColorAt(0.45, QColor(46, 48, 54));
  skirt.setColorAt(1, QColor(14, 15, 17));
  p.setBrush(skirt);
  p.drawEllipse(c, capR, capR);
  // Knurling that turns with the knob.
  p.setPen(QPen(QColor(0, 0, 0, 120), 0.7));
  for (int i = 0; i < 24; ++i) {
    // Ticks sit 15 degrees apart, so with FrameAngle's 5 degree steps the pattern repeats after
    // three frames.
    const double a = angle + i * 15.0;
    p.drawLine(Polar(c, capR * 0.80, a), Polar(c, capR * 0.98, a));
  }
  // Cap.
  const double topR = capR * 0.74;
  p.setPen(Qt::NoPen);
  QLinearGradient cap(c + QPointF(0, -topR), c + QPointF(0, topR));
  cap.setColorAt(0, QColor(92, 96, 104));
  cap.setColorAt(1, QColor(30, 32, 36));
  p.setBrush(cap);
  p.drawEllipse(c, topR, topR);
  QRadialGradient sheen(c + QPointF(-topR * 0.3, -topR * 0.45), topR * 1.1);
  sheen.setColorAt(0, QColor(255, 255, 255, 60));
  sheen.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(sheen);
  p.drawEllipse(c, topR, topR);
  p.setPen(QPen(QColor(255, 255, 255, 38), 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, topR - 0.4, topR - 0.4);
  // Pointer: a white line from near the centre through the skirt.
  p.setPen(QPen(QColor(0, 0, 0, 140), 2.8, Qt::SolidLine, Qt::RoundCap));
  // The dark copy goes first, shifted down and right, so it shows as the white line's shadow.
  p.drawLine(Polar(c, capR * 0.22, angle) + QPointF(0.4, 0.6), Polar(c, capR * 0.95, angle) + QPointF(0.4, 0.6));
  p.setPen(QPen(QColor(246, 246, 246), 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(Polar(c, capR * 0.22, angle), Polar(c, capR * 0.95, angle));
  p.restore();
}

} // namespace resgen
