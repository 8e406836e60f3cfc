// Start-up to the first painted main window.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPainter>

#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Surface.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"

static void BM_StartupToFirstPaint(benchmark::State &state) {
  for (auto _ : state) {
    vez3::Single<vez3::ui::EditXWindow>::Destroy();
    vez3::ui::Startup();
    auto &w = vez3::ui::EditX();
    QImage target(w.size(), QImage::Format_ARGB32_Premultiplied);
    w.render(&target); // a full paint of the window
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  vez3::Application app(argc, argv);
  // A machine without MIDI answers the start-up's message box by itself.
  vez3::SetDialogAnswerer([](const QString &, const QString &) { return vez3::DialogAnswer{}; });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
