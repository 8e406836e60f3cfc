/*
 * Supplies the display names of the synthesizer and its banks; the long bank names come from
 * Declaration_Module.
 */
#include "core/menus/BankNames.h"

#include "core/model/Declaration_Module.h"

namespace vez3::NewLibrary_Module {

std::string SYNTH_NAME = "VEZ 3";

std::string Bank_Name_Long(std::int64_t bank) { return Declaration_Module::FormatBank(bank); }

std::string Bank_Name_Short(std::int64_t bank) {
  if (bank < 0 || bank > 7) return "";
  // Numbering runs on across both groups: bank 3 gives "U4", bank 4 gives "F5".
  return std::string(bank < 4 ? "U" : "F") + std::to_string(bank + 1);
}

} // namespace vez3::NewLibrary_Module
