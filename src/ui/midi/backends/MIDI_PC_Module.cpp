/*
 * Opens MIDI devices by index as synthesizer input, keyboard input and output. A listing stores
 * the device names and counts in the shared tables, the activate routines open the device whose
 * number is set there, and the event handlers feed arriving data to the input parser or through
 * the keyboard rules to the output. Failures show in each device's Lasterror, which is read after
 * each step. The names of opened devices are remembered, so that an open device can be found again
 * when a new listing has moved it.
 */
#include "ui/midi/backends/MIDI_PC_Module.h"

#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ports/KeyboardThru.h"
#include "core/midi/ports/PortNames.h"
#include "platform/midi/MidiStream.h"
#include "ui/midi/backends/MidiBackEnds.h"

namespace vez3 {

namespace MIDI_PC_Module {

std::unique_ptr<WindowsMidiPlug> MIDI_PC_CLIENT;
std::unique_ptr<MyWindowsMIDIInputPlug> MIDI_PC_INPUT_IN;
std::unique_ptr<MyWindowsMIDIKeyboardPlug> MIDI_PC_INPUT_KBD;
std::unique_ptr<MyWindowsMIDIOutputPlug> MIDI_PC_OUTPUT_OUT;

namespace {
// The names of the devices the roles opened, to find their rows after a new listing.
std::string openedIn, openedOut, openedKbd;

// Entry 0 is not a device: device 0 has its name in entry 1.
const std::string &InName(int n) { return MIDI_Module::MIDIPORT_IN_NAME.at(static_cast<size_t>(n + 1)); }
} // namespace

void Initialize_MIDI_PC() {
  if (MidiBackEnds::StartIdleTimer) MidiBackEnds::StartIdleTimer();
}

void GetDeviceNamesPC() {
  using namespace MIDI_Module;
  // Each listing builds a new client object, which replaces the one Idle has been serving.
  MIDI_PC_CLIENT = std::make_unique<WindowsMidiPlug>();
  MIDIPORT_IN_COUNT = MIDI_PC_CLIENT->NumberOfMidiInputDevices();
  // The full count is stored, but names are filled only as far as Listed() allows. A device
  // without info leaves its entry as it was.
  for (int i = 0; i < PortNames::Listed(MIDIPORT_IN_COUNT); ++i)
    if (auto info = MIDI_PC_CLIENT->InputDevice(i)) MIDIPORT_IN_NAME[static_cast<size_t>(i + 1)] = info->Name;
  MIDIPORT_OUT_COUNT = MIDI_PC_CLIENT->NumberOfMidiOutputDevices();
  for (int j = 0; j < PortNames::Listed(MIDIPORT_OUT_COUNT); ++j)
    if (auto info = MIDI_PC_CLIENT->OutputDevice(j)) MIDIPORT_OUT_NAME[static_cast<size_t>(j + 1)] = info->Name;
}

// The old device is closed before the new one opens. Both names are written only after Open and
// Start have succeeded, so a failed attempt keeps the earlier ones.
void MIDI_IN_PC_ACTIVATE() {
  using namespace MIDI_Module;
  MIDI_IN_PC_DEACTIVATE();
  if (MIDI_IN_NUMBER < 0) return;
  MIDI_PC_INPUT_IN = std::make_unique<MyWindowsMIDIInputPlug>();
  MIDI_PC_INPUT_IN->Open(MIDI_IN_NUMBER, 65536);
  if (MIDI_PC_INPUT_IN->Lasterror() != 0) return;
  MIDI_PC_INPUT_IN->Start();
  if (MIDI_PC_INPUT_IN->Lasterror() != 0) return;
  // MIDI_IN_STRING is shared with other modules, while openedIn stays private to this one and is
  // what OpenRow searches for.
  MIDI_IN_STRING = openedIn = InName(MIDI_IN_NUMBER);
  // The keyboard controller never listens on the synthesizer's own device.
  if (MIDI_KBD_NUMBER == MIDI_IN_NUMBER) MIDI_KBD_PC_DEACTIVATE();
}

void MIDI_OUT_PC_ACTIVATE() {
  using namespace MIDI_Module;
  MIDI_OUT_PC_DEACTIVATE();
  if (MIDI_OUT_NUMBER < 0) return;
  MIDI_PC_OUTPUT_OUT = std::make_unique<MyWindowsMIDIOutputPlug>();
  MIDI_PC_OUTPUT_OUT->Open(MIDI_OUT_NUMBER);
  if (MIDI_PC_OUTPUT_OUT->Lasterror() == 0)
    MIDI_OUT_STRING = openedOut = MIDIPORT_OUT_NAME.at(static_cast<size_t>(MIDI_OUT_NUMBER + 1));
}

void MIDI_KBD_PC_ACTIVATE() {
  using namespace MIDI_Module;
  // Tested before closing, unlike in the other two routines: a refused number leaves the present
  // keyboard device open.
  if (MIDI_KBD_NUMBER < 0 || MIDI_KBD_NUMBER == MIDI_IN_NUMBER) return;
  MIDI_KBD_PC_DEACTIVATE();
  MIDI_PC_INPUT_KBD = std::make_unique<MyWindowsMIDIKeyboardPlug>();
  MIDI_PC_INPUT_KBD->Open(MIDI_KBD_NUMBER, 1024);
  // Without an output device there is nothing to link to; the handler passes
  // data on itself whenever an output exists.
  if (MIDI_PC_INPUT_KBD->Lasterror() == 0 && MIDI_PC_OUTPUT_OUT) MIDI_PC_INPUT_KBD->Connect(*MIDI_PC_OUTPUT_OUT);
  // Reads the error again because Connect may have set it; a failed link stops the start just as a
  // failed opening does.
  if (MIDI_PC_INPUT_KBD->Lasterror() != 0) return;
  MIDI_PC_INPUT_KBD->Start();
  if (MIDI_PC_INPUT_KBD->Lasterror() == 0) MIDI_KBD_STRING = openedKbd = InName(MIDI_KBD_NUMBER);
}

// Close keeps the object, so a non-null pointer does not mean an open device; OpenRow asks IsOpen
// as well.
void MIDI_IN_PC_DEACTIVATE() {
  if (MIDI_PC_INPUT_IN) MIDI_PC_INPUT_IN->Close();
}
void MIDI_OUT_PC_DEACTIVATE() {
  if (MIDI_PC_OUTPUT_OUT) MIDI_PC_OUTPUT_OUT->Close();
}
void MIDI_KBD_PC_DEACTIVATE() {
  if (MIDI_PC_INPUT_KBD) MIDI_PC_INPUT_KBD->Close();
}

void KillMIDI_PC() {
  MidiBackEnds::SaveMidiSettings();
  MIDI_IN_PC_DEACTIVATE();
  MIDI_OUT_PC_DEACTIVATE();
  MIDI_KBD_PC_DEACTIVATE();
}

void Idle() {
  if (MIDI_PC_CLIENT) MIDI_PC_CLIENT->Idle();
}

// Bytes missing from a short message are sent as 0: C0 05 becomes SendMessage(0xC0, 5, 0). Three
// bytes that begin with 0x43 are no channel message and take the SendData path. The result is the
// device's error state after the call.
bool SendBytes(const Bytes &data) {
  if (!MIDI_PC_OUTPUT_OUT || data.empty()) return false;
  // Only a channel message goes as a short message; a slice of a longer
  // system-exclusive message (data bytes, or its closing F7) goes unchanged.
  if (data[0] >= 0x80 && data[0] < 0xF0 && data.size() <= 3)
    MIDI_PC_OUTPUT_OUT->SendMessage(data[0], data.size() > 1 ? data[1] : 0, data.size() > 2 ? data[2] : 0);
  else
    MIDI_PC_OUTPUT_OUT->SendData(data);
  return MIDI_PC_OUTPUT_OUT->Lasterror() == 0;
}

// Searches by remembered name, since an index may belong to another device after a new listing. If
// two devices share a name, the last one is reported.
int OpenRow(Module_MIDI::Role role) {
  using namespace MIDI_Module;
  switch (role) {
  case Module_MIDI::Role::Out:
    return MIDI_PC_OUTPUT_OUT && MIDI_PC_OUTPUT_OUT->IsOpen()
               ? PortNames::FindLast(MIDIPORT_OUT_NAME, MIDIPORT_OUT_COUNT, openedOut)
               : -1;
  case Module_MIDI::Role::In:
    return MIDI_PC_INPUT_IN && MIDI_PC_INPUT_IN->IsOpen()
               ? PortNames::FindLast(MIDIPORT_IN_NAME, MIDIPORT_IN_COUNT, openedIn)
               : -1;
  case Module_MIDI::Role::Kbd:
    return MIDI_PC_INPUT_KBD && MIDI_PC_INPUT_KBD->IsOpen()
               ? PortNames::FindLast(MIDIPORT_IN_NAME, MIDIPORT_IN_COUNT, openedKbd)
               : -1;
  }
  return -1;
}

bool CurrentCounts(int &inputs, int &outputs) {
  if (!MIDI_PC_CLIENT) return false;
  // A temporary object, so the listing that the rest of the module uses stays unchanged.
  WindowsMidiPlug now; // lists the devices as they are at this moment
  inputs = now.NumberOfMidiInputDevices();
  outputs = now.NumberOfMidiOutputDevices();
  return true;
}

// The keyboard input is dropped before the output it may be linked to.
void Reset() {
  MIDI_PC_INPUT_IN.reset();
  MIDI_PC_INPUT_KBD.reset();
  MIDI_PC_OUTPUT_OUT.reset();
  MIDI_PC_CLIENT.reset();
  openedIn.clear();
  openedOut.clear();
  openedKbd.clear();
}

} // namespace MIDI_PC_Module

// Hands on three bytes whatever the message's real length, so a program change C0 05 arrives with
// a third byte taken from data2.
void MyWindowsMIDIInputPlug::Event_DeviceData(int, int status, int data1, int data2, int) {
  MIDI_Module::SysexFilter(
      {static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(data1), static_cast<std::uint8_t>(data2)});
}

void MyWindowsMIDIInputPlug::Event_DeviceLongData(int, const std::string &, const MidiBytes &block) {
  MIDI_Module::SysexFilter(block);
}

// Applies the same rules as the endpoint back end's keyboard port. The output is looked up afresh
// for each message, so an output opened later is used without reopening the keyboard.
void MyWindowsMIDIKeyboardPlug::Event_DeviceData(int, int status, int data1, int data2, int) {
  const auto s = static_cast<std::uint8_t>(status);
  const Bytes packet{s, static_cast<std::uint8_t>(data1), static_cast<std::uint8_t>(data2)};
  const KeyboardThru::Outcome o =
      KeyboardThru::Rules(packet, MIDI_Module::ClockOn, Key_Piano_Module::VPiano_Win, Key_Piano_Module::MIDI_CH);
  auto &out = MIDI_PC_Module::MIDI_PC_OUTPUT_OUT;
  if (o.pass && out) {
    out->SendMessage(status, data1, data2);
    if (s < 0xF0) Call(midiServices().Trigger_OUT); // system messages light no lamp
  }
  if (o.noteOff >= 0) Call(midiServices().NoteOFF, o.noteOff);
  if (o.noteOn >= 0) Call(midiServices().NoteON, o.noteOn);
  if (o.keyboardLamp && MidiBackEnds::Trigger_KBD) MidiBackEnds::Trigger_KBD();
}

} // namespace vez3
