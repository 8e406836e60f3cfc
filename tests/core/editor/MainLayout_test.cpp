/*
 * Checks the arithmetic that divides the editor window into a top strip, a content area and two
 * wooden sides, and the order in which content views are hidden and shown. The functions get plain
 * numbers and their results are compared as whole rectangles, scrolling records or step lists. The
 * content area expected for 1024 x 670 is also the one that the scrolling table starts from.
 */
#include <gtest/gtest.h>

#include "core/editor/ContentViews.h"
#include "core/editor/MainLayout.h"

using namespace vez3;
using MainLayout::Rect;

TEST(MainLayout, PiecesAtDesignMinimumAndTinySizes) {
  struct Case {
    int w, h;
    // The sides take 22 pixels each, so a width of 1024 leaves 1024 - 44 = 980 in the middle, and
    // the content gets the height below the strip, 670 - 100 = 570. The strip keeps its 100 rows
    // even in a window 64 high.
    Rect content, strip, woodL, woodR;
  } cases[] = {
      {1024, 670, {22, 100, 980, 570}, {22, 0, 980, 100}, {0, 0, 22, 670}, {1002, 0, 22, 670}},
      {380, 400, {22, 100, 336, 300}, {22, 0, 336, 100}, {0, 0, 22, 400}, {358, 0, 22, 400}},
      // Lower than the strip: the content height stays 0.
      {500, 64, {22, 100, 456, 0}, {22, 0, 456, 100}, {0, 0, 22, 64}, {478, 0, 22, 64}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    EXPECT_EQ(MainLayout::ContentRect(c.w, c.h, 22, 22), c.content);
    EXPECT_EQ(MainLayout::StripRect(c.w, c.h, 22, 22), c.strip);
    EXPECT_EQ(MainLayout::WoodRect(0, c.w, c.h), c.woodL);
    EXPECT_EQ(MainLayout::WoodRect(1, c.w, c.h), c.woodR);
  }
}

TEST(MainLayout, RightPanelBarAtItsBreakpoints) {
  // Heights 160 to 639 have a bar, and both tested ends fit height - 119: 639 gives 520 and 160
  // gives 41. One pixel outside either end there is no length at all, not a length of 0.
  struct Case {
    int height;
    std::optional<int> length;
  } cases[] = {{900, std::nullopt}, {640, std::nullopt}, {639, 520}, {160, 41}, {159, std::nullopt}, {0, std::nullopt}};
  for (const Case &c : cases) EXPECT_EQ(MainLayout::WoodBarLength(c.height), c.length) << c.height;
}

TEST(MainLayout, LowerOffsetShowsTheRowsBelowTheEdge) {
  // The offset is the content height less 540, capped at 0: a height of 700 leaves 600 rows, and
  // 600 - 540 = 60 becomes 0. At 50 the content height is already 0, hence the full -540.
  EXPECT_EQ(MainLayout::LowerOffset(639), 539 - 540);
  EXPECT_EQ(MainLayout::LowerOffset(400), 300 - 540);
  EXPECT_EQ(MainLayout::LowerOffset(50), -540);
  EXPECT_EQ(MainLayout::LowerOffset(700), 0);
}

TEST(MainLayout, ViewsLargerThanTheContentAreaScrollInIt) {
  using S = MainLayout::Scrolling;
  const Rect content{22, 100, 980, 570};
  // Each bar is 16 thick and can make the other one necessary. For 1100 x 560 the foot's bar cuts
  // the height from 570 to 554, 560 no longer fits, and the second bar cuts the width to 964,
  // leaving scroll ranges of 136 and 6.
  struct Case {
    const char *what;
    int leastWidth, leastHeight;
    S expected;
  } cases[] = {
      {"fits", 950, 459, {{22, 100, 980, 570}, 980, 570, false, false, 0, 0, {}, {}}},
      {"no least size", 0, 0, {{22, 100, 980, 570}, 980, 570, false, false, 0, 0, {}, {}}},
      {"exactly as wide and high", 980, 570, {{22, 100, 980, 570}, 980, 570, false, false, 0, 0, {}, {}}},
      {"wider", 1115, 402,
       {{22, 100, 980, 554}, 1115, 554, true, false, 135, 0, {22, 654, 980, 16}, {}}},
      {"wider and higher", 1007, 607,
       {{22, 100, 964, 554}, 1007, 607, true, true, 43, 53, {22, 654, 964, 16}, {986, 100, 16, 554}}},
      // The foot's bar takes the height that the view needed.
      {"wider, and higher only by the bar", 1100, 560,
       {{22, 100, 964, 554}, 1100, 560, true, true, 136, 6, {22, 654, 964, 16}, {986, 100, 16, 554}}},
      // The right edge's bar takes the width that the view needed.
      {"higher, and wider only by the bar", 970, 600,
       {{22, 100, 964, 554}, 970, 600, true, true, 6, 46, {22, 654, 964, 16}, {986, 100, 16, 554}}},
      {"higher", 900, 600, {{22, 100, 964, 570}, 964, 600, false, true, 0, 30, {}, {986, 100, 16, 570}}},
  };
  for (const Case &c : cases) EXPECT_EQ(MainLayout::Scroll(content, c.leastWidth, c.leastHeight, 16), c.expected) << c.what;
}

TEST(ContentViews, SwitchStepsHideEveryOtherViewThenShowTheRequestedOne) {
  using S = ContentViews::Step;
  EXPECT_TRUE(ContentViews::SwitchSteps(2, 2).empty());
  EXPECT_EQ(ContentViews::SwitchSteps(0, 2),
            (std::vector<S>{S::HideBank, S::HideGenerator, S::HideMorpher, S::HideGlobal, S::ShowVoice}));
  // The hide steps keep one fixed order and leave out only the requested view, whichever view was
  // current: going from 6 to 4 still hides the voice view.
  EXPECT_EQ(ContentViews::SwitchSteps(2, 6),
            (std::vector<S>{S::HideVoice, S::HideBank, S::HideGenerator, S::HideMorpher, S::ShowGlobal}));
  EXPECT_EQ(ContentViews::SwitchSteps(6, 4),
            (std::vector<S>{S::HideVoice, S::HideBank, S::HideMorpher, S::HideGlobal, S::ShowGenerator}));
  EXPECT_EQ(ContentViews::SwitchSteps(4, 3).back(), S::ShowMorpher);
  EXPECT_EQ(ContentViews::SwitchSteps(3, 1).back(), S::ShowBank);
  // No view 5 (nor 0 or 7): every view hidden, none shown.
  for (int t : {0, 5, 7})
    EXPECT_EQ(ContentViews::SwitchSteps(2, t),
              (std::vector<S>{S::HideVoice, S::HideBank, S::HideGenerator, S::HideMorpher, S::HideGlobal}));
}
