#pragma once
#include <QByteArray>
#include <QImage>

namespace resgen {
// The picture blob: the knob film strip, its mask and the logo mask, each an
// encoded picture at its fixed place, the rest of the file zero.
QByteArray MakeBlob();
// The film's colours (alpha dropped) and its mask (black where opaque).
QImage FilmColours(const QImage &film);
QImage FilmMask(const QImage &film);
} // namespace resgen
