#pragma once

namespace vez3::ui {

// The last step of the start-up: connects the MIDI back ends and the set-up
// window to the transport, reads the MIDI settings file, opens the saved
// ports and starts the one-time port search.
void StartMidi();

// At quit, once the user confirmed: saves the port choice and closes the ports.
void StopMidi();

} // namespace vez3::ui
