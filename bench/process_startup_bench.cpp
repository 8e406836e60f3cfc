// Start-up as a user starts the editor: from the exec of the real editor
// binary to its main window painted on an X display, measured side by side
// with a plain one-window Qt Widgets program (plain_qt_window) in the same
// run, in three situations of the JACK server the editor's MIDI starts on:
// running, none at all, and one that takes no new client (stopped with
// SIGSTOP, as a server held up by a busy machine is), where the window must
// not wait for the MIDI start. The X server is an Xvfb of the benchmark's
// own, the JACK server a private one with the dummy driver (as the end-to-end
// tests run theirs), the session bus a private one, and the data folder a
// fresh temporary one.
//
// The clock starts just before the fork; the main window counts as painted
// when the first drawing inside it reaches the X server after it was mapped
// (the DAMAGE extension, watched on the root window: Qt maps its windows with
// no background, so the map itself draws nothing). Starts alternate between
// the two programs; each is ended (SIGTERM, as a logout ends it) before the
// next. One start of each, untimed, comes first: it fills the data folder and
// the file cache, as a user's earlier starts have. A busy machine moves both
// programs' times from start to start: the ratio is given of the medians and
// as the median of the ratios of the starts made one after the other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "x11/WindowPainted.h"
#include "x11/XKeyboard.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char *kJackServer = "vez3bench_process_startup";
constexpr int kTimedStarts = 30;

struct Program {
  const char *name, *path, *title;
};
const Program kEditor{"editor", VEZ3_EDITOR_PATH, "Brennicolde"};
const Program kReference{"plain Qt window", VEZ3_PLAIN_QT_WINDOW_PATH, "Plain Qt window"};


// Ends a child: SIGTERM, then SIGKILL when it has not ended within 10 s.
void End(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 1000; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Starts `argv` with the given additions to the environment, its output
// thrown away; -1 when it failed.
pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
    dup2(null, 1);
    dup2(null, 2);
  }
  for (const std::string &e : env) putenv(const_cast<char *>(e.c_str()));
  std::vector<char *> args;
  for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// The private JACK server, run as the end-to-end tests run theirs.
class JackServer {
public:
  JackServer() {
    pid_ = Spawn({"jackd", "--no-realtime", "--sync", "--timeout", "10000", "-n", kJackServer, "-d", "dummy", "-r",
                  "48000", "-p", "512"},
                 {});
    const std::string probe = std::string("JACK_DEFAULT_SERVER=") + kJackServer + " jack_lsp >/dev/null 2>&1";
    for (int i = 0; i < 100 && !up; ++i) {
      up = std::system(probe.c_str()) == 0;
      if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ~JackServer() {
    Continue(); // a stopped process ends only once it runs again
    End(pid_);
  }
  // The server takes no new client while stopped (nor runs a cycle).
  void Stop() {
    if (pid_ > 0) kill(pid_, SIGSTOP);
  }
  void Continue() {
    if (pid_ > 0) kill(pid_, SIGCONT);
  }
  bool up = false;

private:
  pid_t pid_ = -1;
};

// A session bus of the benchmark's own, as a desktop session has one: the
// programs find a bus running, whatever the shell that started the benchmark
// has. Without one, each program's first D-Bus contact tries to start a bus
// itself (a fork, and where dbus-launch is installed a daemon for every start).
class SessionBus {
public:
  explicit SessionBus(const fs::path &folder) : socket_((folder / "bus").string()) {
    pid_ = Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + Address()}, {});
    for (int i = 0; i < 100 && !up; ++i) {
      up = fs::exists(socket_);
      if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ~SessionBus() { End(pid_); }
  std::string Address() const { return "unix:path=" + socket_; }
  bool up = false;

private:
  std::string socket_;
  pid_t pid_ = -1;
};

struct Figures {
  std::vector<double> mapped, painted;
};
// The JACK server's situation of a run.
enum Jack { kRunning, kNone, kStopped };
const char *const kSituation[] = {"JACK running", "no JACK server", "JACK server stopped"};
Figures gEditor[3], gReference[3];
bool gFailed = false;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_ProcessStartToMainWindowPainted(benchmark::State &state) {
  const auto situation = static_cast<Jack>(state.range(0));
  const auto fail = [&state](const std::string &why) {
    gFailed = true;
    state.SkipWithError(why.c_str());
  };
  const std::string display = vez3::xtest::StartServer();
  if (display.empty()) return fail("Xvfb did not start (is xvfb installed?)");
  struct StopX {
    ~StopX() { vez3::xtest::StopServer(); }
  } stopX;
  std::optional<JackServer> jack;
  if (situation != kNone) {
    jack.emplace();
    if (!jack->up) return fail(std::string("the JACK server \"") + kJackServer + "\" did not answer within 10 s");
    if (situation == kStopped) jack->Stop();
  }
  vez3::xtest::WindowPainted watcher(display);
  if (!watcher.ok) return fail("the X server " + display + " has no DAMAGE extension");

  const fs::path home = fs::temp_directory_path() / ("vez3-process-startup-" + std::to_string(getpid()));
  fs::create_directories(home / ".config");
  SessionBus bus(home);
  if (!bus.up) return fail("the session bus (dbus-daemon) did not start within 10 s");
  // With no server, the name is of one that does not run.
  const std::string server = situation == kNone ? std::string(kJackServer) + "_none" : kJackServer;
  const std::vector<std::string> env = {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "HOME=" + home.string(),
                                        "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                        "JACK_DEFAULT_SERVER=" + server,
                                        "DBUS_SESSION_BUS_ADDRESS=" + bus.Address()};
  const auto start = [&](const Program &p) -> std::optional<vez3::xtest::WindowPainted::Times> {
    watcher.Drain();
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = Spawn({p.path}, env);
    const auto times = watcher.Wait(p.title, t0);
    End(pid);
    return times;
  };
  for (const Program *p : {&kEditor, &kReference})
    if (!start(*p)) fail(std::string("the ") + p->name + "'s main window was not painted within 60 s");

  Figures &editor = gEditor[situation], &reference = gReference[situation];
  int n = 0;
  for (auto _ : state) {
    double editorMs = 0;
    // Alternating which goes first, so neither always finds the other's
    // traces in the caches.
    for (const Program *p : n++ % 2 ? std::vector{&kReference, &kEditor} : std::vector{&kEditor, &kReference}) {
      const auto times = start(*p);
      if (!times) return fail(std::string("the ") + p->name + "'s main window was not painted within 60 s");
      Figures &f = p == &kEditor ? editor : reference;
      f.mapped.push_back(times->mapped);
      f.painted.push_back(times->painted);
      if (p == &kEditor) editorMs = times->painted;
    }
    state.SetIterationTime(editorMs / 1000);
  }
  fs::remove_all(home);
  state.SetLabel(kSituation[situation]);
  state.counters["editor_ms"] = Median(editor.painted);
  state.counters["plain_qt_ms"] = Median(reference.painted);
  state.counters["ratio"] = Median(editor.painted) / std::max(1e-9, Median(reference.painted));
}
BENCHMARK(BM_ProcessStartToMainWindowPainted)
    ->Arg(kRunning)
    ->Arg(kNone)
    ->Arg(kStopped)
    ->UseManualTime()
    ->Iterations(kTimedStarts)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("Whole-process start-up, exec to the main window painted on X (medians of %d starts each):\n",
              kTimedStarts);
  for (int s = kRunning; s <= kStopped; ++s) {
    const Figures &e = gEditor[s], &r = gReference[s];
    if (e.painted.empty() || e.painted.size() != r.painted.size()) continue;
    std::vector<double> paired;
    for (std::size_t i = 0; i < e.painted.size(); ++i) paired.push_back(e.painted[i] / std::max(1e-9, r.painted[i]));
    const double editor = Median(e.painted), reference = Median(r.painted);
    std::printf("  %s:\n"
                "    editor           %7.1f ms  (mapped at %.1f ms)\n"
                "    plain Qt window  %7.1f ms  (mapped at %.1f ms)\n"
                "    editor / plain   %7.2f x   (median of the paired starts %.2f x; goal: at most 1.10 x)\n",
                kSituation[s], editor, Median(e.mapped), reference, Median(r.mapped), editor / reference,
                Median(paired));
  }
  return gFailed ? 1 : 0;
}
