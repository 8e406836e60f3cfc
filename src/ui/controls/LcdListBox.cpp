/*
 * Draws a table list that looks like a lit display. The delegate paints each cell in two layers,
 * the display picture from List_CellBack and then the text in the colour List_CellText chooses.
 * Fonts, row height and grid are set in Event_Open, which runs on the first show and not in the
 * constructor.
 */
#include "ui/controls/LcdListBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/toolkit/Graphics.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3 {

namespace {
// Every cell: the display strip behind, then the text in the column's colour.
class DisplayCells : public QStyledItemDelegate {
public:
  explicit DisplayCells(List_BoxClass *list) : QStyledItemDelegate(list), list_(list) {}
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    // List_CellBack draws from 0, 0, so the origin is moved to the cell and restored before the
    // text is drawn.
    painter->save();
    painter->translate(option.rect.topLeft());
    list_->List_CellBack(*painter, option.rect.width(), option.rect.height());
    painter->restore();

    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    // An item without a foreground brush of its own falls back to the palette's text colour.
    const QColor passed = foreground.canConvert<QBrush>() && foreground.value<QBrush>().style() != Qt::NoBrush
                              ? foreground.value<QBrush>().color()
                              : option.palette.color(QPalette::Text);
    // Every selected row is drawn as selected, not only the first of them.
    const bool selected = option.state & QStyle::State_Selected;
    // Passing the row's own index marks it as selected; -1 matches no row.
    const QColor colour = List_BoxClass::List_CellText(index.row(), selected ? index.row() : -1, index.column(), passed);
    // Without these flags the style draws no highlight, focus frame or hover effect over the
    // display picture.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    opt.backgroundBrush = Qt::NoBrush;
    opt.palette.setColor(QPalette::Text, colour);
    opt.palette.setColor(QPalette::HighlightedText, colour);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
  }

private:
  List_BoxClass *list_;
};
} // namespace

List_BoxClass::List_BoxClass(QWidget *parent) : QTableWidget(parent) {
  ListBoxes::SetUp(*this);
  setItemDelegate(new DisplayCells(this));
  // Below the last row the list is black.
  QPalette p = palette();
  p.setColor(QPalette::Base, Qt::black);
  setPalette(p);
  // Text colours depend on the selection, so the whole viewport is repainted when it changes.
  connect(this, &QTableWidget::itemSelectionChanged, viewport(), qOverload<>(&QWidget::update));
}

// Uses at most 240 pixels of the picture's width and no more of its height than the cell has.
void List_BoxClass::List_CellBack(QPainter &g, int width, int height) {
  const QImage &display = _x_MoLCD::MoLCD();
  if (display.isNull()) return;
  DrawPicture(g, display, 0, 0, width, height, 0, 0, std::min(240, display.width()),
              std::min(height, display.height()));
}

QColor List_BoxClass::List_CellText(std::int64_t row, std::int64_t selectedRow, std::int64_t column,
                                    const QColor &passed) {
  if (row == selectedRow) return QColor(0xFFFFEE);
  switch (column) {
  case 0: return QColor(0xD3A412);
  case 1: return QColor(0xFFFFFF);
  case 2: return QColor(0x6098D7);
  default: return passed;
  }
}

// Ends with one column. Going through two first makes the count change even when it was already
// one.
void List_BoxClass::RefreshMe() {
  setColumnCount(2);
  setColumnCount(1);
}

std::int64_t List_BoxClass::SelectedRow() const { return ListBoxes::SelectedRow(*this); }

// OpenMe runs first, so the grid, row height and font set here win over whatever its handler set.
void List_BoxClass::Event_Open() {
  OpenMe();
  setShowGrid(false);
  verticalHeader()->setDefaultSectionSize(22);
  setFont(MakeFont(QStringLiteral("System"), 12));
}

bool List_BoxClass::event(QEvent *e) {
  // Only the first show opens the list; hiding and showing it again does not repeat the set-up.
  if (e->type() == QEvent::Show && !opened_) {
    opened_ = true;
    Event_Open();
  }
  return QTableWidget::event(e);
}

} // namespace vez3
