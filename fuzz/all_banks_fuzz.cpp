// An all-banks file: only a Data section of an accepted length reaches the bank loader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/files/FileServices.h"
#include "core/files/VOD_FileL_Module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  static std::size_t handed = 0;
  fileServices().Load_BanksToBanks = [](const Bytes &d, const std::string &, int) { handed = d.size(); };
  handed = 0;
  const bool loaded = VOD_FileL_Module::Load_Synth_All(Bytes(data, data + size));
  if (loaded != (handed == 2097152 || handed == 405504)) std::abort();
  return 0;
}
