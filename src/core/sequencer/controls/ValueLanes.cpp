/*
 * Converts pointer heights into step values and step values into the bar of a 30-pixel cell,
 * holding no state. TrackMax gives the maximum that getYValue and TrackBar scale by, and TrackBar
 * tells the 16-bit and ratchet lanes apart by that number alone, so 1022 and 7 must stay the same
 * in both.
 */
#include "core/sequencer/controls/ValueLanes.h"

#include <cstdlib>

namespace vez3::ValueLanes {

float TrackMax(int track, int destination) {
  switch (track) {
  case 0: return 127.0f;
  case 1: return 255.0f;
  case 2: return 7.0f;
  default: break;
  }
  if (destination < 100) return 1022.0f;
  if (destination < 108) return 255.0f;
  return 120.0f;
}

int getYValue(int y, int h, float max) {
  if (y > h) return 0;
  if (y < 0) return static_cast<int>(max);
  const double q = static_cast<float>(h / static_cast<double>(max));
  return static_cast<int>(max - y / q);
}

int getValue(int y, int h) {
  if (y > h) return 0;
  if (y < 0) return 127;
  return 127 - y;
}

TrackCell TrackBar(int v, int h, float max) {
  TrackCell c;
  if (v <= 0) return c;
  const double q = static_cast<float>(h / static_cast<double>(max));
  if (max == 1022.0f) {
    c.centreLine = true;
    // With h = 511 and v = 611, q is 0.5, t is -50 and mid 255, so the bar starts at 205 and is 50
    // high.
    const int mid = h / 2;
    const int t = static_cast<int>((511 - v) * q);
    c.bar = t != 0;
    // Above the centre for values over 511: the rectangle turned right way up.
    c.rect = t >= 0 ? Rect{8, mid, 14, t} : Rect{8, mid + t, 14, -t};
    return c;
  }
  const int barH = static_cast<int>((max == 7.0f ? v + 1 : v) * q);
  c.bar = barH > 0;
  c.rect = {8, h - barH, 14, barH};
  return c;
}

VelCell VelBar(int S, int h, bool tied, bool last) {
  VelCell c;
  if (S == 0) return c;
  const double q = static_cast<float>(h / 127.0);
  const int barH = static_cast<int>(S * q);
  c.bar = true;
  c.separator = last;
  // A tied cell starts at 0 and an untied one at 8, but both reach 30 unless last, so a held
  // note's bars join.
  if (!tied) c.rect = {8, h - barH, last ? 14 : 22, barH};
  else c.rect = {0, h - barH, last ? 22 : 30, barH};
  return c;
}

} // namespace vez3::ValueLanes
