// Repainting every visible parameter object of one panel and composing the
// panel from their pictures, as a received program does.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QImage>
#include <QPainter>
#include <vector>

#include "core/params/Catalogue.h"
#include "ui/params/QvmVirCont.h"

namespace {

using namespace vez3;

// The visible drawn objects of a group.
std::vector<ui::QvmVirCont *> PanelControls(int group) {
  std::vector<ui::QvmVirCont *> controls;
  for (int i = 0; i < Zaz_2_Module::kProgramBytes; ++i) {
    ui::QvmVirCont *c = ui::ParCont(i);
    if (c && c->Group == group && c->Visible && c->CntType != CntKind::None) controls.push_back(c);
  }
  return controls;
}

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  Zaz_2_Module::Load_P12_Parameters();
  ui::BuildParObjects();
  QImage film(56 * 55, 56, QImage::Format_ARGB32_Premultiplied);
  film.fill(Qt::gray);
  ui::ParamPictures::SetKnobFilm([film] { return film; });
}

void BM_RepaintPanel(benchmark::State &state) {
  Prepare();
  const int group = static_cast<int>(state.range(0));
  const std::vector<ui::QvmVirCont *> controls = PanelControls(group);
  QImage panel(960, 630, QImage::Format_ARGB32_Premultiplied);
  panel.fill(Qt::black);
  int v = 0;
  for (auto _ : state) {
    ++v;
    QPainter g(&panel);
    for (ui::QvmVirCont *c : controls) {
      c->setValue(c->Min + v % (c->Max - c->Min + 1), false);
      c->GetImage(g);
    }
  }
  state.counters["controls"] = static_cast<double>(controls.size());
}
// Filter (knobs), oscillators (knobs, LEDs, value boxes), sequencer settings.
BENCHMARK(BM_RepaintPanel)->Arg(4)->Arg(1)->Arg(17)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return vez3::bench::RunWithApplication(argc, argv); }
