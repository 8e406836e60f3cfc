// The breeding panels' settings files and the X-Y pad's file: any content
// must load without harm, and a record read must write back to 100 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/generators/engine/GeneratParClass.h"
#include "core/generators/engine/PadPresetClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  const Bytes file(data, data + size);
  GeneratorFiles::SetStore([&](const std::string &) { return file; }, nullptr);
  static GeneratParClass engine;
  for (int code : {77, 88, 0}) (void)engine.File_Load_Instance(code);
  (void)engine.get_MOMDAD_name();

  // A fresh preset list each input: one kept from input to input grows, which
  // libFuzzer takes for a possible leak and answers with a leak scan per input.
  PadPresetClass presets;
  Bytes record;
  std::string told;
  if (PadFile::File_Load_Pad(record, told)) {
    presets.Pad_Add(record);
    presets.Pad_Apply(record, 0);
    if (presets.Pad_Collect().size() != 100) std::abort();
    (void)presets.Par_Pad_XA(), (void)presets.Par_Pad_XB(), (void)presets.Par_Pad_YA(), (void)presets.Par_Pad_YB();
  }
  presets.Pad_Add(Bytes(engine.GF_PADSET.begin(), engine.GF_PADSET.end()));
  (void)presets.CollectXYPresets();
  return 0;
}
