#include "platform/toolkit/Graphics.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QStringList>
#include <algorithm>

#include "platform/toolkit/Folders.h"
#include "platform/toolkit/PictureFiles.h"

namespace vez3 {

namespace {
QString &EditorFamily() {
  static QString family;
  return family;
}
} // namespace

void InitFonts() {
  if (!EditorFamily().isEmpty()) return;
  const QStringList dirs = {QStringLiteral("/usr/share/fonts/truetype/liberation2/"),
                            QStringLiteral("/usr/share/fonts/truetype/liberation/")};
  // The upright faces only, before the first text is drawn. The slanted ones
  // are the system's own faces from the same folder, found by the family's
  // name; adding them here would lengthen the start-up, and adding them later
  // empties the toolkit's font cache while windows paint (the splash's credits
  // are slanted and scroll from its first frame on).
  const QStringList files = {QStringLiteral("LiberationSans-Regular.ttf"), QStringLiteral("LiberationSans-Bold.ttf")};
  for (const QString &dir : dirs) {
    for (const QString &file : files) {
      const int id = QFontDatabase::addApplicationFont(dir + file);
      if (id >= 0 && EditorFamily().isEmpty()) {
        const QStringList fams = QFontDatabase::applicationFontFamilies(id);
        if (!fams.isEmpty()) EditorFamily() = fams.first();
      }
    }
    if (!EditorFamily().isEmpty()) break;
  }
  if (EditorFamily().isEmpty()) EditorFamily() = QStringLiteral("Liberation Sans");
}

QFont MakeFont(const QString &name, int pixelSize, bool bold, bool italic, bool underline) {
  InitFonts();
  // Every face the drawing code names maps to the one editor font. A font once
  // made is handed out again: its copies share the glyphs and metrics the
  // toolkit found for it, instead of each looking them up anew.
  (void)name;
  const int size = std::clamp(pixelSize, 1, 0xFFFF);
  const int key = size | (bold ? 1 << 16 : 0) | (italic ? 1 << 17 : 0) | (underline ? 1 << 18 : 0);
  static QHash<int, QFont> made;
  if (const auto it = made.constFind(key); it != made.constEnd()) return *it;
  QFont f(EditorFamily());
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(size);
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  // Captions, labels and values are Latin: they are laid out from the glyphs'
  // own advances, without the shaping step (a text that needs shaping is
  // still shaped). Shaping every caption of the voice editor cost about as
  // much as building its panels.
  f.setStyleStrategy(QFont::PreferNoShaping);
  made.insert(key, f);
  return f;
}

Picture::Picture(int width, int height, const QColor &fill)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied) {
  image_.fill(fill);
}

QPainter &Picture::Graphics() {
  painter_.reset();
  painter_ = std::make_unique<QPainter>(&image_);
  return *painter_;
}

void DrawText(QPainter &g, const QString &text, int x, int baselineY) {
  g.drawText(QPointF(x, baselineY), text);
}

int TextWidth(const QFont &font, const QString &text) { return QFontMetrics(font).horizontalAdvance(text); }

void DrawPicture(QPainter &g, const QImage &pic, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                 int sh) {
  if (pic.isNull() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  g.drawImage(QRectF(dx, dy, dw, dh), pic, QRectF(sx, sy, sw, sh));
}

QImage ChangeBrightness(const QImage &picture, int delta) {
  QImage out = picture.convertToFormat(QImage::Format_ARGB32);
  auto clamp = [delta](int v) { return std::clamp(v + delta, 0, 255); };
  for (int y = 0; y < out.height(); ++y) {
    auto *px = reinterpret_cast<QRgb *>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      px[x] = qRgba(clamp(qRed(px[x])), clamp(qGreen(px[x])), clamp(qBlue(px[x])), qAlpha(px[x]));
  }
  return out;
}

QImage LoadResourcePicture(const QString &fileName) {
  const QString folder = ResourceFolder();
  QImage img = DecodedPicture(folder, fileName, folder + fileName);
  if (img.isNull() && !img.load(folder + fileName)) return QImage();
  return img;
}

} // namespace vez3
