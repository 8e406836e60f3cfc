/*
 * Runs the filter and the sequencer template windows from one class, with ListKind choosing
 * titles, menus, file codes and store. Buttons and list events are wired to methods that pass the
 * grid to TemplateLib, and grid_->setVisible() then refreshes the list. Each window is created and
 * shown by the first call of its accessor, and its store is read as it opens. Saving can come from
 * the application's quit hook, from Event_Close or from aboutToQuit; saved_ keeps the latter two
 * from repeating a save. InstallTemplateWindows connects these windows to the rest of the program.
 */
#include "ui/templates/TemplateLibWin.h"

#include "ui/app/App.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimer>

#include "core/files/FileServices.h"
#include "core/files/Files_Module.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/templates/TemplateLib.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/App.h"
#include "ui/controls/QvmBut.h"
#include "ui/menus/Commands.h"
#include "ui/templates/LibWindowCommon.h"

namespace vez3 {

namespace {
namespace Common = LibWindowCommon;
constexpr int kGridTop = 32;

// ButLoad_PopMenu relies on these positions, separators included: 0 is the file, 2-5 the user
// banks, 6-9 the factory banks and 11 the active sequencers. An item inserted here shifts the
// numbers there.
QStringList LoadMenu(ListKind kind) {
  QStringList items{QStringLiteral("From File..."), QStringLiteral("-")};
  for (int n = 1; n <= 4; ++n) items << QStringLiteral("From User Bank%1").arg(n);
  for (int n = 1; n <= 4; ++n) items << QStringLiteral("From Factory Bank%1").arg(n);
  if (kind == ListKind::Sequencer)
    items << QStringLiteral("-") << QStringLiteral("Active Sequencers only from All Banks");
  return items;
}
} // namespace

TemplateLibWindow::TemplateLibWindow(ListKind kind) : Window(nullptr), Kind(kind) {
  const bool seq = kind == ListKind::Sequencer;
  setWindowTitle(seq ? QStringLiteral("Step Sequencer Templates") : QStringLiteral("Filter Templates"));
  setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint);
  setHidesOnClose(true);
  QWidget *c = content();
  butLoad_ = Common::MakeButton(c, 6, 2, 78, 18, QStringLiteral("LOAD FROM..."), QStringLiteral("Load to Templates"),
                               LoadMenu(kind));
  butAdd_ = Common::MakeButton(c, seq ? 85 : 86, 2, 78, 18, QStringLiteral("ADD"),
                              seq ? QStringLiteral("Add current Sequence") : QStringLiteral("Add current Filter Settings"));
  butEdit_ = Common::MakeButton(c, seq ? 164 : 166, 2, 78, 18, QStringLiteral("EDIT"), QString(),
                               {QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("-"),
                                QStringLiteral("Delete"), QStringLiteral("-"), QStringLiteral("Clear All")});
  butSave_ = Common::MakeButton(c, seq ? 243 : 246, 2, 78, 18, QStringLiteral("SAVE"), QStringLiteral("Save Templates"));
  if (seq) grid_ = new SeqGridCont(c);
  else grid_ = new FltGridCont(c);
  grid_->setGeometry(6, kGridTop, 321, 244);
  butSend_ = Common::MakeButton(c, 339, 258, 63, 18, QStringLiteral("SEND"), QString());
  checkAuto_ = new QCheckBox(c);
  checkAuto_->setGeometry(seq ? 328 : 332, seq ? 4 : 3, 15, 15);

  butLoad_->PopMenu = [this](int i) { ButLoad_PopMenu(i); };
  butAdd_->Changed = [this] { ButAdd_Changed(); };
  butEdit_->PopMenu = [this](int i) { ButEdit_PopMenu(i); };
  butSave_->Changed = [this] { ButSave_Changed(); };
  butSend_->Changed = [this] { ButSend_Changed(); };
  grid_->GetCaption = [this](GridModel::Int r, GridModel::Int col) { return Grid_GetCaption(r, col); };
  grid_->ValueChanged = [this](GridModel::Int r) { Grid_ValueChanged(r); };
  connect(checkAuto_, &QCheckBox::clicked, this, [this] { CheckAuto_Action(); });

  resize(kWidth, kHeight);
  setMinimumSize(kWidth, 100);
  setMaximumSize(32000, 32000);
  // The store is written when the application ends, also when no close
  // reaches this window on the way out.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    // The quit hook or Event_Close may have saved already; then nothing is written here. The
    // connection ends with the window, so a destroyed window is not called.
    if (!saved_) PreSave_Lib();
  });
}

// Null when the window is of the other kind, and likewise for SeqGrid.
FltGridCont *TemplateLibWindow::FltGrid() const { return qobject_cast<FltGridCont *>(grid_); }
SeqGridCont *TemplateLibWindow::SeqGrid() const { return qobject_cast<SeqGridCont *>(grid_); }

void TemplateLibWindow::ButAdd_Changed() { TemplateLib::AddEditBuffer(*grid_); }

void TemplateLibWindow::ButLoad_PopMenu(int index) {
  if (index >= 2 && index <= 9) {
    // Banks count from 0 across both groups: index 2 is bank 0, the first user bank, and index 6
    // is bank 4, the first factory bank.
    const int bank = index - 2;
    const GridModel::Int read = TemplateLib::AddBank(*grid_, bank);
    // Refreshed ahead of the message, so the list already shows what the message reports.
    grid_->setVisible();
    MsgBox(QString::fromStdString(TemplateLib::BankReadText(bank, read)), this);
    return;
  }
  // The loader adds its records through the FltTemp_Add or SeqTemp_Add service set in
  // InstallTemplateWindows, so no result is taken here. ButSave_Changed uses the same two codes
  // and must stay in step.
  if (index == 0) Files_Module::F_LOAD(Kind == ListKind::Sequencer ? 12 : 17, std::string(), 0, 0);
  else if (index == 11 && Kind == ListKind::Sequencer) TemplateLib::AddActiveSequencers(*grid_);
  grid_->setVisible();
}

void TemplateLibWindow::ButSave_Changed() {
  Files_Module::F_SAVE(Kind == ListKind::Sequencer ? 12 : 17, std::string(), 0, std::string());
}

void TemplateLibWindow::ButEdit_PopMenu(int index) {
  // Indexes follow the EDIT menu with its separators at 2 and 4. A Copy or Paste that returns
  // false leaves without a refresh.
  switch (index) {
  case 0:
    if (!TemplateLib::Copy(*grid_)) return;
    break;
  case 1:
    if (!TemplateLib::Paste(*grid_)) return;
    break;
  case 3: grid_->Delete(); break;
  case 5: grid_->Reset(); break;
  default: break;
  }
  // The refresh also hides the list when Delete or Clear All has emptied it.
  grid_->setVisible();
}

QString TemplateLibWindow::Grid_GetCaption(GridModel::Int row, GridModel::Int column) {
  return QString::fromStdString(TemplateLib::Caption(*grid_, row, column));
}

void TemplateLibWindow::Grid_ValueChanged(GridModel::Int) {
  // The row argument is not needed, since Send works from the grid's own selection.
  if (AutoSend) Send();
}

void TemplateLibWindow::CheckAuto_Action() {
  // The flag is flipped, not read from the box; both start off. QCheckBox does not emit clicked
  // for setChecked, so code that ticks the box has to call this as well to keep the two in step.
  AutoSend = !AutoSend;
  butSend_->setVisible(!AutoSend);
}

void TemplateLibWindow::Send() { TemplateLib::Send(*grid_); }

// Fits the list to whole rows and keeps the bottom of SEND level with it. Content 400 high with
// the list at 32 and rows of 46 gives 368, and SEND, 18 high, moves to 32 + 368 - 18 = 382. The
// list is hidden during the change; the refresh shows it again unless it is empty.
void TemplateLibWindow::ResizeMe() {
  grid_->hide();
  const int h = Common::WholeRowsHeight(content()->height(), grid_->y(), int(grid_->RowHeight));
  grid_->resize(grid_->width(), h);
  grid_->setVisible();
  butSend_->move(butSend_->x(), grid_->y() + h - butSend_->height());
}

void TemplateLibWindow::PreLoad_Lib() {
  const std::string problem =
      Kind == ListKind::Sequencer ? VOD_FileL_Module::Load_Seq_Store() : VOD_FileL_Module::Load_Flt_Store();
  // Told once the window is up: the store is read while it opens.
  if (!problem.empty()) QTimer::singleShot(0, this, [this, problem] { MsgBox(QString::fromStdString(problem), this); });
}

bool TemplateLibWindow::PreSave_Lib(std::string *left) {
  // Set before the save and kept when it fails, so Event_Close and aboutToQuit do not try again. A
  // direct call, such as the quit hook's, still writes.
  saved_ = true;
  return Kind == ListKind::Sequencer ? VOD_FileL_Module::Save_Seq_Store(left) : VOD_FileL_Module::Save_Flt_Store(left);
}

void TemplateLibWindow::Event_Open() {
  // Loading comes first so that the refresh decides from the loaded collection whether the list is
  // shown.
  PreLoad_Lib();
  grid_->setVisible();
}

void TemplateLibWindow::Event_Paint(QPainter &g, const QRegion &) {
  // The label is placed from the check box: in the sequencer window, with the box at (328, 4), its
  // baseline starts at (348, 16).
  Common::PaintBackAndLabel(g, content(), QStringLiteral("Auto Send"), checkAuto_->x() + 20, checkAuto_->y() + 12);
}

void TemplateLibWindow::Event_Activate() { content()->setFocus(); }

bool TemplateLibWindow::Event_KeyDown(const QString &key) {
  Common::PassKey(key);
  return true;
}

// Returning true stops the close, so the close box just hides the window and its list stays in
// memory. When quitting, the close goes ahead.
bool TemplateLibWindow::Event_CancelClose(bool quitting) {
  if (quitting) return false;
  hide();
  return true;
}

void TemplateLibWindow::Event_Close() {
  if (!saved_) PreSave_Lib();
}

namespace {
// Returns the pointer by reference, so that Get can fill and Destroy can clear the same slot.
TemplateLibWindow *&FltInstance() {
  static TemplateLibWindow *w = nullptr;
  return w;
}
TemplateLibWindow *&SeqInstance() {
  static TemplateLibWindow *w = nullptr;
  return w;
}
// Only the creating call shows the window; later calls return it as it is, even when hidden.
TemplateLibWindow &Get(TemplateLibWindow *&slot, ListKind kind) {
  if (!slot) {
    // Kept before it opens: the store's loader reaches the list through the accessor.
    slot = new TemplateLibWindow(kind);
    slot->show();
  }
  return *slot;
}
} // namespace

namespace Flt_Lib_Win {
TemplateLibWindow &Flt_Lib_Win() { return Get(FltInstance(), ListKind::Filter); }
bool Exists() { return FltInstance() != nullptr; }
// Clearing the slot lets the next accessor call build a new window, which reads the store again.
// With no window this does nothing.
void Destroy() {
  delete FltInstance();
  FltInstance() = nullptr;
}
} // namespace Flt_Lib_Win

namespace Seq_Lib_Win {
TemplateLibWindow &Seq_Lib_Win() { return Get(SeqInstance(), ListKind::Sequencer); }
bool Exists() { return SeqInstance() != nullptr; }
void Destroy() {
  delete SeqInstance();
  SeqInstance() = nullptr;
}
} // namespace Seq_Lib_Win

void InstallTemplateWindows() {
  // The window is created when it is asked for by name, not at this registration.
  ui::RegisterWindow("Flt_Lib_Win", [] { return static_cast<QWidget *>(&Flt_Lib_Win::Flt_Lib_Win()); });
  ui::RegisterWindow("Seq_Lib_Win", [] { return static_cast<QWidget *>(&Seq_Lib_Win::Seq_Lib_Win()); });
  // A store is read when its window opens, and written by the quit only then.
  Miscellenous::SaveOrLeave(App::hooks().PreSave_SeqTemplates, [](std::string *left) {
    // Exists must be tested first, because the accessor would create and show a window during the
    // quit. Without a window the answer is true, as after a successful save.
    return !Seq_Lib_Win::Exists() || Seq_Lib_Win::Seq_Lib_Win().PreSave_Lib(left);
  });
  Miscellenous::SaveOrLeave(App::hooks().PreSave_FltTemplates, [](std::string *left) {
    return !Flt_Lib_Win::Exists() || Flt_Lib_Win::Flt_Lib_Win().PreSave_Lib(left);
  });
  FileServices &f = fileServices();
  // The accessor opens the window if there is none, so a record has a list to go to. A call made
  // while the window is opening gets that same window from its slot.
  f.FltTemp_Add = [](const Bytes &record) { Flt_Lib_Win::Flt_Lib_Win().Grid()->Add(record); };
  f.SeqTemp_Add = [](const Bytes &record) { Seq_Lib_Win::Seq_Lib_Win().Grid()->Add(record); };
}

} // namespace vez3
