/*
 * Builds the bank panel and connects it to the rest of the program through callbacks. The
 * constructor makes the buttons, the strip of bank lists and the category view, then fills the
 * shared bank views and list services with functions that reach back into them. The buttons swap
 * the two views by hiding one and moving the other to 0, 26; the destructor empties the shared
 * callbacks again.
 */
#include "ui/editor/PRBK_cont.h"

#include <QCursor>
#include <QHeaderView>

#include "core/banks/NewLibrary_Module.h"
#include "core/menus/ModPop.h"
#include "core/midi/Call.h"
#include "core/midi/MidiServices.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/ValueMenus.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/banks/CatBankCont.h"
#include "ui/banks/BankPanelControls.h"
#include "ui/banks/PlayListCont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ProgramLists.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditXServices.h"
#include "ui/files/FilesInstall.h"

namespace vez3::ui {

namespace {
QvmBut *Button(QWidget *parent, int left, int width, const char *caption) {
  return PanelButton(parent, QRect(left, 4, width, 16), caption);
}
} // namespace

PRBK_cont::PRBK_cont(QWidget *parent) : ContentPanel(parent) {
  resize(915, 485);
  DropTarget::On(*this, AllDataAnswer, DropAllDataFile).CopiesOnly();
  setFocusPolicy(Qt::StrongFocus);
  butView_ = Button(this, 6, 40, "VIEW");
  butUB_ = Button(this, 47, 94, "USER");
  butFB_ = Button(this, 142, 94, "FACTORY");
  butCT_ = Button(this, 237, 94, "CATEGORY");
  butLB_ = Button(this, 332, 94, "LIBRARIAN");
  butPH_ = Button(this, 427, 94, "PHANTOM");
  butSearch_ = Button(this, 522, 94, "SEARCH");
  butView_->Changed = [this] { BUT_VIEW_Changed(); };
  butUB_->Changed = [this] { BUT_UB_Changed(); };
  butFB_->Changed = [this] { BUT_FB_Changed(); };
  butCT_->Changed = [this] { BUT_CT_Changed(); };
  butLB_->Changed = [this] { BUT_LB_Changed(); };
  butPH_->Changed = [this] { BUT_PH_Changed(); };
  butSearch_->Changed = [this] { BUT_SEARCH_Changed(); };

  bankHolder_ = new BankLista_cont(this);
  bankHolder_->setGeometry(0, 26, BankLista_cont::kWidth, 416);
  catBank_ = new CatBankCont(this);
  // Parked outside the panel's initial area and hidden; BUT_CT_Changed brings it to 0, 26.
  catBank_->setGeometry(-512, 522, 961, 473);
  catBank_->hide();

  NewLibrary_Module::Install();
  // A reference to shared state that outlives the panel: the functions below capture this, so each
  // one set here has to be cleared in the destructor.
  auto &v = NewLibrary_Module::bankViews();
  v.BankPanelVisible = [this] { return Visible; };
  v.RefreshBankList = [this](int bank) {
    if (auto *list = bankHolder_->PBGrid(bank)) list->RefreshMe();
  };
  // Keeps the mark in one list at a time. For bank 2, program 5, each other list with a selected
  // row loses it, then list 2 marks row 5 and scrolls to it. A bank without a list only clears the
  // others.
  v.MarkSlot = [this](int bank, int program) {
    for (int i = 0; i < BankLista_cont::kLists; ++i) {
      List_Box_Class *list = bankHolder_->PBGrid(i);
      if (i != bank && list->SelectedRow() >= 0) list->setListindex(-1);
    }
    if (List_Box_Class *list = bankHolder_->PBGrid(bank)) {
      list->setListindex(program);
      list->scrollTo(list->model()->index(program, 0));
    }
  };
  v.ApplyViewMode = [this](int mode) {
    for (int i = 0; i < BankLista_cont::kLists; ++i) bankHolder_->PBGrid(i)->Change_View(mode);
    catBank_->PrCat()->Change_View(mode);
  };
  // These functions read the current bank, program and row height at each call, so a change of
  // those values needs no second Set.
  ProgramListServices::Set({[] { return Program_Module::Cur_SBn; }, [] { return Program_Module::Cur_SPr; },
                            [](std::int64_t b, std::int64_t p, bool send) {
                              NewLibrary_Module::SelectBankProgram(b, p, send);
                            },
                            [] { return NewLibrary_Module::RowsHeight; }});
  // Comes last, when the lists, the bank views and the list services are all in place.
  BankPanelOpened();
}

// Runs before the child widgets are destroyed, so no callback is left pointing at a panel or list
// that is gone.
PRBK_cont::~PRBK_cont() {
  auto &v = NewLibrary_Module::bankViews();
  v.BankPanelVisible = nullptr;
  v.RefreshBankList = nullptr;
  v.MarkSlot = nullptr;
  v.ApplyViewMode = nullptr;
  ProgramListServices::Set({});
}

void PRBK_cont::BUT_UB_Changed() {
  catBank_->hide();
  bankHolder_->hide();
  // Undoes the shift made by BUT_FB_Changed.
  bankHolder_->move(0, 26);
  bankHolder_->show();
}

void PRBK_cont::BUT_FB_Changed() {
  catBank_->hide();
  bankHolder_->hide();
  // The same strip serves both halves: it moves left by the position of list 4, which puts that
  // list at the panel's left edge. If list 4 stood at 960, the strip would go to -960.
  bankHolder_->move(-bankHolder_->PBGrid(4)->x(), 26);
  bankHolder_->show();
}

void PRBK_cont::BUT_CT_Changed() {
  bankHolder_->hide();
  catBank_->move(0, 26);
  catBank_->PlayListC()->hide();
  catBank_->show();
}

void PRBK_cont::BUT_LB_Changed() { Call(midiServices().AccessPRO, 501); }
void PRBK_cont::BUT_PH_Changed() { Call(midiServices().AccessPRO, 508); }
void PRBK_cont::BUT_SEARCH_Changed() { Windows::ShowWindow("ProgSearch"); }

void PRBK_cont::BUT_VIEW_Changed() {
  const QPoint at = QCursor::pos();
  const int item = Program_Module::PopMenu({"Names only ", "Names and Categories", "Expanded"}, at.x(), at.y());
  // The menu order differs from the mode numbers: items 0, 1 and 2 give modes 1, 2 and 0. Any
  // other result leaves the mode as it is.
  if (item == 0) NewLibrary_Module::Change_List_View_Mode(1);
  else if (item == 1) NewLibrary_Module::Change_List_View_Mode(2);
  else if (item == 2) NewLibrary_Module::Change_List_View_Mode(0);
}

void PRBK_cont::Event_Activate() { setFocus(); }

QSize PRBK_cont::LeastSize() const {
  // With eight lists this is index 3, the last of the first half. Its x counts from the strip's
  // own edge, so the result is the same whichever half is in view.
  const QWidget *page = bankHolder_->PBGrid(BankLista_cont::kLists / 2 - 1);
  const QSize category = catBank_->LeastSize();
  return QSize(page->x() + page->width(), bankHolder_->y() + category.height()).expandedTo(QSize(category.width(), 0));
}

void PRBK_cont::Event_Resized() {
  // Both views sit at top 26 when shown, so one height fits both: a panel 485 high gives 485 - 26
  // - 2 = 457. The lower limit of 0 covers a panel shorter than the buttons.
  const int h = std::max(0, height() - bankHolder_->y() - 2);
  bankHolder_->resize(bankHolder_->width(), h);
  catBank_->resize(catBank_->width(), h);
}

bool PRBK_cont::Event_KeyDown(const QString &key) {
  Call(editXServices().isShortcut, key.toStdString(), false);
  return true;
}

} // namespace vez3::ui
