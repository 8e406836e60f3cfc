#include "core/transfer/BankReceive.h"

#include "core/midi/Call.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/ReceiveDumps.h"

namespace vez3 {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

namespace {
bool OneUserBank(int mode) { return mode >= 1 && mode <= 4; }
bool OneFactoryBank(int mode) { return mode >= 5 && mode <= 8; }
// The slider acts in the user-bank modes and in the all-banks mode only.
bool SliderActs(int mode) { return OneUserBank(mode) || mode == 10; }
std::int64_t FirstBank(int mode) { return mode == 10 ? 0 : mode - 1; }
bool Known(int mode) { return OneUserBank(mode) || OneFactoryBank(mode) || mode == 10; }
} // namespace

namespace {
BankReceive *gActive = nullptr;
} // namespace

BankReceive::BankReceive(View &view) : view_(view) { gActive = this; }

BankReceive::~BankReceive() {
  if (gActive == this) gActive = nullptr;
}

BankReceive *BankReceive::Active() { return gActive; }

std::string BankReceive::HeadingShown(int mode) {
  if (OneUserBank(mode)) return "Receive Program Bank U" + std::to_string(mode);
  if (OneFactoryBank(mode)) return "Receive Program Factory F" + std::to_string(mode - 4);
  if (mode == 10) return "Receive User Program Banks";
  return ":";
}

std::string BankReceive::StatusAfterStart(int mode) {
  if (OneUserBank(mode)) return "Requesting Program Bank U" + std::to_string(mode);
  if (OneFactoryBank(mode)) return "Requesting Program Bank F" + std::to_string(mode - 4);
  if (mode == 10) return "Requesting All Program Banks ";
  return "Check MIDI Communication";
}

void BankReceive::ShowMe(int mode) {
  mode_ = mode;
  MIDI_Module::Receive_TYPE = mode;
  if (Known(mode)) view_.set_SType(HeadingShown(mode));
}

void BankReceive::Event_Activate() {
  if (DM::TimeIntRP < 1) DM::TimeIntRP = 1;
  if (!SliderActs(mode_)) return;
  view_.set_SType(mode_ == 10 ? "Receive Program Banks" : HeadingShown(mode_));
  view_.set_Slider(DM::TimeIntRP);
  HScroll1_ValueChanged(DM::TimeIntRP);
}

void BankReceive::HScroll1_ValueChanged(std::int64_t value) {
  if (!SliderActs(mode_)) return;
  DM::TimeIntRP = value;
  view_.set_Pause(std::to_string(value * 10) + " mS");
  Timer1Period = value * 10 + 1;
}

std::string BankReceive::StoppedAt(std::int64_t bank, std::int64_t program) {
  return "Receive stopped at " + DM::FormatPrg(bank, program);
}

std::string BankReceive::CutText(int mode, std::int64_t bank, std::int64_t program, const std::string &why) {
  const std::int64_t last = mode == 10 ? 7 : bank;
  return "No MIDI output is open" + (why.empty() ? std::string() : " (" + why + ")") + ", so the receive stopped at " +
         DM::FormatPrg(bank, program) + ": " + DM::FormatPrg(bank, program) + " to " + DM::FormatPrg(last, 127) +
         " were not received. " + Module_MIDI::NoOutputRemedy("press Start again");
}

void BankReceive::StartCom_Action() {
  if (running_) return;
  // The output went away while the window was open: nothing starts.
  if (!Module_MIDI::OutputOpenOrSay()) return;
  stopped_ = false;
  view_.set_Stat("Check MIDI Communication");
  PM::Receive_ON = true;
  if (!Known(mode_)) return;
  running_ = true;
  view_.EnableStart(false);
  view_.set_PBarMaximum(128);
  view_.set_Stat(StatusAfterStart(mode_));
  FireReq = 5;
  FireHH = FirstBank(mode_);
  FireLL = 0;
  // The first request is watched like every later one.
  Request();
}

void BankReceive::Request() {
  if (!Module_MIDI::OutputOpenOrOffLine()) return Cut();
  view_.StartTimerREC(TimeoutMs);
  VOD_MIDI_Module::Dump_Request(static_cast<int>(FireReq), FireHH, FireLL);
}

void BankReceive::Timer1_Action() {
  if (!stopped_ && !asking_) Request();
}

void BankReceive::Fire_Req(std::int64_t kind, std::int64_t bank, std::int64_t program) {
  ++fired_;
  FireReq = kind;
  FireHH = bank;
  FireLL = program;
  view_.StopTimerREC();
  // Under the question the next request waits for its answer.
  if (stopped_ || asking_) return;
  view_.StartTimer1(Timer1Period);
}

void BankReceive::TimerREC_Action() {
  view_.StopTimerREC();
  if (stopped_ || asking_) return;
  // No output to ask again on: no question.
  if (!Module_MIDI::OutputOpenOrOffLine()) return Cut();
  asking_ = true;
  const std::int64_t before = fired_;
  const int answer = view_.AskRetry(kRetryQuestion);
  asking_ = false;
  if (answer != 1) {
    Stop();
    return;
  }
  // The dump came while the question was open: OK asks for the next one,
  // never the same one again.
  if (fired_ != before)
    view_.StartTimer1(Timer1Period);
  else
    Request();
}

// The window stays open for Start or Close; a late answer is still stored but
// asks for nothing more.
void BankReceive::Stop() {
  stopped_ = true;
  running_ = false;
  view_.EnableStart(true);
  view_.StopTimerREC();
  view_.set_Stat(StoppedAt(FireHH, FireLL));
}

// The output went away during the receive (its JACK server ended): no question
// could bring the answer, so the receive stops here and says once where, and
// why when the back end knows.
void BankReceive::Cut() {
  Stop();
  const auto &why = Module_MIDI::OutputClosedWhy();
  if (auto &say = DM::services().ShowMessage) say(CutText(mode_, FireHH, FireLL, why ? why() : std::string()));
}

void BankReceive::Event_Close() {
  for (int b = 0; b < 8; ++b) Call(editorViews().UpdateProgramBanks, b);
  PM::Receive_ON = false;
  MIDI_Module::Receive_TYPE = 0;
}

} // namespace vez3
