/*
 * Runs a table whose rows stand for programs, while its holder paints them and says which program
 * a row holds. Fills put rows in through Add_Row. A left press goes from viewportEvent to
 * Event_CellClick, a keyboard move arrives by itemSelectionChanged, and both can end in
 * Event_Change, which asks get_BankNo and get_ProgNo and raises ACTION. The blocked flag silences
 * Event_Change while setListindex moves the selection.
 */
#include "ui/controls/ProgramListBox.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "core/app/ListCellColours.h"
#include "platform/toolkit/ListGestures.h"
#include "ui/controls/ControlServices.h"
#include "ui/controls/ProgramLists.h"

namespace vez3 {

namespace {
// Hands the painting of every cell to the holder's cell painter.
class HolderPaintedCells : public QStyledItemDelegate {
public:
  explicit HolderPaintedCells(List_Box_Class *list) : QStyledItemDelegate(list), list_(list) {}
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    if (!list_->PaintCell.bound()) return;
    // The holder draws from (0, 0), so the origin moves to the cell, and the clip, set after the
    // move, is in cell coordinates. The restore keeps both from reaching the next cell.
    painter->save();
    painter->translate(option.rect.topLeft());
    painter->setClipRect(QRect(0, 0, option.rect.width(), option.rect.height()));
    list_->PaintCell(*painter, index.row(), index.column(), option.state.testFlag(QStyle::State_Selected),
                     option.rect.width(), option.rect.height());
    painter->restore();
  }

private:
  List_Box_Class *list_;
};

void Fill(List_Box_Class &list, const std::vector<ProgramLists::RowRef> &rows) {
  // Add_Row appends at rowCount(), so the old rows must go first.
  list.setRowCount(0);
  for (const auto &r : rows) list.Add_Row(r.bank, r.program);
}

int RowHeightOfMode(std::int64_t mode) { return mode == 0 ? 48 : mode == 1 ? 20 : 32; }
} // namespace

void ListBoxes::SetUp(QTableWidget &list) {
  list.horizontalHeader()->hide();
  list.verticalHeader()->hide();
  list.verticalHeader()->setMinimumSectionSize(1);
  list.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list.setSelectionMode(QAbstractItemView::SingleSelection);
  list.setSelectionBehavior(QAbstractItemView::SelectRows);
  list.setEditTriggers(QAbstractItemView::NoEditTriggers);
}

std::int64_t ListBoxes::SelectedRow(const QTableWidget &list) {
  const auto rows = list.selectionModel() ? list.selectionModel()->selectedRows() : QModelIndexList();
  return rows.isEmpty() ? -1 : rows.first().row();
}

List_Box_Class::List_Box_Class(QWidget *parent) : QTableWidget(0, 1, parent) {
  ListBoxes::SetUp(*this);
  setItemDelegate(new HolderPaintedCells(this));
  horizontalHeader()->setStretchLastSection(true);
  setShowGrid(false);
  setFrameShape(QFrame::NoFrame);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  // The list sits in the editor's dark panels: the area below the last row is
  // their ground, not the toolkit's white.
  QPalette pal = palette();
  pal.setColor(QPalette::Base, QColor::fromRgb(ModelSelect::back_edit_color()));
  setPalette(pal);
  connect(this, &QTableWidget::itemSelectionChanged, this, [this] { Event_Change(); });
}

void List_Box_Class::Add_Row(Int bank, Int program) {
  const int n = rowCount() + 1;
  setRowCount(n);
  // The vectors only grow: after 128 rows, a refill with 3 rewrites entries 0 to 2 and leaves the
  // rest, so rowCount() tells how many entries are current.
  if (BANK.size() < static_cast<std::size_t>(n)) {
    BANK.resize(static_cast<std::size_t>(n), 0);
    PROG.resize(static_cast<std::size_t>(n), 0);
  }
  BANK[static_cast<std::size_t>(n - 1)] = bank;
  PROG[static_cast<std::size_t>(n - 1)] = program;
}

List_Box_Class::Int List_Box_Class::SelectedRow() const { return ListBoxes::SelectedRow(*this); }

void List_Box_Class::setListindex(Int index) {
  // The selection calls below can raise itemSelectionChanged, which must not reach ACTION. The
  // flag ends as false whatever it was before the call.
  blocked = true;
  if (index < 0 || index >= rowCount()) {
    clearSelection();
    setCurrentIndex(QModelIndex());
  } else {
    setCurrentCell(static_cast<int>(index), 0);
    selectRow(static_cast<int>(index));
  }
  blocked = false;
  RefreshMe();
}

void List_Box_Class::RefreshMe() { viewport()->update(); }

void List_Box_Class::Change_View(Int mode) {
  verticalHeader()->setDefaultSectionSize(RowHeightOfMode(mode));
  RefreshMe();
}

void List_Box_Class::double_click() { ControlServices::SendCommandMessage(0, 1000, 0, 0); }

void List_Box_Class::Populate_Bank(Int bank) {
  // A bank outside 0 to 8 leaves the present rows in place.
  if (bank < 0 || bank > 8) return;
  Fill(*this, ProgramLists::BankRows(bank));
}
void List_Box_Class::Populate_Cat(Int category) { Fill(*this, ProgramLists::CategoryRows(category)); }
void List_Box_Class::Populate_Arp() { Fill(*this, ProgramLists::ArpRows()); }
void List_Box_Class::Populate_Unison() { Fill(*this, ProgramLists::UnisonRows()); }
void List_Box_Class::Populate_Cat_Menu() {
  if (const auto category = ProgramLists::ChooseCategory()) Populate_Cat(*category);
}
void List_Box_Class::Populate_FromKids() {
  if (ProgramLists::CopyOffspringToScratch()) Populate_Bank(8);
}

void List_Box_Class::Event_Open() {
  // The height is set ahead of OpenMe, so the holder can pick another view there.
  verticalHeader()->setDefaultSectionSize(static_cast<int>(ProgramListServices::RowsHeight()));
  OpenMe();
}

void List_Box_Class::Event_Change() {
  if (blocked) return;
  const Int index = SelectedRow();
  // Covers a selection that was cleared, as when a fill empties the table: there is no program to
  // report.
  if (index < 0 || rowCount() == 0) return;
  const Int bank = get_BankNo(index);
  const Int program = get_ProgNo(index);
  ACTION(bank, program);
}

// A press below the last row arrives as row -1 and does nothing. In a row 20 pixels high y ends at
// 19, so the category zone near the right edge is reached only in taller rows.
bool List_Box_Class::Event_CellClick(Int row, Int, Int x, Int y, bool contextual) {
  if (row < 0) return false;
  const Int bank = get_BankNo(row);
  const Int program = get_ProgNo(row);
  if (contextual) {
    // The pressed program becomes the current one before the menu opens; if it is current already,
    // it is not selected again.
    if (bank != ProgramListServices::CurrentBank() || program != ProgramListServices::CurrentProgram())
      ProgramListServices::SelectBankProgram(bank, program, true);
    Pop_Menu(bank, program, x, y);
    return false;
  }
  if (row != SelectedRow()) {
    // This runs ahead of the toolkit's own handling of a plain press, which then finds the row
    // already selected, so ACTION is raised once.
    setListindex(row);
    // The click chose another program: the holder hears of it as of any
    // selection change, so one click auditions the program.
    Event_Change();
  }
  // The category zone: less than 70 pixels from the list's right edge (its
  // scroll bar included), more than 20 below the row's top.
  if (x > width() - 70 && y > 20) Pop_Cat(bank, program, x, y);
  return false;
}

bool List_Box_Class::event(QEvent *e) {
  if (e->type() == QEvent::Show && !opened_) {
    // Show events recur whenever the list is hidden and shown again; the flag lets only the first
    // one open it.
    opened_ = true;
    Event_Open();
  }
  return QTableWidget::event(e);
}

bool List_Box_Class::viewportEvent(QEvent *e) {
  // Every press is a cell click, the second of a double click too.
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    auto *me = static_cast<QMouseEvent *>(e);
    const QPoint p = me->position().toPoint();
    const int row = rowAt(p.y());
    const int column = columnAt(p.x());
    // rowAt gives -1 below the last row; row 0 then serves to measure from, while Event_CellClick
    // still gets the -1.
    const QRect cell = visualRect(model()->index(std::max(row, 0), std::max(column, 0)));
    if (Event_CellClick(row, column, p.x() - cell.left(), p.y() - cell.top(), me->button() == Qt::RightButton))
      return true;
  }
  return QTableWidget::viewportEvent(e);
}

// The list moves in itself; every other key goes on to the panel that holds
// it, whose note player takes it (a click on a row, then a note key).
void List_Box_Class::keyPressEvent(QKeyEvent *e) {
  if (ListGestures::MovesInList(e)) QTableWidget::keyPressEvent(e);
  else e->ignore();
}

void List_Box_Class::startDrag(Qt::DropActions) {
  // The base class is not called, so starting the drag is left to DragRow alone.
  const Int row = SelectedRow();
  if (row >= 0) DragRow(row);
}

} // namespace vez3
