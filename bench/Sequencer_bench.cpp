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
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/panels/Group_Class.h"
#include "ui/editor/panels/PanelBackgrounds.h"
#include "ui/params/QvmVirCont.h"
#include "ui/sequencer/controls/SeqValueLanes.h"
#include "ui/sequencer/controls/SqS_Surface_Control.h"
#include "ui/sequencer/window/SeqEditCon.h"
#include "ui/sequencer/window/SeqGP.h"
#include "ui/sequencer/window/SeqTrackCont.h"

#include <QCoreApplication>
#include <QMouseEvent>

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

// A full repaint of the note grid (SET_SURFACE through a scroll with redraw)
// with a note on every step of three lanes, at the design size and maximised.
void BM_NoteGridRedraw(benchmark::State &state) {
  ui::SeqGPWindow &w = Window();
  MIDI_Module::SysexFilter(Dump(3));
  ui::SqS_Surface_Control &grid = w.SeqPE().SqS_Surf();
  grid.ResizeSurf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int k = 0;
  for (auto _ : state) grid.SetPosition(k++ % 2, 40, true);
}
BENCHMARK(BM_NoteGridRedraw)->Args({684, 325})->Args({1800, 900})->Unit(benchmark::kMicrosecond);

void Mouse(QWidget &target, QEvent::Type type, QPoint p) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, p, target.mapToGlobal(p), button, held, {});
  QCoreApplication::sendEvent(&target, &e);
}
void Move(QWidget &target, QPoint p) { Mouse(target, QEvent::MouseMove, p); }

// One move of a note-end drag across many steps: every tie it changes is sent
// and refreshes the note editor.
void BM_NoteEndDragMove(benchmark::State &state) {
  ui::SeqGPWindow &w = Window();
  P3_program p;
  p.INITIALIZE();
  p.SetByte(430, 1);
  p.SetByte(390, 64);
  p.SetByte(SeqPolyClass::offset_NOTE(0, 0), 60);
  p.SetByte(SeqPolyClass::Offset_VEL(0, 0), 100);
  MIDI_Module::SysexFilter(ZZZZZ::Format_P3_program_Edit(p));
  ui::SqS_Surface_Control &grid = w.SeqPE().SqS_Surf();
  grid.ResizeSurf(1800, 900);
  grid.SetPosition(0, 127 - 70, true);
  const int y = (127 - 60 - grid.pTop) * 10 + 5;
  Mouse(grid, QEvent::MouseButtonPress, QPoint(25, y));
  if (grid.Drag_Type != 5) state.SkipWithError("the note's end was not pressed");
  int k = 0;
  for (auto _ : state) Move(grid, QPoint(k++ % 2 ? 25 : 1790, y));
  Mouse(grid, QEvent::MouseButtonRelease, QPoint(25, y));
}
BENCHMARK(BM_NoteEndDragMove)->Unit(benchmark::kMillisecond);

// One move of a "Free Pen" sweep over the velocity lane's 64 steps.
void BM_FreePenSweepMove(benchmark::State &state) {
  ui::SeqGPWindow &w = Window();
  MIDI_Module::SysexFilter(Dump(4));
  w.STC().ArrangeTracks(16);
  ui::SqS_Velocity_Control &lane = w.STC().SqZ_Vel();
  lane.resize(1920, lane.height());
  Seq_Vez3_Module::Draw_Seq_Mode = 1;
  Mouse(lane, QEvent::MouseButtonPress, QPoint(5, 60));
  int k = 0;
  for (auto _ : state) {
    const int step = k % 64;
    Move(lane, QPoint(step * 30 + 10, 20 + (k / 64) % 2 * 40));
    ++k;
  }
  Mouse(lane, QEvent::MouseButtonRelease, QPoint(5, 60));
}
BENCHMARK(BM_FreePenSweepMove)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
  return vez3::bench::RunWithApplication(argc, argv, [] {
    if (ui::SeqGP_Exists()) delete &ui::SeqGP();
  });
}
