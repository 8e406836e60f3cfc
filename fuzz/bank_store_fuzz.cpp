// The two bank stores read at start-up: any content must load eight full banks
// without harm. Every input goes through both readers' choice of the Data
// section and the play-list section; the whole loads of eight banks (and the
// stores written back) run for one input in 256 on the input as it is, and for
// one odd-led input in 128 with the input placed inside a store of the right
// size, built in a buffer kept from one input to the next.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/files/VOD_FileL_Module.h"
#include "core/model/Declaration_Module.h"
#include "OneIn.h"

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

// The input at byte 321 of a right-sized Data section, then again after it.
const Bytes &Placed(const Bytes &content) {
  static const Bytes open = VOD::Marker(VOD::kDataOpen), close = VOD::Marker(VOD::kDataClose);
  static const std::size_t head = open.size() + VOD::kFourBanks + close.size();
  static Bytes store = [] {
    Bytes s = open;
    s.resize(open.size() + VOD::kFourBanks, 0);
    s.insert(s.end(), close.begin(), close.end());
    return s;
  }();
  static std::size_t placed = 0; // payload bytes the last input wrote
  std::fill_n(store.begin() + static_cast<std::ptrdiff_t>(open.size() + 321), placed, 0);
  placed = std::min(content.size(), VOD::kFourBanks - 321);
  std::memcpy(store.data() + open.size() + 321, content.data(), placed);
  store.resize(head);
  store.insert(store.end(), content.begin(), content.end());
  return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const Bytes content(data, data + size);
  const bool factory = VOD::FactoryStoreUsable(content), user = VOD::UserStoreUsable(content);
  if (factory && !user) std::abort(); // a factory store's section is a user store's too
  const Bytes lists = VOD::GET_DATA_FROM_FILE(VOD::Marker(VOD::kPListOpen), VOD::Marker(VOD::kPListClose), content);
  if (lists.size() > size) std::abort();
  if (fuzz::OneIn(data, size, 256)) LoadBoth(content);
  if (size > 0 && (data[0] & 1) && fuzz::OneIn(data + 1, size - 1, 128)) {
    const Bytes &store = Placed(content);
    if (!VOD::FactoryStoreUsable(store) || !VOD::UserStoreUsable(store)) std::abort();
    LoadBoth(store);
  }
  return 0;
}
