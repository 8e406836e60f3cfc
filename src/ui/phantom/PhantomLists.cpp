/*
 * Draws and edits the program and bank lists of the Phantom panel, and turns clicks, keys, drags
 * and drops on them into calls on the collection held in FileH::PhC. The shared list box holds the
 * rows, and a delegate paints each cell by its list's own rules and opens the name editor. A
 * double-click stores the row in Lastrow before it opens the editor; typing then renames that row
 * at once, and closing the editor locks the cell again. While quiet_ is set, selection changes
 * made by the code itself raise no Change.
 */
#include "ui/phantom/PhantomLists.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "core/library/Library_Class.h"
#include "core/midi/Call.h"
#include "core/midi/Declarations.h"
#include "platform/toolkit/DropTarget.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/ListGestures.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/files/FilesInstall.h"
#include "ui/library/LibraryPictures.h"

namespace vez3::ui {

namespace {

// Colours are written as 0xRRGGBB without an alpha byte; fromRgb ignores alpha, so they still come
// out opaque.
QColor Rgb(std::uint32_t c) { return QColor::fromRgb(QRgb(c)); }
// Null until the start-up hook has made the collection, so callers test it first.
PhantomClass *PhC() { return FileH::PhC.get(); }

} // namespace

// The cells' painting by the list's own rules, and the name editor that
// reports every change of its text.
class NameEditDelegate : public QStyledItemDelegate {
public:
  using Painter = std::function<void(QPainter &, const QRect &, int row, int column, const QString &)>;
  // The list is the delegate's parent and so deletes it, which keeps list_ valid for the
  // delegate's whole life.
  NameEditDelegate(PhantomListBox *list, Painter painter) : QStyledItemDelegate(list), list_(list), paint_(std::move(painter)) {}

  // The table hands the same painter to one cell after another, so save and restore keep a cell's
  // font and pen from leaking into the next.
  void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    g->save();
    g->setFont(option.font);
    paint_(*g, option.rect, index.row(), index.column(), index.data().toString());
    g->restore();
  }

  // Besides making the line edit, this records the row and its starting text in the list, so that
  // Cell and SetCell treat the name as being edited from the moment the editor opens.
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override {
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    const int row = index.row();
    list_->editRow_ = row;
    list_->editText_ = index.data().toString();
    // textEdited fires for the user's typing only. The delegate's own filling of the editor with
    // the cell's text therefore renames nothing. The typed text is stored before the event is
    // raised, so a handler that reads Cell already gets the new name.
    QObject::connect(edit, &QLineEdit::textEdited, list_, [list = list_, row](const QString &text) {
      list->editRow_ = row;
      list->editText_ = text;
      list->Event_CellTextChange(row, 1);
    });
    return edit;
  }

private:
  PhantomListBox *list_;
  Painter paint_;
};

// ---- the shared list box ------------------------------------------------------------

PhantomListBox::PhantomListBox(int columns, QWidget *parent) : QTableWidget(parent) {
  setColumnCount(columns);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setSortingEnabled(false);
  setShowGrid(false);
  setWordWrap(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(22);
  horizontalHeader()->setStretchLastSection(false);
  // A cell's look depends on ListIndex as well as on its own selection, so the whole viewport is
  // redrawn, even for changes that raise no Change.
  connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
    viewport()->update();
    if (!quiet_) Change.raise();
  });
}

void PhantomListBox::DeleteAllRows() {
  quiet_ = true;
  setRowCount(0);
  quiet_ = false;
}

// Missing cells become empty ones and surplus cells are dropped: two texts in a four-column list
// leave columns 2 and 3 blank. The items are not editable until EditName makes them so.
void PhantomListBox::AddRow(const std::vector<std::string> &cells) {
  quiet_ = true;
  const int row = rowCount();
  insertRow(row);
  for (int c = 0; c < columnCount(); ++c) {
    auto *it = new QTableWidgetItem(c < int(cells.size()) ? QString::fromStdString(cells[c]) : QString());
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    setItem(row, c, it);
  }
  quiet_ = false;
}

// During an edit the table item still holds the old name, so the typed text is returned for that
// cell instead. A row out of range gives an empty string.
std::string PhantomListBox::Cell(std::int64_t row, int column) const {
  if (column == 1 && row == editRow_) return editText_.toStdString();
  const QTableWidgetItem *it = row >= 0 && row < rowCount() ? item(int(row), column) : nullptr;
  return it ? it->text().toStdString() : std::string();
}

void PhantomListBox::SetCell(std::int64_t row, int column, const std::string &text) {
  // The cell being edited keeps what is typed until the editing ends.
  if (row < 0 || row >= rowCount() || column >= columnCount() || (column == 1 && row == editRow_)) return;
  quiet_ = true;
  if (QTableWidgetItem *it = item(int(row), column)) it->setText(QString::fromStdString(text));
  quiet_ = false;
}

// The topmost selected row, whatever order the rows were picked in: with 7, 3 and 5 selected it is
// 3. It is -1 when nothing is selected, and can differ from Qt's currentRow.
std::int64_t PhantomListBox::ListIndex() const {
  const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
  if (rows.isEmpty()) return -1;
  int first = rows.front().row();
  for (const QModelIndex &i : rows) first = std::min(first, i.row());
  return first;
}

// Clearing and selecting would each report a change, so both run quietly and Change is raised once
// at the end. It is raised even when the row was already selected, or is out of range, which
// leaves nothing selected.
void PhantomListBox::SetListIndex(std::int64_t row) {
  quiet_ = true;
  clearSelection();
  if (row >= 0 && row < rowCount()) {
    setCurrentCell(int(row), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToItem(item(int(row), 0));
  }
  quiet_ = false;
  viewport()->update();
  Change.raise();
}

bool PhantomListBox::Selected(std::int64_t row) const {
  return row >= 0 && row < rowCount() && selectionModel()->isRowSelected(int(row), QModelIndex());
}

// Changes this one row and leaves the rest of the selection as it was; unlike SetListIndex it
// raises no Change.
void PhantomListBox::SetSelected(std::int64_t row, bool on) {
  if (row < 0 || row >= rowCount()) return;
  quiet_ = true;
  selectionModel()->select(model()->index(int(row), 0),
                           (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
  quiet_ = false;
}

void PhantomListBox::SetColumnWidths(std::vector<int> widths) {
  widths_ = std::move(widths);
  FitColumns();
}

// Fixed widths are summed first, with -1 counted as 0, and the -1 column takes the rest. With
// widths 30, -1, 60 and 20 in a 300 pixel viewport, the fixed part is 110 and column 1 gets 190.
// The rest is never below 0.
void PhantomListBox::FitColumns() {
  int fixed = 0;
  for (int w : widths_) fixed += std::max(w, 0);
  for (int c = 0; c < int(widths_.size()) && c < columnCount(); ++c)
    setColumnWidth(c, widths_[c] >= 0 ? widths_[c] : std::max(0, viewport()->width() - fixed));
}

// The viewport also shrinks or grows when the vertical scroll bar appears or goes, so fitting here
// covers that as well as a resize of the list.
bool PhantomListBox::viewportEvent(QEvent *e) {
  if (e->type() == QEvent::Resize) FitColumns();
  return QTableWidget::viewportEvent(e);
}

// The edit triggers are off, so this is how an editor gets opened. The editable flag must be set
// before editItem, which refuses an item without it.
void PhantomListBox::EditName(std::int64_t row) {
  QTableWidgetItem *it = row >= 0 && row < rowCount() ? item(int(row), 1) : nullptr;
  if (!it) return;
  it->setFlags(it->flags() | Qt::ItemIsEditable);
  editItem(it);
}

QLineEdit *PhantomListBox::NameEditor() const { return viewport()->findChild<QLineEdit *>(); }

// Clearing editRow_ makes Cell read the item again and lets SetCell write to it. The range check
// matters because the rows may have been emptied or refilled while the editor was open.
void PhantomListBox::Event_CellLostFocus() {
  editRow_ = -1;
  if (QTableWidgetItem *it = Lastrow >= 0 && Lastrow < rowCount() ? item(int(Lastrow), 1) : nullptr)
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
}

void PhantomListBox::mouseDoubleClickEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) Event_DoubleClick();
}

bool PhantomListBox::event(QEvent *e) {
  // The window's shortcuts (Ctrl+A adds the current program) win over the
  // list's own keys.
  if (e->type() == QEvent::ShortcutOverride) {
    auto *k = static_cast<QKeyEvent *>(e);
    if (k->modifiers() & Qt::ControlModifier) {
      // Left unaccepted, the key is tried as a shortcut; accepting it would deliver it to the list
      // as an ordinary key press.
      e->ignore();
      return false;
    }
  }
  return QTableWidget::event(e);
}

void PhantomListBox::keyPressEvent(QKeyEvent *e) {
  // The list moves its selection; every other key goes on to the window,
  // which plays the computer keyboard's notes.
  switch (e->key()) {
  case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home:
  case Qt::Key_End:
    if (!(e->modifiers() & Qt::ControlModifier)) {
      QTableWidget::keyPressEvent(e);
      return;
    }
    break;
  default: break;
  }
  e->ignore();
}

// ---- colours ---------------------------------------------------------------------------

namespace PhantomColours {
// Only the number and name columns turn blue for the current row; the category and arrow columns
// keep the stripes, lighter on even rows and darker on odd ones.
std::uint32_t ProgBack(std::int64_t row, int column, bool currentSelected) {
  if (currentSelected && column <= 1) return 0x0093D9;
  return row % 2 == 0 ? 0x353535 : 0x242424;
}
std::uint32_t ProgText(int column, bool highlighted) {
  if (highlighted && column <= 1) return 0x000000;
  return column == 0 ? 0xEEC139 : column == 1 ? 0xFFFFFF : 0x6098D7;
}
} // namespace PhantomColours

// ---- the program list -------------------------------------------------------------------

namespace {
void PaintProgCell(QPainter &g, const QRect &r, std::int64_t row, int column, bool current, bool highlighted,
                   const QString &text) {
  g.fillRect(r, Rgb(PhantomColours::ProgBack(row, column, current)));
  if (column == 3) {
    // A bank has 128 programs, so rows from 128 on are background only and get no arrow.
    if (row < 128) g.drawImage(r.topLeft() + QPoint(4, 4), _x_SendPh_up::SendPh_up());
    return;
  }
  // ProgBack colours the current row only; this gives the other selected rows the same blue.
  if (highlighted && column <= 1) g.fillRect(r, Rgb(0x0093D9));
  g.setPen(Rgb(PhantomColours::ProgText(column, highlighted)));
  g.drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
}
} // namespace

PhantomProgListClass::PhantomProgListClass(QWidget *parent) : PhantomListBox(4, parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setFont(MakeFont(QStringLiteral("Helvetica"), 11));
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDropIndicatorShown(false);
  // Programs dragged from the editor's lists; a bank collection file is not
  // taken, and told what it is and where it loads.
  DropTarget::On(
      *viewport(),
      [](const DropTarget::Drag &d) {
        // Text marks a drag from the editor's own lists; without it the data is judged as a file.
        if (!ObjectDrag::TextOf(d.data).isEmpty()) return DropTarget::Answer::Take;
        return FileAnswer(d.data, nullptr, 0, true);
      },
      [this](const DropTarget::Drag &d) {
        const QString text = ObjectDrag::TextOf(d.data);
        if (!text.isEmpty()) {
          Event_DropObject(text, d.source == this);
          return;
        }
        d.refused = true;
        if (PhC()) PhC()->EXE_DropFile(DroppedPath(d.data).toStdString());
      });
  setItemDelegate(new NameEditDelegate(this, [this](QPainter &g, const QRect &r, int row, int column,
                                                    const QString &text) {
    const std::int64_t current = ListIndex();
    const bool highlighted = row == current || Selected(row);
    PaintProgCell(g, r, row, column, row == current && Selected(row), highlighted, text);
  }));
  // The editor's text has been committed to the item by the time closeEditor arrives, so the
  // handler can replace it with the stored name.
  connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { Event_CellLostFocus(); });
  viewport()->setAutoFillBackground(true);
  QPalette p = viewport()->palette();
  p.setColor(QPalette::Base, Rgb(0x242424));
  viewport()->setPalette(p);
}

void PhantomProgListClass::paintEvent(QPaintEvent *e) {
  QTableWidget::paintEvent(e);
  // Below the last program the rows go on in their colours, with the send
  // arrow as far as row 127.
  QPainter g(viewport());
  g.setFont(font());
  const int h = verticalHeader()->defaultSectionSize();
  // Starts at the bottom edge of the last real row, or at the top of an empty list. With 120 rows
  // the loop paints from row 120 on, with arrows for 120 to 127, until the viewport is full.
  int y = rowCount() > 0 ? rowViewportPosition(rowCount() - 1) + rowHeight(rowCount() - 1) : 0;
  for (int row = rowCount(); y < viewport()->height(); ++row, y += h)
    for (int c = 0; c < columnCount(); ++c)
      PaintProgCell(g, QRect(columnViewportPosition(c), y, columnWidth(c), h), row, c, false, false, QString());
}

// Returning true makes mousePressEvent stop, so a row without a program cannot be selected by a
// click. False lets the table go on to select the row, or the contextual click go on to the menu.
bool PhantomProgListClass::Event_CellClick(std::int64_t row, int column, bool contextual) {
  if (Declarations::GONOT || row < 0 || row >= rowCount() || contextual) return false;
  PhantomClass *pc = PhC();
  if (!pc) return false;
  // A row without a program; a program whose name shows as nothing (all
  // control bytes) is still there.
  if (Cell(row, 1).empty() && !pc->PHAN_P()[row].HasBlock()) return true;
  switch (column) {
  case 1: pc->phan_PROG = row; break;
  case 2:
    // If rows 3 to 6 are selected, a click on 5 first selects 5 alone, while a click on 3, already
    // the ListIndex, leaves all four selected when the action runs.
    if (ListIndex() != row) SetListIndex(row);
    pc->EXE_ChangeCategory();
    break;
  case 3: {
    if (ListIndex() != row) SetListIndex(row);
    const std::string status = pc->Send_Row(row);
    if (!status.empty()) updateStatus(status);
    break;
  }
  default: break;
  }
  return false;
}

// Adds three offsets: with the window at (100, 50), the list at (12, 80) inside it and a click at
// (5, 30), the menu opens at (117, 160). No menu opens without a selected row.
bool PhantomProgListClass::Event_MouseDown(int x, int y, bool contextual) {
  const std::int64_t current = ListIndex();
  if (!contextual || current < 0 || current >= rowCount() || !PhC()) return false;
  // The window's screen position, then the list's place in the window.
  const QPoint inWindow = viewport()->mapTo(window(), QPoint(0, 0));
  const int sx = int(GetParentleft()) + inWindow.x() + x;
  const int sy = int(GetParenttop()) + inWindow.y() + y;
  PhC()->construct_PROG_Popmenu(sx, sy);
  return false;
}

void PhantomProgListClass::mousePressEvent(QMouseEvent *e) {
  const QModelIndex at = indexAt(e->pos());
  const bool contextual = ListGestures::IsMenuClick(e);
  if (Event_CellClick(at.isValid() ? at.row() : -1, at.column(), contextual)) return;
  // A contextual press never reaches the table, so the selection stays as it was when the menu
  // opens.
  if (contextual) {
    Event_MouseDown(e->pos().x(), e->pos().y(), true);
    return;
  }
  QTableWidget::mousePressEvent(e);
}

void PhantomProgListClass::Event_DoubleClick() {
  const std::int64_t row = ListIndex();
  PhantomClass *pc = PhC();
  if (row < 0 || row > 127 || !pc || !pc->PHAN_P()[row].OK()) return;
  // Must be set before the editor opens: renaming and the end of the edit both go by Lastrow.
  Lastrow = row;
  EditName(row);
}

void PhantomProgListClass::Event_CellLostFocus() {
  // The base call has to come first, since SetCell refuses the name cell as long as editRow_ still
  // points to it.
  PhantomListBox::Event_CellLostFocus();
  // The row shows the stored name, as every other row does.
  if (PhantomClass *pc = PhC(); pc && Lastrow >= 0 && Lastrow < 128 && pc->PHAN_P()[Lastrow].HasBlock())
    SetCell(Lastrow, 1, P3_program::NameText(pc->PHAN_P()[Lastrow].Name()));
}

void PhantomProgListClass::Event_CellTextChange(std::int64_t, int column) {
  if (column == 1 && PhC()) PhC()->EXE_renamePhantomRow(Lastrow);
}

// The count is set to 0 first so that programs of an earlier drag are not carried along. Rows
// whose program is not OK are skipped, and if none is left there is no drag. The row passed in
// plays no part.
bool PhantomProgListClass::Event_DragRow(std::int64_t) {
  PhantomClass *pc = PhC();
  if (!pc) return false;
  const PhantomServices &s = phantomServices();
  Call(s.Set_DRAG_COUNT, std::int64_t(0));
  for (int r = 0; r < rowCount() && r < 128; ++r)
    if (Selected(r) && pc->PHAN_P()[r].OK()) Call(s.drag_Add_Program, pc->PHAN_P()[r], false);
  return Call(s.DRAG_COUNT) > 0;
}

void PhantomProgListClass::startDrag(Qt::DropActions) { StartRowDrag(); }

void PhantomProgListClass::StartRowDrag() {
  const std::int64_t row = currentRow() >= 0 ? currentRow() : ListIndex();
  if (!Event_DragRow(row)) return;
  // The library draws the dragged programs (from its drag buffer).
  QImage picture;
  if (const auto &lib = NewLibrary_Module::PLIB)
    picture = LibraryPictures::get_DragPicture(*lib, std::max<std::int64_t>(row, 0), width(), 22);
  else if (PhantomClass *pc = PhC(); pc && row >= 0 && row < 128)
    picture = ProgramRows::Drag_Program(pc->PHAN_P()[row], -1, row, width(), 22);
  // Start returns only when the drag is over, so a drop on this same list arrives while Dragging
  // is set and Event_DropObject ignores it.
  Dragging = true;
  ObjectDrag::Start(this, ObjectDrag::MakeData(QString::fromLatin1(ObjectDrag::kProgram)), picture);
  // The drag has ended, wherever it went.
  Dragging = false;
}

// Programs dropped back on the list they came from are not added again.
void PhantomProgListClass::Event_DropObject(const QString &text, bool ownDrag) {
  if (Dragging || ownDrag) {
    Dragging = false;
    return;
  }
  if (PhC()) PhC()->EXE_drag_ToPhantom(text.toStdString());
}

// ---- the bank lists ----------------------------------------------------------------------

std::uint32_t PhantomBankListClass::List_CellText(std::int64_t row, std::int64_t current, int column) {
  if (row == current) return 0xFFFFEE;
  return column == 0 ? 0xD3A412 : 0xFFFFFF;
}

PhantomBankListClass::PhantomBankListClass(QWidget *parent) : PhantomListBox(2, parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFont(MakeFont(QStringLiteral("System"), 12));
  setItemDelegate(new NameEditDelegate(this, [this](QPainter &g, const QRect &r, int row, int column,
                                                    const QString &text) {
    const std::int64_t current = ListIndex();
    if (row == current) {
      g.fillRect(r, Rgb(0x0080C0));
    } else {
      // At most the left 240 pixels of the picture are used, at full height, and stretched to the
      // cell. Without a picture the cell gets a plain dark fill.
      const QImage &lcd = _x_MoLCD::MoLCD();
      if (lcd.isNull()) g.fillRect(r, Rgb(0x1E2A1E));
      else g.drawImage(r, lcd, QRect(0, 0, std::min(240, lcd.width()), lcd.height()));
    }
    g.setPen(Rgb(List_CellText(row, current, column)));
    g.drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
  }));
  connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { Event_CellLostFocus(); });
  viewport()->setAutoFillBackground(true);
  QPalette p = viewport()->palette();
  p.setColor(QPalette::Base, Qt::black);
  viewport()->setPalette(p);
}

void PhantomBankListClass::Event_DoubleClick() {
  const std::int64_t row = ListIndex();
  if (row < 0) return;
  // Set before the editor opens, because typing renames the bank by Lastrow and the end of the
  // edit locks that row's name cell.
  Lastrow = row;
  EditName(row);
}

void PhantomBankListClass::Event_CellTextChange(std::int64_t, int column) {
  if (column == 1 && PhC()) PhC()->EXE_renamePhantomBank(Lastrow);
}

} // namespace vez3::ui
