// A wavetable file (Load Wavetables): its messages become the
// collection only when every one is whole (framed, 7-bit data) and one is a
// wavetable, else nothing changes; saving it and loading the result gives the
// same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/midi/SysexCheck.h"
#include "core/wavetables/WaveTModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  namespace W = WaveTModule;
  W::Reset();
  const bool refused = !W::Load_Wave_Templates(Bytes(data, data + size)).empty();
  const std::vector<Bytes> loaded = W::WaveSysexCol;
  if (refused != loaded.empty()) std::abort();
  for (const Bytes &m : loaded)
    if (!SysexCheck::Framing(m).empty()) std::abort();
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    const auto index = static_cast<std::int64_t>(i + 1);
    W::get_Wave_Slot(index);
    W::get_Wave_Name(index);
    W::setWAVE_Name(index, "Fuzzed");
    if (W::WaveSysexCol[i].size() != loaded[i].size()) std::abort();
  }
  const std::vector<Bytes> edited = W::WaveSysexCol;
  W::Load_Wave_Templates(W::Save_Wave_Templates());
  if (W::WaveSysexCol != edited) std::abort();
  return 0;
}
