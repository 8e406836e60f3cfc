// A Phantom banks collection of 100 banks (about 50 MiB) written to its file
// and read back, as at quit and at start-up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <unistd.h>

#include "core/phantom/PhantomClass.h"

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
    // Up to 100 banks (the initial bank counts when the initial program was found).
    for (std::int64_t b = collection->uCount + 1; b < 100; ++b) {
      Bytes bank(PhantomFile::kBankLen);
      for (auto &x : bank) x = static_cast<std::uint8_t>(rng() & 0x7F);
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

void BM_WriteCollection100(benchmark::State &state) {
  Setup &s = Once();
  for (auto _ : state) benchmark::DoNotOptimize(s.collection->PreSave_PHANTOM(s.path));
  state.SetBytesProcessed(state.iterations() * std::int64_t(fs::file_size(s.path)));
}
BENCHMARK(BM_WriteCollection100)->Unit(benchmark::kMillisecond);

void BM_ReadCollection100(benchmark::State &state) {
  Setup &s = Once();
  PhantomClass reader{std::string()};
  for (auto _ : state) {
    if (!reader.PreLoad_PHANTOM(s.path) || reader.uCount != 99) {
      state.SkipWithError("not read back");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(fs::file_size(s.path)));
}
BENCHMARK(BM_ReadCollection100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
