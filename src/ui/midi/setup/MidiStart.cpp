#include "ui/midi/setup/MidiStart.h"

#include <QLabel>

#include "core/app/Preferences_Module.h"
#include "core/globals/Global_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ports/Module_MIDI.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/midi/backends/MidiBackEnds.h"
#include "ui/midi/setup/MChannelClass.h"
#include "ui/midi/setup/MIDI_IO.h"

namespace vez3::ui {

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
  svc.ShowMidiSetup = [] {
    ShowInFront(&MIDI_IO());
  };
  svc.StartSliderCCITimer = [] { MIDI_IO().SliderCCITimer->setMode(Timer::Single); };
  // A received global dump shows the synthesizer's channel in the open window.
  Global_Module::globalViews().SetSetupChannel = [](int channel) {
    if (MIDI_IO_Exists()) MIDI_IO().MChannel->SetChannel(channel);
  };
  Module_MIDI::MIDI_INITIALIZE();
}

void StopMidi() { Module_MIDI::KILL_MIDI(); }

} // namespace vez3::ui
