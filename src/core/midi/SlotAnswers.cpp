#include "core/midi/SlotAnswers.h"

#include "core/model/ProgramDumps.h"

#include <chrono>
#include <deque>
#include <map>

namespace vez3::SlotAnswers {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kAwaited = std::chrono::seconds(10);
constexpr std::size_t kRequestSize = 7;

// A request not answered yet, and whether a write to its slot went out after it.
struct Asked {
  Clock::time_point at;
  bool beforeWrite = false;
};

std::map<std::int64_t, std::deque<Asked>> &Awaited() {
  static std::map<std::int64_t, std::deque<Asked>> awaited;
  return awaited;
}

// The slot's requests still awaited, the oldest first.
std::deque<Asked> &AwaitedFor(std::int64_t bank, std::int64_t program) {
  std::deque<Asked> &asked = Awaited()[bank * 128 + program];
  const auto now = Clock::now();
  while (!asked.empty() && now - asked.front().at > kAwaited) asked.pop_front();
  return asked;
}

bool OfTheSynth(const Bytes &m, std::uint8_t kind, std::size_t size) {
  return m.size() == size && m[0] == 0xF0 && m[1] == 0x01 && m[2] == 0x31 && m[3] == kind && m[4] < 8 && m[5] < 128;
}

} // namespace

void Sent(const Bytes &message) {
  if (OfTheSynth(message, 0x05, kRequestSize))
    AwaitedFor(message[4], message[5]).push_back({Clock::now(), false});
  else if (OfTheSynth(message, 0x02, kProgramDumpSize))
    for (Asked &asked : AwaitedFor(message[4], message[5])) asked.beforeWrite = true;
}

bool AnswerPredatesWrite(std::int64_t bank, std::int64_t program) {
  if (bank < 0 || bank > 7 || program < 0 || program > 127) return false;
  std::deque<Asked> &asked = AwaitedFor(bank, program);
  if (asked.empty()) return false;
  const bool older = asked.front().beforeWrite;
  asked.pop_front();
  return older;
}

void Reset() { Awaited().clear(); }

} // namespace vez3::SlotAnswers
