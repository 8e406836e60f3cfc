#pragma once

namespace vez3::Add_MIDI_Module {

// Destinations of the next received edit-buffer dump.
extern bool WRITE_ADD_toLIB, WRITE_ADD_toPHAN, WRITE_ADD_toWRITE, WRITE_ADD_toCOPY,
    WRITE_ADD_toSAVE;

// Each sets its flag, requests the edit buffer and starts the watchdog.
void req_DUMP_toCOPY();
void req_DUMP_toLIB();
void req_DUMP_toPHAN();
void req_DUMP_toSAVE();
void req_DUMP_toWRITE();

// How long a requested dump may take before "Check connection.". The MIDI
// library hands a system-exclusive message over only once it is complete, so
// its start cannot restart the watchdog: the wait covers a whole dump over a
// 31250-baud cable (4695 bytes, about 1.5 s) with room to spare.
inline constexpr int kDumpWatchdogMs = 2500;

// The watchdog's action, one second after the last request: "Check connection."
// for each group of flags still waiting, the Write Program dialog when the write
// flag waits, then every flag cleared.
void TimerED_Action();

inline constexpr const char *kCheckConnection = "Check connection.";

void Reset();

} // namespace vez3::Add_MIDI_Module
