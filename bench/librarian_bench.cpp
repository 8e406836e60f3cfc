// The librarian window: DISPLAY_CATS of a category of 10,000 records (the
// library list refilled and fitted, the caption, the 26 boxes redrawn), and
// the same drawn to the screen (grab of the window's content).
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QImage>

#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/params/Catalogue.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/ListBox_ProgLib_Class.h"

namespace {

using namespace vez3;

// The banks and the library are filled once and shared by both benchmarks, before the window is
// first asked for.
ui::P_BANKWindow &Prepare() {
  static bool done = false;
  if (!done) {
    done = true;
    Zaz_2_Module::Load_P12_Parameters();
    for (auto &bank : Declaration_Module::P3_PROG)
      for (auto &slot : bank) {
        // Each slot gets its own program object, though all hold the same bytes.
        slot = std::make_shared<P3_program>();
        slot->SetData(Bytes(4096, 0x10));
      }
    NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
    P3_program p;
    p.SetData(Bytes(4096, 0x10));
    for (int i = 0; i < 10000; ++i) {
      // One program is reused and only its name changes, from "Record 0" to "Record 9999".
      p.SetNameA("Record " + std::to_string(i));
      NewLibrary_Module::PLIB->AddItem(p.GetData(), 7);
    }
    // This must be the category given to AddItem above, so that the list shows the 10,000 records.
    NewLibrary_Module::PLIB->Current_Cat = 7;
    ui::InstallLibrarian();
  }
  return ui::P_BANK();
}

void BM_DisplayCats10000(benchmark::State &state) {
  ui::P_BANKWindow &w = Prepare();
  for (auto _ : state) w.DISPLAY_CATS();
  // Reported beside the time, so a run that did not fill the list can be told apart.
  state.counters["rows"] = w.LibGrid().rowCount();
}
BENCHMARK(BM_DisplayCats10000)->Unit(benchmark::kMillisecond);

void BM_DisplayCats10000Drawn(benchmark::State &state) {
  ui::P_BANKWindow &w = Prepare();
  for (auto _ : state) {
    w.DISPLAY_CATS();
    // The grab renders the content into a pixmap even if the window is not on screen; the
    // conversion to an image is timed too.
    QImage shot = w.content()->grab().toImage();
    benchmark::DoNotOptimize(shot);
  }
}
BENCHMARK(BM_DisplayCats10000Drawn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  return vez3::bench::RunWithApplication(argc, argv, [] {
    // The window goes before the library it displays, and both go while the application object
    // still exists, as Qt widgets require.
    vez3::ui::DestroyLibrarian();
    vez3::NewLibrary_Module::PLIB.reset();
  });
}
