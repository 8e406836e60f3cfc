// The wavetable store as the Wavetables window reads it when it opens: what
// it takes is whole messages that stand in the store, in order; a store is
// kept aside byte for byte exactly when something of it was left out or
// nothing could be taken, and told then only; and the store the quit then
// writes, the next opening takes back without a word, the same entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/files/NewRejModule.h"
#include "core/midi/SysexCheck.h"
#include "core/wavetables/WaveTModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  namespace W = WaveTModule;
  namespace fs = std::filesystem;
  static const std::string folder = [] {
    char name[] = "/tmp/wavestore-fuzz-XXXXXX";
    return std::string(mkdtemp(name));
  }();
  NewRejModule::SetPreferencesFolder(folder);
  const std::string path = NewRejModule::PREFER_FOLDER() + W::kStoreName;
  fs::remove(path + ".bad");
  const Bytes store(data, data + size);
  if (!NewRejModule::Save_PREFER(W::kStoreName, store)) std::abort();

  W::Reset();
  const std::string told = W::PreLoad_Lib();
  const Bytes taken = W::Save_Wave_Templates();
  for (const Bytes &m : W::WaveSysexCol)
    if (!SysexCheck::Framing(m).empty()) std::abort();
  auto at = store.begin();
  for (const Bytes &m : W::WaveSysexCol) {
    at = std::search(at, store.end(), m.begin(), m.end());
    if (at == store.end()) std::abort();
    at += static_cast<std::ptrdiff_t>(m.size());
  }
  const bool whole = taken == store;
  if (told.empty() != whole) std::abort();
  if (!whole && (fs::exists(path) || NewRejModule::Load_PREFER(std::string(W::kStoreName) + ".bad") != store))
    std::abort();

  if (!W::PreSave_Lib()) std::abort();
  W::Reset();
  if (!W::PreLoad_Lib().empty() || W::Save_Wave_Templates() != taken) std::abort();
  return 0;
}
