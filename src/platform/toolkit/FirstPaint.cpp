#include "platform/toolkit/FirstPaint.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>

namespace vez3 {

namespace {

constexpr int kNeverPaintedMs = 2000;

// Lives as a child of its window: watches for the first paint, then runs the
// waiting work piece by piece.
class FirstPaintQueue : public QObject {
public:
  explicit FirstPaintQueue(QWidget &window) : QObject(&window) {
    setObjectName(QStringLiteral("vez3-first-paint"));
    window.installEventFilter(this);
    // Counted from when the event loop runs, however long the start-up took.
    QTimer::singleShot(0, this, [this] { QTimer::singleShot(kNeverPaintedMs, this, [this] { Painted(); }); });
  }

  static FirstPaintQueue *Of(const QWidget &window) {
    return window.findChild<FirstPaintQueue *>(QStringLiteral("vez3-first-paint"), Qt::FindDirectChildrenOnly);
  }

  void Add(std::function<void()> work) {
    waiting_.push_back(std::move(work));
    if (painted_ && waiting_.size() == 1) RunNextLater();
  }

  bool done() const { return painted_ && waiting_.empty() && !running_; }

protected:
  bool eventFilter(QObject *watched, QEvent *e) override {
    // The paint of the window shown is let through first; the work follows at
    // a later turn. (A window is also painted while it is being built.)
    if (e->type() == QEvent::Paint && static_cast<QWidget *>(watched)->isVisible()) {
      QTimer::singleShot(0, this, [this] { Painted(); });
    }
    return QObject::eventFilter(watched, e);
  }

private:
  void Painted() {
    if (painted_) return;
    painted_ = true;
    parent()->removeEventFilter(this);
    if (!waiting_.empty()) RunNextLater();
  }

  void RunNextLater() {
    QTimer::singleShot(0, this, [this] {
      if (waiting_.empty()) return;
      std::function<void()> work = std::move(waiting_.front());
      waiting_.pop_front();
      // The next one waits for a later turn, whatever this one does.
      if (!waiting_.empty()) RunNextLater();
      // The work may end the window, and this queue with it, or throw.
      struct Running {
        QPointer<FirstPaintQueue> queue;
        ~Running() {
          if (queue) queue->running_ = false;
        }
      } running{this};
      running_ = true;
      if (work) work();
    });
  }

  bool painted_ = false;
  bool running_ = false;
  std::deque<std::function<void()>> waiting_;
};

} // namespace

void AfterFirstPaint(QWidget &window, std::function<void()> work) {
  FirstPaintQueue *queue = FirstPaintQueue::Of(window);
  if (!queue) queue = new FirstPaintQueue(window);
  queue->Add(std::move(work));
}

bool FirstPaintWorkDone(const QWidget &window) {
  const FirstPaintQueue *queue = FirstPaintQueue::Of(window);
  return !queue || queue->done();
}

} // namespace vez3
