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
  int length = panelHeight - kBarTop - kBarBottomRoom;
  if (length > kBarLeastLength) return length;
  return std::nullopt;
}

int LowerOffset(int windowHeight) {
  return std::min(0, std::max(0, windowHeight - kStripHeight) - kVoiceHeight);
}

} // namespace vez3::MainLayout
