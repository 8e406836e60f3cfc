#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vez3 {

class SeqPolyClass;

// The geometry of the sequencer's drawn step-column controls and of the note
// grid: one 30-pixel column per step (64 steps), one 10-pixel row per note
// (128 notes, note 127 on top). Pure arithmetic and hit tests over the
// sequence model; the controls keep the positions and sizes.
namespace StepGrid {

inline constexpr int kColWidth = 30;
inline constexpr int kSteps = 64;
inline constexpr int kRowHeight = 10;
inline constexpr int kNotes = 128;
inline constexpr int kStripWidth = kColWidth * kSteps;  // 1920
inline constexpr int kGridHeight = kRowHeight * kNotes; // 1280

// The largest first step for a control of that width: 64 - whole columns shown
// (negative for a control wider than the strip).
int Max_HOR(int width);
// The step under x: x / 30 truncated toward zero, plus the first step; not clamped.
int getCol(int x, int pLeft);
// The first step clamped to 0..Max_HOR (0 when Max_HOR is negative).
int setLeft(int position, int width);

// The note grid's rows.
int Max_VER(int height);
// The note under y, at least 0.
int getRow(int y, int pTop);
int setTOP(int row, int height);

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb &) const = default;
};
// A note bar's colour: red shades on the current lane, blue on the others,
// by the velocity.
Rgb Track_Color(bool currentLane, int velocity);

// What the note grid shows: first step, first row and its size.
struct GridView {
  int pLeft = 0;
  int pTop = 0;
  int width = 0;
  int height = 0;
  // The grid's column: getCol held to at most 63.
  int Col(int x) const;
  int Row(int y) const { return getRow(y, pTop); }
};

// The note of the lane under the point (anywhere in its first step's column
// but the first pixel, from a pixel above its row to five below), or -1. The
// note's first step must be visible: a note scrolled in from the left is not hit.
int FindNoteOnTrack(const SeqPolyClass &seq, int lane, int x, int y, const GridView &v);
// The first step of the lane's note whose right end (the right 9 pixels of its
// last step's column) lies under the point, or -1.
int FindEdgeOfNote(const SeqPolyClass &seq, int lane, int x, int y, const GridView &v);

// The tie changes that move the end of the note starting at `first` to step
// `end`: ties on from first + 1 to end, then ties off for the steps that still
// continued the note past the new end. Steps 0 and steps after the sequence's
// last step are left out (they are never tied). Pairs of (step, tie).
std::vector<std::pair<int, int>> EndMoveTies(const SeqPolyClass &seq, int lane, int first, int end, int last);

// A step is free on a lane when it has neither a note nor a tie.
bool IsFreeStep(const SeqPolyClass &seq, int lane, int step);
// The lane a new note at the step goes to: the given lane when free there,
// else the first free lane from 0 to maxLane; -1 when none is free.
int CreateLane(const SeqPolyClass &seq, int lane, int step, int maxLane);

// The texts of the caption rows for a step of the lane, empty where the cell
// stays empty (beyond the last step, a continued step, a rest).
// Tie row: "ON" continues the note before, "." a note, "--" neither.
std::string TieText(const SeqPolyClass &seq, int lane, int step, int last);
// Velocity row: the velocity where a note starts.
std::string VelText(const SeqPolyClass &seq, int lane, int step, int last);
// Whether a velocity cell closes with its separator: a shown velocity whose
// note does not continue into the next step.
bool VelSeparator(const SeqPolyClass &seq, int lane, int step, int last);

} // namespace StepGrid
} // namespace vez3
