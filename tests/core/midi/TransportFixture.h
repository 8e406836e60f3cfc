#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/banks/NewLibrary_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/Transport.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/UndoClass.h"
#include "core/model/_x_BasicProgram.h"
#include "core/params/Catalogue.h"
#include "support/KnownSlots.h"

namespace vez3::fixture {

// A 4096-byte program whose byte i is (i * 7 + seed) mod 128, with a valid
// category (seed mod 26).
inline Bytes Pattern(int seed) {
  Bytes b(P3_program::kSize);
  for (int i = 0; i < P3_program::kSize; ++i) b[i] = static_cast<std::uint8_t>((i * 7 + seed) % 128);
  b[P3_program::kCategory] = static_cast<std::uint8_t>(seed % 26);
  return b;
}

inline P3_program Program(int seed) {
  P3_program p;
  p.SetData(Pattern(seed));
  return p;
}

// The bank browser as a start leaves it, on MIDI channel 1, with each slot
// of the bank store holding the program `made` gives for it.
inline void FreshBankStore(const std::function<P3_program(int bank, int program)> &made) {
  NewLibrary_Module::Reset();
  Program_Module::Reset();
  Key_Piano_Module::MIDI_CH = 0;
  for (int b = 0; b < 8; ++b)
    for (int p = 0; p < 128; ++p) Declaration_Module::P3_PROG[b][p] = std::make_shared<P3_program>(made(b, p));
}

// A clock of the test's own for the request lines and for the work the
// editor puts off (Declaration_Module's After): nothing runs until the test
// lets the time pass.
class TestClock {
public:
  using Time = SlotAnswers::Clock::time_point;
  Time now = SlotAnswers::Clock::now();

  void Install() {
    SlotAnswers::Now = [this] { return now; };
    Declaration_Module::services().After = [this](std::int64_t ms, std::function<void()> run) {
      timers_.emplace(now + std::chrono::milliseconds(ms), std::move(run));
    };
  }
  static void Uninstall() {
    SlotAnswers::Now = [] { return SlotAnswers::Clock::now(); };
    Declaration_Module::services().After = nullptr;
  }
  // The clock moves on; every timer that falls due meanwhile runs at its time.
  void Pass(int ms) {
    const Time until = now + std::chrono::milliseconds(ms);
    while (!timers_.empty() && timers_.begin()->first <= until) {
      auto due = timers_.begin();
      now = std::max(now, due->first);
      auto run = std::move(due->second);
      timers_.erase(due);
      run();
    }
    now = until;
  }

private:
  std::multimap<Time, std::function<void()>> timers_;
};

// The transport with a recording output and every view recorded in one log.
class TransportTest : public ::testing::Test {
protected:
  std::vector<Bytes> sent;      // every send handed to the output, in order
  std::vector<std::string> log; // lamps, timers and views, in order
  std::vector<std::string> messages;
  bool outputOpen = true;

  static void SetUpTestSuite() {
    if (Zaz_2_Module::ParV.empty()) Zaz_2_Module::Load_P12_Parameters();
  }

  void SetUp() override {
    Transport::ResetAll();
    Declaration_Module::Reset();
    Declarations::BuildHeader();
    Declarations::MACX = true;
    _x_BasicProgram::SetImage(Pattern(1));
    Declaration_Module::EVL_EDIT = std::make_shared<P3_program>(Program(3));
    newUpdateModule::Reset();

    Module_MIDI::OutputOpen() = [this] { return outputOpen; };
    auto &s = midiServices();
    s.Output = [this](const Bytes &b) {
      if (!outputOpen) return false;
      sent.push_back(b);
      return true;
    };
    auto note = [this](const char *what) { return [this, what] { log.push_back(what); }; };
    s.Trigger_IN = note("in");
    s.Trigger_OUT = note("out");
    s.StartTimerREB = note("REB");
    s.StartTimerED = note("ED");
    s.StartTimerONLINE = note("ONLINE");
    s.SysexStarted = note("sysex-start");
    s.SetOffLine = note("offline");
    s.NoteON = [this](int n) { log.push_back("on " + std::to_string(n)); };
    s.NoteOFF = [this](int n) { log.push_back("off " + std::to_string(n)); };
    s.SetStatusText = [this](const std::string &t) { log.push_back("status:" + t); };
    Declaration_Module::services().ShowMessage = [this](const std::string &m) {
      messages.push_back(m);
    };
    Declaration_Module::services().ShowNotice = [this](const std::string &m) {
      messages.push_back(m);
    };
  }

  void TearDown() override {
    Module_MIDI::Reset();
    Transport::ResetAll();
    Declaration_Module::Reset();
    _x_BasicProgram::Reset();
  }

  // Every byte sent, joined in order.
  Bytes AllSent() const {
    Bytes all;
    for (const auto &b : sent) all.insert(all.end(), b.begin(), b.end());
    return all;
  }
  static void KnowEverySlot() { sim::KnowEverySlot(); }
  int Count(const std::string &entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
  std::uint8_t Edit(int offset) const { return Declaration_Module::EVL_EDIT->Byte(offset); }
};

} // namespace vez3::fixture
