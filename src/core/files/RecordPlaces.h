#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Where the program records of a file can stand, and whether they are
// programs. A reader finds each record where the file's layout puts it,
// counted from the file's start in whole records, its markers checked only at
// the places the layout gives them. What the records hold is judged over the
// whole place they stand in, never record by record: a place reads as
// programs when at least half of its records do, and holds no programs when
// fewer than one in sixteen do (random bytes give none). A place the layout
// alone gives (the sizes add up) is taken whatever its records hold, unless it
// holds no programs. Where the sizes do not add up, the layout leaves few
// places (from the start, or after the surplus): the one that reads as
// programs is taken when the other does not; otherwise no record is taken, as
// one taken from the wrong place is worse than none.
namespace vez3::RecordPlaces {

inline constexpr std::size_t kRecord = 4096;

// Whether a 4096-byte image reads as a program: its category (byte 341) at
// most 25 (a library record's at most 30, the slots it files records in) and
// every value the parameter catalogue gives a range within it. Its name may
// hold any byte: a received name keeps every byte it came with.
bool ReadsAsProgram(const std::uint8_t *image, std::uint8_t maxCategory = 25);
// Why an image does not read as a program, for the user ("its category byte
// is 30, above 25", "its parameter 11 (SHAPE) is 70, outside 0 to 69");
// empty when it does.
std::string NotAProgram(const std::uint8_t *image, std::uint8_t maxCategory = 25);

// How many of a place's records read as programs.
struct Tally {
  std::size_t reading = 0, total = 0;
  bool ReadsAsPrograms() const { return total > 0 && 2 * reading >= total; }
  bool HoldsNoPrograms() const { return 16 * reading < total; }
};
// Whether the record at byte `at` reads as a program (false where it cannot
// be read).
using Record = std::function<bool(std::size_t at)>;
// The records of data in memory.
Record RecordsIn(const std::uint8_t *data, std::size_t size);
// The `count` records from `at` counted, until `enough` of them read (the
// tally then says so many); every one of them when `enough` is 0.
Tally Count(std::size_t at, std::size_t count, const Record &record, std::size_t enough = 0);
// Whether the `count` records from `at` hold no programs, counting only as
// far as it takes to tell.
Tally JudgeHolds(std::size_t at, std::size_t count, const Record &record);
// Why a place holds no programs, for the user: "it holds no programs: none
// of its 384 records reads as a program" ("only 3 of ..."); `records` names
// them ("its 384 records").
std::string NoPrograms(const Tally &t, const std::string &records);
std::string NoPrograms(const Tally &t);

// Records read one run after another, judged: how many read as programs, the
// first that does not and why, and how many have a category byte above
// `maxCategory` (25: the editor reads such a program's as 0).
struct Judged {
  std::uint8_t maxCategory = 25;
  std::size_t count = 0, reading = 0, categories = 0;
  std::size_t first = 0; // the first that does not read as a program
  std::string why;
  // `n` whole 4096-byte images more.
  void Add(const std::uint8_t *images, std::size_t n);
  Tally Tallied() const { return {reading, count}; }
  // OddText of those that do not read, `where` naming the first of them.
  std::string Odd(const std::string &where, const std::string &records = "programs") const;
};

// A place the records may stand: where the first begins, how many are whole
// there, and whether the layout alone gives it (its markers at their places,
// and no other place left) or only what its records hold can.
struct Place {
  std::size_t at = 0;
  std::size_t count = 0;
  bool byLayout = false;
};

// The place the records are taken from, by the rule above: its index, or -1
// when none is; then `both` when two places read as programs (which is not
// told), and `none` when every place holds no programs. `tallies` gives what
// was counted of each place (as far as it took to tell).
struct Choice {
  int place = -1;
  bool both = false;
  bool none = false;
  std::vector<Tally> tallies;
};
Choice Choose(const std::vector<Place> &places, const Record &record);

// "1 byte", "100 bytes".
std::string ByteCount(std::size_t n);
// "one whole program", "300 whole programs".
std::string WholePrograms(std::size_t n);

// What a reader says of the records among `total` that do not read as
// programs, `where` naming the first of them and `why` telling why:
// "1 of its 384 programs does not read as a program (program 5 of bank "A":
// its category byte is 30, above 25)", "36 of its 99 templates do not read as
// programs (the first, template 3: ...)". `records` names what the file holds,
// in the plural. Empty when `odd` is 0.
std::string OddText(std::size_t odd, std::size_t total, const std::string &where, const std::string &why,
                    const std::string &records = "programs");

} // namespace vez3::RecordPlaces
