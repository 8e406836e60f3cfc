// The voice editor's strip of panels: where each view puts the panels and the
// envelope graphs, which it shows for a window width, the modulation toggle
// and the view of the last changed section.
#include "core/editor/ViewLayout.h"

#include <gtest/gtest.h>

#include <set>

using namespace vez3;
using namespace vez3::ViewLayout;

namespace {

// Collects the numbers of the shown panels, so that a failed comparison prints the whole set.
// Panel numbers start at 1, and entry 0 is not looked at.
std::set<int> ShownPanels(const Layout &l) {
  std::set<int> s;
  for (int i = 1; i <= kPanels; ++i)
    if (l.panels[static_cast<std::size_t>(i)].shown) s.insert(i);
  return s;
}
std::set<int> ShownEnvelopes(const Layout &l) {
  std::set<int> s;
  for (int k : kEnvOrder)
    if (l.envelopes[static_cast<std::size_t>(k)].shown) s.insert(k);
  return s;
}

} // namespace

TEST(ViewLayout, StripFollowsPanelSizesWithFourPixelGaps) {
  const Strip s = MakeStrip(0);
  // Left and top of slots 0 to 17, before any view's offset is taken off. Slots 6, 7 and 8 share
  // the column at 928 and stack upwards, with 8 at the top, which is why their tops fall from 360
  // to 0.
  const std::int64_t expected[18][2] = {{0, 0},       {4, 0},       {4, 270},    {750, 0},
                                        {308, 270},   {572, 270},   {928, 360},  {928, 180},
                                        {928, 0},     {1400, 0},    {1400, 180}, {1400, 360},
                                        {1872, 0},    {2344, 0},    {3298, 0},   {682, 270},
                                        {572, 0},     {4252, 0}};
  for (int i = 0; i <= 17; ++i) {
    EXPECT_EQ(s[static_cast<std::size_t>(i)].left, expected[i][0]) << "slot " << i;
    EXPECT_EQ(s[static_cast<std::size_t>(i)].top, expected[i][1]) << "slot " << i;
  }
  for (int i = 18; i < kSlots; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)].left, 0);
  // Every top moves by the vertical offset; it applies only while the side
  // panel's scroll bar is in use.
  const Strip moved = MakeStrip(-40);
  // The offset is added to the slot's own top: 360 - 40 = 320 for slot 6, and 0 - 40 for slot 17.
  EXPECT_EQ(moved[6].top, 320);
  EXPECT_EQ(moved[17].top, -40);
  EXPECT_EQ(VerticalOffset(true, -40), -40);
  EXPECT_EQ(VerticalOffset(false, -40), 0);
}

TEST(ViewLayout, ViewsShowPanelsWhoseLeftEdgeLiesInTheWindow) {
  struct Case {
    std::int64_t view, width, offset;
    std::set<int> panels, envelopes;
  };
  // The panels that view 0 shows in a 1200 wide window; views 7, 8, -1 and 99 are expected to give
  // the same set.
  const std::set<int> main{1, 2, 3, 4, 5, 6, 7, 8, 15, 16};
  // A view's offset is subtracted from every left edge, and a panel is shown while the result lies
  // from the window's left edge up to and including its width. In view 1 panel 12 lands at 1872 -
  // 924 = 948, so a width of 947 loses it. View 100 moves everything 10000 to the right, out of
  // any width used here.
  const Case cases[] = {
      {0, 1200, 0, main, {6, 7, 8}},
      {1, 1200, 924, {6, 7, 8, 9, 10, 11, 12}, {6, 7, 8, 9}},
      {2, 1200, 1396, {9, 10, 11, 12, 13}, {9}},
      {3, 1200, 1868, {12, 13}, {}},
      {4, 1200, 2340, {13, 14}, {}},
      {5, 1200, 3294, {14}, {}},
      {6, 1200, 4248, {}, {}},
      {7, 1200, 0, main, {6, 7, 8}},
      {100, 1200, -10000, {}, {}},
      // Views without an offset of their own lay out as view 0.
      {8, 1200, 0, main, {6, 7, 8}},
      {-1, 1200, 0, main, {6, 7, 8}},
      {99, 1200, 0, main, {6, 7, 8}},
      // The envelope column at 928 is inside a window exactly 928 wide, not 927.
      {0, 928, 0, main, {6, 7, 8}},
      {0, 927, 0, {1, 2, 3, 4, 5, 15, 16}, {}},
      {1, 1024, 924, {6, 7, 8, 9, 10, 11, 12}, {6, 7, 8, 9}},
      {1, 947, 924, {6, 7, 8, 9, 10, 11}, {6, 7, 8, 9}},
      {4, 1254, 2340, {13, 14}, {}},
  };
  for (const Case &c : cases) {
    const Layout l = Arrange(c.view, 0, c.width);
    EXPECT_EQ(l.offset, c.offset) << "view " << c.view;
    EXPECT_EQ(ShownPanels(l), c.panels) << "view " << c.view << " width " << c.width;
    // A graph follows its panel and not its own left edge: at width 928 graphs 6 to 8 count as
    // shown, although graph 8 starts at 1168.
    EXPECT_EQ(ShownEnvelopes(l), c.envelopes) << "view " << c.view << " width " << c.width;
  }
}

TEST(ViewLayout, PlacesPanelsAndEnvelopeGraphs) {
  const Layout v0 = Arrange(0, 0, 1200);
  // The graph sits 240 right of and 8 below the corner of its panel: 928 + 240 = 1168. In view 1
  // the same distances give 4 + 240 = 244 and 390 + 8 = 398 for graph 6.
  EXPECT_EQ(v0.envelopes[8].left, 1168);
  EXPECT_EQ(v0.envelopes[8].top, 8);
  EXPECT_EQ(v0.envelopes[8].width, 218);
  EXPECT_EQ(v0.envelopes[8].height, 80);

  const Layout v1 = Arrange(1, 30, 1200);
  // Views 1 and 4 put their first column 4 pixels from the window's edge: 928 - 924 here, 2344 -
  // 2340 for panel 13 below. The second argument, 30, moves the tops only.
  EXPECT_EQ(v1.panels[8].left, 4);
  EXPECT_EQ(v1.panels[8].top, 30);
  EXPECT_EQ(v1.panels[7].top, 210);
  EXPECT_EQ(v1.panels[6].top, 390);
  EXPECT_EQ(v1.panels[9].left, 476);
  EXPECT_EQ(v1.panels[12].left, 948);
  EXPECT_EQ(v1.envelopes[6].left, 244);
  EXPECT_EQ(v1.envelopes[6].top, 398);
  // A hidden panel still gets its place, left of the window too.
  EXPECT_FALSE(v1.panels[1].shown);
  EXPECT_EQ(v1.panels[1].left, -920);

  const Layout v4 = Arrange(4, 0, 1200);
  EXPECT_EQ(v4.panels[13].left, 4);
  EXPECT_EQ(v4.panels[14].left, 958);
}

TEST(ViewLayout, ModulationRequestTogglesOnlyOutsideANestedLayout) {
  struct Case {
    std::int64_t current, requested;
    bool nested;
    std::int64_t view;
    bool toggle;
  };
  // Only a request for view 4 while 4 is current, outside a nested layout, turns into view 5. From
  // 5 the same request gives 4 again, so repeated requests alternate. Asking for view 2 while in 2
  // changes nothing.
  const Case cases[] = {
      {4, 4, false, 5, true}, {4, 4, true, 4, false}, {5, 4, false, 4, false},
      {0, 4, false, 4, false}, {2, 2, false, 2, false}, {4, 3, false, 3, false},
  };
  for (const Case &c : cases) {
    const Resolved r = Resolve(c.current, c.requested, c.nested);
    EXPECT_EQ(r.view, c.view);
    EXPECT_EQ(r.toggle, c.toggle);
  }
  // With the flag clear, views 0 and 7 move the tab bar, while -1, 8 and 100 just outside or far
  // from them do not; with it set, view 5 leaves the bar alone.
  EXPECT_TRUE(MovesTabBar(0, false));
  EXPECT_TRUE(MovesTabBar(7, false));
  EXPECT_FALSE(MovesTabBar(5, true));
  EXPECT_FALSE(MovesTabBar(8, false));
  EXPECT_FALSE(MovesTabBar(100, false));
  EXPECT_FALSE(MovesTabBar(-1, false));
}

TEST(ViewLayout, LastChangedGroupsHaveTheirViews) {
  // Indexed by group number. -1 means that the group has no view, as for group 0, group 14 and
  // those from 16 on; a negative group is answered the same way instead of being used as an index.
  const std::int64_t views[19] = {-1, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 3, 4, -1, 0, -1, -1, -1};
  for (int g = 0; g <= 18; ++g) EXPECT_EQ(ViewOfGroup(g), views[g]) << "group " << g;
  EXPECT_EQ(ViewOfGroup(-3), -1);
}
