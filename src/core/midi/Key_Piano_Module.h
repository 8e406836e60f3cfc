#pragma once

namespace vez3::Key_Piano_Module {

// The editor's global MIDI channel, 0 to 15 (0 is MIDI channel 1): parameter
// changes, notes, wheels, bank select and program change go out on it, and
// received notes are shown only on it.
extern int MIDI_CH;
// True once the "V-Piano" window has been opened; received notes are shown on
// its keys only then.
extern bool VPiano_Win;

void Reset();

} // namespace vez3::Key_Piano_Module
