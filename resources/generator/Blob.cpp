/*
 * Draws the knob film once at scale 1, splits it into opaque colours and an inverted alpha mask,
 * encodes both and the logo mask as PNG, and copies each into its own range of a zero-filled
 * array. A picture that cannot be encoded or outgrows its range throws, so no partial blob is
 * returned.
 */
#include "Blob.h"

#include "Pictures.h"

#include <QBuffer>
#include <QImageWriter>
#include <stdexcept>

namespace resgen {
namespace {

constexpr int kBlobSize = 1420429;
struct Slot {
  int offset;
  int length;
};
// The ranges abut: 4096 + 519286 = 523382, and 523382 + 519286 = 1042668. The last ends at
// 1084122, inside kBlobSize; Place relies on that, since it checks only the length.
constexpr Slot kFilm{4096, 519286};
constexpr Slot kFilmMask{523382, 519286};
constexpr Slot kLogo{1042668, 41454};

QByteArray EncodePng(const QImage &img) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  QImageWriter w(&buf, "PNG");
  w.setCompression(9);
  if (!w.write(img)) throw std::runtime_error("could not encode a picture of the blob");
  return bytes;
}

void Place(QByteArray &blob, const Slot &slot, const QByteArray &bytes, const char *what) {
  if (bytes.size() > slot.length)
    throw std::runtime_error(std::string(what) + " does not fit its place in the picture blob");
  std::copy(bytes.begin(), bytes.end(), blob.begin() + slot.offset);
}

} // namespace

QImage FilmColours(const QImage &film) {
  // Straight alpha, so a half-transparent red comes out as full 255, 0, 0 rather than darkened;
  // the mask carries the transparency.
  QImage argb = film.convertToFormat(QImage::Format_ARGB32);
  QImage out(argb.size(), QImage::Format_RGB888);
  for (int y = 0; y < argb.height(); ++y) {
    const auto *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
    uchar *dst = out.scanLine(y);
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb c = qAlpha(src[x]) ? src[x] : qRgb(0, 0, 0);
      dst[3 * x] = static_cast<uchar>(qRed(c));
      dst[3 * x + 1] = static_cast<uchar>(qGreen(c));
      dst[3 * x + 2] = static_cast<uchar>(qBlue(c));
    }
  }
  return out;
}

QImage FilmMask(const QImage &film) {
  QImage argb = film.convertToFormat(QImage::Format_ARGB32);
  QImage out(argb.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < argb.height(); ++y) {
    const auto *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
    uchar *dst = out.scanLine(y);
    // Inverted alpha: 255 gives 0, 64 gives 191.
    for (int x = 0; x < argb.width(); ++x) dst[x] = static_cast<uchar>(255 - qAlpha(src[x]));
  }
  return out;
}

QByteArray MakeBlob() {
  QByteArray blob(kBlobSize, '\0');
  const QImage film = KnobFilm(1);
  Place(blob, kFilm, EncodePng(FilmColours(film)), "The knob film");
  Place(blob, kFilmMask, EncodePng(FilmMask(film)), "The knob film's mask");
  Place(blob, kLogo, EncodePng(LogoMask()), "The logo mask");
  return blob;
}

} // namespace resgen
