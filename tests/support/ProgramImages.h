#pragma once
// Program images as the editor keeps them, for tests whose programs are read
// as programs (template files): every value that the parameter catalogue
// gives a range lies within it. Header only: the core's tests use it too.
#include <cstddef>
#include <cstdint>

#include "core/model/Bytes.h"
#include "core/params/ParamTable.h"
#include "core/params/ValueRanges.h"

namespace vez3::sim {

// Every ranged value of the image set within its range, to a value that
// differs with `seed`; the other bytes stay.
inline Bytes ValuesInRange(Bytes image, int seed = 0) {
  for (std::size_t i = 0; i < VEZ3_Module::kParamRowCount; ++i) {
    const VEZ3_Module::ParamRow &r = VEZ3_Module::kParamRows[i];
    const int value = r.Min + seed % (r.Max - r.Min + 1);
    image[static_cast<std::size_t>(r.xIndex)] = static_cast<std::uint8_t>(value & 0xFF);
    if (const int high = ValueRanges::HighByteOf(r.xIndex); high >= 0)
      image[static_cast<std::size_t>(high)] = static_cast<std::uint8_t>(value >> 8);
  }
  return image;
}

} // namespace vez3::sim
