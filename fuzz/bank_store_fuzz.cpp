// The two bank stores read at start-up: any content must load eight full banks without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/files/VOD_FileL_Module.h"
#include "core/model/Declaration_Module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  namespace VOD = VOD_FileL_Module;
  const Bytes content(data, data + size);
  VOD::PreLoad_Factory(content);
  VOD::PreLoad_User(content);
  if (size > 0 && (data[0] & 1)) {
    // The input placed inside a store of the right size, then around it.
    Bytes store = VOD::Marker(VOD::kDataOpen);
    Bytes payload(VOD::kFourBanks, 0);
    std::copy(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(std::min(size, payload.size())),
              payload.begin() + 321);
    store.insert(store.end(), payload.begin(), payload.end());
    const Bytes close = VOD::Marker(VOD::kDataClose);
    store.insert(store.end(), close.begin(), close.end());
    store.insert(store.end(), content.begin(), content.end());
    VOD::PreLoad_User(store);
    VOD::PreLoad_Factory(store);
  }
  for (int b = 0; b < 8; ++b)
    for (int p = 0; p < 128; ++p)
      if (!Declaration_Module::P3_PROG[b][p]) std::abort();
  if (VOD::Save_Synth_All_Banks().size() != 2097204 || VOD::Save_Synth_Factory_Banks().size() != 2097178)
    std::abort();
  return 0;
}
