#pragma once
#include <functional>

#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Bytes.h"
#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"

class QLabel;
class QPushButton;

namespace vez3::ui {

// "Vez 3 OS Update": choose the operating-system file. A plain box, shown
// modally; once M_UP has closed it closes too.
class ADOSUP : public Dialog {
  Q_OBJECT
public:
  static constexpr const char *kNotSysex =
      "This file is not system-exclusive data (it must begin with F0 and end with F7). Nothing is sent.";
  ADOSUP();
  static void OSUPDATER();
  static ADOSUP *Current();
  ~ADOSUP() override;

  QPushButton *PushBut, *PushButton1;
  void PushBut_Action();
  void PushButton1_Action();
  // The chosen file's content; empty when nothing was loaded.
  Bytes OpenUpdate();
};

// "Raw sysex dumping utility.": sends the image (MIDI_Module::SYSEXSTR) in
// paced slices after Start, waits 30 s for the synthesizer, then closes 10 s
// later. No cancel once started.
class M_UP : public Dialog {
  Q_OBJECT
public:
  static constexpr const char *kNoOutput = Module_MIDI::kNoOutput;
  static constexpr int kSettleMs = 30000;
  M_UP();
  ~M_UP() override;
  static M_UP *Current();

  // Whether an output port is open; the MIDI layer's answer unless replaced.
  static std::function<bool()> &OutputOpen();

  QLabel *Stat, *Stat11, *Stat1;
  QPushButton *PushButton1, *StartCom;
  Timer *Timer1, *TimerE, *TimerWait;
  bool Sending = false;

  // True when the window may show: the image is not empty.
  bool Event_OpenCheck();
  void StartCom_Action();
  void PushButton1_Action();
  void SendOS();
  bool Event_CancelClose(bool quitting) override;

public slots:
  void reject() override;

private:
  bool started_ = false;
};

} // namespace vez3::ui
