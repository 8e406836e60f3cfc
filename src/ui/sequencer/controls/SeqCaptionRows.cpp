/*
 * Draws three rows of step captions under the note grid and turns clicks in the velocity and tie
 * rows into edits of the sequence. SeqStepRow calls each row's DrawCell for one step at a time,
 * and the text is read from the current note lane at that moment, so a row must be repainted after
 * the model changes. Edits go through the Send_Sequencer calls, with an undo entry made first on a
 * click. Velocities removed by a click stay in TAG, so that a later click can bring them back.
 */
#include "ui/sequencer/controls/SeqCaptionRows.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/model/Declaration_Module.h"
#include "core/model/UndoClass.h"
#include "core/sequencer/controls/StepGrid.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "platform/toolkit/Graphics.h"

namespace vez3::ui {

namespace {
const QColor kCell(12, 12, 12);
const QColor kText(211, 211, 211);
const QColor kSeparator(78, 78, 78);

SeqPolyClass *Seq() { return Declaration_Module::EVL_SEQ.get(); }
int Lane() { return static_cast<int>(Seq_Vez3_Module::Cur_NTK); }
// Index of the last step, inclusive. Without an edit buffer of full program size it is -1, so
// every cell counts as beyond the sequence and clicks are refused.
int LastStep() {
  const auto &edit = Declaration_Module::EVL_EDIT;
  return edit && edit->Size() == P3_program::kSize ? static_cast<int>(edit->SequencerLen()) : -1;
}
std::string Args(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
  return s;
}

void Separator(QPainter &p, int h) {
  p.setPen(kSeparator);
  // Pixel 29 is the last one of a 30-pixel column.
  p.drawLine(29, 0, 29, h);
}

void Text(QPainter &p, const QString &text, int size) {
  const QFont font = MakeFont(QStringLiteral("Arial"), size);
  p.setFont(font);
  p.setPen(kText);
  // Centres the text in the column: a text 14 pixels wide starts at 8. One wider than 30 starts
  // left of the cell and is cut at both ends.
  p.drawText((30 - QFontMetrics(font).horizontalAdvance(text)) / 2, 13, text);
}

// The cell background; false (the cell stays empty) beyond the sequence.
bool Frame(QImage &cell, QPainter &p, int step) {
  // Filled before the test because all steps share one cell picture; otherwise an empty cell would
  // still show the step drawn before it.
  p.fillRect(cell.rect(), kCell);
  return step <= LastStep() && Seq();
}
} // namespace

// ------------------------------------------------------ velocity captions ----

SqS_CapVel_Control::SqS_CapVel_Control(QWidget *parent) : SeqStepRow(parent, QStringLiteral("SqZ_CapV")) {}

// The lane goes into the trace note alone; the cell is drawn for the current lane whatever is
// passed.
void SqS_CapVel_Control::set_VelCaption(int lane, int step, bool refresh) {
  Note("set_VelCaption(" + Args({lane, step, refresh ? 1 : 0}) + ")");
  PaintCell(step, refresh);
}

void SqS_CapVel_Control::DrawCell(QImage &cell, int step) {
  QPainter p(&cell);
  if (!Frame(cell, p, step)) return;
  const std::string text = StepGrid::VelText(*Seq(), Lane(), step, LastStep());
  if (text.empty()) return;
  if (StepGrid::VelSeparator(*Seq(), Lane(), step, LastStep())) Separator(p, cell.height());
  Text(p, QString::fromStdString(text), 11);
}

bool SqS_CapVel_Control::Event_MouseDown(int x, int) {
  SeqPolyClass *seq = Seq();
  int s = getCol(x);
  if (!seq || s < 0 || s > LastStep()) return false;
  // A click on a tied step edits the note it continues: with a note on step 4 tied over 5 and 6, a
  // click on 6 switches step 4.
  if (seq->is_Tie(Lane(), s)) s = static_cast<int>(seq->find_TieRoot(Lane(), s));
  if (s < 0) return false;
  Value_Changed(Lane(), s);
  return false;
}

// Switches between note and rest. A velocity of 90 is kept in TAG and 0 is sent; the next click
// finds 0 and sends 90 again. A step with nothing kept gets 100. The step indexes TAG unchecked,
// so callers must pass a valid one.
void SqS_CapVel_Control::Value_Changed(int lane, int step) {
  SeqPolyClass *seq = Seq();
  if (!seq) return;
  if (auto &undo = newUpdateModule::UNDO_PARAM) undo->Add_mParams(0, "Note Velocity");
  const int v = static_cast<int>(seq->get_Value_Vel(lane, step));
  if (v > 0) {
    TAG[step] = v;
    seq->Send_Sequencer_Velocity(lane, step, 0);
  } else {
    seq->Send_Sequencer_Velocity(lane, step, TAG[step] > 0 ? TAG[step] : 100);
  }
}

// --------------------------------------------------------- track captions ----

SqS_TrackCap_Control::SqS_TrackCap_Control(QWidget *parent, int index)
    : SeqStepRow(parent, QStringLiteral("STRC(%1)").arg(index)), Index(index) {}

void SqS_TrackCap_Control::set_Track_Type(int track) {
  Track_No = track;
  PaintAll();
}

void SqS_TrackCap_Control::set_Caption(int step, bool refresh) {
  Note("set_Caption(" + Args({step, refresh ? 1 : 0}) + ")");
  // Refreshes one pixel more than the cell's width.
  PaintCell(step, refresh, 1);
}

void SqS_TrackCap_Control::DrawCell(QImage &cell, int step) {
  QPainter p(&cell);
  if (!Frame(cell, p, step)) return;
  Text(p, QString::fromStdString(Seq()->get_Caption_Track(Lane(), Track_No, step)), 10);
  Separator(p, cell.height());
}

// --------------------------------------------------------------- tie row ----

SqS_CapTie_control::SqS_CapTie_control(QWidget *parent) : SeqStepRow(parent, QStringLiteral("SqS_CapT")) {}

void SqS_CapTie_control::Set_TieCaption(int step, bool refresh) { PaintCell(step, refresh); }

void SqS_CapTie_control::DrawCell(QImage &cell, int step) {
  QPainter p(&cell);
  if (!Frame(cell, p, step)) return;
  Text(p, QString::fromStdString(StepGrid::TieText(*Seq(), Lane(), step, LastStep())), 11);
  Separator(p, cell.height());
}

void SqS_CapTie_control::Set_TieValue(int step, int value, bool send) {
  Note("Set_TieValue(" + Args({step, value, send ? 1 : 0}) + ")");
  if ((value != 0 && value != 1) || step < 0 || step > 63) return;
  // Sent before the repaint, since DrawCell reads the tie back from the model and not from the
  // value given here.
  if (send && Seq()) Seq()->Send_Sequencer_Tie(Lane(), step, value);
  Set_TieCaption(step, true);
}

void SqS_CapTie_control::Change_Tie(int step) {
  SeqPolyClass *seq = Seq();
  // Step 0 is refused because no step before it could be continued.
  if (!seq || step <= 0 || step > LastStep()) return;
  Set_TieValue(step, seq->is_Tie(Lane(), step) ? 0 : 1, true);
  hasChanged(step);
}

void SqS_CapTie_control::Make_Change_Tie(int step, int value) {
  Note("Make_Change_Tie(" + Args({step, value}) + ")");
  if (step == 0 || step > LastStep()) return;
  Set_TieValue(step, value, true);
  hasChanged(step);
}

bool SqS_CapTie_control::Event_MouseDown(int x, int) {
  if (auto &undo = newUpdateModule::UNDO_PARAM) undo->Add_mParams(0, "Note Tie");
  Change_Tie(getCol(x));
  return true;
}

} // namespace vez3::ui
