// The two bank stores read at start-up: any content must load eight full banks
// without harm. Every input goes through both readers' placing of the banks;
// the whole loads of eight banks (and the stores written back) run for one
// input in 256 on the input as it is, and for one odd-led input in 128 with
// the input placed inside the programs of a store in the editor's layout and
// as its play-list section, which must give its four banks whatever its first
// programs hold (the others, as the editor keeps programs, hold programs).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/files/VOD_FileL_Module.h"
#include "core/model/Declaration_Module.h"
#include "OneIn.h"
#include "../tests/support/ProgramImages.h"

namespace {

using namespace vez3;
namespace VOD = VOD_FileL_Module;

void LoadBoth(const Bytes &content) {
  VOD::PreLoad_Factory(content);
  VOD::PreLoad_User(content);
  for (int b = 0; b < 8; ++b)
    for (int p = 0; p < 128; ++p)
      if (!Declaration_Module::P3_PROG[b][p]) std::abort();
  if (VOD::Save_Synth_All_Banks().size() != 2097204 || VOD::Save_Synth_Factory_Banks().size() != 2097178)
    std::abort();
}

// The input at byte 321 of a user store's banks, and its first 320 bytes as
// the store's play-list section of four play lists.
const Bytes &Placed(const Bytes &content) {
  static const Bytes open = VOD::Marker(VOD::kDataOpen), close = VOD::Marker(VOD::kDataClose);
  static const Bytes lists = VOD::Marker(VOD::kPListOpen), listsClose = VOD::Marker(VOD::kPListClose);
  static const std::size_t banks = open.size(), head = banks + VOD::kFourBanks + close.size() + lists.size();
  static Bytes store = [] {
    Bytes s = open;
    const Bytes program = sim::ValuesInRange(Bytes(4096, 0));
    for (std::size_t k = 0; k < VOD::kFourBanks / 4096; ++k) s.insert(s.end(), program.begin(), program.end());
    s.insert(s.end(), close.begin(), close.end());
    s.insert(s.end(), lists.begin(), lists.end());
    s.resize(head + VOD::kPlayListsLen, 0);
    s.insert(s.end(), listsClose.begin(), listsClose.end());
    return s;
  }();
  static const Bytes held(store.begin() + static_cast<std::ptrdiff_t>(banks),
                         store.begin() + static_cast<std::ptrdiff_t>(banks + VOD::kFourBanks));
  static std::size_t placed = 0; // payload bytes the last input wrote
  std::copy_n(held.begin() + 321, placed, store.begin() + static_cast<std::ptrdiff_t>(banks + 321));
  placed = std::min(content.size(), VOD::kFourBanks - 321);
  std::memcpy(store.data() + banks + 321, content.data(), placed);
  std::fill_n(store.begin() + static_cast<std::ptrdiff_t>(head), VOD::kPlayListsLen, 0);
  std::memcpy(store.data() + head, content.data(), std::min(content.size(), VOD::kPlayListsLen));
  return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const Bytes content(data, data + size);
  VOD::FactoryStoreUsable(content);
  VOD::UserStoreUsable(content);
  if (fuzz::OneIn(data, size, 256)) LoadBoth(content);
  if (size > 0 && (data[0] & 1) && fuzz::OneIn(data + 1, size - 1, 128)) {
    const Bytes &store = Placed(content);
    if (!VOD::FactoryStoreUsable(store) || !VOD::UserStoreUsable(store)) std::abort();
    LoadBoth(store);
  }
  return 0;
}
