/*
 * Builds the note editor window and keeps its grid, rulers, sliders, tie row and velocity lane
 * showing the same steps and the same model. The grid reports scrolling, ranges and tie edits
 * through hooks, and the handlers here pass them to the other controls. Vertical movement ends in
 * ScrollSurf, while model changes are shown either by Update_Poly, which redraws everything, or by
 * Update_Seq_Step, which redraws one note. The constructor only creates and wires the children;
 * Open then places them once, and ResizeMe fits them to each size.
 */
#include "ui/sequencer/window/SeqEditCon.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "core/midi/Call.h"
#include "core/midi/MidiServices.h"
#include "core/model/Declaration_Module.h"
#include "core/model/UndoClass.h"
#include "core/sequencer/controls/PolySeqClass.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditXServices.h"
#include "ui/sequencer/window/SeqTrackCont.h"

namespace vez3::ui {

namespace {

const QColor kBack(20, 22, 24);
constexpr int kTieHeight = 20;

QLabel *MakeLabel(QWidget *parent, const QString &text, QRect r, int size, Qt::Alignment align, QColor colour) {
  auto *label = new QLabel(text, parent);
  label->setGeometry(r);
  label->setFont(MakeFont(QStringLiteral("System"), size));
  label->setAlignment(align | Qt::AlignVCenter);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
  return label;
}

// Gives the edit buffer only when it has the full program size; callers treat null as no program
// loaded.
P3_program *Edit() {
  auto &edit = Declaration_Module::EVL_EDIT;
  return edit && edit->Size() == P3_program::kSize ? edit.get() : nullptr;
}

int LastStep() {
  P3_program *edit = Edit();
  // Without a program the editor shows steps 0 to 15, so the rulers and rows still have a usable
  // length.
  return edit ? static_cast<int>(edit->SequencerLen()) : 15;
}

} // namespace

// The children take this widget as their Qt parent, which deletes them, so the plain pointers kept
// here need no cleanup.
SeqEditCon::SeqEditCon(QWidget *parent) : Canvas(parent) {
  resize(1000, 600);
  setFocusPolicy(Qt::NoFocus);
  surf_ = new SqS_Surface_Control(this);
  surf_->setGeometry(80, 22, 684, 325);
  lenCap_ = MakeLabel(this, QStringLiteral("Length:"), {5, 3, 57, 15}, 11, Qt::AlignLeft, QColor(224, 224, 224));
  scrLen_ = new SQ_ScrollClass(this, QStringLiteral("Scr_Len"));
  scrLen_->setGeometry(63, 2, 416, 18);
  scrLen_->Orient = 1;
  scrLen_->Max = 63;
  scrLen_->LargeChange = 2;
  svc_ = new SqS_Ver_Control(this);
  // The rulers and the mode control start left of the visible area, with x -25 and a width of 20,
  // and stay there until Open places them.
  svc_->setGeometry(-25, -15, 20, 33);
  shc_ = new SqS_Hor_Control(this);
  shc_->setGeometry(-25, 46, 20, 34);
  smc_ = new SqS_Mode_Control(this);
  smc_->setGeometry(-25, 108, 20, 35);
  labTie_ = MakeLabel(this, QStringLiteral("Tie:"), {92, 539, 24, 14}, 12, Qt::AlignRight, QColor(218, 218, 218));
  capT_ = new SqS_CapTie_control(this);
  capT_->setGeometry(119, 514, 736, kTieHeight);
  for (int i = 0; i < 3; ++i) {
    auto *b = new QvmBut(this);
    b->Index = i;
    b->setGeometry(14, 51 + 18 * i, 35, 14);
    // The index is captured by value because the callback runs after the loop has ended.
    b->OpenMe = [this, i] { TRKcap_OpenMe(i); };
    b->Changed = [this, i] { TRKcap_Changed(i); };
    trk_[static_cast<std::size_t>(i)] = b;
  }
  labTrack_ = MakeLabel(this, QStringLiteral("Track"), {14, 27, 42, 20}, 12, Qt::AlignLeft, QColor(218, 218, 218));
  timerCnt_ = new Timer(this, 5, Timer::Single);
  timerCnt_->Action = [] {};
  info_ = MakeLabel(this,
                    QStringLiteral("To insert or delete a note use mouse right click pop-up. Use Cntl+Z or Y to undo "
                                   "and redo changes.."),
                    {192, 560, 755, 20}, 12, Qt::AlignLeft, QColor(192, 192, 192));
  timer2_ = new Timer(this, 7000, Timer::Single);
  timer2_->Action = [this] { info_->setText(QString()); };
  sliderT_ = new SQ_ScrollClass(this, QStringLiteral("Slider_T"));
  sliderT_->Orient = 0;
  sliderT_->Max = 63;
  sliderT_->LargeChange = 2;
  sliderT_->setGeometry(858, 22, 18, 325);
  scrollTm_ = new Scroll_Timer(this);
  autoNote_ = new LedCheckClassLb(this);
  autoNote_->setGeometry(655, 3, 85, 14);
  autoNote_->GroupType = 1;
  autoNote_->fcolor = QColor(255, 255, 255);
  autoNote_->tSize = 11;
  autoNote_->setToolTip(QStringLiteral("If enabled, a  selected note will be played."));
  autoNote_->OpenMe = [this] { AutoNOTE_OpenMe(); };
  autoNote_->Clicked = [this] { AutoNOTE_Clicked(); };
  butDraw_ = new QvmBut(this);
  butDraw_->setGeometry(571, 3, 76, 16);
  butDraw_->setToolTip(QStringLiteral("Change one or more steps while dragging."));
  butDraw_->OpenMe = [this] { butDraw_->SetMe(QStringLiteral("DRAW MODE"), QvmBut::kRaiseChanged, QvmBut::kFlatTab); };
  butDraw_->Changed = [this] { butDRAW_Changed(); };
  butFun_ = new QvmBut(this);
  butFun_->setGeometry(489, 3, 76, 16);
  butFun_->OpenMe = [this] { butFun_->SetMe(QStringLiteral("FUNCTIONS"), QvmBut::kRaiseChanged, QvmBut::kFlatTab); };
  butFun_->Changed = [] {};
  butRec_ = new QvmBut(this);
  butRec_->setGeometry(14, 539, 35, 14);
  butRec_->OpenMe = [this] {
    butRec_->SetMe(QStringLiteral("RECV."), QvmBut::kRaiseChanged, QvmBut::kFlatTab);
    butRec_->setToolTip(QStringLiteral("Receive program to refresh Sequencer controls"));
  };
  butRec_->Changed = [this] { ButRec_Changed(); };

  // The grid's hooks are connected after all children exist, since their handlers use the slider,
  // the rulers and the tie row without testing them.
  surf_->SetMaxArea = [this](int s, int r) { SqS_Surf_SetMaxArea(s, r); };
  surf_->PositionChanged = [this](int s, int r) { SqS_Surf_PositionChanged(s, r); };
  surf_->WheelScroll = [this](int d) { SqS_Surf_WheelScroll(d); };
  surf_->Update = [this](int v) { SqS_Surf_Update(v); };
  surf_->TextOutput = [this](const QString &t) { SqS_Surf_TextOutput(t); };
  surf_->TieHasChanged = [this](int l, int s, int t) { SqS_Surf_TieHasChanged(l, s, t); };
  scrLen_->Changed = [this] { Scr_Len_Changed(); };
  scrLen_->GetCaption = [this] { return Scr_Len_GetCaption(); };
  scrLen_->Arrow_Start = [this](int step) { scrollTm_->Start(scrLen_, 250, step); };
  scrLen_->Arrow_Stop = [this] { scrollTm_->Stop(); };
  scrLen_->On_mouseDown = [this] { Scr_Len_On_mouseDown(); };
  scrLen_->On_mouseWheel = [this] { Scr_Len_On_mouseWheel(); };
  capT_->hasChanged = [this](int step) { SqS_CapT_hasChanged(step); };
  sliderT_->Changed = [this] { Slider_T_Changed(); };
  sliderT_->Arrow_Start = [this](int step) { scrollTm_->Start(sliderT_, 250, step); };
  sliderT_->Arrow_Stop = [this] { scrollTm_->Stop(); };
}

// ------------------------------------------------------------- handlers ----

void SeqEditCon::SqS_Surf_SetMaxArea(int maxStep, int maxRow) {
  // The horizontal slider is not created here and may be absent; FirstStep then gives 0.
  if (Slider_L) Slider_L->Max = maxStep;
  sliderT_->Max = maxRow;
}

void SeqEditCon::SqS_Surf_PositionChanged(int step, int row) {
  if (STC) {
    STC->SqZ_Vel().SetPosition(step);
    STC->SqZ_CapV().SetPosition(step);
  }
  capT_->SetPosition(step);
  shc_->SetPosition(step, true);
  svc_->SetPosition(row, true);
  // The flag is false here and true in the wheel handler: the grid has already moved, whereas the
  // wheel relies on the slider's change to scroll it. Rows outside the range leave the slider
  // alone.
  if (row >= 0 && row <= sliderT_->Max) sliderT_->SetPosition(row, false);
}

void SeqEditCon::SqS_Surf_WheelScroll(int delta) {
  int n = sliderT_->Value + delta;
  // A wheel step past either end is dropped, not clamped, so the position stays put.
  if (n >= sliderT_->Min && n <= sliderT_->Max) sliderT_->SetPosition(n, true);
}

void SeqEditCon::SqS_Surf_Update(int) { Update_Poly(); }

void SeqEditCon::SqS_Surf_TextOutput(const QString &text) { info_->setText(text); }

// The lane is not passed on because the tie row works on the current lane, and pressing a note's
// end in the grid has already made that lane current.
void SeqEditCon::SqS_Surf_TieHasChanged(int, int step, int tie) { capT_->Make_Change_Tie(step, tie); }

void SeqEditCon::Scr_Len_Changed() {
  // The slider holds the last step's index and the message takes a count, so position 15 sends 16.
  // Update_Poly then sets the slider again from the edit buffer.
  if (auto &seq = Declaration_Module::EVL_SEQ) seq->Send_Sequencer_Length(scrLen_->Value + 1);
  Update_Poly();
}

QString SeqEditCon::Scr_Len_GetCaption() { return QString::number(scrLen_->Value + 1); }

void SeqEditCon::Scr_Len_On_mouseDown() {
  // Recorded on the press and not on each change, so one drag of the slider is one undo step.
  if (auto &undo = newUpdateModule::UNDO_PARAM) undo->Add_mParams(0, "Sequencer Lenght");
}

void SeqEditCon::Scr_Len_On_mouseWheel() { Scr_Len_On_mouseDown(); }

void SeqEditCon::SqS_CapT_hasChanged(int) {
  Update_Poly();
  capT_->PaintMe();
}

void SeqEditCon::TRKcap_Changed(int index) { Sequen_Module::SetCurTrack(index); }

void SeqEditCon::TRKcap_OpenMe(int index) {
  QvmBut &b = TRKcap(index);
  b.SetMe(QString::number(index + 1), QvmBut::kRaiseChanged, QvmBut::kFlatTab);
  b.setToolTip(QStringLiteral("Note track %1 select").arg(index));
}

void SeqEditCon::Slider_T_Changed() { ScrollSurf(sliderT_->Value); }

void SeqEditCon::AutoNOTE_OpenMe() {
  autoNote_->Caption = QStringLiteral("Play Notes");
  autoNote_->tSize = 10;
  autoNote_->hasOwnColor = true;
  autoNote_->meColor = kBack;
  // The switch shows the audition state, which outlives the window.
  autoNote_->Value = SeqX_Module::SEQ_EDIT.PlayNotes_Enabled;
}

void SeqEditCon::AutoNOTE_Clicked() { SeqX_Module::SEQ_EDIT.PlayNotes_Enabled = autoNote_->Value; }

void SeqEditCon::butDRAW_Changed() { Seq_Vez3_Module::PopSeqDrawMode(); }

void SeqEditCon::ButRec_Changed() { Call(midiServices().EditorsListMenu, std::string("Receive")); }

// --------------------------------------------------------------- events ----

void SeqEditCon::Open() {
  if (opened_) return;
  // Set before ResizeMe, which scrolls the grid and aligns the rulers only once the window counts
  // as opened.
  opened_ = true;
  setAttribute(Qt::WA_OpaquePaintEvent);
  smc_->setGeometry(60, 24, 60, 20);
  shc_->setGeometry(kGridLeft, 24, shc_->width(), 19);
  svc_->setGeometry(60, kGridTop, 60, svc_->height());
  surf_->move(kGridLeft, kGridTop);
  ResizeMe();
  Sequen_Module::SetCurTrack(0);
  surf_->VisibleTracks(std::vector<bool>(6, true));
}

// The NoFocus policy stops focus by click or Tab, but Qt still honours setFocus, so the window
// receives keys after activation without taking focus on clicks.
void SeqEditCon::Event_Activate() { setFocus(); }

bool SeqEditCon::Event_KeyDown(const QString &key) {
  if (!key.isEmpty()) Call(editXServices().isShortcut, key.toStdString(), true);
  // Keys are reported as handled even when they are empty or match no shortcut.
  return true;
}

void SeqEditCon::Event_Paint(QPainter &g, const QRegion &areas) {
  // A dirty rectangle that starts exactly at one of these children's corners is taken as that
  // child's own repaint, and the whole background paint is then skipped.
  const QWidget *painters[] = {scrLen_, shc_, sliderT_, smc_, capT_, surf_, svc_};
  for (const QRect &r : areas)
    for (const QWidget *child : painters)
      if (r.topLeft() == child->pos()) return;
  init_BUFF();
  g.drawImage(0, 0, BUFF);
}

void SeqEditCon::init_BUFF() {
  // The background is plain, so it is rebuilt only when the size changes or no image exists yet.
  if (width() == gWidth && height() == gHeight && !BUFF.isNull()) return;
  gWidth = width();
  gHeight = height();
  BUFF = QImage(std::max(1, gWidth), std::max(1, gHeight), QImage::Format_ARGB32_Premultiplied);
  BUFF.fill(kBack);
}

// ------------------------------------------------------------- routines ----

int SeqEditCon::FirstStep() const { return Slider_L ? Slider_L->Value : 0; }

void SeqEditCon::ResizeMe() {
  const int W = width(), H = height();
  // Leaves room for the tie row below the grid. For H = 600 the grid gets 574 - kGridTop pixels,
  // the tie row starts at y 576 and, being 20 high, ends at 596.
  int h = H - kGridTop - 2 - kTieHeight + 16;
  if (h < 10) h = 20;
  surf_->ResizeSurf(std::max(0, W - kGridLeft - 20), std::max(0, h - 20));
  // Read back instead of reusing the request: the grid ignores a side below 1 and keeps its old
  // size, and everything placed below must match what it really has.
  const int gw = surf_->width(), gh = surf_->height();
  shc_->ResizeMe(gw);
  svc_->ResizeVerCnt(60, gh);
  sliderT_->move(kGridLeft + gw + 3, kGridTop);
  sliderT_->setSize(gh);
  const int y = kGridTop + gh + 2;
  capT_->setGeometry(kGridLeft, y, gw, capT_->height());
  labTie_->move(labTie_->x(), y + 2);
  butRec_->move(butRec_->x(), y + 2);
  info_->move(info_->x(), -100);
  // The rulers and rows follow the grid's position again after the new sizes.
  if (opened_) ScrollSurf(sliderT_->Value);
}

void SeqEditCon::ScrollSurf(int top) {
  // This raises PositionChanged and SetMaxArea before it returns, so the tie row, the velocity
  // lane and the slider's range are up to date for the lines below.
  surf_->SetPosition(FirstStep(), top, true);
  svc_->SetPosition(top, true);
  // Written straight to the field after the range was refreshed. The inner max keeps the upper
  // bound from falling below Min, which std::clamp does not allow.
  sliderT_->Value = std::clamp(top, sliderT_->Min, std::max(sliderT_->Min, sliderT_->Max));
}

void SeqEditCon::Center_This(int) {
  int a = SeqX_Module::SEQ_EDIT.Center_it(LastStep());
  // The note to centre on becomes a top row: note 72 gives 127 - 72 = 55. ScrollSurf passes this
  // on to the grid, which clamps it.
  ScrollSurf(127 - a);
}

// Passes on the last step's index, not the number of steps, so a 16-step sequence sends 15.
void SeqEditCon::Update_SeqLength() {
  const int n = LastStep();
  shc_->upDateLen(n);
  if (STC) {
    STC->SqZ_Vel().upDateLen(n);
    STC->SqZ_CapV().upDateLen(n);
  }
  capT_->upDateLen(n);
}

// Rereads length and contents from the model and redraws everything, so it is the call to use
// after an edit that may touch several steps or lanes.
void SeqEditCon::Update_Poly() {
  const int n = LastStep();
  Update_SeqLength();
  P3_program *edit = Edit();
  const bool extended = edit && edit->isExtended();
  // The length can be changed only for an extended program; otherwise the slider and its caption
  // are hidden, though the slider still follows the current length.
  scrLen_->setEnabled(extended);
  scrLen_->setVisible(extended);
  lenCap_->setVisible(extended);
  scrLen_->SetPosition(n, false);
  if (STC) {
    STC->SqZ_Vel().PaintMe();
    STC->SqZ_CapV().PaintMe();
  }
  capT_->PaintMe();
  // All columns are wiped before any note is drawn. The false flag holds back the screen update
  // until the single D_R_A_W at the end.
  for (int s = 0; s < 64; ++s) surf_->PaintSurface_Col(s);
  for (int s = 0; s < 64; ++s) surf_->PAINT_NOTE(s, false);
  surf_->D_R_A_W();
}

// Redraws one step in the off-screen grid only; the caller must finish with D_R_A_W to bring it to
// the screen.
void SeqEditCon::RepaintStep(int lane, int s) {
  surf_->PaintSurface_Col(s);
  surf_->PAINT_NOTE(s, false);
  // The velocity lane and the tie row show the current lane only.
  auto &seq = Declaration_Module::EVL_SEQ;
  if (!seq || lane != Seq_Vez3_Module::Cur_NTK) return;
  // Passing false shows the model's value without sending it back to the synthesizer.
  if (STC) STC->SqZ_Vel().Set_Vel_Value(s, static_cast<int>(seq->get_Value_Vel(lane, s)), false);
  capT_->Set_TieValue(s, static_cast<int>(seq->is_Tie_Value(lane, s)), false);
}

void SeqEditCon::Update_Seq_Step(int lane, int step) {
  auto &seq = Declaration_Module::EVL_SEQ;
  // A tied step is refused, because its note belongs to an earlier step; callers pass the note's
  // first step.
  if (!seq || step < 0 || step > 63 || seq->is_Tie(lane, step)) return;
  RepaintStep(lane, step);
  // Follows the note to its end: with steps 5 and 6 tied to 4, steps 4, 5 and 6 are redrawn and
  // the loop stops at 7. A note tied through step 63 leaves by the last line instead.
  for (int s = step + 1; s <= 63; ++s) {
    if (!seq->is_Tie(lane, s)) {
      surf_->D_R_A_W();
      return;
    }
    RepaintStep(lane, s);
  }
  surf_->D_R_A_W();
}

void SeqEditCon::Set_ParaSeq() {
  const bool p = Seq_Vez3_Module::is_PataSeq();
  // The track buttons are about to be hidden, so lane 0 is selected first; otherwise the editor
  // would stay on a lane that the buttons could no longer change.
  if (!p && Seq_Vez3_Module::Cur_NTK != 0) Sequen_Module::SetCurTrack(0);
  labTrack_->setVisible(p);
  for (QvmBut *b : trk_) b->setVisible(p);
}

void SeqEditCon::SetCurTrackButtons() {
  const int last = static_cast<int>(Seq_Vez3_Module::Num_Of_Track_Notes());
  // Bounded by both the lanes in use and the three buttons that exist; buttons beyond the last
  // lane are left as they were.
  for (int i = 0; i <= last && i < 3; ++i)
    TRKcap(i).SetValue(i == Seq_Vez3_Module::Cur_NTK, QColor(0, 0, 0), QColor(192, 192, 192));
}

void SeqEditCon::SetTracks() { Update_Poly(); }

void SeqEditCon::Sequencer_SetValue_PS() {
  SetTracks();
  // Shown only after the update, so the window appears with the current program's contents.
  setVisible(true);
}

} // namespace vez3::ui
