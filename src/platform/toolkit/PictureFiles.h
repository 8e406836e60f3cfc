#pragma once
// Pictures as files: masks applied to decoded pictures, and the decoded copies
// the resource generator keeps beside the shipped pictures (see PixelFiles.h).
// Needs nothing of the editor but the toolkit's pictures, so the generator
// builds it too.
#include <QImage>
#include <QString>

namespace vez3 {

// Applies a mask where black is opaque and white transparent (grey levels
// in between give partial alpha). The mask is scaled to the picture.
QImage ApplyMask(QImage picture, const QImage &mask);

// The decoded copy of `name` in `folder`, made from `sourcePath` as that file
// is now, mapped read-only (drawing into it draws into a copy); a null image
// when there is no such copy or it is damaged.
QImage DecodedPicture(const QString &folder, const QString &name, const QString &sourcePath);
// Keeps `picture` as the decoded copy of `name` in `folder`, stamped with what
// `sourcePath` is now. Only 32-bit and 8-bit grey pictures are kept.
bool WriteDecodedPicture(const QString &folder, const QString &name, const QString &sourcePath,
                         const QImage &picture);

} // namespace vez3
