/*
 * Builds note names by floor division, so that names run on without a break below note 0.
 */
#include "core/keyboard/CaptionModule.h"

namespace vez3::CaptionModule {

std::string KeyListCol(std::int64_t note) {
  static constexpr const char *kNames[12] = {"C", "C#", "D", "D#", "E", "F",
                                             "F#", "G", "G#", "A", "A#", "B"};
  std::int64_t octave = note / 12;
  std::int64_t k = note % 12;
  // C++ division truncates toward zero: -13 gives octave -1 and remainder -1, corrected here to -2
  // and 11, "B-2".
  if (k < 0) {
    k += 12;
    --octave;
  }
  return std::string(kNames[k]) + std::to_string(octave);
}

} // namespace vez3::CaptionModule
