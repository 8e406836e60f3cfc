#include "platform/midi/MidiLayer.h"

#include "core/app/Hooks.h"
#include "platform/midi/RtMidiSystem.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace vez3 {
namespace {

struct OutItem {
  enum Kind { Send, Prepare, Release } kind;
  uint32_t destination;
  MidiBytes bytes;
  uint64_t mark = 0; // a message's place among all handed over (Send only)
};

// What became of a message handed over: whether the system took it.
struct Outcome {
  uint64_t mark;
  bool taken;
};
constexpr std::size_t kOutcomesKept = 1024;

struct Sink {
  std::function<void(const MidiBytes &)> deliver;
  MidiStreamAssembler assembler;
};

using Clock = std::chrono::steady_clock;

struct Layer {
  std::recursive_mutex systemMutex; // guards `system` itself (not its calls)
  std::unique_ptr<MidiSystem> system;

  // output
  std::mutex outMutex;
  std::condition_variable outCv;
  std::condition_variable sentCv;
  std::deque<OutItem> outQueue;
  std::map<uint32_t, MidiStreamAssembler> joiners;
  bool outBusy = false; // the thread is sending an item taken off the queue
  bool outStop = false;
  std::thread outThread;
  MidiPacing pacing;
  std::mutex submitMutex; // keeps immediate sends in call order
  uint64_t handedOver = 0;      // marks given so far (guarded by outMutex)
  uint64_t doneUpTo = 0;        // the last mark the system was asked to send
  std::deque<Outcome> outcomes; // the latest of them, oldest first
  std::map<uint32_t, std::string> openFailures; // why a destination did not open, until it does

  // input (the queue is shared with the system's threads; the rest belongs to the event loop)
  std::mutex inMutex;
  std::deque<std::pair<int, MidiBytes>> inQueue;
  bool drainPosted = false;
  std::map<int, std::shared_ptr<Sink>> sinks;
  int nextSink = 1;
  bool dispatching = false;

  // hooks and counters
  std::mutex hookMutex;
  std::function<void(const std::string &)> problemHook;
  std::function<void()> portsHook;
  std::atomic<bool> portsPending{false}; // a look at the ports is due
  std::mutex counterMutex;
  MidiLayer::Counters counters;

  QPointer<QObject> context;

  std::mutex listMutex;
  std::string clientName = "Vez 3 Editor";
  std::vector<MidiPortInfo> destinations, sources;
};

Layer &L() {
  static Layer *layer = new Layer; // lives to the end: threads may still post
  return *layer;
}
VEZ3_REGISTER_HOOK("MidiLayer problem hook", L().problemHook);
VEZ3_REGISTER_HOOK("MidiLayer ports hook", L().portsHook);

// How long the ports are left to settle after a change before the hook looks
// at them: a client that ends or comes takes its ports and connections away
// or brings them one after another, and they are looked at once.
constexpr int kPortsSettleMs = 250;

// The object whose thread (the application's) runs posted calls.
QObject *Context() {
  Layer &l = L();
  if (!l.context) {
    l.context = new QObject;
    if (QCoreApplication *app = QCoreApplication::instance())
      if (l.context->thread() != app->thread()) l.context->moveToThread(app->thread());
  }
  return l.context;
}

void Post(std::function<void()> fn) {
  QObject *ctx = Context();
  QMetaObject::invokeMethod(ctx, std::move(fn), Qt::QueuedConnection);
}

bool OnEventLoop() {
  QCoreApplication *app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void ReportProblem(const std::string &text) {
  auto call = [text] {
    std::function<void(const std::string &)> hook;
    {
      std::lock_guard<std::mutex> lock(L().hookMutex);
      hook = L().problemHook;
    }
    if (hook) hook(text);
  };
  if (OnEventLoop()) call();
  else Post(call);
}

// Counts and reports what the system lost since it was last asked.
void CheckLosses(MidiSystem &system) {
  const MidiSystem::Losses losses = system.TakeLosses();
  if (!losses.Output && !losses.Input) return;
  {
    std::lock_guard<std::mutex> lock(L().counterMutex);
    L().counters.OutputLost += losses.Output;
    L().counters.InputLost += losses.Input;
  }
  ReportProblem(losses.Text);
}

void Record(uint64_t mark, bool taken) {
  if (mark == 0) return;
  Layer &l = L();
  std::lock_guard<std::mutex> lock(l.outMutex);
  l.doneUpTo = std::max(l.doneUpTo, mark);
  l.outcomes.push_back({mark, taken});
  while (l.outcomes.size() > kOutcomesKept) l.outcomes.pop_front();
}

// Keeps why the destination did not open (or forgets it: "").
void OpenFailed(uint32_t destination, const std::string &why) {
  std::lock_guard<std::mutex> lock(L().outMutex);
  if (why.empty()) L().openFailures.erase(destination);
  else L().openFailures[destination] = why;
}

void Prepare(MidiSystem &system, uint32_t destination) {
  std::string error;
  const bool opened = system.OpenOutput(destination, error);
  if (opened) error.clear();
  else if (error.empty()) error = "it did not open";
  OpenFailed(destination, error);
  if (!opened) ReportProblem("MIDI output not opened: " + error);
}

// Sends one whole message through the system; counts and reports.
void SendNow(MidiSystem &system, uint32_t destination, const MidiBytes &message, uint64_t mark = 0) {
  std::string error;
  bool ok = false;
  try {
    ok = system.Send(destination, message, error);
  } catch (const std::exception &e) {
    error = e.what();
  } catch (...) {
    error = "unknown failure";
  }
  Record(mark, ok);
  if (ok) OpenFailed(destination, {}); // it opened since
  {
    std::lock_guard<std::mutex> lock(L().counterMutex);
    if (ok) {
      ++L().counters.MessagesSent;
      L().counters.BytesSent += message.size();
    } else {
      ++L().counters.SendFailures;
    }
  }
  if (!ok) ReportProblem("MIDI send failed: " + error);
  CheckLosses(system);
}

Clock::duration GapAfter(const MidiPacing &p, size_t bytes) {
  using namespace std::chrono;
  Clock::duration gap = Clock::duration::zero();
  if (p.BytesPerSecond > 0)
    gap = duration_cast<Clock::duration>(duration<double>(double(bytes) / p.BytesPerSecond));
  if (bytes > p.LongMessage && gap < milliseconds(p.MinGapMs)) gap = milliseconds(p.MinGapMs);
  return gap;
}

void OutputThread() {
  Layer &l = L();
  Clock::time_point nextAllowed = Clock::now();
  std::unique_lock<std::mutex> lock(l.outMutex);
  for (;;) {
    l.outCv.wait(lock, [&] { return l.outStop || !l.outQueue.empty(); });
    if (l.outStop) return;
    if (l.outQueue.front().kind == OutItem::Send && Clock::now() < nextAllowed) {
      l.outCv.wait_until(lock, nextAllowed, [&] { return l.outStop; });
      if (l.outStop) return;
      continue;
    }
    OutItem item = std::move(l.outQueue.front());
    l.outQueue.pop_front();
    l.outBusy = true;
    MidiPacing pacing = l.pacing;
    lock.unlock();
    MidiSystem *system;
    {
      std::lock_guard<std::recursive_mutex> sl(l.systemMutex);
      system = l.system.get();
    }
    if (system) {
      if (item.kind == OutItem::Send) {
        SendNow(*system, item.destination, item.bytes, item.mark);
        nextAllowed = Clock::now() + GapAfter(pacing, item.bytes.size());
      } else if (item.kind == OutItem::Prepare) {
        Prepare(*system, item.destination);
      } else {
        system->CloseOutput(item.destination);
      }
    }
    lock.lock();
    l.outBusy = false;
    if (l.outQueue.empty()) l.sentCv.notify_all();
  }
}

// Stops the output thread; what is still queued is dropped.
void StopOutput() {
  Layer &l = L();
  {
    std::lock_guard<std::mutex> lock(l.outMutex);
    l.outStop = true;
  }
  l.outCv.notify_all();
  if (l.outThread.joinable()) l.outThread.join();
  std::lock_guard<std::mutex> lock(l.outMutex);
  // What was still queued never goes out.
  for (const OutItem &item : l.outQueue) {
    if (item.kind != OutItem::Send) continue;
    l.doneUpTo = std::max(l.doneUpTo, item.mark);
    l.outcomes.push_back({item.mark, false});
  }
  while (l.outcomes.size() > kOutcomesKept) l.outcomes.pop_front();
  l.outQueue.clear();
  l.joiners.clear();
  l.openFailures.clear();
  l.outStop = false;
  l.sentCv.notify_all();
}

void Enqueue(OutItem item) {
  Layer &l = L();
  std::lock_guard<std::mutex> lock(l.outMutex);
  if (!l.outThread.joinable()) l.outThread = std::thread(OutputThread);
  if (item.kind == OutItem::Send) item.mark = ++l.handedOver;
  l.outQueue.push_back(std::move(item));
  l.outCv.notify_all();
}

// The ports hook, once they settled. While the output thread opens or
// closes a port (a connection waits for the server's cycles, seconds on a
// stalled server) the look waits too: asking whether a port is open would
// hold up the event loop until it is done.
void LookAtPorts() {
  bool busy;
  {
    std::lock_guard<std::mutex> lock(L().outMutex);
    busy = L().outBusy;
  }
  if (busy) {
    QTimer::singleShot(kPortsSettleMs, Context(), LookAtPorts);
    return;
  }
  L().portsPending = false;
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(L().hookMutex);
    hook = L().portsHook;
  }
  if (hook) hook();
}

// From any thread: the hook runs once on the event loop after the ports
// settled, however many changes came meanwhile.
void PortsChanged() {
  if (L().portsPending.exchange(true)) return;
  Post([] { QTimer::singleShot(kPortsSettleMs, Context(), LookAtPorts); });
}

void Drain();

void Received(int sink, MidiBytes bytes) {
  Layer &l = L();
  bool post = false;
  {
    std::lock_guard<std::mutex> lock(l.inMutex);
    l.inQueue.emplace_back(sink, std::move(bytes));
    if (!l.drainPosted) post = l.drainPosted = true;
  }
  if (post) Post(Drain);
}

void Drain() {
  Layer &l = L();
  if (l.dispatching) return; // the outer drain goes on when the handler returns
  {
    std::lock_guard<std::recursive_mutex> lock(l.systemMutex);
    if (l.system) CheckLosses(*l.system);
  }
  l.dispatching = true;
  for (;;) {
    std::pair<int, MidiBytes> item;
    {
      std::lock_guard<std::mutex> lock(l.inMutex);
      if (l.inQueue.empty()) {
        l.drainPosted = false;
        break;
      }
      item = std::move(l.inQueue.front());
      l.inQueue.pop_front();
    }
    auto it = l.sinks.find(item.first);
    if (it == l.sinks.end()) continue; // the input was closed meanwhile
    std::shared_ptr<Sink> sink = it->second;
    std::vector<MidiBytes> messages;
    const size_t before = sink->assembler.Incomplete();
    sink->assembler.Feed(item.second, messages);
    const size_t incomplete = sink->assembler.Incomplete() - before;
    {
      std::lock_guard<std::mutex> lock(l.counterMutex);
      l.counters.InputIncomplete += incomplete;
      l.counters.MessagesReceived += messages.size();
    }
    if (incomplete) ReportProblem("Incomplete MIDI message received and dropped");
    for (const MidiBytes &m : messages) {
      if (!l.sinks.count(item.first)) break;
      try {
        sink->deliver(m);
      } catch (...) {
        // The rest of this block is dropped; later blocks still come.
        l.dispatching = false;
        std::lock_guard<std::mutex> lock(l.inMutex);
        if (!l.inQueue.empty()) Post(Drain);
        else l.drainPosted = false;
        throw;
      }
    }
  }
  l.dispatching = false;
}

MidiSystem &SystemLocked() {
  Layer &l = L();
  if (!l.system) {
    l.system = std::make_unique<RtMidiSystem>();
    l.system->SetReceiver(Received);
    l.system->SetPortsWatcher(PortsChanged);
  }
  return *l.system;
}

} // namespace

namespace MidiLayer {

MidiSystem &System() {
  Context();
  std::lock_guard<std::recursive_mutex> lock(L().systemMutex);
  return SystemLocked();
}

void Install(std::unique_ptr<MidiSystem> system) {
  Context();
  StopOutput();
  std::unique_ptr<MidiSystem> old;
  {
    std::lock_guard<std::recursive_mutex> lock(L().systemMutex);
    old = std::move(L().system);
    L().system = std::move(system);
    if (L().system) {
      L().system->SetReceiver(Received);
      L().system->SetPortsWatcher(PortsChanged);
    }
  }
  if (old) {
    old->SetReceiver(nullptr);
    old->SetPortsWatcher(nullptr);
    old->Stop();
  }
  {
    std::lock_guard<std::mutex> lock(L().listMutex);
    L().destinations.clear();
    L().sources.clear();
  }
  {
    std::lock_guard<std::mutex> lock(L().counterMutex);
    L().counters = MidiLayer::Counters{};
  }
  std::lock_guard<std::mutex> lock(L().inMutex);
  L().inQueue.clear();
}

void Shutdown() { Install(nullptr); }

void SetClientName(const std::string &name) {
  std::lock_guard<std::mutex> lock(L().listMutex);
  L().clientName = name;
}

std::string ClientName() {
  std::lock_guard<std::mutex> lock(L().listMutex);
  return L().clientName;
}

bool StartSystem() {
  MidiSystem &system = System();
  StopOutput(); // nothing queued for the old ports goes to the new ones
  {
    std::lock_guard<std::mutex> lock(L().listMutex);
    L().destinations.clear();
    L().sources.clear();
  }
  return system.Start(ClientName());
}

bool EnsureStarted() { return System().Running() || StartSystem(); }

std::vector<MidiPortInfo> ListDestinations() {
  std::vector<MidiPortInfo> ports = System().Destinations();
  std::lock_guard<std::mutex> lock(L().listMutex);
  return L().destinations = ports;
}

std::vector<MidiPortInfo> ListSources() {
  std::vector<MidiPortInfo> ports = System().Sources();
  std::lock_guard<std::mutex> lock(L().listMutex);
  return L().sources = ports;
}

std::vector<MidiPortInfo> ListedDestinations() {
  std::lock_guard<std::mutex> lock(L().listMutex);
  return L().destinations;
}

std::vector<MidiPortInfo> ListedSources() {
  std::lock_guard<std::mutex> lock(L().listMutex);
  return L().sources;
}

void Submit(uint32_t destination, const uint8_t *data, size_t n) {
  Layer &l = L();
  MidiSystem &system = System();
  std::vector<MidiBytes> messages;
  size_t discarded = 0;
  {
    std::lock_guard<std::mutex> lock(l.outMutex);
    MidiStreamAssembler &joiner = l.joiners[destination];
    const size_t before = joiner.Incomplete();
    joiner.Feed(data, n, messages);
    discarded = joiner.Incomplete() - before;
  }
  system.HandedOver(destination, MidiBytes(data, data + n));
  if (discarded) {
    {
      std::lock_guard<std::mutex> lock(l.counterMutex);
      l.counters.OutputDiscarded += discarded;
    }
    ReportProblem("Incomplete MIDI message not sent");
  }
  if (system.Immediate()) {
    std::lock_guard<std::mutex> lock(l.submitMutex);
    for (const MidiBytes &m : messages) {
      uint64_t mark;
      {
        std::lock_guard<std::mutex> out(l.outMutex);
        mark = ++l.handedOver;
      }
      SendNow(system, destination, m, mark);
    }
    return;
  }
  for (MidiBytes &m : messages) Enqueue(OutItem{OutItem::Send, destination, std::move(m)});
}

void PrepareOutput(uint32_t destination) {
  MidiSystem &system = System();
  if (system.Immediate()) return Prepare(system, destination);
  Enqueue(OutItem{OutItem::Prepare, destination, {}});
}

void ReleaseOutput(uint32_t destination) {
  MidiSystem &system = System();
  {
    // A message still waiting for its F7 will never be completed for this destination.
    std::lock_guard<std::mutex> lock(L().outMutex);
    L().joiners.erase(destination);
    L().openFailures.erase(destination);
  }
  if (!system.Running()) return; // nothing is open
  if (system.Immediate()) {
    system.CloseOutput(destination);
    return;
  }
  Enqueue(OutItem{OutItem::Release, destination, {}});
}

size_t PendingOutput() {
  std::lock_guard<std::mutex> lock(L().outMutex);
  size_t n = 0;
  for (const OutItem &item : L().outQueue) n += item.kind == OutItem::Send;
  return n + (L().outBusy ? 1 : 0);
}

std::string OpenFailure(uint32_t destination) {
  std::lock_guard<std::mutex> lock(L().outMutex);
  auto it = L().openFailures.find(destination);
  return it == L().openFailures.end() ? std::string() : it->second;
}

uint64_t LostCycles() { return System().LostCycles(); }
uint64_t SkippedCycles() { return System().SkippedCycles(); }

uint64_t OutputMark() {
  std::lock_guard<std::mutex> lock(L().outMutex);
  return L().handedOver;
}

bool OutputLeft(uint64_t mark) {
  if (mark == 0) return true;
  Layer &l = L();
  uint64_t takenSince = 0; // messages the system took from this one on
  {
    std::lock_guard<std::mutex> lock(l.outMutex);
    if (mark > l.doneUpTo) return false; // still queued here, or being sent
    bool found = false;
    for (auto it = l.outcomes.rbegin(); it != l.outcomes.rend() && it->mark >= mark; ++it) {
      if (it->taken) ++takenSince;
      if (it->mark == mark) {
        if (!it->taken) return false;
        found = true;
        break;
      }
    }
    if (!found) return true; // long gone
  }
  // The latest messages the system took are the ones it has not sent yet.
  // Asked after the count: a message taken in between makes this one look
  // not sent rather than sent.
  return takenSince > System().NotYetLeft();
}

bool WaitUntilSent(std::chrono::milliseconds timeout) {
  Layer &l = L();
  const auto end = Clock::now() + timeout;
  {
    std::unique_lock<std::mutex> lock(l.outMutex);
    if (!l.sentCv.wait_until(lock, end, [&] { return l.outQueue.empty() && !l.outBusy; })) return false;
  }
  MidiSystem &system = System();
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  const bool delivered = system.WaitDelivered(std::max(left, std::chrono::milliseconds(0)));
  CheckLosses(system);
  return delivered;
}

void SetPacing(const MidiPacing &pacing) {
  std::lock_guard<std::mutex> lock(L().outMutex);
  L().pacing = pacing;
}

MidiPacing Pacing() {
  std::lock_guard<std::mutex> lock(L().outMutex);
  return L().pacing;
}

int AddSink(std::function<void(const MidiBytes &)> deliver) {
  Context();
  Layer &l = L();
  auto sink = std::make_shared<Sink>();
  sink->deliver = std::move(deliver);
  const int id = l.nextSink++;
  l.sinks[id] = sink;
  return id;
}

void RemoveSink(int sink) { L().sinks.erase(sink); }

void DeliverPending() { Drain(); }

void SetProblemHook(std::function<void(const std::string &)> hook) {
  std::lock_guard<std::mutex> lock(L().hookMutex);
  L().problemHook = std::move(hook);
}

void Report(const std::string &text) { ReportProblem(text); }

void SetPortsHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(L().hookMutex);
  L().portsHook = std::move(hook);
}

Counters GetCounters() {
  std::lock_guard<std::mutex> lock(L().counterMutex);
  return L().counters;
}

} // namespace MidiLayer
} // namespace vez3
