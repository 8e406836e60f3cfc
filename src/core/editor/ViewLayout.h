#pragma once
#include <array>
#include <cstdint>

namespace vez3 {

namespace Zaz_2_Module {
// The parameter area's current view (0 at start); only the area's layout writes it.
extern std::int64_t DispIndex;
} // namespace Zaz_2_Module

// The voice editor's strip of section panels and its views: where each panel
// stands, which are shown in a main window of a given width, where the
// envelope graphs go, and which view brings up a section. Plain arithmetic;
// the parameter area applies it.
namespace ViewLayout {

inline constexpr int kSlots = 29;         // layout slots 0-28; 1-17 are assigned
inline constexpr int kPanels = 16;        // panels 1-16
inline constexpr std::int64_t kNoView = 100;
inline constexpr std::int64_t kModsView = 4;   // modulation 1 - 16
inline constexpr std::int64_t kMods2View = 5;  // modulation 17 - 32
inline constexpr int kEnvLeft = 240, kEnvTop = 8, kEnvWidth = 218, kEnvHeight = 80;
// The envelope graphs in the order the layout places them.
inline constexpr std::array<int, 4> kEnvOrder{7, 6, 8, 9};

struct Point {
  std::int64_t left = 0;
  std::int64_t top = 0;
};
using Strip = std::array<Point, kSlots>;

// The vertical offset of the rows: EditTop while the side panel's scroll bar
// is in use (EditResize), else 0.
std::int64_t VerticalOffset(bool editResize, std::int64_t editTop);
// Slots 1-17 for vertical offset t; slots 0 and 18-28 stay at (0, 0).
Strip MakeStrip(std::int64_t t);
// How far the strip is shifted left for a view: views 1-6 bring a slot's left
// edge to 4, view 7 uses slot 0, view 100 moves everything away (-10000),
// every other view is 0.
std::int64_t ViewOffset(std::int64_t view, const Strip &strip);

struct PanelPlace {
  std::int64_t left = 0;
  std::int64_t top = 0;
  bool shown = false;
};
struct EnvPlace {
  bool shown = false;
  std::int64_t left = 0, top = 0, width = kEnvWidth, height = kEnvHeight;
};
struct Layout {
  std::int64_t offset = 0;
  std::array<PanelPlace, kPanels + 1> panels{}; // 1-16
  std::array<EnvPlace, 10> envelopes{};         // 6-9
};
// The places for a view in a main window `windowWidth` wide: a panel is shown
// when its left edge lies within 0..windowWidth; an envelope graph is shown
// with its panel, at the panel's left + 240, top + 8, 218 x 80.
Layout Arrange(std::int64_t view, std::int64_t t, std::int64_t windowWidth);

// The view that a request shows: a request for the modulation view while it
// is shown (and the request is not a nested one, made while a layout runs)
// shows the second modulation view instead and counts as a toggle.
struct Resolved {
  std::int64_t view = 0;
  bool toggle = false;
};
Resolved Resolve(std::int64_t current, std::int64_t requested, bool nested);

// Whether a layout of the view moves the section tab bar's scroll bar.
bool MovesTabBar(std::int64_t view, bool toggle);

// The view that holds a group's panel for "last changed", or -1 for a group
// without one (14, 16, 17, 0 and the rest).
std::int64_t ViewOfGroup(std::int64_t group);

} // namespace ViewLayout
} // namespace vez3
