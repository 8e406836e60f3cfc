#pragma once
#include <cstdint>

namespace vez3::ValueRanges {

// Whether every value of a 4096-byte program image that the parameter
// catalogue gives a range lies in that range: the one-byte values as they
// are stored, the four 16-bit ones (oscillator pitch, cutoff) read from their
// low and high bytes. Bytes without a parameter (the name, the category, the
// step sequence) are not looked at.
bool AllInRange(const std::uint8_t *image);

// The offset of the high byte of the 16-bit value whose low byte is at
// `low` (oscillator pitch 3 to 5 with 6 to 8, cutoff 52 with 53); -1 for the
// others, held in one byte.
int HighByteOf(int low);

} // namespace vez3::ValueRanges
