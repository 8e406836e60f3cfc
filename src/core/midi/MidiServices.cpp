#include "core/midi/MidiServices.h"

namespace vez3 {

namespace {
MidiServices gServices;
}

MidiServices &midiServices() { return gServices; }

void ResetMidiServices() { gServices = MidiServices{}; }

} // namespace vez3
