// Start-up to the first painted main window.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QElapsedTimer>
#include <QPainter>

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

int main(int argc, char **argv) { return vez3::bench::RunWithApplication(argc, argv); }
