#pragma once
#include <cstdint>

namespace vez3::ModuleNew {

// The group of the parameter last applied to the edit buffer.
extern int CurParNo;

// The one door of a parameter edit: kind 99 takes the value from the value
// menu of the list (a dismissed menu ends the edit); 347/357 switched on turn
// the other one off; the edit buffer takes the value; unless GONOT is set the
// change goes out as an NRPN.
void SendParamChange(std::int64_t kind, std::int64_t offset, std::int64_t list,
                     std::int64_t nrpn, std::int64_t value, bool unused);
// Keeps arpeggiator (347) and sequencer (357) exclusive.
void Exception_ArpSeq(std::int64_t offset, std::int64_t value);
// Runs the command of a drawn button or list by its code.
void SendCommandMessage(std::int64_t index, std::int64_t code, std::int64_t unused1,
                        std::int64_t unused2);

void Reset();

} // namespace vez3::ModuleNew
