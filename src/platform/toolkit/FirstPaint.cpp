#include "platform/toolkit/FirstPaint.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "platform/os/StartupHelper.h"

namespace vez3 {

namespace {

constexpr int kNeverPaintedMs = 2000;

class FirstPaintQueue;
// The queues that hold work, asked again at FirstPaintAskAgain.
std::vector<QPointer<FirstPaintQueue>> &Holding() {
  static std::vector<QPointer<FirstPaintQueue>> queues;
  return queues;
}
void WatchForAsking();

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

  void AddWhen(std::function<bool()> ready, std::function<void()> work) {
    Add([this, ready = std::move(ready), work = std::move(work)]() mutable {
      // Watched before the condition is asked: a helper thread that makes it
      // hold right after must find the pipe to tell it on.
      if (ready) WatchForAsking();
      if (!ready || ready()) {
        if (work) work();
        return;
      }
      held_.push_back({std::move(ready), std::move(work)});
      auto &holding = Holding();
      if (std::find(holding.begin(), holding.end(), this) == holding.end()) holding.push_back(this);
    });
  }

  // Runs the first held piece whose condition holds; the others are asked
  // at the next turn, until none holds. Nothing asks again until the next
  // FirstPaintAskAgain.
  void AskHeld() {
    for (auto it = held_.begin(); it != held_.end(); ++it) {
      if (!it->ready()) continue;
      std::function<void()> work = std::move(it->work);
      held_.erase(it);
      if (!held_.empty()) QTimer::singleShot(0, this, [this] { AskHeld(); });
      Run(work);
      return;
    }
  }

  bool done() const { return painted_ && waiting_.empty() && held_.empty() && !running_; }
  bool holds() const { return !held_.empty(); }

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
      Run(work);
    });
  }

  void Run(const std::function<void()> &work) {
    // The work may end the window, and this queue with it, or throw.
    struct Running {
      QPointer<FirstPaintQueue> queue;
      ~Running() {
        if (queue) queue->running_ = false;
      }
    } running{this};
    running_ = true;
    if (work) work();
  }

  struct Held {
    std::function<bool()> ready;
    std::function<void()> work;
  };

  bool painted_ = false;
  bool running_ = false;
  std::deque<std::function<void()>> waiting_;
  std::deque<Held> held_;
};

// The held work's wake-up: a byte on a pipe that the event loop watches,
// written from any thread, also once the application has gone (nobody reads
// it then).
std::atomic<int> askEnd{-1};

void WatchForAsking() {
  static int ends[2] = {-1, -1};
  static QPointer<QSocketNotifier> notifier;
  if (notifier || !QCoreApplication::instance()) return;
  if (ends[0] < 0) {
    if (::pipe(ends) != 0) return;
    for (int end : ends) {
      ::fcntl(end, F_SETFD, FD_CLOEXEC);
      ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    askEnd = ends[1];
  }
  notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [read = ends[0]] {
    char bytes[64];
    while (::read(read, bytes, sizeof bytes) > 0) {
    }
    std::vector<QPointer<FirstPaintQueue>> holding;
    holding.swap(Holding());
    for (const QPointer<FirstPaintQueue> &queue : holding)
      if (queue) queue->AskHeld();
    // Those still holding work wait for the next asking.
    for (const QPointer<FirstPaintQueue> &queue : holding)
      if (queue && queue->holds() && std::find(Holding().begin(), Holding().end(), queue) == Holding().end())
        Holding().push_back(queue);
  });
}

} // namespace

void FirstPaintAskAgain() {
  const int end = askEnd.load();
  if (end < 0) return;
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(end, &byte, 1);
}

namespace {
FirstPaintQueue &QueueOf(QWidget &window) {
  FirstPaintQueue *queue = FirstPaintQueue::Of(window);
  return queue ? *queue : *new FirstPaintQueue(window);
}
} // namespace

void AfterFirstPaint(QWidget &window, std::function<void()> work) { QueueOf(window).Add(std::move(work)); }

void AfterFirstPaintWhen(QWidget &window, std::function<bool()> ready, std::function<void()> work) {
  QueueOf(window).AddWhen(std::move(ready), std::move(work));
}

bool FirstPaintWorkDone(const QWidget &window) {
  const FirstPaintQueue *queue = FirstPaintQueue::Of(window);
  return !queue || queue->done();
}

namespace {
StartupHelper &SurfaceHelper() {
  static StartupHelper helper;
  return helper;
}
} // namespace

void ReadySurface(QWidget &window) {
#if defined(MADV_POPULATE_WRITE)
  QBackingStore *store = window.isWindow() ? window.backingStore() : nullptr;
  if (!store) return;
  // The size the first paint asks for: the surface made here is the one it
  // paints into.
  if (store->size() != window.size()) store->resize(window.size());
  QPaintDevice *device = store->paintDevice();
  if (!device || device->devType() != QInternal::Image) return;
  const auto &image = *static_cast<const QImage *>(device);
  const long page = sysconf(_SC_PAGESIZE);
  if (image.isNull() || page <= 0) return;
  // Whole pages of the surface only: the memory beside it is none of ours.
  const auto size = static_cast<std::uintptr_t>(page);
  const auto begin = (reinterpret_cast<std::uintptr_t>(image.constBits()) + size - 1) & ~(size - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(image.constBits()) + image.sizeInBytes()) & ~(size - 1);
  if (end <= begin) return;
  // The kernel backs the pages as a write would, without writing: the
  // picture the main thread draws meanwhile stays as drawn, and a surface
  // that goes away meanwhile only makes the call fail. A few pages at a time:
  // the process's memory map is locked while the kernel backs them, and the
  // main thread maps the pictures it draws meanwhile.
  StartupHelper &helper = SurfaceHelper();
  helper.Wait();
  helper.Start([begin, end, step = std::uintptr_t{64} * size] {
    for (std::uintptr_t at = begin; at < end; at += step)
      madvise(reinterpret_cast<void *>(at), std::min<std::uintptr_t>(step, end - at), MADV_POPULATE_WRITE);
  });
#else
  (void)window;
#endif
}

} // namespace vez3
