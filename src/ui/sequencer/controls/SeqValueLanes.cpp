/*
 * Draws the bars of a track's values and of the note velocities, and edits them with the mouse.
 * Presses, drags and wheel turns find a step from x; presses and drags take the value from y, the
 * wheel moves it by one. All end in Set_Step_Value or Set_Vel_Value, which send a changed value to
 * the sequence and repaint from it. The velocity lane treats a note and its tied steps as one, so
 * it works on the step where the note starts.
 */
#include "ui/sequencer/controls/SeqValueLanes.h"

#include <QPainter>

#include "core/model/Declaration_Module.h"
#include "core/model/UndoClass.h"
#include "core/sequencer/controls/ValueLanes.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"

namespace vez3::ui {

namespace VL = ValueLanes;

namespace {
const QColor kCell(12, 12, 12);
const QColor kBar(154, 154, 154);
const QColor kLine(78, 78, 78);

SeqPolyClass *Seq() { return Declaration_Module::EVL_SEQ.get(); }
int Lane() { return static_cast<int>(Seq_Vez3_Module::Cur_NTK); }
int LastStep() {
  const auto &edit = Declaration_Module::EVL_EDIT;
  // With -1 every step lies beyond the sequence, so cells stay empty and presses are refused.
  return edit && edit->Size() == P3_program::kSize ? static_cast<int>(edit->SequencerLen()) : -1;
}
std::string Args(int a, int b, bool c) {
  return std::to_string(a) + "," + std::to_string(b) + "," + (c ? "1" : "0");
}
void Fill(QPainter &p, const VL::Rect &r) { p.fillRect(r.x, r.y, r.w, r.h, kBar); }
// The first step of the current lane's note that the step belongs to.
int Root(int step) {
  SeqPolyClass *seq = Seq();
  // The range is tested before is_Tie is asked; a step outside 0 to 63 comes back unchanged.
  if (seq && step >= 0 && step <= 63 && seq->is_Tie(Lane(), step)) return static_cast<int>(seq->find_TieRoot(Lane(), step));
  return step;
}
} // namespace

// ------------------------------------------------------------ track lane ----

SqS_Track_Control::SqS_Track_Control(QWidget *parent) : SeqStepRow(parent, QStringLiteral("STRK")) {}

void SqS_Track_Control::set_Track_Type(int track) {
  Track_No = track;
  const int d = Seq() ? static_cast<int>(Seq()->get_SeqDestination(track)) : 0;
  // The upper limit depends on the track and its destination. It is set before painting because
  // the bars are scaled by it.
  Max = VL::TrackMax(track, d);
  PaintAll();
}

// Tracks above 15 cannot be edited, nor can track 2 while lane 2 is current; their values read as
// 0 and writes are dropped.
bool SqS_Track_Control::Editable() const { return Track_No <= 15 && !(Track_No == 2 && Lane() == 2); }

int SqS_Track_Control::Value_get(int step) const {
  SeqPolyClass *seq = Seq();
  if (!seq || !Editable()) return 0;
  return static_cast<int>(seq->get_Value_Track(Lane(), Track_No, step));
}

void SqS_Track_Control::Value_set(int step, int value) {
  SeqPolyClass *seq = Seq();
  if (!seq || !Editable()) return;
  // Tracks 0, 1 and 2 have send calls of their own; the rest share one that carries the track
  // number.
  switch (Track_No) {
  case 0: seq->Send_Sequencer_Note(Lane(), step, value); break;
  case 1: seq->Send_Sequencer_DUR(Lane(), step, value); break;
  case 2: seq->Send_Sequencer_RAT(Lane(), step, value); break;
  default: seq->Send_Sequencer_Track(Lane(), Track_No, step, value); break;
  }
}

void SqS_Track_Control::Set_Step_Value(int step, int value, bool send) {
  Note("Set_Step_Value(" + Args(step, value, send) + ")");
  if (step < 0 || step > 63) return;
  // Without send the value is ignored and the cell is repainted from the model. With send, a value
  // that is out of range or unchanged ends here, so nothing is sent twice.
  if (send) {
    if (value < 0 || value > Max || !Editable() || value == Value_get(step)) return;
    Value_set(step, value);
  }
  PaintCell(step, false);
  reDraw(false);
}

void SqS_Track_Control::DrawCell(QImage &cell, int step) {
  QPainter p(&cell);
  p.fillRect(cell.rect(), kCell);
  if (step > LastStep() || !Seq()) return;
  const VL::TrackCell c = VL::TrackBar(Value_get(step), cell.height(), Max);
  if (c.centreLine) {
    p.setPen(kLine);
    p.drawLine(0, cell.height() / 2, 30, cell.height() / 2);
  }
  if (c.bar) Fill(p, c.rect);
  p.setPen(kLine);
  p.drawLine(29, 0, 29, cell.height());
}

bool SqS_Track_Control::Event_MouseDown(int x, int y) {
  const int s = getCol(x);
  if (s > LastStep() || !Editable()) return false;
  CurStep = s;
  Set_Step_Value(s, VL::getYValue(y, height(), Max), true);
  return true;
}

void SqS_Track_Control::Event_MouseDrag(int x, int y) {
  // In mode 0 the drag stays on the step that was pressed; in other modes it follows the pointer
  // across columns.
  const int s = Seq_Vez3_Module::Draw_Seq_Mode == 0 ? CurStep : getCol(x);
  const int value = VL::getYValue(y, height(), Max);
  // Mouse moves within the same step and value are dropped before any work is done.
  if (s == mC && value == mR) return;
  mC = s;
  mR = value;
  Set_Step_Value(s, value, true);
}

bool SqS_Track_Control::Event_MouseWheel(int x, int, int, int dy) {
  const int s = getCol(x);
  if (s > LastStep() || !Editable()) return false;
  const int v = Value_get(s);
  // A negative dy raises the value by one and a positive one lowers it, within 0 to Max.
  if (dy < 0 && v + 1 <= Max) Set_Step_Value(s, v + 1, true);
  if (dy > 0 && v - 1 >= 0) Set_Step_Value(s, v - 1, true);
  return false;
}

// --------------------------------------------------------- velocity lane ----

SqS_Velocity_Control::SqS_Velocity_Control(QWidget *parent) : SeqStepRow(parent, QStringLiteral("SqZ_Vel")) {}

void SqS_Velocity_Control::Set_Vel_Value(int step, int value, bool send) {
  Note("Set_Vel_Value(" + Args(step, value, send) + ")");
  SeqPolyClass *seq = Seq();
  if (!seq || value < 0 || value > 127 || step < 0 || step > 63) return;
  if (send) {
    if (value == seq->get_Value_Vel(Lane(), step)) return;
    seq->Send_Sequencer_Velocity(Lane(), step, value);
  }
  PaintCell(step, false);
  // Tied steps draw the velocity of the note they continue, so they are repainted too. For a note
  // on step 4 tied over 5 and 6, cells 4, 5 and 6 are painted and the loop ends at 7.
  for (int s = step + 1; s <= 63 && seq->is_Tie(Lane(), s); ++s) PaintCell(s, false);
  reDraw(false);
}

void SqS_Velocity_Control::DrawCell(QImage &cell, int step) {
  QPainter p(&cell);
  p.fillRect(cell.rect(), kCell);
  SeqPolyClass *seq = Seq();
  if (!seq || step > LastStep()) return;
  const bool tied = seq->is_Tie(Lane(), step);
  const int S = static_cast<int>(seq->get_Value_Vel(Lane(), tied ? Root(step) : step));
  // True for the final step of a note. Step 63 is tested first because it has no following step to
  // ask about.
  const bool last = step == 63 || !seq->is_Tie(Lane(), step + 1);
  const VL::VelCell c = VL::VelBar(S, cell.height(), tied, last);
  if (c.separator) {
    p.setPen(kLine);
    p.drawLine(29, 0, 29, cell.height());
  }
  if (c.bar) Fill(p, c.rect);
}

bool SqS_Velocity_Control::Event_MouseDown(int x, int y) {
  const int s = Root(getCol(x));
  // The clicked column is tested, not the root: with last step 15, a click on a tied step 17 is
  // refused even if its note starts at 15.
  if (getCol(x) > LastStep() || s < 0) return false;
  CurStep = s;
  const int value = VL::getValue(y, height());
  // Made on the press and not in the drag handler, so one press and its drag add a single entry.
  if (auto &undo = newUpdateModule::UNDO_PARAM) undo->Add_mParams(0, "Note Velocity");
  Set_Vel_Value(s, value, true);
  return true;
}

void SqS_Velocity_Control::Event_MouseDrag(int x, int y) {
  // Going through Root lets a drag over tied steps change the note they belong to.
  const int s = Root(Seq_Vez3_Module::Draw_Seq_Mode == 0 ? CurStep : getCol(x));
  const int value = VL::getValue(y, height());
  if (s == mC && value == mR) return;
  mC = s;
  mR = value;
  Set_Vel_Value(s, value, true);
}

bool SqS_Velocity_Control::Event_MouseWheel(int x, int, int, int dy) {
  SeqPolyClass *seq = Seq();
  if (!seq || getCol(x) > LastStep()) return false;
  const int s = Root(getCol(x));
  if (s < 0) return false;
  const int v = static_cast<int>(seq->get_Value_Vel(Lane(), s));
  if (dy < 0 && v + 1 <= 127) Set_Vel_Value(s, v + 1, true);
  if (dy > 0 && v - 1 >= 0) Set_Vel_Value(s, v - 1, true);
  return false;
}

} // namespace vez3::ui
