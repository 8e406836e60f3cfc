#pragma once
#include <array>
#include <cstdint>

namespace vez3 {

// First-in, first-out queue of received parameter changes: (NRPN number, value)
// pairs, A(0)/B(0) the oldest. It holds at most 2001 pairs; a pair added to a
// full queue is dropped.
class ColClass {
public:
  static constexpr int kSlots = 2001;

  std::array<std::int64_t, kSlots> A{};
  std::array<std::int64_t, kSlots> B{};
  int Count = 0;

  void Add(std::int64_t number, std::int64_t value);
  // Drops the oldest pair; nothing when empty.
  void Remove();
};

} // namespace vez3
