#include "core/midi/SlotAnswers.h"

#include "core/midi/Call.h"
#include "core/midi/MidiServices.h"
#include "core/model/ProgramDumps.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vez3::SlotAnswers {

namespace {

using Key = std::int64_t; // bank * 128 + program
std::chrono::milliseconds Awaited() { return std::chrono::milliseconds(AwaitedMs); }
constexpr std::size_t kRequestSize = 7;

// A request in line: its slot, its place among the requests and writes that
// went out, when it left, whether the editor gave it up as late, whether a
// program of its slot was taken since it left (its answer may still come,
// but the editor no longer waits for it), whether its answer may be the
// program taken for a request of its slot that the editor had given up,
// which of the user's choices of a slot it answers (0: none), whether it is
// one of the editor's own readings, and the MIDI server's lost cycles when it
// left.
struct Asked {
  Key key = 0;
  std::uint64_t order = 0;
  Clock::time_point at;
  bool givenUp = false;
  bool covered = false;
  bool maybeAnswered = false;
  bool reading = false;
  std::uint64_t choice = 0;
  ServerCycles cycles;
};

// A program as the synthesizer holds it: the packed data of its dump.
using Packed = std::shared_ptr<const Bytes>;

// What the editor knows of a slot.
struct Slot {
  bool known = false;
  // The last request sent after the last write got no answer in its time,
  // and what the MIDI server did while it was awaited.
  bool unanswered = false;
  ServerCycles cycles;
  std::uint64_t lastWrite = 0;  // the last write's place among what went out (0: none)
  std::uint64_t lastChoice = 0; // the choice the slot's last request stands for
  std::uint64_t choiceLost = 0; // a choice of the slot whose request was given up
  // The program the synthesizer holds there as far as the editor knows (its
  // last answer taken, or the last write), and the programs writes replaced
  // since the synthesizer last answered a request sent after the writes.
  Packed held;
  std::vector<Packed> replaced;
};

struct State {
  std::deque<Asked> line; // every request not over, in the order they left
  std::map<Key, Slot> slots;
  std::optional<Key> readingNext;
  std::uint64_t choices = 0;      // the number of the user's latest choice of a slot
  Clock::time_point lastAnswer{}; // when the synthesizer's last answer came
  std::uint64_t order = 0;        // requests and writes that went out, counted
};

State &S() {
  static State state;
  return state;
}

Key KeyOf(std::int64_t bank, std::int64_t program) { return bank * 128 + program; }
bool IsSlot(std::int64_t bank, std::int64_t program) { return bank >= 0 && bank <= 7 && program >= 0 && program <= 127; }
ServerCycles CyclesNow() {
  return {Call(midiServices().ServerLostCycles), Call(midiServices().ServerSkippedCycles)};
}

// The synthesizer starts on a request when it has answered the one before
// (or when the request reaches it, if that is later).
Clock::time_point Deadline(const Asked &asked) { return std::max(asked.at, S().lastAnswer) + Awaited(); }

// The request got no answer in its time. A request sent before the slot's
// last write leaves the slot as written.
void GiveUp(Asked &asked) {
  if (asked.givenUp) return;
  asked.givenUp = true;
  Slot &slot = S().slots[asked.key];
  if (asked.choice != 0) slot.choiceLost = asked.choice;
  if (asked.covered || asked.order < slot.lastWrite) return;
  slot.unanswered = true;
  const ServerCycles now = CyclesNow();
  slot.cycles = {now.late - asked.cycles.late, now.skipped - asked.cycles.skipped};
}

// Requests past their time are given up. Requests leave in order and each
// one's time starts no earlier than the one's before it, so once one is
// within its time, so are the ones after it.
void Expire() {
  const auto now = Now();
  for (Asked &asked : S().line) {
    if (asked.givenUp) continue;
    if (now <= Deadline(asked)) break;
    GiveUp(asked);
  }
}

std::deque<Asked>::iterator Oldest(Key key) {
  auto &line = S().line;
  return std::find_if(line.begin(), line.end(), [key](const Asked &a) { return a.key == key; });
}
// The slot's newest request the editor still waits for (end when none).
std::deque<Asked>::iterator NewestAwaited(Key key) {
  auto &line = S().line;
  const auto it = std::find_if(line.rbegin(), line.rend(),
                               [key](const Asked &a) { return a.key == key && !a.givenUp && !a.covered; });
  return it == line.rend() ? line.end() : std::prev(it.base());
}

bool OfTheSynth(const Bytes &m, std::uint8_t kind, std::size_t size) {
  return m.size() == size && m[0] == 0xF0 && m[1] == 0x01 && m[2] == 0x31 && m[3] == kind && m[4] < 8 && m[5] < 128;
}
Packed PackedOf(const Bytes &dump) {
  if (dump.size() != kProgramDumpSize) return nullptr;
  return std::make_shared<const Bytes>(dump.begin() + 6, dump.end() - 1);
}
bool SameProgram(const Packed &a, const Packed &b) { return a && b && *a == *b; }
// A program that a write to the slot replaced since the synthesizer last
// answered a request sent after the writes.
bool Replaced(const Slot &slot, const Packed &p) {
  return std::any_of(slot.replaced.begin(), slot.replaced.end(), [&p](const Packed &r) { return SameProgram(r, p); });
}

} // namespace

std::function<void(std::int64_t, std::int64_t)> &WrittenWhole() {
  static std::function<void(std::int64_t, std::int64_t)> hook;
  return hook;
}

void Sent(const Bytes &message) {
  State &s = S();
  Expire();
  if (OfTheSynth(message, 0x05, kRequestSize)) {
    const Key key = KeyOf(message[4], message[5]);
    Slot &slot = s.slots[key];
    Asked asked;
    asked.key = key;
    asked.order = ++s.order;
    asked.at = Now();
    asked.reading = s.readingNext == key;
    if (!asked.reading) asked.choice = ++s.choices;
    // Reading again the slot the user chose last, whose own request went
    // unanswered: the synthesizer's edit buffer holds the program asked for.
    else if (slot.choiceLost != 0 && slot.choiceLost == s.choices) asked.choice = s.choices;
    asked.cycles = CyclesNow();
    s.readingNext.reset();
    s.line.push_back(asked);
    slot.lastChoice = asked.choice;
  } else if (OfTheSynth(message, 0x02, kProgramDumpSize)) {
    const std::int64_t bank = message[4], program = message[5];
    Slot &slot = s.slots[KeyOf(bank, program)];
    // The slot now holds what the editor wrote.
    slot.unanswered = false;
    slot.known = true;
    slot.lastWrite = ++s.order;
    // Each program replaced is kept once: a slot written again and again
    // with the same programs (a bank sent anew) keeps no more copies.
    const auto same = [&slot](const Packed &p) { return SameProgram(p, slot.held); };
    if (slot.held && std::none_of(slot.replaced.begin(), slot.replaced.end(), same))
      slot.replaced.push_back(slot.held);
    slot.held = PackedOf(message);
    if (auto &told = WrittenWhole()) told(bank, program);
  }
}

void ReadingNext(std::int64_t bank, std::int64_t program) {
  if (IsSlot(bank, program)) S().readingNext = KeyOf(bank, program);
  else S().readingNext.reset();
}

bool JoinAwaited(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return false;
  Expire();
  const Key key = KeyOf(bank, program);
  Slot &slot = S().slots[key];
  const auto it = NewestAwaited(key);
  if (it == S().line.end() || it->order < slot.lastWrite) return false;
  it->choice = ++S().choices;
  slot.lastChoice = it->choice;
  return true;
}

Answer Answered(std::int64_t bank, std::int64_t program, const Bytes &dump) {
  if (!IsSlot(bank, program)) return {};
  State &s = S();
  Expire();
  const Key key = KeyOf(bank, program);
  Slot &slot = s.slots[key];
  s.lastAnswer = Now();
  const Packed arrived = PackedOf(dump);
  Answer answer;
  if (const auto it = Oldest(key); it != s.line.end()) {
    // It answers that request, and every request before it is over: what
    // the editor still waited for of those was lost.
    answer.store = it->order > slot.lastWrite;
    // Once a request of the slot was given up, a program taken for it may
    // be its late answer or the answer to a later request of the slot (the
    // given-up one's lost): those later requests may be answered already.
    const bool doubtful = it->givenUp || it->maybeAnswered;
    // Sent before a write, such a program may have been made before the
    // write or be the instrument's newer one: only a program the editor has
    // seen there tells which.
    answer.readAgain = !answer.store && doubtful && !Replaced(slot, arrived) && !SameProgram(arrived, slot.held);
    std::uint64_t choice = it->choice;
    for (auto lost = s.line.begin(); lost != it; ++lost) GiveUp(*lost);
    s.line.erase(s.line.begin(), std::next(it));
    if (doubtful)
      for (Asked &later : s.line) {
        if (later.key != key) continue;
        later.maybeAnswered = true;
        // It may answer that choice too, unless a write came between them.
        if (later.choice != 0 && later.choice == s.choices && (later.order > slot.lastWrite) == answer.store)
          choice = later.choice;
      }
    answer.editBuffer = !answer.readAgain && choice != 0 && choice == s.choices;
    if (answer.readAgain) {
      // Not known until read again; that reading serves the choice this
      // program would have served.
      slot.known = false;
      slot.unanswered = false;
      if (choice != 0) slot.choiceLost = choice;
    }
    // The synthesizer answered after every write to the slot: a program it
    // sends for it from now on is newer than them.
    if (answer.store) slot.replaced.clear();
  } else {
    // Sent unasked, or late for a request that an earlier program was taken for.
    answer.store = !Replaced(slot, arrived);
    answer.editBuffer = answer.store || (slot.lastChoice != 0 && slot.lastChoice == s.choices);
  }
  if (answer.store) {
    slot.known = true;
    slot.unanswered = false;
    slot.cycles = {};
    slot.held = arrived;
    // The editor knows the slot now: its requests still in line may yet be
    // answered, but nothing waits for them.
    for (Asked &asked : s.line)
      if (asked.key == key) asked.covered = true;
  }
  return answer;
}

void Forget(std::int64_t bank, std::int64_t program) {
  if (IsSlot(bank, program)) S().slots[KeyOf(bank, program)].known = false;
}

SlotState StateOf(std::int64_t bank, std::int64_t program) {
  SlotState state;
  if (!IsSlot(bank, program)) {
    state.reading = Reading::Known;
    return state;
  }
  Expire();
  const Key key = KeyOf(bank, program);
  const auto found = S().slots.find(key);
  const Slot none;
  const Slot &slot = found != S().slots.end() ? found->second : none;
  if (const auto oldest = Oldest(key); oldest != S().line.end()) state.answersReading = oldest->reading;
  // A request the editor waits for counts when it went out after the last
  // write: the answers to those before it cannot change the slot.
  if (const auto it = NewestAwaited(key); it != S().line.end() && it->order > slot.lastWrite) {
    state.reading = Reading::Awaited;
    const auto left = Deadline(*it) - Now();
    state.msLeft =
        std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
  } else if (slot.unanswered) {
    state.reading = Reading::Unanswered;
    state.cycles = slot.cycles;
  } else {
    state.reading = slot.known ? Reading::Known : Reading::Unknown;
  }
  return state;
}

void Reset() { S() = State{}; }

} // namespace vez3::SlotAnswers
