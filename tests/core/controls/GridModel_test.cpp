// The program grid's geometry, scrolling and selection rules.
#include <gtest/gtest.h>

#include <vector>

#include "core/controls/GridModel.h"

using namespace vez3;
using Int = GridModel::Int;

namespace {
class TestGrid : public GridModel {
public:
  Int width = 300, height = 154;
  std::vector<Int> changed;
  int repaints = 0;
  Int GridWidth() const override { return width; }
  Int GridHeight() const override { return height; }
  void Action() override { ++repaints; }
  void RaiseValueChanged(Int row) override { changed.push_back(row); }
};

// A style-1 grid of the given height holding rows (0, 0) .. (0, rows - 1).
TestGrid Style1(Int height, Int rows) {
  TestGrid g;
  g.height = height;
  g.ApplyStyleGeometry(1);
  std::vector<Int> banks(static_cast<std::size_t>(rows), 0), programs;
  for (Int i = 0; i < rows; ++i) programs.push_back(i);
  g.SetRows(banks, programs);
  return g;
}
} // namespace

TEST(GridModel, ScrollBarShowsOnlyWhenRowsDoNotFit) {
  struct Case { Int height, rows; bool visible; Int max; Int visibleRows; };
  for (const Case &c : std::vector<Case>{{154, 7, false, 6, 7}, {154, 8, true, 2, 7}, {222, 128, true, 119, 10},
                                         {154, 0, false, -1, 7}, {154, 128, true, 122, 7}}) {
    TestGrid g = Style1(c.height, c.rows);
    g.SetMax();
    EXPECT_EQ(g.VisibleRows(), c.visibleRows) << c.height;
    EXPECT_EQ(g.scrollVisible, c.visible) << c.rows;
    EXPECT_EQ(g.Max, c.max) << c.rows;
  }
}

TEST(GridModel, StylesSetTheirGeometry) {
  TestGrid g;
  g.ApplyStyleGeometry(0);
  EXPECT_EQ(g.Cols, 5);
  EXPECT_EQ(g.Rows, 100);
  EXPECT_EQ(g.RowHeight, 46);
  EXPECT_EQ(g.TextLefts, (std::array<Int, 6>{6, 6, 116, 90, 130, 170}));
  EXPECT_EQ(g.TextTops, (std::array<Int, 6>{13, 27, 41, 13, 13, 13}));
  EXPECT_EQ(g.find_column(50), 1);
  EXPECT_EQ(g.find_column(39), 0);
  EXPECT_EQ(g.find_column(1000), 5);
  g.ApplyStyleGeometry(7); // unknown styles change nothing but the style
  EXPECT_EQ(g.Style, 7);
  EXPECT_EQ(g.RowHeight, 46);
}

TEST(GridModel, DrawsOneRowMoreThanFits) {
  TestGrid g = Style1(222, 128);
  EXPECT_EQ(g.VisibleRows(), 10);
  EXPECT_EQ(g.LastDrawnRow(), 10); // ten whole rows and two pixels of an eleventh
  g.SetPosition(g.Max);
  EXPECT_EQ(g.TopIndex, 119);
  EXPECT_EQ(g.LastDrawnRow(), 127);
}

TEST(GridModel, ThumbPositionUsesSinglePrecisionScale) {
  TestGrid g = Style1(154, 128); // travel 80 over Max 122
  g.SetMax();
  // float(80 / 122) lies just below 80 / 122, so the products fall short of 40 and 80.
  g.Value = 61;
  EXPECT_EQ(g.CalculateTop(), 39);
  g.Value = 122;
  EXPECT_EQ(g.CalculateTop(), 79);
}

TEST(GridModel, DownKeyScrollsOneRowAndStopsBeforeMax) {
  TestGrid g = Style1(154, 128); // V = 7, Max = 122
  for (int i = 0; i < 7; ++i) g.Increment(1);
  EXPECT_EQ(g.Row, 6);
  EXPECT_EQ(g.TopIndex, 0);
  g.Increment(1);
  EXPECT_EQ(g.Row, 7);
  EXPECT_EQ(g.TopIndex, 1);
  for (int i = 0; i < 200; ++i) g.Increment(1);
  EXPECT_EQ(g.Row, 127);
  EXPECT_EQ(g.TopIndex, 121); // row 127 is the lowest whole row
  const auto events = g.changed.size();
  g.Increment(1); // the last row: nothing
  EXPECT_EQ(g.changed.size(), events);
  // The wheel and the scroll bar reach the last position.
  g.msX = 10;
  g.Wheel(1);
  EXPECT_EQ(g.TopIndex, 122);
  g.Wheel(1);
  EXPECT_EQ(g.TopIndex, 122);
}

TEST(GridModel, KeysFromNoSelectionAndAtTheEnds) {
  TestGrid g = Style1(154, 10);
  g.Increment(-1);
  EXPECT_EQ(g.Row, 0);
  EXPECT_EQ(g.changed, std::vector<Int>{0});
  g.Increment(-1);
  EXPECT_EQ(g.changed.size(), 1u);

  TestGrid empty = Style1(154, 0);
  empty.Increment(1);
  empty.Increment(-1);
  EXPECT_EQ(empty.Row, -1);
  EXPECT_TRUE(empty.changed.empty());

  TestGrid stale = Style1(154, 10);
  stale.Row = 50; // written by a container past the rows
  stale.Increment(1);
  EXPECT_TRUE(stale.changed.empty());
  stale.Increment(-1);
  EXPECT_EQ(stale.Row, 8);
}

TEST(GridModel, UpKeyBringsBackASelectionScrolledOutAbove) {
  TestGrid g = Style1(154, 128);
  g.Increment(1);
  g.Increment(1); // row 1
  g.msX = 10;
  for (int i = 0; i < 5; ++i) g.Wheel(1);
  EXPECT_EQ(g.TopIndex, 5);
  g.Increment(-1);
  EXPECT_EQ(g.Row, 0);
  EXPECT_EQ(g.TopIndex, 4);
}

TEST(GridModel, WheelDirectionDependsOnWherePointerWas) {
  TestGrid g = Style1(154, 128);
  g.msX = g.width - 5; // over the scroll strip: up moves toward the end
  g.Wheel(-1);
  EXPECT_EQ(g.Value, 1);
  g.msX = 10; // over the rows: up moves toward the first row
  g.Wheel(-1);
  EXPECT_EQ(g.TopIndex, 0);

  TestGrid fits = Style1(154, 5);
  fits.msX = 10;
  fits.Wheel(1);
  EXPECT_EQ(fits.TopIndex, 0);
}

TEST(GridModel, ScrollStripPressesAndThumbDrag) {
  TestGrid g = Style1(154, 128);
  g.SetMax();
  EXPECT_FALSE(g.Scroll_MouseDown(5)); // up end at position 0: stays
  EXPECT_EQ(g.Value, 0);
  EXPECT_FALSE(g.Scroll_MouseDown(150)); // down end
  EXPECT_EQ(g.Value, 10);
  EXPECT_FALSE(g.Scroll_MouseDown(130)); // track below the thumb
  EXPECT_EQ(g.Value, 20);
  EXPECT_FALSE(g.Scroll_MouseDown(20)); // track above the thumb
  EXPECT_EQ(g.Value, 10);
  const Int thumb = 16 + g.CalculateTop();
  EXPECT_TRUE(g.Scroll_MouseDown(thumb + 5));
  EXPECT_TRUE(g.drag_On);
  g.ThumbDrag(37);
  EXPECT_EQ(g.Value, 0);
  g.ThumbDrag(1000);
  EXPECT_EQ(g.Value, g.Max);
  EXPECT_EQ(g.TopIndex, 122);

  TestGrid hidden = Style1(154, 3);
  EXPECT_FALSE(hidden.Scroll_MouseDown(150));
  EXPECT_EQ(hidden.Value, 0);
}

TEST(GridModel, HitTestsAndResets) {
  TestGrid g = Style1(154, 128);
  g.SetPosition(5);
  EXPECT_EQ(g.get_Row(0, 0), 5);
  EXPECT_EQ(g.get_Row(0, 45), 7);
  TestGrid few = Style1(154, 3);
  EXPECT_EQ(few.get_Row(0, 140), 2); // below the last row: the last row

  g.Row = 9;
  g.ResetTopIndex();
  EXPECT_EQ(g.Row, -1);
  EXPECT_EQ(g.TopIndex, 0);
  EXPECT_EQ(g.Value, 0);

  g.ListIndex(500);
  EXPECT_EQ(g.Row, 127);
  g.ListIndex(-7);
  EXPECT_EQ(g.Row, -1);
  EXPECT_TRUE(g.changed.empty());
}

TEST(GridModel, CategoryPressInStyleZero) {
  TestGrid g;
  g.ApplyStyleGeometry(0);
  EXPECT_TRUE(g.IsCategoryPress(91, 31));
  EXPECT_FALSE(g.IsCategoryPress(91, 30));
  EXPECT_FALSE(g.IsCategoryPress(90, 40));
  EXPECT_TRUE(g.IsCategoryPress(200, 46 + 35));
  g.ApplyStyleGeometry(1);
  EXPECT_FALSE(g.IsCategoryPress(200, 40));
}

TEST(GridModel, NoRowHeightAndNoTravelDoNotDivideByZero) {
  TestGrid g;
  g.Rows = 5;
  EXPECT_EQ(g.VisibleRows(), 0);
  EXPECT_EQ(g.get_Row(0, 100), 0);
  g.SetMax();
  g.Increment(1);
  EXPECT_EQ(g.Row, 0);

  TestGrid low = Style1(60, 128); // lower than the two ends and the thumb
  low.SetMax();
  low.Value = 5;
  EXPECT_EQ(low.CalculateTop(), 0);
  low.ThumbDrag(50);
  EXPECT_EQ(low.Value, 0);
}
