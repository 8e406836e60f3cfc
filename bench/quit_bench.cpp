// A confirmed quit saving every store: the MIDI settings, the user and factory
// bank stores, the general settings, then the preferences file with the main
// window's bounds.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QTemporaryDir>

#include "core/app/Preferences_Module.h"
#include "core/files/VOD_FileL_Module.h"
#include "ui/app/App.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditXServices.h"

static void BM_QuitSavingEveryStore(benchmark::State &state) {
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
  vez3::ui::Startup();
  vez3::VOD_FileL_Module::LoadBankStores(); // loaded in this run: written at quit
  for (auto _ : state) {
    vez3::Miscellenous::Reset();
    vez3::Miscellenous::SaveAll();
    vez3::ui::editXServices().StoreBounds(10, 20, 1074, 689);
  }
}
BENCHMARK(BM_QuitSavingEveryStore)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return vez3::bench::RunWithApplication(argc, argv); }
