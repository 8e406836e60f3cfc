#pragma once
#include <cstdint>
#include <optional>

namespace vez3 {

// Colours of the breeding panel's two program lists ("Top Offspring" and the
// list of children), as 24-bit RGB values.
namespace Additions_Module {

// The cell background: filled with black in light mode; nothing drawn in dark mode.
std::optional<std::uint32_t> Lib_CellBackColour(bool darkMode);
// The text colour of a cell of the list of children; `current` (the colour the
// list box set) is kept where no rule applies.
std::uint32_t Kid_CellTextColour(bool darkMode, int row, int selectedRow, int column, std::uint32_t current);
// The same for the "Top Offspring" list; it differs only in column 0 in light mode.
std::uint32_t Top_CellTextColour(bool darkMode, int row, int selectedRow, int column, std::uint32_t current);

} // namespace Additions_Module

namespace ModelSelect {
// The editor's background colour.
constexpr std::uint32_t back_edit_color() { return 0x0A0A0A; }
} // namespace ModelSelect

} // namespace vez3
