#pragma once
#include <memory>

#include "core/transfer/BankReceive.h"
#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace vez3::ui {

// "Receive": copies whole banks from the synthesizer into the editor's bank
// store, one program request at a time (BankReceive does the protocol). One
// window at a time; closing destroys it.
class M_REC : public Dialog, public BankReceive::View {
  Q_OBJECT
public:
  M_REC();
  ~M_REC() override;

  // Prepares the window for a mode (1-8 one bank, 10 all eight banks) and
  // shows it; returns at once.
  static void ShowMe(int mode);
  // The window open now, or null.
  static M_REC *Current();

  BankReceive &receive() { return *receive_; }

  QLabel *SType, *Stat, *SSPanel1;
  QProgressBar *PBar;
  QSlider *HScroll1;
  QPushButton *PushButton1, *StartCom;
  Timer *Timer1, *TimerREC;

  void Event_Activate() override;
  void Event_Close() override;

  // BankReceive::View
  void set_SType(const std::string &text) override;
  void set_Stat(const std::string &text) override;
  void set_PBar(std::int64_t value) override;
  void set_PBarMaximum(std::int64_t value) override;
  void set_Slider(std::int64_t value) override;
  void set_Pause(const std::string &text) override;
  void StartTimer1(std::int64_t periodMs) override;
  void StartTimerREC(std::int64_t periodMs) override;
  void StopTimerREC() override;
  int AskRetry(const std::string &text) override;
  void Close() override;
  void EnableStart(bool enabled) override;

public slots:
  void reject() override;

protected:
  bool event(QEvent *e) override;

private:
  std::unique_ptr<BankReceive> receive_;
  bool closing_ = false;
  bool asking_ = false, pendingClose_ = false;
};

} // namespace vez3::ui
