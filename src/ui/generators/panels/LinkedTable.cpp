/*
 * Builds the breeding panels' list box on a Qt table and leaves its look and its drag contents to
 * callbacks set by the holder. A delegate asks for background and text colour, then lets Qt draw
 * the cell. Position changes go both ways: SetListScrollPosition moves the hidden vertical bar,
 * and changes of that bar are reported through Scrolled. Drags leave as a row number and drops
 * arrive as a text.
 */
#include "ui/generators/panels/LinkedTable.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/toolkit/ListGestures.h"
#include "ui/controls/ProgramRows.h"

namespace vez3::ui {

bool DarkAppearance() { return QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }

namespace {

// Cells painted by the holder: its background first, then the toolkit's
// highlight of selected rows and the cell (text, check box) in the text colour
// that the holder set.
class HolderCells : public QStyledItemDelegate {
public:
  // The list is the delegate's parent and deletes it, since setItemDelegate takes no ownership.
  explicit HolderCells(LinkedTable *list) : QStyledItemDelegate(list), list_(list) {}
  void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QStyleOptionViewItem opt(option);
    g->save();
    if (list_->CellBackgroundPaint) list_->CellBackgroundPaint(*g, option.rect, index.row(), index.column());
    // The pen only carries the colour: it starts as the normal text colour, the holder may change
    // it, and the result goes into both text roles so that selected rows keep it.
    if (list_->CellTextPaint) {
      g->setPen(option.palette.text().color());
      list_->CellTextPaint(*g, index.row(), index.column());
      const QColor text = g->pen().color();
      opt.palette.setColor(QPalette::Text, text);
      opt.palette.setColor(QPalette::HighlightedText, text);
    }
    // Restored before Qt draws, so the holder's pen or clip does not leak into the cell.
    g->restore();
    QStyledItemDelegate::paint(g, opt, index);
  }

private:
  LinkedTable *list_;
};

} // namespace

LinkedTable::LinkedTable(int columns, int rowHeight, QWidget *parent)
    : QTableWidget(0, columns, parent), rowHeight_(rowHeight) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(rowHeight);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Scrolling per item makes the bar's value a row index, which Scrolled and SetListScrollPosition
  // rely on.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setWordWrap(false);
  setItemDelegate(new HolderCells(this));
  // The panel's ground shows below the last row.
  QPalette pal = palette();
  pal.setColor(QPalette::Base, Qt::transparent);
  setPalette(pal);
  viewport()->setAutoFillBackground(false);
  // Bringing a cell into view never scrolls sideways: the columns stay put.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    // Setting 0 raises the signal once more with v = 0, which ends the recursion.
    if (v != 0) horizontalScrollBar()->setValue(0);
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (Scrolled) Scrolled(v);
  });
}

void LinkedTable::SetColumnWidths(const QString &widths) {
  const QStringList parts = widths.split(QLatin1Char(','));
  // Surplus widths are ignored and columns without one keep theirs; a part that is no number reads
  // as 0.
  for (int c = 0; c < parts.size() && c < columnCount(); ++c) setColumnWidth(c, parts[c].trimmed().toInt());
}

std::vector<int> LinkedTable::SelectedRows() const {
  std::vector<int> rows;
  for (int r = 0; r < rowCount(); ++r)
    if (selectionModel()->isRowSelected(r, QModelIndex())) rows.push_back(r);
  return rows;
}

int LinkedTable::FirstSelectedRow() const {
  for (int r = 0; r < rowCount(); ++r)
    if (selectionModel()->isRowSelected(r, QModelIndex())) return r;
  return -1;
}

void LinkedTable::SetText(int row, int column, const QString &text) {
  QTableWidgetItem *it = item(row, column);
  // A cell of a newly inserted row has no item until a text is set.
  if (!it) {
    it = new QTableWidgetItem;
    setItem(row, column, it);
  }
  it->setText(text);
}

QString LinkedTable::Text(int row, int column) const {
  const QTableWidgetItem *it = item(row, column);
  return it ? it->text() : QString();
}

// Qt clamps the value and signals only a real change, so list and drawn bar cannot keep moving
// each other.
void LinkedTable::SetListScrollPosition(std::int64_t topRow) { verticalScrollBar()->setValue(int(topRow)); }

void LinkedTable::keyPressEvent(QKeyEvent *e) {
  if (ListGestures::MovesInList(e)) QTableWidget::keyPressEvent(e);
  else e->ignore();
}

// The base class is not called, so Qt starts no item drag of its own. The current row is
// preferred, then the first selected one.
void LinkedTable::startDrag(Qt::DropActions) {
  const int row = currentIndex().isValid() ? currentIndex().row() : FirstSelectedRow();
  if (row >= 0 && DragRow) DragRow(row);
}

void LinkedTable::dragEnterEvent(QDragEnterEvent *e) {
  if (DropObject && !ObjectDrag::TextOf(e->mimeData()).isEmpty()) e->acceptProposedAction();
  else e->ignore();
}

void LinkedTable::dragMoveEvent(QDragMoveEvent *e) {
  if (DropObject && !ObjectDrag::TextOf(e->mimeData()).isEmpty()) e->acceptProposedAction();
  else e->ignore();
}

void LinkedTable::dropEvent(QDropEvent *e) {
  const QString text = ObjectDrag::TextOf(e->mimeData());
  if (!DropObject || text.isEmpty()) {
    e->ignore();
    return;
  }
  // Reported as a copy whatever was proposed, so the source has no move to complete.
  e->setDropAction(Qt::CopyAction);
  e->accept();
  DropObject(text);
}

} // namespace vez3::ui
