#pragma once
// Programs drawn at random from a seed, as the editor may hold them: names
// received from the synthesizer keep every byte, and a user may name a
// program like any marker of the editor's files. Header only: the core's
// tests use it too.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>

#include "core/model/Bytes.h"

namespace vez3::sim {

// The markers of the editor's own files, each a name a user may type.
inline constexpr const char *kFileMarkers[] = {
    "Vez 3   Data>", "<Vez 3   Data", "VEZ 3  pList>", "<VEZ 3  pList", "VEZ 3   Libr>", "<VEZ 3   Libr", "Vez3SeqTempl>",
    "<Vez3SeqTempl", "Vez3FltTempl>", "<Vez3FltTempl", "Vez3ArpTempl>", "<Vez3ArpTempl", "endofbanks"};

// A program with every byte drawn at random but its category (0 to 25, as the
// editor keeps it): its name is `name` padded with blanks, or, without one,
// 20 random bytes, the first of them 00h for every third `index`.
inline Bytes RandomProgram(std::mt19937 &rng, int index, const char *name = nullptr) {
  Bytes b(4096);
  for (auto &c : b) c = static_cast<std::uint8_t>(rng() & 0xFF);
  if (name) {
    std::fill(b.begin() + 321, b.begin() + 341, ' ');
    std::copy(name, name + std::strlen(name), b.begin() + 321);
  } else if (index % 3 == 0) {
    b[321] = 0;
  }
  b[341] = static_cast<std::uint8_t>(rng() % 26);
  return b;
}

} // namespace vez3::sim
