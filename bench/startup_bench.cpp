// Start-up to the first painted main window: with empty stores, and with a
// 10,000-program library and a 100-bank Phantom collection waiting in the
// data folder, as a musician's editor starts. The data folder is a fresh
// temporary one (never the user's own).
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QElapsedTimer>
#include <QPainter>
#include <filesystem>
#include <random>
#include <unistd.h>

#include "core/banks/NewLibrary_Module.h"
#include "core/files/FileH.h"
#include "core/files/NewRejModule.h"
#include "core/library/Library_Class.h"
#include "core/phantom/PhantomClass.h"
#include "platform/toolkit/Surface.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"

namespace fs = std::filesystem;
using namespace vez3;

namespace {

const fs::path kHome = fs::temp_directory_path() / ("vez3-startup-bench-" + std::to_string(getpid()));

// The stores the start-up reads, made anew by each start.
void ForgetStores() {
  Single<ui::EditXWindow>::Destroy();
  NewLibrary_Module::PLIB.reset();
  FileH::PhC.reset();
}

void StartToFirstPaint(benchmark::State &state) {
  for (auto _ : state) {
    ForgetStores();
    ui::Startup();
    auto &w = ui::EditX();
    QImage target(w.size(), QImage::Format_ARGB32_Premultiplied);
    w.render(&target); // a full paint of the window
    benchmark::DoNotOptimize(target.constBits());
  }
}

void BM_StartupToFirstPaint(benchmark::State &state) {
  ForgetStores();
  fs::remove_all(fs::path(NewRejModule::PREFER_FOLDER()));
  StartToFirstPaint(state);
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond);

// The stores written by the editor's own savers, then every start reads them:
// the library (10,000 programs), the Phantom collection (100 banks) or both.
void StartWithFullStores(benchmark::State &state, bool library, bool phantom) {
  ForgetStores();
  ui::Startup(); // the data folder as the editor finds it
  std::mt19937 rng(2026);
  Library_Class full(false);
  Bytes record(4096);
  for (int i = 0; library && i < 10000; ++i) {
    for (auto &x : record) x = static_cast<std::uint8_t>(rng() & 0x7F);
    record[341] = static_cast<std::uint8_t>(i % 26);
    full.AddItem(record, i % 26);
  }
  PhantomClass collection{std::string()};
  for (std::int64_t b = collection.uCount + 1; phantom && b < 100; ++b) {
    Bytes bank(PhantomFile::kBankLen);
    for (auto &x : bank) x = static_cast<std::uint8_t>(rng() & 0x7F);
    collection.add_Bank(bank, "Bank number " + std::to_string(b + 1));
  }
  if (!full.PreSave_Lib() || !collection.PreSave_PHANTOM(PhantomClass::Path_PhantomData())) {
    state.SkipWithError("the stores could not be written");
    return;
  }
  StartToFirstPaint(state);
  // The stores as the first screen left them, read in full now.
  if (NewLibrary_Module::PLIB->getCatSize(25) != (library ? 10000 / 26 : 0) ||
      FileH::PhC->uCount < (phantom ? 98 : 0))
    state.SkipWithError("the stores were not read");
  ForgetStores();
  fs::remove_all(fs::path(NewRejModule::PREFER_FOLDER()));
}

void BM_StartupToFirstPaintFullLibrary(benchmark::State &state) { StartWithFullStores(state, true, false); }
BENCHMARK(BM_StartupToFirstPaintFullLibrary)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstPaintFullPhantom(benchmark::State &state) { StartWithFullStores(state, false, true); }
BENCHMARK(BM_StartupToFirstPaintFullPhantom)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstPaintFullStores(benchmark::State &state) { StartWithFullStores(state, true, true); }
BENCHMARK(BM_StartupToFirstPaintFullStores)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  fs::create_directories(kHome);
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(kHome.string()));
  const int result = vez3::bench::RunWithApplication(argc, argv, [] { ForgetStores(); });
  fs::remove_all(kHome);
  return result;
}
