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

// Runs a call where the work was asked for (Declaration_Module's KeepPlace).
using Place = std::function<void(const std::function<void()> &)>;
void RunAt(const Place &place, const std::function<void()> &call) {
  if (place) place(call);
  else call();
}

struct Work {
  std::function<void()> run;
  std::string notDone;
  Place place;
  std::set<Key> waitingFor; // slots whose answers it still needs
  std::size_t slots = 0;    // how many the user chose (those known then count as read)
  bool over = false;        // run, or given up
};
using WorkRef = std::shared_ptr<Work>;

struct State {
  std::map<Key, std::deque<WorkRef>> held; // per slot, the oldest first
  std::deque<Key> toRead;                  // readings still to go out, in order
  std::optional<Key> reading;              // the reading out now
  std::set<Key> watched;                   // slots whose give-up check is scheduled
  std::set<Key> learning;                  // readings a dialog asked for, with no work
  std::set<Key> readAgain;                 // slots read once more after a lost answer
  std::map<Key, SlotAnswers::ServerCycles> firstTry; // of those, what the MIDI server did during the first
  std::deque<WorkRef> works;               // every work held, the oldest first
  bool waiting = false;                    // as last told to WaitingChanged
  std::string progress;                    // as last told to ProgressChanged
  Place progressPlace;                     // where the command it tells of was asked for
};

State &S() {
  static State state;
  return state;
}

Key KeyOf(std::int64_t bank, std::int64_t program) { return bank * 128 + program; }
std::int64_t BankOf(Key key) { return key / 128; }
std::int64_t ProgramOf(Key key) { return key % 128; }
bool IsSlot(std::int64_t bank, std::int64_t program) { return bank >= 0 && bank <= 7 && program >= 0 && program <= 127; }
// The slot as the request line sees it: each decision on a slot looks once.
SlotAnswers::SlotState StateOf(Key key) { return SlotAnswers::StateOf(BankOf(key), ProgramOf(key)); }
bool NeedsReading(Reading r) { return r == Reading::Unknown || r == Reading::Unanswered; }

// A little past the request's time: the answer's last bytes may be on their way.
constexpr std::int64_t kGrace = 250;

// What is to be said, and where the work it tells of was asked for.
struct Words {
  std::string text;
  Place place;
};
using Said = std::vector<Words>;
void Say(const Words &words) {
  RunAt(words.place, [&words] { Call(DM::services().ShowMessage, words.text); });
}

bool ToGoOut(Key key) {
  const State &s = S();
  return std::find(s.toRead.begin(), s.toRead.end(), key) != s.toRead.end();
}
bool Queued(Key key) { return S().reading == key || ToGoOut(key); }

bool HasWork(Key key) {
  auto it = S().held.find(key);
  return it != S().held.end() &&
         std::any_of(it->second.begin(), it->second.end(), [](const WorkRef &w) { return !w->over; });
}
// Work or a dialog waits for the slot's answer.
bool Wanted(Key key) { return HasWork(key) || S().learning.count(key) > 0; }

// The slot a work waits for that is being read (else the first it waits for).
Key BeingRead(const Work &w) {
  const State &s = S();
  return s.reading && w.waitingFor.count(*s.reading) ? *s.reading : *w.waitingFor.begin();
}

// The oldest work still held that waits for several slots: where it is.
std::string ProgressNow() {
  State &s = S();
  while (!s.works.empty() && s.works.front()->over) s.works.pop_front();
  for (const WorkRef &w : s.works) {
    if (w->over || w->slots < 2 || w->waitingFor.empty()) continue;
    const Key at = BeingRead(*w);
    s.progressPlace = w->place;
    return "Reading " + DM::FormatPrg(BankOf(at), ProgramOf(at)) + " from the synthesizer: " +
           std::to_string(w->slots - w->waitingFor.size()) + " of " + std::to_string(w->slots) + " read.";
  }
  return {};
}

// The busy pointer and the progress of a command on several slots follow.
void TellWaiting() {
  State &s = S();
  if (std::string now = ProgressNow(); now != s.progress) {
    s.progress = std::move(now);
    if (auto &told = ProgressChanged()) told(s.progress);
  }
  const bool now = Held() > 0;
  if (now == s.waiting) return;
  s.waiting = now;
  if (auto &told = WaitingChanged()) told(now);
}

void Land(Key key);
void Check(const std::vector<Key> &keys);

// The works held for the slot, taken out of it.
std::deque<WorkRef> TakeHeld(Key key) {
  std::deque<WorkRef> works;
  auto it = S().held.find(key);
  if (it == S().held.end()) return works;
  works.swap(it->second);
  S().held.erase(it);
  return works;
}

// The slot's program stays unknown: what waits for it is not done, and each
// work's words are said, with what the server did while the second reading
// (`cycles`) and the first one were awaited; when the output went away
// meanwhile, that no output is open and what would bring it back, as when a
// reading cannot go out.
void GiveUp(Key key, SlotAnswers::ServerCycles cycles, Said &said) {
  State &s = S();
  if (s.reading == key) s.reading.reset();
  s.learning.erase(key);
  s.readAgain.erase(key);
  if (const auto first = s.firstTry.find(key); first != s.firstTry.end()) {
    cycles += first->second;
    s.firstTry.erase(first);
  }
  const bool open = Module_MIDI::OutputOpenOrOffLine();
  for (const WorkRef &w : TakeHeld(key)) {
    if (w->over) continue;
    w->over = true;
    said.push_back({open ? NoAnswerText(BankOf(key), ProgramOf(key), w->notDone) + ServerWords(cycles)
                         : NotAskedText(BankOf(key), ProgramOf(key), w->notDone, false),
                    w->place});
  }
}

// Once the slot's request could be given up, in `ms`, its state is looked at again.
void Watch(Key key, std::int64_t ms) {
  auto &after = DM::services().After;
  if (!after || !S().watched.insert(key).second) return;
  after(ms + kGrace, [key] {
    S().watched.erase(key);
    Check({key});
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

// Sends the next reading, one at a time, so that a click's request never
// waits behind a long row of them. What waits for a slot that cannot be read
// (the output went away: the JACK server ended) is not done, and its words
// go to `said`.
void Pump(Said &said) {
  State &s = S();
  while (!s.reading && !s.toRead.empty()) {
    const Key key = s.toRead.front();
    s.toRead.pop_front();
    // Nothing waits for it any more (the work gave up on another slot).
    if (!Wanted(key)) continue;
    const SlotAnswers::SlotState state = StateOf(key);
    switch (state.reading) {
    case Reading::Known: Land(key); continue;
    case Reading::Awaited: Watch(key, state.msLeft); continue; // a click asked for it meanwhile
    default: break;
    }
    SlotAnswers::ReadingNext(BankOf(key), ProgramOf(key));
    if (!Module_MIDI::OutputIsOpen() || !MIDI_Module::Send_sysex(ProgramRequest(key))) {
      SlotAnswers::ReadingNext(-1, -1);
      // The output went away (or refused the request): nothing can be asked,
      // and the user is told why.
      const bool open = Module_MIDI::OutputOpenOrOffLine();
      for (const WorkRef &w : TakeHeld(key)) {
        if (w->over) continue;
        w->over = true;
        said.push_back({NotAskedText(BankOf(key), ProgramOf(key), w->notDone, open), w->place});
      }
      s.learning.erase(key);
      s.readAgain.erase(key);
      s.firstTry.erase(key);
      continue;
    }
    s.reading = key;
    Watch(key, SlotAnswers::AwaitedMs);
  }
}

// What the slot's state now means for what waits for it: an answer on its
// way is watched, a known slot lets its works run, and a lost answer is asked
// for once more before the works are given up.
void Settle(Key key, Said &said) {
  State &s = S();
  if (ToGoOut(key)) return; // its reading has yet to leave
  const SlotAnswers::SlotState state = StateOf(key);
  switch (state.reading) {
  case Reading::Awaited: Watch(key, state.msLeft); return;
  case Reading::Known: Land(key); return;
  default: break;
  }
  if (!Wanted(key)) {
    if (s.reading == key) s.reading.reset();
    return;
  }
  if (s.readAgain.insert(key).second) {
    s.firstTry[key] = state.cycles;
    if (s.reading == key) s.reading.reset();
    // Read again before the readings still to go out, in the order the
    // slots were found unanswered: the first slot of a command that the
    // synthesizer left unanswered is read once more first.
    const auto behind = std::find_if(s.toRead.begin(), s.toRead.end(), [&s](Key k) { return !s.readAgain.count(k); });
    s.toRead.insert(behind, key);
    return;
  }
  GiveUp(key, state.cycles, said);
}

// Looks at the slots again; the readings go on, the busy pointer follows,
// and only then is what was not done said (a message holds the editor up
// until its OK, and the wait is over when it shows).
void Check(const std::vector<Key> &keys) {
  Said said;
  for (const Key key : keys) Settle(key, said);
  Pump(said);
  TellWaiting();
  for (const Words &words : said) Say(words);
}

// Every slot something waits for.
std::vector<Key> Awaited() {
  const State &s = S();
  std::set<Key> keys(s.learning.begin(), s.learning.end());
  for (const auto &[key, works] : s.held) keys.insert(key);
  if (s.reading) keys.insert(*s.reading);
  return {keys.begin(), keys.end()};
}

// The slot's answer is in: the works that needed only it run, in order, once
// the received message has been dealt with (a save opens its file dialog).
void Land(Key key) {
  State &s = S();
  if (s.reading == key) s.reading.reset();
  s.learning.erase(key);
  s.readAgain.erase(key);
  s.firstTry.erase(key);
  auto ready = std::make_shared<std::vector<WorkRef>>();
  for (const WorkRef &w : TakeHeld(key)) {
    if (w->over) continue;
    w->waitingFor.erase(key);
    if (!w->waitingFor.empty()) continue;
    w->over = true;
    ready->push_back(w);
  }
  if (ready->empty()) return;
  auto run = [ready] {
    for (const WorkRef &w : *ready) RunAt(w->place, w->run);
  };
  if (auto &after = DM::services().After) after(0, run);
  else run();
}

// A whole program written into a slot makes it known: what waits for its
// reading goes on, once the write's own work is done.
const bool kFollowsWrites = [] {
  SlotAnswers::WrittenWhole() = [](std::int64_t bank, std::int64_t program) {
    const Key key = KeyOf(bank, program);
    if (!Wanted(key) && !Queued(key)) return;
    auto check = [key] { Check({key}); };
    if (auto &after = DM::services().After) after(0, check);
    else check();
  };
  return true;
}();

} // namespace

std::string NoAnswerText(std::int64_t bank, std::int64_t program, const std::string &notDone) {
  return "The synthesizer did not answer for " + DM::FormatPrg(bank, program) + ": " + notDone + ".";
}

std::string ServerWords(const SlotAnswers::ServerCycles &cycles) {
  const auto count = [](std::uint64_t n, const char *what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  if (cycles.skipped > 0)
    return " The JACK server skipped the editor's MIDI client in " + count(cycles.skipped, "cycle") +
           " meanwhile and may have lost the MIDI: see \"MIDI on Linux\" in the README.";
  if (cycles.late > 0)
    return " The JACK server reported " + count(cycles.late, "late cycle") +
           " meanwhile; a JACK server that runs asynchronously, as it does by default, can lose the MIDI of such "
           "cycles: see \"MIDI on Linux\" in the README.";
  return {};
}

std::string NotAskedText(std::int64_t bank, std::int64_t program, const std::string &notDone, bool outputOpen) {
  if (outputOpen)
    return "The request for " + DM::FormatPrg(bank, program) + " could not be sent to the synthesizer: " + notDone +
           ".";
  return "No MIDI output is open, so " + DM::FormatPrg(bank, program) + " could not be read from the synthesizer: " +
         notDone + ". " + Module_MIDI::NoOutputRemedy();
}

void WhenKnown(const std::vector<SlotRef> &slots, std::function<void()> work, const std::string &notDone) {
  if (!work) return;
  auto w = std::make_shared<Work>();
  w->run = std::move(work);
  w->notDone = notDone;
  if (const auto &keep = DM::services().KeepPlace) w->place = keep();
  // Without an output there is no synthesizer to ask: the store is all there is.
  const bool canAsk = Module_MIDI::OutputIsOpen();
  std::set<Key> chosen;
  for (const SlotRef &slot : slots) {
    if (!IsSlot(slot.bank, slot.program)) continue;
    const Key key = KeyOf(slot.bank, slot.program);
    chosen.insert(key);
    // Work held for the slot before runs first: this work follows it.
    if (HasWork(key) || Queued(key)) {
      w->waitingFor.insert(key);
      continue;
    }
    const SlotAnswers::SlotState state = StateOf(key);
    if (state.reading == Reading::Awaited) {
      w->waitingFor.insert(key);
      Watch(key, state.msLeft);
    } else if (canAsk && NeedsReading(state.reading)) {
      S().toRead.push_back(key);
      w->waitingFor.insert(key);
    }
  }
  if (w->waitingFor.empty()) {
    w->run();
    return;
  }
  w->slots = chosen.size();
  for (const Key key : w->waitingFor) S().held[key].push_back(w);
  S().works.push_back(w);
  Check({});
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
  if (Queued(key)) return;
  const SlotAnswers::SlotState state = StateOf(key);
  // A request on its way (the click that chose the slot) is waited for like
  // a reading of the dialog's own: lost, the slot is read once more.
  if (state.reading == Reading::Awaited) {
    S().learning.insert(key);
    Watch(key, state.msLeft);
    return;
  }
  if (!NeedsReading(state.reading)) return;
  S().toRead.push_back(key);
  S().learning.insert(key);
  Check({});
}

bool Unanswered(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return false;
  const Key key = KeyOf(bank, program);
  return !Queued(key) && !Wanted(key) && StateOf(key).reading == Reading::Unanswered;
}

bool Awaiting(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return false;
  const Key key = KeyOf(bank, program);
  // Work or a dialog still waits for the slot until its answer lands or the
  // second reading is given up too.
  return Queued(key) || Wanted(key) || StateOf(key).reading == Reading::Awaited;
}

void AnswerLanded(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return;
  Land(KeyOf(bank, program));
  // The synthesizer answers in order: requests that went out before this
  // one and are still awaited were lost.
  Check(Awaited());
}

void AnswerInDoubt(std::int64_t bank, std::int64_t program) {
  if (!IsSlot(bank, program)) return;
  State &s = S();
  const Key key = KeyOf(bank, program);
  if (s.reading == key) s.reading.reset();
  s.readAgain.erase(key);
  s.firstTry.erase(key);
  // Read like a dialog's reading, before the readings still to go out: lost,
  // it is asked for once more, and then left unanswered without a word
  // unless work waits for it.
  if (Module_MIDI::OutputIsOpen()) {
    s.learning.insert(key);
    if (!ToGoOut(key)) s.toRead.push_front(key);
  }
  Check(Awaited());
}

std::function<void(bool)> &WaitingChanged() {
  static std::function<void(bool)> hook;
  return hook;
}

std::function<void(const std::string &)> &ProgressChanged() {
  static std::function<void(const std::string &)> hook;
  return hook;
}

std::string StoppedText(std::int64_t bank, std::int64_t program, std::size_t read, std::size_t of,
                        const std::string &notDone) {
  std::string text = "Reading from the synthesizer was stopped at " + DM::FormatPrg(bank, program);
  if (of > 1) text += ", with " + std::to_string(read) + " of " + std::to_string(of) + " programs read";
  text += ": " + notDone + ".";
  if (read > 0) text += " The programs read are in the bank: given again, the command reads only the others.";
  return text;
}

void AtProgressPlace(const std::function<void()> &call) {
  if (S().progress.empty()) return;
  RunAt(S().progressPlace, call);
}

bool StopWaiting() {
  State &s = S();
  Said said;
  for (const WorkRef &w : s.works) {
    if (w->over || w->waitingFor.empty()) continue;
    w->over = true;
    const Key at = BeingRead(*w);
    said.push_back({StoppedText(BankOf(at), ProgramOf(at), w->slots - w->waitingFor.size(), w->slots, w->notDone),
                    w->place});
  }
  if (said.empty()) return false;
  // Nothing waits any more: no reading goes out. One on its way still lands
  // in the bank store when it comes.
  s.held.clear();
  s.works.clear();
  s.toRead.clear();
  s.reading.reset();
  s.readAgain.clear();
  s.firstTry.clear();
  TellWaiting();
  for (const Words &words : said) Say(words);
  return true;
}

std::size_t Held() {
  std::size_t n = 0;
  for (const WorkRef &w : S().works) n += w->over ? 0 : 1;
  return n;
}

void Reset() {
  const bool told = S().waiting, progress = !S().progress.empty();
  S() = State{};
  if (told)
    if (auto &hook = WaitingChanged()) hook(false);
  if (progress)
    if (auto &hook = ProgressChanged()) hook({});
}

} // namespace vez3::SlotEdits
