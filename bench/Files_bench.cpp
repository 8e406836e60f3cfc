// The bank stores read and written in the data folder, and all eight banks
// built as 1024 program dumps and split again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <unistd.h>

#include "core/files/NewRejModule.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"

using namespace vez3;
namespace DM = vez3::Declaration_Module;
namespace VOD = vez3::VOD_FileL_Module;
namespace fs = std::filesystem;

namespace {

// A private data folder and a bank store of random programs.
struct Setup {
  // The process id in the name gives each running process a folder of its own, so two runs at once
  // do not overwrite each other's stores.
  fs::path folder = fs::temp_directory_path() / ("vez3-files-bench-" + std::to_string(getpid()));
  Setup() {
    fs::create_directories(folder);
    NewRejModule::SetPreferencesFolder(folder.string());
    // The fixed seed makes every run build the same programs, so timings can be compared between
    // runs.
    std::mt19937 rng(2024);
    for (int b = 0; b < 8; ++b)
      for (int n = 0; n < 128; ++n) {
        Bytes data(P3_program::kSize);
        // The mask keeps seven bits, so each byte lies in 0 to 127; a draw ending in 0xFF becomes
        // 0x7F.
        for (auto &x : data) x = static_cast<std::uint8_t>(rng() & 0x7F);
        auto p = std::make_shared<P3_program>();
        p->SetData(data);
        DM::P3_PROG[b][n] = p;
      }
    VOD::PreLoad_User(VOD::Save_Synth_All_Banks()); // loaded this run, so the saves write
    VOD::PreLoad_Factory(VOD::Save_Synth_Factory_Banks());
  }
  ~Setup() { fs::remove_all(folder); }
};
// The static is built by the first call, ahead of that benchmark's timed loop, and destroyed at
// normal exit, which removes the folder. Each benchmark calls this first, so one picked alone by a
// filter still finds its data.
Setup &Once() {
  static Setup s;
  return s;
}

void BM_SaveUserStore(benchmark::State &state) {
  Once();
  for (auto _ : state) benchmark::DoNotOptimize(VOD::PreSave_User());
  // The size is a constant, not taken from the saved data, so it must follow a change of the
  // store's format or the reported rate is wrong.
  state.SetBytesProcessed(state.iterations() * 2097204);
}
BENCHMARK(BM_SaveUserStore)->Unit(benchmark::kMillisecond);

void BM_SaveFactoryStore(benchmark::State &state) {
  Once();
  for (auto _ : state) benchmark::DoNotOptimize(VOD::PreSave_Factory());
  state.SetBytesProcessed(state.iterations() * 2097178);
}
BENCHMARK(BM_SaveFactoryStore)->Unit(benchmark::kMillisecond);

void BM_LoadUserStore(benchmark::State &state) {
  Once();
  // Saved once before the timing, so the load does not rely on the save benchmark having run.
  VOD::PreSave_User();
  // Each pass times both the read from the folder and the parsing.
  for (auto _ : state) VOD::PreLoad_User(NewRejModule::Load_PREFER(DM::Data_User_File_Name()));
  state.SetBytesProcessed(state.iterations() * 2097204);
}
BENCHMARK(BM_LoadUserStore)->Unit(benchmark::kMillisecond);

void BM_LoadFactoryStore(benchmark::State &state) {
  Once();
  VOD::PreSave_Factory();
  for (auto _ : state) VOD::PreLoad_Factory(NewRejModule::Load_PREFER(DM::Data_Factory_File_Name()));
  state.SetBytesProcessed(state.iterations() * 2097178);
}
BENCHMARK(BM_LoadFactoryStore)->Unit(benchmark::kMillisecond);

void BM_Build1024Dumps(benchmark::State &state) {
  Once();
  for (auto _ : state) benchmark::DoNotOptimize(VOD::SaveAllBanksasSysexFile());
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Build1024Dumps)->Unit(benchmark::kMillisecond);

void BM_Split1024Dumps(benchmark::State &state) {
  Once();
  // Built once outside the loop, so only the splitting is timed.
  const Bytes all = VOD::SaveAllBanksasSysexFile();
  for (auto _ : state) benchmark::DoNotOptimize(VOD::SortSysexFile(all));
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Split1024Dumps)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
