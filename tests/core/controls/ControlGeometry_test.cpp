/*
 * Checks the pixel arithmetic behind buttons, arrows, LEDs and scroll bars by calling plain
 * functions with numbers, so no control or window is needed. For a scroll bar, StepSize gives the
 * pixels per value step; ThumbOffset uses it to turn a value into a thumb place, and DragPosition
 * uses it to turn a mouse place back into a value. A press goes another way: HitZone names the
 * part that was hit, ZoneStep turns it into a change, and ClampedStep keeps the result within 0
 * and the maximum. Many expected values sit right at a limit, where a changed comparison or
 * rounding shows first.
 */
#include "core/controls/ControlGeometry.h"

#include <gtest/gtest.h>

using namespace vez3::ControlGeometry;

TEST(ButtonGeometry, ReleaseZoneCountsFirstColumnOutsideAndOnePastTheEdgesInside) {
  struct Case {
    int x, y;
    bool clicks;
  } cases[] = {
      {0, 5, false},  {1, 5, true},   {40, 5, true},  {41, 5, false}, // W = 40
      {10, 0, true},  {10, 16, true}, {10, 17, false}, {10, -1, false}, // H = 16
      {-3, 5, false},
  };
  // The accepted ranges are 1 to W across and 0 to H down, so the two axes treat their first pixel
  // differently.
  for (const Case &c : cases) EXPECT_EQ(ButtonReleaseClicks(c.x, c.y, 40, 16), c.clicks) << c.x << "," << c.y;
}

TEST(ButtonGeometry, CaptionStartsLeftOrCentredCutTowardZero) {
  EXPECT_EQ(CaptionStart(0, 100, 40), 0);
  EXPECT_EQ(CaptionStart(1, 100, 40), 30);
  EXPECT_EQ(CaptionStart(1, 100, 41), 29);  // 29.5 cut
  // Rounding down instead of cutting would give -11 here.
  EXPECT_EQ(CaptionStart(5, 40, 61), -10);  // wider than the button: -10.5 cut toward zero
}

TEST(ButtonGeometry, FlatTabLookByStateDownFirst) {
  // The arguments are the pressed state and the on state. Pressed decides the colours even when
  // the tab is on, while bold depends on the on state alone.
  const FlatLook downOn = FlatTabLook(true, true);
  EXPECT_EQ(downOn.fill, 0x000000u);
  EXPECT_EQ(downOn.outline, 0xDFDFDFu);
  EXPECT_EQ(downOn.caption, 0xF4F4F4u);
  EXPECT_TRUE(downOn.bold);
  EXPECT_FALSE(FlatTabLook(true, false).bold);
  const FlatLook on = FlatTabLook(false, true);
  EXPECT_EQ(on.fill, 0x494949u);
  EXPECT_EQ(on.outline, 0xFFFFFFu);
  EXPECT_TRUE(on.bold);
  const FlatLook off = FlatTabLook(false, false);
  EXPECT_EQ(off.outline, 0xC0C0C0u);
  EXPECT_EQ(off.caption, 0xB0B0B0u);
  EXPECT_FALSE(off.bold);
}

TEST(ButtonGeometry, MenuOpensAtTheLowerLeftCorner) {
  // The offset within the button is taken off the pointer position and the button height added:
  // 500 - 12 = 488 and 300 - 7 + 18 = 311.
  const Point p = ButtonMenuPlace(500, 300, 12, 7, 18);
  EXPECT_EQ(p.x, 488);
  EXPECT_EQ(p.y, 311);
}

TEST(ArrowGeometry, ReleaseIsStrictlyInside) {
  // Unlike the button's release zone, all four edges are outside here: x must be 1 to 33 and y 1
  // to 140.
  EXPECT_TRUE(ArrowReleaseInside(1, 1, 34, 141));
  EXPECT_TRUE(ArrowReleaseInside(33, 140, 34, 141));
  EXPECT_FALSE(ArrowReleaseInside(0, 50, 34, 141));
  EXPECT_FALSE(ArrowReleaseInside(10, 0, 34, 141));
  EXPECT_FALSE(ArrowReleaseInside(34, 50, 34, 141));
  EXPECT_FALSE(ArrowReleaseInside(10, 141, 34, 141));
}

TEST(ArrowGeometry, ArrowCentredWithHalfPixels) {
  EXPECT_DOUBLE_EQ(ArrowPicturePlace(34, 141).x, 3.0);
  EXPECT_DOUBLE_EQ(ArrowPicturePlace(34, 141).y, 55.0);
  EXPECT_DOUBLE_EQ(ArrowPicturePlace(28, 84).x, 0.0);
  // The results fit a picture 28 wide and 31 high: (84 - 31) / 2 = 26.5, which integer division
  // would lose.
  EXPECT_DOUBLE_EQ(ArrowPicturePlace(28, 84).y, 26.5);
}

TEST(LedGeometry, CaptionTopAndCentring) {
  EXPECT_EQ(LedCaptionTop(16), 2);
  EXPECT_EQ(LedCaptionTop(14), 1);
  EXPECT_EQ(LedCaptionTop(10), -1);
  const PointF c = CentredPicture(20, 20, 13, 13);
  EXPECT_DOUBLE_EQ(c.x, 3.5);
  EXPECT_DOUBLE_EQ(c.y, 3.5);
}

TEST(ScrollGeometry, StepSizeIsHeldInSinglePrecision) {
  // 280 wide general bar, Max 100: r = 2.06 as a float, so value 50 gives 102, not 103.
  const float r = StepSize(280, kThumbGeneral, 100);
  // Two 16-pixel ends and a 42-pixel thumb leave 280 - 32 - 42 = 206 pixels of travel for 100
  // steps.
  EXPECT_EQ(r, 2.06f);
  EXPECT_EQ(ThumbOffset(50, r), 102);
  EXPECT_EQ(ThumbTop(50, r), 118);
  EXPECT_EQ(ThumbOffset(100, r), 205);
}

TEST(ScrollGeometry, SectionBarThumbPositions) {
  const float r = StepSize(301, kThumbSectionBar, 7);
  const int expected[] = {0, 29, 59, 89, 119, 149, 179, 209};
  // The travel is 301 - 32 - 60 = 209 pixels over 7 steps, about 29.86 each, and every offset is
  // cut: value 2 gives 59.7 and so 59.
  for (int v = 0; v <= 7; ++v) EXPECT_EQ(ThumbOffset(v, r), expected[v]) << v;
}

TEST(ScrollGeometry, BarWithoutStepsKeepsTheThumbAtTheStart) {
  for (std::int64_t max : {0, -3}) {
    const float r = StepSize(200, kThumbGeneral, max);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(ThumbOffset(5, r), 0);
    // The way back from pixels to a value must also cope with a step size of 0, by which it cannot
    // divide.
    EXPECT_EQ(DragPosition(150, kThumbGeneral, r), 0);
  }
}

TEST(ScrollGeometry, HitZonesFirstMatchDecides) {
  // Vertical bar 200 high, 16 broad, thumb at 50 .. 92.
  struct Case {
    int m;
    ScrollZone zone;
  } cases[] = {
      {0, ScrollZone::BackArrow},     {15, ScrollZone::BackArrow},   {16, ScrollZone::PageBack},
      {49, ScrollZone::PageBack},     {50, ScrollZone::Thumb},       {92, ScrollZone::Thumb},
      {93, ScrollZone::PageForward},  {184, ScrollZone::PageForward}, {185, ScrollZone::ForwardArrow},
  };
  // Both thumb edges count as thumb, 50 and 50 + 42 = 92. The arrow zones are uneven: the first
  // ends at 15, while the last starts only at 185, one past 200 - 16.
  for (const Case &c : cases) EXPECT_EQ(HitZone(c.m, 200, 16, 50, kThumbGeneral), c.zone) << c.m;
  // A thumb reaching into an arrow zone: the arrow still wins.
  EXPECT_EQ(HitZone(10, 200, 16, 10, kThumbGeneral), ScrollZone::BackArrow);
}

TEST(ScrollGeometry, ZoneStepsArrowsDifferByOrientation) {
  EXPECT_EQ(ZoneStep(ScrollZone::BackArrow, true, 10), -10);
  // With the flag false an arrow moves by 1 whatever the page size; page zones use the full size
  // either way.
  EXPECT_EQ(ZoneStep(ScrollZone::BackArrow, false, 10), -1);
  EXPECT_EQ(ZoneStep(ScrollZone::ForwardArrow, true, 10), 10);
  EXPECT_EQ(ZoneStep(ScrollZone::ForwardArrow, false, 10), 1);
  EXPECT_EQ(ZoneStep(ScrollZone::PageBack, false, 2), -2);
  EXPECT_EQ(ZoneStep(ScrollZone::PageForward, true, 2), 2);
  EXPECT_EQ(ZoneStep(ScrollZone::Thumb, true, 2), 0);
}

TEST(ScrollGeometry, DragFollowsTheThumbMiddleAndClampsAtTheEdges) {
  const float r = StepSize(280, kThumbGeneral, 100);
  struct Case {
    int m;
    std::int64_t clamped;
  } cases[] = {{140, 50}, {0, 0}, {279, 100}, {37, 0}, {38, 0}, {39, 0}, {40, 1}};
  // The thumb middle starts 16 + 21 = 37 pixels in. Mouse 39 gives 2 / 2.06, cut to 0, and 40
  // gives 3 / 2.06, cut to 1.
  for (const Case &c : cases) EXPECT_EQ(ClampedStep(DragPosition(c.m, kThumbGeneral, r), 0, 100), c.clamped) << c.m;
  // The section bar's thumb is 60 long: its middle sits 46 pixels in.
  const float rs = StepSize(301, kThumbSectionBar, 7);
  EXPECT_EQ(DragPosition(46, kThumbSectionBar, rs), 0);
  EXPECT_EQ(DragPosition(46 + 209, kThumbSectionBar, rs), 7);
}

TEST(ScrollGeometry, WheelStepsOnePerEvent) {
  // Only the sign of the wheel movement counts, and it is reversed.
  EXPECT_EQ(WheelStep(-3), 1);
  EXPECT_EQ(WheelStep(-120), 1);
  EXPECT_EQ(WheelStep(2), -1);
  EXPECT_EQ(WheelStep(0), 0);
}

TEST(ScrollGeometry, ClampedStep) {
  EXPECT_EQ(ClampedStep(5, -10, 100), 0);
  EXPECT_EQ(ClampedStep(95, 10, 100), 100);
  EXPECT_EQ(ClampedStep(4, 1, 100), 5);
  // Adding the step before checking the limit would overflow here.
  EXPECT_EQ(ClampedStep(INT64_MAX, 10, 100), 100);
}

TEST(ScrollGeometry, FitToLinkedList) {
  struct Case {
    std::int64_t rows;
    int height, rowHeight;
    std::int64_t max;
    bool visible;
  } cases[] = {
      {30, 200, 20, 21, true}, {10, 200, 20, 1, false}, {11, 200, 20, 2, true},
      {0, 200, 20, -9, false}, {30, 210, 20, 21, true}, // 10.5 rows fit: cut to 10
      {5, 200, 0, 6, true},                              // no row height: nothing fits
  };
  for (const Case &c : cases) {
    // The maximum is the rows less the whole rows that fit, plus 1: 30 - 10 + 1 = 21. The bar
    // shows only when there are more rows than fit, so 10 rows give a maximum of 1 and no bar.
    const ListFit f = FitToList(c.rows, c.height, c.rowHeight);
    EXPECT_EQ(f.max, c.max) << c.rows << " rows";
    EXPECT_EQ(f.visible, c.visible) << c.rows << " rows";
  }
}
