#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

#include "core/model/Bytes.h"

namespace vez3::SlotAnswers {

// The synthesizer answers the requests for a bank slot's program one at a
// time, in the order they reached it, each with what the slot held when the
// synthesizer came to it; a program takes about 1.5 s over a MIDI cable.
//
// The editor knows what a slot holds only from this run: from the
// synthesizer's answer, a whole program it wrote there, or a bank it
// received. Until then the bank store's copy may be older than the
// synthesizer's program (programs made on the instrument, the store of
// another computer, a synthesizer changed since the last run).
//
// Requests wait in one line, as in the synthesizer. The first program of a
// slot that arrives answers the oldest request for that slot still in line,
// whether the editor still waits for it or has given it up as late. A
// request is over, and leaves the line, when it or a request sent after it
// is answered: the synthesizer answers in order, so an answer to a later
// request says that this one's answer was lost. The editor waits for a
// request until the synthesizer has had AwaitedMs for it, counted from when
// it could start on it (the last answer that came, or the request's leaving
// when that came later); then it gives it up, but a late answer still
// answers it.
//
// What the bank store takes: a program that answers a request sent before a
// write to its slot was made before the write reached the synthesizer, and
// the store keeps the write. But once the editor gave up a request of the
// slot, the programs that come for it no longer tell whose answers they are:
// the given-up request's answer may come late, or may have been lost and the
// program taken for it answered the request after it. A program that comes
// after a write for such a request may be an answer made before the write or
// the instrument's newer program: unless it is, byte for byte, the program
// the slot held before a write (an answer made before it) or the one written,
// neither is kept out nor taken: the slot is read once more, and what the
// synthesizer answers is taken. A program that answers nothing in line (the
// instrument's own dump, sent when its user stores a program, or a late
// answer whose request an earlier program was taken for) is the slot's newest
// and is taken, unless it is, byte for byte, a program that a write to the
// slot replaced since the synthesizer last answered a request sent after the
// writes: that is the synthesizer's answer to a request made before them,
// come late.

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
// program change goes with it, so its answer belongs in the bank store only,
// unless it reads again a slot the user chose last whose own request went
// unanswered: then its answer serves that choice.
void ReadingNext(std::int64_t bank, std::int64_t program);
// Told once a whole program written into a slot went out: the slot now
// holds what the editor wrote, and whatever waited for its reading can go on.
std::function<void(std::int64_t bank, std::int64_t program)> &WrittenWhole();

// The user chose the slot again (a program change went out for it): when a
// request for it is awaited and nothing was written to the slot since, that
// request's answer serves the choice too, and true says no new request is
// needed; false when one must go out.
bool JoinAwaited(std::int64_t bank, std::int64_t program);

// The verdict on a program of a slot that arrived.
struct Answer {
  // The bank store takes it: it is the slot's newest program as far as the
  // editor can tell. False when it was made before a write to the slot
  // reached the synthesizer.
  bool store = true;
  // It answers the user's latest choice of a slot (or nothing the editor
  // awaited): the edit buffer shows it. An answer to one of the editor's own
  // readings, or to an older choice whose program the synthesizer's edit
  // buffer no longer holds, is stored only.
  bool editBuffer = true;
  // Neither stored nor shown: it may be an answer made before a write to the
  // slot or the instrument's newer program. The slot is no longer known;
  // read once more, its answer serves what this one would have served.
  bool readAgain = false;
};
// The slot's program `dump` (the whole program dump as received) arrived.
Answer Answered(std::int64_t bank, std::int64_t program, const Bytes &dump = {});
// The bank store's copy of the slot no longer stands for the synthesizer's
// program (a file's program put there without being sent, a write that never
// left): the slot is not known until it is read or written whole again.
void Forget(std::int64_t bank, std::int64_t program);

// What the MIDI server (JACK) did while a request was awaited: the cycles it
// reported late (xruns), which can lose their MIDI only on a server that runs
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

// What the bank store's copy of a slot is worth as the synthesizer's program.
enum class Reading {
  Known,      // answered, written whole or received in this run, and no request sent since awaited
  Awaited,    // a request went out and the editor waits for its answer
  Unanswered, // the last request got no answer in its time
  Unknown,    // never read nor written in this run
};
// A slot as the request line sees it, at one look.
struct SlotState {
  Reading reading = Reading::Unknown;
  // Awaited: milliseconds until the slot's newest awaited request is given
  // up if no answer comes meanwhile (answers that come move it on).
  std::int64_t msLeft = 0;
  // The next program of the slot to arrive answers one of the editor's own
  // readings (a request of a bank receive's line takes no other answer).
  bool answersReading = false;
  // Unanswered: what the MIDI server did while the request given up was awaited.
  ServerCycles cycles;
};
SlotState StateOf(std::int64_t bank, std::int64_t program);
inline Reading ReadingOf(std::int64_t bank, std::int64_t program) { return StateOf(bank, program).reading; }

void Reset();

} // namespace vez3::SlotAnswers
