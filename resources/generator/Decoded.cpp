/*
 * Decodes the finished pictures once and stores each result beside its source. WriteDecodedCopies
 * handles the listed files first, then reads basicrez.dat, so both must already lie in the folder.
 * Cut takes a piece out of that blob and Keep stores it, and a failure in either leaves the call
 * by an exception.
 */
#include "Decoded.h"

#include "platform/toolkit/PictureFiles.h"
#include "ui/controls/KnobImages.h"

#include <QFile>
#include <QImage>
#include <stdexcept>

namespace resgen {
namespace {

void Keep(const QString &dir, const QString &name, const QString &source, const QImage &picture) {
  if (picture.isNull() || !vez3::WriteDecodedPicture(dir, name, source, picture))
    throw std::runtime_error("cannot keep the decoded copy of " + name.toStdString());
}

// The length check comes first because fromData reads straight from the blob's memory; undecodable
// bytes give a null image.
QImage Cut(const QByteArray &blob, int offset, int length) {
  if (blob.size() < offset + length) throw std::runtime_error("the picture blob is too short");
  return QImage::fromData(reinterpret_cast<const uchar *>(blob.constData()) + offset, length);
}

} // namespace

int WriteDecodedCopies(const QString &dir, const QStringList &pictures) {
  int kept = 0;
  for (const QString &name : pictures) {
    if (name.contains(QLatin1String("@2x"))) continue;
    const QString path = dir + QLatin1Char('/') + name;
    Keep(dir, name, path, QImage(path));
    ++kept;
  }
  using namespace vez3::BasicRez;
  const QString blobPath = dir + QStringLiteral("/basicrez.dat");
  QFile f(blobPath);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the picture blob back");
  const QByteArray blob = f.readAll();
  Keep(dir, QLatin1String(kDecodedFilm), blobPath,
       vez3::ApplyMask(Cut(blob, kFilmOffset, kFilmLength), Cut(blob, kMaskOffset, kMaskLength)));
  Keep(dir, QLatin1String(kDecodedLogo), blobPath, Cut(blob, kLogoOffset, kLogoLength));
  return kept + 2;
}

} // namespace resgen
