#pragma once
// Programs drawn at random from a seed, as the editor may hold them: names
// received from the synthesizer keep every byte, and a user may name a
// program like any marker of the editor's files. Header only: the core's
// tests use it too.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "core/model/Bytes.h"
#include "core/params/ParamTable.h"
#include "core/params/ValueRanges.h"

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

// A program as the synthesizer sends one: every byte drawn at random, but
// each value the parameter catalogue gives a range drawn within it and the
// category 0 to 25; one in ten named like one of the markers, the others'
// names any 20 bytes (a received name keeps every byte it came with).
inline Bytes ReceivedProgram(std::mt19937 &rng) {
  const auto between = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Bytes image(4096);
  for (auto &b : image) b = std::uint8_t(between(0, 255));
  for (std::size_t i = 0; i < VEZ3_Module::kParamRowCount; ++i) {
    const VEZ3_Module::ParamRow &r = VEZ3_Module::kParamRows[i];
    const int value = between(r.Min, r.Max);
    image[std::size_t(r.xIndex)] = std::uint8_t(value % 256);
    if (const int high = ValueRanges::HighByteOf(r.xIndex); high >= 0) image[std::size_t(high)] = std::uint8_t(value / 256);
  }
  image[341] = std::uint8_t(between(0, 25));
  if (between(0, 9) == 0) {
    const char *marker = kFileMarkers[between(0, int(std::size(kFileMarkers)) - 1)];
    std::memcpy(image.data() + 321, marker, std::strlen(marker));
  }
  return image;
}

// A program as the synthesizer holds one, drawn from `seed` as
// ReceivedProgram draws it, named `name` (padded with blanks to 20 bytes).
inline Bytes NamedProgram(std::uint32_t seed, const std::string &name) {
  std::mt19937 rng(seed);
  Bytes image = ReceivedProgram(rng);
  const std::string padded = (name + std::string(20, ' ')).substr(0, 20);
  std::copy(padded.begin(), padded.end(), image.begin() + 321);
  return image;
}

} // namespace vez3::sim
