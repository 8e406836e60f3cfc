#pragma once
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Bytes.h"
#include "platform/midi/MidiClientPlug.h"

namespace vez3 {

// The synthesizer input: every packet goes to the input parser.
class MIDIInPortInClass : public MidiPortPlug {
protected:
  void Event_Read(const MidiEndpointRef &source, const MidiPacketListPlug &list) override;
};

// The keyboard-controller input: played data passes on to the synthesizer,
// notes of the editor's channel show on the V-Piano, the keyboard lamp flashes.
class MIDIInPortKbdClass : public MidiPortPlug {
protected:
  void Event_Read(const MidiEndpointRef &source, const MidiPacketListPlug &list) override;
};

// The endpoint MIDI back end: one client, one output port, two input ports;
// ports listed under their display names and opened by position.
namespace MIDI_OSX_Module {

extern std::unique_ptr<MidiClientPlug> client;
extern std::unique_ptr<MidiPortPlug> outport;
extern std::unique_ptr<MIDIInPortInClass> MIDIOSXPortIN;
extern std::unique_ptr<MIDIInPortKbdClass> MIDIOSXPortKbd;
// The endpoints of the last listing: entry k is the port named by entry k+1
// of the name table (an endpoint that failed to list leaves an empty entry,
// so the positions stay in step with the names).
extern std::vector<MidiEndpointRef> realDestinations, realSources;
extern MidiEndpointRef currentDest, currentSource, currentSourceKBD;

// Creates the client "CoreMIDI", the output port and the two input ports;
// "Couldn't create a MIDI Client..." when no MIDI system answers, followed by
// why and what would bring MIDI.
void Initialize_MIDI_OSX();
QString NoClientText();

void GetDeviceNamesOSX();
void MSBSetupDestinations();
void MSBSetupSources();
void GetOSXDestination(int i);
void GetOSXSource(int i);
// The name of the external device connected to the endpoint, or "".
std::string MSBGetDeviceNames(const MidiEndpointRef &endpoint);

void MIDI_OUT_OSX_ACTIVATE();
void MIDI_IN_OSX_ACTIVATE();
// Never on the synthesizer input's own port: its messages would go straight
// back to the synthesizer.
void MIDI_KBD_OSX_ACTIVATE();
void MIDI_OUT_OSX_DEACTIVATE();
void MIDI_IN_OSX_DEACTIVATE();
void MIDI_KBD_OSX_DEACTIVATE();
// Saves the MIDI settings, closes the client and the three roles.
void KillMIDI_OSX();

// One packet of exactly these bytes to the output; the out lamp flashes.
void MSBMIDIActionOutCC(int status, int data1, int data2);
void MSBMIDIActionOutPR(int status, int program);
void MSBMIDIActionOutSYX(const Bytes &data);
void MSBMIDIActionTHRU(const MidiPacketListPlug &list);
// The output service: one packet to the chosen destination, no lamp. False
// when nothing could go out (no client, no destination, a failed send).
bool SendBytes(const Bytes &data);

// The role's open port as a row of the last listing, or -1.
int OpenRow(Module_MIDI::Role role);
// Why the port chosen for the role is not open ("" when it is, or when none
// is chosen): no port of its name is listed, its service ended, or it did not
// open, with the MIDI system's reason.
std::string WhyClosed(Module_MIDI::Role role);
// Whether the role holds the port it was given, answering or not.
bool Holds(Module_MIDI::Role role);
// The system's current port numbers; false without a running client.
bool CurrentCounts(int &inputs, int &outputs);

void Reset();

} // namespace MIDI_OSX_Module
} // namespace vez3
