/*
 * Builds the sequencer window and carries changes between the program model and its controls. The
 * constructor creates and cross-links the children, then installs callbacks in the shared view and
 * hook tables, through which the model reaches the note editor, track lanes and value strips.
 * ShowMe restores the saved geometry, shows the window, lays it out and loads the current program.
 * One splitter height drives the layout, and the bottom bar scrolls both the grid and the lanes.
 * The callbacks capture the window, so closing withdraws them and forgets the instance before the
 * object is destroyed.
 */
#include "ui/sequencer/window/SeqGP.h"

#include <QAction>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"
#include "core/model/DisplaySound.h"
#include "core/model/EditorViews.h"
#include "core/model/UndoClass.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/controls/Single_Class.h"
#include "ui/editor/EditXServices.h"
#include "ui/sequencer/window/SeqEditCon.h"
#include "ui/sequencer/window/SeqTrackCont.h"

namespace vez3::ui {

namespace {

const QColor kBack(20, 22, 24);
SeqGPWindow *gInstance = nullptr;

// A value strip as the window defines it when it opens.
Single_Class *MakeStrip(QWidget *parent, QRect r, int index, const char *caption, int width, int height, int min,
                        int max, int type, int param) {
  auto *strip = new Single_Class(parent);
  strip->setGeometry(r);
  strip->InitializeMe(index, 17, QString::fromLatin1(caption), 0, 20, width, height, min, max, type, param, index);
  return strip;
}

} // namespace

void SeqBorder::Event_Open() {
  setGeometry(0, y(), width(), 4);
  setCursor(Qt::SplitVCursor);
}

void SeqBorder::Event_Paint(QPainter &g, const QRegion &) { g.fillRect(rect(), QColor(70, 70, 70)); }

SeqGPWindow::SeqGPWindow() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Sequencer"));
  resize(kDesignWidth, kDesignHeight);
  setMinimumSize(64, 64);
  setMaximumSize(3200, 3200);
  QWidget *c = content();

  // The qualified name is needed because the member function ParGroupS hides the class of the same
  // name in this scope.
  parGroup_ = new vez3::ui::ParGroupS(c, 17);
  parGroup_->setGeometry(0, 0, kLeftColumn, 450);
  parGroup_->Open();
  prp_ = MakeStrip(parGroup_, {16, 120, 131, 32}, 64, "PARAPHONIC", 120, 20, 0, 1, 1, 0);
  stc_ = new SeqTrackCont(c);
  stc_->setGeometry(0, 638, 764, 280);
  seqPE_ = new SeqEditCon(c);
  seqPE_->setGeometry(160, 7, 860, 250);
  sliderL_ = new SQ_ScrollClass(c, QStringLiteral("Slider_L"));
  sliderL_->setGeometry(120, 593, 536, 18);
  sliderL_->Orient = 1;
  sliderL_->Min = 0;
  sliderL_->Max = 63;
  sliderL_->LargeChange = 2;
  border_ = new SeqBorder(c);
  border_->setGeometry(160, 259, 358, 18);
  clkd_ = MakeStrip(c, {34, 524, 86, 38}, 351, "CLOCK DIVIDE", 86, 38, 0, 7, 0, 5);
  bpm_ = MakeStrip(c, {6, 446, 68, 73}, 298, "BPM", 70, 65, 30, 250, 3, 6);
  swing_ = MakeStrip(c, {80, 446, 68, 73}, 302, "SWING", 70, 65, 0, 25, 3, 225);
  for (Single_Class *strip : {prp_, clkd_, bpm_, swing_}) strip->JustSetValue();

  seqPE_->Slider_L = sliderL_;
  seqPE_->STC = stc_;
  sliderL_->Changed = [this] { Slider_L_Changed(); };
  sliderL_->Arrow_Start = [this](int step) { seqPE_->Scroll_Tm().Start(sliderL_, 250, step); };
  sliderL_->Arrow_Stop = [this] { seqPE_->Scroll_Tm().Stop(); };
  border_->MouseDrag = [this](int y) { Border_MouseDrag(y); };

  // No menu bar: the hint's Ctrl+Z and Ctrl+Y undo and redo here.
  auto *undo = new QAction(this);
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  connect(undo, &QAction::triggered, this, [] {
    if (auto &u = newUpdateModule::UNDO_PARAM) u->Function_Undo();
  });
  auto *redo = new QAction(this);
  redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  connect(redo, &QAction::triggered, this, [] {
    if (auto &u = newUpdateModule::UNDO_PARAM) u->Function_Redo();
  });
  // Making the window the parent of an action is not enough: Qt activates its shortcut only once
  // the action is added to a widget.
  addAction(undo);
  addAction(redo);

  // Comes last because the registered callbacks use the child pointers set above.
  Register();
}

// Deletion on close is deferred, so a new window may already exist when this runs. The registered_
// flag and the pointer comparison keep the old object from clearing the new one's callbacks or
// instance.
SeqGPWindow::~SeqGPWindow() {
  Withdraw();
  if (gInstance == this) gInstance = nullptr;
}

int SeqGPWindow::W() const { return content()->width(); }
int SeqGPWindow::H() const { return content()->height(); }

// ------------------------------------------------------------ lifecycle ----

void SeqGPWindow::Register() {
  registered_ = true;
  auto &v = editorViews();
  v.SeqWinOpen = [] { return Sequen_Module::SeqWin_ON; };
  v.SeqUpdateSeqMode = [this] { UpdateSeqMode(); };
  v.SeqSettingsReload = [this] { parGroup_->ParamS_SetValueS(); };
  v.SeqSettingsParSetValue = [this](int offset, std::int64_t value) { parGroup_->Par_SetValue(offset, value, false); };
  v.SeqStripReload = [this](int offset) {
    // The cases match the indexes given to MakeStrip in the constructor, so a strip added there
    // needs its own case here to follow a reload. Other offsets are ignored.
    switch (offset) {
    case 298: bpm_->JustSetValue(); break;
    case 351: clkd_->JustSetValue(); break;
    case 64: prp_->JustSetValue(); break;
    case 302: swing_->JustSetValue(); break;
    default: break;
    }
  };
  v.SeqSetValueAll = [this] { Sequencer_SetValue_All(); };
  v.SeqUpdateSeqPar = [this](int offset, std::int64_t value) { UpdateSeqPar(offset, value); };
  v.SeqUpdateTrack = [this](int track) { stc_->update_Track(track); };
  v.SeqSetParaSeq = [this] { seqPE_->Set_ParaSeq(); };
  auto &h = seqWindowHooks();
  h.SetCurTrackButtons = [this] { seqPE_->SetCurTrackButtons(); };
  // A new current note lane: the note editor and the track rows of the lane.
  h.SetTracks = [this] {
    seqPE_->SetTracks();
    stc_->update_Lane_Rows();
  };
  h.ShowStepRange = [this] {
    seqPE_->SqS_Surf().HasStepsSelected = true;
    seqPE_->SqS_Surf().D_R_A_W();
  };
}

void SeqGPWindow::Withdraw() {
  if (!registered_) return;
  registered_ = false;
  auto &v = editorViews();
  v.SeqWinOpen = nullptr;
  v.SeqUpdateSeqMode = nullptr;
  v.SeqSettingsReload = nullptr;
  v.SeqSettingsParSetValue = nullptr;
  v.SeqStripReload = nullptr;
  v.SeqSetValueAll = nullptr;
  v.SeqUpdateSeqPar = nullptr;
  v.SeqUpdateTrack = nullptr;
  v.SeqSetParaSeq = nullptr;
  auto &h = seqWindowHooks();
  h.SetCurTrackButtons = nullptr;
  h.SetTracks = nullptr;
  h.ShowStepRange = nullptr;
}

void SeqGPWindow::Event_Open() { Sequen_Module::SeqWin_ON = true; }

void SeqGPWindow::Event_Close() {
  Sequen_Module::SeqWin_ON = false;
  const QRect g = geometry();
  newUpdateModule::SeqGP_Left = g.x();
  newUpdateModule::SeqGP_Top = g.y();
  newUpdateModule::SeqGP_Width = g.width();
  newUpdateModule::SeqGP_Height = g.height();
  Withdraw();
  if (gInstance == this) gInstance = nullptr;
}

void SeqGPWindow::Event_Activate() { content()->setFocus(); }

bool SeqGPWindow::Event_KeyDown(const QString &key) {
  if (key.isEmpty()) return false;
  return Call(editXServices().isShortcut, key.toStdString(), true);
}

void SeqGPWindow::Event_Paint(QPainter &g, const QRegion &areas) {
  for (const QRect &r : areas)
    if (r.topLeft() == seqPE_->pos()) return;
  g.fillRect(0, 0, W(), H(), kBack);
}

void SeqGPWindow::ShowMe() {
  using namespace newUpdateModule;
  // Four zeros count as no saved geometry, and the constructor's design size stays. One nonzero
  // value is enough for all four to be applied.
  if (SeqGP_Left != 0 || SeqGP_Top != 0 || SeqGP_Width != 0 || SeqGP_Height != 0)
    setGeometry(static_cast<int>(SeqGP_Left), static_cast<int>(SeqGP_Top), static_cast<int>(SeqGP_Width),
                static_cast<int>(SeqGP_Height));
  // Showing opens the controls and then the window, which marks it open.
  if (!isVisible()) show();
  ResizeMe();
  setWindowTitle(QStringLiteral("Sequencer "));
  if (auto &edit = Declaration_Module::EVL_EDIT; edit && edit->Size() == P3_program::kSize)
    Display_Sequencer(*edit);
  seqPE_->Center_This(0);
  RaiseWindow(this);
}

// --------------------------------------------------------------- layout ----

void SeqGPWindow::ResizeMe() {
  const int w = W(), h0 = H();
  // With a content height of 700 and SeqPE_Height at 254, the note editor covers 0 to 253, the
  // lanes start at 260 and get 700 - 254 - 20 = 426 pixels.
  const int E = static_cast<int>(Seq_Vez3_Module::SeqPE_Height);
  stc_->setGeometry(kLeftColumn, E + 6, std::max(0, w - kLeftColumn), stc_->height());
  border_->setGeometry(stc_->x(), E, stc_->width(), border_->height());
  seqPE_->setGeometry(stc_->x(), 0, std::max(0, w - stc_->x()), std::max(0, E));
  seqPE_->setVisible(true);
  const int h = h0 - seqPE_->height() - 20;
  if (h > 20) {
    stc_->resize(stc_->width(), h);
    if (stc_->isHidden()) stc_->show();
  } else {
    stc_->hide();
  }
  // Runs after the note editor is placed, since the bar takes its left edge and width from it. The
  // 120 equals SeqEditCon::kGridLeft.
  sliderL_->move(seqPE_->x() + 120, h0 - 18);
  sliderL_->setSize(seqPE_->SqS_Surf().width());
}

void SeqGPWindow::ChangeSurf_Height_Drag(int y) {
  // Adding the splitter's own top turns the drag position into a content coordinate, which then
  // snaps to tens plus 4: a splitter at 254 and y = 13 give 267, then 264. Heights under 194 or
  // past the content's bottom are refused, and an unchanged height returns early, so the layout
  // runs only when the drag crosses a step.
  const int t = border_->y() + y;
  const int v = 10 * static_cast<int>(std::trunc(t / 10.0)) + 4;
  if (v < 194) return;
  if (v > H() - seqPE_->y()) return;
  if (v == Seq_Vez3_Module::SeqPE_Height) return;
  Seq_Vez3_Module::SeqPE_Height = v;
  ResizeMe();
}

void SeqGPWindow::Slider_L_Changed() {
  seqPE_->SqS_Surf().SetPosition(sliderL_->Value, seqPE_->Slider_T().Value, true);
  stc_->PositionHasChanged(sliderL_->Value);
}

// -------------------------------------------------------------- updates ----

void SeqGPWindow::Sequencer_SetValue_All() {
  seqPE_->Set_ParaSeq();
  seqPE_->Sequencer_SetValue_PS();
  stc_->update_Track_Controls();
  stc_->update_Track_Caps();
  parGroup_->ParamS_SetValueS();
  for (Single_Class *strip : {bpm_, clkd_, prp_, swing_}) strip->JustSetValue();
}

void SeqGPWindow::UpdateSeqMode() { seqPE_->Update_Poly(); }

// Routes one changed parameter by the track kind that get_TrackNo derives from its offset. Kinds 0
// to 2 and velocity, kind 16, belong to a note lane, so their rows refresh only for the current
// one; kinds 3 to 15 have no lane check. The large value lane is touched only while it shows that
// kind.
void SeqGPWindow::UpdateSeqPar(int offset, std::int64_t value64) {
  const SeqTrackNo t = SeqPolyClass::get_TrackNo(offset);
  const int kind = t.kind, lane = t.lane, step = t.step;
  // Clamped while still 64 bits wide, so a large value cannot wrap when narrowed to int.
  const int value = static_cast<int>(std::clamp<std::int64_t>(value64, -65536, 65536));
  const bool current = lane == Seq_Vez3_Module::Cur_NTK;
  SqS_Track_Control &lanes = stc_->STRK();
  // Must come before the STRC calls below, which have rows only for 0 to 15.
  if (kind < 0 || kind > 16) return;
  if (kind == 0) {
    // Runs before the current-lane test, so the note editor also hears of note changes in other
    // lanes.
    seqPE_->Update_Seq_Step(lane, step);
    if (!current) return;
    stc_->STRC(0).set_Caption(step, true);
    if (lanes.Track_No == 0) lanes.Set_Step_Value(step, value, false);
  } else if (kind == 1 || kind == 2) {
    if (!current) return;
    stc_->STRC(kind).set_Caption(step, true);
    if (lanes.Track_No == kind) lanes.Set_Step_Value(step, value, false);
  } else if (kind <= 15) {
    stc_->STRC(kind).set_Caption(step, true);
    if (lanes.Track_No == kind) lanes.Set_Step_Value(step, value, false);
  } else if (current) {
    Value_Vel_Changed(lane, step, value);
  }
}

void SeqGPWindow::Value_Vel_Changed(int lane, int step, int) {
  auto &seq = Declaration_Module::EVL_SEQ;
  if (!seq) return;
  stc_->SqZ_Vel().Set_Vel_Value(step, static_cast<int>(seq->get_Value_Vel(lane, step)), false);
  stc_->SqZ_CapV().set_VelCaption(lane, step, true);
  SqS_Surface_Control &grid = seqPE_->SqS_Surf();
  grid.PaintSurface_Col(step);
  grid.PAINT_NOTE(step, false);
  // Tied steps are repainted with the step they continue: when step 4 changes and 5 and 6 are
  // tied, columns 4, 5 and 6 are redrawn and the untied 7 ends the loop. The limit of 62 keeps i +
  // 1 within 63, the last step.
  for (int i = step; i <= 62 && seq->is_Tie(lane, i + 1);) {
    ++i;
    grid.PaintSurface_Col(i);
    grid.PAINT_NOTE(i, false);
  }
  grid.D_R_A_W();
}

// ------------------------------------------------------------- accessor ----

SeqGPWindow &SeqGP() {
  // Creates the window on demand, so a caller that must not bring one into being asks SeqGP_Exists
  // first. The reference is good only until the window closes.
  if (!gInstance) gInstance = new SeqGPWindow;
  return *gInstance;
}

bool SeqGP_Exists() { return gInstance != nullptr; }

void RegisterSequencerWindow() {
  editXServices().SeqGP_ShowMe = [](int) { SeqGP().ShowMe(); };
}

} // namespace vez3::ui
