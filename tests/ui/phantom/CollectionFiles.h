#pragma once
// The Phantom banks file of the data folder, and banks to write into it, for
// the tests that start the editor over a collection an earlier run wrote.
#include <QByteArray>
#include <QString>
#include <string>

#include "core/model/P3_program.h"
#include "platform/toolkit/Folders.h"
#include "support/ProgramImages.h"

namespace vez3::phantomfiles {

inline QString Collection() { return DataFolder(true) + QStringLiteral("p3phantombanks.dat"); }

// A bank of 128 programs named prefix 1 ... prefix 128, every value in its range.
inline Bytes Bank(std::uint8_t fill, const std::string &prefix) {
  Bytes out;
  for (int i = 0; i < 128; ++i) {
    P3_program p;
    p.SetData(sim::ValuesInRange(Bytes(4096, fill), fill));
    p.SetNameA(prefix + " " + std::to_string(i + 1));
    p.SetCat(3);
    const Bytes b = p.GetData();
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

inline QByteArray Q(const Bytes &b) {
  return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}
inline Bytes B(const QByteArray &q) { return Bytes(q.begin(), q.end()); }

} // namespace vez3::phantomfiles
