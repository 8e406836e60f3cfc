// The editor's resident memory: with empty stores at start (the main window
// painted) and with every window a command can show open and painted. The
// figures are the process's resident set (VmRSS) and its proportional share
// (Pss), in MB, and how much of the resident set is the JACK server's shared
// segments: the JACK library maps the server's whole port graph into every
// client and locks it in memory where the lock limit allows (root, or an
// unlimited memlock for the audio group), about 100 MB with a default server
// whatever the client does. The benchmark fails when the editor's own part
// with every window open is over 150 MB in an optimized build without
// sanitizers. Offscreen unless QT_QPA_PLATFORM names another platform (xcb
// under Xvfb); with MIDI when a JACK server runs. The data folder is a fresh
// temporary one (never the user's own). One start per process: run it alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "core/menus/ModPop.h"
#include "core/midi/Call.h"
#include "core/midi/MidiServices.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"

namespace fs = std::filesystem;
using namespace vez3;

namespace {

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kOptimizedBuild = true;
#else
constexpr bool kOptimizedBuild = false;
#endif
constexpr double kLimitMB = 150.0;

// A field of a /proc/self file in kB ("VmRSS:", "Pss:"), as MB.
double ProcFieldMB(const char *file, const char *field) {
  QFile f(QString::fromLatin1(file));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
  return 0;
}
double RssMB() { return ProcFieldMB("/proc/self/status", "VmRSS:"); }
double PssMB() { return ProcFieldMB("/proc/self/smaps_rollup", "Pss:"); }
// The resident part of the JACK server's shared segments mapped by the MIDI
// client (the same for every client of that server), in MB.
double JackShareMB() {
  QFile f(QStringLiteral("/proc/self/smaps"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  double kB = 0;
  bool jack = false;
  for (const QByteArray &line : f.readAll().split('\n')) {
    if (!line.isEmpty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.contains('-'))
      jack = line.contains("/dev/shm/jack");
    else if (jack && line.startsWith("Rss:"))
      kB += line.mid(4).trimmed().split(' ').first().toDouble();
  }
  return kB / 1024.0;
}

// Lets the event loop paint and run what waits for the first paint.
void Settle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

double editorOwnRss = 0; // every window open, without the JACK server's share

struct Figures {
  double rss, pss, jack;
};
Figures Measure() { return {RssMB(), PssMB(), JackShareMB()}; }

void BM_ResidentMemory(benchmark::State &state) {
  Figures start{}, all{};
  int open = 0;
  for (auto _ : state) {
    ui::Startup();
    Settle(2500); // the main window painted and the stores read
    start = Measure();
    for (const auto &[name, show] : Windows::registry()) Windows::ShowWindow(name);
    Call(midiServices().ShowSequencer);
    Call(midiServices().ShowMidiSetup);
    Settle(1500);
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->isWindow()) {
        top->repaint();
        ++open;
      }
    Settle(500);
    all = Measure();
  }
  editorOwnRss = all.rss - all.jack;
  state.counters["start_RSS_MB"] = start.rss;
  state.counters["start_PSS_MB"] = start.pss;
  state.counters["all_RSS_MB"] = all.rss;
  state.counters["all_PSS_MB"] = all.pss;
  state.counters["all_own_RSS_MB"] = editorOwnRss;
  state.counters["jack_MB"] = all.jack;
  state.counters["windows"] = open;
  std::printf("resident memory (MB): at start RSS %.1f PSS %.1f; %d windows open RSS %.1f PSS %.1f; "
              "JACK server's shared segments %.1f of it; the editor's own %.1f (at most %.0f)\n",
              start.rss, start.pss, open, all.rss, all.pss, all.jack, editorOwnRss, kLimitMB);
  if (kOptimizedBuild && editorOwnRss > kLimitMB)
    state.SkipWithError("the editor's own memory with every window open is over 150 MB");
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  const fs::path home = fs::temp_directory_path() / ("vez3-memory-bench-" + std::to_string(getpid()));
  fs::create_directories(home);
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.string()));
  // Offscreen unless a display platform is asked for (xcb under Xvfb).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(home);
  // The figures are out; the windows are not taken down one by one.
  std::_Exit(kOptimizedBuild && editorOwnRss > kLimitMB ? 1 : 0);
}
