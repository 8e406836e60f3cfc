// The breeding panels' settings files and the X-Y pad's file: any content
// must load without harm; what is taken of it is one whole form from where
// its layout puts it (the start, or after the bytes before it), told unless
// the file is exactly the form; and a record read must write back to 100
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/generators/engine/GeneratParClass.h"
#include "core/generators/engine/PadPresetClass.h"

namespace {
// The bytes the form's reading takes of the file, checked against its layout.
vez3::Bytes Taken(const vez3::Bytes &file, const vez3::GeneratorFiles::Form &form) {
  const vez3::GeneratorFiles::Taken t = vez3::GeneratorFiles::Take(file, form);
  if (t.count == 0) return {};
  if (!t.problem.empty() || (t.from != 0 && t.from + t.count != file.size())) std::abort();
  if (t.count != form.size && t.count != form.longer) std::abort();
  if (file.size() != form.size && t.leftOut.empty()) std::abort();
  return vez3::Bytes(file.begin() + static_cast<std::ptrdiff_t>(t.from),
                     file.begin() + static_cast<std::ptrdiff_t>(t.from + t.count));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  const Bytes file(data, data + size);
  static GeneratParClass engine;
  const Bytes settings = Taken(file, GeneratorFiles::PanelForm());
  for (int code : {77, 88, 0}) (void)engine.Load_Settings_Block(code, settings);
  (void)engine.get_MOMDAD_name();

  // A fresh preset list each input: one kept from input to input grows, which
  // libFuzzer takes for a possible leak and answers with a leak scan per input.
  PadPresetClass presets;
  Bytes record;
  if (PadFile::Read(Taken(file, PadFile::FileForm()), record)) {
    presets.Pad_Add(record);
    presets.Pad_Apply(record, 0);
    if (presets.Pad_Collect().size() != 100) std::abort();
    (void)presets.Par_Pad_XA(), (void)presets.Par_Pad_XB(), (void)presets.Par_Pad_YA(), (void)presets.Par_Pad_YB();
  }
  presets.Pad_Add(Bytes(engine.GF_PADSET.begin(), engine.GF_PADSET.end()));
  (void)presets.CollectXYPresets();
  return 0;
}
