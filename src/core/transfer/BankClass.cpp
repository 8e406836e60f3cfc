#include "core/transfer/BankClass.h"

#include <algorithm>

#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "core/transfer/PhantomCollection.h"
#include "core/transfer/Transmit_Support.h"
#include "core/transfer/WinPrgSend_supportModule.h"

namespace vez3 {

namespace TS = Transmit_Support;

namespace {

// The program holds a copy of the source, or nothing when the source is not a
// whole program (such a slot is passed over when the bank is sent).
void CopyProgram(P3_program &into, const P3_program *source) {
  into = P3_program{};
  if (source && source->Size() == static_cast<std::size_t>(P3_program::kSize)) into.CopyFrom(*source);
}

void Show(std::int64_t mode, const std::vector<std::int64_t> &sources, const std::vector<std::int64_t> &destinations,
          bool start) {
  auto &show = TS::transmitServices().ShowAndSend;
  if (!show || sources.empty() || sources.size() != destinations.size()) return;
  // Without an output nothing would reach the synthesizer while the bank
  // store took the programs as written.
  if (!Module_MIDI::OutputOpenOrSay()) return;
  show(mode, sources, destinations, start);
}

std::int64_t Interval() { return WinPrgSend_supportModule::TimerSpoolPeriod; }

} // namespace

BankClass::BankClass(std::int64_t bank) : bank_Index(bank) {}

std::string BankClass::get_Prog_Format(std::int64_t program) const {
  return Declaration_Module::FormatPrg(bank_Index, program);
}

std::string BankClass::get_BankDest_Format(std::int64_t bank) {
  if (bank < 4) return "Bank User " + std::to_string(bank + 1);
  return "Bank Factory " + std::to_string(bank - 3);
}

std::string BankClass::get_BankDest_Format_sm(std::int64_t bank) {
  if (bank < 4) return " U:" + std::to_string(bank + 1);
  return " F:" + std::to_string(bank + 1);
}

// ---- transmitting -------------------------------------------------------------------------

void BankClass::Transmit_Start(std::int64_t bank) {
  send_To_Bank = bank;
  INCR = 0;
  takenBackAtStart_ = ZZZZZ::WritesTakenBack();
  Transmit_Prog();
  if (auto *w = TS::transmitServices().window) {
    w->set_PBar(0);
    w->StartTimerFire(Interval());
    w->DisableStart();
  }
}

void BankClass::Transmit_Lost() {
  // Its dumps that never left (the output's loss may have been reported
  // before this tick) are not sent either: the last ones handed over.
  ZZZZZ::TakeBackUnsentWrites();
  const std::int64_t takenBack = ZZZZZ::WritesTakenBack() - takenBackAtStart_;
  const auto ok = [this](std::int64_t k) { return PRG[static_cast<std::size_t>(k)].OK(); };
  std::int64_t notSent = takenBack, stoppedAt = INCR;
  for (std::int64_t k = INCR; k < 128; ++k) notSent += ok(k) ? 1 : 0;
  // Where it stopped: the first of those taken back, else the next program to go.
  while (stoppedAt < 128 && !ok(stoppedAt)) ++stoppedAt;
  for (std::int64_t k = std::min<std::int64_t>(INCR, 128) - 1, left = takenBack; k >= 0 && left > 0; --k)
    if (ok(k)) {
      stoppedAt = k;
      --left;
    }
  if (auto *w = TS::transmitServices().window) w->OutputLost(stoppedAt, notSent);
}

void BankClass::Transmit_Prog() {
  // A JACK server that ended (or a port that went away) takes the output
  // with it: nothing more is handed over or kept as written.
  if (!Module_MIDI::OutputIsOpen()) {
    Transmit_Lost();
    return;
  }
  if (INCR > 127) {
    Transmit_End();
    return;
  }
  P3_program &p = PRG[static_cast<std::size_t>(INCR)];
  std::string status = "...";
  if (p.OK()) {
    if (!ZZZZZ::Send_Write_Program(p, send_To_Bank, INCR, false)) {
      Transmit_Lost();
      return;
    }
    status = "Writing  to: " + Declaration_Module::FormatPrg(send_To_Bank, INCR) + "   " +
             P3_program::NameText(p.trimName());
  }
  if (auto *w = TS::transmitServices().window) {
    w->set_Stat(status);
    w->set_PBar(INCR);
    w->StartTimerFire(Interval());
  }
  ++INCR;
}

void BankClass::Transmit_End() {
  if (auto *w = TS::transmitServices().window) w->StartTimerClose();
}

// ---- filling -----------------------------------------------------------------------------

void BankClass::CopyFromBank(std::int64_t bank) {
  if (bank < 0 || bank > 7) return;
  auto &slot = TS::P5_Bank()[static_cast<std::size_t>(bank)];
  BankClass *target = this;
  if (bank != bank_Index) {
    slot = std::make_shared<BankClass>(bank);
    target = slot.get();
  }
  for (std::size_t k = 0; k < 128; ++k) CopyProgram(target->PRG[k], Declaration_Module::Slot(bank, std::int64_t(k)).get());
}

// ---- writers -----------------------------------------------------------------------------

void BankClass::Write_Bank(std::int64_t bank, bool start) {
  CopyFromBank(bank_Index);
  Send_Bank(bank, start);
}

void BankClass::Write_Banks_USER(bool start) {
  for (std::int64_t b = 0; b < 4; ++b) CopyFromBank(b);
  Show(1, {0, 1, 2, 3}, {0, 1, 2, 3}, start);
}

void BankClass::Write_Banks_FACTORY(bool start) {
  for (std::int64_t b = 4; b < 8; ++b) CopyFromBank(b);
  Show(2, {4, 5, 6, 7}, {4, 5, 6, 7}, start);
}

void BankClass::Write_Banks_ALL(bool start) {
  for (std::int64_t b = 0; b < 8; ++b) CopyFromBank(b);
  Send_Banks_ALL(start);
}

void BankClass::Write_Bank_Phantom(std::int64_t bank, bool start) {
  if (bank < 0 || bank > 7) return;
  BankClass *target = this;
  if (bank != bank_Index) {
    auto &slot = TS::P5_Bank()[static_cast<std::size_t>(bank)];
    slot = std::make_shared<BankClass>(bank);
    target = slot.get();
  }
  TS::PhantomCollection *phc = TS::PhC();
  for (std::size_t k = 0; k < 128; ++k) CopyProgram(target->PRG[k], phc ? &phc->PHAN_P()[k] : nullptr);
  Send_Bank(bank, start);
}

void BankClass::Send_Bank(std::int64_t bank, bool start) { Show(0, {bank_Index}, {bank}, start); }

void BankClass::Send_Selected(const std::vector<std::int64_t> &sources, const std::vector<std::int64_t> &destinations,
                              bool start) {
  Show(4, sources, destinations, start);
}

void BankClass::Send_Banks_ALL(bool start) { Show(3, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, start); }

} // namespace vez3
