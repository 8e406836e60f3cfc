#pragma once
// The editor's MIDI over the recording MIDI system, as the widget tests use
// it: one synthesizer "Vez 3:MIDI 1" whose ports are the choice saved in the
// MIDI settings file of a folder, opened the way start-up opens them.
#include <cstdint>
#include <string>

namespace vez3 {
class RecordingMidiSystem;
namespace ui {
class EditXWindow;
}
} // namespace vez3

namespace vez3::sim {

struct RecordingSynth {
  RecordingMidiSystem *sys = nullptr;
  std::uint32_t out = 0; // the synthesizer's input: what the editor sends
  std::uint32_t in = 0;  // the synthesizer's output: what the editor receives
};

// Installs the recording system, saves the port choice in `settingsFolder`
// and starts MIDI; `sys` stays null when the settings file could not be written.
RecordingSynth StartRecordingSynth(const std::string &settingsFolder);

// The main window shown at 1024 x 670 (plus its menu bar) with its opening
// timers off, so nothing is requested behind a test's back.
ui::EditXWindow *ShowQuietEditor();

} // namespace vez3::sim
