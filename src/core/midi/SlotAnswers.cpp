#include "core/midi/SlotAnswers.h"

#include "core/midi/Call.h"
#include "core/midi/MidiServices.h"
#include "core/model/ProgramDumps.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <optional>

namespace vez3::SlotAnswers {

namespace {

using Key = std::int64_t; // bank * 128 + program
std::chrono::milliseconds Awaited() { return std::chrono::milliseconds(AwaitedMs); }
constexpr std::size_t kRequestSize = 7;

// A request not answered yet: its slot, its place among the requests and
// writes that went out, when it left, whether a write to its slot went out
// after it, whether it is one of the editor's own readings, which of the
// user's choices of a slot it answers (0: none), and the MIDI server's lost
// cycles when it left.
struct Asked {
  Key key = 0;
  std::uint64_t order = 0;
  Clock::time_point at;
  bool beforeWrite = false;
  bool quiet = false;
  std::uint64_t choice = 0;
  ServerCycles cycles;
};

// Whether the slot's last request given up got no answer, whether the MIDI
// server lost cycles meanwhile, whether the editor knows the slot's program,
// and the places of the last request and the last write for the slot among
// what went out (0: none), with the choice that request stands for.
struct SlotState {
  bool unanswered = false;
  ServerCycles cycles; // what the MIDI server did while its last request given up was awaited
  bool known = false;
  std::uint64_t lastRequest = 0;
  std::uint64_t lastWrite = 0;
  std::uint64_t lastChoice = 0;
};

struct State {
  std::deque<Asked> line; // every request awaited, in the order they left
  std::map<Key, SlotState> slots;
  std::optional<Key> readingNext;
  std::uint64_t choices = 0;       // the number of the user's latest choice of a slot
  Clock::time_point lastAnswer{};  // when the synthesizer's last answer came
  std::uint64_t order = 0;         // requests and writes that went out, counted
  // Every request up to this place is over: the synthesizer answered one
  // that went out after it. Its answer can no longer come.
  std::uint64_t over = 0;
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

void GiveUp(const Asked &asked) {
  SlotState &slot = S().slots[asked.key];
  slot.unanswered = true;
  const ServerCycles now = CyclesNow();
  slot.cycles = {now.late - asked.cycles.late, now.skipped - asked.cycles.skipped};
}

// Requests past their time are given up. The line leaves in order and each
// request's time starts no earlier than the one's before it, so only the
// oldest ones can be past it.
void Expire() {
  auto &line = S().line;
  const auto now = Now();
  while (!line.empty() && now > Deadline(line.front())) {
    GiveUp(line.front());
    line.pop_front();
  }
}

// The oldest and newest awaited requests for the slot (end when none).
std::deque<Asked>::iterator Oldest(Key key) {
  auto &line = S().line;
  return std::find_if(line.begin(), line.end(), [key](const Asked &a) { return a.key == key; });
}
std::deque<Asked>::iterator Newest(Key key) {
  auto &line = S().line;
  const auto it = std::find_if(line.rbegin(), line.rend(), [key](const Asked &a) { return a.key == key; });
  return it == line.rend() ? line.end() : std::prev(it.base());
}

bool OfTheSynth(const Bytes &m, std::uint8_t kind, std::size_t size) {
  return m.size() == size && m[0] == 0xF0 && m[1] == 0x01 && m[2] == 0x31 && m[3] == kind && m[4] < 8 && m[5] < 128;
}

} // namespace

void Sent(const Bytes &message) {
  State &s = S();
  Expire();
  if (OfTheSynth(message, 0x05, kRequestSize)) {
    const Key key = KeyOf(message[4], message[5]);
    Asked asked;
    asked.key = key;
    asked.order = ++s.order;
    asked.at = Now();
    asked.quiet = s.readingNext == key;
    asked.choice = asked.quiet ? 0 : ++s.choices;
    asked.cycles = CyclesNow();
    s.readingNext.reset();
    s.line.push_back(asked);
    SlotState &slot = s.slots[key];
    slot.lastRequest = asked.order;
    slot.lastChoice = asked.choice;
  } else if (OfTheSynth(message, 0x02, kProgramDumpSize)) {
    const Key key = KeyOf(message[4], message[5]);
    for (Asked &asked : s.line)
      if (asked.key == key) asked.beforeWrite = true;
    // The slot now holds what the editor wrote.
    SlotState &slot = s.slots[key];
    slot.unanswered = false;
    slot.known = true;
    slot.lastWrite = ++s.order;
  }
}

void ReadingNext(std::int64_t bank, std::int64_t program) {
  if (IsSlot(bank, program)) S().readingNext = KeyOf(bank, program);
  else S().readingNext.reset();
}

bool JoinAwaited(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return false;
  Expire();
  const auto it = Newest(KeyOf(bank, program));
  if (it == S().line.end() || it->beforeWrite) return false;
  it->quiet = false;
  it->choice = ++S().choices;
  S().slots[it->key].lastChoice = it->choice;
  return true;
}

Answer Answered(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return {};
  State &s = S();
  Expire();
  const Key key = KeyOf(bank, program);
  SlotState &slot = s.slots[key];
  slot.unanswered = false;
  slot.cycles = {};
  slot.known = true;
  s.lastAnswer = Now();
  // Every request for the slot went out before the last write to it, and
  // the answer to the last of them may still come (it may have been taken
  // for an answer the instrument sent unasked, or given up as late): the
  // synthesizer answers in order, so whatever request this seems to answer,
  // it was made before the write reached the synthesizer.
  const bool olderThanWrite = slot.lastWrite > slot.lastRequest && slot.lastRequest > s.over;
  const auto it = Oldest(key);
  if (it == s.line.end())
    return {olderThanWrite, !olderThanWrite || (slot.lastChoice != 0 && slot.lastChoice == s.choices)};
  const Answer answer{it->beforeWrite, !it->quiet && it->choice == s.choices};
  // Every request that went out before this one is over, answered or lost.
  s.over = std::max(s.over, it->order - 1);
  // The synthesizer answers in order: what went out before this request and
  // is still awaited was lost on the way, or its answer was.
  const auto lost = static_cast<std::size_t>(it - s.line.begin());
  for (std::size_t i = 0; i < lost; ++i) GiveUp(s.line[i]);
  s.line.erase(s.line.begin(), s.line.begin() + static_cast<std::ptrdiff_t>(lost) + 1);
  return answer;
}

void Forget(std::int64_t bank, std::int64_t program) {
  if (IsSlot(bank, program)) S().slots[KeyOf(bank, program)].known = false;
}

bool QuietReadAwaited(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return false;
  Expire();
  const auto it = Oldest(KeyOf(bank, program));
  return it != S().line.end() && it->quiet;
}

Reading ReadingOf(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return Reading::Known;
  Expire();
  const Key key = KeyOf(bank, program);
  if (Oldest(key) != S().line.end()) return Reading::Awaited;
  const auto it = S().slots.find(key);
  if (it == S().slots.end()) return Reading::Unknown;
  if (it->second.unanswered) return Reading::Unanswered;
  return it->second.known ? Reading::Known : Reading::Unknown;
}

std::int64_t MsUntilGivenUp(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return 0;
  Expire();
  const auto it = Newest(KeyOf(bank, program));
  if (it == S().line.end()) return 0;
  const auto left = Deadline(*it) - Now();
  return std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
}

ServerCycles CyclesWhileUnanswered(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return {};
  const auto it = S().slots.find(KeyOf(bank, program));
  return it != S().slots.end() && it->second.unanswered ? it->second.cycles : ServerCycles{};
}

void Reset() { S() = State{}; }

} // namespace vez3::SlotAnswers
