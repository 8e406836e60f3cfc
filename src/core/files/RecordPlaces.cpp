#include "core/files/RecordPlaces.h"

#include "core/model/P3_program.h"
#include "core/params/ValueRanges.h"

namespace vez3::RecordPlaces {

bool ReadsAsProgram(const std::uint8_t *image) {
  return image[P3_program::kCategory] <= P3_program::kCategoryMax && ValueRanges::AllInRange(image);
}

std::string NotAProgram(const std::uint8_t *image) {
  if (const std::uint8_t c = image[P3_program::kCategory]; c > P3_program::kCategoryMax)
    return "its category byte is " + std::to_string(c) + ", above 25";
  return ValueRanges::OutOfRange(image);
}

int Choose(const std::vector<Place> &places, const Reads &reads) {
  if (places.size() == 1 && places[0].byLayout) return 0;
  int reading = -1;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i].count == 0 || !reads || !reads(places[i].at, places[i].count)) continue;
    if (reading >= 0) return -1; // two places read as programs: which is not told
    reading = static_cast<int>(i);
  }
  return reading;
}

Reads ReadsIn(const std::uint8_t *data, std::size_t size) {
  return [data, size](std::size_t at, std::size_t count) {
    if (at > size || count > (size - at) / kRecord) return false;
    for (std::size_t k = 0; k < count; ++k)
      if (!ReadsAsProgram(data + at + k * kRecord)) return false;
    return true;
  };
}

std::string ByteCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

std::string WholePrograms(std::size_t n) {
  return n == 1 ? std::string("one whole program") : std::to_string(n) + " whole programs";
}

std::string OddText(std::size_t odd, std::size_t total, const std::string &where, const std::string &why,
                    const std::string &records) {
  if (odd == 0) return {};
  const std::string of = " of its " + std::to_string(total) + " " + records;
  const std::string first = where + ": " + why;
  return odd == 1 ? "1" + of + " does not read as a program (" + first + ")"
                  : std::to_string(odd) + of + " do not read as programs (the first, " + first + ")";
}

} // namespace vez3::RecordPlaces
