/*
 * Converts between slider positions and pixels, with Units as the shared scale, so that drawing
 * the thumb and dragging it agree.
 */
#include "core/sequencer/controls/ScrollMath.h"

#include <algorithm>

namespace vez3::ScrollMath {

float Units(int length, int max) {
  if (max < 1) return 0.0f;
  return static_cast<float>(static_cast<double>(length - 96) / max);
}

int ThumbTop(int value, int length, int max) {
  const double u = Units(length, max);
  return static_cast<int>(value * u + kArrow);
}

Zone ZoneAt(int c, int length, int thumbTop) {
  if (c < kArrow) return Zone::Decrement;
  if (c > length - kArrow) return Zone::Increment;
  if (c < thumbTop) return Zone::PageBack;
  if (c > thumbTop + kThumb) return Zone::PageForward;
  return Zone::Thumb;
}

int DragPosition(int c, int length, int max) {
  const float u = Units(length, max);
  // Also covers a length of 96 or less, where the thumb has no room to travel.
  if (u <= 0.0f) return 0;
  // 48 is the arrow plus half the thumb. With length 296 and max 100, u is 2: position 10 puts the
  // thumb at 38, and its centre, 68, gives 10 again.
  const float p = static_cast<float>(c - 48);
  const float q = p / u;
  return static_cast<int>(q);
}

int Increased(int value, int step, int max) {
  if (max < 1) return std::clamp(value, 0, std::max(0, max));
  return std::clamp(value + step, 0, max);
}

} // namespace vez3::ScrollMath
