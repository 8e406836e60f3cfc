// Template files and stores: any content adds whole records of its own kind
// only; a file the user's load passes as whole is the one the editor writes
// from what it added, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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
  const char *open = VOD_FileL_Module::kFltOpen;
  if (size >= std::strlen(open) && std::memcmp(data, open, std::strlen(open)) == 0 &&
      VOD_FileL_Module::TemplateFileProblem(content, open, VOD_FileL_Module::kFltClose).empty() &&
      VOD_FileL_Module::Save_Flt_Templates() != content)
    std::abort();
  return 0;
}
