// The MIDI settings file read at start-up: any content must load without harm;
// what the editor then writes reads back without a word.
#include "SettingsFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  fuzz::UseSettingsFolder("settings");
  fuzz::WriteInput(Preferences_Module::MIDI_File_Path(), data, size);
  Preferences_Module::ReadWriteMIDI("R");
  (void)Preferences_Module::LineNumber(std::string(reinterpret_cast<const char *>(data), size));
  fuzz::CheckWrittenReadsBack([] { return Preferences_Module::ReadWriteMIDI("W"); },
                             [] { Preferences_Module::ReadWriteMIDI("R"); });
  return 0;
}
