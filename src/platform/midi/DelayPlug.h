#pragma once

namespace vez3 {

// Waits the given number of seconds before it returns; the event loop does
// not run meanwhile. MIDI output keeps leaving: the output queue runs on its
// own thread. Zero, negative or not-a-number waits nothing.
void DelayPlug(double seconds);

} // namespace vez3
