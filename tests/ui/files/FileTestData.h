#pragma once
// Program images and file helpers shared by the file window tests.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/model/Bytes.h"
#include "support/ProgramImages.h"

namespace vez3::testing_ui_files {

// A 4096-byte program with a name and a category drawn from the seed, every
// value the catalogue gives a range within it.
inline Bytes Image(int seed) {
  Bytes b(4096);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((i * 3 + seed) & 0x7F);
  for (int i = 0; i < 20; ++i) b[321 + i] = static_cast<std::uint8_t>('a' + (seed + i) % 26);
  b[341] = static_cast<std::uint8_t>(seed % 26);
  return sim::ValuesInRange(b, seed);
}
inline Bytes Read(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
inline void Write(const std::filesystem::path &p, const Bytes &b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
}

} // namespace vez3::testing_ui_files
