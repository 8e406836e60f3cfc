// The settings file "vez3rf.ini" read at start-up: any content must load without
// harm and leave every value in its range; what the editor then writes reads
// back without a word.
#include "SettingsFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  const std::string folder = fuzz::UseSettingsFolder("preferences");
  fuzz::WriteInput(folder + "vez3rf.ini", data, size);
  Preferences_Module::Pref_Control[0] = 1;
  Preferences_Module::ReadWrite_PREF(true);
  fuzz::CheckPreferenceRanges();
  fuzz::CheckWrittenReadsBack([] { return Preferences_Module::ReadWrite_PREF(false); },
                             [] { Preferences_Module::ReadWrite_PREF(true); });
  return 0;
}
