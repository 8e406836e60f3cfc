/*
 * Draws bounded random integers from one shared generator, built on first use and replaceable
 * afterwards.
 */
#include "core/app/Random.h"

namespace vez3 {

MersenneRandom::MersenneRandom() : engine_(std::random_device{}()) {}
MersenneRandom::MersenneRandom(uint32_t seed) : engine_(seed) {}

int MersenneRandom::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

namespace {
std::unique_ptr<IRandom> &Current() {
  static std::unique_ptr<IRandom> current = std::make_unique<MersenneRandom>();
  return current;
}
} // namespace

IRandom &Random() { return *Current(); }
// Null brings back a system-seeded generator, so Random() can dereference. The former object is
// destroyed here.
void SetRandom(std::unique_ptr<IRandom> random) {
  Current() = random ? std::move(random) : std::make_unique<MersenneRandom>();
}

} // namespace vez3
