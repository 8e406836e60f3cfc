#pragma once
#include <functional>

// The drawn piano keyboard's geometry, hit zones and mouse gestures, without
// drawing: key 0 is the C at the left edge, 12 keys to the 126-pixel octave;
// keys 0 to 127 are reported.
namespace vez3::GrandPianoKeys {

constexpr int kOctaveWidth = 126;
constexpr int kWhiteWidth = 18;
constexpr int kBlackBottom = 63;   // black zones cover y 0 to 62
constexpr int kPressBottom = 95;   // presses are taken down to y 95
constexpr int kKeys = 128;

// Left edge of a key in pixels and its kind (semitone 0 to 11); keys 0 to 155.
int kLeft(int key);
int kIndex(int key);
bool IsBlack(int kind);
// The key under a point, or -1 (only for a negative x); may exceed 127 when
// the control is wider than 128 keys.
int PianoZone(int x, int y);

// Pressed state and gestures. The owner is told what to draw and which keys
// were struck and released.
class Gesture {
public:
  // Raised before a struck key is drawn pressed / after a released key is drawn up.
  std::function<void(int key)> Key_ON;
  std::function<void(int key)> Key_OFF;
  // Draw one key pressed or released; refresh asks for its rectangle to be repainted.
  std::function<void(int key, bool down, bool refresh)> DrawKey;
  // Repaint the whole control once.
  std::function<void()> reDraw;

  bool DragMe = true;
  int xqx = 0;
  int LastN = -1;
  bool KON[228] = {};

  // A press at (x, y) on a control of this width; true when it was on a key 0-127.
  bool MouseDown(int x, int y, int width);
  void MouseDrag(int x, int y, int width);
  // Releases every key drawn down, in ascending order, then repaints once.
  void MouseUp();
  void PaintKeyDN(int key, bool refresh);
  void PaintKeyUP(int key, bool refresh);
};

} // namespace vez3::GrandPianoKeys

// The wheel control's value and drag mapping: kinds 30 (modulation) and 31
// (pitch, set to 64 whenever its range is set).
namespace vez3 {

class WheelValue {
public:
  int Value = 0;
  int Min = 0;
  int Max = 127;
  int mValue = -99;
  float Range = 0.0f; // value units per pixel of thumb travel
  int CntType = 30;

  // Opening: value at Min, nothing drawn yet, the range from the control's
  // and the thumb's heights.
  void Open(int height, int thumbHeight);
  void SetMinMax(int min, int max);
  // Sets the value; true when it must be redrawn (a new non-negative value).
  bool SetValue(int v);
  // A drag step at y; true when the value changed (the owner raises ValueChanged).
  bool Drag(int y);
  // Moves the value by a step within the range; true when it changed.
  bool Increment(int step);
  // Top of the thumb for the current value.
  double ThumbTop() const;

private:
  int height_ = 90;
  int thumbHeight_ = 0;
};

} // namespace vez3
