#pragma once
// Shared by the fuzz targets of the settings files: each input is written as
// a settings file in a folder of this fuzzing run and then read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/app/Preferences_Module.h"
#include "core/midi/Key_Piano_Module.h"

namespace fuzz {

// A folder of this run for the settings files, made once; it becomes the
// settings folder the readers look in.
inline std::string UseSettingsFolder(const char *tag) {
  static const std::string folder = [tag] {
    const std::string f = "/tmp/vez3-fuzz-" + std::string(tag) + "-" + std::to_string(getpid()) + "/";
    std::error_code error;
    std::filesystem::create_directories(f, error);
    if (error) std::abort();
    return f;
  }();
  vez3::Preferences_Module::SettingsFolder = folder;
  return folder;
}

// A file the reader cannot take is kept aside as "<path>.bad" and told: the
// last input's is removed, and its message dropped, so every input is read
// alike and nothing grows from one input to the next.
inline void WriteInput(const std::string &path, const uint8_t *data, size_t size) {
  std::error_code error;
  std::filesystem::remove(path + ".bad", error);
  (void)vez3::Preferences_Module::TakeReadReports();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
}

// After a general or preferences file was read: whatever it held, the wheel,
// the knob drag, the channel and the note velocity are within their ranges.
inline void CheckPreferenceRanges() {
  using namespace vez3;
  const int wheel = Preferences_Module::Pref_Control[0], drag = Preferences_Module::Pref_Control[1];
  if (wheel != 1 && wheel != -1) std::abort();
  if (drag < 0 || drag > 2) std::abort();
  if (Key_Piano_Module::MIDI_CH < 0 || Key_Piano_Module::MIDI_CH > 15) std::abort();
  if (Key_Piano_Module::MIDIVolume < 1 || Key_Piano_Module::MIDIVolume > 127) std::abort();
}

// The file the reader took is written as the editor writes it, and read
// again: without a word, whatever the input held.
template <class Write, class Read> void CheckWrittenReadsBack(Write write, Read read) {
  (void)vez3::Preferences_Module::TakeReadReports();
  if (!write()) std::abort();
  read();
  if (!vez3::Preferences_Module::TakeReadReports().empty()) std::abort();
}

} // namespace fuzz
