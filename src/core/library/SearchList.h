#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vez3 {

// The program search's list: the 1,024 programs of the bank store, U1 program
// 1 to F8 program 128, each with its key (bank x 1000 + program) and its
// trimmed name as shown (P3_program::NameText), matched by whole name without
// regard to letter case.
class SearchList {
public:
  std::vector<std::int64_t> ENO;
  std::vector<std::string> ITEMZ;
  std::string SearchMode;
  std::int64_t ListUBound = 0;

  // Mode "4": every bank; any other mode leaves the list empty.
  void PREPARESEARCH(std::int64_t unused, const std::string &mode);
  // The first row whose name equals the text (any case); -1 for none or an empty text.
  std::int64_t FindSelected(const std::string &text) const;
  // Bank and program of a row; false for a row outside the list or no mode.
  bool Key(std::int64_t row, std::int64_t &bank, std::int64_t &program) const;
  // Selects the row's program (bank select, program change, request) and
  // gives its trimmed name as stored afterwards, as shown; false when nothing happened.
  bool SEARCH(std::int64_t row, std::int64_t &bank, std::int64_t &program, std::string &name) const;
  // Whole-name comparison without regard to letter case.
  static bool Same(const std::string &a, const std::string &b);
};

} // namespace vez3
