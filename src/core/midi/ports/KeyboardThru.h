#pragma once
#include "core/model/Bytes.h"

namespace vez3::KeyboardThru {

// What happens to one message (or packet) played on the keyboard controller.
struct Outcome {
  bool pass = false;     // sent on to the synthesizer unchanged
  int noteOn = -1;       // key shown pressed on the V-Piano (-1 none)
  int noteOff = -1;      // key shown released on the V-Piano (-1 none)
  bool keyboardLamp = false;
};

// Channel messages always pass and light the keyboard lamp; notes on the
// editor's channel are shown on the V-Piano once it has been opened (a note on
// with velocity 0 is a release, as keyboards send it with running status).
// Clock and the other system messages pass only with clock thru on; system
// exclusive (F0, F7) never passes. Only the first message of a packet counts.
Outcome Rules(const Bytes &packet, bool clockOn, bool pianoOpened, int editorChannel);

} // namespace vez3::KeyboardThru
