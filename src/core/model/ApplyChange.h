#pragma once
#include <cstdint>

namespace vez3 {

class P3_program;

// Applying one parameter change (offset, value) to a program, the edit buffer,
// and bringing every view of that parameter up to date. Nothing is sent: the
// caller sends.
//
// Values are held to the byte (0-255), or to 0-65535 for the four 16-bit
// parameters (3, 4, 5 and 52), before they are stored.

// The catalogue group of an offset (0 for offsets without a definition).
int ParamGroup(int offset);

// Offsets above 444 only refresh the sequencer window (the sequence model has
// written the byte); others go to SetParVoiceChange.
void SetParamChange(P3_program &program, std::int64_t offset, std::int64_t value);
// A voice or sequencer-settings byte (0-444): stored and shown.
void SetParVoiceChange(P3_program &program, std::int64_t offset, std::int64_t value);
// The 16-bit parameters 3, 4, 5, 52 (low and high byte) and their high bytes 6-8.
void set_Exception_Par(P3_program &program, std::int64_t offset, std::int64_t value);
// Makes the scene at the offset (431-434) the only active one.
void set_Scene(P3_program &program, std::int64_t offset, std::int64_t value);
// The open sequencer window redraws the step of the offset.
void SetParSeqChange(P3_program &program, std::int64_t offset, std::int64_t value);
// A received change of a sequencer byte (445-4095): stored by the sequence's
// byte map (StoreReceivedSequenceChange), and shown in the sequencer window
// and the raw byte list while they are open.
void SetParSeqChangeNR(P3_program &program, std::int64_t offset, std::int64_t value);

} // namespace vez3
