#pragma once
// The traffic of the MIDI end-to-end tests, shared by both ends.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

using Message = std::vector<uint8_t>;

constexpr size_t DumpSize = 4695;

// A program dump of 4695 bytes whose contents depend on `index`.
inline Message Dump(int index) {
  Message m{0xF0, 0x01, 0x31, 0x02, static_cast<uint8_t>((index / 128) & 7), static_cast<uint8_t>(index % 128)};
  while (m.size() < DumpSize - 1) m.push_back(static_cast<uint8_t>((index * 7 + m.size() * 13) & 0x7F));
  m.push_back(0xF7);
  return m;
}

// An NRPN parameter change: four control changes on channel 1.
inline std::vector<Message> Nrpn(int parameter, int value) {
  return {{0xB0, 99, static_cast<uint8_t>((parameter >> 7) & 0x7F)},
          {0xB0, 98, static_cast<uint8_t>(parameter & 0x7F)},
          {0xB0, 6, static_cast<uint8_t>((value >> 7) & 0x7F)},
          {0xB0, 38, static_cast<uint8_t>(value & 0x7F)}};
}

inline std::vector<Message> DumpWithNrpn(int index) {
  std::vector<Message> all{Dump(index)};
  for (Message &m : Nrpn(index * 31 % 4096, index * 17 % 16384)) all.push_back(m);
  return all;
}

// What a sequence of messages adds up to, in order.
struct Summary {
  size_t messages = 0, bytes = 0, dumps = 0, odd = 0;
  uint64_t hash = 14695981039346656037ull;

  void Add(const Message &m) {
    ++messages;
    bytes += m.size();
    for (uint8_t b : m) { hash ^= b; hash *= 1099511628211ull; }
    if (!m.empty() && m[0] == 0xF0) {
      if (m.size() == DumpSize && m.back() == 0xF7) ++dumps;
      else ++odd; // merged, cut or otherwise damaged
    }
  }
  std::string Text() const {
    std::ostringstream s;
    s << "messages=" << messages << " bytes=" << bytes << " hash=" << hash << " dumps=" << dumps << " odd=" << odd;
    return s.str();
  }
};

} // namespace e2e
