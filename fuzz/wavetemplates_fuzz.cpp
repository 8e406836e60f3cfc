// A wavetable file or the wavetable store: whatever it holds becomes the
// collection, and saving it and loading the result gives the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/wavetables/WaveTModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  namespace W = WaveTModule;
  W::Reset();
  W::Load_Wave_Templates(Bytes(data, data + size));
  const std::vector<Bytes> loaded = W::WaveSysexCol;
  for (const Bytes &m : loaded)
    if (m.size() < 2 || m.front() != 0xF0 || m.back() != 0xF7) std::abort();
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
