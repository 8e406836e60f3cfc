/*
 * Holds the shared channel and keyboard settings; Reset repeats the initial values, so change both
 * together.
 */
#include "core/midi/Key_Piano_Module.h"

namespace vez3::Key_Piano_Module {

int MIDI_CH = 0;
bool VPiano_Win = false;
int MIDIVolume = 100;
int octave = 36;

void Reset() {
  MIDI_CH = 0;
  VPiano_Win = false;
  MIDIVolume = 100;
  octave = 36;
}

} // namespace vez3::Key_Piano_Module
