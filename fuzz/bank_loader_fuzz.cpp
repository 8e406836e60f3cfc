// The bank loader's sources from file bytes: as program dumps and as bank
// data. A load that finds banks lists exactly those; one that finds none
// leaves what was listed before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/files/VOD_FileL_Module.h"
#include "core/transfer/PstLoaderModel.h"
#include "OneIn.h"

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

// A load that finds banks lists them; for a quarter of the inputs one loaded
// bank, chosen by `pick`, shows its 128 programs.
void Loaded(PstLoaderModel &m, bool any, const std::vector<std::int64_t> &before, std::uint8_t pick) {
  const std::vector<std::int64_t> loaded = m.LoadedBanks();
  if (any ? loaded.empty() : loaded != before) std::abort();
  if (!any || pick % 4 != 0) return;
  m.button_Source(loaded[pick / 4 % loaded.size()]);
  if (m.LDRows.size() != 128) std::abort();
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
  const std::uint8_t pick = size > 1 ? data[1] : 0;
  Loaded(m, m.Load_SysexToBanks(msgs, "f", size > 0 ? data[0] % 9 - 1 : -1), before, pick);
  // Bank data, for one short input in 8: the input repeated to a whole bank,
  // or to one program short.
  if (size > 0 && size < 64 && fuzz::OneIn(data, size, 8)) {
    const std::size_t want = Transmit_Support::kProgBankLen - (data[0] & 1 ? 0 : 4096);
    before = m.LoadedBanks();
    const bool any = m.Load_BanksToBanks(BankData(data, size, want), "f", -1);
    if (any != (want == Transmit_Support::kProgBankLen)) std::abort();
    Loaded(m, any, before, pick);
  }
  return 0;
}
