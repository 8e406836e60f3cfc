#pragma once
#include <cstdint>

#include "core/model/Bytes.h"

namespace vez3::SlotAnswers {

// The synthesizer answers the requests for a bank slot's program in order,
// each with what the slot held when the request reached it. A program written
// into the slot after a request went out, before its answer came back, makes
// that answer older than the slot: the bank store keeps the write.
//
// The editor knows what a slot holds only from this run: from the
// synthesizer's answer, a whole program it wrote there, or a bank it
// received. Until then the bank store's copy may be older than the
// synthesizer's program (programs made on the instrument, the store of
// another computer, a synthesizer changed since the last run).

// How long a request for a slot's program is waited for: a program's answer
// takes about 1.5 s over a MIDI cable, more from a busy synthesizer.
inline constexpr std::int64_t kAwaitedMs = 10000;
// The time in use (tests shorten it).
inline std::int64_t AwaitedMs = kAwaitedMs;

// A whole system-exclusive message that went out: a request for a slot's
// program (F0 01 31 05 bank program F7) or a program written into a slot
// (F0 01 31 02 bank program ...) counts; anything else does not.
void Sent(const Bytes &message);
// The request for the slot that went out last is the editor's own reading:
// no program change went with it, so its answer belongs in the bank store
// only, not in the edit buffer.
void MarkLastQuiet(std::int64_t bank, std::int64_t program);

// What a program dump that arrived for the slot answers.
struct Answer {
  // It answers a request that went out before a write to the slot.
  bool predatesWrite = false;
  // It answers one of the editor's own readings.
  bool quiet = false;
};
// The slot's program arrived: the oldest request awaited for the slot counts
// as answered, and from now on the editor knows the slot. Requests left
// unanswered for AwaitedMs are no longer waited for.
Answer Answered(std::int64_t bank, std::int64_t program);
// The bank store's copy of the slot no longer stands for the synthesizer's
// program (a file's program put there without being sent, a write that never
// left): the slot is not known until it is read or written whole again.
void Forget(std::int64_t bank, std::int64_t program);
// The oldest request awaited for the slot is one of the editor's own readings.
bool QuietReadAwaited(std::int64_t bank, std::int64_t program);

// What the bank store's copy of a slot is worth as the synthesizer's program.
enum class Reading {
  Known,      // answered, written whole or received in this run, and no request awaited
  Awaited,    // a request went out and its answer has not come yet
  Unanswered, // the last request got no answer in its time
  Unknown,    // never read nor written in this run
};
Reading ReadingOf(std::int64_t bank, std::int64_t program);
// Milliseconds until the slot's newest awaited request is given up (0 when
// none is awaited).
std::int64_t MsUntilGivenUp(std::int64_t bank, std::int64_t program);

void Reset();

} // namespace vez3::SlotAnswers
