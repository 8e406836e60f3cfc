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

int ValueAt(const std::uint8_t *image, const Range &r) {
  return image[r.offset] + (r.high >= 0 ? 256 * image[r.high] : 0);
}

const std::vector<Range> &Ranges() {
  static const std::vector<Range> ranges = Build();
  return ranges;
}

bool InRange(const std::uint8_t *image, const Range &r) {
  const int value = ValueAt(image, r);
  return value >= r.min && value <= r.max;
}

// The first range of the image's values that its value lies outside; none
// when every value lies in its range.
const Range *FirstOutside(const std::uint8_t *image) {
  for (const Range &r : Ranges())
    if (!InRange(image, r)) return &r;
  return nullptr;
}

} // namespace

Outside CountOutside(const std::uint8_t *image) {
  Outside out;
  out.of = Ranges().size();
  for (const Range &r : Ranges()) out.count += InRange(image, r) ? 0 : 1;
  return out;
}

bool AllInRange(const std::uint8_t *image) { return FirstOutside(image) == nullptr; }

std::string OutOfRange(const std::uint8_t *image) {
  const Range *r = FirstOutside(image);
  if (!r) return {};
  const char *caption = "";
  for (std::size_t i = 0; i < VEZ3_Module::kParamRowCount; ++i)
    if (VEZ3_Module::kParamRows[i].xIndex == r->offset) caption = VEZ3_Module::kParamRows[i].Caption;
  return "its parameter " + std::to_string(r->offset) + " (" + caption + ") is " + std::to_string(ValueAt(image, *r)) +
         ", outside " + std::to_string(r->min) + " to " + std::to_string(r->max);
}

} // namespace vez3::ValueRanges
