/*
 * Shows the 128 slots of the bank in Program_Module::Cur_SBn as a one-column table without items
 * of its own: the delegate reads the store at each paint, so a repaint is enough to show changed
 * programs. A new selection goes through Event_Change to Action, which records the row in Cur_SPr
 * and then selects or sends the program. The popup menu and the rename command first bring Cur_SPr
 * into line with the selection, because they name their program by it. Dragged rows travel as slot
 * references in the library's drag buffer, and the Dragging flag tells a drop whether the drag
 * began in this list.
 */
#include "ui/banks/ListBox_Prog_Class.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "core/banks/NewLibrary_Module.h"
#include "core/files/File_Manager.h"
#include "core/files/P3_FileTypes.h"
#include "core/menus/ModPop.h"
#include "core/midi/Call.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SlotEdits.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SendPrograms.h"
#include "core/params/ValueMenus.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ProgramRows.h"
#include "ui/files/FilesInstall.h"

namespace vez3::ui {

namespace {
namespace NL = NewLibrary_Module;

// Paints a row straight from the current bank, using only the row number of the model index.
class BankRows : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    painter->save();
    // PaintProgramRow draws from 0,0, so the origin is moved to the cell and the clip keeps it
    // inside. The painter is shared with the other cells, which is why its state is saved and
    // restored.
    painter->translate(option.rect.topLeft());
    painter->setClipRect(QRect(0, 0, option.rect.width(), option.rect.height()));
    PaintProgramRow(*painter, Program_Module::Cur_SBn, index.row(), option.state.testFlag(QStyle::State_Selected),
                    option.rect.width(), option.rect.height());
    painter->restore();
  }
};

Declaration_Module::ProgramRef Stored(std::int64_t row) { return Declaration_Module::Slot(Program_Module::Cur_SBn, row); }

// Gives an empty string when there is no slot, so menu labels can be built without a check.
std::string StoredName(std::int64_t row) {
  const auto p = Stored(row);
  return p ? P3_program::NameText(p->trimName()) : std::string();
}
} // namespace

ListBox_Prog_Class::ListBox_Prog_Class(QWidget *parent)
    : QTableWidget(0, 1, parent), mouse_(new ListGestures::MouseGate(*this)) {
  ListBoxes::SetUp(*this);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setItemDelegate(new BankRows(this));
  horizontalHeader()->setStretchLastSection(true);
  setShowGrid(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFont(QFont("System", 13));
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  // Programs of our lists and bank files dropped on the rows; the list takes
  // them while its window is not the active one too (a file comes from
  // another program's window).
  DropTarget::On(
      *viewport(),
      [](const DropTarget::Drag &d) {
        if (!ObjectDrag::TextOf(d.data).isEmpty()) return DropTarget::Answer::Take;
        return FileAnswer(d.data, P3_FileTypes::P3_ProgramBank(), File_Manager::kDropLeast, false);
      },
      [this](const DropTarget::Drag &d) {
        const QString text = ObjectDrag::TextOf(d.data);
        // The path is passed only when there is no object text, and Event_DropObject tells the two
        // kinds of drop apart by whether the path is empty.
        d.refused = !Event_DropObject(text, text.isEmpty() ? DroppedPath(d.data) : QString(), int(d.action));
      });
  QPalette pal = palette();
  pal.setColor(QPalette::Base, Qt::black);
  setPalette(pal);
  connect(this, &QTableWidget::itemSelectionChanged, this, [this] { Event_Change(); });
}

// This is the lowest selected row, not Qt's current index: with rows 9, 4 and 6 selected it is 4.
// It is -1 when nothing is selected.
ListBox_Prog_Class::Int ListBox_Prog_Class::CurrentRow() const {
  const auto sel = get_Selected();
  return sel.empty() ? -1 : sel.front();
}

std::vector<ListBox_Prog_Class::Int> ListBox_Prog_Class::get_Selected() const {
  std::vector<Int> rows;
  if (!selectionModel() || rowCount() == 0) return rows;
  for (const QModelIndex &i : selectionModel()->selectedRows()) rows.push_back(i.row());
  // The selection model promises no row order. Sorting lets callers use front and back as the ends
  // of the range.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void ListBox_Prog_Class::RefreshMe() { viewport()->update(); }

void ListBox_Prog_Class::Event_Open() {
  OpenMe();
  verticalHeader()->setDefaultSectionSize(static_cast<int>(NL::RowsHeight));
  // Dropping to 0 first makes all 128 rows anew, so no selection from before survives.
  setRowCount(0);
  setRowCount(128);
}

void ListBox_Prog_Class::Event_Change() {
  // While GONOT is set, selection changes have no effect. An emptied selection is ignored as well
  // and leaves Cur_SPr where it was.
  if (Declarations::GONOT) return;
  const Int row = CurrentRow();
  if (row < 0) return;
  Action(row);
}

void ListBox_Prog_Class::Action(Int row) {
  if (row < 0 || row > 127 || rowCount() == 0 || Declarations::GONOT) return;
  // Recorded before the checks below, so the row becomes the current program even when nothing is
  // sent.
  Program_Module::Cur_SPr = row;
  if (!isAUTO()) {
    NL::SelectBankProgram(Program_Module::Cur_SBn, Program_Module::Cur_SPr, true);
    return;
  }
  const auto program = Stored(row);
  // Only a program of exactly 4096 is sent; an absent slot or another size ends here without a
  // message.
  if (!program || program->Size() != 4096) return;
  // Held until the function returns, so it covers the whole send.
  Declarations::Busy busy;
  ZZZZZ::Send_Edit_Program(*program, false);
}

bool ListBox_Prog_Class::PopUp(int x, int y) {
  if (CurrentRow() < 0) return false;
  // The labels and the rename command use Cur_SPr, so it has to match the selection before the
  // menu is built.
  if (CurrentRow() != Program_Module::Cur_SPr) Action(CurrentRow());
  // (the row's action may have changed the selection)
  const auto sel = get_Selected();
  if (sel.empty()) return false;
  const Int b = Program_Module::Cur_SBn, p = Program_Module::Cur_SPr;
  // The position of an item is the command number in the switch below. An item that does not apply
  // stays blank, so the others keep their numbers: Paste when the copy buffer is empty, Paste and
  // Rename when several rows are selected.
  std::vector<std::string> items(9);
  if (sel.size() == 1) {
    const std::string label = NL::Format_BankProg(b, p) + "  " + StoredName(p);
    items[0] = "Copy: " + label;
    if (Call(modPopServices().COPY_COUNT) >= 1) items[1] = "Paste: " + ModPop::Copy_RangeString(true);
    items[2] = "Rename: " + label;
    items[3] = "Initialize: " + label;
  } else {
    const std::string range = WinSend_supportModule::String_ProgramRange(b, sel.front(), b, sel.back());
    items[0] = "Copy: " + range;
    items[3] = "Initialize: " + range;
  }
  const QPoint at = viewport()->mapToGlobal(QPoint(x, y));
  switch (Program_Module::PopMenu(items, at.x(), at.y())) {
  case 0: EXE_CopyFromBank(); break;
  case 1: EXE_PasteToBank(); break;
  case 2: EXE_RenameProgram(); break;
  case 3: EXE_InitializeInBank(); break;
  default: break;
  }
  return true;
}

void ListBox_Prog_Class::EXE_CopyFromBank() {
  // The programs as the synthesizer holds them.
  const Int bank = Program_Module::Cur_SBn;
  // Bank and rows are captured by value, so the work copies the programs chosen now even if the
  // selection or bank has changed when it runs. The old copy buffer is cleared inside that work,
  // and so is kept if the work never runs.
  const std::vector<Int> rows = get_Selected();
  std::vector<SlotEdits::SlotRef> wanted;
  for (const Int r : rows) wanted.push_back({bank, r});
  SlotEdits::WhenKnown(
      wanted,
      [bank, rows] {
        Call(NL::libraryBuffers().copy_Clear);
        for (const Int r : rows)
          if (const auto p = Declaration_Module::Slot(bank, r)) Call(modPopServices().copy_Add_OneProgram, *p, false);
      },
      "nothing was copied");
}

void ListBox_Prog_Class::EXE_PasteToBank() {
  const Int first = CurrentRow();
  const Int count = Call(modPopServices().COPY_COUNT);
  if (first < 0 || count <= 0) return;
  // The paste is cut off at the end of the bank: 20 programs from row 120 would reach 139, so last
  // becomes 127 and 8 slots are written.
  const Int last = std::min<Int>(first + count - 1, 127);
  const Int b = Program_Module::Cur_SBn;
  if (first == last)
    NL::EXE_PasteToProgramBank(first, last, "Write/Replace Program: ", NL::OneSlotQuestion(b, first));
  else
    NL::EXE_PasteToProgramBank(first, last, "Write/Replace Programs: ",
                               NL::Format_BankProg(b, first) + "  . . . " + NL::Format_BankProg(b, last) +
                                   " in the Bank?");
}

void ListBox_Prog_Class::EXE_InitializeInBank() {
  const auto sel = get_Selected();
  if (sel.empty()) return;
  const Int b = Program_Module::Cur_SBn;
  // The question for several rows names only the first and last one. The rows themselves are
  // passed along, since an extended selection can have gaps.
  if (sel.size() == 1)
    NL::EXE_Initialize_Programs_In_Bank(b, "Write/Replace Program: ", NL::OneSlotQuestion(b, sel.front()), sel);
  else
    NL::EXE_Initialize_Programs_In_Bank(b, "Write/Replace Programs: ",
                                        NL::Format_BankProg(b, sel.front()) + "  . . . " +
                                            NL::Format_BankProg(b, sel.back()) + " in the Bank?",
                                        sel);
}

void ListBox_Prog_Class::EXE_RenameProgram() {
  if (rowCount() == 0 || CurrentRow() < 0) return;
  // Action moves Cur_SPr to the selected row, and the slot and number handed to Set_Rename are
  // both taken from it.
  if (CurrentRow() != Program_Module::Cur_SPr) Action(CurrentRow());
  const auto p = Stored(Program_Module::Cur_SPr);
  if (!p) return;
  Call(modPopServices().Set_Rename, *p, Program_Module::Cur_SBn, Program_Module::Cur_SPr, std::string("BN"));
}

bool ListBox_Prog_Class::Event_DragRow(Int row) {
  // Set for the length of the drag, so that Event_DropObject can recognize rows dropped back on
  // their own list.
  Dragging = true;
  auto &lib = NL::libraryBuffers();
  Call(lib.drag_Clear);
  // Each program is dropped as the synthesizer holds it: the drag carries
  // the slots it came from.
  for (const Int r : get_Selected())
    if (Stored(r)) Call(lib.drag_Add_Slot, Program_Module::Cur_SBn, r);
  // With no stored program in the selection there is nothing to drag. The flag must be lowered on
  // this path too, or the next drop from elsewhere would be swallowed.
  if (Call(lib.DRAG_COUNT) <= 0) {
    Dragging = false;
    return false;
  }
  QImage picture;
  // The picture shows only the grabbed row, although the whole selection is carried.
  if (const auto p = Stored(row); p && p->HasBlock())
    picture = ProgramRows::Drag_Program(*p, Program_Module::Cur_SBn, row, std::max(1, width()),
                                        verticalHeader()->defaultSectionSize());
  ObjectDrag::Start(this, ObjectDrag::MakeData(ObjectDrag::kProgram), picture);
  // The toolkit's drag has ended when Start returns.
  Dragging = false;
  return true;
}

bool ListBox_Prog_Class::Event_DropObject(const QString &text, const QString &path, int action) {
  // Rows dropped on the list they came from change nothing, yet the drop counts as accepted.
  if (Dragging) {
    Dragging = false;
    return true;
  }
  if (!path.isEmpty())
    return File_Manager::Drop_File(path.toStdString(), action, "BankData", static_cast<int>(Program_Module::Cur_SBn));
  Call(NL::libraryBuffers().drag_ToBankProgram, text.toStdString(), Program_Module::Cur_SBn, Program_Module::Cur_SPr);
  return true;
}

bool ListBox_Prog_Class::event(QEvent *e) {
  // The rows are made at the first show only; hiding and showing the list again keeps them and the
  // selection.
  if (e->type() == QEvent::Show && !opened_) {
    opened_ = true;
    Event_Open();
  }
  return QTableWidget::event(e);
}

bool ListBox_Prog_Class::viewportEvent(QEvent *e) {
  if (e->type() == QEvent::MouseButtonPress) {
    auto *me = static_cast<QMouseEvent *>(e);
    if (me->button() == Qt::RightButton) {
      PopUp(me->position().toPoint().x(), me->position().toPoint().y());
      // Returning true keeps the press from the table's own handling.
      return true;
    }
  } else if (e->type() == QEvent::MouseButtonDblClick) {
    // The row double-clicked is the one renamed, even when its press did not
    // reach the selection first.
    const int row = rowAt(static_cast<QMouseEvent *>(e)->position().toPoint().y());
    // selectRow raises the selection change, which runs Action and so sets Cur_SPr before the
    // rename reads it.
    if (row >= 0 && !selectionModel()->isRowSelected(row, QModelIndex())) selectRow(row);
    EXE_RenameProgram();
    return true;
  }
  return QTableWidget::viewportEvent(e);
}

void ListBox_Prog_Class::startDrag(Qt::DropActions) {
  // Qt's current index is preferred, with the lowest selected row as the fallback. The choice
  // affects only the drag picture, as the programs come from the selection.
  const Int row = currentIndex().isValid() ? currentIndex().row() : CurrentRow();
  if (row >= 0) Event_DragRow(row);
}

} // namespace vez3::ui
