#pragma once
#include <cstdint>
#include <string>

// The names under which the bank browser and the menus show the synthesizer
// and its eight banks.
namespace vez3::NewLibrary_Module {

// The synthesizer's display name.
extern std::string SYNTH_NAME; // "VEZ 3"

// "USER 1" ... "USER 4", "FACTORY 5" ... "FACTORY 8"; empty outside 0-7.
std::string Bank_Name_Long(std::int64_t bank);
// "U1" ... "U4", "F5" ... "F8"; empty outside 0-7.
std::string Bank_Name_Short(std::int64_t bank);

} // namespace vez3::NewLibrary_Module
