// The settings file "vez3pro.ini" read at start-up: any content must load without
// harm and leave every value in its range; what the editor then writes reads
// back without a word.
#include "SettingsFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  const std::string folder = fuzz::UseSettingsFolder("general");
  fuzz::WriteInput(folder + "vez3pro.ini", data, size);
  Preferences_Module::Pref_Control[0] = 1;
  Preferences_Module::ReadWriteIni("R");
  fuzz::CheckPreferenceRanges();
  fuzz::CheckWrittenReadsBack([] { return Preferences_Module::ReadWriteIni("W"); },
                             [] { Preferences_Module::ReadWriteIni("R"); });
  return 0;
}
