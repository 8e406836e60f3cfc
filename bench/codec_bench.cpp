// Packing and unpacking a whole bank store: 8 banks of 128 programs.
#include <benchmark/benchmark.h>

#include <random>

#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"

using namespace vez3;
namespace DM = vez3::Declaration_Module;

namespace {

constexpr int kStoreBanks = 8;
constexpr int kPrograms = 128;

void FillBankStore() {
  std::mt19937 rng(1024);
  for (int b = 0; b < kStoreBanks; ++b)
    for (int n = 0; n < kPrograms; ++n) {
      Bytes data(P3_program::kSize);
      for (auto &x : data) x = static_cast<std::uint8_t>(rng());
      auto p = std::make_shared<P3_program>();
      p->SetData(data);
      DM::P3_PROG[b][n] = p;
    }
}

// Every program of the store as its program dump, the way the all-banks
// system-exclusive file is written.
void BM_PackBankStore(benchmark::State &state) {
  FillBankStore();
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (int b = 0; b < kStoreBanks; ++b)
      for (int n = 0; n < kPrograms; ++n) bytes += DM::P3_PROG[b][n]->Format_Program_ROM(b, n).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kStoreBanks * kPrograms);
}
BENCHMARK(BM_PackBankStore)->Unit(benchmark::kMillisecond);

// Every bank through the export queue.
void BM_ExportBankQueues(benchmark::State &state) {
  FillBankStore();
  for (auto _ : state) {
    for (int b = 0; b < kStoreBanks; ++b) VOD_Format::Format_Program_Bank(b, b == 0);
    benchmark::DoNotOptimize(VOD_Format::Q_BANK_Q.data());
  }
  state.SetItemsProcessed(state.iterations() * kStoreBanks * kPrograms);
}
BENCHMARK(BM_ExportBankQueues)->Unit(benchmark::kMillisecond);

// 1024 received dumps taken into programs, the way an all-banks file is loaded.
void BM_UnpackBankStore(benchmark::State &state) {
  FillBankStore();
  std::vector<Bytes> dumps;
  for (int b = 0; b < kStoreBanks; ++b)
    for (int n = 0; n < kPrograms; ++n) dumps.push_back(DM::P3_PROG[b][n]->Format_Program_ROM(b, n));
  std::vector<P3_program> programs(dumps.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < dumps.size(); ++i) programs[i].setSysexDat(dumps[i]);
    benchmark::DoNotOptimize(programs.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dumps.size()));
}
BENCHMARK(BM_UnpackBankStore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
