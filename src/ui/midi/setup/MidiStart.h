#pragma once

namespace vez3::ui {

// MIDI > MIDI Setup before MIDI has started (a JACK server slow to take the
// editor's client): the window opens at once, saying MIDI is starting, and
// StartMidi fills it in. Called at the start-up, before the main window shows.
void InstallMidiSetupCommand();
// The MIDI start now waits for the JACK server: MIDI Setup, open meanwhile, says so.
void MidiSetupWaitsForJack();

// The last step of the start-up: connects the MIDI back ends and the set-up
// window to the transport, reads the MIDI settings file, opens the saved
// ports and starts the one-time port search. From then on a port that went
// away is told and opened again once it is back (Module_MIDI::PortsChanged).
void StartMidi();

// At quit, once the user confirmed: saves the port choice and closes the ports.
void StopMidi();

} // namespace vez3::ui
