/*
 * Keeps the single hook table; a reset assigns over it, so references held stay valid.
 */
#include "core/midi/MidiServices.h"

#include "core/app/Hooks.h"

namespace vez3 {

namespace {
MidiServices gServices;
}

MidiServices &midiServices() { return gServices; }
VEZ3_REGISTER_HOOKS("MidiServices", midiServices());

void ResetMidiServices() { gServices = MidiServices{}; }

} // namespace vez3
