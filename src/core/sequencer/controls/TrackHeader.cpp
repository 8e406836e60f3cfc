#include "core/sequencer/controls/TrackHeader.h"

namespace vez3::TrackHeader {

int DestinationParameter(int d) {
  struct Run {
    int first, last, offset;
  };
  // Consecutive destinations driving consecutive offsets.
  static constexpr Run kRuns[] = {
      {1, 3, 0},    {5, 7, 3},    {9, 10, 9},   {11, 13, 12}, {14, 16, 15},   {18, 22, 43},   {26, 27, 58},
      {28, 30, 66}, {31, 31, 296}, {40, 42, 90}, {44, 46, 93}, {48, 51, 126}, {53, 56, 138}, {58, 61, 142},
      {63, 66, 159}, {68, 99, 200},
  };
  for (const Run &r : kRuns)
    if (d >= r.first && d <= r.last) return r.offset + d - r.first;
  switch (d) {
  case 23: return 55; // Drive
  case 24: return 52; // Cutoff
  case 25: return 54; // Resonance
  default: break;
  }
  // The effect destinations alternate between the two effects.
  static constexpr int kEffects[] = {72, 82, 73, 83, 74, 84, 75, 85};
  if (d >= 32 && d <= 39) return kEffects[d - 32];
  return -1;
}

} // namespace vez3::TrackHeader
