// A bank file: any content gives whole 4096-byte programs or is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/files/VOD_FileL_Module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  const Bytes content(data, data + size);
  Bytes images;
  const bool taken = VOD_FileL_Module::Load_Bank_File(content, images);
  if (images.size() % 4096 != 0 || images.size() > 128 * 4096 || (!taken && !images.empty())) std::abort();
  // The input repeated to 128 messages.
  if (size > 0 && size < 64) {
    Bytes many;
    for (int i = 0; i < 128; ++i) many.insert(many.end(), content.begin(), content.end());
    VOD_FileL_Module::Load_Bank_File(many, images);
    if (images.size() % 4096 != 0) std::abort();
  }
  return 0;
}
