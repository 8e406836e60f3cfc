#include "core/midi/EditBufferAnswers.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <iterator>
#include <optional>
#include <vector>

#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/SlotAnswers.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"

namespace vez3::EditBufferAnswers {

namespace {

using Clock = SlotAnswers::Clock;

// A request in line: whether the editor made it itself, whether a program
// went into the synthesizer's edit buffer after it left, when it left, and
// until when its answer is waited for.
struct Request {
  bool own = false;
  bool overtaken = false;
  Clock::time_point left;
  Clock::time_point until;
};

struct State {
  std::deque<Request> line;
  std::vector<std::function<void()>> waiting;
  std::optional<Clock::time_point> lookAt; // a look at the line is due then
};

State &S() {
  static State state;
  return state;
}

// More than the synthesizer answers in its time: the oldest were lost.
constexpr std::size_t kMostInLine = 32;

std::chrono::milliseconds Ms(std::int64_t ms) { return std::chrono::milliseconds(ms); }

// Requests that had the synthesizer's whole time for an answer
// (SlotAnswers::AwaitedMs) without one leave the line: their answers were
// lost, and a later answer is another request's.
void Prune() {
  std::deque<Request> &line = S().line;
  const Clock::time_point now = SlotAnswers::Now();
  while (!line.empty() && now - line.front().left >= Ms(SlotAnswers::AwaitedMs)) line.pop_front();
}

// Until when the latest request of the user's is waited for; none when no
// answer to one is awaited.
std::optional<Clock::time_point> UserUntil() {
  Prune();
  const Clock::time_point now = SlotAnswers::Now();
  std::optional<Clock::time_point> until;
  for (const Request &r : S().line)
    if (!r.own && r.until > now) until = std::max(until.value_or(r.until), r.until);
  return until;
}

void Look();

// A look on the event loop, after what runs now.
void LookSoon() {
  auto &after = Declaration_Module::services().After;
  if (!after) return Look();
  after(0, Look);
}

// The work waiting goes on once no answer of the user's is awaited; else a
// look is due when the latest is given up. Without an event loop to wait
// on, nothing waits.
void Look() {
  State &s = S();
  if (s.waiting.empty()) return;
  auto &after = Declaration_Module::services().After;
  if (const auto until = UserUntil(); until && after) {
    if (s.lookAt && *s.lookAt <= *until) return; // a look comes before then, and sees again
    s.lookAt = *until;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - SlotAnswers::Now());
    after(std::max<std::int64_t>(left.count(), 0), [] {
      S().lookAt.reset();
      Look();
    });
    return;
  }
  std::vector<std::function<void()>> works;
  works.swap(s.waiting);
  for (auto &work : works) work();
}

} // namespace

void Asked(bool own) {
  Prune();
  std::deque<Request> &line = S().line;
  if (line.size() >= kMostInLine) line.pop_front();
  const Clock::time_point now = SlotAnswers::Now();
  line.push_back({own, false, now, now + Ms(Add_MIDI_Module::kDumpWatchdogMs)});
}

void Sent(const Bytes &message) {
  const bool editBufferDump = message.size() > 4 &&
                              std::equal(std::begin(kSysexHeader), std::end(kSysexHeader), message.begin()) &&
                              message[3] == kCmdEditBufferDump;
  if (!editBufferDump) return;
  for (Request &r : S().line) r.overtaken = true;
}

bool Take() {
  Prune();
  State &s = S();
  bool take = true;
  if (!s.line.empty()) {
    const Request answered = s.line.front();
    s.line.pop_front();
    take = !(answered.own && answered.overtaken);
  }
  if (!s.waiting.empty()) LookSoon();
  return take;
}

bool UserAwaited() { return UserUntil().has_value(); }

void WhenUserAnswered(std::function<void()> work) {
  if (!work) return;
  S().waiting.push_back(std::move(work));
  LookSoon();
}

void Reset() { S() = State{}; }

} // namespace vez3::EditBufferAnswers
