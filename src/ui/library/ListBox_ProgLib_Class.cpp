/*
 * Shows the records of the library's current category as table rows and carries out what the user
 * does with them: audition, rename, copy, move, delete, write to a bank, import, drag and drop.
 * The rows hold no data; row i stands for record i of Current_Cat, so a command that changes the
 * library then calls ChangeCategory, which redraws through the host or, without one, directly.
 * Commands find their records through get_Selected. Additions that need the synthesizer's own
 * version of a program finish in a callback, which first checks that the list and the library
 * still exist.
 */
#include "ui/library/ListBox_ProgLib_Class.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "core/banks/Bank_Module.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"
#include "core/files/P3_FileTypes.h"
#include "core/library/LibraryImports.h"
#include "core/library/Library_Class.h"
#include "core/midi/Call.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SendPrograms.h"
#include "core/model/SlotEdits.h"
#include "core/params/ValueMenus.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/ListGestures.h"
#include "ui/app/MOKBox.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/files/FilesInstall.h"
#include "ui/library/LibraryHosts.h"
#include "ui/library/LibraryPictures.h"
#include "ui/menus/renwin.h"

namespace vez3::ui {

namespace {
namespace NL = NewLibrary_Module;
using Int = std::int64_t;

// Top left corner of the send icon inside a row. A 48-pixel row has it at a fixed place; other
// rows keep it 80 pixels from the right edge, centred for a height of 15: width 300 and row height
// 32 give (220, 8.5). OnSendIcon tests the same rectangle, so the two must change together.
QPointF IconAt(int width, int rowHeight) {
  if (rowHeight == 48) return {240, 8};
  return {width - 80.0, (rowHeight - 15) / 2.0};
}

// Paints a row from the library record with the same index, so the table items stay empty and a
// repaint picks up changed records without any copying into the table.
class LibRows : public QStyledItemDelegate {
public:
  LibRows(ListBox_ProgLib_Class *list, bool *autoAudition) : QStyledItemDelegate(list), list_(list) {}
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    Library_Class *lib = NL::PLIB.get();
    if (!lib) return;
    const int w = option.rect.width(), h = option.rect.height();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    // From here on coordinates are relative to the row, as IconAt and OnSendIcon expect. The clip
    // keeps the picture from spilling into neighbouring rows, and save and restore hand the shared
    // painter back unchanged for the next one.
    painter->translate(option.rect.topLeft());
    painter->setClipRect(QRect(0, 0, w, h));
    painter->drawImage(0, 0, LibraryPictures::RowPicture(*lib, selected, lib->Current_Cat, index.row(), w, h));
    // With auto audition on, selecting a row already sends it and send_LibSelection does nothing,
    // so the icon is left out.
    if (!(list_->host() && list_->host()->isAUTO())) {
      const QImage &icon = _x_SendPh_up::SendPh_up();
      if (!icon.isNull()) painter->drawImage(IconAt(w, h), icon);
    }
    painter->restore();
  }

private:
  ListBox_ProgLib_Class *list_;
};

// Rows count from 0 and labels from 1: row 0 of the current category reads "1", two spaces, then
// its name.
std::string RowLabel(Library_Class &lib, Int row) {
  return std::to_string(row + 1) + "  " + P3_program::NameText(lib.get_Name(lib.Current_Cat, row));
}

// Callers read 1 as yes and 2 as no; they treat any other answer as a cancel and leave the library
// as it was.
int Ask(const std::string &question) { return ZZZZZ::MOKBox(question, true, true, true); }

std::string LoadTitle() { return "Load " + NL::SYNTH_NAME + " Programs"; }
} // namespace

ListBox_ProgLib_Class::ListBox_ProgLib_Class(QWidget *parent)
    : QTableWidget(0, 1, parent), mouse_(new ListGestures::MouseGate(*this)) {
  ListBoxes::SetUp(*this);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setItemDelegate(new LibRows(this, nullptr));
  horizontalHeader()->setStretchLastSection(true);
  setShowGrid(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFont(MakeFont(QStringLiteral("System"), 13));
  setDragEnabled(true);
  // Qt's own drop handling stays off; drops reach DropTaken through the DropTarget set on the
  // viewport, and through a second one on the room below the rows.
  setDragDropMode(QAbstractItemView::DragOnly);
  DropTarget::On(*viewport(), TakesDrop, [this](const DropTarget::Drag &d) { DropTaken(d); });
  setFrameShape(QFrame::Box);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, Qt::black);
  setPalette(pal);
  connect(this, &QTableWidget::itemSelectionChanged, this, [this] { Event_Change(); });
}

// The room is a child of the list's parent, not of the list, so it has to be deleted here. If the
// parent has destroyed it first, the QPointer is null and the delete does nothing.
ListBox_ProgLib_Class::~ListBox_ProgLib_Class() { delete room_; }

Library_Class *ListBox_ProgLib_Class::Lib() const { return NL::PLIB.get(); }

void ListBox_ProgLib_Class::ChangeCategory() {
  if (host_) host_->ChangeCategory();
  else if (Lib()) fun_DisplayCat(Lib()->Current_Cat);
}

bool ListBox_ProgLib_Class::isAUTO() const { return host_ && host_->isAUTO(); }

// ---- display --------------------------------------------------------------------------------

void ListBox_ProgLib_Class::Event_Open() {
  verticalHeader()->setDefaultSectionSize(static_cast<int>(NL::RowsHeight));
  if (host_) host_->OpenMe();
}

// Makes the category current and rebuilds the rows for it; a category that is no slot changes
// nothing. An empty category hides the list, while the room placed by setHeight stays to take
// drops.
void ListBox_ProgLib_Class::fun_DisplayCat(Int category) {
  Library_Class *lib = Lib();
  if (!lib || !Library_Class::IsSlot(category)) return;
  lib->Current_Cat = category;
  // Clearing the selection would otherwise emit itemSelectionChanged and reach Event_Change in the
  // middle of the rebuild.
  const QSignalBlocker quiet(this);
  clearSelection();
  // One call for any number of rows: the rows hold nothing.
  setRowCount(0);
  setRowCount(static_cast<int>(lib->getCatSize(category)));
  // The first showing runs Event_Open, which sets the row height, so this comes before setHeight
  // reads that height.
  setVisible(rowCount() > 0);
  setHeight();
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Fits the list to its rows, but ends it 20 pixels above the foot of the host's area. With a
// parent height of 600 and y at 60 the limit is 520: ten 48-pixel rows need 484 and fit, eleven
// need 532, so the list becomes 520 high and scrolls. Without a host the limit is negative and the
// height becomes 0.
void ListBox_ProgLib_Class::setHeight() {
  const int limit = (host_ ? host_->getParentHeight() : 0) - y() - 20;
  const int need = rowCount() * verticalHeader()->defaultSectionSize() + 4;
  // Stored before the resize, because the resize event can call PlaceRoom at once and that reads
  // it.
  roomHeight_ = std::max(0, limit);
  if (limit <= need) {
    resize(width(), std::max(0, limit));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  } else {
    resize(width(), need);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // Called directly as well, since a resize to the same size sends no event and a hidden list gets
  // its event only when shown.
  PlaceRoom();
}

// Keeps an invisible sibling widget under the list that covers the full height the list may grow
// to, so drops below the last row, or on a hidden empty list, still arrive. It is created on first
// use, once there is a parent, and lies behind the list so that the rows get their own mouse
// events.
void ListBox_ProgLib_Class::PlaceRoom() {
  if (!parentWidget()) return;
  if (!room_) {
    // Nothing of it is drawn: the window's ground shows through.
    room_ = new QWidget(parentWidget());
    DropTarget::On(*room_, TakesDrop, [this](const DropTarget::Drag &d) { DropTaken(d); });
  }
  room_->setGeometry(x(), y(), width(), std::max(height(), roomHeight_));
  room_->stackUnder(this);
  room_->show();
}

// An empty category, or no library at all, gives "-"; twelve records give "(12)".
std::string ListBox_ProgLib_Class::fun_getCatSizeString(Int category) const {
  const Int n = Lib() ? Lib()->getCatSize(category) : 0;
  return n == 0 ? "-" : "(" + std::to_string(n) + ")";
}

void ListBox_ProgLib_Class::Select_CurCat(Int category) {
  if (!Lib() || !Library_Class::IsSlot(category)) return;
  Lib()->Current_Cat = category;
  ChangeCategory();
  verticalScrollBar()->setValue(0);
}

// Qt returns the selected rows in no promised order. Sorting them makes front and back the first
// and last row, which ListIndex, the menu texts and the order of copied or dragged programs rely
// on.
std::vector<Int> ListBox_ProgLib_Class::get_Selected() const {
  std::vector<Int> rows;
  if (!selectionModel() || rowCount() == 0) return rows;
  for (const QModelIndex &i : selectionModel()->selectedRows()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

Int ListBox_ProgLib_Class::ListIndex() const {
  const auto sel = get_Selected();
  return sel.empty() ? -1 : sel.front();
}

bool ListBox_ProgLib_Class::Assert() const { return rowCount() > 0 && ListIndex() >= 0; }

bool ListBox_ProgLib_Class::notAsserted(Int row) const { return row < 0 || rowCount() == 0 || row > rowCount() - 1; }

// Hit test for the icon, with coordinates relative to the row. The edges do not count as hits: at
// width 300 and row height 32 the icon takes x between 220 and 263 and y between 8.5 and 23.5.
bool ListBox_ProgLib_Class::OnSendIcon(double x, double y, int width, int rowHeight) {
  if (rowHeight == 48) return x > 240 && x < 283 && y > 7 && y < 23;
  const double top = (rowHeight - 15) / 2.0;
  return x > width - 80 && x < width - 37 && y > top && y < top + 15;
}

// ---- selection, audition, clicks -------------------------------------------------------

void ListBox_ProgLib_Class::Event_Change() {
  if (Declarations::GONOT || rowCount() == 0) return;
  const Int row = ListIndex();
  if (row < 0) return;
  Change_LibSelection(row);
}

// Sends the record to the edit buffer when auto audition is on. send_LibSelection does the same
// when it is off, so a click on the icon that also changes the selection sends the program once,
// not twice.
void ListBox_ProgLib_Class::Change_LibSelection(Int row) {
  if (!isAUTO() || row < 0 || rowCount() == 0 || !Lib()) return;
  P3_program p;
  p.SetData(Lib()->getItem(row, Lib()->Current_Cat));
  // A record that is not a full 4096-byte program is not sent.
  if (p.Size() != 4096) return;
  Declarations::Busy busy;
  ZZZZZ::Send_Edit_Program(p, Declaration_Module::LIVEEDIT);
}

void ListBox_ProgLib_Class::send_LibSelection(Int row) {
  if (isAUTO() || row < 0 || rowCount() == 0 || !Lib()) return;
  P3_program p;
  p.SetData(Lib()->getItem(row, Lib()->Current_Cat));
  if (p.Size() != 4096) return;
  Declarations::Busy busy;
  ZZZZZ::Send_Edit_Program(p, Declaration_Module::LIVEEDIT);
}

void ListBox_ProgLib_Class::SEND(Int row) {
  if (Lib()) Lib()->SEND_Item(row, Lib()->Current_Cat);
}

// Handles a press on the send icon and returns true for it, so that viewportEvent keeps the press
// from the table. Anywhere else it returns false and normal selection goes on.
bool ListBox_ProgLib_Class::Event_CellClick(Int row, Int, double x, double y) {
  if (row < 0 || rowCount() == 0 || row > rowCount() - 1) return false;
  if (!OnSendIcon(x, y, viewport()->width(), verticalHeader()->defaultSectionSize())) return false;
  // A press on the icon of a row outside the selection, or within a larger one, first selects that
  // row, since the send below uses ListIndex.
  if (ListIndex() != row || get_Selected().size() != 1) selectRow(static_cast<int>(row));
  send_LibSelection(ListIndex());
  return true;
}

void ListBox_ProgLib_Class::RenameItem() {
  if (!Assert() || !Lib()) return;
  renwin::Set_RenameLib(Lib()->Current_Cat, ListIndex(), "LL");
}

// ---- the context menu -----------------------------------------------------------------------

std::vector<std::string> ListBox_ProgLib_Class::PopUpTexts() const {
  std::vector<std::string> texts(11);
  Library_Class *lib = Lib();
  const auto sel = get_Selected();
  if (!Mouse().Open() || sel.empty() || !lib) return {};
  std::string range = RowLabel(*lib, sel.front());
  if (sel.size() > 1) range += " ... " + RowLabel(*lib, sel.back());
  texts[0] = "Copy: " + range;
  if (lib->COPY_COUNT > 0) texts[1] = "Paste: " + lib->Copy_RangeString(true);
  texts[2] = "Cut: " + range;
  texts[3] = "Delete: " + range;
  texts[4] = "Rename: " + range;
  texts[5] = "-";
  texts[6] = "Select All";
  return texts;
}

void ListBox_ProgLib_Class::PopUp(int x, int y) {
  const auto texts = PopUpTexts();
  if (texts.empty()) return;
  // The menu is placed from the click's place in the list, the list's place in its parent and the
  // host's offset.
  const int px = x + this->x() + (host_ ? host_->getParentLeft() : 0);
  const int py = y + this->y() + (host_ ? host_->getParentTop() : 0);
  RunPopUpCommand(Program_Module::PopMenu(texts, px, py));
}

void ListBox_ProgLib_Class::RunPopUpCommand(int index) {
  switch (index) {
  case 0: fun_CopyProgramsFromLib(); break;
  case 1:
    if (Lib()) fun_Add_FromCopyToLib(Lib()->Current_Cat);
    break;
  // Cut is a copy followed by a delete; the copy has to come first, while the selected records
  // still exist.
  case 2:
    fun_CopyProgramsFromLib();
    fun_DeleteSelected();
    break;
  case 3: fun_DeleteSelected(); break;
  case 4: RenameItem(); break;
  case 6: selectAll(); break;
  default: break;
  }
}

// ---- drags -------------------------------------------------------------------------------------

bool ListBox_ProgLib_Class::Event_DragRow(Int row) {
  Library_Class *lib = Lib();
  if (!lib) return false;
  // Stays set while the drag runs, so that Event_DropObject can recognise the list's own rows
  // coming back and ignore them.
  Dragging = true;
  lib->DRAG_COUNT = 0;
  P3_program scratch;
  for (const Int r : get_Selected()) {
    scratch.SetData(lib->getItem(r, lib->Current_Cat));
    if (!lib->drag_Add_Program(scratch, false)) break;
  }
  if (lib->DRAG_COUNT <= 0) {
    Dragging = false;
    return false;
  }
  const QImage picture =
      LibraryPictures::get_DragPicture(*lib, row, std::max(1, width()), verticalHeader()->defaultSectionSize());
  ObjectDrag::Start(this, ObjectDrag::MakeData(ObjectDrag::kLibrary), picture);
  // The drag has ended when Start returns, wherever it was dropped.
  Dragging = false;
  return true;
}

bool ListBox_ProgLib_Class::Event_DropObject(const QString &text, const QString &path, int action) {
  if (Dragging) {
    Dragging = false;
    return true;
  }
  // A path means a file from outside; otherwise the text names which kind of object the
  // application is dragging.
  if (!path.isEmpty()) return Drop_File_toLib(path.toStdString(), action, "Library", 0);
  if (!Lib()) return true;
  // Programs dragged from a program list travel in the drag buffer; a bank
  // slot dragged from a bank grid is its exchange's source A.
  if (text == ObjectDrag::kProgram) {
    fun_Add_FromDragToLib(Lib()->Current_Cat);
  } else if (text == ObjectDrag::kBank) {
    const Bank_Module &x = bankModule();
    if (const auto slot = x.SourceA(); slot && slot->Size() == 4096) {
      // The press that started the drag read the slot from the synthesizer:
      // its answer is the program added.
      const Int category = Lib()->Current_Cat;
      SlotEdits::WithSynthProgram(
          x.Exch_Bn_A, x.Exch_Pr_A,
          [list = QPointer<ListBox_ProgLib_Class>(this), category](const P3_program &p) {
            if (!list || !list->Lib() || p.Size() != 4096) return;
            list->Lib()->AddItem(p.GetData(), category);
            list->ChangeCategory();
          },
          "nothing was added to the library");
    }
  }
  return true;
}

// ---- commands --------------------------------------------------------------------------------

void ListBox_ProgLib_Class::fun_Add_Program(const Bytes &record, Int category) {
  if (record.size() != 4096 || !Lib()) return;
  if (!Lib()->AddItem(record, category)) return;
  Lib()->Current_Cat = category;
  ChangeCategory();
}

void ListBox_ProgLib_Class::fun_Add_FromDragToLib(Int category) {
  if (!Lib()) return;
  // Programs dragged from bank slots are added as the synthesizer holds them.
  Lib()->drag_WhenSettled(
      [list = QPointer<ListBox_ProgLib_Class>(this), category] {
        if (!list || !list->Lib()) return;
        list->Lib()->drag_ToLib(category);
        // The display moves to the target only when it is a real slot; with any other value the
        // current category is simply redrawn.
        if (Library_Class::IsSlot(category)) list->Lib()->Current_Cat = category;
        list->ChangeCategory();
      },
      "nothing was added to the library");
}

// A category of 0 or more takes all the programs; a negative one files each under its own Cat(),
// so a program whose Cat() is 5 goes to category 5. Slots that are missing or not 4096 bytes long
// are skipped.
void ListBox_ProgLib_Class::fun_Add_ProgramsFromBankToLIB(const std::vector<Int> &programs, Int bank, Int category) {
  if (!Lib()) return;
  // The programs as the synthesizer holds them.
  std::vector<SlotEdits::SlotRef> wanted;
  for (const Int p : programs) wanted.push_back({bank, p});
  SlotEdits::WhenKnown(
      wanted,
      [list = QPointer<ListBox_ProgLib_Class>(this), programs, bank, category] {
        if (!list || !list->Lib()) return;
        for (const Int p : programs) {
          const auto slot = Declaration_Module::Slot(bank, p);
          if (!slot || slot->Size() != 4096) continue;
          list->Lib()->AddItem(slot->GetData(), category >= 0 ? category : slot->Cat());
        }
        // One program added to a given category brings that category into view; several leave the
        // display where it was.
        if (programs.size() == 1 && Library_Class::IsSlot(category)) list->Lib()->Current_Cat = category;
        list->ChangeCategory();
      },
      "nothing was added to the library");
}

// Adds the programs of the current bank, up to 128. Answer 1 files each by its own category,
// answer 2 puts them all in category 0, and anything else adds nothing and returns false.
bool ListBox_ProgLib_Class::fun_Add_BankToLib() {
  if (!Lib()) return false;
  const int answer = Ask("Sort bank programs into corresponding library categories?");
  if (answer != 1 && answer != 2) return false;
  P3_program scratch;
  for (Int p = 0; p < 128; ++p) {
    const auto slot = Declaration_Module::Slot(Program_Module::Cur_SBn, p);
    if (!slot || slot->Size() != 4096) continue;
    scratch.SetData(slot->GetData());
    Lib()->AddItem(scratch.GetData(), answer == 1 ? scratch.Cat() : 0);
  }
  ChangeCategory();
  return true;
}

void ListBox_ProgLib_Class::fun_Add_FromCopyToLib(Int category) {
  Library_Class *lib = Lib();
  if (!lib) return;
  for (Int i = 0; i < lib->COPY_COUNT; ++i) {
    const P3_program &entry = lib->COPY[static_cast<std::size_t>(i)];
    if (entry.Size() == 4096) lib->AddItem(entry.GetData(), category);
  }
  ChangeCategory();
}

void ListBox_ProgLib_Class::fun_CopyProgramsFromLib() {
  if (!Assert() || !Lib()) return;
  Lib()->copy_Add_ProgramsFromLib(get_Selected(), Lib()->Current_Cat, true);
}

// Moves the selected records to another category and writes the new category into each. Moving to
// the current category or to no valid slot does nothing.
void ListBox_ProgLib_Class::fun_MoveFromCurCatToOtherCat(Int target) {
  Library_Class *lib = Lib();
  if (!lib || target == lib->Current_Cat || !Library_Class::IsSlot(target)) return;
  const auto sel = get_Selected();
  std::vector<Bytes> moved;
  // The records are copied out before anything is deleted, because the row numbers in sel are
  // valid only while the category is unchanged.
  for (const Int j : sel) {
    P3_program p;
    p.SetData(lib->getItem(j, lib->Current_Cat));
    if (p.Size() != 4096) continue;
    p.SetCat(target);
    moved.push_back(p.GetData());
  }
  lib->DeleteItemS(sel, lib->Current_Cat);
  for (const Bytes &r : moved) lib->AddItem(r, target);
  // After moving a single program the display follows it; after several it stays, so the user can
  // go on sorting.
  if (sel.size() == 1) lib->Current_Cat = target;
  ChangeCategory();
}

void ListBox_ProgLib_Class::fun_DeleteSelected() {
  const auto sel = get_Selected();
  if (sel.empty() || !Lib()) return;
  Lib()->DeleteItemS(sel, Lib()->Current_Cat);
  ChangeCategory();
}

void ListBox_ProgLib_Class::fun_DeleteCurrentCat() {
  if (!Lib()) return;
  // The rows go before their records, since a row paints the record of its own index.
  setRowCount(0);
  Lib()->ClearCat(Lib()->Current_Cat);
  ChangeCategory();
}

void ListBox_ProgLib_Class::fun_Delete_All() {
  if (!Lib()) return;
  Lib()->Current_Cat = 0;
  Lib()->ClearAll();
  ChangeCategory();
}

// Clears the library after offering to save it: 1 saves first, 2 discards, and anything else keeps
// it. An empty library is cleared without a question.
void ListBox_ProgLib_Class::fun_New_Library() {
  if (!Lib()) return;
  if (Lib()->hasData()) {
    const int answer = Ask("Would you like to save changes to the library?");
    if (answer == 1) {
      // The library is cleared only once it is safely saved.
      if (!Lib()->file_Save_Library_As("")) return;
    } else if (answer != 2) {
      return;
    }
  }
  fun_Delete_All();
}

// Writes the selection to consecutive slots of the current bank from the host's current program
// on. The range ends at slot 127: ten programs starting at 120 would reach 129, so last becomes
// 127 and the question names 120 to 127.
void ListBox_ProgLib_Class::fun_WriteProgramsFromLib() {
  if (!Lib()) return;
  const Int first = host_ ? host_->getCurProgram() : 0;
  if (first < 0 || first > 127) return;
  const auto sel = get_Selected();
  if (sel.empty()) return;
  const Int last = std::min<Int>(first + static_cast<Int>(sel.size()) - 1, 127);
  const Int bank = Program_Module::Cur_SBn;
  if (first == last) {
    NL::EXE_WriteProgramsFromLib(first, last, Lib()->Current_Cat, "Write/Replace Program: ",
                                 NL::OneSlotQuestion(bank, first), sel);
  } else {
    NL::EXE_WriteProgramsFromLib(first, last, Lib()->Current_Cat, "Write/Replace Programs: ",
                                 NL::Format_BankProg(bank, first) + "  . . . " + NL::Format_BankProg(bank, last) +
                                     " in the Bank?",
                                 sel);
  }
}

// ---- imports ----------------------------------------------------------------------------------

namespace {
void Tell(const std::string &text) { Call(Declaration_Module::services().ShowMessage, text); }
} // namespace

bool ListBox_ProgLib_Class::Load_Program_Single_to_Lib(const Bytes &data, const std::string &path) {
  if (!Lib()) return false;
  // The importer returns an empty string for success and otherwise the reason, which is turned
  // into an Outcome so that Took reports it like other imports.
  const std::string why = LibraryImports::Load_Program_Single_to_Lib(*Lib(), data);
  return Took(why.empty() ? LibraryImports::Outcome{LibraryImports::Taken::Single, {}}
                          : LibraryImports::Outcome{LibraryImports::Taken::Nothing, why},
              path);
}

bool ListBox_ProgLib_Class::Load_LibraryPrgSysex_File(const Bytes &data, const std::string &path) {
  return Took(LibraryImports::Load_LibraryPrgSysex_File(data), path);
}

// Common end of the imports. Nothing taken with no reason given means the user cancelled, and no
// message appears. A partial import still counts as taken: the list is redrawn first, then a
// message says what was left out.
bool ListBox_ProgLib_Class::Took(const LibraryImports::Outcome &outcome, const std::string &path) {
  if (outcome.taken == LibraryImports::Taken::Nothing) {
    if (!outcome.why.empty()) Tell(File_Manager::NotLoaded(path, outcome.why));
    return false;
  }
  ChangeCategory();
  if (outcome.taken == LibraryImports::Taken::Library && host_) host_->DISPLAY_BANK();
  if (!outcome.leftOut.empty()) Tell(File_Manager::LoadedLeavingOut(path, outcome.leftOut));
  return true;
}

bool ListBox_ProgLib_Class::Import_Data(const Bytes &data, const std::string &path) {
  return Lib() && Took(LibraryImports::Import_Data(*Lib(), data), path);
}

// Returns false when there is nothing to import, and by then the user has cancelled or been told
// why. That is why both callers answer true in that case. Files under 1000 bytes are turned down
// here.
bool ListBox_ProgLib_Class::Chosen(const std::vector<const FileType *> &types, Bytes &data, std::string &path) {
  auto chosen = File_Manager::File_Load_As(LoadTitle(), types, "");
  if (!chosen) return false; // cancelled, or unreadable: File_Load_As has said so
  data = std::move(*chosen);
  path = File_Manager::FILEMAN_FileName;
  if (data.size() >= 1000) return true;
  Tell(File_Manager::NotLoaded(path, LibraryImports::TooSmall(data.size())));
  return false;
}

bool ListBox_ProgLib_Class::Load_LibraryPrg_As(const std::string &) {
  Bytes data;
  std::string path;
  if (!Lib() || !Chosen({P3_FileTypes::P3_Library()}, data, path)) return true;
  return Took(LibraryImports::Load_Data(*Lib(), data), path);
}

bool ListBox_ProgLib_Class::Load_LibraryPrg_Import_As(const std::string &) {
  Bytes data;
  std::string path;
  if (!Lib() || !Chosen({P3_FileTypes::RawSysex(), P3_FileTypes::P3_SingleProgram(), P3_FileTypes::P3_ProgramBank(),
                         P3_FileTypes::P3_Library()},
                        data, path))
    return true;
  return Import_Data(data, path);
}

bool ListBox_ProgLib_Class::Drop_File_toLib(const std::string &path, int, const std::string &, int) {
  if (path.empty()) return false;
  const auto read = Files_Module::Load_File(path);
  if (!read) {
    Tell(File_Manager::NotLoaded(path, "it could not be read."));
    return false;
  }
  const Bytes &data = *read;
  if (data.size() < kDropLeast) {
    Tell(File_Manager::NotLoaded(path, LibraryImports::TooSmall(data.size())));
    return false;
  }
  if (!Lib()) return false;
  // The question the reader of program dumps asks (how to file them) would
  // hold the drop's answer: the dumps, which the reader has found whole, are
  // filed after it, once the drop has been answered as taken.
  auto &reader = LibraryImports::SysexReader();
  // This has to be a copy, because reader is a reference to the shared function that is about to
  // be replaced.
  const auto asking = reader;
  bool dumps = false;
  if (asking)
    reader = [&dumps](const Bytes &) {
      dumps = true;
      return false;
    };
  const LibraryImports::Outcome outcome = LibraryImports::Import_Data(*Lib(), data);
  reader = asking;
  if (!dumps) return Took(outcome, path);
  QTimer::singleShot(0, this, [list = QPointer<ListBox_ProgLib_Class>(this), data, path] {
    if (list) list->Load_LibraryPrgSysex_File(data, path);
  });
  return true;
}

// ---- toolkit glue ---------------------------------------------------------------------------------

bool ListBox_ProgLib_Class::event(QEvent *e) {
  if (e->type() == QEvent::Show && !opened_) {
    opened_ = true;
    Event_Open();
  }
  // The room follows the list when the list is moved or resized.
  if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && room_) PlaceRoom();
  return QTableWidget::event(e);
}

// Menu clicks and presses on the send icon are handled before the table sees them, so neither
// starts a selection or a drag. A double click renames instead of opening Qt's cell editor. All
// else goes on to the table.
bool ListBox_ProgLib_Class::viewportEvent(QEvent *e) {
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    auto *me = static_cast<QMouseEvent *>(e);
    const QPointF at = me->position();
    if (e->type() == QEvent::MouseButtonPress) {
      if (ListGestures::IsMenuClick(me)) {
        PopUp(static_cast<int>(at.x()), static_cast<int>(at.y()));
        return true;
      }
      const int row = rowAt(static_cast<int>(at.y()));
      if (row >= 0) {
        // Event_CellClick expects coordinates within the row, so the scrolled position of the cell
        // is taken off.
        const QRect cell = visualRect(model()->index(row, 0));
        if (Event_CellClick(row, 0, at.x() - cell.left(), at.y() - cell.top())) return true;
      }
    } else {
      RenameItem();
      return true;
    }
  }
  return QTableWidget::viewportEvent(e);
}

void ListBox_ProgLib_Class::startDrag(Qt::DropActions) {
  const Int row = currentIndex().isValid() ? currentIndex().row() : ListIndex();
  if (row >= 0) Event_DragRow(row);
}

DropTarget::Answer ListBox_ProgLib_Class::TakesDrop(const DropTarget::Drag &drag) {
  // Library files, and bank collection files to tell the user what they are
  // and where they load.
  if (!ObjectDrag::TextOf(drag.data).isEmpty()) return DropTarget::Answer::Take;
  return FileAnswer(drag.data, P3_FileTypes::P3_Library(), kDropLeast, true);
}

void ListBox_ProgLib_Class::DropTaken(const DropTarget::Drag &drag) {
  const QString text = ObjectDrag::TextOf(drag.data);
  // Text marks one of the application's own drags, so a file path is looked up only when there is
  // none.
  drag.refused = !Event_DropObject(text, text.isEmpty() ? DroppedPath(drag.data) : QString(), int(drag.action));
}

} // namespace vez3::ui
