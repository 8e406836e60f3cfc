/*
 * Maps pixels to piano keys, tracks the keys a mouse gesture holds down, and converts wheel drags
 * to values. A press or drag goes through PianoZone, raises Key_ON and then marks the key in KON;
 * MouseUp clears the marks and raises Key_OFF. LastN keeps a drag within one key from striking it
 * repeatedly. WheelValue stands apart and needs its heights from Open before its drag scale fits
 * the control.
 */
#include "core/keyboard/GrandPianoKeys.h"

#include <cmath>

#include "core/midi/Call.h"

namespace vez3::GrandPianoKeys {

namespace {
constexpr int kOffset[12] = {0, 11, 18, 32, 36, 54, 65, 72, 84, 90, 104, 108};
constexpr int kBlack[5] = {1, 3, 6, 8, 10};
constexpr int kWhite[7] = {0, 2, 4, 5, 7, 9, 11};
bool Inside(int x, int y, int width) { return x >= 0 && x <= width - 1 && y >= 0 && y <= kPressBottom; }
} // namespace

int kLeft(int key) { return key < 0 ? 0 : kOctaveWidth * (key / 12) + kOffset[key % 12]; }
int kIndex(int key) { return key < 0 ? 0 : key % 12; }
bool IsBlack(int kind) { return kind == 1 || kind == 3 || kind == 6 || kind == 8 || kind == 10; }

int PianoZone(int x, int y) {
  const int octave = static_cast<int>(std::trunc(x / 126.0));
  const int offset = x - kOctaveWidth * octave;
  int result = -1;
  if (y < kBlackBottom) {
    for (int k : kBlack) {
      const int low = (k == 1) ? kOffset[1] - 2 : kOffset[k] - 1;
      if (low < offset && offset < kOffset[k] + 11) result = 12 * octave + k;
    }
  }
  // From x 0 on, a black hit is at least 1, so a smaller result means none was found. At x 140 the
  // offset is 14: y 10 gives key 13, y 70 falls through to key 12.
  if (result < 1) {
    for (int k : kWhite)
      if (kOffset[k] - 1 < offset && offset < kOffset[k] + kWhiteWidth) result = 12 * octave + k;
  }
  return result;
}

bool Gesture::MouseDown(int x, int y, int width) {
  if (!Inside(x, y, width)) return false;
  xqx = x;
  const int key = PianoZone(x, y);
  if (key < 0 || key >= kKeys) return false;
  if (key != LastN) {
    Call(Key_ON, key);
    PaintKeyDN(key, true);
  }
  return true;
}

// Only sideways movement counts. Keys passed over stay down until MouseUp.
void Gesture::MouseDrag(int x, int y, int width) {
  if (!DragMe || x == xqx) return;
  if (!Inside(x, y, width)) return;
  xqx = x;
  const int key = PianoZone(x, y);
  if (key == LastN || key < 0 || key >= kKeys) return;
  Call(Key_ON, key);
  PaintKeyDN(key, true);
}

void Gesture::MouseUp() {
  for (int key = 0; key < kKeys; ++key) {
    if (!KON[key]) continue;
    // No refresh per key, since the one reDraw after the loop repaints them all.
    PaintKeyUP(key, false);
    Call(Key_OFF, key);
  }
  Call(reDraw);
  // Inside rejects negative x, so the next drag position always differs from this.
  xqx = -1;
}

void Gesture::PaintKeyDN(int key, bool refresh) {
  if (key < 0 || key >= kKeys) return;
  LastN = key;
  KON[key] = true;
  Call(DrawKey, key, true, refresh);
}

void Gesture::PaintKeyUP(int key, bool refresh) {
  if (key < 0 || key >= kKeys) return;
  KON[key] = false;
  LastN = -1;
  Call(DrawKey, key, false, refresh);
}

} // namespace vez3::GrandPianoKeys

namespace vez3 {

void WheelValue::Open(int height, int thumbHeight) {
  height_ = height;
  thumbHeight_ = thumbHeight;
  // SetValue ignores negative values for redrawing, so -99 makes the first real value count as
  // new.
  mValue = -99;
  Value = Min;
  SetMinMax(Min, Max);
}

void WheelValue::SetMinMax(int min, int max) {
  Min = min;
  Max = max;
  // A travel of no pixels (a thumb as tall as the slot) would divide by zero:
  // the range is then 0 and every drag gives Max.
  const int travel = height_ - thumbHeight_;
  Range = travel > 0 ? static_cast<float>(static_cast<double>(Max - Min) / travel) : 0.0f;
  if (CntType == 31) SetValue(64);
}

bool WheelValue::SetValue(int v) {
  Value = v;
  if (v < 0 || v == mValue) return false;
  mValue = v;
  return true;
}

bool WheelValue::Drag(int y) {
  const int t = y - 10 < 0 ? 0 : y - 10;
  // With 0-127 and 64 pixels of travel, Range is 1.984375: y 42 gives t 32, floor 63 and value 64.
  int v = Min + Max - static_cast<int>(std::floor(t * static_cast<double>(Range)));
  if (v > Max) v = Max;
  if (v < Min) v = Min;
  if (v == mValue) return false;
  SetValue(v);
  return true;
}

bool WheelValue::Increment(int step) {
  const int v = Value + step;
  if (v < Min || v > Max || v == mValue) return false;
  // mValue stays behind, so a later SetValue with this same number still asks for a redraw.
  Value = v;
  return true;
}

double WheelValue::ThumbTop() const {
  if (Range == 0.0f) return 0.0;
  return (Max - Value) / static_cast<double>(Range);
}

} // namespace vez3
