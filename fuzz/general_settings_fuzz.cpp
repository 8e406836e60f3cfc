// The settings file "vez3pro.ini" read at start-up: any content must load without
// harm and leave every value in its range.
#include "SettingsFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  const std::string folder = fuzz::UseSettingsFolder("general");
  fuzz::WriteInput(folder + "vez3pro.ini", data, size);
  Preferences_Module::Pref_Control[0] = 1;
  Preferences_Module::ReadWriteIni("R");
  fuzz::CheckPreferenceRanges();
  return 0;
}
