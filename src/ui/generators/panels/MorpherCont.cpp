/*
 * Morphs between two programs picked in two grids and sends the step under the slider once the
 * slider rests. Row and exclusion changes lead to SetPrograms, which gives the engine copies of
 * the pair, recomputes the steps and moves the slider. The slider's change redraws the graph at
 * once and restarts a one-shot timer, whose action does the send. SlidTag remembers the value last
 * scheduled, so a repeat of it does not restart the wait.
 */
#include "ui/generators/panels/MorpherCont.h"

#include <QLabel>
#include <QPainter>

#include "core/editor/ContentViews.h"
#include "core/midi/Call.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "platform/toolkit/Timer.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/LscrollClass.h"
#include "ui/controls/MorphScreenClass.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/QvmGridCont.h"
#include "ui/editor/EditXServices.h"
#include "ui/generators/PadControl.h"
#include "ui/generators/panels/BreedingSources.h"

namespace vez3::ui {

namespace DM = Declaration_Module;
namespace BS = BreedingSources;

namespace {

// There is no 8 or 9, so BUT_A and BUT_B return null for them.
constexpr int kSourceIndexes[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11};
constexpr int kGraphLeft = 10, kGraphTop = 10, kGraphWidth = 607, kGraphHeight = 130;

QLabel *MakeLabel(QWidget *panel, int top) {
  auto *l = new QLabel(QStringLiteral("Morph"), panel);
  l->setGeometry(233, top, 163, 16);
  l->setFont(MakeFont(QStringLiteral("System"), 12, true));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, QColor::fromRgb(0xF7F7F7));
  l->setPalette(p);
  return l;
}

LedCheckClass *MakeReset(QWidget *panel, int left, const char *tip) {
  auto *led = new LedCheckClass(panel);
  led->setGeometry(left, 221, 76, 13);
  led->setToolTip(QString::fromLatin1(tip));
  led->setFocusPolicy(Qt::NoFocus);
  led->Value = true; // on from the start
  return led;
}

// The grid must have a valid row, because Row indexes BN and PR directly; SetPrograms calls this
// only after both grids gave a program.
QString PairLine(const QvmGridCont &grid, const P3_program &p) {
  const std::int64_t r = grid.Row;
  return QString::fromStdString(DM::FormatPrg(grid.BN[std::size_t(r)], grid.PR[std::size_t(r)]) + "  ") +
         ProgramRows::NameText(p.trimName());
}

} // namespace

MorpherCont::MorpherCont(QWidget *parent)
    : GeneratorPanel(ContentViews::kMorpherSettings, parent), graph_(GEN_OBJ) {
  resize(kDesignWidth, kDesignHeight);
  // Qt does not clear the widget before painting, so Event_Paint has to cover all of it; the
  // buffered picture has the full size for that.
  setAttribute(Qt::WA_OpaquePaintEvent);

  GFT().setGeometry(629, 0, 378, 620);
  GFT().OpenMe = [this] { GFT_OpenMe(); };
  GFT().Changed = [this] { GFT_Changed(); };

  scr_ = new LscrollClass(this);
  scr_->setGeometry(172, 150, 280, 16);
  scr_->Orient = 1;
  scr_->Max = 100;
  scr_->Value = 0;
  scr_->LargeChange = 10;
  scr_->GetCaption = [this] { return SCR_GetCaption(); };
  scr_->Changed = [this] { SCR_Changed(); };

  // Four buttons to a row, 53 pixels apart: index 5 of the A set lands at 11 + 53 * 1 = 64, in the
  // second row at 196. The two special indexes replace that place with their own.
  auto sourceSet = [this](std::map<int, QvmBut *> &set, int left, bool a, int index) {
    BS::Design d{left + 53 * (index % 4), index <= 3 ? 175 : 196, 50, 18};
    if (index == BS::kArps) d = {left, 217, 40, 18};
    if (index == BS::kByCategory) d = a ? BS::Design{left + 42, 216, 83, 18} : BS::Design{left + 42, 217, 82, 18};
    set[index] = BS::MakeMember(this, index, d, [](QvmBut &b) { BS::OpenSourceButton(b); },
                                [this, a](QvmBut &b) { a ? BUT_A_Changed(b) : BUT_B_Changed(b); });
  };
  for (int i : kSourceIndexes) sourceSet(butA_, 11, true, i);
  for (int i : kSourceIndexes) sourceSet(butB_, 408, false, i);

  prGA_ = BS::MakeGrid(this, {10, 246, 210, 222}, [this](std::int64_t row) { PrGA_ValueChanged(row); });
  prGB_ = BS::MakeGrid(this, {407, 246, 210, 222}, [this](std::int64_t row) { PrGB_ValueChanged(row); });

  padC_ = new PadControl(this);
  padC_->setGeometry(221, 247, 184, 360);
  ConnectPad(*padC_);

  resetM_ = MakeReset(this, 145, "If enabled, selecting preset will reset to 0%");
  resetD_ = MakeReset(this, 542, "If enabled, selecting preset will reset to 100%");
  labelT_ = MakeLabel(this, 175);
  labelM_ = MakeLabel(this, 195);
  labelB_ = MakeLabel(this, 215);

  screen_ = new MorphScreenClass(this);
  screen_->setBounds(kGraphLeft, kGraphTop, kGraphWidth, kGraphHeight);

  // Created switched off; qSv_Change arms it.
  timerMF_ = new Timer(this, kRestMs, Timer::Off);
  timerMF_->Action = [this] { TimerMF_Action(); };
  // The background picture is drawn at the first paint, at the size shown.
}

QvmBut *MorpherCont::BUT_A(int index) const { return butA_.count(index) ? butA_.at(index) : nullptr; }
QvmBut *MorpherCont::BUT_B(int index) const { return butB_.count(index) ? butB_.at(index) : nullptr; }

// ---- the pair and its steps ----------------------------------------------------------------

void MorpherCont::SetPrograms(std::int64_t pos) {
  const P3_program *a = BS::SelectedProgram(*prGA_);
  const P3_program *b = BS::SelectedProgram(*prGB_);
  const auto whole = [](const P3_program *p) { return p && p->Size() == std::size_t(P3_program::kSize); };
  if (!whole(a) || !whole(b)) return; // an empty slot: the last pair and steps stay
  // The engine gets copies of its own, so its pair does not depend on the grids' programs, to
  // which a and b merely point.
  auto copyA = std::make_shared<P3_program>(), copyB = std::make_shared<P3_program>();
  copyA->CopyFrom(*a);
  copyB->CopyFrom(*b);
  GEN_OBJ.MOM_P12 = copyA;
  GEN_OBJ.DAD_P12 = copyB;
  GEN_OBJ.Morph_Function();
  labelT_->setText(PairLine(*prGA_, *a));
  labelM_->setText(QStringLiteral(" to -> "));
  labelB_->setText(PairLine(*prGB_, *b));
  // From -1 the slider always moves, so the step under an unchanged position
  // is scheduled again from the new steps.
  SlidTag = -1;
  // Both values are needed: with the slider at 41 and pos 41, this one makes the move count as a
  // change, and SlidTag = -1 lets qSv_Change past its check for a repeated value.
  scr_->Value = -1;
  scr_->SetPosition(pos);
}

void MorpherCont::SetMorphPreset(std::int64_t bankA, std::int64_t programA, std::int64_t bankB,
                                 std::int64_t programB, std::int64_t pos, std::int64_t padPreset) {
  // The banks are filled before the rows are chosen, since a row number refers to the list then in
  // the grid.
  prGA_->Populate_Bank(bankA);
  prGB_->Populate_Bank(bankB);
  prGA_->Row = programA;
  prGB_->Row = programB;
  SetPrograms(0);
  // SetPrograms(0) leaves the slider at 0 when both slots are filled. A pos equal to the slider's
  // value would bring no change event, so scheduling and drawing are called directly; a pos of 41
  // goes through SetPosition instead.
  if (scr_->Value == pos) {
    qSv_Change();
    DrawGraph();
  } else {
    scr_->SetPosition(pos);
  }
  padC_->Set_Preset(padPreset);
}

void MorpherCont::OpenMe() {
  Loaded = true;
  // The graph needs its place and size before the preset below draws it.
  graph_.mh_InitializeMe(kGraphLeft, kGraphTop, kGraphWidth, kGraphHeight);
  prGA_->Populate_Bank(0);
  prGB_->Populate_Bank(0);
  SetMorphPreset(kOpenBankA, kOpenProgramA, kOpenBankB, kOpenProgramB, kOpenStep, kOpenPad);
}

// ---- slider, graph and the send --------------------------------------------------------------

QString MorpherCont::SCR_GetCaption() const { return QString::number(scr_->Value) + QStringLiteral(" %"); }

void MorpherCont::SCR_Changed() {
  qSv_Change();
  DrawGraph();
}

void MorpherCont::qSv_Change() {
  if (scr_->Value == SlidTag) return;
  // Off and then Single starts the wait afresh. Dragging over 41, 42 and 43 with less than kRestMs
  // between the moves therefore sends only 43.
  timerMF_->setMode(Timer::Off);
  timerMF_->setMode(Timer::Single);
  SlidTag = scr_->Value;
}

void MorpherCont::DrawGraph() {
  // Without a picture there is nothing to draw on; the slider and the send work on regardless.
  if (screen_->PPP.isNull()) return;
  graph_.mh_SetGraph(screen_->PPP.Graphics(), scr_->Value);
  screen_->PPP.EndDrawing();
  screen_->update();
}

void MorpherCont::TimerMF_Action() {
  // The value is read when the timer fires, not when it was armed. The range check also covers the
  // -1 that SetPrograms sets in passing, and an empty step is skipped.
  const std::int64_t step = scr_->Value;
  if (step < 0 || step >= std::int64_t(MorpherModule::Morphers.size())) return;
  const DM::ProgramRef program = MorpherModule::Morphers[std::size_t(step)];
  if (program) ZZZZZ::Send_Edit_Program(*program, true);
}

// ---- sources --------------------------------------------------------------------------------

void MorpherCont::BUT_A_Changed(QvmBut &button) { BS::FillFromSource(*prGA_, int(button.Index)); }
void MorpherCont::BUT_B_Changed(QvmBut &button) { BS::FillFromSource(*prGB_, int(button.Index)); }
// With its reset LED on, a new A starts at its own end of the morph, 0; otherwise the slider stays
// where it is. B does the same with 100.
void MorpherCont::PrGA_ValueChanged(std::int64_t) { SetPrograms(resetM_->Value ? 0 : scr_->Value); }
void MorpherCont::PrGB_ValueChanged(std::int64_t) { SetPrograms(resetD_->Value ? 100 : scr_->Value); }

// The flag is shared between panels: SndMutCont::ListChange ignores selections while it is set.
void MorpherCont::GFT_OpenMe() { Declarations::GONOT = false; }
void MorpherCont::GFT_Changed() { SetPrograms(scr_->Value); }

// ---- frame ----------------------------------------------------------------------------------

void MorpherCont::setBounds(int left, int top, int width, int height) {
  // The base class goes first because SetSize reads the new height.
  ContentPanel::setBounds(left, top, width, height);
  SetSize();
}

// The width comes from the exclusion panel and the height from the pad or the exclusion panel,
// whichever reaches lower; the zero width in expandedTo leaves the width alone.
QSize MorpherCont::LeastSize() const {
  // The exclusion panel follows the height down to its fixed controls.
  return QSize(Reach({&GFT()}).width(), Reach({padC_}).height())
      .expandedTo(QSize(0, GFT().y() + GFT().LeastSize().height()));
}

void MorpherCont::SetSize() {
  const int h = height();
  if (h < 10) return;
  // Leaves 10 pixels below the grids: at the design height of 632 with the grids at 246, they
  // become 376 high. Too small a result also leaves the exclusion panel as it was.
  const int gh = h - (prGA_->y() + 10);
  if (gh < 10) return;
  prGA_->resize(prGA_->width(), gh);
  prGB_->resize(prGB_->width(), gh);
  GFT().ResizeMe(h);
}

void MorpherCont::init_BUFF() {
  // The picture is rebuilt only when the size differs from the one it was built for, so other
  // paints just copy it.
  if (width() == gWidth_ && height() == gHeight_) return;
  buff_ = Picture(width(), height());
  gWidth_ = width();
  gHeight_ = height();
  QPainter &g = buff_.Graphics();
  ContentPanel::Event_Paint(g, QRegion());
  g.setPen(QColor::fromRgb(0x606060));
  g.setBrush(Qt::NoBrush);
  // Qt's outline is one pixel wider and higher than the size given, hence the -1.
  g.drawRect(6, 6, 615 - 1, 138 - 1);
  g.drawRect(8, 8, 611 - 1, 134 - 1);
  g.setPen(QColor::fromRgb(0xF7F7F7));
  g.setFont(MakeFont(QStringLiteral("Helvetical"), 11));
  DrawText(g, QStringLiteral("Reset"), resetM_->x() + 26, resetM_->y() + 10);
  DrawText(g, QStringLiteral("Reset"), resetD_->x() + 26, resetD_->y() + 10);
  buff_.EndDrawing();
}

void MorpherCont::Event_Paint(QPainter &g, const QRegion &) {
  init_BUFF();
  DrawPicture(g, buff_.image(), 0, 0);
}

// The answer is true whether or not the key was a shortcut.
bool MorpherCont::Event_KeyDown(const QString &key) {
  Call(editXServices().isShortcut, key.toStdString(), false);
  return true;
}

} // namespace vez3::ui
