// Start-up cost of the parameter catalogue: the 4096 definitions, the group
// names, the global settings table and the NRPN map.
#include "core/params/Catalogue.h"
#include "core/params/ValueMenus.h"
#include "core/params/ValueTexts.h"

#include <benchmark/benchmark.h>

using namespace vez3;

static void BM_LoadParameters(benchmark::State &state) {
    for (auto _ : state) {
        Zaz_2_Module::Load_P12_Parameters();
        benchmark::DoNotOptimize(Zaz_2_Module::PAMP.data());
    }
}
BENCHMARK(BM_LoadParameters)->Unit(benchmark::kMicrosecond);

// The value texts of every defined parameter at every value of its range, as
// showing a whole program asks them.
static void BM_ValueTextsOfTheCatalogue(benchmark::State &state) {
    Zaz_2_Module::Load_P12_Parameters();
    for (auto _ : state) {
        std::size_t chars = 0;
        for (const ParamDef &p : Zaz_2_Module::ParV)
            if (p.CntType != CntKind::None)
                for (int v = p.Min; v <= p.Max; ++v)
                    chars += Zaz_2_Module::SndValDes(p.Param, v).size();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_ValueTextsOfTheCatalogue)->Unit(benchmark::kMicrosecond);

static void BM_BuildDestinationMenu(benchmark::State &state) {
    for (auto _ : state) {
        MenuNode menu = Zaz_2_Module::SeqDestinationMenu();
        benchmark::DoNotOptimize(menu.children.data());
    }
}
BENCHMARK(BM_BuildDestinationMenu)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
