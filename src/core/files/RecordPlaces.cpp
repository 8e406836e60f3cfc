/*
 * Tests 4096-byte records for being programs and picks the place in a file where they stand.
 * ReadsAsProgram decides one image; Count runs such a test, wrapped in a Record, over a place, and
 * Choose weighs the resulting tallies. Judged adds up its counts over successive Add calls and
 * keeps the first failure, which OddText puts into words.
 */
#include "core/files/RecordPlaces.h"

#include "core/model/P3_program.h"
#include "core/params/ValueRanges.h"

namespace vez3::RecordPlaces {

bool ReadsAsProgram(const std::uint8_t *image, std::uint8_t maxCategory) {
  return image[P3_program::kCategory] <= maxCategory && ValueRanges::AllInRange(image);
}

std::string NotAProgram(const std::uint8_t *image, std::uint8_t maxCategory) {
  if (const std::uint8_t c = image[P3_program::kCategory]; c > maxCategory)
    return "its category byte is " + std::to_string(c) + ", above " + std::to_string(maxCategory);
  return ValueRanges::OutOfRange(image);
}

void Judged::Add(const std::uint8_t *images, std::size_t n) {
  // The member count advances with k, so first is an index over all runs added, not within this
  // one.
  for (std::size_t k = 0; k < n; ++k, ++count) {
    const std::uint8_t *image = images + k * kRecord;
    if (image[P3_program::kCategory] > maxCategory) ++categories;
    // The two counts are equal only until a record fails, so the first failure alone is kept:
    // after three good records, a bad fourth sets first to 3.
    if (ReadsAsProgram(image, maxCategory)) ++reading;
    else if (count == reading) first = count, why = NotAProgram(image, maxCategory); // the first that does not
  }
}

std::string Judged::Odd(const std::string &where, const std::string &records) const {
  return OddText(count - reading, count, where, why, records);
}

Record RecordsIn(const std::uint8_t *data, std::size_t size) {
  // Testing at <= size first keeps the unsigned subtraction from wrapping. The lambda holds only
  // the pointer, so the data must outlive it.
  return [data, size](std::size_t at) { return at <= size && kRecord <= size - at && ReadsAsProgram(data + at); };
}

Tally Count(std::size_t at, std::size_t count, const Record &record, std::size_t enough) {
  // The total stays the full count even when counting stops early, so shares are measured against
  // the whole place.
  Tally t{0, count};
  for (std::size_t k = 0; k < count && (enough == 0 || t.reading < enough); ++k)
    if (record && record(at + k * kRecord)) ++t.reading;
  return t;
}

// For 384 records counting stops at 24, since 16 * 24 is no longer below 384. An empty place is
// not said to hold no programs, as 0 < 0 is false.
Tally JudgeHolds(std::size_t at, std::size_t count, const Record &record) {
  // Enough records read once one in sixteen of them does.
  return Count(at, count, record, (count + 15) / 16);
}

std::string NoPrograms(const Tally &t, const std::string &records) {
  if (t.reading == 0) return "it holds no programs: none of " + records + " reads as a program";
  return "it holds no programs: only " + std::to_string(t.reading) + " of " + records +
         (t.reading == 1 ? " reads as a program" : " read as programs");
}

std::string NoPrograms(const Tally &t) {
  return NoPrograms(t, "its " + std::to_string(t.total) + (t.total == 1 ? " record" : " records"));
}

Choice Choose(const std::vector<Place> &places, const Record &record) {
  Choice c;
  if (places.size() == 1 && places[0].byLayout) {
    // The layout's one place, whatever its records hold, unless it holds none.
    c.tallies.push_back(JudgeHolds(places[0].at, places[0].count, record));
    c.none = c.tallies[0].HoldsNoPrograms();
    c.place = c.none ? -1 : 0;
    return c;
  }
  // With no places at all, none stays false.
  c.none = !places.empty();
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Counted until half of them read: then the place reads as programs.
    const Tally t = Count(places[i].at, places[i].count, record, (places[i].count + 1) / 2);
    c.tallies.push_back(t);
    c.none = c.none && t.HoldsNoPrograms();
    if (!t.ReadsAsPrograms()) continue;
    if (c.place >= 0) c.both = true;
    else c.place = static_cast<int>(i);
  }
  // Two places that both read leave no index, so callers must test place before using it.
  if (c.both) c.place = -1;
  return c;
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
