#include "core/model/SlotEdits.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/midi/Call.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/SendPrograms.h"

namespace vez3::SlotEdits {

namespace DM = Declaration_Module;
using SlotAnswers::Reading;

namespace {

using Key = std::int64_t; // bank * 128 + program

struct Work {
  std::function<void()> run;
  std::string notDone;
  std::set<Key> waitingFor; // slots whose answers it still needs
  bool over = false;        // run, or given up
};
using WorkRef = std::shared_ptr<Work>;

struct State {
  std::map<Key, std::deque<WorkRef>> held; // per slot, the oldest first
  std::deque<Key> toRead;                  // readings still to go out, in order
  std::optional<Key> reading;              // the reading out now
  std::set<Key> watched;                   // slots whose give-up check is scheduled
  std::set<Key> learning;                  // readings a dialog asked for, with no work
  bool waiting = false;                    // as last told to WaitingChanged
};

State &S() {
  static State state;
  return state;
}

Key KeyOf(std::int64_t bank, std::int64_t program) { return bank * 128 + program; }
std::int64_t BankOf(Key key) { return key / 128; }
std::int64_t ProgramOf(Key key) { return key % 128; }
bool IsSlot(std::int64_t bank, std::int64_t program) { return bank >= 0 && bank <= 7 && program >= 0 && program <= 127; }
Reading ReadingOf(Key key) { return SlotAnswers::ReadingOf(BankOf(key), ProgramOf(key)); }

// A little past the request's time: the answer's last bytes may be on their way.
constexpr std::int64_t kGrace = 250;

void Say(const std::string &text) { Call(DM::services().ShowMessage, text); }

bool Queued(Key key) {
  const State &s = S();
  return s.reading == key || std::find(s.toRead.begin(), s.toRead.end(), key) != s.toRead.end();
}

bool HasWork(Key key) {
  auto it = S().held.find(key);
  return it != S().held.end() &&
         std::any_of(it->second.begin(), it->second.end(), [](const WorkRef &w) { return !w->over; });
}

void TellWaiting() {
  State &s = S();
  const bool now = Held() > 0;
  if (now == s.waiting) return;
  s.waiting = now;
  if (auto &told = WaitingChanged()) told(now);
}

void Pump();
void Land(Key key);

// The works held for the slot, taken out of it.
std::deque<WorkRef> TakeHeld(Key key) {
  std::deque<WorkRef> works;
  auto it = S().held.find(key);
  if (it == S().held.end()) return works;
  works.swap(it->second);
  S().held.erase(it);
  return works;
}

// No answer will come for the slot: what waits for it is not done.
void GiveUp(Key key) {
  if (S().reading == key) S().reading.reset();
  for (const WorkRef &w : TakeHeld(key)) {
    if (w->over) continue;
    w->over = true;
    Say(NoAnswerText(BankOf(key), ProgramOf(key), w->notDone));
  }
}

// Once the slot's requests are given up, what still waits for it gets no answer.
void Watch(Key key) {
  auto &after = DM::services().After;
  if (!after || !S().watched.insert(key).second) return;
  after(SlotAnswers::MsUntilGivenUp(BankOf(key), ProgramOf(key)) + kGrace, [key] {
    S().watched.erase(key);
    switch (ReadingOf(key)) {
    case Reading::Awaited: Watch(key); return; // a newer request: wait for it too
    case Reading::Known: Land(key); return;
    default: break;
    }
    if (S().reading == key || HasWork(key)) {
      GiveUp(key);
      Pump();
      TellWaiting();
    }
  });
}

Bytes ProgramRequest(Key key) {
  Bytes m = Declarations::QHEAD;
  m.push_back(0x05);
  m.push_back(static_cast<std::uint8_t>(BankOf(key)));
  m.push_back(static_cast<std::uint8_t>(ProgramOf(key)));
  m.push_back(0xF7);
  return m;
}

// Sends the next reading, one at a time: each is waited for from when it
// leaves, so a long row of them never outlasts its own time.
void Pump() {
  State &s = S();
  while (!s.reading && !s.toRead.empty()) {
    const Key key = s.toRead.front();
    s.toRead.pop_front();
    // Nothing waits for it any more (the work gave up on another slot).
    const bool learn = s.learning.erase(key) > 0;
    if (!learn && !HasWork(key)) continue;
    switch (ReadingOf(key)) {
    case Reading::Known: Land(key); continue;
    case Reading::Awaited: Watch(key); continue; // a click asked for it meanwhile
    default: break;
    }
    if (!Module_MIDI::OutputIsOpen() || !MIDI_Module::Send_sysex(ProgramRequest(key))) {
      // The output went away: nothing can be asked, and the user is told why.
      Module_MIDI::OutputOpenOrSay();
      for (const WorkRef &w : TakeHeld(key)) w->over = true;
      continue;
    }
    SlotAnswers::MarkLastQuiet(BankOf(key), ProgramOf(key));
    s.reading = key;
    Watch(key);
  }
}

// The slot's answer is in: the works that needed only it run, in order, once
// the received message has been dealt with (a save opens its file dialog).
void Land(Key key) {
  if (S().reading == key) S().reading.reset();
  auto ready = std::make_shared<std::vector<WorkRef>>();
  for (const WorkRef &w : TakeHeld(key)) {
    if (w->over) continue;
    w->waitingFor.erase(key);
    if (!w->waitingFor.empty()) continue;
    w->over = true;
    ready->push_back(w);
  }
  if (!ready->empty()) {
    auto run = [ready] {
      for (const WorkRef &w : *ready) w->run();
    };
    if (auto &after = DM::services().After) after(0, run);
    else run();
  }
  Pump();
  TellWaiting();
}

bool NeedsReading(Key key) {
  const Reading r = ReadingOf(key);
  return r == Reading::Unknown || r == Reading::Unanswered;
}

} // namespace

std::string NoAnswerText(std::int64_t bank, std::int64_t program, const std::string &notDone) {
  return "The synthesizer did not answer for " + DM::FormatPrg(bank, program) + ": " + notDone + ".";
}

void WhenKnown(const std::vector<SlotRef> &slots, std::function<void()> work, const std::string &notDone) {
  if (!work) return;
  auto w = std::make_shared<Work>();
  w->run = std::move(work);
  w->notDone = notDone;
  // Without an output there is no synthesizer to ask: the store is all there is.
  const bool canAsk = Module_MIDI::OutputIsOpen();
  for (const SlotRef &slot : slots) {
    if (!IsSlot(slot.bank, slot.program)) continue;
    const Key key = KeyOf(slot.bank, slot.program);
    bool wait = HasWork(key) || Queued(key) || ReadingOf(key) == Reading::Awaited;
    if (!wait && canAsk && NeedsReading(key)) {
      S().toRead.push_back(key);
      wait = true;
    }
    if (wait) w->waitingFor.insert(key);
  }
  if (w->waitingFor.empty()) {
    w->run();
    return;
  }
  for (const Key key : w->waitingFor) {
    S().held[key].push_back(w);
    if (!Queued(key)) Watch(key);
  }
  Pump();
  TellWaiting();
}

void WithSynthProgram(std::int64_t bank, std::int64_t program, std::function<void(const P3_program &)> work,
                      const std::string &notDone) {
  if (!work) return;
  WhenKnown(
      {{bank, program}},
      [bank, program, work = std::move(work)] {
        if (const DM::ProgramRef slot = DM::Slot(bank, program)) work(*slot);
      },
      notDone);
}

void WriteChanged(std::int64_t bank, std::int64_t program, std::function<void(P3_program &)> change,
                  const std::string &notSent) {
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
      notSent + ", and the slot keeps what it held");
}

void Learn(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program) || !Module_MIDI::OutputIsOpen()) return;
  const Key key = KeyOf(bank, program);
  if (Queued(key) || !NeedsReading(key)) return;
  S().toRead.push_back(key);
  S().learning.insert(key);
  Pump();
}

bool Awaiting(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return false;
  const Key key = KeyOf(bank, program);
  return Queued(key) || ReadingOf(key) == Reading::Awaited;
}

void AnswerLanded(std::int64_t bank, std::int64_t program) {
  if (IsSlot(bank, program)) Land(KeyOf(bank, program));
}

std::function<void(bool)> &WaitingChanged() {
  static std::function<void(bool)> hook;
  return hook;
}

std::size_t Held() {
  std::set<const Work *> works;
  for (const auto &[key, held] : S().held)
    for (const WorkRef &w : held)
      if (!w->over) works.insert(w.get());
  return works.size();
}

void Reset() {
  const bool told = S().waiting;
  S() = State{};
  if (told)
    if (auto &hook = WaitingChanged()) hook(false);
}

} // namespace vez3::SlotEdits
