// Template files and stores: any content adds whole records of its own kind only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/files/Seq_Module.h"
#include "core/files/VOD_FileL_Module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  Seq_Module::Reset();
  const Bytes content(data, data + size);
  const auto seq = VOD_FileL_Module::Load_Sequencer_Templates(content);
  const auto flt = VOD_FileL_Module::Load_Flt_Templates(content);
  if (seq != Seq_Module::SEQ_COL_count || flt != Seq_Module::FLT_COL_count) std::abort();
  if (VOD_FileL_Module::Save_Sequencer_Templates().size() != 26 + 4096 * static_cast<std::size_t>(seq)) std::abort();
  return 0;
}
