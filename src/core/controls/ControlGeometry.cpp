/*
 * Computes hit zones, picture positions and scroll-bar positions from plain numbers and keeps no
 * state. For a bar, StepSize gives the pixels per step; ThumbOffset and ThumbTop multiply a value
 * by it, and DragPosition divides by it to get from a pixel back to a value. HitZone and ZoneStep
 * turn a press into a signed step, which ClampedStep can apply within the range.
 */
#include "core/controls/ControlGeometry.h"

#include <cmath>
#include <limits>

namespace vez3::ControlGeometry {

namespace {
// Cut toward zero, saturated so a wild value cannot overflow.
template <class Int> Int Trunc(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
  // Limits are tested before the cast because converting an out-of-range double to an integer is
  // undefined. The 64-bit maximum rounds up to 2^63 as a double, so >= is needed to catch it.
  if (v <= lo) return std::numeric_limits<Int>::min();
  if (v >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(std::trunc(v));
}
} // namespace

bool ButtonReleaseClicks(int x, int y, int w, int h) { return x > 0 && x <= w && y >= 0 && y <= h; }

int CaptionStart(std::int64_t justific, int width, int textWidth) {
  if (justific == 0) return 0;
  return (width - textWidth) / 2; // integer division cuts toward zero
}

FlatLook FlatTabLook(bool down, bool value) {
  if (down) return {0x000000, 0xDFDFDF, 0xF4F4F4, value};
  if (value) return {0x494949, 0xFFFFFF, 0xFFFFFF, true};
  return {0x000000, 0xC0C0C0, 0xB0B0B0, false};
}

Point ButtonMenuPlace(int pointerX, int pointerY, int pressX, int pressY, int height) {
  // Pointer less press is the button's top left corner: pointer (500, 300), press (10, 5) and
  // height 20 give (490, 315).
  return {pointerX - pressX, pointerY - pressY + height};
}

bool ArrowReleaseInside(int x, int y, int w, int h) { return x > 0 && x < w && y > 0 && y < h; }

PointF ArrowPicturePlace(int w, int h) { return {(w - 28) / 2.0, (h - 31) / 2.0}; }

int LedCaptionTop(int height) { return (height - 12) / 2; }

PointF CentredPicture(int boxW, int boxH, int picW, int picH) {
  return {(boxW - picW) / 2.0, (boxH - picH) / 2.0};
}

float StepSize(int length, int thumb, std::int64_t max) {
  if (max <= 0) return 0.0f;
  // Length 200 and thumb 42 leave 200 - 32 - 42 = 126 pixels of travel; with max 63 each step is 2
  // pixels.
  const double travel = static_cast<double>(length) - 2 * kScrollEnd - thumb;
  return static_cast<float>(travel / static_cast<double>(max));
}

int ThumbOffset(std::int64_t value, float r) {
  return Trunc<int>(static_cast<double>(value) * static_cast<double>(r));
}

int ThumbTop(std::int64_t value, float r) {
  return Trunc<int>(static_cast<double>(value) * static_cast<double>(r) + kScrollEnd);
}

ScrollZone HitZone(int m, int length, int breadth, int thumbTop, int thumb) {
  // Arrows are tested first, so they win where the thumb overlaps them. Both thumb edges count as
  // thumb: top 50 and length 42 take 50 through 92.
  if (m < breadth) return ScrollZone::BackArrow;
  if (m > length - breadth) return ScrollZone::ForwardArrow;
  if (m < thumbTop) return ScrollZone::PageBack;
  if (m > thumbTop + thumb) return ScrollZone::PageForward;
  return ScrollZone::Thumb;
}

std::int64_t ZoneStep(ScrollZone zone, bool vertical, std::int64_t largeChange) {
  switch (zone) {
  case ScrollZone::BackArrow: return vertical ? -largeChange : -1;
  case ScrollZone::ForwardArrow: return vertical ? largeChange : 1;
  case ScrollZone::PageBack: return -largeChange;
  case ScrollZone::PageForward: return largeChange;
  case ScrollZone::Thumb: return 0;
  }
  return 0;
}

std::int64_t DragPosition(int m, int thumb, float r) {
  if (r == 0.0f) return 0; // a bar without steps stays at the start
  // With thumb 42 and r 2, a drag to 77 gives 77 - 16 - 21 = 40 pixels, so position 20.
  const float s = static_cast<float>(m - kScrollEnd - thumb / 2);
  const float q = static_cast<float>(static_cast<double>(s) / static_cast<double>(r));
  return Trunc<std::int64_t>(q);
}

std::int64_t WheelStep(int amount) {
  if (amount < 0) return 1;
  if (amount > 0) return -1;
  return 0;
}

std::int64_t ClampedStep(std::int64_t value, std::int64_t delta, std::int64_t max) {
  // Saturating add: the owner may have written any value.
  std::int64_t n;
  // A sum overflows only when both operands have the same sign, so the sign of delta tells which
  // end to saturate to.
  if (__builtin_add_overflow(value, delta, &n))
    n = delta > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  if (n < 0) return 0;
  if (n > max) return max;
  return n;
}

ListFit FitToList(std::int64_t rowCount, int listHeight, int rowHeight) {
  const std::int64_t last = rowCount - 1;
  // 100 rows of 46 pixels in a height of 460: last is 99, fit is 10, so max is 91 and the bar
  // shows. With 10 rows last is 9, below fit, and it hides.
  const std::int64_t fit = rowHeight > 0 ? Trunc<std::int64_t>(static_cast<double>(listHeight) / rowHeight) : 0;
  return {last - fit + 2, !(last < fit)};
}

} // namespace vez3::ControlGeometry
