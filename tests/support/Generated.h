#pragma once
// What the generated, seeded tests share: the first seed (VEZ3_SEED, else
// the test's own, so a failure printed with its seed can be run again), a
// number in a range and random bytes.
#include <cstdint>
#include <cstdlib>
#include <random>

#include "core/model/Bytes.h"

namespace vez3::generated {

inline std::uint32_t FirstSeed(std::uint32_t own) {
  const char *seed = std::getenv("VEZ3_SEED");
  return seed != nullptr ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : own;
}

inline int Between(std::mt19937 &rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

inline Bytes RandomBytes(std::mt19937 &rng, std::size_t n) {
  Bytes b(n);
  for (auto &c : b) c = static_cast<std::uint8_t>(Between(rng, 0, 255));
  return b;
}

} // namespace vez3::generated
