// The template and wavetable lists: visibility, the arrow keys' scrolling,
// and the collection operations with the selection they leave.
#include <gtest/gtest.h>

#include <vector>

#include "core/files/Seq_Module.h"
#include "core/templates/ListGridModel.h"
#include "core/wavetables/WaveTModule.h"

using namespace vez3;
using Int = GridModel::Int;

namespace {
// The grid's size comes from overrides, so no window is needed, and every raised row lands in
// changed for the tests to compare.
class TestList : public ListGridModel {
public:
  // Set_Style runs here rather than in the base constructor because height is already set by now,
  // and virtual calls reach these overrides only once the base part is built.
  explicit TestList(ListKind kind, Int height = 276) : ListGridModel(kind), height(height) { Set_Style(); }
  Int height;
  std::vector<Int> changed;
  Int GridWidth() const override { return 321; }
  Int GridHeight() const override { return height; }
  void RaiseValueChanged(Int row) override { changed.push_back(row); }
};

// Every byte holds the seed, so byte 0 alone tells which record ended up in a slot.
Bytes Record(int seed) { return Bytes(4096, static_cast<std::uint8_t>(seed)); }

// The collections are module globals, not members of the list, so they are reset before and after
// each test; otherwise records would leak into the next one.
class ListGrid : public ::testing::Test {
protected:
  void SetUp() override {
    Seq_Module::Reset();
    WaveTModule::Reset();
  }
  void TearDown() override { SetUp(); }
  // One setVisible after the loop is enough, since adding a filter or sequencer template does not
  // refresh the list.
  static void Fill(TestList &l, int n) {
    for (int i = 0; i < n; ++i) l.Add(Record(i));
    l.setVisible();
  }
};
} // namespace

TEST_F(ListGrid, ShownOnlyWithRecordsAndRowsKeptWhileHidden) {
  TestList l(ListKind::Filter);
  l.setVisible();
  EXPECT_FALSE(l.Shown);
  l.Add(Record(1));
  EXPECT_FALSE(l.Shown) << "adding leaves the refresh to the caller";
  l.setVisible();
  EXPECT_TRUE(l.Shown);
  EXPECT_EQ(l.Rows, 1);
  l.Row = 0;
  l.Delete();
  EXPECT_FALSE(l.Shown);
  EXPECT_EQ(l.Rows, 1) << "a hidden list keeps its row count";
  EXPECT_EQ(Seq_Module::FLT_COL_count, 0);
}

TEST_F(ListGrid, AddedTemplateIsACopy) {
  TestList l(ListKind::Sequencer);
  Bytes block = Record(7);
  l.Add(block);
  block[0] = 99;
  EXPECT_EQ(Seq_Module::SEQ_COL[0].Block()[0], 7);
  EXPECT_EQ(Seq_Module::SEQ_COL_count, 1);
}

// Records 0 to 4 without row 2 leave 0, 1, 3, 4, so slot 2 now holds 3. Deleting row 3 then leaves
// three templates and a selection one past the end, which the next Delete must ignore.
TEST_F(ListGrid, DeleteMovesLaterTemplatesUpAndKeepsTheSelectedRow) {
  TestList l(ListKind::Filter);
  Fill(l, 5);
  l.Row = 2;
  l.Delete();
  ASSERT_EQ(Seq_Module::FLT_COL_count, 4);
  EXPECT_EQ(Seq_Module::FLT_COL[2].Block()[0], 3);
  EXPECT_EQ(Seq_Module::FLT_COL[3].Block()[0], 4);
  EXPECT_EQ(l.Row, 2);
  l.Row = 3;
  l.Delete();
  EXPECT_EQ(l.Row, 3) << "past the last template now: no row selected";
  l.Delete();
  EXPECT_EQ(Seq_Module::FLT_COL_count, 3) << "a delete without a valid selection does nothing";
  l.Row = -1;
  l.Delete();
  EXPECT_EQ(Seq_Module::FLT_COL_count, 3);
}

// Unlike the template lists, Add updates Rows here at once, but showing the list still takes
// setVisible.
TEST_F(ListGrid, WaveRowsStandForCollectionItemsFromOne) {
  TestList l(ListKind::Wave);
  for (int i = 0; i < 3; ++i) l.Add(Bytes{0xF0, static_cast<std::uint8_t>(i), 0xF7});
  EXPECT_EQ(l.Rows, 3);
  EXPECT_FALSE(l.Shown);
  l.setVisible();
  l.Row = 1;
  l.Delete();
  ASSERT_EQ(WaveTModule::WaveSysexCol.size(), 2u);
  EXPECT_EQ(WaveTModule::WaveSysexCol[1][1], 2) << "the former third message moved into row 1";
  EXPECT_EQ(l.Rows, 2);
  l.Reset();
  EXPECT_TRUE(WaveTModule::WaveSysexCol.empty());
  EXPECT_EQ(l.Rows, 0);
  EXPECT_FALSE(l.Shown);
  EXPECT_EQ(l.Row, 1) << "the old selection survives a clear";
  EXPECT_TRUE(WaveTModule::EmptiedThisRun);
}

TEST_F(ListGrid, ArrowKeysSelectThenScroll) {
  TestList l(ListKind::Filter); // 276 high: six whole rows
  Fill(l, 10);
  ASSERT_EQ(l.Max, 5);
  struct Step { Int key; Int row, top; };
  // Each entry is the key, then the row and top index expected after it. Going down, the top first
  // moves at row 6; going up from row 7 it stays at 2, since rows 6 and 5 are still in view.
  const std::vector<Step> steps{{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 5, 0},
                                {1, 6, 1}, {1, 7, 2}, {-1, 6, 2}, {-1, 5, 2}};
  for (const Step &s : steps) {
    l.Increment(s.key);
    EXPECT_EQ(l.Row, s.row);
    EXPECT_EQ(l.TopIndex, s.top) << "row " << s.row;
  }
  // The new row and the top row together past the last whole row scroll.
  l.setTopIndex(2);
  // With the top at 2, row 4 is already in view, yet 4 + 2 = 6 exceeds 5 and the top moves on to
  // 3.
  l.SetPosition(2);
  l.Row = 3;
  l.Increment(1);
  EXPECT_EQ(l.Row, 4);
  EXPECT_EQ(l.TopIndex, 3);
  // At the ends nothing happens and nothing is raised.
  l.changed.clear();
  // Row 9 is the last of ten, so neither key has a row to go to.
  l.Row = 9;
  l.Increment(1);
  l.Row = 0;
  l.Increment(-1);
  EXPECT_TRUE(l.changed.empty());
}

TEST_F(ListGrid, KeysWithoutRowsOrSelectionStartAtTheFirstRow) {
  TestList l(ListKind::Sequencer);
  l.Increment(1);
  EXPECT_EQ(l.Row, -1);
  Fill(l, 3);
  // With nothing selected even the up key picks row 0 instead of counting down from -1. The
  // earlier key on the empty list raised nothing, so changed holds a single entry.
  l.Increment(-1);
  EXPECT_EQ(l.Row, 0);
  EXPECT_EQ(l.changed, std::vector<Int>{0});
}

TEST_F(ListGrid, RefillAfterClearBringsTheTopBackInRange) {
  TestList l(ListKind::Filter);
  Fill(l, 30);
  l.SetPosition(20);
  ASSERT_EQ(l.TopIndex, 20);
  l.Reset();
  Fill(l, 3);
  // Three rows fit without scrolling, so a top of 20 left from the longer list would draw nothing.
  EXPECT_EQ(l.TopIndex, 0);
  EXPECT_EQ(l.Value, 0);
  EXPECT_FALSE(l.scrollVisible);
  EXPECT_EQ(l.LastDrawnRow(), 2);
}

TEST_F(ListGrid, ShortGridsDivideByNothing) {
  for (Int h : {0, 46, 74}) {
    TestList l(ListKind::Wave, h);
    for (int i = 0; i < 5; ++i) l.Add(Bytes{0xF0, 0xF7});
    l.setVisible();
    EXPECT_EQ(l.CalculateTop(), 0);
    l.ThumbDrag(60);
    EXPECT_GE(l.Value, 0);
    // Max may be negative in a grid this short, so the upper bound is held at 0.
    EXPECT_LE(l.Value, std::max<Int>(l.Max, 0));
  }
}
