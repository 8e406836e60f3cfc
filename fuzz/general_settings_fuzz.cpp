// The settings file "vez3pro.ini" read at start-up: any content must load without
// harm and leave every value in its range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/app/Preferences_Module.h"
#include "core/midi/Key_Piano_Module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  static const std::string folder = [] {
    std::string f = "/tmp/vez3-fuzz-general-" + std::to_string(getpid()) + "/";
    std::string cmd = "mkdir -p '" + f + "'";
    if (std::system(cmd.c_str()) != 0) std::abort();
    return f;
  }();
  Preferences_Module::SettingsFolder = folder;
  {
    std::ofstream out(folder + "vez3pro.ini", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  }
  Preferences_Module::Pref_Control[0] = 1;
  Preferences_Module::ReadWriteIni("R");
  const int wheel = Preferences_Module::Pref_Control[0], drag = Preferences_Module::Pref_Control[1];
  if (wheel != 1 && wheel != -1) std::abort();
  if (drag < 0 || drag > 2) std::abort();
  if (Key_Piano_Module::MIDI_CH < 0 || Key_Piano_Module::MIDI_CH > 15) std::abort();
  if (Key_Piano_Module::MIDIVolume < 1 || Key_Piano_Module::MIDIVolume > 127) std::abort();
  return 0;
}
