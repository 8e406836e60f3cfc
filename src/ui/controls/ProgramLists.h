#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/app/Hooks.h"

namespace vez3 {

// The rules that fill the program lists and grids from the bank store. A row
// is a bank (0-7, or 8 for the offspring scratch bank) and a program (0-127).
// Rules that scan the store go bank by bank from 0 to 7 and, in each bank,
// program by program; empty slots are passed over.
namespace ProgramLists {

struct RowRef {
  std::int64_t bank = 0;
  std::int64_t program = 0;
  bool operator==(const RowRef &) const = default;
};

// (b, 0) .. (b, 127); nothing for a bank outside 0-8.
std::vector<RowRef> BankRows(std::int64_t bank);
// Programs of banks 0-7 of category c. A stored category above 25 is repaired
// to 0 in the store (and such a program listed under 0).
std::vector<RowRef> CategoryRows(std::int64_t category);
// Programs of banks 0-7 whose arpeggiator is on.
std::vector<RowRef> ArpRows();
// Programs of banks 0-7 with unison (none: no program reports unison).
std::vector<RowRef> UnisonRows();
// The category pop-up at the mouse: the library's 26 category names, tagged
// 0-25. The chosen category, or nothing when the menu was dismissed.
std::optional<std::int64_t> ChooseCategory();
// Copies the generator's 128 offspring into the scratch bank 8 (each a new
// program with its own bytes; an offspring not made yet leaves its slot
// empty). False, and nothing copied, while the generator has made none.
bool CopyOffspringToScratch();

} // namespace ProgramLists

// What the program lists need of the bank browser. It registers the real
// ones; until then the current program is (0, 0), the row height 48,
// selecting a program does nothing.
namespace ProgramListServices {

#define VEZ3_PROGRAM_LIST_HOOKS(HOOK)                                            \
  /* Program_Module.Cur_SBn and Cur_SPr. */                                      \
  HOOK(CurrentBank, std::function<std::int64_t()>)                               \
  HOOK(CurrentProgram, std::function<std::int64_t()>)                            \
  /* NewLibrary_Module.SelectBankProgram(bank, program, send). */                \
  HOOK(SelectBankProgram, std::function<void(std::int64_t, std::int64_t, bool)>) \
  /* NewLibrary_Module.RowsHeight: the row height of all program lists. */       \
  HOOK(RowsHeight, std::function<std::int64_t()>)
struct Hooks {
  VEZ3_HOOKS(VEZ3_PROGRAM_LIST_HOOKS)
};
void Set(Hooks hooks);
const Hooks &Get();

std::int64_t CurrentBank();
std::int64_t CurrentProgram();
void SelectBankProgram(std::int64_t bank, std::int64_t program, bool send);
std::int64_t RowsHeight();

} // namespace ProgramListServices
} // namespace vez3
