// The global settings panel: a full repaint of its off-screen picture, and a
// knob drag step to the NRPN bytes that leave.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QImage>

#include "core/globals/Global_Module.h"
#include "core/globals/VirMainCont.h"
#include "core/midi/MidiServices.h"
#include "core/params/Catalogue.h"
#include "ui/editor/Glob_Con.h"
#include "ui/params/QvmMainCont.h"
#include "ui/params/QvmVirCont.h"

namespace {

using namespace vez3;

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  Zaz_2_Module::Load_P12_Parameters();
  ui::BuildMainConts();
  QImage film(56 * 55, 56, QImage::Format_ARGB32_Premultiplied);
  film.fill(Qt::gray);
  ui::ParamPictures::SetKnobFilm([film] { return film; });
}

void BM_GlobalPanelRepaint(benchmark::State &state) {
  Prepare();
  ui::Glob_Con panel;
  panel.resize(980, 570);
  panel.show(); // opens: the control list and the first values
  for (auto _ : state) {
    QImage shot = panel.grab().toImage();
    benchmark::DoNotOptimize(shot);
  }
}
BENCHMARK(BM_GlobalPanelRepaint)->Unit(benchmark::kMicrosecond);

void BM_GlobalKnobDragToNrpn(benchmark::State &state) {
  Prepare();
  ui::Glob_Con panel; // shows the values the drag asks for
  panel.resize(980, 570);
  panel.show();
  std::size_t bytes = 0;
  midiServices().Output = [&bytes](const Bytes &b) {
    bytes += b.size();
    return true;
  };
  VirMainCont &knob = *Global_Module::Main(34);
  knob.setValue(0, false);
  knob.MouseDown(40, 300);
  int y = 300;
  for (auto _ : state) {
    y = y > 45 ? y - 1 : 300; // one value up per pixel, back to the start at the top
    if (y == 300) {
      knob.MouseUp(40, y);
      knob.setValue(0, false);
      knob.MouseDown(40, y);
    }
    knob.MouseDrag(40, y);
  }
  knob.MouseUp(40, y);
  midiServices().Output = nullptr;
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GlobalKnobDragToNrpn)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return vez3::bench::RunWithApplication(argc, argv); }
