#include "core/params/ValueRanges.h"

#include <vector>

#include "core/params/ParamTable.h"

namespace vez3::ValueRanges {

namespace {

struct Range {
  int offset;
  int high; // the offset of the high byte, -1 for a one-byte value
  int min, max;
};

// The ranges in the table's order, the values with a lowest value above 0
// (tempo, sequence length) first: they tell a record of zeros at once.
std::vector<Range> Build() {
  std::vector<Range> out;
  out.reserve(VEZ3_Module::kParamRowCount);
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < VEZ3_Module::kParamRowCount; ++i) {
      const VEZ3_Module::ParamRow &r = VEZ3_Module::kParamRows[i];
      if ((r.Min > 0) == (pass == 0)) out.push_back({r.xIndex, HighByteOf(r.xIndex), r.Min, r.Max});
    }
  return out;
}

} // namespace

bool AllInRange(const std::uint8_t *image) {
  static const std::vector<Range> ranges = Build();
  for (const Range &r : ranges) {
    const int value = image[r.offset] + (r.high >= 0 ? 256 * image[r.high] : 0);
    if (value < r.min || value > r.max) return false;
  }
  return true;
}

} // namespace vez3::ValueRanges
