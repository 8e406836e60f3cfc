// Template files and stores: any content adds whole records of its own kind
// only; a file the user's load passes as whole is the one the editor writes
// from what it added, byte for byte (a category above 25 enters as 0). Read
// as the user's load reads it, every record is either taken, reading as a
// program, or told with why. A store gives whole records, and one that is
// not whole and still gives some says what it left out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/files/Seq_Module.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/model/P3_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  Seq_Module::Reset();
  const Bytes content(data, data + size);
  const auto seq = VOD_FileL_Module::Load_Sequencer_Templates(content);
  const auto flt = VOD_FileL_Module::Load_Flt_Templates(content);
  if (seq != Seq_Module::SEQ_COL_count || flt != Seq_Module::FLT_COL_count) std::abort();
  if (VOD_FileL_Module::Save_Sequencer_Templates().size() != 26 + 4096 * static_cast<std::size_t>(seq)) std::abort();
  // Whole as the editor writes it: written back as read, but for the category
  // bytes above 25, which enter as 0.
  const char *open = VOD_FileL_Module::kFltOpen;
  const std::size_t marker = VOD_FileL_Module::Marker(open).size();
  if (size >= std::strlen(open) && std::memcmp(data, open, std::strlen(open)) == 0 &&
      VOD_FileL_Module::TemplateFileProblem(content, open, VOD_FileL_Module::kFltClose).empty()) {
    Bytes expected = content;
    P3_program::RepairCategories(expected.data() + marker, 4096 * static_cast<std::size_t>(flt));
    if (VOD_FileL_Module::Save_Flt_Templates() != expected) std::abort();
  }
  Seq_Module::Reset();
  VOD_FileL_Module::Refused refused;
  const auto taken = VOD_FileL_Module::Load_Flt_Templates(content, nullptr, &refused);
  if (taken + static_cast<std::int64_t>(refused.size()) != flt) std::abort();
  for (std::int64_t i = 0; i < Seq_Module::FLT_COL_count; ++i)
    if (!P3_program::ReadProblem(Seq_Module::FLT_COL[static_cast<std::size_t>(i)].Block().data()).empty())
      std::abort();
  for (const auto &r : refused)
    if (r.second.empty()) std::abort();
  const Bytes records = VOD_FileL_Module::TemplateStoreRecords(content, open, VOD_FileL_Module::kFltClose);
  if (records.size() % 4096 != 0) std::abort();
  const bool whole = VOD_FileL_Module::TemplateStoreProblem(content, open, VOD_FileL_Module::kFltClose).empty();
  if (whole && records.size() != 4096 * static_cast<std::size_t>(flt)) std::abort();
  if (!whole && !records.empty() &&
      VOD_FileL_Module::TemplateStoreLeftOut(content, open, VOD_FileL_Module::kFltClose).empty())
    std::abort();
  return 0;
}
