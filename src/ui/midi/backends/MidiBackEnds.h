#pragma once
#include <functional>

#include "core/midi/ports/Module_MIDI.h"

// The two MIDI back ends as Module_MIDI sees them, and what they need from
// the windows.
namespace vez3::MidiBackEnds {

// Registers both back ends with Module_MIDI, makes the transport's output
// service send through the one that Declarations::MACX chooses and its
// delay service wait with DelayPlug.
void Install();

// The keyboard-controller lamp of the main window's top strip (nothing until
// the lamps register it).
extern std::function<void()> Trigger_KBD;
// Starts the 100 ms idle timer of the MIDI set-up window (device-list back end).
extern std::function<void()> StartIdleTimer;

// Writes the MIDI settings file; when the write fails the user is told that
// the port choice was not saved.
void SaveMidiSettings();

// Both back ends' objects dropped, hooks unset (tests).
void Reset();

} // namespace vez3::MidiBackEnds
