#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

namespace vez3 {

// A timer with a period in milliseconds and a mode. Setting the mode stops
// the timer and, unless the mode is Off, starts the period anew: switching a
// running single timer off and on again restarts its count.
class Timer : public QObject {
  Q_OBJECT
public:
  enum Mode { Off = 0, Single = 1, Multiple = 2 };

  explicit Timer(QObject *parent = nullptr, int periodMs = 1000, Mode mode = Off);
  int Period() const { return period_; }
  void setPeriod(int ms);
  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  bool running() const { return timer_.isActive(); }

  std::function<void()> Action;

private:
  void fire();
  QTimer timer_;
  int period_;
  Mode mode_ = Off;
};

// Lets the event loop run once inside a long loop. It re-enters: windows that
// run such loops guard themselves with a busy flag.
void YieldToEventLoop();

} // namespace vez3
