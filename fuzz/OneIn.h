#pragma once
// For fuzz targets that take a slow path for a few inputs only: true for
// about one input in n, chosen by a hash of the whole input, so the same input
// always takes the same path and a mutation of one that does seldom still
// does.
#include <cstddef>
#include <cstdint>

namespace vez3::fuzz {

inline bool OneIn(const std::uint8_t *data, std::size_t size, std::uint32_t n) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h % n == 0;
}

} // namespace vez3::fuzz
