#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/model/Bytes.h"

namespace vez3 {

// One play list: 40 entries, each naming a bank (0-7) and a program (0-127)
// of the bank store by position. Every entry names a slot; a new list names
// bank 0, program 0 throughout. Entry numbers outside 0-39 are ignored (an
// empty text, 0).
class PlayListClass {
public:
  static constexpr int kEntries = 40;
  Bytes DataB; // bank of entry i
  Bytes DataP; // program of entry i

  PlayListClass() { InitializeMe(); }
  void InitializeMe();
  // "U-1 P-1" .. "F-8 P-128".
  std::string GetBnPrName(std::int64_t i) const;
  // Name and category of the program in the entry's slot; empty for a slot
  // outside the store or an empty one.
  std::string GetProgName(std::int64_t i) const;
  std::string GetCatName(std::int64_t i) const;
  void Exchange(std::int64_t a, std::int64_t b);
  void ChangeBnPr(std::int64_t i, std::int64_t bank, std::int64_t program);
  // The 40 bank bytes, then the 40 program bytes.
  Bytes RenderMe() const;
  // The stored section and a received message's payload (320 bytes): the
  // lists keep nothing of either.
  void LoadMe(std::int64_t list, const Bytes &block);
  void LoadFromSysex(std::int64_t list, const Bytes &block);
  std::int64_t GetProgNo(std::int64_t i) const;
  std::int64_t GetBankNo(std::int64_t i) const;
  // Bank and program of each entry in turn (80 bytes): the list's part of
  // the play-list message.
  Bytes SendAsSysex() const;
};

namespace Zaz_2_Module {
// Play lists 1-4; no lists until the user bank store is loaded.
extern std::array<std::shared_ptr<PlayListClass>, 4> PLAY_LIST;
// Four new lists (bank 0, program 0 throughout) in places 0-3.
void NewPlayLists();
} // namespace Zaz_2_Module

namespace PlayLists {
// The play lists answer the MIDI services: their parts of the play-list
// message, and a received message (ignored while there are no lists).
void Install();
// No lists again (tests).
void Reset();
} // namespace PlayLists

} // namespace vez3
