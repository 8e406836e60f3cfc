#pragma once
// Every whole F0 ... F7 message in a stream of bytes, as a listener on the
// wire reads them (slices joined).
#include <vector>

#include "core/model/Bytes.h"

namespace vez3::testing_transfer {

inline std::vector<Bytes> Messages(const Bytes &all) {
  std::vector<Bytes> out;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] != 0xF0) continue;
    std::size_t j = i;
    while (j < all.size() && all[j] != 0xF7) ++j;
    if (j == all.size()) break;
    out.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(i), all.begin() + static_cast<std::ptrdiff_t>(j) + 1);
    i = j;
  }
  return out;
}

} // namespace vez3::testing_transfer
