/*
 * Runs a list of bank transfers behind one modal window. ShowAndSend builds the window, Fill
 * stores the paired source slots and destinations, and StartSending calls Transmit_Start on the
 * bank that INCR points to. Each TimerFire tick has that bank send through Transmit_Prog, and a
 * TimerClose tick moves INCR to the next bank or closes. The banks reach the window through
 * transmitServices().window. If the output is lost, OutputLost stops both timers, works out what
 * was not sent and leaves a text that ShowAndSend shows after the window is gone.
 */
#include "ui/transfer/M_TRN.h"

#include <QLabel>
#include <algorithm>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "core/app/AndList.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/ReceiveDumps.h"
#include "core/transfer/BankClass.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/WindowUtil.h"
#include "ui/transfer/TransferControls.h"

namespace vez3::ui {

namespace TS = Transmit_Support;
using namespace TransferControls;
using WinPrgSend_supportModule::TimerSpoolPeriod;

namespace {
M_TRN *gCurrent = nullptr;

// Mode 0 names the first destination, or bank 0 when the list is empty. Modes 1 to 3 have fixed
// titles, and the remaining modes list the source banks, each followed by a comma.
std::string Title(std::int64_t mode, const std::vector<std::int64_t> &sources,
                  const std::vector<std::int64_t> &destinations) {
  switch (mode) {
  case 0: return "Transmit Program  " + BankClass::get_BankDest_Format(destinations.empty() ? 0 : destinations[0]);
  case 1: return "Transmit All User Program  Banks";
  case 2: return "Transmit Factory Program  Banks";
  case 3: return "Transmit All User and Factory Program  Banks";
  default: {
    std::string t = "Transmit Programs to Banks ";
    for (auto s : sources) t += BankClass::get_BankDest_Format_sm(s) + " , ";
    return t;
  }
  }
}
} // namespace

M_TRN::M_TRN() {
  setWindowTitle("Transmit");
  setFixedSize(425, 107);
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  const auto progress = MakeProgress(this, {15, 4, 395, 25}, {15, 32, 395, 20}, {15, 52, 395, 17});
  SType = progress.SType;
  PBar = progress.PBar;
  Stat = progress.Stat;
  TM = Slider(this, {12, 78, 100, 16}, 100, 1000, 150, 20, false);
  TM->setToolTip("Interval Time");
  ButTM = Button(this, "100 mS", {124, 76, 60, 22});
  PushClose = Button(this, "Close", {216, 78, 86, 20});
  StartCom = Button(this, "Start", {313, 78, 86, 20});
  StartCom->setDefault(true);
  TimerFire = new Timer(this, 150);
  TimerClose = new Timer(this, kCloseMs);
  TimerFire->Action = [this] { TimerFire_Action(); };
  TimerClose->Action = [this] { TimerClose_Action(); };
  connect(StartCom, &QPushButton::clicked, this, [this] { StartCom_Action(); });
  connect(PushClose, &QPushButton::clicked, this, [this] { PushClose_Action(); });
  connect(TM, &QSlider::valueChanged, this, [this] { TM_ValueChanged(); });
  Event_Open();
  gCurrent = this;
  // Registered in the constructor, so the window can already be reached when ShowAndSend starts
  // the first bank before showing it.
  TS::transmitServices().window = this;
}

M_TRN::~M_TRN() {
  if (gCurrent == this) gCurrent = nullptr;
  if (TS::transmitServices().window == this) TS::transmitServices().window = nullptr;
}

M_TRN *M_TRN::Current() { return gCurrent; }

void M_TRN::ShowAndSend(std::int64_t mode, const std::vector<std::int64_t> &sources,
                        const std::vector<std::int64_t> &destinations, bool start) {
  if (gCurrent) return; // one transfer at a time
  std::string lost;
  {
    // The window lives only inside this block. Its destructor has cleared gCurrent and the service
    // pointer before the message box opens, so the text must be copied out first.
    M_TRN w;
    w.Fill(mode, sources, destinations);
    if (start) w.StartSending();
    Declaration_Module::CenterWithSize(&w);
    w.activateWindow();
    // Starting can already end in a close, for example when OutputLost is called from it. closed_
    // then keeps exec from showing a window whose transfer is over.
    if (!w.closed_) w.exec();
    w.TimerFire->setMode(Timer::Off);
    w.TimerClose->setMode(Timer::Off);
    lost = w.lostText_;
  }
  // A transfer the output's loss cut is told once the window is gone, over
  // the main window: the window the transfer came from may be gone as well.
  if (!lost.empty()) MsgBox(QString::fromStdString(lost), MainWindow());
}

void M_TRN::Fill(std::int64_t mode, const std::vector<std::int64_t> &sources,
                 const std::vector<std::int64_t> &destinations) {
  transmit_TYPE = mode;
  // Both lists are cut to the shorter length, so one INCR is a valid index into both. Three
  // sources with two destinations give two transfers.
  const std::size_t n = std::min(sources.size(), destinations.size());
  bank_Source.assign(sources.begin(), sources.begin() + static_cast<std::ptrdiff_t>(n));
  bank_Destin.assign(destinations.begin(), destinations.begin() + static_cast<std::ptrdiff_t>(n));
  INCR = 0;
  PBar->setVisible(true);
  PBar->setMaximum(128);
  SType->setText(QString::fromStdString(Title(mode, bank_Source, bank_Destin)));
}

// Returns the bank whose turn it is, or null when INCR is past the list, the slot number lies
// outside P5_Bank or the slot is empty. Callers must test the result.
BankClass *M_TRN::Sending() const {
  if (INCR < 0 || INCR >= static_cast<std::int64_t>(bank_Source.size())) return nullptr;
  const std::int64_t slot = bank_Source[static_cast<std::size_t>(INCR)];
  if (slot < 0 || slot >= static_cast<std::int64_t>(TS::P5_Bank().size())) return nullptr;
  return TS::P5_Bank()[static_cast<std::size_t>(slot)].get();
}

void M_TRN::StartSending() {
  // A second press of Start during a transfer does nothing. Started is set only once a bank is
  // found, so an empty slot leaves the window idle.
  if (Started) return;
  BankClass *bank = Sending();
  if (!bank) return;
  Started = true;
  stopRequested_ = false;
  bank->Transmit_Start(bank_Destin[static_cast<std::size_t>(INCR)]);
}

void M_TRN::StartCom_Action() { StartSending(); }

void M_TRN::reject() { close(); }

// During a transfer, Close does not close at once: it clears Started and arms TimerFire, whose
// next tick finds Started false and closes. If TimerClose fires first, stopRequested_ keeps it
// from going on to the next bank. A second press finds Started already false and closes directly.
void M_TRN::PushClose_Action() {
  if (Started) {
    Started = false;
    stopRequested_ = true;
    TimerFire->setMode(Timer::Single);
    return;
  }
  close();
}

// The timer is single-shot, so each further program needs a new StartTimerFire call. A tick with
// Started false is the delayed close from PushClose_Action.
void M_TRN::TimerFire_Action() {
  if (Started) {
    if (BankClass *bank = Sending()) bank->Transmit_Prog();
    return;
  }
  close();
}

// Close pressed in the pause after a bank (stopRequested_) ends the transfer
// here as well.
void M_TRN::TimerClose_Action() {
  // The output went away since the bank's last program was handed over.
  if (!Module_MIDI::OutputIsOpen()) {
    // Transmit_Lost takes over from here, so neither the next bank nor the plain close below is
    // reached.
    if (BankClass *bank = Sending()) return bank->Transmit_Lost();
  }
  // With three banks, INCR 0 and 1 move on, while at INCR 2 the test 2 < 2 fails and the window
  // closes. Mode 0 never moves on, whatever the length of its list.
  if (!stopRequested_ && transmit_TYPE != 0 && INCR < static_cast<std::int64_t>(bank_Source.size()) - 1) {
    ++INCR;
    // StartSending returns at once while Started is set, so it must be cleared before the next
    // bank can start.
    Started = false;
    StartSending();
    return;
  }
  close();
}

// The period is shared with the Send window, so a change here carries over to it. The slider has
// no tracking, so a drag is reported once, on release.
void M_TRN::TM_ValueChanged() {
  TimerSpoolPeriod = TM->value();
  ButTM->setText(QString::number(TimerSpoolPeriod) + " mS");
}

// Takes over the shared period when it fits this slider's range of 100 to 1000. The Send window
// allows values from 1, so a period of 50 left by it is put back to 150, the value the slider was
// built with. The blocker keeps setValue from running TM_ValueChanged.
void M_TRN::Event_Open() {
  if (TimerSpoolPeriod >= TM->minimum() && TimerSpoolPeriod <= TM->maximum()) {
    const QSignalBlocker block(TM);
    TM->setValue(TimerSpoolPeriod);
  } else
    TimerSpoolPeriod = 150;
  ButTM->setText(QString::number(TimerSpoolPeriod) + " mS");
}

// The work is done once, however often the close is reported. The timers stop first, so no tick
// can send after the banks have been refreshed.
void M_TRN::Event_Close() {
  if (closed_) return;
  closed_ = true;
  TimerFire->setMode(Timer::Off);
  TimerClose->setMode(Timer::Off);
  for (int b = 0; b < 8; ++b) NewLibrary_Module::UpdateProgramBanks(b);
  Program_Module::Receive_ON = false;
  MIDI_Module::Receive_TYPE = 0;
}

void M_TRN::set_Stat(const std::string &text) { Stat->setText(QString::fromStdString(text)); }
void M_TRN::set_PBar(std::int64_t value) { PBar->setValue(static_cast<int>(value)); }
void M_TRN::StartTimerFire(std::int64_t periodMs) {
  // A period of zero or less is raised to 1 ms.
  TimerFire->setPeriod(static_cast<int>(std::max<std::int64_t>(periodMs, 1)));
  TimerFire->setMode(Timer::Single);
}
void M_TRN::StartTimerClose() { TimerClose->setMode(Timer::Single); }
void M_TRN::DisableStart() { StartCom->setEnabled(false); }

// The verb follows the count: 1 gives "1 program was not sent", while 0 or 2 take "programs were".
std::string M_TRN::LostText(const std::string &why, const std::string &stopped, std::int64_t notSent) {
  return "The MIDI output is gone" + (why.empty() ? std::string() : " (" + why + ")") + ": " + stopped + ". " +
         std::to_string(notSent) + (notSent == 1 ? " program was" : " programs were") + " not sent.";
}

std::string M_TRN::BankLostText(const std::string &why, std::int64_t bank, std::int64_t program,
                                const std::vector<std::int64_t> &later, std::int64_t notSent) {
  std::string stopped = "the transmit ";
  stopped += program < 128 ? "of " + BankClass::get_BankDest_Format(bank) + " stopped at " +
                                 Declaration_Module::FormatPrg(bank, program)
                           : "stopped after " + BankClass::get_BankDest_Format(bank);
  std::vector<std::string> banks;
  for (const std::int64_t b : later) banks.push_back(BankClass::get_BankDest_Format(b));
  if (!banks.empty()) stopped += ", before " + AndList(banks);
  return LostText(why, stopped, notSent);
}

// The transfer ends here, the banks still to come counted with the rest of
// this one; the connection shows the loss, and once the window has closed
// the user is told where it stopped.
void M_TRN::OutputLost(std::int64_t program, std::int64_t notSent) {
  TimerFire->setMode(Timer::Off);
  TimerClose->setMode(Timer::Off);
  Started = false;
  std::vector<std::int64_t> later;
  // The count passed in covers the current bank, so adding starts at the one after it. If 110
  // programs are left here, the next bank holds 128 valid ones and the third holds none, notSent
  // becomes 238 and only the second bank's destination is named.
  for (std::size_t i = static_cast<std::size_t>(INCR) + 1; i < bank_Source.size(); ++i) {
    const std::int64_t slot = bank_Source[i];
    if (slot < 0 || slot >= static_cast<std::int64_t>(TS::P5_Bank().size())) continue;
    BankClass *bank = TS::P5_Bank()[static_cast<std::size_t>(slot)].get();
    if (!bank) continue;
    const auto programs = std::count_if(bank->PRG.begin(), bank->PRG.end(), [](P3_program &p) { return p.OK(); });
    if (programs == 0) continue;
    notSent += programs;
    later.push_back(bank_Destin[i]);
  }
  // Reported even when nothing is left unsent, since the output is gone in either case.
  on_line_module::OutputLost();
  const auto &why = Module_MIDI::OutputClosedWhy();
  // A transfer whose every program arrived before the output went says nothing.
  if (notSent > 0) {
    const std::int64_t bank = INCR >= 0 && INCR < static_cast<std::int64_t>(bank_Destin.size())
                                  ? bank_Destin[static_cast<std::size_t>(INCR)]
                                  : 0;
    // The reason comes from a function that may not be set, in which case the text leaves it out.
    // ShowAndSend reads lostText_ after exec returns, while the window still exists.
    lostText_ = BankLostText(why ? why() : std::string(), bank, program, later, notSent);
    set_Stat(lostText_);
  }
  close();
}

} // namespace vez3::ui
