#pragma once

namespace vez3 {

// The arithmetic of the sequencer's value lanes: one bar per step, the value
// from the pointer's height, in single precision as the lanes always kept it.
namespace ValueLanes {

// The highest value of a track lane: notes 127, durations 255, ratchets 7;
// a parameter track by its destination d: below 100 1022 (16-bit), below 108
// 255, else 120.
float TrackMax(int track, int destination);
// The value a pointer height gives on a track lane of height h: above the
// lane the maximum, below it 0.
int getYValue(int y, int h, float max);
// The velocity a pointer height gives: 127 - y, one per pixel.
int getValue(int y, int h);

// A rectangle in a 30-pixel cell, its height never negative.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect &) const = default;
};
struct TrackCell {
  bool bar = false;
  Rect rect;
  bool centreLine = false; // the 16-bit tracks' zero line at h / 2
};
// A track lane's step of value v (no bar for 0).
TrackCell TrackBar(int v, int h, float max);

struct VelCell {
  bool bar = false;
  Rect rect;
  bool separator = false;
};
// A velocity lane's step: S the velocity of its note's first step, tied when
// it continues the note before, last when no later step continues it.
VelCell VelBar(int S, int h, bool tied, bool last);

} // namespace ValueLanes
} // namespace vez3
