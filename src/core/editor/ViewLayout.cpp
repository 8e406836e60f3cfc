/*
 * Places the voice editor's panels on one long strip and selects a view by sliding that strip
 * sideways. Arrange builds the strip, looks up the view's offset, subtracts it from each panel and
 * then hangs the envelope graphs on the results. Resolve and ViewOfGroup only choose view numbers;
 * DispIndex is defined here but not read or written by these functions.
 */
#include "core/editor/ViewLayout.h"

namespace vez3 {

namespace Zaz_2_Module {
std::int64_t DispIndex = 0;
} // namespace Zaz_2_Module

namespace ViewLayout {

namespace {

constexpr int kGap = 4;
constexpr std::int64_t kAway = -10000;

} // namespace

std::int64_t VerticalOffset(bool editResize, std::int64_t editTop) { return editResize ? editTop : 0; }

Strip MakeStrip(std::int64_t t) {
  Strip s{};
  // The first column: oscillators, glide, miscellaneous on top; mixer,
  // filter, feedback, arpeggiator below, each 4 pixels after the previous.
  s[1] = {4, t};
  s[16] = {572, t};
  s[3] = {750, t};
  s[2] = {4, t + 270};
  s[4] = {308, t + 270};
  s[5] = {572, t + 270};
  s[15] = {682, t + 270};
  // Envelope and effect columns: three panels of 176 stacked 180 apart.
  s[8] = {928, t};
  s[7] = {928, t + 180};
  s[6] = {928, t + 360};
  s[9] = {1400, t};
  s[10] = {1400, t + 180};
  s[11] = {1400, t + 360};
  s[12] = {1872, t};
  s[13] = {2344, t};
  s[14] = {3298, t};
  s[17] = {4252, t};
  return s;
}

std::int64_t ViewOffset(std::int64_t view, const Strip &strip) {
  switch (view) {
  // The panel named here ends up 4 pixels from the left edge. View 1 has offset 928 - 4 = 924,
  // which puts panel 7 at 4 and panel 9 at 1400 - 924 = 476.
  case 1: return strip[7].left - kGap;
  case 2: return strip[10].left - kGap;
  case 3: return strip[12].left - kGap;
  case 4: return strip[13].left - kGap;
  case 5: return strip[14].left - kGap;
  case 6: return strip[17].left - kGap;
  case 7: return strip[0].left;
  // Subtracting a negative offset pushes the panels right: panel 1 lands at 10004.
  case kNoView: return kAway;
  default: return 0;
  }
}

Layout Arrange(std::int64_t view, std::int64_t t, std::int64_t windowWidth) {
  const Strip strip = MakeStrip(t);
  Layout out;
  out.offset = ViewOffset(view, strip);
  for (int i = 1; i <= kPanels; ++i) {
    const std::int64_t x = strip[static_cast<std::size_t>(i)].left - out.offset;
    // Only the left edge counts. A panel that starts left of 0 is hidden whole, while one that
    // starts inside the window and runs past its right edge is shown.
    out.panels[static_cast<std::size_t>(i)] = {x, strip[static_cast<std::size_t>(i)].top,
                                               !(x < 0 || x > windowWidth)};
  }
  // Runs after the panel loop because each graph copies its panel's final place and visibility.
  for (int k : kEnvOrder) {
    const PanelPlace &p = out.panels[static_cast<std::size_t>(k)];
    EnvPlace &e = out.envelopes[static_cast<std::size_t>(k)];
    e.shown = p.shown;
    e.left = p.left + kEnvLeft;
    e.top = p.top + kEnvTop;
  }
  return out;
}

Resolved Resolve(std::int64_t current, std::int64_t requested, bool nested) {
  // Repeated requests for view 4 alternate: from 4 they lead to 5, and from 5 back to 4.
  if (current == kModsView && requested == kModsView && !nested) return {kMods2View, true};
  return {requested, false};
}

bool MovesTabBar(std::int64_t view, bool toggle) { return view >= 0 && view <= 7 && !toggle; }

std::int64_t ViewOfGroup(std::int64_t group) {
  switch (group) {
  case 1: case 2: case 3: case 4: case 5: case 6: case 15: return 0;
  case 7: case 8: return 1;
  case 9: case 10: case 11: return 2;
  case 12: return 3;
  case 13: return 4;
  default: return -1;
  }
}

} // namespace ViewLayout
} // namespace vez3
