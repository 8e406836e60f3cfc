// The queues between JACK's process thread and the rest of the editor: every
// page of a new queue is in memory from the start, also where the system's
// locked-memory limit is far smaller than the queue (the editor's resident
// memory then stays as it starts, however much MIDI goes through); a queue
// kept unused after its server went gives its pages back.
#include "platform/midi/JackQueue.h"

#include <QScopeGuard>
#include <QtTest>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace vez3;

namespace {

struct Pages {
  std::size_t whole = 0, resident = 0;
};

// The queue's whole pages, and how many of them are in memory.
Pages Count(const jack_ringbuffer_t *queue) {
  const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  const auto begin = (std::uintptr_t(queue->buf) + page - 1) / page * page;
  const auto end = (std::uintptr_t(queue->buf) + queue->size) / page * page;
  Pages p;
  p.whole = (end - begin) / page;
  std::vector<unsigned char> in(p.whole);
  if (mincore(reinterpret_cast<void *>(begin), end - begin, in.data()) != 0) return p;
  for (unsigned char c : in) p.resident += c & 1;
  return p;
}

} // namespace

class JackQueueTest : public QObject {
  Q_OBJECT

private slots:
  void everyPageIsInMemoryFromTheStartAndAKeptQueueGivesThemBack() {
    // 64 KiB may be locked, as on many systems: locking the queue fails.
    rlimit was{};
    QVERIFY(getrlimit(RLIMIT_MEMLOCK, &was) == 0);
    const rlimit small{64 * 1024, was.rlim_max};
    QVERIFY(setrlimit(RLIMIT_MEMLOCK, &small) == 0);
    const auto restore = qScopeGuard([&was] { setrlimit(RLIMIT_MEMLOCK, &was); });

    for (const std::size_t bytes : {std::size_t(4) << 20, std::size_t(8) << 20}) {
      jack_ringbuffer_t *queue = MakeResidentQueue(bytes);
      QVERIFY(queue);
      const auto release = qScopeGuard([queue] { jack_ringbuffer_free(queue); });
      const Pages made = Count(queue);
      QVERIFY(made.whole >= bytes / std::size_t(sysconf(_SC_PAGESIZE)) - 1);
      QCOMPARE(made.resident, made.whole);
      ReleaseQueuePages(queue);
      QCOMPARE(Count(queue).resident, std::size_t(0));
    }
  }
};

QTEST_GUILESS_MAIN(JackQueueTest)
#include "JackQueue_test.moc"
