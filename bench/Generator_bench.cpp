// The patch generator: breeding one brood of 128 kids from two programs of
// the bank store, and the 101 steps of a morph between two programs.
#include <benchmark/benchmark.h>

#include <random>

#include "core/app/Random.h"
#include "core/generators/engine/GeneratParClass.h"
#include "core/model/Declaration_Module.h"
#include "core/params/Catalogue.h"

using namespace vez3;
namespace DM = vez3::Declaration_Module;

namespace {

// The generator is passed by reference, so a second call continues its sequence and gives a
// different program. The cast keeps the low eight bits, so bytes span 0 to 255.
DM::ProgramRef RandomProgram(std::mt19937 &rng) {
  Bytes data(P3_program::kSize);
  for (auto &b : data) b = static_cast<std::uint8_t>(rng());
  auto p = std::make_shared<P3_program>();
  p->SetData(data);
  return p;
}

void Setup() {
  // The library may call a benchmark function several times while it settles the iteration count;
  // the flag keeps the catalogue, the random source and both parents from being set up again.
  static bool done = false;
  if (done) return;
  done = true;
  Zaz_2_Module::Load_P12_Parameters();
  SetRandom(std::make_unique<MersenneRandom>(42));
  std::mt19937 rng(7);
  // Only these two slots are filled here, and the benchmarks below name the same ones: bank 0
  // program 0 and bank 4 program 9.
  DM::P3_PROG[0][0] = RandomProgram(rng);
  DM::P3_PROG[4][9] = RandomProgram(rng);
}

void BM_Breed128Kids(benchmark::State &state) {
  Setup();
  GeneratParClass engine;
  // Each Arg in the registration below gives a separate run with its own mode.
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine.Generate_P3(mode, 0, 0, 4, 9);
    benchmark::DoNotOptimize(DM::MW_Kid[127].get());
  }
  state.SetItemsProcessed(state.iterations() * GeneratParClass::kKids);
}
BENCHMARK(BM_Breed128Kids)->Arg(GeneratParClass::kMix)->Arg(GeneratParClass::kMorph)->Arg(GeneratParClass::kRandom);

void BM_Morph101Steps(benchmark::State &state) {
  Setup();
  GeneratParClass engine;
  // Morph_Function takes no arguments, so both parents are set on the engine before it is called.
  engine.MOM_P12 = DM::P3_PROG[0][0];
  engine.DAD_P12 = DM::P3_PROG[4][9];
  for (auto _ : state) {
    engine.Morph_Function();
    benchmark::DoNotOptimize(MorpherModule::Morphers[100].get());
  }
  state.SetItemsProcessed(state.iterations() * GeneratParClass::kSteps);
}
BENCHMARK(BM_Morph101Steps);

// A morph and the graph's columns of one step, as a slider move asks.
void BM_MorphGraphColumns(benchmark::State &state) {
  Setup();
  GeneratParClass engine;
  engine.mh_InitializeMe(10, 10, 607, 130);
  engine.MOM_P12 = DM::P3_PROG[0][0];
  engine.DAD_P12 = DM::P3_PROG[4][9];
  // The morph runs once, untimed; the loop then measures mh_SetColumns alone.
  engine.Morph_Function();
  std::int64_t step = 0;
  for (auto _ : state) {
    engine.mh_SetColumns(step);
    // The remainder keeps the step below kSteps: with 101 steps, 100 is followed by 0.
    step = (step + 1) % GeneratParClass::kSteps;
    benchmark::DoNotOptimize(engine.mh_Par_RA.data());
  }
}
BENCHMARK(BM_MorphGraphColumns);

} // namespace

BENCHMARK_MAIN();
