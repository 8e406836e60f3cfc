#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/midi/ColClass.h"
#include "core/model/Bytes.h"

namespace vez3::MIDI_Module {

// ---- port choice (rows of the port lists, -1 none) and switches ----
extern int MIDI_IN_NUMBER, MIDI_OUT_NUMBER, MIDI_KBD_NUMBER;
extern std::string MIDI_IN_STRING, MIDI_OUT_STRING, MIDI_KBD_STRING;
extern std::array<std::string, 129> MIDIPORT_IN_NAME, MIDIPORT_OUT_NAME;
extern int MIDIPORT_IN_COUNT, MIDIPORT_OUT_COUNT;
extern bool ClockOn, CCMapActive, RealTmCnt, VsysexOn;
extern int Win_MIDI_IO;
// What a received program dump is for while banks are received: 1-4 user bank
// 0-3, 5-8 factory bank 4-7, 10 all banks; 0 none; -1 from start-up.
extern int Receive_TYPE;
extern std::string SYSEXSTR;

// ---- input parser state ----
// Controllers 99, 98, 6 and 38 as last received. The two number bytes start
// at 255, so a value that arrives before any number is dropped.
extern int PAR_MSB, PAR_LSB, VAL_MSB, VAL_LSB;
// The system-exclusive message being gathered; none between messages.
extern std::optional<Bytes> sMIDIMes;
// 1: a change was queued; 2: a bank select or program change arrived; 0: nothing.
extern int PAR_ON;
extern ColClass PRMC;
extern int setByBPchange;

// A gathered system-exclusive message longer than this is dropped.
inline constexpr std::size_t kMaxSysex = 64 * 1024;

// ---- input ----
// Parses one block of received bytes, as the input delivered it.
void SysexFilter(const Bytes &block);
// Several control changes in one block, three bytes each.
void SepMess(const Bytes &block);
// Start (11) and stop (10) of the synthesizer's sequencer: nothing.
void Seq_Start_Stop(int code);
// Applies what the parser recorded: queued changes (with GONOT set) or a new
// request of the edit buffer after a bank select or program change.
void set_NRPNS();
// Applies one received change to the edit buffer.
void FirePar(std::int64_t number, std::int64_t value);

// ---- output ----
// A three-byte channel message; data bytes held to 0-127.
void Send_CC(int status, int data1, int data2);
// One parameter change: controllers 99, 98, 6, 38 on the global channel.
// Number and value are held to 14 bits.
void Send_NRPN(std::int64_t number, std::int64_t value);
// A program change (status C0h + channel); the program held to 0-127.
void Send_PR(int status, int program);
void set_MIDI_cH(int channel);
// Marks the synthesizer off line and sends the identity request.
void Poll();
void Show_MIDI_Setup();

// A system-exclusive message (or a stream of them), cut into the slices the
// back end takes: whole below 50 bytes, else slices of 3 bytes (12 when the
// output port's name starts with "pr"); on the other back end whole below 100
// bytes, else slices of 256. An empty message sends nothing. True when the
// whole message was handed to the output.
bool Send_sysex(const Bytes &message);
// The mark of the last message handed to the output (0 before any, or
// without an output layer), and whether the message of a mark has left the
// editor: false while on its way and for good when the output went first.
// Without an output layer everything handed over counts as gone out.
std::uint64_t OutputMark();
bool OutputLeft(std::uint64_t mark);
// Operating-system data: slices with pauses.
void Send_sysex_os(const Bytes &data);
// F0 01 31 5C, the four play lists (80 bytes each), F7.
Bytes MakePlayListSysex();

// The identity request to all devices.
inline const Bytes kIdentityRequest = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};

// Back to the values at load time (tests).
void Reset();

} // namespace vez3::MIDI_Module
