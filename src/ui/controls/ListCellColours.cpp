/*
 * Applies 24-bit colour rules to a QPainter. Both text painters hand the pen's present colour to
 * their rule and set the pen to the answer, so the pen must hold the list's default colour
 * beforehand.
 */
#include "ui/controls/ListCellColours.h"

#include "core/app/ListCellColours.h"

namespace vez3::Additions_Module {
namespace {
// The rules carry no alpha, so 0x00FF00 becomes the opaque 0xFF00FF00.
void SetText(QPainter &g, std::uint32_t rgb) { g.setPen(QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u))); }
std::uint32_t Current(const QPainter &g) { return g.pen().color().rgb() & 0xFFFFFFu; }
} // namespace

void Lib_CellBack(QPainter &g, const QRect &cell, bool darkMode) {
  if (auto fill = Lib_CellBackColour(darkMode)) g.fillRect(cell, QColor::fromRgb(static_cast<QRgb>(*fill | 0xFF000000u)));
}

void Kid_CellText(QPainter &g, int row, int selectedRow, int column, bool darkMode) {
  SetText(g, Kid_CellTextColour(darkMode, row, selectedRow, column, Current(g)));
}

void Top_CellText(QPainter &g, int row, int selectedRow, int column, bool darkMode) {
  SetText(g, Top_CellTextColour(darkMode, row, selectedRow, column, Current(g)));
}

} // namespace vez3::Additions_Module
