// The template and wavetable lists: a full paint of a list holding 1000
// templates (the rows drawn are those in view, whatever the count), a paint
// scrolled to the end, and a large wavetable file loaded into the collection.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QImage>
#include <QPainter>

#include "core/files/Seq_Module.h"
#include "core/model/P3_program.h"
#include "core/templates/TemplateLib.h"
#include "core/wavetables/WaveTModule.h"
#include "platform/toolkit/Graphics.h"
#include "ui/templates/ListGridCont.h"

namespace {

using namespace vez3;

// Returns a 4096-byte image: the block of an initialised program when it has one of that size,
// otherwise 4096 bytes of 0x20. Either way the index 357 below is in range.
Bytes Image(int seed) {
  P3_program p;
  p.INITIALIZE();
  Bytes b = p.HasBlock() && p.Size() == 4096 ? p.Block() : Bytes(4096, 0x20);
  // Only this byte depends on the seed, so neighbouring images differ: seed 6 stores 0 and seed 7
  // stores 1.
  b[357] = static_cast<std::uint8_t>(seed % 2);
  return b;
}

void PaintList(benchmark::State &state, bool atEnd) {
  InitFonts();
  Seq_Module::Reset();
  SeqGridCont grid;
  grid.resize(321, 276);
  grid.GetCaption = [&grid](GridModel::Int r, GridModel::Int c) {
    return QString::fromStdString(TemplateLib::Caption(grid, r, c));
  };
  for (int i = 0; i < 1000; ++i) grid.SeqTemp_Add(Image(i));
  grid.setVisible();
  grid.Row = 3;
  // Max is read after the 1000 templates have been added, not before.
  if (atEnd) grid.SetPosition(grid.Max);
  QImage target(321, 276, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // The painter lives for one pass, so it has ended before the next one opens on the same image;
    // its set-up is part of the time.
    QPainter g(&target);
    grid.Event_Paint(g, QRegion());
    benchmark::DoNotOptimize(target.constBits());
  }
  state.counters["rows"] = static_cast<double>(grid.Rows);
  Seq_Module::Reset();
}

void BM_PaintThousandRowList(benchmark::State &state) { PaintList(state, false); }
BENCHMARK(BM_PaintThousandRowList)->Unit(benchmark::kMicrosecond);

void BM_PaintThousandRowListAtTheEnd(benchmark::State &state) { PaintList(state, true); }
BENCHMARK(BM_PaintThousandRowListAtTheEnd)->Unit(benchmark::kMicrosecond);

// A wavetable file of n messages of 16 KB each, back to back.
void BM_LoadWavetableFile(benchmark::State &state) {
  const auto n = static_cast<int>(state.range(0));
  Bytes file;
  for (int i = 0; i < n; ++i) {
    // The last header byte cycles through 32 to 63: message 31 gets 63 and message 32 gets 32
    // again.
    Bytes m{0xF0, 0x01, 0x31, 0x6A, 0, 0, 0, static_cast<std::uint8_t>(32 + i % 32)};
    const std::string name = "Wave" + std::to_string(i % 10000);
    // The name always fills eight bytes: "Wave7" gets three spaces, while "Wave9999", the longest
    // the remainder allows, fits exactly.
    for (int k = 0; k < 8; ++k) m.push_back(k < int(name.size()) ? static_cast<std::uint8_t>(name[k]) : ' ');
    // The filler stops one byte short of 16384 to leave room for the closing 0xF7. Its mask keeps
    // it at 0x7F or less, so it cannot look like a start or end byte.
    m.resize(16 * 1024 - 1, static_cast<std::uint8_t>(i & 0x7F));
    m.push_back(0xF7);
    file.insert(file.end(), m.begin(), m.end());
  }
  for (auto _ : state) {
    // The reset is inside the loop, so its cost is counted with the load.
    WaveTModule::Reset();
    WaveTModule::Load_Wave_Templates(file);
    benchmark::DoNotOptimize(WaveTModule::WaveSysexCol.data());
  }
  // With 64 messages a pass covers 64 * 16384 = 1048576 bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
  WaveTModule::Reset();
}
BENCHMARK(BM_LoadWavetableFile)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return vez3::bench::RunWithApplication(argc, argv); }
