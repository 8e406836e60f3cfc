#pragma once
#include <optional>

// Where the pieces of the main window go, from the window's size and the
// widths of its two side panels: plain arithmetic, no window involved.
namespace vez3::MainLayout {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect &) const = default;
};

// The top strip's height; the content area starts below it.
inline constexpr int kStripHeight = 100;
// The width of each side panel.
inline constexpr int kWoodWidth = 22;
// The content area's least size at which every view that is not a paged
// strip shows each of its controls whole: the program genetics' X-Y pad ends
// 1115 pixels right of the area's left edge, the morpher's X-Y pad 607 below
// the strip. The main window's default size is that area with the side
// panels and the strip around it (its menu bar comes on top).
inline constexpr int kWholeViewsWidth = 1115;
inline constexpr int kWholeViewsHeight = 607;
inline constexpr int kDefaultWidth = kWholeViewsWidth + 2 * kWoodWidth;
inline constexpr int kDefaultHeight = kStripHeight + kWholeViewsHeight;
// The voice editor's rows of group panels are this high in all; lower
// content areas page them with the right side panel's bar.
inline constexpr int kVoiceHeight = 540;
// The right side panel's bar: its top, the room kept below it, the least
// length it is shown with, and the panel height from which it is not needed.
inline constexpr int kBarTop = 99;
inline constexpr int kBarBottomRoom = 20;
inline constexpr int kBarLeastLength = 40;
inline constexpr int kBarNeededBelow = 640;

// The content rectangle of a window W x H: left = the right panel's width,
// top 100, width W - 2 x the left panel's width, height H - 100. A window
// lower than the strip gives height 0, never a negative one.
Rect ContentRect(int windowWidth, int windowHeight, int woodLWidth, int woodRWidth);
// The top strip: the content area's left and width, top 0, 100 high.
Rect StripRect(int windowWidth, int windowHeight, int woodLWidth, int woodRWidth);
// A side panel against its edge: type 0 left, any other right.
Rect WoodRect(int woodType, int windowWidth, int windowHeight);

// The right side panel's bar for a panel of this height: its new length when
// it is shown, nothing when it is hidden.
std::optional<int> WoodBarLength(int panelHeight);

// A view that needs more room than the content rectangle gives scrolls in
// it: a bar along the rectangle's foot when the view is wider than the
// rectangle, one along its right edge when it is higher, each taking its
// thickness from the room of the other direction. `view` is the part of the
// rectangle that shows the view; the view is laid out at `width` x `height`
// (its least size, or the view rectangle where that is larger); `rangeX` and
// `rangeY` are how far it scrolls (0 without a bar).
struct Scrolling {
  Rect view;
  int width = 0, height = 0;
  bool barX = false, barY = false;
  int rangeX = 0, rangeY = 0;
  Rect barXRect, barYRect;
  bool operator==(const Scrolling &) const = default;
};
// A least size of 0 (or less) in a direction never scrolls in it.
Scrolling Scroll(const Rect &content, int leastWidth, int leastHeight, int barThickness);

// The scroll offset of the bar's lower position for a window of this height:
// it lifts the rows by what the content area cannot show (0 when it shows all).
int LowerOffset(int windowHeight);

} // namespace vez3::MainLayout
