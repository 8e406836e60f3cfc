#pragma once
// A bank receive as the Receive window runs it, without the window: its two
// timers are plain timers, the retry question is answered OK (and counted),
// and the close ends an event loop when one is given.
#include <QEventLoop>
#include <QTimer>
#include <cstdint>
#include <string>

#include "core/transfer/BankReceive.h"

namespace vez3::sim {

class TimedReceive : public BankReceive::View {
public:
  explicit TimedReceive(QEventLoop *loop = nullptr) : loop_(loop) {
    timer1.setSingleShot(true);
    timerREC.setSingleShot(true);
    QObject::connect(&timer1, &QTimer::timeout, [this] { receive.Timer1_Action(); });
    QObject::connect(&timerREC, &QTimer::timeout, [this] { receive.TimerREC_Action(); });
  }
  QTimer timer1, timerREC;
  BankReceive receive{*this};
  int questions = 0;
  bool closed = false;

  void set_SType(const std::string &) override {}
  void set_Stat(const std::string &) override {}
  void set_PBar(std::int64_t) override {}
  void set_PBarMaximum(std::int64_t) override {}
  void set_Slider(std::int64_t) override {}
  void set_Pause(const std::string &) override {}
  void StartTimer1(std::int64_t ms) override { timer1.start(static_cast<int>(ms)); }
  void StartTimerREC(std::int64_t ms) override { timerREC.start(static_cast<int>(ms)); }
  void StopTimerREC() override { timerREC.stop(); }
  int AskRetry(const std::string &) override {
    ++questions;
    return 1;
  }
  void Close() override {
    closed = true;
    if (loop_) QTimer::singleShot(0, loop_, &QEventLoop::quit);
  }

private:
  QEventLoop *loop_;
};

} // namespace vez3::sim
