#pragma once
#include <array>
#include <string>

#include "core/model/Bytes.h"

namespace vez3::Declarations {

// The system-exclusive header of every message built for the synthesizer:
// F0 01 31 (start, manufacturer 01, device 31h). Empty until BuildHeader runs
// in the application's open event.
extern Bytes QHEAD;
// True while received or loaded data is being shown: senders and list change
// handlers then do nothing. A plain flag, not a counter.
extern bool GONOT;
// The platform flag: true takes the endpoint MIDI back end (every platform but
// Windows). It chooses MIDI code only: Linux sets it too.
extern bool MACX;
// True when the editor runs on macOS: the operating system itself, for the
// choices that depend on it and not on the MIDI back end (false on Linux).
extern bool SystemIsMacOS;
// A saved switch of the MIDI settings file; nothing else reads it.
extern bool XP_ON;
// The lines of the general settings file, line n at index n.
extern std::array<std::string, 101> ssA;

// QHEAD := F0 01 31.
void BuildHeader();
// Back to the values at load time (tests).
void Reset();

// Holds GONOT set for its lifetime and clears it when it ends, also when an
// exception passes through, so the flag never stays set after a failed display.
class Busy {
public:
  Busy() { GONOT = true; }
  ~Busy() { GONOT = false; }
  Busy(const Busy &) = delete;
  Busy &operator=(const Busy &) = delete;
};

} // namespace vez3::Declarations
