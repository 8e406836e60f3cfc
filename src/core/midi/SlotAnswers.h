#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

#include "core/model/Bytes.h"

namespace vez3::SlotAnswers {

// The synthesizer answers the requests for a bank slot's program one at a
// time, in the order they reached it, each with what the slot held when the
// synthesizer came to it; a program takes about 1.5 s over a MIDI cable. A
// program written into the slot after a request went out, before its answer
// came back, makes that answer older than the slot: the bank store keeps the
// write.
//
// The editor knows what a slot holds only from this run: from the
// synthesizer's answer, a whole program it wrote there, or a bank it
// received. Until then the bank store's copy may be older than the
// synthesizer's program (programs made on the instrument, the store of
// another computer, a synthesizer changed since the last run).
//
// Requests wait in one line, as in the synthesizer. A request is given up
// only when no answer for it can still be on its way: when the synthesizer
// answered a request sent after it (its own request or its answer was lost),
// or when it has had AwaitedMs for it, counted from when it could start on it
// (the last answer that came, or the request's leaving when that came later).

// How long the synthesizer is given for one answer: a program takes about
// 1.5 s over a MIDI cable, more from a busy synthesizer.
inline constexpr std::int64_t kAwaitedMs = 10000;
// The time in use (tests shorten it).
inline std::int64_t AwaitedMs = kAwaitedMs;
// The clock (tests set their own).
using Clock = std::chrono::steady_clock;
inline std::function<Clock::time_point()> Now = [] { return Clock::now(); };

// A whole system-exclusive message that went out: a request for a slot's
// program (F0 01 31 05 bank program F7) or a program written into a slot
// (F0 01 31 02 bank program ...) counts; anything else does not. A request
// counts as the user's choice of the slot (its answer is shown in the edit
// buffer) unless ReadingNext named the slot.
void Sent(const Bytes &message);
// The next request for the slot to go out is the editor's own reading: no
// program change goes with it, so its answer belongs in the bank store only.
void ReadingNext(std::int64_t bank, std::int64_t program);

// The user chose the slot again (a program change went out for it): when a
// request for it is awaited and nothing was written to the slot since, that
// request's answer serves the choice too, and true says no new request is
// needed; false when one must go out.
bool JoinAwaited(std::int64_t bank, std::int64_t program);

// What a program dump that arrived for the slot answers.
struct Answer {
  // The synthesizer made it before a write to the slot reached it: it
  // answers a request that went out before the write, or it came after the
  // write while every request for the slot went out before it and the answer
  // to the last of them may still have been on its way (the instrument's own
  // dump of the slot taken for that answer, a request given up as late).
  bool predatesWrite = false;
  // It answers the user's latest choice of a slot (or nothing the editor
  // awaited): the edit buffer shows it. An answer to one of the editor's own
  // readings, or to an older choice whose program the synthesizer's edit
  // buffer no longer holds, is stored only.
  bool editBuffer = true;
};
// The slot's program arrived: the oldest request awaited for the slot counts
// as answered, and from now on the editor knows the slot. Requests that went
// out before it and are still awaited get no answer now (the synthesizer
// answers in order): they are given up. A program that answers no awaited
// request (sent unasked, or late) is shown in the edit buffer, unless it was
// made before a write to the slot and the user has chosen another slot since.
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
  Awaited,    // a request went out and its answer may still come
  Unanswered, // the last request got no answer
  Unknown,    // never read nor written in this run
};
Reading ReadingOf(std::int64_t bank, std::int64_t program);
// Milliseconds until the slot's newest awaited request is given up if no
// answer comes meanwhile (0 when none is awaited). Answers that come move it
// on.
std::int64_t MsUntilGivenUp(std::int64_t bank, std::int64_t program);
// What the MIDI server (JACK) did while a request was awaited: the cycles it
// reported late (xruns), which lose their MIDI only on a server that runs
// asynchronously, and the cycles it skipped the editor's own client in, whose
// MIDI the editor never read.
struct ServerCycles {
  std::uint64_t late = 0;
  std::uint64_t skipped = 0;
  ServerCycles &operator+=(const ServerCycles &o) {
    late += o.late;
    skipped += o.skipped;
    return *this;
  }
};
// What the server did while the slot's last request given up was awaited
// (nothing when it was answered since).
ServerCycles CyclesWhileUnanswered(std::int64_t bank, std::int64_t program);

void Reset();

} // namespace vez3::SlotAnswers
