// Template files and stores: any content adds the templates its layout gives
// and no others, each as it stands, every byte kept: whole records where the
// reading says they stand. A file whole as the editor writes it is written
// back byte for byte. A content that is not whole is either refused with a
// reason or taken with what was left out said; one the user's load takes is
// one the store's reading takes too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/files/Seq_Module.h"
#include "core/files/VOD_FileL_Module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  namespace VOD = VOD_FileL_Module;
  using Form = VOD::TemplateReading::Form;
  Seq_Module::Reset();
  const Bytes content(data, data + size);
  const auto seq = VOD::Load_Sequencer_Templates(content);
  const auto flt = VOD::Load_Flt_Templates(content);
  if (seq != Seq_Module::SEQ_COL_count || flt != Seq_Module::FLT_COL_count) std::abort();
  if (VOD::Save_Sequencer_Templates().size() != 26 + 4096 * static_cast<std::size_t>(seq)) std::abort();

  const char *open = VOD::kFltOpen, *close = VOD::kFltClose;
  const VOD::TemplateReading r = VOD::ReadTemplates(content, open, close);
  if (r.count != static_cast<std::size_t>(flt)) std::abort();
  if (r.before > r.count || r.from + 4096 * r.before > size) std::abort();
  if (r.count > r.before && r.resume + 4096 * (r.count - r.before) > size) std::abort();
  if (r.count > r.before && r.resume < r.from + 4096 * r.before) std::abort();
  // The templates taken are the content's bytes where the reading puts them.
  Bytes records(content.begin() + static_cast<std::ptrdiff_t>(r.from),
                content.begin() + static_cast<std::ptrdiff_t>(r.from + 4096 * r.before));
  if (r.count > r.before)
    records.insert(records.end(), content.begin() + static_cast<std::ptrdiff_t>(r.resume),
                   content.begin() + static_cast<std::ptrdiff_t>(r.resume + 4096 * (r.count - r.before)));
  const Bytes saved = VOD::Save_Flt_Templates();
  if (records != VOD::TemplateRecords(content, open, close)) std::abort();
  if (!std::equal(records.begin(), records.end(), saved.begin() + 13)) std::abort();
  if (r.form == Form::Whole && (r.from != 13 || size != 26 + 4096 * r.count)) std::abort();
  if (r.form == Form::Whole && saved != content) std::abort();
  (void)VOD::OddTemplates(records);
  if ((r.form == Form::NotWhole || r.form == Form::NoTemplates) && r.count != 0) std::abort();

  // The words: a whole one says nothing; any other is refused with a reason,
  // or says what it left out and what it is.
  const VOD::TemplateWords w = VOD::TemplateStoreWords(content, open, close);
  if (r.form == Form::Whole && !(w.problem.empty() && w.leftOut.empty() && w.how.empty())) std::abort();
  if (r.form != Form::Whole && w.problem.empty() == (w.leftOut.empty() || w.how.empty())) std::abort();
  if (!w.problem.empty() && r.count != 0) std::abort();
  const std::string refused = VOD::TemplateFileProblem(content, open, close);
  if (refused.empty() && r.form != Form::Whole && r.form != Form::Cut) std::abort();
  if (refused.empty() != w.problem.empty() && r.form != Form::BytesAfter && r.form != Form::BytesBefore &&
      r.form != Form::BytesInside)
    std::abort();
  return 0;
}
