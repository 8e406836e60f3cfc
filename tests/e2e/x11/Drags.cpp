#include "x11/Drags.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vez3::xtest {

namespace {
constexpr int kDeadlineMs = 20000;
} // namespace

DragSource::~DragSource() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

bool DragSource::Start(const QStringList &files, QPoint at, std::string &error, const DragOffer &offer) {
  const QString program = qEnvironmentVariable("VEZ3_DRAG_SOURCE");
  if (program.isEmpty()) {
    error = "VEZ3_DRAG_SOURCE does not name the drag source program";
    return false;
  }
  QObject::connect(&process_, &QProcess::readyReadStandardOutput, &process_, [this] { Read(); });
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QStringList args{QString::number(at.x()), QString::number(at.y())};
  if (offer.move) args << QStringLiteral("--move");
  if (offer.endAtDrop) args << QStringLiteral("--end-at-drop");
  if (offer.withhold) args << QStringLiteral("--withhold");
  process_.start(program, args + files);
  QElapsedTimer waited;
  waited.start();
  // Shown, and no longer moved by the window manager for a moment.
  qint64 settled = -1;
  QString last;
  while (waited.elapsed() < kDeadlineMs) {
    QTest::qWait(20);
    if (process_.state() == QProcess::NotRunning) break;
    const QStringList ready = lines_.filter(QStringLiteral("ready "));
    if (ready.isEmpty()) continue;
    if (ready.last() != last) {
      last = ready.last();
      settled = waited.elapsed();
    } else if (waited.elapsed() - settled >= 200) {
      const QStringList xy = last.split(QLatin1Char(' '));
      middle_ = QPoint(xy.value(1).toInt(), xy.value(2).toInt());
      return true;
    }
  }
  error = "the drag source did not show (it said: " + Said().toStdString() + ")";
  return false;
}

QString DragSource::Last(const QString &key) const {
  for (auto line = lines_.crbegin(); line != lines_.crend(); ++line)
    if (line->startsWith(key)) return line->mid(key.size());
  return {};
}

int DragSource::Dropped() const {
  const QString dropped = Last(QStringLiteral("dropped "));
  return dropped.isEmpty() ? -1 : dropped.toInt();
}

int DragSource::Finished() const {
  const QString finished = FinishedAnswer();
  return finished.isEmpty() ? -1 : finished.section(QLatin1Char(' '), 0, 0).toInt();
}

void DragSource::Read() {
  partial_ += QString::fromLocal8Bit(process_.readAllStandardOutput());
  for (int nl = partial_.indexOf(QLatin1Char('\n')); nl >= 0; nl = partial_.indexOf(QLatin1Char('\n'))) {
    lines_ << partial_.left(nl);
    partial_.remove(0, nl + 1);
  }
}

DragWatch::DragWatch() { QCoreApplication::instance()->installEventFilter(this); }

DragWatch::~DragWatch() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool DragWatch::Reached(const QWidget *target, QPoint at) const {
  if (!target || !window_ || target->window()->windowHandle() != window_) return false;
  return (target->mapTo(target->window(), at) - at_).manhattanLength() <= 2;
}

std::string DragWatch::Last() const {
  if (!window_) return "no window of the application took the drag";
  return "the drag was last over " + window_->objectName().toStdString() + " at " + std::to_string(at_.x()) + ", " +
         std::to_string(at_.y());
}

bool DragWatch::eventFilter(QObject *watched, QEvent *event) {
  if ((event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) && watched->isWindowType()) {
    window_ = static_cast<QWindow *>(watched);
    at_ = static_cast<QDropEvent *>(event)->position().toPoint();
  } else if (event->type() == QEvent::Drop && watched->isWindowType()) {
    // Handled once the event loop turns again.
    QTimer::singleShot(0, this, [this] { dropped_ = true; });
  }
  return false;
}

bool DragWithMouse(Keyboard &x, QPoint from, QPoint to, const DragSteps &steps, std::string &error) {
  enum Step { Press, Pressed, Move, Arrive, Done };
  constexpr int kMoves = 12;
  constexpr int kAside = 3; // pixels
  Step step = Press;
  bool aside = false;
  int moved = 0, ticks = 0;
  QElapsedTimer since;
  since.start();
  QEventLoop loop;
  QTimer timer;
  timer.setInterval(10);
  auto next = [&](Step s) {
    step = s;
    since.restart();
  };
  auto missed = [&](const char *what) {
    error = what;
    x.Button(false);
    timer.stop();
    loop.quit();
  };
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    switch (step) {
    case Press:
      x.MoveTo(from.x(), from.y());
      x.Button(true);
      next(Pressed);
      break;
    case Pressed:
      if (!steps.pressed || steps.pressed()) next(Move);
      else if (since.elapsed() > kDeadlineMs) missed("the press did not start the drag");
      break;
    case Move: // a step each tick, the last one on the target
      ++moved;
      x.MoveTo(from.x() + (to.x() - from.x()) * moved / kMoves, from.y() + (to.y() - from.y()) * moved / kMoves);
      if (moved == kMoves) next(Arrive);
      break;
    case Arrive:
      if (!aside && (!steps.arrived || steps.arrived())) {
        x.Button(false);
        next(Done);
        timer.stop();
        loop.quit();
      } else if (since.elapsed() > kDeadlineMs) {
        missed("the drag did not reach its target");
      } else if (++ticks % 10 == 0) {
        // The source tells the target where the pointer is as it moves, so
        // a step aside and back says it once more. The step is wider than
        // the box around the point where the drag entered a window inside
        // which the toolkit's source says nothing more until that window
        // has answered: a busy application that took two windows' positions
        // in one (the pointer moved from one of its windows into another)
        // answers for the first window only, and the second would wait for
        // ever. The button is let go with the pointer back on the target.
        aside = !aside;
        x.MoveTo(to.x() + (aside ? kAside : 0), to.y());
      }
      break;
    case Done:
      break;
    }
  });
  timer.start();
  loop.exec();
  return step == Done;
}

} // namespace vez3::xtest
