#pragma once
#include <cstdint>
#include <string>

namespace vez3::BankNames {

// The names of the 128 programs of bank 0-7 as plain text: "Bank U - 1" (or
// "F - 5" ...), an empty line, then one line per program: with numbers its
// number as two digits at least and a space, its name as every view shows it
// (P3_program::NameText) padded to 20 characters, with
// categories four spaces and the category's name for a category above 0.
// Lines end in "\n".
std::string PrintBank(std::int64_t bank, bool numbers, bool categories);
// Banks 0-3 (user) or 4-7 (factory), each listing followed by two line ends.
std::string PrintBanks(bool factory, bool numbers, bool categories);

} // namespace vez3::BankNames
