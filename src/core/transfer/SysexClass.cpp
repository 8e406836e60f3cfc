/*
 * Turns a file's bytes into library entries. Extract cuts the bytes into messages and additem
 * keeps those of dump length; Load_To_PrgLibrary then asks once, checks each kept message with
 * syxType, unpacks it and hands the record to the registered library hook. Count mirrors the size
 * of SYX and guards its indexing, so the two must change together.
 */
#include "core/transfer/SysexClass.h"

#include <algorithm>

#include "core/app/Hooks.h"
#include "core/midi/SysexCheck.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"

namespace vez3 {

SysexLibraryTarget &sysexLibrary() {
  static SysexLibraryTarget t;
  return t;
}
VEZ3_REGISTER_HOOKS("SysexLibraryTarget", sysexLibrary());

namespace Transmit_Support {
QuestionBox &questionBox() {
  static QuestionBox q;
  return q;
}
VEZ3_REGISTER_HOOK("Transmit_Support::questionBox", questionBox());
} // namespace Transmit_Support

void SysexClass::Extract(const Bytes &data) {
  Count = 0;
  SYX.clear();
  auto pos = data.begin();
  while (true) {
    // A second F0 before the closing F7 starts nothing new: the span from the first F0 is one
    // message and meets additem's length test as a whole.
    const auto f0 = std::find(pos, data.end(), std::uint8_t{0xF0});
    if (f0 == data.end()) return;
    const auto f7 = std::find(f0 + 1, data.end(), std::uint8_t{0xF7});
    if (f7 == data.end()) return;
    additem(Bytes(f0, f7 + 1));
    pos = f7 + 1;
  }
}

void SysexClass::additem(Bytes message) {
  if (message.size() != kProgramDumpSize) return;
  SYX.push_back(std::move(message));
  Count = static_cast<std::int64_t>(SYX.size());
}

std::int64_t SysexClass::syxType(std::int64_t index) const {
  if (index < 0 || index >= Count) return 0;
  // Only a whole Vez 3 program dump: its header, 7-bit data, F7 last.
  return SysexCheck::Whole(SYX[static_cast<std::size_t>(index)], SysexCheck::ProgramDump()) ? 5 : 0;
}

bool SysexClass::Load_To_PrgLibrary(const Bytes &data) {
  Extract(data);
  if (Count == 0) return false;
  const auto &ask = Transmit_Support::questionBox();
  const int answer = ask ? ask(kSortQuestion, true, true, true) : 0;
  if (answer != 1 && answer != 2) return false;
  const SysexLibraryTarget &lib = sysexLibrary();
  // Read once before adding, so after NO the programs share one category even if adding changes
  // what the librarian shows.
  const std::int64_t current = lib.Current_Cat ? lib.Current_Cat() : 0;
  for (std::int64_t i = 0; i < Count; ++i) {
    if (syxType(i) != 5) continue;
    P3_program record;
    record.SetData(VOD_Zip::UnPackData(SYX[static_cast<std::size_t>(i)]));
    if (record.Size() != static_cast<std::size_t>(P3_program::kSize)) continue;
    const std::int64_t category = answer == 1 ? record.Cat() : current;
    if (lib.AddItem) lib.AddItem(record.GetData(), category);
  }
  return true;
}

} // namespace vez3
