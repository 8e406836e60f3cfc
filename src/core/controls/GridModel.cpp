/*
 * Keeps the selected row, the first visible row and the scroll position of a list in step as keys,
 * wheel, thumb and new rows change them. Scroll moves go through SetPosition, which clamps to Max,
 * copies Value into TopIndex and calls Action. Max depends on Rows, RowHeight and the grid height,
 * so SetMax must run again after one of them changes. setTopIndex moves TopIndex alone; a
 * SetPosition after it brings Value along.
 */
#include "core/controls/GridModel.h"

#include <algorithm>
#include <cmath>

namespace vez3 {

namespace {
using Int = GridModel::Int;

template <std::size_t N> void CopyInto(std::array<Int, N> &to, const std::vector<Int> &from, std::size_t count) {
  // Stops at the shortest of count, source and target; places not supplied keep their old values.
  for (std::size_t i = 0; i < count && i < from.size() && i < N; ++i) to[i] = from[i];
}
} // namespace

void GridModel::setWidths(const std::vector<Int> &widths) {
  // Takes columns 0 to Cols only, so Cols must be set before the widths, as ApplyStyleGeometry
  // does.
  CopyInto(ColWidth, widths, static_cast<std::size_t>(std::clamp<Int>(Cols + 1, 0, kColumns)));
}
void GridModel::setTextSizes(const std::vector<Int> &sizes) { CopyInto(TextSizes, sizes, sizes.size()); }
void GridModel::setTextTops(const std::vector<Int> &tops) { CopyInto(TextTops, tops, tops.size()); }
void GridModel::setTextLefts(const std::vector<Int> &lefts) { CopyInto(TextLefts, lefts, lefts.size()); }

void GridModel::ApplyStyleGeometry(Int style) {
  Style = style;
  if (style == 0) {
    Cols = 5;
    Rows = 100;
    RowHeight = 46;
    setWidths({40, 140, 140, 20, 20, 20});
    setTextSizes({12, 12, 11, 10, 10, 10});
    setTextLefts({6, 6, 116, 90, 130, 170});
    setTextTops({13, 27, 41, 13, 13, 13});
  } else if (style == 1) {
    Cols = 1;
    Rows = 127;
    RowHeight = 22;
    setWidths({40, 140});
    setTextSizes({12, 12});
    setTextLefts({4, 64});
    setTextTops({13, 13});
  }
}

void GridModel::SetRows(const std::vector<Int> &banks, const std::vector<Int> &programs) {
  const std::size_t n = std::min(banks.size(), programs.size());
  BN.assign(banks.begin(), banks.begin() + static_cast<std::ptrdiff_t>(n));
  PR.assign(programs.begin(), programs.begin() + static_cast<std::ptrdiff_t>(n));
  Rows = static_cast<Int>(n);
  ResetTopIndex();
}

Int GridModel::VisibleRows() const {
  if (RowHeight <= 0) return 0;
  return static_cast<Int>(std::trunc(static_cast<double>(GridHeight()) / static_cast<double>(RowHeight)));
}

void GridModel::SetMax() {
  const Int v = VisibleRows();
  Max = Rows - 1;
  // With 100 rows and 10 fitting, Max goes from 99 to 91, the same limit setTopIndex puts on
  // TopIndex (Rows - v + 1).
  if (Max < v) {
    scrollVisible = false;
  } else {
    scrollVisible = true;
    Max = Max - v + 2;
  }
}

float GridModel::ThumbScale() const {
  const Int travel = GridHeight() - 2 * kEndSize - kThumbLength;
  if (Max <= 0 || travel <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(travel) / static_cast<double>(Max));
}

Int GridModel::CalculateTop() const {
  return static_cast<Int>(std::trunc(static_cast<double>(Value) * static_cast<double>(ThumbScale())));
}

Int GridModel::LastDrawnRow() const { return std::min(Rows - 1, TopIndex + VisibleRows()); }

void GridModel::setTopIndex(Int t) {
  const Int v = VisibleRows();
  if (Rows < v || t < 0) TopIndex = 0;
  else TopIndex = std::min(t, Rows - v + 1);
  SetMax();
}

void GridModel::SetPosition(Int p) {
  if (p == Value) return;
  if (p < 0) p = 0;
  if (p > Max) p = Max;
  // An empty list has Max -1, so the cut to Max can go below zero and needs this second check.
  if (p < 0) p = 0;
  // Compared again after clamping, so a push past an end already reached causes no Action.
  if (p == Value) return;
  Value = p;
  SetMax();
  TopIndex = Value;
  Action();
}

void GridModel::Increase(Int d) {
  Int p = Value + d;
  if (p < 0) p = 0;
  if (p > Max) p = Max;
  SetPosition(p);
}

void GridModel::ResetTopIndex() {
  Row = -1;
  // No clamped position equals -999, so SetPosition gets past its early returns and reaches Action
  // even if the list was already at the top.
  Value = -999;
  setTopIndex(0);
  SetPosition(TopIndex);
  Row = -1;
}

void GridModel::ListIndex(Int i) {
  if (i > Rows - 1) i = Rows - 1;
  if (i < 0) i = -1;
  Row = i;
  Action();
}

void GridModel::Increment(Int d) {
  if (Rows <= 0) return;
  // A container may have written Row past the rows; start from a real row.
  const Int current = std::clamp<Int>(Row, -1, Rows - 1);
  // From no selection (-1), a step of -1 or +1 lands on row 0.
  Int n = current + d;
  if (n < 0) n = 0;
  if (n > Rows - 1) n = Rows - 1;
  if (n == current) return;
  // The last row offset that fits whole: height 460 and RowHeight 46 give 9, so with TopIndex 0
  // moving to row 10 scrolls by one.
  const Int w = RowHeight > 0 ? static_cast<Int>(std::trunc(static_cast<double>(GridHeight()) /
                                                            static_cast<double>(RowHeight) - 1.0))
                              : 0;
  Row = n;
  // Raised before the scroll, so a handler sees the new Row but still the old TopIndex.
  RaiseValueChanged(n);
  if (d < 0) {
    if (n < TopIndex && TopIndex > 0) SetPosition(TopIndex - 1);
  } else if ((n - TopIndex > w || n < TopIndex) && TopIndex + 1 < Max) {
    SetPosition(TopIndex + 1);
  }
  Action();
}

Int GridModel::get_Row(Int, Int y) const {
  Int r = TopIndex;
  if (RowHeight > 0)
    r = static_cast<Int>(std::trunc(static_cast<double>(TopIndex) +
                                    static_cast<double>(y) / static_cast<double>(RowHeight)));
  if (r < 0) r = 0;
  // Tested last, so an empty list gives -1 rather than 0.
  if (r > Rows - 1) r = Rows - 1;
  return r;
}

Int GridModel::find_column(Int x) const {
  Int right = 0;
  const Int last = std::clamp<Int>(Cols, 0, kColumns - 1);
  for (Int c = 0; c <= last; ++c) {
    // Holds the running right edge: with widths 40 and 140, x 39 is column 0 and x 40 is column 1.
    right += ColWidth[static_cast<std::size_t>(c)];
    if (x < right) return c;
  }
  return Cols;
}

bool GridModel::Scroll_MouseDown(Int y) {
  if (!scrollVisible) return false;
  // Max is refreshed first because CalculateTop derives the thumb's place from it.
  SetMax();
  const Int thumbTop = kEndSize + CalculateTop();
  if (y < kEndSize) Increase(-LargeChange);
  else if (y > GridHeight() - kEndSize) Increase(LargeChange);
  else if (y < thumbTop) Increase(-10);
  else if (y > thumbTop + kThumbLength) Increase(10);
  else {
    drag_On = true;
    return true;
  }
  return false;
}

void GridModel::ThumbDrag(Int y) {
  // Distance from the thumb's middle at position 0, which is y 37. At height 460 and Max 91 a step
  // is about 4.24 pixels, so y 137 gives position 23.
  const float a = static_cast<float>(y - (kEndSize + kThumbLength / 2));
  const float s = ThumbScale();
  if (s <= 0.0f) {
    SetPosition(0);
    return;
  }
  const float q = a / s;
  SetPosition(static_cast<Int>(std::trunc(q)));
}

void GridModel::Wheel(Int dy) {
  if (!scrollVisible) return;
  if (msX > GridWidth() - kStripWidth) {
    if (dy < 0) Increase(1);
    else if (dy > 0) Increase(-1);
    return;
  }
  if (dy < 0) setTopIndex(TopIndex - 1);
  else if (dy > 0) setTopIndex(TopIndex + 1);
  // Copies the already limited TopIndex into Value; at either end nothing differs and no Action
  // follows.
  SetPosition(TopIndex);
}

bool GridModel::IsCategoryPress(Int x, Int y) const {
  if (Style != 0 || RowHeight <= 0) return false;
  // Height within the row, taking a row to start at y 0: with RowHeight 46, y 130 gives 130 - 92 =
  // 38, which passes the test for 30.
  const Int inRow = y - RowHeight * static_cast<Int>(std::trunc(static_cast<double>(y) /
                                                                static_cast<double>(RowHeight)));
  return x > TextLefts[3] && inRow > 30;
}

} // namespace vez3
