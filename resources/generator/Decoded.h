#pragma once
#include <QString>
#include <QStringList>

namespace resgen {
// Keeps every picture of `pictures` (file names in `dir`, the double-size ones
// left out: the editor loads the others) decoded beside it, and the blob's knob
// film, masked, and its logo mask too, so the editor maps them at its start
// instead of decoding them. Returns the number of copies written; throws when
// one cannot be written.
int WriteDecodedCopies(const QString &dir, const QStringList &pictures);
} // namespace resgen
