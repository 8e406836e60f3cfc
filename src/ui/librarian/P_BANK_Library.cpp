// The librarian window's library side: the library list's and the category
// boxes' questions, the library buttons, the moves between bank and library,
// and the Librarian menu.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/menus/ModPop.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SlotEdits.h"
#include "core/params/ValueMenus.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/MOKBox.h"
#include "ui/banks/CatBankCont.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/editor/EditX.h"
#include "ui/library/CatBox_Class.h"
#include "ui/library/ListBox_ProgLib_Class.h"
#include "ui/librarian/CategoryName.h"
#include "ui/librarian/P_BANK.h"

namespace vez3::ui {

namespace {
namespace NL = NewLibrary_Module;
namespace DM = Declaration_Module;
using Int = std::int64_t;

// Fetches the shared library anew at each call; the pointer is not owned here. It can be null, so
// code in this file tests it before reading through it.
Library_Class *Lib() { return NL::PLIB.get(); }
QString Q(const std::string &s) { return QString::fromStdString(s); }
// The category's name, or an empty string when there is no library or IsSlot refuses the number.
// That test guards the index into Cat_Label, so callers may pass a box index unchecked.
std::string Label(Int category) {
  return Lib() && Library_Class::IsSlot(category) ? Lib()->Cat_Label[static_cast<std::size_t>(category)] : std::string();
}
} // namespace

// ---- the library list's questions ------------------------------------------------------

bool P_BANKWindow::isAUTO() { return autoLAA_->Value; }
int P_BANKWindow::getParentHeight() { return content()->height(); }
// Maps the content area's own origin to the screen, so the answer follows the window when it
// moves.
int P_BANKWindow::getParentLeft() { return content()->mapToGlobal(QPoint(0, 0)).x(); }
int P_BANKWindow::getParentTop() { return content()->mapToGlobal(QPoint(0, 0)).y(); }
void P_BANKWindow::ChangeCategory() { DISPLAY_CATS(); }
std::int64_t P_BANKWindow::getCurProgram() { return prgGrid_->CurrentRow(); }

// ---- the category boxes' questions ---------------------------------------------------------

QString P_BANKWindow::CatBox_GetCaption(CatBox_Class &box) { return Q(Label(box.Index())); }
QString P_BANKWindow::CatBox_getNumOfItems(CatBox_Class &box) { return Q(libGrid_->fun_getCatSizeString(box.Index())); }
QColor P_BANKWindow::CatBox_getBackColor(CatBox_Class &) { return background_; }
// Without a library the answer is 0, which is also a real category number, so 0 does not tell the
// caller that the library is absent.
std::int64_t P_BANKWindow::CatBox_getCurCat(CatBox_Class &) { return Lib() ? Lib()->Current_Cat : 0; }

void P_BANKWindow::CatBox_MouseDown_Name(CatBox_Class &box) {
  if (!libGrid_->Mouse().Open()) return;
  // A press on the box being renamed leaves the name field open. With CatToChange at 5, a press on
  // box 7 closes the field and a press on box 5 does not.
  if (catText_->isVisible() && box.Index() != CatToChange) CatText_Hide();
  libGrid_->Select_CurCat(box.Index());
}

// A press on the number closes the name field whichever box it belongs to, and does not change the
// current category.
void P_BANKWindow::CatBox_MouseDown_NUM(CatBox_Class &) {
  if (!libGrid_->Mouse().Open()) return;
  CatText_Hide();
}

// An entry's place in this list is the number CatBox_PopUp_Name switches on, so an entry and its
// case must move together. With nothing copied and three programs in a category that still has its
// default name, only places 2 and 6 are filled.
std::vector<std::string> P_BANKWindow::CatBox_PopUpItems(std::int64_t k) const {
  std::vector<std::string> items(8);
  Library_Class *lib = Lib();
  if (!lib) return items;
  const std::string name = Label(k);
  if (lib->COPY_COUNT > 0) items[1] = "Paste: " + lib->Copy_RangeString(true);
  if (lib->getCatSize(k) > 0) items[2] = "Clear " + name + " Category";
  items[6] = "Rename -" + name + "- Category";
  // The reset is offered only when the name differs from the default, that is, when it would
  // change something.
  if (name != NL::Default_Category(k)) items[7] = "Reset Category Name to -" + NL::Default_Category(k) + "-";
  return items;
}

void P_BANKWindow::CatBox_PopUp_Name(CatBox_Class &box, int x, int y) {
  Library_Class *lib = Lib();
  if (!lib) return;
  const Int k = box.Index();
  // x and y are relative to the box, and the menu needs a screen position. A click at (10, 5) in a
  // box placed at (600, 100) is first (610, 105) in the content area, then mapped to the screen.
  const QPoint at = content()->mapToGlobal(QPoint(box.x() + x, box.y() + y));
  switch (Program_Module::PopMenu(CatBox_PopUpItems(k), at.x(), at.y())) {
  case 1: {
    // The count is fixed before the loop, so adding items cannot change how many copies are
    // pasted.
    const Int count = lib->COPY_COUNT;
    for (Int i = 0; i < count; ++i) lib->AddItem(lib->COPY[static_cast<std::size_t>(i)].GetData(), k);
    // A single pasted program makes its category current, so the list shows it. A paste of several
    // leaves the current category as it was.
    if (count == 1) lib->Current_Cat = k;
    DISPLAY_CATS();
    break;
  }
  case 2:
    lib->ClearCat(k);
    DISPLAY_CATS();
    break;
  case 6:
    // Must be set before CatText_Show, which takes both the text and the position of the field
    // from it.
    CatToChange = k;
    CatText_Show();
    break;
  case 7: RenameCategory(NL::Default_Category(k), k); break;
  default: break;
  }
}

void P_BANKWindow::CatBox_Notify(CatBox_Class &box, const QString &text) {
  notifyT_->setText(text + Q(Label(box.Index())));
}

// The text says where the drag began: a bank program is added to this category, while a library
// program is moved here from the current one. Other texts are ignored.
void P_BANKWindow::CatBox_DropObject(CatBox_Class &box, const QString &text, int) {
  if (text == QLatin1String("Obj_Program")) libGrid_->fun_Add_FromDragToLib(box.Index());
  else if (text == QLatin1String("Obj_Library")) libGrid_->fun_MoveFromCurCatToOtherCat(box.Index());
}

// ---- the library buttons ------------------------------------------------------------------

void P_BANKWindow::but_Lib_LOAD_Changed() {
  Modal([this] { libGrid_->Load_LibraryPrg_As(std::string()); });
}
void P_BANKWindow::but_Lib_SAVE_Changed() {
  Modal([] {
    if (Lib()) Lib()->file_Save_Library_As(std::string());
  });
}
void P_BANKWindow::but_Lib_IMPORT_Changed() {
  Modal([this] { libGrid_->Load_LibraryPrg_Import_As(std::string()); });
}
void P_BANKWindow::but_Lib_NEW_Changed() {
  Modal([this] { libGrid_->fun_New_Library(); });
}
void P_BANKWindow::but_Lib_AddCur_Changed() { Add_MIDI_Module::req_DUMP_toLIB(); }

// The selected library program to the edit buffer, then the main window in front.
void P_BANKWindow::EditFromLib(bool mainView) {
  const Int row = libGrid_->ListIndex();
  // With no usable row nothing is sent and the librarian stays open.
  if (libGrid_->notAsserted(row)) return;
  libGrid_->SEND(row);
  hide();
  // The view is arranged only in an editor window that already exists; ShowWindow follows in
  // either case.
  if (mainView && Single<EditXWindow>::Exists()) EditX().EdP().ArrangeMe(0);
  Windows::ShowWindow("EditX");
}

void P_BANKWindow::PushEdL_Changed() { EditFromLib(true); }

void P_BANKWindow::AutoLAA_Clicked() {
  // The send icons follow the switch.
  libGrid_->viewport()->update();
}

// ---- moves ------------------------------------------------------------------------------------

void P_BANKWindow::but_ARROW_toLib_Action() {
  if (prgGrid_->assert_()) Modal([this] { Add_FromBankToLib(); });
}

void P_BANKWindow::Add_FromBankToLib() {
  // Rows and bank are read before the question opens, so the answer applies to the selection as it
  // was when the move was asked for.
  const std::vector<Int> rows = prgGrid_->get_Selected();
  const Int bank = Program_Module::Cur_SBn;
  if (rows.empty()) return;
  if (rows.size() == 1) {
    // The program as the synthesizer holds it, under its own category.
    SlotEdits::WithSynthProgram(
        bank, rows.front(),
        [list = QPointer<ListBox_ProgLib_Class>(libGrid_)](const P3_program &program) {
          // The QPointer turns null if the list is destroyed before this callback runs, and the
          // program is then dropped instead of reaching a dead widget.
          if (list) list->fun_Add_Program(program.GetData(), program.Cat());
        },
        "nothing was added to the library");
    return;
  }
  ZZZZZ::MOKBox("Sort programs into corresponding library categories?", true, true, true);
  // MOKBox leaves its answer in the shared OKSelect, so it is read before another box can replace
  // it. Answer 1 (sort) passes -1 as the category and answer 2 passes 0; any other answer adds
  // nothing.
  if (DM::OKSelect == 1) libGrid_->fun_Add_ProgramsFromBankToLIB(rows, bank, -1);
  else if (DM::OKSelect == 2) libGrid_->fun_Add_ProgramsFromBankToLIB(rows, bank, 0);
}

void P_BANKWindow::but_ARROW_toBank_Action() {
  Modal([this] { libGrid_->fun_WriteProgramsFromLib(); });
}

void P_BANKWindow::CopyFromTopToLib() {
  Library_Class *lib = Lib();
  if (!lib) return;
  const Int kept = DM::TopKidsCount;
  if (DM::Win_GENE == 0 || kept <= 0) {
    MsgBox(QStringLiteral("Nothing to paste!"), this);
    return;
  }
  // Bounded by both the count and the list's real size: with a count of 10 and 8 stored entries, 8
  // are visited. Empty entries and those without a data block are skipped.
  for (Int i = 0; i < kept && i < static_cast<Int>(DM::TopKids.size()); ++i)
    if (const auto &kid = DM::TopKids[static_cast<std::size_t>(i)]; kid && kid->HasBlock())
      lib->AddItem(kid->GetData(), lib->Current_Cat);
  // Redrawn once after the loop, not for each program added.
  DISPLAY_CATS();
  ModPop::AccessPRO(501, 0, 0);
}

// ---- the Librarian menu --------------------------------------------------------------------

bool P_BANKWindow::_Librarian_Copy_Action() {
  libGrid_->fun_CopyProgramsFromLib();
  return true;
}
bool P_BANKWindow::_Librarian_Paste_Action() {
  // The menu pastes into the current category, whereas a box's pop-up pastes into the box that was
  // clicked.
  if (Lib()) libGrid_->fun_Add_FromCopyToLib(Lib()->Current_Cat);
  return true;
}
bool P_BANKWindow::_Librarian_Cut_Action() {
  // The copy must come first, because the deletion removes the selected programs it reads.
  libGrid_->fun_CopyProgramsFromLib();
  libGrid_->fun_DeleteSelected();
  return true;
}
bool P_BANKWindow::_Librarian_Delete_Action() {
  libGrid_->fun_DeleteSelected();
  return true;
}
bool P_BANKWindow::_Librarian_EditProgramFromLib_Action() {
  // Passing false leaves the editor's arrangement alone, unlike the edit button.
  EditFromLib(false);
  return true;
}
bool P_BANKWindow::_Librarian_Rename_Action() {
  return Modal([this] { libGrid_->RenameItem(); });
}
bool P_BANKWindow::_Librarian_New_Action() {
  // The button's handler already runs in Modal. A second Modal around it would set busy_ first,
  // and the inner one would then skip its work.
  but_Lib_NEW_Changed();
  return true;
}
bool P_BANKWindow::_Librarian_ClearCategory_Action() {
  libGrid_->fun_DeleteCurrentCat();
  return true;
}
bool P_BANKWindow::_Librarian_LoadFile_Action() {
  but_Lib_IMPORT_Changed();
  return true;
}
bool P_BANKWindow::_Librarian_Save_Action() {
  but_Lib_SAVE_Changed();
  return true;
}
bool P_BANKWindow::_Librarian_LoadSingleProgram_Action() {
  return Modal([] { ModPop::ProgramListMenu(15, 0, 0); });
}
bool P_BANKWindow::_Librarian_LoadFromUserBank_Action() {
  return Modal([this] { libGrid_->fun_Add_BankToLib(); });
}
bool P_BANKWindow::_Librarian_AddTopOffspring_Action() {
  CopyFromTopToLib();
  return true;
}

// ---- category names and the current category ------------------------------------------------

void P_BANKWindow::DISPLAY_CATS() {
  Library_Class *lib = Lib();
  if (!lib) return;
  libGrid_->fun_DisplayCat(lib->Current_Cat);
  curCLab_->setText(Q(Label(lib->Current_Cat)));
  // Only the first 26 of the 30 boxes stand for categories, so the loop stops at kCategories and
  // not at the array's size.
  for (int i = 0; i < kCategories; ++i) catBox_[static_cast<std::size_t>(i)]->refreshMe();
}

void P_BANKWindow::RenameCategory(const std::string &name, std::int64_t category) {
  Library_Class *lib = Lib();
  if (!lib || category < 0 || category >= kCategories) return;
  // A name that CategoryNameFor turns down leaves the old one in place. From here on the stored
  // form is used, not the text as typed.
  const auto stored = LibrarianNames::CategoryNameFor(name);
  if (!stored) return;
  lib->Cat_Label[static_cast<std::size_t>(category)] = *stored;
  catBox_[static_cast<std::size_t>(category)]->refreshMe();
  DISPLAY_BANK();
  DISPLAY_CATS();
  // The editor window has a button for the category as well; its caption is changed only if that
  // window exists and has such a button.
  if (Single<EditXWindow>::Exists())
    if (QvmBut *b = EditX().PRBK().CatBank().ButC(static_cast<int>(category))) b->SetCaption(Q(*stored));
}

void P_BANKWindow::CatText_Show() {
  // The field edits categories 1 to 25; for 0 or 26 it does not appear.
  if (CatToChange < 1 || CatToChange >= kCategories) return;
  CatBox_Class *box = catBox_[static_cast<std::size_t>(CatToChange)];
  catText_->setText(Q(Label(CatToChange)));
  // The field covers just the name part of the box, at the box's own position, so the two need the
  // same parent.
  catText_->setGeometry(box->x(), box->y(), CatBox_Class::kNameWidth, box->height());
  // The whole name is selected, so typing replaces it.
  catText_->selectAll();
  catText_->show();
  catText_->raise();
  catText_->setFocus();
}

} // namespace vez3::ui
