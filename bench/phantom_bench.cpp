// A Phantom banks collection of 100 banks (about 50 MiB) written to its file
// and read back, as at quit and at start-up, always from and to the real file
// on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <unistd.h>

#include "core/phantom/PhantomClass.h"
#include "../tests/support/GeneratedPrograms.h"

using namespace vez3;
namespace fs = std::filesystem;

namespace {

struct Setup {
  fs::path folder = fs::temp_directory_path() / ("vez3-phantom-bench-" + std::to_string(getpid()));
  std::string path = (folder / "p3phantombanks.dat").string();
  std::unique_ptr<PhantomClass> collection;
  Setup() {
    fs::create_directories(folder);
    collection = std::make_unique<PhantomClass>(std::string());
    std::mt19937 rng(2026);
    // Up to 100 banks (the initial bank counts when the initial program was
    // found) of programs as the synthesizer sends them.
    for (std::int64_t b = collection->uCount + 1; b < 100; ++b) {
      Bytes bank;
      bank.reserve(PhantomFile::kBankLen);
      for (int p = 0; p < 128; ++p) {
        const Bytes program = sim::ReceivedProgram(rng);
        bank.insert(bank.end(), program.begin(), program.end());
      }
      collection->add_Bank(bank, "Bank number " + std::to_string(b + 1));
    }
    collection->PreSave_PHANTOM(path);
  }
  ~Setup() { fs::remove_all(folder); }
};
Setup &Once() {
  static Setup s;
  return s;
}

void Bytes100(benchmark::State &state) {
  state.SetBytesProcessed(state.iterations() * std::int64_t(fs::file_size(Once().path)));
}

// The quit's save of a collection whose banks are all in memory (each was
// needed, or it was made in this run).
void BM_WriteCollection100(benchmark::State &state) {
  Setup &s = Once();
  for (auto _ : state) benchmark::DoNotOptimize(s.collection->PreSave_PHANTOM(s.path));
  Bytes100(state);
}
BENCHMARK(BM_WriteCollection100)->Unit(benchmark::kMillisecond);

// The quit's save after a run that needed no bank: the banks go from the file
// read at start-up to the new file.
void BM_WriteCollection100Unread(benchmark::State &state) {
  Setup &s = Once();
  PhantomClass started(s.path);
  for (auto _ : state) {
    if (!started.PreSave_PHANTOM(s.path)) {
      state.SkipWithError("not written");
      break;
    }
  }
  Bytes100(state);
}
BENCHMARK(BM_WriteCollection100Unread)->Unit(benchmark::kMillisecond);

// Start-up: the collection made from its file, ready for the windows (its
// names and banks known, each bank read when first needed).
void BM_ReadCollection100(benchmark::State &state) {
  Setup &s = Once();
  for (auto _ : state) {
    PhantomClass started(s.path);
    if (started.uCount != 99 || !started.StartupProblem.empty()) {
      state.SkipWithError("not read back");
      break;
    }
  }
  Bytes100(state);
}
BENCHMARK(BM_ReadCollection100)->Unit(benchmark::kMillisecond);

// The same, then every one of the 100 banks needed: the whole file in memory.
void BM_ReadCollection100AllBanks(benchmark::State &state) {
  Setup &s = Once();
  for (auto _ : state) {
    PhantomClass started(s.path);
    for (std::int64_t b = 0; b <= started.uCount; ++b)
      if (!started.Bank(b)) {
        state.SkipWithError("a bank not read");
        return;
      }
  }
  Bytes100(state);
}
BENCHMARK(BM_ReadCollection100AllBanks)->Unit(benchmark::kMillisecond);

// After the first paint: whether the records of the file read at the start
// hold programs, counted as far as it takes to tell.
void BM_TellRecords100(benchmark::State &state) {
  Setup &s = Once();
  for (auto _ : state) {
    state.PauseTiming();
    PhantomClass started(s.path);
    state.ResumeTiming();
    benchmark::DoNotOptimize(started.TellRecords());
  }
  Bytes100(state);
}
BENCHMARK(BM_TellRecords100)->Unit(benchmark::kMillisecond);

// "Load Bank Collection File": a collection file read whole into the banks.
void BM_LoadCollectionFile100(benchmark::State &state) {
  Setup &s = Once();
  PhantomClass reader{std::string()};
  for (auto _ : state) {
    if (!reader.PreLoad_PHANTOM(s.path) || reader.uCount != 99) {
      state.SkipWithError("not read back");
      break;
    }
  }
  Bytes100(state);
}
BENCHMARK(BM_LoadCollectionFile100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
