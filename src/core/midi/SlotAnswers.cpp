#include "core/midi/SlotAnswers.h"

#include "core/model/ProgramDumps.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>

namespace vez3::SlotAnswers {

namespace {

using Clock = std::chrono::steady_clock;
std::chrono::milliseconds Awaited() { return std::chrono::milliseconds(AwaitedMs); }
constexpr std::size_t kRequestSize = 7;

// A request not answered yet: whether a write to its slot went out after it,
// and whether it is one of the editor's own readings.
struct Asked {
  Clock::time_point at;
  bool beforeWrite = false;
  bool quiet = false;
};

// A slot's requests still awaited, the oldest first; whether the last one
// given up got no answer; whether the editor knows the slot's program.
struct SlotState {
  std::deque<Asked> awaited;
  bool unanswered = false;
  bool known = false;
};

std::map<std::int64_t, SlotState> &Slots() {
  static std::map<std::int64_t, SlotState> slots;
  return slots;
}

// The slot's state, its requests past their time given up.
SlotState &StateOf(std::int64_t bank, std::int64_t program) {
  SlotState &slot = Slots()[bank * 128 + program];
  const auto now = Clock::now();
  while (!slot.awaited.empty() && now - slot.awaited.front().at > Awaited()) {
    slot.awaited.pop_front();
    slot.unanswered = true;
  }
  return slot;
}

bool OfTheSynth(const Bytes &m, std::uint8_t kind, std::size_t size) {
  return m.size() == size && m[0] == 0xF0 && m[1] == 0x01 && m[2] == 0x31 && m[3] == kind && m[4] < 8 && m[5] < 128;
}

bool IsSlot(std::int64_t bank, std::int64_t program) { return bank >= 0 && bank <= 7 && program >= 0 && program <= 127; }

} // namespace

void Sent(const Bytes &message) {
  if (OfTheSynth(message, 0x05, kRequestSize))
    StateOf(message[4], message[5]).awaited.push_back({Clock::now(), false, false});
  else if (OfTheSynth(message, 0x02, kProgramDumpSize)) {
    SlotState &slot = StateOf(message[4], message[5]);
    for (Asked &asked : slot.awaited) asked.beforeWrite = true;
    // The slot now holds what the editor wrote.
    slot.unanswered = false;
    slot.known = true;
  }
}

void MarkLastQuiet(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return;
  SlotState &slot = StateOf(bank, program);
  if (!slot.awaited.empty()) slot.awaited.back().quiet = true;
}

Answer Answered(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return {};
  SlotState &slot = StateOf(bank, program);
  slot.unanswered = false;
  slot.known = true;
  if (slot.awaited.empty()) return {};
  const Answer answer{slot.awaited.front().beforeWrite, slot.awaited.front().quiet};
  slot.awaited.pop_front();
  return answer;
}

void Forget(std::int64_t bank, std::int64_t program) {
  if (IsSlot(bank, program)) StateOf(bank, program).known = false;
}

bool QuietReadAwaited(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return false;
  const SlotState &slot = StateOf(bank, program);
  return !slot.awaited.empty() && slot.awaited.front().quiet;
}

Reading ReadingOf(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return Reading::Known;
  const SlotState &slot = StateOf(bank, program);
  if (!slot.awaited.empty()) return Reading::Awaited;
  if (slot.unanswered) return Reading::Unanswered;
  return slot.known ? Reading::Known : Reading::Unknown;
}

std::int64_t MsUntilGivenUp(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return 0;
  const SlotState &slot = StateOf(bank, program);
  if (slot.awaited.empty()) return 0;
  const auto left = slot.awaited.back().at + Awaited() - Clock::now();
  return std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
}

void Reset() { Slots().clear(); }

} // namespace vez3::SlotAnswers
