/*
 * Puts one in-memory synthesizer under the editor's MIDI code and shows the main window over it.
 * MIDI is started before the window is shown.
 */
#include "support/RecordingSynth.h"

#include <QMenuBar>
#include <QTest>

#include "core/app/Preferences_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/Transport.h"
#include "core/midi/ports/Module_MIDI.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Timer.h"
#include "ui/editor/EditX.h"
#include "ui/midi/setup/MidiStart.h"

namespace vez3::sim {

// The raw pointer is taken before the move, since Install receives the ownership. `sys` is filled
// in last, so an early return leaves it null even though `out` and `in` are set and the system is
// installed.
RecordingSynth StartRecordingSynth(const std::string &settingsFolder) {
  Transport::ResetAll();
  Module_MIDI::Reset();
  RecordingSynth r;
  auto system = std::make_unique<RecordingMidiSystem>();
  RecordingMidiSystem *sys = system.get();
  r.out = sys->AddDestination("Vez 3", "MIDI 1");
  r.in = sys->AddSource("Vez 3", "MIDI 1");
  MidiLayer::Install(std::move(system));
  Preferences_Module::SettingsFolder = settingsFolder;
  MIDI_Module::MIDI_IN_STRING = "Vez 3:MIDI 1";
  MIDI_Module::MIDI_OUT_STRING = "Vez 3:MIDI 1";
  MIDI_Module::MIDI_KBD_STRING = "";
  if (!Preferences_Module::ReadWriteMIDI("W")) return r;
  Transport::Connect();
  Declarations::BuildHeader();
  ui::StartMidi();
  r.sys = sys;
  return r;
}

// Null means the window was not exposed in time; its timers and size are then left untouched.
ui::EditXWindow *ShowQuietEditor() {
  ui::EditXWindow *w = &ui::EditX();
  w->show();
  if (!QTest::qWaitForWindowExposed(w)) return nullptr;
  w->TimerIntr().setMode(Timer::Off);
  w->TimerREB().setMode(Timer::Off);
  w->resize(1024, 670 + w->menuBar()->sizeHint().height());
  return w;
}

} // namespace vez3::sim
