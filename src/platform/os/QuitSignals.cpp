#include "platform/os/QuitSignals.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace vez3::QuitSignals {

namespace {

using Clock = std::chrono::steady_clock;

// How long the main thread may wait, not running, before a quit signal it
// has not taken ends the process; how long at most it may take to take it.
constexpr auto kWaitedLongest = std::chrono::seconds(5);
constexpr auto kTakenLatest = std::chrono::seconds(30);
constexpr auto kLook = std::chrono::milliseconds(250);
// The main thread's processor time within one look that counts as running
// (a thread that waits wakes for a few microseconds now and then).
constexpr long long kRanNs = 10'000'000;

int loopPipe[2] = {-1, -1};  // read by the event loop
int watchPipe[2] = {-1, -1}; // read by the watcher
std::atomic<bool> running{false}, taken{false}, saved{false};

void Say(const char *text) {
  std::size_t length = 0;
  while (text[length] != '\0') ++length;
  [[maybe_unused]] const auto n = ::write(2, text, length);
}

void OnSignal(int) {
  if (saved.load()) ::_exit(0);
  const int before = errno;
  const char byte = 1;
  [[maybe_unused]] auto n = ::write(loopPipe[1], &byte, 1);
  if (watchPipe[1] >= 0) n = ::write(watchPipe[1], &byte, 1);
  errno = before;
}

long long MainThreadNs(clockid_t clock) {
  timespec t{};
  if (::clock_gettime(clock, &t) != 0) return 0;
  return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// A quit signal came: the main thread takes it at its next turn of the event
// loop. One that waits for what does not come never does.
void WaitForTheMainThread(clockid_t clock) {
  const Clock::time_point came = Clock::now();
  Clock::time_point ran = came;
  long long before = MainThreadNs(clock);
  while (!taken.load() && !saved.load()) {
    std::this_thread::sleep_for(kLook);
    const Clock::time_point now = Clock::now();
    const long long cpu = MainThreadNs(clock);
    if (cpu - before >= kRanNs) ran = now;
    before = cpu;
    if (taken.load() || saved.load()) return;
    if (now - ran < kWaitedLongest && now - came < kTakenLatest) continue;
    if (running.load()) {
      Say("vez3-editor: a quit signal came while the editor was held up; it ends without saving.\n");
      ::_exit(1);
    }
    Say("vez3-editor: a quit signal came while the editor was starting; it ends.\n");
    ::_exit(0);
  }
}

void Watch(clockid_t clock) {
  for (;;) {
    char byte;
    const auto n = ::read(watchPipe[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    WaitForTheMainThread(clock);
  }
}

// Neither end is passed to programs the editor starts; the handler never
// blocks on a full pipe, and the event loop reads until nothing is left.
bool MakePipe(int ends[2], bool readerWaits) {
  if (::pipe(ends) != 0) return false;
  for (int i = 0; i < 2; ++i) ::fcntl(ends[i], F_SETFD, FD_CLOEXEC);
  ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  if (!readerWaits) ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  return true;
}

} // namespace

int Install() {
  if (loopPipe[0] >= 0) return loopPipe[0];
  if (!MakePipe(loopPipe, false)) return -1;
  clockid_t clock;
  if (::pthread_getcpuclockid(::pthread_self(), &clock) == 0 && MakePipe(watchPipe, true)) {
    try {
      // Asleep in its read until a signal comes.
      std::thread([clock] { Watch(clock); }).detach();
    } catch (const std::system_error &) {
      ::close(watchPipe[0]);
      ::close(watchPipe[1]);
      watchPipe[0] = watchPipe[1] = -1;
    }
  }
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
  return loopPipe[0];
}

void Running() { running = true; }
void Taken() { taken = true; }
void Saved() { saved = true; }

} // namespace vez3::QuitSignals
