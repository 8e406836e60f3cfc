#include "ui/midi/setup/MidiStart.h"

#include <QLabel>

#include "core/app/Preferences_Module.h"
#include "core/globals/Global_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/midi/JackOpening.h"
#include "platform/midi/MidiLayer.h"
#include "platform/toolkit/Folders.h"
#include "ui/midi/backends/MidiBackEnds.h"
#include "ui/midi/setup/MChannelClass.h"
#include "ui/midi/setup/MIDI_IO.h"

namespace vez3::ui {

namespace {
bool started = false;

void ShowMidiSetup() {
  MIDI_IO_Window &w = MIDI_IO();
  w.SetStarting(!started);
  ShowInFront(&w);
}
} // namespace

void InstallMidiSetupCommand() {
  started = false;
  midiServices().ShowMidiSetup = ShowMidiSetup;
  // Commands that reach the synthesizer wait for MIDI's start from now on.
  Module_MIDI::BeginStart();
  Module_MIDI::StartingWhy() = [] {
    if (JackOpening::Settled()) return std::string();
    return std::string("waiting for the JACK server to take the editor's MIDI client");
  };
}

void MidiSetupWaitsForJack() {
  if (!started && MIDI_IO_Exists()) MIDI_IO().SetStarting(true);
}

void StartMidi() {
  Declarations::MACX = true; // the endpoint back end on every platform but Windows
  Preferences_Module::SettingsFolder = ToStd(SettingsFolder(true));
  MidiBackEnds::Install();
  MidiBackEnds::StartIdleTimer = [] { MIDI_IO().WinMIDITimer->setMode(Timer::Multiple); };
  // The keyboard lamp is connected by the top strip with the other lamps.
  Module_MIDI::StartSearchTimer = [] { MIDI_IO().SearchForIF->setMode(Timer::Single); };
  MidiServices &svc = midiServices();
  svc.SetOffLine = [] { MIDI_IO().SetOffLine(); };
  svc.SetStatusText = [](const std::string &text) { MIDI_IO().SetStatusText(QString::fromStdString(text)); };
  svc.ShowMidiSetup = ShowMidiSetup;
  svc.StartSliderCCITimer = [] { MIDI_IO().SliderCCITimer->setMode(Timer::Single); };
  // A received global dump shows the synthesizer's channel in the open window.
  Global_Module::globalViews().SetSetupChannel = [](int channel) {
    if (MIDI_IO_Exists()) MIDI_IO().MChannel->SetChannel(channel);
  };
  Module_MIDI::MIDI_INITIALIZE();
  // A port that goes away while its service runs is told once and opened
  // again when it is back; the window's lists follow.
  MidiLayer::SetPortsHook([] {
    // Ports that went with their JACK server are its end's to tell.
    if (!MidiLayer::System().Ended().empty()) return;
    const Module_MIDI::PortsLook look = Module_MIDI::PortsChanged();
    if (MIDI_IO_Exists()) MIDI_IO().PortsChanged(look.listed);
    if (!look.gone.empty()) Call(Declaration_Module::services().ShowMessage, look.gone);
  });
  started = true;
  // Asked for while MIDI was starting: filled in now.
  if (MIDI_IO_Exists()) MIDI_IO().SetStarting(false);
  // The commands given meanwhile are done now, or once the port search has
  // looked when the saved ports gave no output.
  Module_MIDI::StartOver(MIDI_IO().SearchForIF->running());
}

void StopMidi() {
  MidiLayer::SetPortsHook(nullptr);
  Module_MIDI::KILL_MIDI();
}

} // namespace vez3::ui
