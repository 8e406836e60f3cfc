#pragma once
#include <memory>

#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Bytes.h"
#include "platform/midi/WindowsMidiPlug.h"

namespace vez3 {

// The synthesizer input device: short messages reach the input parser as three
// bytes, long messages whole.
class MyWindowsMIDIInputPlug : public WindowsMidiInputPlug {
protected:
  void Event_DeviceData(int, int status, int data1, int data2, int) override;
  void Event_DeviceLongData(int, const std::string &data, const MidiBytes &block) override;
};

// The keyboard-controller input device: played data passes on to the output.
class MyWindowsMIDIKeyboardPlug : public WindowsMidiInputPlug {
protected:
  void Event_DeviceData(int, int status, int data1, int data2, int) override;
};

class MyWindowsMIDIOutputPlug : public WindowsMidiOutputPlug {};

// The device-list MIDI back end: devices by index, opened as input, keyboard
// input and output devices.
namespace MIDI_PC_Module {

extern std::unique_ptr<WindowsMidiPlug> MIDI_PC_CLIENT;
extern std::unique_ptr<MyWindowsMIDIInputPlug> MIDI_PC_INPUT_IN;
extern std::unique_ptr<MyWindowsMIDIKeyboardPlug> MIDI_PC_INPUT_KBD;
extern std::unique_ptr<MyWindowsMIDIOutputPlug> MIDI_PC_OUTPUT_OUT;

// Starts the set-up window's 100 ms idle timer.
void Initialize_MIDI_PC();
void GetDeviceNamesPC();
// Opening the synthesizer input onto the keyboard controller's device closes
// the keyboard controller.
void MIDI_IN_PC_ACTIVATE();
void MIDI_OUT_PC_ACTIVATE();
// Nothing happens when the keyboard's number is negative or the synthesizer
// input's.
void MIDI_KBD_PC_ACTIVATE();
void MIDI_IN_PC_DEACTIVATE();
void MIDI_OUT_PC_DEACTIVATE();
void MIDI_KBD_PC_DEACTIVATE();
void KillMIDI_PC();
// The idle call of the 100 ms timer.
void Idle();

// The output service: a short message or a long one to the output device.
bool SendBytes(const Bytes &data);
int OpenRow(Module_MIDI::Role role);
bool CurrentCounts(int &inputs, int &outputs);

void Reset();

} // namespace MIDI_PC_Module
} // namespace vez3
