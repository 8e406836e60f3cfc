#pragma once
#include <cstdint>
#include <vector>

#include "core/transfer/Transmit_Support.h"
#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"
#include "ui/transfer/TransferControls.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace vez3::ui {

// "Transmit": the modal progress window of every whole-bank transfer to the
// synthesizer. The transmit banks of Transmit_Support::P5_Bank send one
// program per tick of TimerFire; TimerClose (300 ms after a bank) starts the
// next bank of the list or closes the window. A new window for every transfer.
class M_TRN : public Dialog, public Transmit_Support::TransmitWindow {
  Q_OBJECT
public:
  static constexpr int kCloseMs = 300;
  M_TRN();
  ~M_TRN() override;

  // Opens a new window modally for the list (mode 0-4, P5_Bank slots and the
  // parallel destinations); with start the first program leaves before it
  // shows. Returns when it has closed.
  static void ShowAndSend(std::int64_t mode, const std::vector<std::int64_t> &sources,
                          const std::vector<std::int64_t> &destinations, bool start);
  // The window open now, or null.
  static M_TRN *Current();

  std::vector<std::int64_t> bank_Destin, bank_Source;
  std::int64_t transmit_TYPE = 0;
  bool Started = false;
  std::int64_t INCR = 0;

  QLabel *SType, *Stat;
  QProgressBar *PBar;
  QSlider *TM;
  QPushButton *ButTM, *PushClose, *StartCom;
  Timer *TimerFire, *TimerClose;

  void Fill(std::int64_t mode, const std::vector<std::int64_t> &sources, const std::vector<std::int64_t> &destinations);
  void StartSending();
  void StartCom_Action();
  void PushClose_Action();
  void TimerFire_Action();
  void TimerClose_Action();
  void TM_ValueChanged();
  void Event_Open() override;
  void Event_Close() override;

  // TransmitWindow
  void set_Stat(const std::string &text) override;
  void set_PBar(std::int64_t value) override;
  void StartTimerFire(std::int64_t periodMs) override;
  void StartTimerClose() override;
  void DisableStart() override;
  void OutputLost(std::int64_t program, std::int64_t notSent) override;
  // "The MIDI output is gone (why): <stopped>. N programs were not sent.";
  // `why` is left out when empty.
  static std::string LostText(const std::string &why, const std::string &stopped, std::int64_t notSent);
  // "The MIDI output is gone (the JACK server ended): the transmit of Bank
  // User 3 stopped at U3 P 19[, before Bank User 4]. 110 programs were not
  // sent." for a transmit into bank `bank` that stopped at `program` (128:
  // after its last program), the banks still to come named; `why` is left
  // out when empty.
  static std::string BankLostText(const std::string &why, std::int64_t bank, std::int64_t program,
                                  const std::vector<std::int64_t> &later, std::int64_t notSent);

public slots:
  // Escape closes like the window's close box.
  void reject() override;

private:
  BankClass *Sending() const;
  bool stopRequested_ = false;
  // What is said once the window has closed, over the main window.
  std::string lostText_;
  bool closed_ = false;
};

} // namespace vez3::ui
