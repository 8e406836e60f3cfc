// The MIDI settings file read at start-up: any content must load without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/app/Preferences_Module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  static const std::string folder = [] {
    std::string f = "/tmp/vez3-fuzz-settings-" + std::to_string(getpid()) + "/";
    std::string cmd = "mkdir -p '" + f + "'";
    if (std::system(cmd.c_str()) != 0) std::abort();
    return f;
  }();
  Preferences_Module::SettingsFolder = folder;
  {
    std::ofstream out(Preferences_Module::MIDI_File_Path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  }
  Preferences_Module::ReadWriteMIDI("R");
  (void)Preferences_Module::LineNumber(std::string(reinterpret_cast<const char *>(data), size));
  return 0;
}
