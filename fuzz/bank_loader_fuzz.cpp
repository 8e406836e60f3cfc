// The bank loader's sources from file bytes: as program dumps and as bank
// data. A load that finds banks lists exactly those; one that finds none
// leaves what was listed before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/files/VOD_FileL_Module.h"
#include "core/transfer/PstLoaderModel.h"

namespace {

using namespace vez3;

// A whole bank (or one program short) repeating the input, made in a buffer
// kept from one input to the next.
const Bytes &BankData(const std::uint8_t *data, std::size_t size, std::size_t length) {
  static Bytes banks;
  banks.resize(length);
  std::memcpy(banks.data(), data, std::min(size, length));
  for (std::size_t done = size; done < length; done *= 2)
    std::memcpy(banks.data() + done, banks.data(), std::min(done, length - done));
  return banks;
}

void Loaded(PstLoaderModel &m, bool any, const std::vector<std::int64_t> &before) {
  if (any ? m.LoadedBanks().empty() : m.LoadedBanks() != before) std::abort();
  if (!any) return;
  for (std::int64_t b : m.LoadedBanks()) {
    m.button_Source(b);
    if (m.LDRows.size() != 128) std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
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
  std::vector<std::int64_t> before = m.LoadedBanks();
  Loaded(m, m.Load_SysexToBanks(msgs, "f", size > 0 ? data[0] % 9 - 1 : -1), before);
  // Bank data: the input repeated to a whole bank, or to one program short.
  if (size > 0 && size < 64) {
    const std::size_t want = Transmit_Support::kProgBankLen - (data[0] & 1 ? 0 : 4096);
    before = m.LoadedBanks();
    const bool any = m.Load_BanksToBanks(BankData(data, size, want), "f", -1);
    if (any != (want == Transmit_Support::kProgBankLen)) std::abort();
    Loaded(m, any, before);
  }
  return 0;
}
