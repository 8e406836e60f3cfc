#pragma once

namespace vez3::Key_Piano_Module {

// The editor's global MIDI channel, 0 to 15 (0 is MIDI channel 1): parameter
// changes, notes, wheels, bank select and program change go out on it, and
// received notes are shown only on it.
extern int MIDI_CH;
// True once the "V-Piano" window has been opened; received notes are shown on
// its keys only then.
extern bool VPiano_Win;
// The note velocity of the virtual and computer keyboards, 1 to 127.
extern int MIDIVolume;
// The note offset of the computer keyboard.
extern int octave;

void Reset();

} // namespace vez3::Key_Piano_Module
