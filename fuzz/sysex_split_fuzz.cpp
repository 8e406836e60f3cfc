// A system-exclusive file: the split keeps whole F0..F7 messages in order, and
// the program dumps go to the bank loader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/files/VOD_FileL_Module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  namespace VOD = VOD_FileL_Module;
  const Bytes content(data, data + size);
  const auto n = VOD::SortSysexFile(content);
  if (n != static_cast<std::int64_t>(VOD::SysexCol.size())) std::abort();
  std::size_t total = 0;
  for (const Bytes &m : VOD::SysexCol) {
    if (m.size() < 2 || m.front() != 0xF0 || m.back() != 0xF7) std::abort();
    for (std::size_t i = 1; i + 1 < m.size(); ++i)
      if (m[i] == 0xF7) std::abort();
    total += m.size();
  }
  if (total > size) std::abort();
  VOD::LoadSysexFileToBanks(content);
  return 0;
}
