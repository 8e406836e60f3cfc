#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace vez3 {

// The program grid's rows, selection and scroll position, without any
// drawing: everything the grid computes from its size, its row height and
// its rows. The drawn control derives from it and supplies its size, the
// repaint and the ValueChanged event.
//
// Layout: the list takes x 0 .. width - 21; the 20-pixel strip at the right
// holds a 16-pixel scroll bar at x = width - 16: an up end (16 high), the
// track from y 16 to height - 16 and a down end; the thumb is 42 long and
// travels over height - 74 pixels.
class GridModel {
public:
  using Int = std::int64_t;
  static constexpr int kColumns = 6;
  static constexpr Int kEndSize = 16;
  static constexpr Int kThumbLength = 42;
  static constexpr Int kStripWidth = 20;

  virtual ~GridModel() = default;

  // --- rows and selection ---------------------------------------------------
  Int Rows = 0;
  Int RowHeight = 0;
  Int Row = -1;
  Int Style = 0;
  std::vector<Int> BN = std::vector<Int>(128, 0); // bank of each row
  std::vector<Int> PR = std::vector<Int>(128, 0); // program of each row
  bool drag_OBJ = false;
  Int msX = 0;

  // --- columns ------------------------------------------------------------------
  Int Cols = 0;
  std::array<Int, kColumns> ColWidth{};
  std::array<Int, kColumns> TextSizes{};
  std::array<Int, kColumns> TextLefts{};
  std::array<Int, kColumns> TextTops{};

  // --- scrolling -----------------------------------------------------------------
  Int TopIndex = 0;
  Int Value = 0;
  Int Max = 100;
  Int LargeChange = 10;
  bool scrollVisible = false;
  bool drag_On = false;

  // The control's size in pixels.
  virtual Int GridWidth() const = 0;
  virtual Int GridHeight() const = 0;
  // Every change of position or selection ends here (the control repaints).
  virtual void Action() {}
  // The selected row was changed by a click or a key.
  virtual void RaiseValueChanged(Int row) {}

  // Cols, Rows, RowHeight and the column geometry of style 0 or 1; any
  // other style only stores Style.
  void ApplyStyleGeometry(Int style);
  void setWidths(const std::vector<Int> &widths);
  void setTextSizes(const std::vector<Int> &sizes);
  void setTextTops(const std::vector<Int> &tops);
  void setTextLefts(const std::vector<Int> &lefts);

  // Replaces the rows (bank, program), then no selection and the first row on top.
  void SetRows(const std::vector<Int> &banks, const std::vector<Int> &programs);

  // V: the number of whole rows that fit (0 without a row height).
  Int VisibleRows() const;
  // Max and scrollVisible from Rows, the height and RowHeight.
  void SetMax();
  // The thumb's offset from the top of the track.
  Int CalculateTop() const;
  // The rows drawn: TopIndex .. LastDrawnRow() (one more than fits, cut by the edge).
  Int LastDrawnRow() const;

  void setTopIndex(Int top);
  void SetPosition(Int position);
  void Increase(Int step);
  // No selection and the first row on top.
  void ResetTopIndex();
  // Selects a row without an event and without scrolling.
  void ListIndex(Int index);
  // Moves the selection one row (step -1 or +1), scrolling one row when it
  // leaves the view; the keys never scroll to the last position Max.
  void Increment(Int step);

  // The row under a point (x plays no part); points below the last row give the last row.
  Int get_Row(Int x, Int y) const;
  // The column under x, by the column widths; Cols when x lies right of all.
  Int find_column(Int x) const;
  // A press on the scroll strip at y; true when it grabbed the thumb.
  bool Scroll_MouseDown(Int y);
  // The pointer dragging the thumb, held by its middle.
  void ThumbDrag(Int y);
  // The wheel: over the scroll strip (msX right of width - 20) dy < 0 moves
  // toward the last row; over the rows dy < 0 moves toward the first.
  void Wheel(Int dy);
  // In style 0, a press in the third text line right of column 3's text.
  bool IsCategoryPress(Int x, Int y) const;

private:
  // (height - 74) / Max in single precision; 0 when there is no travel.
  float ThumbScale() const;
};

} // namespace vez3
