#include "core/midi/Key_Piano_Module.h"

namespace vez3::Key_Piano_Module {

int MIDI_CH = 0;
bool VPiano_Win = false;

void Reset() {
  MIDI_CH = 0;
  VPiano_Win = false;
}

} // namespace vez3::Key_Piano_Module
