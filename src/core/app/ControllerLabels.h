#pragma once
#include <array>
#include <string>

namespace vez3 {

namespace Declaration_Module {
// The names of the 128 MIDI controllers, by controller number.
extern std::array<std::string, 128> CCCol;
} // namespace Declaration_Module

namespace Declarations {
// Fills Declaration_Module::CCCol: the standard controller names, "CC n" for
// the numbers that have none.
void LoadLabels();
} // namespace Declarations

} // namespace vez3
