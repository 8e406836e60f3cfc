#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Where the program records of a file can stand. A reader finds each record
// where the file's layout puts it, counted from the file's start in whole
// records, its markers checked only at the places the layout gives them.
// Where the sizes do not add up, the layout leaves few places (from the
// start, or after the surplus): a place is taken when the layout alone
// leaves it as the only one, or else when its records, and none of another
// place's, read as programs. Otherwise no record is taken: one taken from
// the wrong place is worse than none.
namespace vez3::RecordPlaces {

inline constexpr std::size_t kRecord = 4096;

// Whether a 4096-byte image reads as a program: its category (byte 341) at
// most 25 and every value the parameter catalogue gives a range within it.
// Its name may hold any byte: a received name keeps every byte it came with.
bool ReadsAsProgram(const std::uint8_t *image);
// Why an image does not read as a program, for the user ("its category byte
// is 30, above 25", "its parameter 11 (SHAPE) is 70, outside 0 to 69");
// empty when it does.
std::string NotAProgram(const std::uint8_t *image);

// A place the records may stand: where the first begins, how many are whole
// there, and whether the layout alone gives it (its markers at their places,
// and no other place left) or only what its records hold can.
struct Place {
  std::size_t at = 0;
  std::size_t count = 0;
  bool byLayout = false;
};

// Whether `count` records from `at` all read as programs.
using Reads = std::function<bool(std::size_t at, std::size_t count)>;

// The place the records are taken from, by the rule above: its index, or -1
// when none is beyond doubt.
int Choose(const std::vector<Place> &places, const Reads &reads);

// Records of data in memory, read as programs.
Reads ReadsIn(const std::uint8_t *data, std::size_t size);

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
