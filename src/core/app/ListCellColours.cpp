/*
 * Picks cell colours for two lists that share one rule set, CellText, and differ only in the
 * light-mode colour passed for column 0.
 */
#include "core/app/ListCellColours.h"

namespace vez3::Additions_Module {
namespace {
std::uint32_t CellText(bool darkMode, int row, int selectedRow, int column, std::uint32_t current,
                       std::uint32_t lightColumn0) {
  // Dark mode is settled before the selection is looked at, so a selected row keeps its column
  // colours there.
  if (darkMode) {
    if (column == 0) return 0xB58B0F;
    if (column == 3) return 0x6098D7;
    return current;
  }
  if (row == selectedRow) return 0x000000;
  switch (column) {
  case 0: return lightColumn0;
  case 1: return 0xFFFFFF;
  case 2: return 0x6098D7;
  // Column 3 has its own colour only in dark mode.
  default: return current;
  }
}
} // namespace

std::optional<std::uint32_t> Lib_CellBackColour(bool darkMode) {
  if (darkMode) return std::nullopt;
  return 0x000000;
}

std::uint32_t Kid_CellTextColour(bool darkMode, int row, int selectedRow, int column, std::uint32_t current) {
  return CellText(darkMode, row, selectedRow, column, current, 0x8BBEF1);
}

std::uint32_t Top_CellTextColour(bool darkMode, int row, int selectedRow, int column, std::uint32_t current) {
  return CellText(darkMode, row, selectedRow, column, current, 0xFCD381);
}

} // namespace vez3::Additions_Module
