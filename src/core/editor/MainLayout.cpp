/*
 * Computes the window's rectangles and scroll ranges from sizes passed in, keeping no state
 * between calls. The strip takes its left and width from the content rectangle, so the two stay
 * aligned, and Scroll divides such a rectangle between a view and its bars.
 */
#include "core/editor/MainLayout.h"

#include <algorithm>

namespace vez3::MainLayout {

Rect ContentRect(int windowWidth, int windowHeight, int woodLWidth, int woodRWidth) {
  return {woodRWidth, kStripHeight, std::max(0, windowWidth - 2 * woodLWidth),
          std::max(0, windowHeight - kStripHeight)};
}

Rect StripRect(int windowWidth, int windowHeight, int woodLWidth, int woodRWidth) {
  Rect content = ContentRect(windowWidth, windowHeight, woodLWidth, woodRWidth);
  return {content.left, 0, content.width, kStripHeight};
}

Rect WoodRect(int woodType, int windowWidth, int windowHeight) {
  return {woodType == 0 ? 0 : windowWidth - kWoodWidth, 0, kWoodWidth, std::max(0, windowHeight)};
}

std::optional<int> WoodBarLength(int panelHeight) {
  if (panelHeight >= kBarNeededBelow) return std::nullopt;
  // A height of 300 gives 300 - 99 - 20 = 181. At 159 the result is 40, which is not above the
  // least length, so the bar is hidden.
  int length = panelHeight - kBarTop - kBarBottomRoom;
  if (length > kBarLeastLength) return length;
  return std::nullopt;
}

Scrolling Scroll(const Rect &content, int leastWidth, int leastHeight, int barThickness) {
  Scrolling s;
  // A bar in one direction takes room from the other, which may then need a bar too.
  s.barX = leastWidth > content.width;
  s.barY = leastHeight > content.height - (s.barX ? barThickness : 0);
  // Asked again because barY may just have taken width. A 1000 x 600 content with a least size of
  // 1000 x 650 and bars of 16 needs barY, which leaves 984 and so needs barX too.
  s.barX = s.barX || leastWidth > content.width - (s.barY ? barThickness : 0);
  s.view = {content.left, content.top, std::max(0, content.width - (s.barY ? barThickness : 0)),
            std::max(0, content.height - (s.barX ? barThickness : 0))};
  s.width = std::max(s.view.width, leastWidth);
  s.height = std::max(s.view.height, leastHeight);
  s.rangeX = s.width - s.view.width;
  s.rangeY = s.height - s.view.height;
  if (s.barX) s.barXRect = {s.view.left, s.view.top + s.view.height, s.view.width, barThickness};
  if (s.barY) s.barYRect = {s.view.left + s.view.width, s.view.top, barThickness, s.view.height};
  return s;
}

int LowerOffset(int windowHeight) {
  // A window 500 high shows 400 of the 540 pixels, giving -140. From 640 up the result is 0.
  return std::min(0, std::max(0, windowHeight - kStripHeight) - kVoiceHeight);
}

} // namespace vez3::MainLayout
