/*
 * Maps pixels to steps and notes for the step grid, hit-tests notes and works out their ties and
 * cell texts. A note is one root step followed by tied steps, so the hit tests walk back to the
 * root before comparing positions. The sequence is only read here; edits are returned for the
 * caller to apply.
 */
#include "core/sequencer/controls/StepGrid.h"

#include <algorithm>

#include "core/sequencer/model/SeqPolyClass.h"

namespace vez3::StepGrid {

namespace {
// Division in floating point truncated toward zero, as the controls count pixels.
int Trunc(int a, int b) { return static_cast<int>(static_cast<double>(a) / b); }

// The floor of 0 comes last because max goes negative when the view is larger than the content.
int Clamp0(int position, int max) {
  int p = position < max ? position : max;
  return p < 0 ? 0 : p;
}

// The column of the note's first step and x moved back with it.
void WalkToRoot(const SeqPolyClass &seq, int lane, int &col, int &x) {
  // x moves with col, so a pointer on a tied step is compared with the root's cell. A tie at
  // column 0 leaves col at -1, which VisibleRoot rejects.
  while (col >= 0 && seq.is_Tie(lane, col)) {
    --col;
    x -= kColWidth;
  }
}

// The note's first step at col (walked back already): its row top when its
// column and row are visible, else false.
bool VisibleRoot(const SeqPolyClass &seq, int lane, int col, const GridView &v, int &colX, int &top) {
  if (col < 0 || col > kSteps - 1 || !seq.is_Note(lane, col)) return false;
  const int note = static_cast<int>(seq.get_Value_Note(lane, col));
  colX = (col - v.pLeft) * kColWidth;
  // Rows run downward from note 127, which has its top at 1 when pTop is 0.
  top = (127 - note - v.pTop) * kRowHeight + 1;
  return colX >= 0 && colX + 1 < v.width - 20 && top >= 0;
}
} // namespace

int Max_HOR(int width) { return kSteps - Trunc(width, kColWidth); }
int getCol(int x, int pLeft) { return Trunc(x, kColWidth) + pLeft; }
int setLeft(int position, int width) { return Clamp0(position, Max_HOR(width)); }

int Max_VER(int height) { return kNotes - Trunc(height, kRowHeight); }
// The result is a note number: the top row gives 127 at pTop 0 and 117 at pTop 10.
int getRow(int y, int pTop) { return std::max(0, 127 - Trunc(y, kRowHeight) - pTop); }
int setTOP(int row, int height) { return Clamp0(row, Max_VER(height)); }

// For v from 0 to 127 each component stays within 0 to 255; v = 64 gives {192, 32, 127} for the
// current lane and {32, 32, 192} otherwise.
Rgb Track_Color(bool currentLane, int v) {
  const int half = Trunc(64 * 2 - v, 2); // 64 - v / 2, truncated
  if (currentLane) return {v + 128, half, 255 - 2 * v};
  return {half, half, v + 128};
}

int GridView::Col(int x) const { return std::min(getCol(x, pLeft), kSteps - 1); }

int FindNoteOnTrack(const SeqPolyClass &seq, int lane, int x, int y, const GridView &v) {
  int col = v.Col(x);
  WalkToRoot(seq, lane, col, x);
  int colX = 0, top = 0;
  if (!VisibleRoot(seq, lane, col, v, colX, top)) return -1;
  if (x < colX + 1 || x > colX + 31) return -1;
  if (!(top - 3 < y && y <= top + 13)) return -1;
  return static_cast<int>(seq.get_Value_Note(lane, col));
}

int FindEdgeOfNote(const SeqPolyClass &seq, int lane, int x, int y, const GridView &v) {
  int col = v.Col(x);
  // Only a note's last step has a grip, so a tie on the next step rules this one out. The result
  // is still the root's column.
  if (col <= 62 && seq.is_Tie(lane, col + 1)) return -1;
  WalkToRoot(seq, lane, col, x);
  int colX = 0, top = 0;
  if (!VisibleRoot(seq, lane, col, v, colX, top)) return -1;
  if (x >= colX + 20.8 && x <= colX + 31 && top <= y && y <= top + 10) return col;
  return -1;
}

std::vector<std::pair<int, int>> EndMoveTies(const SeqPolyClass &seq, int lane, int first, int end, int last) {
  std::vector<std::pair<int, int>> changes;
  auto change = [&](int s, int tie) {
    // Step 0 has no step before it to continue, so it never gets a tie change.
    if (s == 0 || s > last) return;
    if (seq.is_Tie(lane, s) != (tie != 0)) changes.emplace_back(s, tie);
  };
  // For a root at 4 with ties on 5 and 6, end 8 yields {7,1} and {8,1}, while end 5 yields {6,0}.
  for (int s = first + 1; s <= end; ++s) change(s, 1);
  // Starting after the larger of the two keeps the root untouched when end lies before it; the
  // note then shrinks to one step.
  for (int s = std::max(first, end) + 1; s <= kSteps - 1 && seq.is_Tie(lane, s); ++s) change(s, 0);
  return changes;
}

bool IsFreeStep(const SeqPolyClass &seq, int lane, int step) {
  return !seq.is_Note(lane, step) && !seq.is_Tie(lane, step);
}

int CreateLane(const SeqPolyClass &seq, int lane, int step, int maxLane) {
  if (IsFreeStep(seq, lane, step)) return lane;
  // The requested lane is preferred; otherwise the lowest free one up to and including maxLane is
  // taken.
  for (int l = 0; l <= maxLane; ++l)
    if (IsFreeStep(seq, l, step)) return l;
  return -1;
}

std::string TieText(const SeqPolyClass &seq, int lane, int step, int last) {
  if (step < 0 || step > last) return {};
  if (seq.is_Tie(lane, step)) return "ON";
  return seq.is_Note(lane, step) ? "." : "--";
}

std::string VelText(const SeqPolyClass &seq, int lane, int step, int last) {
  if (step < 0 || step > last || seq.is_Tie(lane, step)) return {};
  const auto v = seq.get_Value_Vel(lane, step);
  return v > 0 ? std::to_string(v) : std::string();
}

bool VelSeparator(const SeqPolyClass &seq, int lane, int step, int last) {
  // True only where a note ends; the last-step test comes first so that step + 1 is never read
  // past the grid.
  return !VelText(seq, lane, step, last).empty() && (step == kSteps - 1 || !seq.is_Tie(lane, step + 1));
}

} // namespace vez3::StepGrid
