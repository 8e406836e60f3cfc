#include "ui/transfer/WinPrgSend.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

#include "core/banks/NewLibrary_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/transfer/BankClass.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/WindowUtil.h"
#include "ui/controls/SlotFollower.h"
#include "ui/transfer/M_TRN.h"
#include "ui/transfer/TransferControls.h"

namespace vez3::ui {

namespace NL = NewLibrary_Module;
using WinPrgSend_supportModule::TimerSpoolPeriod;
using namespace TransferControls;

namespace {
WinPrgSendWindow *gCurrent = nullptr;

} // namespace

WinPrgSendWindow::WinPrgSendWindow() {
  setWindowTitle("Send");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  setFixedSize(449, 90);

  Label_A = Label(this, "", {0, 5, 436, 17}, 12);
  Label_B = Label(this, "", {0, 32, 436, 18}, 12);
  Label_A->setAlignment(Qt::AlignCenter);
  Label_B->setAlignment(Qt::AlignCenter);
  PushMORE = Button(this, "&More", {13, 62, 75, 20}, 11);
  PushCAN = Button(this, "&Cancel", {274, 62, 75, 20}, 11);
  PushOK = Button(this, "&OK", {361, 62, 75, 20}, 11);
  PushOK->setDefault(true);
  intTM = Label(this, "Interval ", {36, 116, 74, 18}, 12);
  intTM->setAlignment(Qt::AlignCenter);
  TM = Slider(this, {122, 121, 100, 16}, 1, 1000, 150, 20, true);
  ButTM = Button(this, "100 mS", {234, 115, 80, 22}, 12);
  LB = new QListWidget(this);
  LB->setGeometry(20, 149, 409, 189);
  LB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ButDone = Button(this, "DONE", {178, 350, 80, 22}, 12);
  TimerSpool = new Timer(this, 150);
  TimerSpool->Action = [this] { TimerSpool_Action(); };
  TM->setVisible(false);
  ButTM->setVisible(false);
  LB->setVisible(false);

  connect(PushMORE, &QPushButton::clicked, this, [this] { PushMORE_Action(); });
  connect(PushCAN, &QPushButton::clicked, this, [this] { PushCAN_Action(); });
  connect(PushOK, &QPushButton::clicked, this, [this] { PushOK_Action(); });
  connect(ButDone, &QPushButton::clicked, this, [this] { ButDone_Action(); });
  connect(TM, &QSlider::valueChanged, this, [this] { TM_ValueChanged(); });
  Event_Open();
  gCurrent = this;
}

WinPrgSendWindow::~WinPrgSendWindow() {
  if (gCurrent == this) gCurrent = nullptr;
}

WinPrgSendWindow *WinPrgSendWindow::Current() { return gCurrent; }

WinPrgSendQueue &WinPrgSendWindow::queue() const { return vez3::WinPrgSend(); }

void WinPrgSendWindow::ShowQueue() {
  if (gCurrent) return;
  // The window writes into the bank store what it sends: without an output it
  // does not open.
  if (!Module_MIDI::OutputOpenOrSay()) return;
  // The window the user worked in, which the Send window stands over.
  const QPointer<QWidget> over = DialogOwner();
  std::string lost;
  {
    WinPrgSendWindow w;
    w.set_Boxes(w.queue().Title, w.queue().Question);
    w.PushOK->setVisible(w.queue().PushOK);
    // One program written: the question names the slot's program as the
    // synthesizer holds it, once its answer lands.
    if (const std::int64_t bank = w.queue().NamedBank, slot = w.queue().NamedSlot; slot >= 0)
      w.follower_ = new SlotFollower(&w, QRect(0, 49, 436, 13), bank, slot, [&w, bank, slot](const P3_program &) {
        w.Label_B->setText(QString::fromStdString(NL::OneSlotQuestion(bank, slot)));
      });
    Declaration_Module::CenterWithSize(&w);
    w.exec();
    lost = w.lostText_;
  }
  if (!lost.empty()) MsgBox(QString::fromStdString(lost), over ? over.data() : MainWindow());
}

std::string WinPrgSendWindow::WriteLostText(const std::string &why, std::int64_t bank, std::int64_t program,
                                            std::int64_t programs, std::int64_t notSent) {
  return M_TRN::LostText(why,
                         "the write of " + std::to_string(programs) + (programs == 1 ? " program" : " programs") +
                             " to " + BankClass::get_BankDest_Format(bank) + " stopped at " +
                             Declaration_Module::FormatPrg(bank, program),
                         notSent);
}

void WinPrgSendWindow::set_Boxes(const std::string &a, const std::string &b) {
  Label_A->setText(QString::fromStdString(a));
  Label_B->setText(QString::fromStdString(b));
}

std::int64_t WinPrgSendWindow::Count() const {
  const WinPrgSendQueue &q = queue();
  return std::min<std::int64_t>(q.DATA_COUNT, static_cast<std::int64_t>(q.DATA_DAT.size()));
}

bool WinPrgSendWindow::SendEntry(std::int64_t i) {
  const WinPrgSendQueue &q = queue();
  const Bytes &m = q.DATA_DAT[static_cast<std::size_t>(i)];
  // Only what went out is kept as written.
  if (!Module_MIDI::OutputIsOpen() || !MIDI_Module::Send_sysex(m)) {
    OutputLost(i);
    return false;
  }
  sent_ = std::max(sent_, i + 1);
  if (static_cast<std::int64_t>(marks_.size()) < sent_) marks_.resize(static_cast<std::size_t>(sent_), 0);
  marks_[static_cast<std::size_t>(i)] = MIDI_Module::OutputMark();
  const std::string where = m.size() > 5 ? NL::Bank_Prog_Name_Short(m[4], m[5]) : std::string();
  Label_A->setText(QString::fromStdString("To:  " + where + "  " + q.DATA_NAM[static_cast<std::size_t>(i)]));
  return true;
}

void WinPrgSendWindow::OutputLost(std::int64_t i) {
  TimerSpool->setMode(Timer::Off);
  // Dumps handed over that never left went with the output: from the last
  // one back, until one that left.
  sent_ = std::min(sent_, i);
  while (sent_ > 0 && !MIDI_Module::OutputLeft(marks_[static_cast<std::size_t>(sent_ - 1)])) --sent_;
  // Where it stopped: the first program not known to have reached the
  // synthesizer (the last one handed over to a server that ended may not have).
  const Bytes &stop = queue().DATA_DAT[static_cast<std::size_t>(sent_)];
  const auto &why = Module_MIDI::OutputClosedWhy();
  lostText_ = stop.size() > 5 ? WriteLostText(why ? why() : std::string(), stop[4], stop[5], Count(), Count() - sent_)
                              : M_TRN::LostText({}, "the write stopped", Count() - sent_);
  Label_A->setText(QString::fromStdString(lostText_));
  on_line_module::OutputLost();
  Transmit_Stop_Prg();
}

void WinPrgSendWindow::Transmit_Start_PRG() {
  ButDone->setVisible(false);
  DATA_INCR = 0;
  const auto count = Count();
  if (count == 0) {
    // Nothing to send: OK just closes.
    Transmit_Stop_Prg();
    return;
  }
  if (!SendEntry(0)) return;
  LB->clear();
  LB->addItem(Label_A->text());
  DATA_INCR = 1;
  if (count > 1) {
    ButTM->setText(QString::number(TM->value()) + " mS");
    TimerSpool->setPeriod(std::max(TimerSpoolPeriod, 1));
    TimerSpool->setMode(Timer::Single);
  } else
    Transmit_Stop_Prg();
}

void WinPrgSendWindow::Transmit_Continue_PRG() {
  const auto count = Count();
  if (DATA_INCR >= count) {
    TimerSpool->setMode(Timer::Off);
    if (isMore)
      ButDone->setVisible(true);
    else
      Transmit_Stop_Prg();
    return;
  }
  if (!SendEntry(DATA_INCR)) return;
  Label_B->clear();
  LB->addItem(Label_A->text());
  ++DATA_INCR;
  TimerSpool->setPeriod(std::max(TimerSpoolPeriod, 1));
  TimerSpool->setMode(Timer::Single);
}

// The end step: the programs sent go into the bank store under the bank of
// their own dumps, then the window closes.
void WinPrgSendWindow::Transmit_Stop_Prg() {
  StoreSent();
  close();
}

void WinPrgSendWindow::StoreSent() {
  if (stored_ || sent_ <= 0) return;
  stored_ = true;
  WinPrgSend_supportModule::StoreSent(queue(), sent_);
}

void WinPrgSendWindow::StopForQuit() {
  TimerSpool->setMode(Timer::Off);
  StoreSent();
}

void WinPrgSendWindow::TimerSpool_Action() { Transmit_Continue_PRG(); }

void WinPrgSendWindow::TM_ValueChanged() {
  TimerSpoolPeriod = TM->value();
  ButTM->setText(QString::number(TimerSpoolPeriod) + " mS");
}

void WinPrgSendWindow::ButDone_Action() { Transmit_Stop_Prg(); }

void WinPrgSendWindow::PushCAN_Action() {
  if (TimerSpool->running()) return;
  close();
}

void WinPrgSendWindow::PushMORE_Action() { a_More(!isMore); }

void WinPrgSendWindow::a_More(bool more) {
  isMore = more;
  TM->setVisible(more);
  ButTM->setVisible(more);
  LB->setVisible(more);
  setFixedSize(449, more ? 400 : 90);
}

void WinPrgSendWindow::PushOK_Action() {
  // From here the window shows what it sends.
  delete follower_;
  follower_ = nullptr;
  Transmit_Start_PRG();
}

bool WinPrgSendWindow::Event_MouseDown(int, int) {
  PushCAN_Action();
  return true;
}

void WinPrgSendWindow::Event_Open() {
  if (TimerSpoolPeriod >= TM->minimum() && TimerSpoolPeriod <= TM->maximum()) {
    const QSignalBlocker block(TM);
    TM->setValue(TimerSpoolPeriod);
  } else
    TimerSpoolPeriod = TM->value();
  ButTM->setText(QString::number(TimerSpoolPeriod) + " mS");
}

// However the window closes, the programs already sent are in the bank store
// (the synthesizer holds them), and the current bank's views refresh.
void WinPrgSendWindow::Event_Close() {
  TimerSpool->setMode(Timer::Off);
  StoreSent();
  NL::UpdateProgramBanks(Program_Module::Cur_SBn);
}

// Escape does what Cancel does.
void WinPrgSendWindow::reject() { PushCAN_Action(); }

// ---- fill commands ----

void WinPrgSendWindow::EXE_PasteToProgramBank(std::int64_t first, std::int64_t last, const std::string &a,
                                              const std::string &b) {
  NL::EXE_PasteToProgramBank(first, last, a, b);
}

void WinPrgSendWindow::EXE_WriteProgramsFromLib(std::int64_t first, std::int64_t last, std::int64_t category,
                                                const std::string &a, const std::string &b,
                                                const std::vector<std::int64_t> &rows) {
  NL::EXE_WriteProgramsFromLib(first, last, category, a, b, rows);
}

// The bank argument is not used: the slots are those of the current bank.
void WinPrgSendWindow::EXE_Initialize_Programs_In_Bank(std::int64_t, const std::string &a, const std::string &b,
                                                       const std::vector<std::int64_t> &rows) {
  NL::EXE_Initialize_Programs_In_Bank(Program_Module::Cur_SBn, a, b, rows);
}

} // namespace vez3::ui
