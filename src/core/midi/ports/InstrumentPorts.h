#pragma once
#include <string>

// The Vez 3's own MIDI ports, by the names each platform gives them: what the
// automatic port search looks for.
//
// The synthesizer is a USB MIDI device named "Vez3" with two ports; the
// editor talks to its second one, which sends the keyboard and knob data and
// takes the sound engine's messages. macOS shows that port as the endpoints
// "vez3:kbd/knob" (source) and "vez3:sound" (destination); Windows as
// "MIDIIN2 (vez3)" and "MIDIOUT2 (vez3)".
//
// Linux: the ALSA sequencer names a USB MIDI device's client after the
// device and its ports after the device and the port's number ("Vez3" and
// "Vez3 MIDI 2"); newer kernels name a port after the device and the name the
// device gives the port ("Vez3 sound"; a port that goes both ways takes the
// name of its output side, "Vez3 kbd/knob" only stands for a port that only
// sends). The JACK bridges keep the ALSA names inside their own:
//   a2jmidid:       "a2j:Vez3 [24] (capture): Vez3 MIDI 2", "... (playback): ..."
//                   (without " [24]" when started with -u)
//   PipeWire:       "Midi-Bridge:Vez3:(capture_1) Vez3 MIDI 2", "...(playback_1) ..."
//                   (the part before the colon may also carry the card's number
//                   or its long name)
// jackd's own ALSA MIDI ports ("system:midi_capture_3") carry no name of the
// device; the device is found through its ALSA port, which the editor lists
// whenever such a bridge runs (every one of them needs the ALSA sequencer).
//
// Names are compared without regard to letter case.
namespace vez3::InstrumentPorts {

// Whether a listed port (its display name, "model:name") is the synthesizer's
// port: a source for `input`, else a destination. `endpointBackEnd` chooses the
// endpoint back end (Linux, macOS names) or the device-list one (Windows).
bool Searched(const std::string &displayName, bool input, bool endpointBackEnd);

// Whether a display name is one Linux gives the synthesizer's port: in the
// ALSA sequencer's list or through a JACK bridge. Either direction.
bool LinuxName(const std::string &displayName);

} // namespace vez3::InstrumentPorts
