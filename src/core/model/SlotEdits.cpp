#include "core/model/SlotEdits.h"

#include <deque>
#include <map>
#include <memory>

#include "core/midi/Call.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/SendPrograms.h"

namespace vez3::SlotEdits {

namespace DM = Declaration_Module;

namespace {

struct Work {
  std::function<void(const P3_program &)> run;
  std::string notDone;
};

// Work held per slot (bank * 128 + program), the oldest first.
std::map<std::int64_t, std::deque<Work>> &HeldWork() {
  static std::map<std::int64_t, std::deque<Work>> held;
  return held;
}

// A little past the request's time: the answer's last bytes may be on their way.
constexpr std::int64_t kGrace = 250;

void Say(const std::string &text) { Call(DM::services().ShowMessage, text); }

// Once the slot's requests are given up: what is still held gets no answer.
void GiveUpLater(std::int64_t bank, std::int64_t program) {
  auto &after = DM::services().After;
  if (!after) return;
  after(SlotAnswers::MsUntilGivenUp(bank, program) + kGrace, [bank, program] {
    auto it = HeldWork().find(bank * 128 + program);
    if (it == HeldWork().end() || it->second.empty()) return;
    // A newer request for the slot is still awaited: wait for it too.
    if (SlotAnswers::ReadingOf(bank, program) == SlotAnswers::Reading::Awaited) {
      GiveUpLater(bank, program);
      return;
    }
    std::deque<Work> lost;
    lost.swap(it->second);
    HeldWork().erase(it);
    for (const Work &w : lost) Say(NoAnswerText(bank, program, w.notDone));
  });
}

} // namespace

std::string NoAnswerText(std::int64_t bank, std::int64_t program, const std::string &notDone) {
  return "The synthesizer did not answer for " + DM::FormatPrg(bank, program) + ": " + notDone + ".";
}

void WithSynthProgram(std::int64_t bank, std::int64_t program, std::function<void(const P3_program &)> work,
                      const std::string &notDone) {
  if (!work) return;
  const std::int64_t key = bank * 128 + program;
  const bool waiting = HeldWork().count(key) > 0;
  if (!waiting && SlotAnswers::ReadingOf(bank, program) != SlotAnswers::Reading::Awaited) {
    if (const DM::ProgramRef slot = DM::Slot(bank, program)) work(*slot);
    return;
  }
  HeldWork()[key].push_back({std::move(work), notDone});
  if (!waiting) GiveUpLater(bank, program);
}

void WriteChanged(std::int64_t bank, std::int64_t program, std::function<void(P3_program &)> change,
                  const std::string &what) {
  const std::string notDone = what + " was not sent, and the slot keeps what it held";
  if (SlotAnswers::ReadingOf(bank, program) == SlotAnswers::Reading::Unanswered &&
      HeldWork().count(bank * 128 + program) == 0) {
    Say(NoAnswerText(bank, program, notDone));
    return;
  }
  WithSynthProgram(
      bank, program,
      [bank, program, change = std::move(change)](const P3_program &synths) {
        if (synths.Size() != P3_program::kSize) return;
        // The output may have gone while the answer was awaited.
        if (!Module_MIDI::OutputOpenOrSay()) return;
        P3_program changed(synths);
        change(changed);
        ZZZZZ::Send_Write_Program(changed, bank, program, true);
      },
      notDone);
}

void AnswerLanded(std::int64_t bank, std::int64_t program) {
  auto it = HeldWork().find(bank * 128 + program);
  if (it == HeldWork().end()) return;
  auto work = std::make_shared<std::deque<Work>>();
  work->swap(it->second);
  HeldWork().erase(it);
  // Each runs on the store's program as the one before left it, once the
  // received message has been dealt with (a save opens its file dialog).
  auto run = [bank, program, work] {
    for (const Work &w : *work)
      if (const DM::ProgramRef slot = DM::Slot(bank, program)) w.run(*slot);
  };
  if (auto &after = DM::services().After) after(0, run);
  else run();
}

std::size_t Held() {
  std::size_t n = 0;
  for (const auto &[key, work] : HeldWork()) n += work.size();
  return n;
}

void Reset() { HeldWork().clear(); }

} // namespace vez3::SlotEdits
