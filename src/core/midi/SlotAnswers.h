#pragma once
#include <cstdint>

#include "core/model/Bytes.h"

namespace vez3::SlotAnswers {

// The synthesizer answers the requests for a bank slot's program in order,
// each with what the slot held when the request reached it. A program written
// into the slot after a request went out, before its answer came back, makes
// that answer older than the slot: the bank store keeps the write.

// How long a request for a slot's program is waited for: a program's answer
// takes about 1.5 s over a MIDI cable, more from a busy synthesizer.
inline constexpr std::int64_t kAwaitedMs = 10000;
// The time in use (tests shorten it).
inline std::int64_t AwaitedMs = kAwaitedMs;

// A whole system-exclusive message that went out: a request for a slot's
// program (F0 01 31 05 bank program F7) or a program written into a slot
// (F0 01 31 02 bank program ...) counts; anything else does not.
void Sent(const Bytes &message);
// The slot's program arrived: true when it answers a request that went out
// before a write to the slot. The oldest request awaited for the slot counts
// as answered either way. Requests left unanswered for AwaitedMs are no
// longer waited for.
bool AnswerPredatesWrite(std::int64_t bank, std::int64_t program);

// What the bank store's copy of a slot is worth as the synthesizer's program.
enum class Reading {
  Known,      // no request awaited, and the last one was answered (or a whole program was written since)
  Awaited,    // a request went out and its answer has not come yet
  Unanswered, // the last request got no answer in its time
};
Reading ReadingOf(std::int64_t bank, std::int64_t program);
// Milliseconds until the slot's newest awaited request is given up (0 when
// none is awaited).
std::int64_t MsUntilGivenUp(std::int64_t bank, std::int64_t program);

void Reset();

} // namespace vez3::SlotAnswers
