/*
 * Combines pictures with masks and moves decoded pixels between images and mapped files. Reading
 * wraps the mapped memory in an image without copying it, and the image then owns the mapping.
 * Reading and writing accept the same few pixel formats, through one table of sizes.
 */
#include "platform/toolkit/PictureFiles.h"

#include "platform/os/PixelFiles.h"

#include <utility>

namespace vez3 {

namespace {

// The formats a decoded copy may hold, with their bytes per pixel.
int BytesPerPixel(int format) {
  switch (format) {
  case QImage::Format_RGB32:
  case QImage::Format_ARGB32:
  case QImage::Format_ARGB32_Premultiplied:
    return 4;
  case QImage::Format_Grayscale8:
    return 1;
  default:
    return 0;
  }
}

// Called by the toolkit when the last image sharing the pixels goes.
void Release(void *mapping) {
  auto *m = static_cast<PixelFiles::Mapped *>(mapping);
  PixelFiles::Unmap(*m);
  delete m;
}

std::string Path(const QString &folder, const QString &name) {
  return PixelFiles::PathFor(folder.toStdString(), name.toStdString());
}

} // namespace

QImage ApplyMask(QImage picture, const QImage &mask) {
  // An opaque 32-bit picture handed over takes its alpha in place.
  QImage out = std::move(picture);
  if (out.format() == QImage::Format_RGB32)
    out.reinterpretAsFormat(QImage::Format_ARGB32);
  else
    out = out.convertToFormat(QImage::Format_ARGB32);
  if (mask.isNull()) return out;
  const QImage scaled = mask.size() == out.size() ? mask : mask.scaled(out.size());
  // A grey mask is read as it is; any other is made 32-bit and its grey is the
  // mean of red, green and blue.
  const bool grey = scaled.format() == QImage::Format_Grayscale8;
  const QImage m = grey ? scaled : scaled.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto *px = reinterpret_cast<QRgb *>(out.scanLine(y));
    const uchar *line = m.constScanLine(y);
    for (int x = 0; x < out.width(); ++x) {
      int level;
      if (grey) {
        level = line[x];
      } else {
        const QRgb mk = reinterpret_cast<const QRgb *>(line)[x];
        level = (qRed(mk) + qGreen(mk) + qBlue(mk)) / 3;
      }
      // The mask level scales the alpha that is already there: alpha 128 under level 55 becomes
      // 128 * 200 / 255 = 100. Level 0 keeps it, level 255 clears it.
      const int alpha = qAlpha(px[x]) * (255 - level) / 255;
      px[x] = (px[x] & 0x00FFFFFFu) | (static_cast<QRgb>(alpha) << 24);
    }
  }
  return out;
}

QImage DecodedPicture(const QString &folder, const QString &name, const QString &sourcePath) {
  PixelFiles::Mapped m = PixelFiles::Map(Path(folder, name), sourcePath.toStdString());
  if (!m) return QImage();
  const PixelFiles::Layout l = m.layout;
  // The format number comes from the file, so it must be a known one and agree with the stored
  // pixel size before it is cast to an image format.
  if (BytesPerPixel(l.format) == 0 || BytesPerPixel(l.format) != l.bytesPerPixel) {
    PixelFiles::Unmap(m);
    return QImage();
  }
  // The mapping moves to the heap because the image outlives this call; Release gets this pointer
  // back.
  auto *kept = new PixelFiles::Mapped(std::move(m));
  return QImage(kept->pixels, l.width, l.height, l.bytesPerLine, static_cast<QImage::Format>(l.format), Release, kept);
}

bool WriteDecodedPicture(const QString &folder, const QString &name, const QString &sourcePath,
                         const QImage &picture) {
  const int bytes = BytesPerPixel(picture.format());
  if (picture.isNull() || bytes == 0) return false;
  // The line length is stored on its own, as lines can be padded: a grey picture 5 pixels wide may
  // take 8 bytes a line.
  const PixelFiles::Layout l{picture.width(), picture.height(), static_cast<int>(picture.bytesPerLine()), bytes,
                             static_cast<int>(picture.format())};
  return PixelFiles::Write(Path(folder, name), sourcePath.toStdString(), l, picture.constBits());
}

} // namespace vez3
