/*
 * Takes an operating-system file from the user and sends it to the synthesizer through two modal
 * dialogs. ADOSUP loads the file, checks its first and last bytes and leaves the image in
 * MIDI_Module::SYSEXSTR, from which M_UP reads it. In M_UP, Start sets off a chain of single-shot
 * timers: Timer1 sends, TimerWait lets the synthesizer work and TimerE closes the window. From
 * Start until TimerE fires, started_ blocks the ways to dismiss the window, except when the
 * application quits.
 */
#include "ui/transfer/ADOSUP.h"

#include <QLabel>
#include <QPushButton>

#include "core/files/Files_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ports/Module_MIDI.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/WindowUtil.h"
#include "ui/transfer/TransferControls.h"

namespace vez3::ui {

using namespace TransferControls;

namespace {
ADOSUP *gAdosup = nullptr;
M_UP *gMup = nullptr;

} // namespace

// ---- ADOSUP --------------------------------------------------------------------------------

ADOSUP::ADOSUP() {
  setWindowTitle("Vez 3 OS Update");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  setFixedSize(399, 111);
  PushBut = Button(this, "OS Update From File...", {32, 39, 211, 20});
  PushButton1 = Button(this, "Cancel", {264, 38, 75, 20});
  connect(PushBut, &QPushButton::clicked, this, [this] { PushBut_Action(); });
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  gAdosup = this;
}

ADOSUP::~ADOSUP() {
  // Cleared only by the instance it points to, so destroying another one leaves Current() intact.
  if (gAdosup == this) gAdosup = nullptr;
}

ADOSUP *ADOSUP::Current() { return gAdosup; }

void ADOSUP::OSUPDATER() {
  // One box at a time. The box lives on the stack; exec() returns when it closes, and its
  // destructor then frees the pointer for the next call.
  if (gAdosup) return;
  ADOSUP w;
  Declaration_Module::CenterWithSize(&w);
  w.exec();
}

Bytes ADOSUP::OpenUpdate() {
  Files_Module::F_LOAD(15, "", 0, 0);
  return Files_Module::FILEMANData;
}

void ADOSUP::PushBut_Action() {
  const Bytes image = OpenUpdate();
  // This test has to precede front() and back(), which are undefined on an empty container.
  if (image.empty()) return;
  // Only system-exclusive data goes to the synthesizer's input.
  if (image.front() != 0xF0 || image.back() != 0xF7) {
    MsgBox(kNotSysex, this);
    return;
  }
  // Filled before M_UP opens, since Event_OpenCheck refuses an empty image.
  MIDI_Module::SYSEXSTR.assign(image.begin(), image.end());
  {
    M_UP up;
    if (up.Event_OpenCheck()) {
      Declaration_Module::CenterWithSize(&up);
      up.exec();
    }
  }
  // Reached after the sending window closes, whether the image was sent or cancelled.
  accept();
}

void ADOSUP::PushButton1_Action() { accept(); }

// ---- M_UP ----------------------------------------------------------------------------------

M_UP::M_UP() {
  setWindowTitle("Raw sysex dumping utility.");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
  setModal(true);
  setFixedSize(481, 119);
  Stat = Label(this, "---", {43, 9, 396, 20}, 12);
  PushButton1 = Button(this, "Cancel", {277, 38, 75, 20});
  StartCom = Button(this, "Start", {364, 38, 75, 20});
  StartCom->setDefault(true);
  Stat11 = Label(this, "Monitor Vez 3 oLED display...", {18, 70, 443, 20}, 12);
  Stat1 = Label(this, "If you are using USB cable, you may have to restart the editor after Vez 3 reboots.",
                {20, 91, 443, 20}, 12);
  FitToWidth(Stat1);
  Timer1 = new Timer(this, 500);
  TimerE = new Timer(this, 10000);
  TimerWait = new Timer(this, kSettleMs);
  Timer1->Action = [this] { SendOS(); };
  // The 30 s the synthesizer takes, then the 10 s before the window closes.
  TimerWait->Action = [this] { TimerE->setMode(Timer::Single); };
  TimerE->Action = [this] {
    // Cleared ahead of accept(), so that the guards against closing no longer apply.
    started_ = false;
    accept();
  };
  connect(StartCom, &QPushButton::clicked, this, [this] { StartCom_Action(); });
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  gMup = this;
}

M_UP::~M_UP() {
  if (gMup == this) gMup = nullptr;
}

M_UP *M_UP::Current() { return gMup; }

std::function<bool()> &M_UP::OutputOpen() { return Module_MIDI::OutputOpen(); }

bool M_UP::Event_OpenCheck() {
  if (!MIDI_Module::SYSEXSTR.empty()) return true;
  MsgBox("Nothing loaded...", this);
  return false;
}

void M_UP::StartCom_Action() {
  if (started_) return;
  // The first test is for an unset function, as calling an empty std::function throws.
  if (!OutputOpen() || !OutputOpen()()) {
    MsgBox(QString::fromStdString(Module_MIDI::NoOutputSaid()), this);
    return;
  }
  started_ = true;
  StartCom->setEnabled(false);
  PushButton1->setVisible(false);
  Stat->setText("Transmitting OS... DO NOT TURN OFF POWER! ");
  // Sending waits for Timer1's 500 ms, which lets the event loop paint the warning first.
  Timer1->setMode(Timer::Single);
}

void M_UP::PushButton1_Action() {
  if (!started_) accept();
}

// Every slice goes out in order; the pauses between slices let the windows
// paint (the window cannot be closed meanwhile).
void M_UP::SendOS() {
  Sending = true;
  // A copy of its own, because events handled during the pauses could change SYSEXSTR.
  const Bytes image(MIDI_Module::SYSEXSTR.begin(), MIDI_Module::SYSEXSTR.end());
  auto &delay = midiServices().Delay;
  const auto plain = delay;
  int slices = 0;
  // Wraps the shared pause function for this transfer: the usual wait still runs, and each
  // sixteenth pause also handles events. With 40 pauses that happens at the 16th and the 32nd.
  delay = [plain, &slices](double seconds) {
    if (plain) plain(seconds);
    if (++slices % 16 == 0) YieldToEventLoop();
  };
  MIDI_Module::Send_sysex_os(image);
  // Must be put back before returning, since the wrapper refers to the local counter slices.
  delay = plain;
  Sending = false;
  TimerWait->setMode(Timer::Single);
}

bool M_UP::Event_CancelClose(bool quitting) { return started_ && !quitting; }

// QDialog calls this for the Escape key, which would otherwise close the window in mid-transfer.
void M_UP::reject() {
  if (!started_) QDialog::reject();
}

} // namespace vez3::ui
