/*
 * Puts a window around a bank receive: clicks, slider moves and timer ticks go to a BankReceive,
 * which answers through the View methods to set texts, move the bar, start or stop the timers, ask
 * for a retry and close. ShowMe is the way in and reuses the window that gCurrent points to, if
 * there is one. closing_ marks a close under way and stops later activations and timer starts.
 * asking_ and pendingClose_ hold back a close requested while the retry question is open.
 */
#include "ui/transfer/M_REC.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "core/menus/BankNames.h"
#include "core/midi/ports/Module_MIDI.h"
#include "platform/toolkit/WindowUtil.h"
#include "ui/app/MOKBox.h"
#include "ui/transfer/TransferControls.h"

namespace vez3::ui {

using namespace TransferControls;

namespace {
M_REC *gCurrent = nullptr;

} // namespace

M_REC::M_REC() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Receive");
  setFixedSize(423, 106);
  setWindowModality(Qt::ApplicationModal);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);

  const auto progress = MakeProgress(this, {8, 2, 405, 20}, {13, 28, 395, 20}, {16, 46, 390, 20});
  SType = progress.SType;
  PBar = progress.PBar;
  Stat = progress.Stat;
  HScroll1 = Slider(this, {6, 81, 100, 16}, 1, 100, 1, 1, true);
  SSPanel1 = Label(this, ":", {111, 81, 86, 13}, 12, false, "Helvetica");
  PushButton1 = Button(this, "Close", {217, 78, 86, 20});
  StartCom = Button(this, "Start", {315, 78, 86, 20});
  StartCom->setDefault(true);
  Timer1 = new Timer(this, 10);
  TimerREC = new Timer(this, BankReceive::TimeoutMs);

  // The labels, the bar and both timers must exist by now, since BankReceive is given this window
  // as its view. The handlers below look up receive_ only when they run.
  receive_ = std::make_unique<BankReceive>(*this);
  Timer1->Action = [this] { receive_->Timer1_Action(); };
  TimerREC->Action = [this] { receive_->TimerREC_Action(); };
  connect(StartCom, &QPushButton::clicked, this, [this] { receive_->StartCom_Action(); });
  connect(PushButton1, &QPushButton::clicked, this, [this] { close(); });
  connect(HScroll1, &QSlider::valueChanged, this, [this](int v) { receive_->HScroll1_ValueChanged(v); });
  gCurrent = this;
}

M_REC::~M_REC() {
  if (gCurrent == this) gCurrent = nullptr;
}

M_REC *M_REC::Current() { return gCurrent; }

// Mode 10 stands for all user banks; any other mode is one more than the index of its bank, so
// mode 3 names the bank with index 2.
void M_REC::ShowMe(int mode) {
  // Given while MIDI starts, it opens once MIDI has started.
  const std::string command =
      "Receive Bank " + (mode == 10 ? std::string("All User Banks") : NewLibrary_Module::Bank_Name_Short(mode - 1));
  // If the start of MIDI holds the command, ShowMe runs again later with the same mode. A window
  // already open skips this check and the next, and is prepared again for the new mode.
  if (!gCurrent && Module_MIDI::HeldWhileStarting(command, [mode] { ShowMe(mode); })) return;
  // Nothing can be requested without an output: the window does not open.
  if (!gCurrent && !Module_MIDI::OutputOpenOrSay()) return;
  M_REC *w = gCurrent ? gCurrent : new M_REC;
  w->receive_->ShowMe(mode);
  Declaration_Module::CenterWithSize(w);
  w->raise();
  w->activateWindow();
  // Offscreen and under some window managers no activation arrives: the
  // window prepares itself as activated all the same.
  w->receive_->Event_Activate();
}

bool M_REC::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate && !closing_) receive_->Event_Activate();
  return Dialog::event(e);
}

void M_REC::Event_Activate() {}

void M_REC::Event_Close() {
  // The flag goes up before anything else, so StartTimer1 and StartTimerREC refuse to arm a timer
  // again while receive_ handles the close.
  if (closing_) return;
  closing_ = true;
  Timer1->setMode(Timer::Off);
  TimerREC->setMode(Timer::Off);
  receive_->Event_Close();
  // Cleared here and not only in the destructor, because the closed window may be deleted later. A
  // ShowMe in between then builds a new window, and the destructor's comparison leaves that
  // window's pointer alone.
  if (gCurrent == this) gCurrent = nullptr;
}

void M_REC::reject() { close(); }

void M_REC::set_SType(const std::string &text) { SType->setText(QString::fromStdString(text)); }
void M_REC::set_Stat(const std::string &text) { Stat->setText(QString::fromStdString(text)); }
void M_REC::set_PBar(std::int64_t value) { PBar->setValue(static_cast<int>(value)); }
void M_REC::set_PBarMaximum(std::int64_t value) { PBar->setMaximum(static_cast<int>(value)); }
void M_REC::set_Slider(std::int64_t value) {
  // Without the blocker a value set by the receive would come back to it through
  // HScroll1_ValueChanged as if the user had moved the slider.
  const QSignalBlocker block(HScroll1);
  HScroll1->setValue(static_cast<int>(value));
}
void M_REC::set_Pause(const std::string &text) { SSPanel1->setText(QString::fromStdString(text)); }
void M_REC::StartTimer1(std::int64_t periodMs) {
  if (closing_) return;
  Timer1->setPeriod(static_cast<int>(periodMs));
  Timer1->setMode(Timer::Single);
}
void M_REC::StartTimerREC(std::int64_t periodMs) {
  if (closing_) return;
  TimerREC->setPeriod(static_cast<int>(periodMs));
  TimerREC->setMode(Timer::Single);
}
void M_REC::StopTimerREC() { TimerREC->setMode(Timer::Off); }
// The last dump can arrive while the question is open: the window then
// closes once the question has returned, never under it.
int M_REC::AskRetry(const std::string &text) {
  // Close() can be called while the question box runs its own event loop; with asking_ set it only
  // notes the wish in pendingClose_.
  asking_ = true;
  const int answer = ZZZZZ::MOKBox(text, true, true, false);
  asking_ = false;
  if (pendingClose_) QTimer::singleShot(0, this, [this] { close(); });
  return answer;
}
void M_REC::EnableStart(bool enabled) { StartCom->setEnabled(enabled); }
// Sound_Dump closes the window after the last program; the close waits for
// the handler to return.
void M_REC::Close() {
  if (asking_) {
    pendingClose_ = true;
    return;
  }
  QTimer::singleShot(0, this, [this] { close(); });
}

} // namespace vez3::ui
