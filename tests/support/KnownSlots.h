#pragma once
// For tests of what the editor does with programs it knows: every bank slot
// as the bank store holds it, as if each had been read from the synthesizer
// in this run (what a slot the editor does not know waits for is tested on
// its own).
#include "core/midi/SlotAnswers.h"

namespace vez3::sim {

inline void KnowEverySlot() {
  for (int b = 0; b < 8; ++b)
    for (int p = 0; p < 128; ++p) SlotAnswers::Answered(b, p);
}

} // namespace vez3::sim
