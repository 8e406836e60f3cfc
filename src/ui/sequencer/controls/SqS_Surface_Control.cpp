/*
 * Draws the note grid into an off-screen image and turns mouse actions into edits of the shared
 * sequence. Painting copies one prepared column into each visible step and lays the note bars over
 * it; the paint event then only copies the finished image. Event_Open has to run before notes
 * appear, because it builds that column and sets the flag that note painting tests. A press picks
 * the mode that later drag and release events follow. Pitches are written to the sequence here,
 * while tie changes from dragging a note's end are handed to the owner through a hook.
 */
#include "ui/sequencer/controls/SqS_Surface_Control.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <string>

#include "core/keyboard/CaptionModule.h"
#include "core/model/Declaration_Module.h"
#include "core/model/UndoClass.h"
#include "core/params/MenuTree.h"
#include "core/sequencer/controls/PolySeqClass.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "ui/sequencer/controls/SeqStepRow.h"

namespace vez3::ui {

namespace SG = StepGrid;

namespace {

const QColor kSharpRow(80, 76, 70);
const QColor kRow(104, 100, 91);
const QColor kLine(45, 43, 38);
constexpr int kMenuTag = 100;

SeqPolyClass *Seq() { return Declaration_Module::EVL_SEQ.get(); }

// The index of the sequence's last step; -1 without a complete edit buffer.
int LastStep() {
  // The -1 makes every "step > LastStep()" test true, so without a complete edit buffer nothing is
  // painted and nothing can be created.
  const auto &edit = Declaration_Module::EVL_EDIT;
  return edit && edit->Size() == P3_program::kSize ? static_cast<int>(edit->SequencerLen()) : -1;
}

int CurLane() { return static_cast<int>(Seq_Vez3_Module::Cur_NTK); }
int MaxLane() { return static_cast<int>(Seq_Vez3_Module::Num_Of_Track_Notes()); }

void MakeCurrent(int lane) {
  if (lane != CurLane()) Sequen_Module::SetCurTrack(lane);
}

// Has to run before the sequence is written, so that the recorded state is the one to return to.
// Without an undo list it does nothing and the edit still goes ahead.
void AddUndo(const char *caption) {
  if (auto &undo = newUpdateModule::UNDO_PARAM) undo->Add_mParams(0, caption);
}

void TraceCall(const std::string &call) {
  if (SeqControls::TraceLog) SeqControls::Trace("SqS_Surf." + call);
}

} // namespace

SqS_Surface_Control::SqS_Surface_Control(QWidget *parent) : Canvas(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt reports moves only while a button is held, and the resize cursor over
  // note ends would not appear on hover.
  setMouseTracking(true);
  BSURF = QImage(20, 20, QImage::Format_RGB32);
  BSURF.fill(kRow);
}

// ------------------------------------------------------------ geometry ----

void SqS_Surface_Control::SetPosition(int left, int top, bool redraw) {
  pLeft = SG::setLeft(left, width());
  pTop = SG::setTOP(top, height());
  // Raised before SetMaxArea, so a handler that compares the row with a scroll range still sees
  // the range from before this call.
  PositionChanged(left, top);
  SetMaxArea(Max_HOR(), Max_VER());
  if (redraw) SET_SURFACE();
}

void SqS_Surface_Control::ResizeSurf(int w, int h) {
  // A side below 1 is ignored and the old size and image stay, so callers should read the size
  // back instead of assuming theirs was taken.
  if (w < 1 || h < 1) return;
  resize(w, h);
  BSURF = QImage(w, h, QImage::Format_RGB32);
  BSURF.fill(kRow);
  SET_SURFACE();
}

void SqS_Surface_Control::VisibleTracks(const std::vector<bool> &flags) {
  for (std::size_t i = 0; i < flags.size() && i < Trk_ON.size(); ++i) Trk_ON[i] = flags[i];
}

// ------------------------------------------------------------- drawing ----

// Every step column of the grid looks the same (the step's line at its left
// edge, then the note rows), so one column of the full height is kept and
// copied into every column shown.
void SqS_Surface_Control::Make_Surface() {
  PAP = QImage(SG::kColWidth, SG::kGridHeight, QImage::Format_RGB32);
  QPainter p(&PAP);
  for (int n = 0; n < SG::kNotes; ++n) {
    // Position within the octave, with 0 as C. Note 61 gives 1, a sharp, and lands in row 127 - 61
    // = 66, so high notes are at the top.
    const int m = n % 12;
    const bool sharp = m == 1 || m == 3 || m == 6 || m == 8 || m == 10;
    p.fillRect(0, SG::kRowHeight * (127 - n), SG::kColWidth, SG::kRowHeight, sharp ? kSharpRow : kRow);
  }
  p.setPen(kLine);
  p.drawLine(0, 0, 0, SG::kGridHeight);
  for (int k = 0; k <= SG::kNotes; ++k) p.drawLine(0, SG::kRowHeight * k, SG::kColWidth, SG::kRowHeight * k);
}

void SqS_Surface_Control::SET_SURFACE() {
  for (int s = 0; s < SG::kSteps; ++s) PaintCol(s);
  for (int s = 0; s < SG::kSteps; ++s) PaintNotes(s);
  reDraw(false);
}

void SqS_Surface_Control::PaintSurface_Col(int step) {
  TraceCall("PaintSurface_Col(" + std::to_string(step) + ")");
  PaintCol(step);
}

void SqS_Surface_Control::PaintCol(int step) {
  // Steps scrolled off to the left get a negative x and are skipped: with pLeft 4, step 3 lies at
  // minus one column width. PAP is null until Event_Open has run.
  const int x = (step - pLeft) * SG::kColWidth;
  if (x < 0 || PAP.isNull() || x >= BSURF.width()) return;
  QPainter p(&BSURF);
  // Vertical scrolling is the choice of source slice: the copy starts pTop rows down the
  // full-height column and is as tall as the widget.
  p.drawImage(QPoint(x, 0), PAP, QRect(0, SG::kRowHeight * pTop, SG::kColWidth, height()));
}

void SqS_Surface_Control::PAINT_NOTE(int step, bool redraw) {
  TraceCall("PAINT_NOTE(" + std::to_string(step) + "," + (redraw ? "1" : "0") + ")");
  PaintNotes(step);
  if (redraw) reDraw(false);
}

void SqS_Surface_Control::PaintNotes(int step) {
  // Lanes are painted in rising order, so where two bars cover the same cell the higher lane
  // shows, whichever lane is current.
  for (int lane = 0; lane <= MaxLane(); ++lane) PAINT_A_NOTE(lane, step);
}

void SqS_Surface_Control::PAINT_A_NOTE(int lane, int step) {
  SeqPolyClass *seq = Seq();
  if (!Initialized || !seq || step < 0 || step > 63 || step > LastStep()) return;
  const bool tied = seq->is_Tie(lane, step);
  // A continuation step takes its pitch and velocity from the step where the note begins, so that
  // root is looked up first; a negative root means nothing to draw.
  const int root = tied ? static_cast<int>(seq->find_TieRoot(lane, step)) : step;
  if (root < 0) return;
  const int note = static_cast<int>(seq->get_Value_Note(lane, root));
  const int colX = (step - pLeft) * SG::kColWidth;
  // With pTop 40, note 72 falls in visible row 127 - 72 - 40 = 15. Notes above the top edge get a
  // negative y and are dropped below.
  const int rowY = (127 - note - pTop) * SG::kRowHeight;
  if (colX + 1 < -SG::kColWidth || colX + 1 >= width() + SG::kColWidth || rowY + 1 < 0) return;
  const int velocity = static_cast<int>(seq->get_Value_Vel(lane, root));
  if (velocity == 0) return;
  const SG::Rgb c = SG::Track_Color(lane == CurLane(), velocity);
  QPainter p(&BSURF);
  const QColor fill(c.r, c.g, c.b);
  // A first step starts 2 pixels inside its column, which leaves a gap before it. A continuation
  // starts 1 pixel before its column and so joins the previous bar. Both end at the same pixel,
  // since 2 + 27 and -1 + 30 are both 29.
  if (!tied)
    p.fillRect(colX + 2, rowY + 2, 27, 7, fill);
  else
    p.fillRect(colX - 1, rowY + 2, 30, 7, fill);
}

void SqS_Surface_Control::Draw_Step(int step, bool redraw) {
  SeqPolyClass *seq = Seq();
  PaintCol(step);
  PaintNotes(step);
  // The steps tied to this one are drawn with the root's pitch, so the whole run is repainted;
  // otherwise the tail of a transposed note would stay in its old row.
  while (seq && step <= 62 && seq->is_Tie(CurLane(), step + 1)) {
    ++step;
    PaintCol(step);
    PaintNotes(step);
  }
  if (redraw) reDraw(false);
}

void SqS_Surface_Control::D_R_A_W() {
  TraceCall("D_R_A_W()");
  reDraw(false);
}

void SqS_Surface_Control::reDraw(bool) { update(); }

// -------------------------------------------------------------- events ----

void SqS_Surface_Control::Event_Open() {
  Trk_ON[0] = true;
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (BSURF.isNull()) BSURF = QImage(20, 20, QImage::Format_RGB32);
  // The column image and the Initialized flag must both be in place before SET_SURFACE, or it
  // would paint neither columns nor notes.
  Make_Surface();
  Initialized = true;
  SET_SURFACE();
}

void SqS_Surface_Control::Event_Paint(QPainter &g, const QRegion &) { g.drawImage(QPoint(0, 0), BSURF); }

bool SqS_Surface_Control::Event_MouseWheel(int, int, int, int dy) {
  // Only the direction is passed on, so a dy of -120 becomes -1. The owner moves its slider and
  // scrolls the grid from there.
  WheelScroll(dy < 0 ? -1 : (dy > 0 ? 1 : 0));
  return false;
}

bool SqS_Surface_Control::event(QEvent *e) {
  // Event_MouseDown receives coordinates only, so the Ctrl state is stored here before the base
  // class handles the press.
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
    ctrlPress_ = (static_cast<QMouseEvent *>(e)->modifiers() & Qt::ControlModifier) != 0;
  return Canvas::event(e);
}

// The right button or Ctrl with the left.
bool SqS_Surface_Control::Contextual() const { return IsContextualClick() || ctrlPress_; }

// Returns the lowest lane with a note end at the point and leaves that note's step in edge_Step
// for Set_Ties. A miss resets edge_Step to -1, which makes Set_Ties do nothing.
int SqS_Surface_Control::LaneAtEdge(int x, int y) {
  SeqPolyClass *seq = Seq();
  if (!seq) return -1;
  for (int lane = 0; lane <= MaxLane(); ++lane) {
    const int first = SG::FindEdgeOfNote(*seq, lane, x, y, View());
    if (first >= 0) {
      edge_Step = first;
      return lane;
    }
  }
  edge_Step = -1;
  return -1;
}

bool SqS_Surface_Control::Event_MouseDown(int x, int y) {
  // Cleared first, so a press that is refused or ends in a menu leaves no mode for later drag
  // events to act on.
  Drag_Type = 0;
  CurStep = View().Col(x);
  CurRow = View().Row(y);
  SeqPolyClass *seq = Seq();
  if (!seq || CurRow < 0 || CurRow > 120 || CurStep < 0 || CurStep > 63) return false;
  // Ends are tested before note bodies, so where both match, the press resizes the note instead of
  // transposing it.
  const int edgeLane = LaneAtEdge(x, y);
  if (edgeLane >= 0) {
    setCursor(Qt::SizeHorCursor);
    MakeCurrent(edgeLane);
    tie_changed = false;
    Drag_Type = 5;
    return true;
  }
  // This also makes the note's lane current, which is why CurLane() names the right lane in the
  // code below.
  if (action_LocateNoteAndSwitchTrack(x, y)) {
    if (Contextual()) {
      pop_NoteDelete(CurLane(), CurStep, SG::FindNoteOnTrack(*seq, CurLane(), x, y, View()));
      return false;
    }
    AddUndo("Transpose Note");
    Drag_Type = 3;
    return true;
  }
  if (Contextual()) pop_NoteCreate(CurLane(), CurStep, CurRow);
  return false;
}

void SqS_Surface_Control::Event_MouseDrag(int x, int y) {
  if (Drag_Type == 3) {
    Drag_Surface(CurLane(), x, y);
  } else if (Drag_Type == 5) {
    // The undo step waits for the first drag event and is recorded once, so a whole drag is undone
    // in one go.
    if (!tie_changed) AddUndo("Change Note Tie");
    tie_changed = true;
    Set_Ties(CurLane(), x);
  }
}

void SqS_Surface_Control::Event_MouseUp(int x, int) {
  SeqX_Module::SEQ_EDIT.Play_Note_OFF();
  if (Drag_Type == 5) Set_Ties(CurLane(), x);
  // No cell has these values, so the next drag's first event counts as a new cell even if it
  // begins where this one ended.
  mC = -1;
  mR = -1;
}

void SqS_Surface_Control::Event_MouseMove(int x, int y) {
  SeqPolyClass *seq = Seq();
  if (seq)
    for (int lane = 0; lane <= MaxLane(); ++lane)
      if (SG::FindEdgeOfNote(*seq, lane, x, y, View()) >= 0) {
        setCursor(Qt::SizeHorCursor);
        return;
      }
  TextOutput(QString());
  setCursor(Qt::ArrowCursor);
}

// ------------------------------------------------------------- editing ----

bool SqS_Surface_Control::action_LocateNoteAndSwitchTrack(int x, int y) {
  SeqPolyClass *seq = Seq();
  if (!seq) return false;
  for (int lane = 0; lane <= MaxLane(); ++lane)
    if (SG::FindNoteOnTrack(*seq, lane, x, y, View()) >= 0) {
      MakeCurrent(lane);
      return true;
    }
  return false;
}

void SqS_Surface_Control::pop_NoteCreate(int lane, int step, int note) {
  if (step > LastStep()) return;
  MenuNode root;
  root.children.push_back(MenuNode::Item(
      "Create note " + CaptionModule::KeyListCol(note) + " on Step " + std::to_string(step + 1), kMenuTag));
  // Any result other than the item's tag, such as a dismissed menu, changes nothing.
  if (Declaration_Module::PopUp(root, PopupPlace{}) == kMenuTag) Note_Create(lane, step, note);
}

void SqS_Surface_Control::pop_NoteDelete(int lane, int step, int note) {
  if (lane == 0 && step == 0) return;
  MenuNode root;
  root.children.push_back(MenuNode::Item(
      "Delete note " + CaptionModule::KeyListCol(note) + " on Step " + std::to_string(step + 1), kMenuTag));
  if (Declaration_Module::PopUp(root, PopupPlace{}) == kMenuTag) Note_Delete(lane, step);
}

void SqS_Surface_Control::Note_Create(int lane, int step, int note) {
  SeqPolyClass *seq = Seq();
  if (!seq || step > LastStep()) return;
  // The lane used can differ from the one asked for, and becomes current afterwards. A negative
  // result means none can take the note; this is checked before the undo step, so a refused note
  // records none.
  const int taken = SG::CreateLane(*seq, lane, step, MaxLane());
  if (taken < 0) return;
  AddUndo("Create a Note");
  seq->Note_xCreate(taken, step, note);
  Sequen_Module::SetCurTrack(taken);
}

void SqS_Surface_Control::Note_Delete(int lane, int step) {
  SeqPolyClass *seq = Seq();
  if (!seq) return;
  while (step > 0 && seq->is_Tie(lane, step)) --step;
  // The step is now the note's first one, so pressing any part deletes all of it: with steps 5 and
  // 6 tied to 4, a press on 6 walks back to 4.
  AddUndo("Delete Note");
  seq->Note_xDelete(lane, step);
  // The continuation steps are freed with the note, so a new note can take them.
  for (int s = step + 1; s <= 63 && seq->is_Tie(lane, s); ++s) seq->Send_Sequencer_Tie(lane, s, 0);
  Update(lane);
}

void SqS_Surface_Control::Drag_Surface(int lane, int x, int y) {
  SeqPolyClass *seq = Seq();
  const int col = View().Col(x), row = View().Row(y);
  // Moves within one cell are dropped, otherwise each mouse event would restart the sounding note.
  if (col == mC && row == mR) return;
  mC = col;
  mR = row;
  if (!seq || row > 120 || CurStep < 0 || CurStep > 63) return;
  // The step stays the one pressed, so dragging sideways changes no timing; only the row sets the
  // pitch.
  int step = CurStep;
  if (seq->is_Tie(lane, step)) step = static_cast<int>(seq->find_TieRoot(lane, step));
  if (step < 0) return;
  Set_NoteValue(lane, step, row, true, true);
  // The pitch just placed sounds (a move within the row changes nothing).
  SeqX_Module::SEQ_EDIT.Play_Note_ON(static_cast<int>(seq->get_Value_Note(lane, step)),
                                     static_cast<int>(seq->get_Value_Vel(lane, step)));
}

void SqS_Surface_Control::Set_NoteValue(int lane, int step, int note, bool send, bool draw) {
  SeqPolyClass *seq = Seq();
  if (!seq || note < 0 || step < 0) return;
  // When sending, an unchanged pitch ends here, without a repaint or a message. With send false
  // the step is redrawn even if the value is the same.
  if (send && seq->get_Value_Note(lane, step) == note) return;
  seq->set_Value_Note(lane, step, note);
  if (draw) Draw_Step(step, true);
  if (send) seq->Send_Sequencer_Note(lane, step, note);
  ValueChanged(note, step);
}

void SqS_Surface_Control::Set_Ties(int lane, int x) {
  SeqPolyClass *seq = Seq();
  if (!seq || edge_Step < 0) return;
  // Nothing is written here: the owner receives each step whose tie must change and applies it
  // through its tie row.
  for (const auto &[step, tie] : SG::EndMoveTies(*seq, lane, edge_Step, View().Col(x), LastStep()))
    TieHasChanged(lane, step, tie);
}

} // namespace vez3::ui
