#pragma once
#include <cstdint>

// The arithmetic of the drawn controls: hit zones, thumb geometry, picture
// positions. Plain functions, so the rules can be checked without a screen.
namespace vez3::ControlGeometry {

using Rgb = std::uint32_t; // 0xRRGGBB, opaque

// ---- skinned push button ---------------------------------------------------

// A release clicks when 0 < x <= w and 0 <= y <= h: the first pixel column is
// outside, the column and row just past the right and bottom edges inside.
bool ButtonReleaseClicks(int x, int y, int w, int h);

// Where a caption starts: 0 when justific is 0, else centred, cut toward zero
// (negative when the caption is wider than the button).
int CaptionStart(std::int64_t justific, int width, int textWidth);

// The flat tab look by state; Down takes precedence over Value.
struct FlatLook {
  Rgb fill;
  Rgb outline;
  Rgb caption;
  bool bold;
};
FlatLook FlatTabLook(bool down, bool value);

// The screen position of a button's pop-up menu: its lower left corner, found
// from the pointer less the press position.
struct Point {
  int x;
  int y;
};
Point ButtonMenuPlace(int pointerX, int pointerY, int pressX, int pressY, int height);

// ---- arrow button ------------------------------------------------------------

// Strictly inside: the first pixel column and row are outside.
bool ArrowReleaseInside(int x, int y, int w, int h);

struct PointF {
  double x;
  double y;
};
// The 28 x 31 arrow centred, half pixels kept.
PointF ArrowPicturePlace(int w, int h);

// ---- LED check boxes ---------------------------------------------------------

// Top of the LED beside a caption: (height - 12) / 2 cut toward zero.
int LedCaptionTop(int height);
// A picture centred in a box, half pixels kept.
PointF CentredPicture(int boxW, int boxH, int picW, int picH);

// ---- drawn scroll bars -------------------------------------------------------

inline constexpr int kScrollEnd = 16;       // arrow zone at each end
inline constexpr int kThumbGeneral = 42;    // the general bar
inline constexpr int kThumbSectionBar = 60; // the section tab bar's bar

// Step size r: (length - 32 - thumb) / max, held in single precision.
// A bar with max 0 or less has no steps: r is 0 and the thumb stays at the start.
float StepSize(int length, int thumb, std::int64_t max);
// The thumb's offset inside the track: trunc(value x r).
int ThumbOffset(std::int64_t value, float r);
// The thumb's start in the bar's own coordinates: trunc(value x r + 16).
int ThumbTop(std::int64_t value, float r);

enum class ScrollZone { BackArrow, ForwardArrow, PageBack, PageForward, Thumb };
// The zone of a press at m along the axis; the first match decides.
ScrollZone HitZone(int m, int length, int breadth, int thumbTop, int thumb);
// The step of a zone: the arrows of a vertical bar step by largeChange, those
// of a horizontal bar by 1; pages step by largeChange; the thumb does not step.
std::int64_t ZoneStep(ScrollZone zone, bool vertical, std::int64_t largeChange);

// The position a thumb drag to m asks for (before clamping): the thumb's middle
// follows the mouse. Single precision at each step, as the bar computes it.
std::int64_t DragPosition(int m, int thumb, float r);

// One wheel event: a negative amount steps +1, a positive one -1, zero nothing.
std::int64_t WheelStep(int amount);

// value + delta, held to 0 .. max.
std::int64_t ClampedStep(std::int64_t value, std::int64_t delta, std::int64_t max);

// What a bar tied to a list derives from it: rows that fit = trunc(height /
// rowHeight); hidden when every row fits; max = rows + 1 - fit.
// A row height of 0 or less counts as no row fitting.
struct ListFit {
  std::int64_t max;
  bool visible;
};
ListFit FitToList(std::int64_t rowCount, int listHeight, int rowHeight);

} // namespace vez3::ControlGeometry
