#include "ui/keyboard/KeyboardInstall.h"

#include <QLabel>

#include "core/keyboard/Key_Play_Module.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MidiServices.h"
#include "platform/toolkit/KeyState.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/keyboard/VPiano.h"
#include "ui/midi/setup/StatWin.h"

namespace vez3::ui {

void InstallKeyboard() {
  EditXServices &e = editXServices();
  e.isShortcut = Key_Piano_Module::isShortcut;
  e.NoteKeyHeld = Key_Play_Module::NoteKeyHeld;
  e.PlayNoteOff = Key_Play_Module::PlayNoteOff;

  Key_Play_Module::KeyPlayServices &k = Key_Play_Module::keyPlayServices();
  k.StartReleasePoll = [] {
    if (Single<EditXWindow>::Exists()) EditX().TimerNote().setMode(Timer::Multiple);
  };
  k.ShowStatus = [](const std::string &text) {
    StatWinWindow &w = StatWin();
    w.Stat->setText(QString::fromStdString(text));
    w.Timer1->setMode(Timer::Off);
    w.Timer1->setMode(Timer::Single);
    w.show();
  };
  // Mirroring never creates the window: these run only once it has opened.
  const auto on = [](int note) {
    if (Key_Piano_Module::VPiano_Win && VPiano::Exists()) VPiano::VPiano().NoteON(note);
  };
  const auto off = [](int note) {
    if (Key_Piano_Module::VPiano_Win && VPiano::Exists()) VPiano::VPiano().NoteOFF(note);
  };
  KeyState::Get().FocusLost = Key_Play_Module::SilenceHeldNotes;
  // A key released and struck again before the release poll saw it up: its
  // note ends now, so the new press sounds anew.
  KeyState::Get().Restruck = [](int code) {
    if (Key_Play_Module::NoteKeyHeld(code)) Key_Play_Module::PlayNoteOff(code);
  };
  k.NoteON = on;
  k.NoteOFF = off;
  midiServices().NoteON = on;
  midiServices().NoteOFF = off;
  VPiano::Register();
}

} // namespace vez3::ui
