// A received program shown in the open sequencer window: an edit-buffer dump
// goes through the MIDI input parser into the edit buffer, the program is
// shown in every open view (the sequencer window's full refresh included) and
// the window is drawn.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QImage>

#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/model/UndoClass.h"
#include "core/params/Catalogue.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/panels/Group_Class.h"
#include "ui/editor/panels/PanelBackgrounds.h"
#include "ui/params/QvmVirCont.h"
#include "ui/sequencer/window/SeqGP.h"

namespace {

using namespace vez3;

ui::SeqGPWindow &Window() {
  if (!ui::SeqGP_Exists()) {
    InitFonts();
    Zaz_2_Module::Load_P12_Parameters();
    ui::BuildParObjects();
    ShippedPictures::PointDataFilesAtResourceFolder();
    try {
      Load_Knob_PH();
    } catch (const std::exception &) {
      // Without the film the knobs draw without their frames.
    }
    ui::sryle_Module::Install();
    ui::PanelBackgrounds::InstallPanelPainters();
    Declarations::MACX = true;
    Declarations::BuildHeader();
    Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
    Declaration_Module::EVL_EDIT->INITIALIZE();
    newUpdateModule::UNDO_PARAM = std::make_unique<UndoClass>();
    newUpdateModule::UNDO_PARAM->Constructor();
    Declaration_Module::MakeSequenceModel();
    Transport::Connect();
    ui::SeqGP().ShowMe();
  }
  return ui::SeqGP();
}

// A program whose sequence has a note on every step of every lane.
Bytes Dump(int seed) {
  P3_program p;
  p.INITIALIZE();
  p.SetByte(428, 1);
  p.SetByte(430, 1);
  p.SetByte(390, 64);
  for (int lane = 0; lane < 3; ++lane)
    for (int step = 0; step < 64; ++step) {
      p.SetByte(SeqPolyClass::offset_NOTE(lane, step), (seed + 7 * step + 12 * lane) % 128);
      p.SetByte(SeqPolyClass::Offset_VEL(lane, step), 128 + 1 + (seed + step) % 127);
    }
  return ZZZZZ::Format_P3_program_Edit(p);
}

void BM_ReceivedProgramInOpenSequencer(benchmark::State &state) {
  ui::SeqGPWindow &w = Window();
  const Bytes dumps[2] = {Dump(1), Dump(2)};
  QImage screen(w.size(), QImage::Format_ARGB32_Premultiplied);
  int k = 0;
  for (auto _ : state) {
    MIDI_Module::SysexFilter(dumps[k++ % 2]);
    w.render(&screen);
  }
  if (Declaration_Module::EVL_EDIT->Byte(390) != 64) state.SkipWithError("the dump was not taken");
}
BENCHMARK(BM_ReceivedProgramInOpenSequencer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  return vez3::bench::RunWithApplication(argc, argv, [] {
    if (ui::SeqGP_Exists()) delete &ui::SeqGP();
  });
}
