#pragma once
#include <QPainter>
#include <QRect>

namespace vez3::Additions_Module {

// Cell painters of the breeding panel's two program lists. The background
// painter fills the cell black in light mode and draws nothing in dark mode;
// the text painters set the painter's text colour (kept where no rule applies).
void Lib_CellBack(QPainter &g, const QRect &cell, bool darkMode);
void Kid_CellText(QPainter &g, int row, int selectedRow, int column, bool darkMode);
void Top_CellText(QPainter &g, int row, int selectedRow, int column, bool darkMode);

} // namespace vez3::Additions_Module
