/*
 * Lists the bank store's program names and turns a chosen row back into a bank and program.
 * PREPARESEARCH has to run first; it fills ENO and ITEMZ in step, so one row number serves both.
 * FindSelected finds a row by name, and SEARCH decodes it through Key and selects the program.
 */
#include "core/library/SearchList.h"

#include <cctype>

#include "core/banks/NewLibrary_Module.h"
#include "core/model/Declaration_Module.h"

namespace vez3 {

void SearchList::PREPARESEARCH(std::int64_t, const std::string &mode) {
  ENO.clear();
  ITEMZ.clear();
  SearchMode.clear();
  if (mode == "4") {
    SearchMode = "4";
    ENO.reserve(1024);
    ITEMZ.reserve(1024);
    for (std::int64_t b = 0; b < 8; ++b)
      for (std::int64_t p = 0; p < 128; ++p) {
        const auto slot = Declaration_Module::Slot(b, p);
        // Programs stay below 1000, so the key can be split again: bank 3, program 45 gives 3045.
        ENO.push_back(b * 1000 + p);
        // An empty slot still gets a row, which keeps row = bank x 128 + program.
        ITEMZ.push_back(slot ? P3_program::NameText(slot->trimName()) : std::string());
      }
  }
  // An empty list gives -1, so the loop in FindSelected does not run.
  ListUBound = static_cast<std::int64_t>(ITEMZ.size()) - 1;
}

bool SearchList::Same(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::int64_t SearchList::FindSelected(const std::string &text) const {
  if (text.empty()) return -1;
  // With duplicate names the lowest bank and program wins.
  for (std::int64_t i = 0; i <= ListUBound && i < static_cast<std::int64_t>(ITEMZ.size()); ++i)
    if (Same(text, ITEMZ[static_cast<std::size_t>(i)])) return i;
  return -1;
}

bool SearchList::Key(std::int64_t row, std::int64_t &bank, std::int64_t &program) const {
  if (SearchMode.empty() || row < 0 || row >= static_cast<std::int64_t>(ENO.size())) return false;
  const std::int64_t key = ENO[static_cast<std::size_t>(row)];
  bank = key / 1000;
  program = key - bank * 1000;
  return true;
}

bool SearchList::SEARCH(std::int64_t row, std::int64_t &bank, std::int64_t &program, std::string &name) const {
  if (!Key(row, bank, program)) return false;
  NewLibrary_Module::SelectBankProgram(bank, program, true);
  const auto slot = Declaration_Module::Slot(bank, program);
  name = slot ? P3_program::NameText(slot->trimName()) : std::string();
  return true;
}

} // namespace vez3
