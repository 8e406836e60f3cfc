#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/midi/SlotAnswers.h"

namespace vez3 {

class P3_program;

// What the user does with a bank slot's program as the synthesizer holds it.
// The editor knows a slot's program only from this run: the synthesizer's
// answer for it, a whole program the editor wrote there, or a bank it
// received. Until then the bank store's copy may be older than the
// synthesizer's program. A copy, a save, an exchange, a drag or a write that
// changes part of the program (its name, its category) needs the slot as
// the synthesizer holds it: a slot the editor does not know is read first
// (a request without a program change, whose answer goes into the bank store
// only), and over a MIDI cable the answer takes about 1.5 s; the work is
// held until it lands.
namespace SlotEdits {

struct SlotRef {
  std::int64_t bank = 0;
  std::int64_t program = 0;
};

// Runs `work` once the editor knows the programs the synthesizer holds in
// `slots`: at once when it knows every one (or when no MIDI output is open:
// there is no synthesizer to ask, and the bank store is all there is), else
// once the answers land; a slot with no request on its way is read first,
// the readings one after another. Work held for a slot runs after the work
// held for it before. When no answer comes for one of the slots in the
// request's time, the slot is read once more; when that gets no answer
// either, `work` never runs and the user is told "The synthesizer did not
// answer for U3 P 06: " followed by `notDone`.
void WhenKnown(const std::vector<SlotRef> &slots, std::function<void()> work, const std::string &notDone);

// WhenKnown for one slot, with the bank store's program once it is known.
void WithSynthProgram(std::int64_t bank, std::int64_t program, std::function<void(const P3_program &)> work,
                      const std::string &notDone);

// Writes the slot's program with `change` made to it (the user's own write,
// the bank's views refreshed), built on the synthesizer's program as above.
// `notSent` says what did not reach the synthesizer when no answer came
// ("the new name was not sent").
void WriteChanged(std::int64_t bank, std::int64_t program, std::function<void(P3_program &)> change,
                  const std::string &notSent);

// A dialog or question opened on the slot names its program: when the editor
// does not know the slot and no request for it is on its way, it is read, so
// what the dialog shows can follow the answer.
void Learn(std::int64_t bank, std::int64_t program);
// The editor waits for the synthesizer's answer for the slot (a request is
// on its way or a reading is about to go out).
bool Awaiting(std::int64_t bank, std::int64_t program);
// The slot's last reading got no answer, and no other is on its way.
bool Unanswered(std::int64_t bank, std::int64_t program);

// The synthesizer's answer for the slot was taken in (stored, or kept out as
// older than a write that the store holds): the work held for the slot runs
// on the bank store's program.
void AnswerLanded(std::int64_t bank, std::int64_t program);
// A program of the slot came that may be an answer made before a write to it
// or the instrument's newer program (SlotAnswers' readAgain): the slot is
// read once more, and what waits for it waits for that answer.
void AnswerInDoubt(std::int64_t bank, std::int64_t program);

// Told true when work starts to wait for the synthesizer, false when none
// waits any more (the busy pointer).
std::function<void(bool)> &WaitingChanged();

// Told where a command on several slots is while it waits for the
// synthesizer's answers ("Reading U2 P 34 from the synthesizer: 33 of 64
// read.": of the 64 slots the user chose, the ones known when the command
// was given count as read), each time that changes, and an empty text once
// none waits.
std::function<void(const std::string &)> &ProgressChanged();
// Runs `call` where the command whose progress is told was asked for (as what
// it has to say is said: over the window that took its drop); nothing while
// no progress is told.
void AtProgressPlace(const std::function<void()> &call);
// Stops every command that waits for the synthesizer's answers (the user
// pressed Esc, or Stop): none of them is done, the programs read so far stay
// in the bank store (a command given again reads only the others), no more
// readings go out, and each command's words are said (StoppedText). False
// when nothing waited.
bool StopWaiting();
// "Reading from the synthesizer was stopped at U2 P 34, with 33 of 64
// programs read: <notDone>." and, when any was read, that they are in the
// bank and the command given again reads only the others.
std::string StoppedText(std::int64_t bank, std::int64_t program, std::size_t read, std::size_t of,
                        const std::string &notDone);

// Work still held (for tests).
std::size_t Held();
// Drops everything held and every reading about to go out, without a word.
void Reset();

// "The synthesizer did not answer for U3 P 06: <notDone>."; the user is told
// it followed by ServerWords of what the JACK server did while the answer was
// awaited.
std::string NoAnswerText(std::int64_t bank, std::int64_t program, const std::string &notDone);
// What the JACK server did while an answer was awaited, as words that follow
// the message: the server is named as having maybe lost the MIDI only when it
// skipped the editor's own client in a cycle; cycles it reported late can lose
// their MIDI only on an asynchronous server, which the editor cannot tell
// from a synchronous one, so the words give the count and that condition.
// Empty when it did neither.
std::string ServerWords(const SlotAnswers::ServerCycles &cycles);
// "No MIDI output is open, so U3 P 06 could not be read from the
// synthesizer: <notDone>. <Module_MIDI::NoOutputRemedy>";
// with the output open but the request refused, "The request for U3 P 06
// could not be sent to the synthesizer: <notDone>."
std::string NotAskedText(std::int64_t bank, std::int64_t program, const std::string &notDone, bool outputOpen);

} // namespace SlotEdits

} // namespace vez3
