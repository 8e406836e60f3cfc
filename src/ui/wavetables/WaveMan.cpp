/*
 * Shows the list of wavetable SysEx entries in WaveTModule and lets the user load, rename, copy,
 * send and delete them. Grid rows count from 0 and entries from 1, so 0 can stand for "no
 * wavetable". Choosing, sending or moving a wavetable in a user slot also sets the shape control
 * to match. The single window is built on first use and hidden when the user closes it, and the
 * store is written at the quit. InstallWavetables connects all this to the rest of the program and
 * has to run before those hooks are used.
 */
#include "ui/wavetables/WaveMan.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include "core/files/FileServices.h"
#include "core/files/Files_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/params/ValueTexts.h"
#include "core/params/VirContLogic.h"
#include "core/wavetables/WaveTModule.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/App.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/Single_Class.h"
#include "ui/editor/EditX.h"
#include "ui/editor/panels/EditACon.h"
#include "ui/editor/panels/Group_Class.h"
#include "ui/menus/Commands.h"
#include "ui/templates/LibWindowCommon.h"
#include "ui/wavetables/WaveTMenu.h"
#include "ui/wavetables/renWave.h"

namespace vez3 {

namespace {
namespace Common = LibWindowCommon;
namespace W = WaveTModule;
using Int = GridModel::Int;
constexpr int kShapeParam = 11;

// User slots are 32 to 63. A slot's shape value is 6 higher, so slot 32 is shape 38 and slot 63 is
// shape 69.
bool UserSlot(Int s) { return s >= 32 && s <= 63; }
} // namespace

std::string WaveManWindow::GeneratorAddress;

WaveManWindow::WaveManWindow() : Window(nullptr) {
  setWindowTitle(QStringLiteral("Wavetables"));
  setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint);
  setHidesOnClose(true);
  AddMenuHandlers();
  WaveTMenu::WaveTMenu().install(this, &handlers_);
  QWidget *c = content();
  butLoad_ = Common::MakeButton(c, 6, 2, 78, 18, QStringLiteral("ADD"), QStringLiteral("Load Wavetables SysEx file"));
  butChange_ = Common::MakeButton(c, 89, 2, 78, 18, QStringLiteral("SLOT"),
                                 QStringLiteral("Rename or Change Slot Destination"));
  butAdd_ = Common::MakeButton(c, 194, 2, 133, 18, QStringLiteral("Wavetable Generator"),
                              QStringLiteral("Open Wavetable Generator"));
  shap_ = new Single_Class(c);
  shap_->setGeometry(63, 24, 131, 20);
  grid_ = new WaveGridCont(c);
  grid_->setGeometry(6, 50, 321, 244);
  butSend_ = Common::MakeButton(c, 339, 257, 63, 18, QStringLiteral("SEND"), QString());

  butLoad_->Changed = [this] { ButLoad_Changed(); };
  butChange_->Changed = [this] { ChangeSlot(); };
  butAdd_->Changed = [this] { ButAdd_Changed(); };
  butSend_->Changed = [this] { Send_Slot(); };
  grid_->GetCaption = [this](Int r, Int col) { return WaveGrid_GetCaption(r, col); };
  grid_->ValueChanged = [this](Int r) { WaveGrid_ValueChanged(r); };

  const int bar = menuBar()->sizeHint().height();
  resize(kWidth, kHeight + bar);
  setMinimumSize(kWidth, 100 + bar);
  setMaximumSize(32000, 32000);
  // Catches a quit in which neither save method has run yet; saved_ keeps the store from being
  // written a second time.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (!saved_) Event_Close();
  });
}

WaveManWindow::~WaveManWindow() = default;

void WaveManWindow::AddMenuHandlers() {
  // Ties a menu command's name to a method of this window. The commands have no use for the int
  // argument, and each reports itself as handled.
  const auto bind = [this](const char *name, void (WaveManWindow::*handler)()) {
    handlers_.bind(QString::fromLatin1(name), [this, handler](int) {
      (this->*handler)();
      return true;
    });
  };
  bind("FileAddWavetableSysExFile", &WaveManWindow::_FileAddWavetableSysExFile_Action);
  bind("FileLoadWavetables", &WaveManWindow::_FileLoadWavetables_Action);
  bind("FileSaveWavetables", &WaveManWindow::_FileSaveWavetables_Action);
  bind("FileClose", &WaveManWindow::_FileClose_Action);
  bind("EditCopy", &WaveManWindow::_EditCopy_Action);
  bind("EditPaste", &WaveManWindow::_EditPaste_Action);
  bind("EditRename", &WaveManWindow::_EditRename_Action);
  bind("EditDelete", &WaveManWindow::_EditDelete_Action);
  bind("EditClear", &WaveManWindow::_EditClear_Action);
  bind("WaveTableGeneratorMenu", &WaveManWindow::_WaveTableGeneratorMenu_Action);
}

// Row 0 is entry 1. Rows past the end of the list and unknown columns give an empty text, so the
// grid may ask for more rows than there are entries.
QString WaveManWindow::WaveGrid_GetCaption(Int row, Int column) {
  const Int i = row + 1;
  if (i < 1 || i > Int(W::WaveSysexCol.size())) return {};
  switch (column) {
  case 0: return QString::number(i);
  // An entry that is not a wavetable, or too short to hold a slot and a
  // name, is named so, and has no slot. A name reads as its rename dialog
  // and the shape's value show it.
  case 1:
    if (W::NotAWave(i).empty()) return ProgramRows::NameText(W::get_Wave_Name(i));
    return QString::fromLatin1(W::IsWavetable(W::WaveSysexCol[std::size_t(i - 1)]) ? W::kNoSlotOrName
                                                                                   : W::kNotAWaveName);
  case 2:
    return W::NotAWave(i).empty() ? QStringLiteral("Slot:  ") + QString::fromLatin1(W::get_Wave_Slot(i).c_str())
                                  : QString();
  default: return {};
  }
}

// The quiet form of the check: 0 for no row, a row past the end, or an entry that is not a usable
// wavetable.
Int WaveManWindow::SelectedWave() const {
  const Int i = grid_->Row + 1;
  if (i < 1 || i > Int(W::WaveSysexCol.size())) return 0;
  return W::NotAWave(i).empty() ? i : 0;
}

// Like SelectedWave, but tells the user why an entry cannot be used. `why` completes the sentence,
// as in "Entry 5 of the list ..., so it cannot be sent." An empty selection gives 0 without a
// message.
Int WaveManWindow::WaveFor(const char *why) {
  const Int i = grid_->Row + 1;
  if (i < 1 || i > Int(W::WaveSysexCol.size())) return 0;
  if (const std::string reason = W::NotAWave(i); !reason.empty()) {
    // Reason and `why` are filled in by one arg() call with two values, so a percent sign followed
    // by a digit inside the first is not taken for a place marker.
    MsgBox(QStringLiteral("Entry %1 of the list %2, so %3.")
               .arg(i)
               .arg(QString::fromStdString(reason), QString::fromLatin1(why)),
           this);
    return 0;
  }
  return i;
}

// Choosing a row sets the shape with sending on. Entries outside the user slots leave the shape as
// it is.
void WaveManWindow::WaveGrid_ValueChanged(Int) {
  const Int i = SelectedWave();
  if (i == 0) return;
  const Int s = W::get_Wave_SlotNo(i);
  if (UserSlot(s)) set_CurShape(s + 6, true);
}

void WaveManWindow::ButLoad_Changed() { Files_Module::F_LOAD(15, std::string(), 97, 0); }

void WaveManWindow::ButAdd_Changed() {
  if (GeneratorAddress.empty()) {
    MsgBox(QString::fromLatin1(kNoGeneratorAddress), this);
    return;
  }
  OpenWebPage(QString::fromStdString(GeneratorAddress));
}

// Sends the entry's SysEx message, then brings the shape displays into line with sending off. An
// entry outside the user slots is still sent, but has no shape to show.
void WaveManWindow::Send_Slot() {
  if (!grid_->Shown) return;
  const Int i = WaveFor("it cannot be sent");
  if (i == 0) return;
  const Int s = W::get_Wave_SlotNo(i);
  W::NameSentWave(i);
  MIDI_Module::Send_sysex(W::WaveSysexCol[std::size_t(i - 1)]);
  if (!UserSlot(s)) return;
  set_CurShape(s + 6, false);
  // The editor is only updated if it already exists, so that sending a wavetable does not open it.
  if (Single<ui::EditXWindow>::Exists())
    if (ui::Group_Class *oscillators = ui::EditX().EdP().ParGroupA(1))
      oscillators->Par_SetValue(kShapeParam, s + 6, false);
}

// The entry is checked again after the dialog, and its slot is read afresh instead of using the
// value from before. Unlike Send_Slot, this sends the new shape value.
void WaveManWindow::ChangeSlot() {
  if (!grid_->Shown) return;
  const Int i = WaveFor("it has no slot or name to change");
  if (i == 0) return;
  renWave::renWave().Set_Rename(i, W::get_Wave_SlotNo(i), W::get_Wave_Name(i));
  // The dialog may have changed the slot, or the list may have changed under it.
  if (i <= Int(W::WaveSysexCol.size())) {
    const Int s = W::get_Wave_SlotNo(i);
    if (UserSlot(s)) set_CurShape(s + 6, true);
  }
  // This is the grid's own method without arguments, not QWidget::setVisible, which needs a bool.
  grid_->setVisible();
}

// Copies the raw entry whether or not it is a usable wavetable. The copy is kept in WaveTModule,
// not in the window.
void WaveManWindow::_EditCopy_Action() {
  const Int r = grid_->Row;
  if (!grid_->Shown || r < 0 || r >= Int(W::WaveSysexCol.size())) return;
  W::WAVE_COPY = W::WaveSysexCol[std::size_t(r)];
  grid_->setVisible();
}

void WaveManWindow::_EditPaste_Action() {
  if (W::WAVE_COPY.empty()) return;
  // The grid is handed a separate copy, so the same entry can be pasted again.
  grid_->WAVE_Add(Bytes(W::WAVE_COPY));
  grid_->setVisible();
}

void WaveManWindow::_EditDelete_Action() {
  grid_->WAVE_Delete();
  grid_->setVisible();
}

void WaveManWindow::_EditClear_Action() {
  grid_->WAVE_Reset();
  grid_->setVisible();
}

// Shows the parameter's present value without sending it; while the parameter object does not
// exist, the control keeps what it has.
void WaveManWindow::get_CurShape() {
  if (const VirContLogic *p = Zaz_2_Module::ParObj(kShapeParam)) shap_->Par_SetValue(0, p->xValue, false);
}

void WaveManWindow::set_CurShape(Int value, bool send) { shap_->Par_SetValue(0, value, send); }

void WaveManWindow::Lib_LoadAs() { Files_Module::F_LOAD(20, std::string(), 0, 0); }
void WaveManWindow::Lib_SaveAs() { Files_Module::F_SAVE(20, std::string(), 0, std::string()); }

// The grid is cut to whole rows and the SEND button is set level with its lower edge: with the
// grid at y = 50 and 244 high, a button 18 high goes to 50 + 244 - 18 = 276.
void WaveManWindow::ResizeMe() {
  grid_->hide();
  const int h = Common::WholeRowsHeight(content()->height(), grid_->y(), int(grid_->RowHeight));
  grid_->resize(grid_->width(), h);
  grid_->setVisible();
  butSend_->move(butSend_->x(), grid_->y() + h - butSend_->height());
}

void WaveManWindow::PreLoad_Lib() {
  // Told once the window is up: the store is read while it opens.
  if (const std::string problem = W::PreLoad_Lib(); !problem.empty())
    QTimer::singleShot(0, this, [this, problem] { MsgBox(QString::fromStdString(problem), this); });
}
bool WaveManWindow::SaveWaveNames(std::string *left) {
  // Set before the write, so a write that fails counts too and Event_Close does not try again.
  saved_ = true;
  return W::SaveWaveNames(left);
}
bool WaveManWindow::PreSave_Lib(std::string *left) {
  saved_ = true;
  return W::PreSave_Lib(left);
}

void WaveManWindow::Event_Open() {
  // The shape control is set up before the store is read and the grid drawn.
  shap_->InitializeMe(kShapeParam, 1, QStringLiteral("SHAPE"), 0, 20, 78, 20, 0, 69, 0, 767, kShapeParam);
  PreLoad_Lib();
  grid_->setVisible();
}

void WaveManWindow::Event_Paint(QPainter &g, const QRegion &) {
  Common::PaintBackAndLabel(g, content(), QStringLiteral("Shape 3:"), shap_->x() - 48, shap_->y() + 16);
}

void WaveManWindow::Event_Activate() {
  get_CurShape();
  content()->setFocus();
}

bool WaveManWindow::Event_KeyDown(const QString &key) {
  Common::PassKey(key);
  return true;
}

// A close by the user only hides the window, which keeps the object and its state for the next
// use. During a quit the close is let through.
bool WaveManWindow::Event_CancelClose(bool quitting) {
  if (quitting) return false;
  hide();
  return true;
}

void WaveManWindow::Event_Close() {
  // Tested once, before both writes: the first of them sets saved_, so a test between them would
  // skip the second.
  if (saved_) return;
  SaveWaveNames();
  PreSave_Lib();
}

namespace WaveMan {
namespace {
// Returns a reference to the pointer, so that WaveMan() and Destroy() can set it.
WaveManWindow *&Instance() {
  static WaveManWindow *w = nullptr;
  return w;
}
} // namespace

WaveManWindow &WaveMan() {
  if (!Instance()) {
    // The pointer is stored before show(), so code that asks for the window while it opens gets
    // this one and does not build another. Later calls return the window without showing it again.
    Instance() = new WaveManWindow;
    Instance()->show();
  }
  return *Instance();
}
bool Exists() { return Instance() != nullptr; }
void Destroy() {
  delete Instance();
  Instance() = nullptr;
}
} // namespace WaveMan

void InstallWavetables() {
  App::hooks().LoadWaves = [] {
    W::LoadWaves("R");
    // Told once the event loop runs: the main window does not exist yet.
    if (!W::NamesProblem.empty())
      QTimer::singleShot(0, [text = QString::fromStdString(W::NamesProblem)] { MsgBox(text); });
  };
  App::hooks().NewWaveSysexCol = [] { W::NewWaveSysexCol(); };
  Zaz_2_Module::SetWaveNames(&W::WaveNames);
  W::WaveViews &v = W::waveViews();
  // These three views go through WaveMan(), so using one builds and shows the window if it does
  // not exist yet.
  v.WAVE_Add = [](const Bytes &m) { WaveMan::WaveMan().WaveGrid()->WAVE_Add(m); };
  v.reDraw = [] { WaveMan::WaveMan().WaveGrid()->reDraw(false); };
  v.setVisible = [] { WaveMan::WaveMan().WaveGrid()->setVisible(); };
  v.ShowMessage = [](const std::string &text) { MsgBox(QString::fromStdString(text)); };
  FileServices &f = fileServices();
  f.LoadSysexFileToWaveTable = W::LoadSysexFileToWaveTable;
  f.Load_Wave_Templates = W::Load_Wave_Templates;
  f.Save_Wave_Templates = W::Save_Wave_Templates;
  ui::RegisterWindow("WaveMan", [] { return static_cast<QWidget *>(&WaveMan::WaveMan()); });
  // The store is read when the window opens, and written by the quit only then.
  Miscellenous::SaveOrLeave(App::hooks().PreSave_WaveNames, [](std::string *left) {
    // Exists() is asked first because WaveMan() would otherwise build and show the window in the
    // middle of a quit. With no window there is nothing to save, and that counts as success.
    return !WaveMan::Exists() || WaveMan::WaveMan().SaveWaveNames(left);
  });
  Miscellenous::SaveOrLeave(App::hooks().PreSave_Wavetables, [](std::string *left) {
    return !WaveMan::Exists() || WaveMan::WaveMan().PreSave_Lib(left);
  });
}

} // namespace vez3
