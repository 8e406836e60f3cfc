// A full repaint of the voice editor: a program shown on every visible
// section panel (each control repainted over its clean background and copied
// into its panel) and the parameter area drawn on screen, by view.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QImage>
#include <QPainter>
#include <memory>

#include "core/model/Declaration_Module.h"
#include "core/model/DisplaySound.h"
#include "core/model/P3_program.h"
#include "core/params/Catalogue.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/panels/EditACon.h"
#include "ui/params/QvmVirCont.h"

namespace {

using namespace vez3;

// Made on first use; destroyed before the application object.
std::unique_ptr<ui::EditACon> area;

ui::EditACon &Area() {
  if (!area) {
    InitFonts();
    Zaz_2_Module::Load_P12_Parameters();
    ui::BuildParObjects();
    ShippedPictures::PointDataFilesAtResourceFolder();
    try {
      Load_Knob_PH();
    } catch (const std::exception &) {
      // Without the film the knobs draw without their frames.
    }
    Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
    Declaration_Module::EVL_EDIT->INITIALIZE();
    area = std::make_unique<ui::EditACon>();
    area->host.WindowWidth = [] { return std::int64_t{1180}; };
    area->Connect();
    area->resize(1180, 700);
  }
  return *area;
}

void BM_VoiceEditorRepaint(benchmark::State &state) {
  ui::EditACon &area = Area();
  area.ArrangeMe(state.range(0));
  QImage screen(area.size(), QImage::Format_ARGB32_Premultiplied);
  P3_program &edit = *Declaration_Module::EVL_EDIT;
  int v = 0;
  for (auto _ : state) {
    edit.SetByte(54, ++v % 256); // the shown program changes every time
    Display_Sound(edit);
    area.render(&screen);
  }
}
// Main sections, envelopes and effects, LFOs and modulations.
BENCHMARK(BM_VoiceEditorRepaint)->Arg(0)->Arg(1)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ArrangeView(benchmark::State &state) {
  ui::EditACon &area = Area();
  std::int64_t view = 0;
  for (auto _ : state) {
    area.ArrangeMe(view);
    view = (view + 1) % 6;
  }
}
BENCHMARK(BM_ArrangeView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  return vez3::bench::RunWithApplication(argc, argv, [] { area.reset(); });
}
