/*
 * Shows one of four stored play lists as a table and writes the user's edits back to it. Cur_Play
 * picks the list; DisplayList and WriteRow copy its entries into cells, with the bank and program
 * numbers in two hidden columns. A dragged row is moved in the table first, and Reorder then
 * rebuilds the stored entries from those hidden numbers. The Up and Down buttons change the table
 * and the list together, while inserting changes the list first and redraws the row from it.
 */
#include "ui/banks/PlayListCont.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "core/banks/PlayListClass.h"
#include "ui/banks/BankPanelControls.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/model/ReceiveDumps.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/QvmBut.h"

namespace vez3::ui {

namespace {
const QColor kColumnText[4] = {QColor(0xD3, 0xA4, 0x12), QColor(0xEB, 0xBD, 0x54), QColor(0xFF, 0xFF, 0xFF),
                               QColor(0x60, 0x98, 0xD7)};

class PlayCells : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws background and text itself without calling the base class, so a selected cell gets the
  // palette's highlight colour and black text in place of its column colour.
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->fillRect(option.rect, selected ? option.palette.highlight().color() : QColor(0x0D, 0x13, 0x17));
    painter->setPen(selected ? QColor(Qt::black) : kColumnText[std::clamp(index.column(), 0, 3)]);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data().toString());
  }
};

QvmBut *Button(QWidget *parent, int left, int top, int width, const QString &caption) {
  return PanelButton(parent, QRect(left, top, width, 18), caption);
}

// Gives null for an index outside 0 to 3 and also while the list has not been made, so callers
// test the result before using it.
std::shared_ptr<PlayListClass> Shown(std::int64_t index) {
  if (index < 0 || index > 3) return nullptr;
  return Zaz_2_Module::PLAY_LIST[static_cast<std::size_t>(index)];
}

// A cell that has no item yet reads as empty text.
QString Cell(const QTableWidget &t, int row, int column) {
  const QTableWidgetItem *i = t.item(row, column);
  return i ? i->text() : QString();
}

// Reuses an existing item; a newly made one belongs to the table from then on.
void SetCell(QTableWidget &t, int row, int column, const QString &text) {
  if (QTableWidgetItem *i = t.item(row, column)) i->setText(text);
  else t.setItem(row, column, new QTableWidgetItem(text));
}
} // namespace

PlayListBox::PlayListBox(QWidget *parent) : QTableWidget(0, 6, parent) {
  ListBoxes::SetUp(*this);
  setItemDelegate(new PlayCells(this));
  verticalHeader()->setDefaultSectionSize(20);
  const int widths[6] = {22, 56, 154, 100, 0, 0};
  for (int c = 0; c < 6; ++c) setColumnWidth(c, widths[c]);
  // Columns 4 and 5 hold the bank and program numbers. They are hidden but must travel with their
  // row, because Reorder reads them back.
  setColumnHidden(4, true);
  setColumnHidden(5, true);
  // Size 12 in pixels: the rows are 20 pixels high.
  QFont font("Arial");
  font.setPixelSize(12);
  setFont(font);
  // The built-in bars stay off because PlayListCont puts its own scroll bar beside the list and
  // links it to this table.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setDragEnabled(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
}

void PlayListBox::SetListScrollPosition(std::int64_t topRow) { verticalScrollBar()->setValue(static_cast<int>(topRow)); }

// Moves texts, not items. From row 1 to row 4, row 1 is saved, rows 2, 3 and 4 are copied to 1, 2
// and 3, and the saved texts go into row 4. Column 0 moves too, so the position numbers need
// ListNumbers afterwards. An index outside the table, or a move onto itself, changes nothing.
void PlayListBox::MoveRow(int from, int to) {
  if (from < 0 || from >= rowCount() || to < 0 || to >= rowCount() || from == to) return;
  std::array<QString, 6> moved;
  for (int c = 0; c < 6; ++c) moved[static_cast<std::size_t>(c)] = Cell(*this, from, c);
  const int step = to > from ? 1 : -1;
  for (int r = from; r != to; r += step)
    for (int c = 0; c < 6; ++c) SetCell(*this, r, c, Cell(*this, r + step, c));
  for (int c = 0; c < 6; ++c) SetCell(*this, to, c, moved[static_cast<std::size_t>(c)]);
  selectRow(to);
}

void PlayListBox::dropEvent(QDropEvent *e) {
  if (e->source() != this) {
    e->ignore();
    return;
  }
  const int from = currentRow();
  int to = rowAt(e->position().toPoint().y());
  // A drop below the last row counts as a drop on the last row.
  if (to < 0) to = rowCount() - 1;
  // If a move were reported, the toolkit's drag would clear or remove the source row after the
  // drop.
  e->setDropAction(Qt::IgnoreAction); // the rows are moved here, not by the toolkit
  e->accept();
  MoveRow(from, to);
  if (DropObject) DropObject();
}

PlayListCont::PlayListCont(QWidget *parent) : Canvas(parent) {
  resize(373, 520);
  stat_ = StatusLabel(this, QRect(3, 0, 290, 16), "Play List");
  for (int n = 0; n < 4; ++n) {
    list_[static_cast<std::size_t>(n)] = Button(this, 4 + 84 * n, 22, 80, QString("List %1").arg(n + 1));
    list_[static_cast<std::size_t>(n)]->Changed = [this, n] { BUT_list_Changed(n); };
  }
  play_ = new PlayListBox(this);
  play_->setGeometry(3, 50, 333, 400);
  // The table already has its new order here, so the positions are renumbered and the stored list
  // is rewritten to match.
  play_->DropObject = [this] {
    ListNumbers();
    Reorder();
  };
  ls_ = new LscrollClass(this);
  ls_->setGeometry(340, 50, 16, 400);
  ls_->Max = 100;
  ls_->LargeChange = 10;
  ls_->LSB = play_;
  insert_ = Button(this, 3, 457, 119, "Insert Current");
  up_ = Button(this, 129, 457, 38, "Up");
  dn_ = Button(this, 171, 457, 38, "Down");
  send_ = Button(this, 256, 457, 80, "Send");
  insert_->Changed = [this] { InsertCurrent(); };
  up_->Changed = [this] { BUT_UP_Changed(); };
  dn_->Changed = [this] { BUT_DN_Changed(); };
  send_->Changed = [this] { BUT_send_Changed(); };
  midiServices().PlayListDisplay = [this] { DisplayList(); };
}

// The hook captured this panel's address, so it must not outlive the panel.
PlayListCont::~PlayListCont() { midiServices().PlayListDisplay = nullptr; }

QvmBut *PlayListCont::BUT_list(int index) const {
  return index >= 0 && index < 4 ? list_[static_cast<std::size_t>(index)] : nullptr;
}

// Cur_Play has to be set first, since DisplayList reads it to find the list.
void PlayListCont::BUT_list_Changed(int index) {
  Cur_Play = index;
  DisplayList();
}

void PlayListCont::BUT_send_Changed() { MIDI_Module::Send_sysex(MIDI_Module::MakePlayListSysex()); }

// Fills columns 1 to 5 from the stored list; column 0, the position, is left to DisplayList and
// ListNumbers.
void PlayListCont::WriteRow(int row) {
  const auto list = Shown(Cur_Play);
  if (!list || row < 0 || row >= play_->rowCount()) return;
  SetCell(*play_, row, 1, QString::fromStdString(list->GetBnPrName(row)));
  SetCell(*play_, row, 2, ProgramRows::NameText(list->GetProgName(row)));
  SetCell(*play_, row, 3, QString::fromStdString(list->GetCatName(row)));
  SetCell(*play_, row, 4, QString::number(list->GetBankNo(row)));
  SetCell(*play_, row, 5, QString::number(list->GetProgNo(row)));
}

void PlayListCont::DisplayList() {
  play_->setRowCount(0);
  // Before the user store has made the lists there is nothing to show.
  if (!Shown(Cur_Play)) {
    PlayCount();
    return;
  }
  play_->setRowCount(PlayListClass::kEntries);
  for (int i = 0; i < PlayListClass::kEntries; ++i) {
    SetCell(*play_, i, 0, QString::number(i + 1));
    WriteRow(i);
  }
  PlayCount();
}

// With Cur_Play 1 and 40 rows the label reads "Play List 2. (40)". The scroll bar's range is
// renewed here, so this has to run after the row count changes.
void PlayListCont::PlayCount() {
  stat_->setText(QString("Play List %1. (%2)").arg(Cur_Play + 1).arg(play_->rowCount()));
  ls_->SetMax();
}

// Overwrites the selected entry with the current bank program; no other entry shifts. With no row
// selected, the first entry is the one replaced.
void PlayListCont::InsertCurrent() {
  const auto list = Shown(Cur_Play);
  if (!list) return;
  const int row = std::max(0, static_cast<int>(ListBoxes::SelectedRow(*play_)));
  list->ChangeBnPr(row, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
  WriteRow(row);
  PlayCount();
}

// Swaps two entries in the table and in the stored list, then selects row b so that repeated
// presses carry the same entry along. Only b is checked here; the callers ensure that a is a
// selected row.
void PlayListCont::MoveEntry(int a, int b) {
  const auto list = Shown(Cur_Play);
  if (!list || b < 0 || b >= play_->rowCount()) return;
  // Starts at 1 because the position number in column 0 belongs to the row, not to the entry.
  for (int c = 1; c < 6; ++c) {
    const QString t = Cell(*play_, a, c);
    SetCell(*play_, a, c, Cell(*play_, b, c));
    SetCell(*play_, b, c, t);
  }
  list->Exchange(a, b);
  Block = true;
  play_->selectRow(b);
  Block = false;
}

void PlayListCont::BUT_UP_Changed() {
  const int a = static_cast<int>(ListBoxes::SelectedRow(*play_));
  if (a < 1) return;
  MoveEntry(a, a - 1);
}

void PlayListCont::BUT_DN_Changed() {
  const int a = static_cast<int>(ListBoxes::SelectedRow(*play_));
  // Row 39 is the last of the 40, so 38 is the last row that has one below it.
  if (a < 0 || a > 38) return;
  MoveEntry(a, a + 1);
}

void PlayListCont::ListNumbers() {
  for (int i = 0; i < play_->rowCount(); ++i) SetCell(*play_, i, 0, QString::number(i + 1));
}

// Makes the stored list follow the table, row by row, from the hidden columns. The text "3" comes
// back as 3, and an empty cell as 0.
void PlayListCont::Reorder() {
  const auto list = Shown(Cur_Play);
  if (!list) return;
  for (int i = 0; i < play_->rowCount(); ++i)
    list->ChangeBnPr(i, static_cast<std::int64_t>(Cell(*play_, i, 4).toDouble()),
                     static_cast<std::int64_t>(Cell(*play_, i, 5).toDouble()));
}

// The 88 is the list's top at 50 plus 38 below it for the buttons. At a height of 520 the list is
// 432 high and ends at 482, and the buttons sit at 489.
void PlayListCont::Event_Resized() {
  play_->resize(play_->width(), std::max(0, height() - 88));
  for (QvmBut *b : {dn_, up_, insert_, send_}) b->move(b->x(), height() - 31);
}

} // namespace vez3::ui
