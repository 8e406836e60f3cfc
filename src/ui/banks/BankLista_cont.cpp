/*
 * Lays out eight bank lists in which the list index is the bank number and the row is the program
 * number, so no lookup table is needed between a row and its slot. The constructor ties each
 * list's callbacks to the PBGrid handlers, which pass the work on to the library, the menus or the
 * exchange. A row drag runs in steps that must keep their order: PBGrid_DragRow records source A,
 * the third drop callback records the row under the pointer as source B, and Bank_Drag_End then
 * executes the exchange. Rows are painted from the slot as it stands at that moment.
 */
#include "ui/banks/BankLista_cont.h"

#include <QHeaderView>
#include <QPainter>

#include "core/app/ListCellColours.h"
#include "core/banks/Bank_Module.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/files/File_Manager.h"
#include "core/files/P3_FileTypes.h"
#include "core/menus/ModPop.h"
#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"
#include "core/params/ValueMenus.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ProgramRows.h"
#include "ui/editor/EditXServices.h"
#include "ui/files/FilesInstall.h"

namespace vez3::ui {

void PaintProgramRow(QPainter &g, std::int64_t bank, std::int64_t program, bool selected, int width, int height) {
  const auto slot = Declaration_Module::Slot(bank, program);
  // A slot can be found and still hold no block. Both cases end here, so PaintListRow is given
  // only slots that have one.
  if (!slot || !slot->HasBlock()) {
    g.fillRect(0, 0, width, height, Qt::black);
    return;
  }
  ProgramRows::PaintListRow(*slot, selected, bank, program, g, width, height);
}

DropTarget::Answer AllDataAnswer(const DropTarget::Drag &drag) {
  return FileAnswer(drag.data, P3_FileTypes::P3_AllData(), File_Manager::kDropLeast, false);
}

void DropAllDataFile(const DropTarget::Drag &drag) {
  // Drop_File answers whether it took the file, and the drag wants the opposite, hence the
  // negation.
  drag.refused =
      !File_Manager::Drop_File(DroppedPath(drag.data).toStdString(), static_cast<int>(drag.action), "AllData", 0);
}

BankLista_cont::BankLista_cont(QWidget *parent) : Canvas(parent) {
  setFocusPolicy(Qt::StrongFocus);
  resize(kWidth, 416);
  for (int i = 0; i < kLists; ++i) {
    auto *list = new List_Box_Class(this);
    lists_[static_cast<std::size_t>(i)] = list;
    list->setFont(QFont("System", 12));
    list->setFrameShape(QFrame::Box);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // List i starts at 240 * i and is 230 wide, which leaves a gap of 10: list 7 spans 1680 to
    // 1910. At the starting height of 416 each list is 416 - 20 - 4 = 392 tall.
    list->setGeometry(kListStep * i, kListTop, kListWidth, std::max(0, height() - kListTop - 4));
    list->verticalHeader()->setDefaultSectionSize(static_cast<int>(NewLibrary_Module::RowsHeight));
    for (int r = 0; r < 128; ++r) list->Add_Row(i, r);
    list->get_BankNo = [this, i](std::int64_t row) { return PBGrid_get_BankNo(i, row); };
    list->get_ProgNo = [this, i](std::int64_t row) { return PBGrid_get_ProgNo(i, row); };
    list->ACTION = [this, i](std::int64_t b, std::int64_t p) { PBGrid_ACTION(i, b, p); };
    list->Pop_Cat = [this, i](std::int64_t b, std::int64_t p, std::int64_t, std::int64_t) { PBGrid_Pop_Cat(i, b, p); };
    list->Pop_Menu = [this, i](std::int64_t b, std::int64_t p, std::int64_t, std::int64_t) { PBGrid_Pop_Menu(i, b, p); };
    list->DragRow = [this, i](std::int64_t row) { PBGrid_DragRow(i, row); };
    list->PaintCell = [i](QPainter &g, std::int64_t row, std::int64_t, bool selected, int w, int h) {
      PaintProgramRow(g, i, row, selected, w, h);
    };
    // Dragged rows of our own lists are taken, and all-banks files as on the
    // panel; any other file (a bank file over a user bank list included) is
    // refused.
    DropTarget::On(
        *list->viewport(),
        [](const DropTarget::Drag &d) {
          return ObjectDrag::TextOf(d.data).isEmpty() ? AllDataAnswer(d) : DropTarget::Answer::Take;
        },
        [this](const DropTarget::Drag &d) { PBGrid_DropObject(d); },
        [this, i](const DropTarget::Drag &d) {
          // The drop callback does not work out a row itself, so the target has to be recorded
          // here before the exchange runs. Text of another kind leaves source B as it was.
          if (ObjectDrag::TextOf(d.data) == ObjectDrag::kBank)
            bankModule().Exchange_SetSource_B(i, PBGrid(i)->rowAt(d.at.y()));
        })
        .CopiesOnly();
  }
}

List_Box_Class *BankLista_cont::PBGrid(int index) const {
  if (index < 0 || index >= kLists) return nullptr;
  return lists_[static_cast<std::size_t>(index)];
}

std::int64_t BankLista_cont::PBGrid_get_BankNo(int index, std::int64_t) const { return index; }
std::int64_t BankLista_cont::PBGrid_get_ProgNo(int, std::int64_t row) const { return row; }

void BankLista_cont::PBGrid_ACTION(int, std::int64_t bank, std::int64_t program) {
  NewLibrary_Module::SelectBankProgram(bank, program, true);
}

void BankLista_cont::PBGrid_Pop_Cat(int, std::int64_t bank, std::int64_t program) {
  Declaration_Module::PopCatMenu("BN", bank, program);
}

void BankLista_cont::PBGrid_Pop_Menu(int, std::int64_t bank, std::int64_t program) {
  const auto slot = Declaration_Module::Slot(bank, program);
  // The menu title reads the slot's name, so without a slot there is no menu.
  if (!slot) return;
  ModPop::ProgBankMenu(P3_program::NameText(slot->trimName()), bank, program);
}

bool BankLista_cont::PBGrid_DragRow(int index, std::int64_t row) {
  List_Box_Class *list = PBGrid(index);
  if (!list || row < 0 || row > list->rowCount() - 1) return false;
  // Source A must be set before ObjectDrag::Start, because the drop that uses it happens while
  // Start is running.
  bankModule().Exchange_SetSource_A(index, row);
  bankModule().DPR = false;
  const auto slot = Declaration_Module::Slot(index, row);
  QImage picture;
  const int h = list->verticalHeader()->defaultSectionSize();
  // A slot without a block leaves the picture null, but the drag still starts, so an empty slot
  // can be exchanged too.
  if (slot && slot->HasBlock()) picture = ProgramRows::Drag_Program(*slot, index, row, std::max(1, list->width() - 10), h);
  ObjectDrag::Start(list, ObjectDrag::MakeData(ObjectDrag::kBank), picture);
  return true;
}

void BankLista_cont::Bank_Drag_End() { bankModule().Exchange_Execute(); }

void BankLista_cont::PBGrid_DropObject(const DropTarget::Drag &drag) {
  const QString text = ObjectDrag::TextOf(drag.data);
  // Empty text means that a file was dropped. Text other than kBank is ignored, although the lists
  // answer Take for it.
  if (text.isEmpty()) DropAllDataFile(drag);
  else if (text == ObjectDrag::kBank) Bank_Drag_End();
}

void BankLista_cont::Event_Activate() { setFocus(); }

void BankLista_cont::Event_Paint(QPainter &g, const QRegion &) {
  g.fillRect(0, 0, width(), height(), QColor::fromRgb(ModelSelect::back_edit_color()));
  QFont font("System", 14);
  font.setBold(true);
  g.setFont(font);
  g.setPen(QColor(215, 215, 215));
  // Each pass heads one user list and the factory list four places on: n = 0 writes USER 1 at x 4
  // and FACTORY 5 at x 964.
  for (int n = 0; n < 4; ++n) {
    g.drawText(PBGrid(n)->x() + 4, 16, QString("USER %1").arg(n + 1));
    g.drawText(PBGrid(n + 4)->x() + 4, 16, QString("FACTORY %1").arg(n + 5));
  }
}

void BankLista_cont::Event_Resized() {
  // The lists share one top edge, so the height worked out from list 0 fits them all.
  const int h = std::max(0, height() - PBGrid(0)->y() - 4);
  for (auto *list : lists_) list->resize(list->width(), h);
}

bool BankLista_cont::Event_KeyDown(const QString &key) {
  Call(editXServices().isShortcut, key.toStdString(), false);
  // The key is reported as handled whether or not it was a shortcut.
  return true;
}

} // namespace vez3::ui
