// The program library at 10,000 programs: its autosave written at quit (from
// the store to the file in place on disk) and read at start-up (from the file
// on disk to the store ready), the program search's matching over the bank
// store, and the library list filled with a 10,000-record category and its
// first screen of rows painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <filesystem>
#include <random>
#include <unistd.h>

#include "QtBench.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/files/NewRejModule.h"
#include "core/library/Library_Class.h"
#include "core/library/SearchList.h"
#include "core/model/Declaration_Module.h"
#include "ui/library/LibraryHosts.h"
#include "ui/library/ListBox_ProgLib_Class.h"

using namespace vez3;
namespace fs = std::filesystem;

namespace {

constexpr int kPrograms = 10000;

Bytes Record(std::mt19937 &rng, int i) {
  Bytes b(4096);
  for (auto &x : b) x = static_cast<std::uint8_t>(rng() & 0x7F);
  const std::string name = ("Program " + std::to_string(i) + std::string(20, ' ')).substr(0, 20);
  std::copy(name.begin(), name.end(), b.begin() + 321);
  b[341] = static_cast<std::uint8_t>(i % 26);
  return b;
}

struct Setup {
  fs::path folder = fs::temp_directory_path() / ("vez3-library-bench-" + std::to_string(getpid()));
  Library_Class lib{false};
  Bytes file;
  Setup() {
    fs::create_directories(folder);
    NewRejModule::SetPreferencesFolder(folder.string());
    std::mt19937 rng(2026);
    for (int i = 0; i < kPrograms; ++i) lib.AddItem(Record(rng, i), i % 26);
    file = lib.file_Collect();
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) {
        auto slot = std::make_shared<P3_program>();
        slot->SetData(Record(rng, b * 128 + p));
        Declaration_Module::P3_PROG[b][p] = slot;
      }
  }
  ~Setup() { fs::remove_all(folder); }
};
Setup &Once() {
  static Setup s;
  return s;
}

void BM_SaveLibrary10000(benchmark::State &state) {
  Setup &s = Once();
  for (auto _ : state)
    if (!s.lib.PreSave_Lib()) state.SkipWithError("not written");
  state.SetBytesProcessed(state.iterations() * std::int64_t(s.file.size()));
}
BENCHMARK(BM_SaveLibrary10000)->Unit(benchmark::kMillisecond);

void BM_LoadLibrary10000(benchmark::State &state) {
  Setup &s = Once();
  if (!s.lib.PreSave_Lib()) state.SkipWithError("not written");
  for (auto _ : state) {
    Library_Class reader(true); // reads "vez3_lib.ini" as the start-up does
    if (reader.getCatSize(25) != kPrograms / 26 || !reader.LoadReport.empty()) state.SkipWithError("not read back");
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(s.file.size()));
}
BENCHMARK(BM_LoadLibrary10000)->Unit(benchmark::kMillisecond);

void BM_SearchMatching(benchmark::State &state) {
  Once();
  SearchList list;
  list.PREPARESEARCH(-1, "4");
  // The last name in list order: every row is compared.
  const std::string last = list.ITEMZ.back();
  for (auto _ : state) benchmark::DoNotOptimize(list.FindSelected(last));
}
BENCHMARK(BM_SearchMatching)->Unit(benchmark::kMicrosecond);

// The librarian window as far as the list asks it: 700 pixels high.
struct Host : ui::LibListHost {
  bool isAUTO() override { return false; }
  int getParentHeight() override { return 700; }
  int getParentLeft() override { return 0; }
  int getParentTop() override { return 0; }
  void ChangeCategory() override {}
  std::int64_t getCurProgram() override { return -1; }
  void OpenMe() override {}
  void DISPLAY_BANK() override {}
};

void BM_ListFill10000(benchmark::State &state) {
  Setup &s = Once();
  NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
  for (int i = 0; i < kPrograms; ++i) NewLibrary_Module::PLIB->AddItem(s.lib.getItem(i % 384, i % 26), 3);
  Host host;
  ui::ListBox_ProgLib_Class list;
  list.setHost(&host);
  list.resize(307, 600);
  list.verticalHeader()->setDefaultSectionSize(48);
  list.show();
  for (auto _ : state) {
    list.fun_DisplayCat(3);
    list.repaint();
    QApplication::processEvents();
  }
  if (list.rowCount() != kPrograms || list.height() != 700 - 20) state.SkipWithError("rows missing");
}
BENCHMARK(BM_ListFill10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  return bench::RunWithApplication(argc, argv, [] { NewLibrary_Module::PLIB.reset(); });
}
