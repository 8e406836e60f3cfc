#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vez3::ValueRanges {

// Whether every value of a 4096-byte program image that the parameter
// catalogue gives a range lies in that range: the one-byte values as they
// are stored, the four 16-bit ones (oscillator pitch, cutoff) read from their
// low and high bytes. Bytes without a parameter (the name, the category, the
// step sequence) are not looked at.
bool AllInRange(const std::uint8_t *image);
// The first value of the image outside its range, for the user ("its
// parameter 11 (SHAPE) is 70, outside 0 to 69"); empty when AllInRange.
std::string OutOfRange(const std::uint8_t *image);
// How many of the image's values that have a range lie outside it, and how
// many values have one.
struct Outside {
  std::size_t count = 0, of = 0;
};
Outside CountOutside(const std::uint8_t *image);

// The four 16-bit values of a program image, each as the offsets of its low
// and its high byte: the oscillator pitches (3 to 5 with 6 to 8) and the
// cutoff (52 with 53).
inline constexpr std::array<std::array<int, 2>, 4> kWideValues{{{3, 6}, {4, 7}, {5, 8}, {52, 53}}};

// The offset of the high byte of the 16-bit value whose low byte is at
// `low`; -1 for the others, held in one byte.
constexpr int HighByteOf(std::int64_t low) {
  for (const auto &pair : kWideValues)
    if (pair[0] == low) return pair[1];
  return -1;
}

} // namespace vez3::ValueRanges
