// The bank loader's sources from file bytes: as program dumps and as bank data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/files/VOD_FileL_Module.h"
#include "core/transfer/PstLoaderModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  const Bytes content(data, data + size);
  Transmit_Support::BankSet set;
  PstLoaderModel m{set};
  // Dumps: the input split as a file would be, and the input as one message
  // stretched to a dump's length.
  VOD_FileL_Module::SortSysexFile(content);
  std::vector<Bytes> msgs = VOD_FileL_Module::SysexCol;
  if (size >= 6) {
    Bytes one = content;
    one.resize(4695, 0);
    msgs.push_back(one);
  }
  const bool any = m.Load_SysexToBanks(msgs, "f", size > 0 ? data[0] % 9 - 1 : -1);
  if (any != !m.LoadedBanks().empty()) std::abort();
  for (std::int64_t b : m.LoadedBanks()) {
    m.button_Source(b);
    if (m.LDRows.size() != 128) std::abort();
  }
  // Bank data: the input repeated to a whole bank, or to one program short.
  if (size > 0 && size < 64) {
    const std::size_t want = Transmit_Support::kProgBankLen - (data[0] & 1 ? 0 : 4096);
    Bytes banks(want);
    for (std::size_t i = 0; i < want; ++i) banks[i] = data[i % size];
    if (m.Load_BanksToBanks(banks, "f", -1) != (want == Transmit_Support::kProgBankLen)) std::abort();
  }
  return 0;
}
