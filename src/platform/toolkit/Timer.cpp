/*
 * Runs the Action callback when a QTimer times out, once or repeatedly as the mode says.
 */
#include "platform/toolkit/Timer.h"

#include <QCoreApplication>

namespace vez3 {

Timer::Timer(QObject *parent, int periodMs, Mode mode) : QObject(parent), period_(periodMs) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Timer::fire);
  setMode(mode);
}

void Timer::setPeriod(int ms) {
  period_ = ms < 0 ? 0 : ms;
  // A running timer begins its count anew here.
  timer_.setInterval(period_);
}

void Timer::setMode(Mode mode) {
  mode_ = mode;
  timer_.stop();
  if (mode == Off) return;
  timer_.setSingleShot(mode == Single);
  timer_.start(period_);
}

void Timer::fire() {
  // Cleared before Action runs, so that an Action may set Single again and keep it.
  if (mode_ == Single) mode_ = Off;
  if (Action) Action();
}

void YieldToEventLoop() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

} // namespace vez3
