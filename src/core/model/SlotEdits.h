#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace vez3 {

class P3_program;

// What the user does with a bank slot's program as the synthesizer holds it.
// A click on a row asks the synthesizer for the slot's program, and over a
// MIDI cable its answer takes about 1.5 s: until it lands, the bank store's
// copy may be older than the synthesizer's program. A copy, a save or a write
// that changes part of the program (its name, its category) chosen meanwhile
// is held and done on the answer when it lands.
namespace SlotEdits {

// Runs `work` with the slot's program as the synthesizer holds it: at once
// when no reading of the slot is awaited, else once the answer lands (work
// held for one slot runs in the order it was asked for). When no answer comes
// in the request's time, `work` never runs and the user is told "The
// synthesizer did not answer for U3 P 06: " followed by `notDone`.
void WithSynthProgram(std::int64_t bank, std::int64_t program, std::function<void(const P3_program &)> work,
                      const std::string &notDone);

// Writes the slot's program with `change` made to it (the user's own write,
// the bank's views refreshed), built on the synthesizer's program as above.
// While the last reading of the slot went unanswered nothing is sent: the
// store's copy may be older than the synthesizer's program. `what` names the
// change in the message ("the new name").
void WriteChanged(std::int64_t bank, std::int64_t program, std::function<void(P3_program &)> change,
                  const std::string &what);

// The synthesizer's answer for the slot was taken in (stored, or kept out as
// older than a write that the store holds): the work held for the slot runs
// on the bank store's program.
void AnswerLanded(std::int64_t bank, std::int64_t program);

// Work still held (for tests).
std::size_t Held();
// Drops everything held, without a word.
void Reset();

// "The synthesizer did not answer for U3 P 06: <notDone>."
std::string NoAnswerText(std::int64_t bank, std::int64_t program, const std::string &notDone);

} // namespace SlotEdits

} // namespace vez3
