#pragma once
// The main of the benchmarks that need the editor's application object:
// offscreen, with message boxes answered by themselves so nothing blocks.
#include <benchmark/benchmark.h>

#include <QString>
#include <functional>

#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"

namespace vez3::bench {

// Runs the registered benchmarks; `cleanup` runs while the application
// object still exists.
inline int RunWithApplication(int argc, char **argv, const std::function<void()> &cleanup = {}) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (cleanup) cleanup();
  return 0;
}

} // namespace vez3::bench
