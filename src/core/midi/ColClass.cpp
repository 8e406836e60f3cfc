/*
 * Stores each pair at the same index of two parallel arrays, with Count as the next free slot.
 */
#include "core/midi/ColClass.h"

namespace vez3 {

void ColClass::Add(std::int64_t number, std::int64_t value) {
  if (Count >= kSlots) return;
  A[static_cast<std::size_t>(Count)] = number;
  B[static_cast<std::size_t>(Count)] = value;
  ++Count;
}

void ColClass::Remove() {
  if (Count <= 0) return;
  // Shifting keeps the oldest pair at index 0, where set_NRPNS reads it: with Count 3, slots 1 and
  // 2 move to 0 and 1.
  for (int i = 0; i + 1 < Count; ++i) {
    A[static_cast<std::size_t>(i)] = A[static_cast<std::size_t>(i) + 1];
    B[static_cast<std::size_t>(i)] = B[static_cast<std::size_t>(i) + 1];
  }
  --Count;
}

} // namespace vez3
