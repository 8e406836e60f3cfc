#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/app/Hooks.h"
#include "core/model/Bytes.h"

namespace vez3 {

// Where imported programs go: the program library registers these at
// start-up. Unset, an import keeps its messages but adds nothing.
#define VEZ3_SYSEX_LIBRARY_TARGET(HOOK)                                           \
  /* Library_Class.AddItem: writes the category into byte 341 of the 4096-byte */ \
  /* record and appends the record at the end of that category. */                \
  HOOK(AddItem, std::function<void(const Bytes &record, std::int64_t category)>)  \
  /* Library_Class.Current_Cat: the category the librarian shows. */              \
  HOOK(Current_Cat, std::function<std::int64_t()>)
struct SysexLibraryTarget {
  VEZ3_HOOKS(VEZ3_SYSEX_LIBRARY_TARGET)
};
SysexLibraryTarget &sysexLibrary();

// The importer of one system-exclusive file into the program library: the
// program dumps (messages of exactly 4695 bytes) are kept in file order, the
// user is asked whether to sort them by their own categories, and every kept
// program dump is added. One importer per file.
class SysexClass {
public:
  static constexpr const char *kSortQuestion = "Sort bank programs into corresponding library categories?";

  // Number of kept messages and the messages (every one kept: there is no limit).
  std::int64_t Count = 0;
  std::vector<Bytes> SYX;

  // Splits, asks (OK 1: each under its own category, NO 2: all under the
  // current category, Cancel 0) and adds. True after OK or NO; false when no
  // message was kept (no question then) and on any other answer.
  bool Load_To_PrgLibrary(const Bytes &data);
  // Rebuilds Count and SYX: every F0 ... first F7 after it; an F0 without a
  // later F7 ends the splitting.
  void Extract(const Bytes &data);
  // 5 for a kept message that is a whole Vez 3 program dump (F0 01 31 02,
  // 7-bit data), 0 otherwise or past Count.
  std::int64_t syxType(std::int64_t index) const;

private:
  void additem(Bytes message);
};

namespace Transmit_Support {
// The question box (ZZZZZ::MOKBox) as the core reaches it: text, show Cancel,
// show OK, show NO; the answer (0 Cancel, 1 OK, 2 NO). Registered by the
// windows at start-up; unset it answers Cancel.
using QuestionBox = std::function<int(const std::string &, bool, bool, bool)>;
QuestionBox &questionBox();
} // namespace Transmit_Support

} // namespace vez3
