/*
 * Keeps each list as two parallel byte arrays, banks and programs, and resolves an entry to a slot
 * of the bank store only when its name or category is asked for. The four shared lists start as
 * null pointers, NewPlayLists fills them and Reset drops them. Install gives the MIDI services
 * callbacks that look a list up when called, so it may run before the lists exist.
 */
#include "core/banks/PlayListClass.h"

#include <utility>

#include "core/midi/MidiServices.h"
#include "core/model/Declaration_Module.h"

namespace vez3 {

namespace {
bool IsEntry(std::int64_t i) { return i >= 0 && i < PlayListClass::kEntries; }

// Null covers a bad entry number, a bank or program out of range and a slot without a block, so
// callers need one test. The range check matters because ChangeBnPr stores any byte up to 255.
Declaration_Module::ProgramRef SlotOf(const PlayListClass &list, std::int64_t i) {
  if (!IsEntry(i)) return nullptr;
  const auto bank = list.GetBankNo(i), program = list.GetProgNo(i);
  if (bank > 7 || program > 127) return nullptr;
  auto slot = Declaration_Module::Slot(bank, program);
  return slot && slot->HasBlock() ? slot : nullptr;
}
} // namespace

void PlayListClass::InitializeMe() {
  DataB.assign(kEntries, 0);
  DataP.assign(kEntries, 0);
}

std::string PlayListClass::GetBnPrName(std::int64_t i) const {
  if (!IsEntry(i)) return {};
  const auto bank = GetBankNo(i);
  // Stored from 0 but shown from 1: bank 4, program 127 gives "F-5 P-128".
  return (bank < 4 ? "U-" : "F-") + std::to_string(bank + 1) + " P-" + std::to_string(GetProgNo(i) + 1);
}

std::string PlayListClass::GetProgName(std::int64_t i) const {
  const auto slot = SlotOf(*this, i);
  return slot ? slot->trimName() : std::string();
}

std::string PlayListClass::GetCatName(std::int64_t i) const {
  const auto slot = SlotOf(*this, i);
  return slot ? slot->Category() : std::string();
}

void PlayListClass::Exchange(std::int64_t a, std::int64_t b) {
  if (!IsEntry(a) || !IsEntry(b)) return;
  std::swap(DataB[static_cast<std::size_t>(a)], DataB[static_cast<std::size_t>(b)]);
  std::swap(DataP[static_cast<std::size_t>(a)], DataP[static_cast<std::size_t>(b)]);
}

void PlayListClass::ChangeBnPr(std::int64_t i, std::int64_t bank, std::int64_t program) {
  if (!IsEntry(i)) return;
  // Only the low eight bits are kept: 256 is stored as 0, and -1 as 255, which SlotOf then
  // refuses.
  DataB[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bank & 0xFF);
  DataP[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(program & 0xFF);
}

Bytes PlayListClass::RenderMe() const {
  // Grouped by array, while SendAsSysex alternates: the program of entry 1 is at offset 41 here
  // and at offset 3 there.
  Bytes out = DataB;
  out.insert(out.end(), DataP.begin(), DataP.end());
  return out;
}

void PlayListClass::LoadMe(std::int64_t, const Bytes &) {}
void PlayListClass::LoadFromSysex(std::int64_t, const Bytes &) {}

std::int64_t PlayListClass::GetProgNo(std::int64_t i) const {
  return IsEntry(i) ? DataP[static_cast<std::size_t>(i)] : 0;
}

std::int64_t PlayListClass::GetBankNo(std::int64_t i) const {
  return IsEntry(i) ? DataB[static_cast<std::size_t>(i)] : 0;
}

Bytes PlayListClass::SendAsSysex() const {
  Bytes out;
  out.reserve(2 * kEntries);
  for (int i = 0; i < kEntries; ++i) {
    out.push_back(DataB[static_cast<std::size_t>(i)]);
    out.push_back(DataP[static_cast<std::size_t>(i)]);
  }
  return out;
}

namespace Zaz_2_Module {
std::array<std::shared_ptr<PlayListClass>, 4> PLAY_LIST;

void NewPlayLists() {
  for (auto &list : PLAY_LIST) list = std::make_shared<PlayListClass>();
}
} // namespace Zaz_2_Module

namespace PlayLists {
void Install() {
  auto &m = midiServices();
  m.PlayListSysex = [](int j) {
    // The conditional yields a shared_ptr by value, whose life the reference extends, so the list
    // survives the call even if PLAY_LIST is reset meanwhile.
    const auto &list = j >= 0 && j < 4 ? Zaz_2_Module::PLAY_LIST[static_cast<std::size_t>(j)] : nullptr;
    return list ? list->SendAsSysex() : Bytes{};
  };
  m.PlayListLoad = [](int j, const Bytes &block) {
    if (j < 0 || j > 3) return;
    if (const auto &list = Zaz_2_Module::PLAY_LIST[static_cast<std::size_t>(j)]) list->LoadFromSysex(j, block);
  };
}

void Reset() {
  for (auto &list : Zaz_2_Module::PLAY_LIST) list.reset();
}
} // namespace PlayLists

} // namespace vez3
