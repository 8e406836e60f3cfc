/*
 * Holds the table of file types that the dialogs go by and matches paths against their extensions.
 * Each accessor returns the address of its entry in one constant table, so the pointers can be
 * kept and compared. The accessors work without _Initialize; only the list behind pAllFileTypes
 * needs it.
 */
#include "core/files/P3_FileTypes.h"

#include <array>
#include <cctype>

namespace vez3 {

// Splits at each ";" and drops empty pieces. For ".vez3b;.syx" the first end is 6, so ".vez3b" is
// taken and the search goes on from 7 to find ".syx". After a trailing ";" start equals the size,
// which find and substr both accept.
std::vector<std::string> FileType::Extensions() const {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= extensions.size()) {
    const auto end = extensions.find(';', start);
    const std::string one = extensions.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!one.empty()) out.push_back(one);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

namespace {
bool EndsWithNoCase(const std::string &text, const std::string &tail) {
  // Must come first, or the subtraction in the loop would wrap below zero for a short text.
  if (tail.size() > text.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + i])) !=
        std::tolower(static_cast<unsigned char>(tail[i])))
      return false;
  return true;
}
} // namespace

// Compares only the end of the path, so ".vez3" does not match "a.vez3b". A type without
// extensions matches nothing.
bool FileType::Matches(const std::string &path) const {
  for (const auto &e : Extensions())
    if (EndsWithNoCase(path, e)) return true;
  return false;
}

namespace P3_FileTypes {

namespace {
// These are indexes into Table, so their order must be that of the entries there; kCount stays
// last because it gives the array its size.
enum { kProgram, kBank, kLibrary, kSysex, kAll, kSeq, kFlt, kArp, kWave, kBanks, kCollection, kCount };

FileType Make(const char *name, const char *extensions, const char *creator = "") {
  FileType t;
  t.name = name;
  t.extensions = extensions;
  t.macCreator = creator;
  return t;
}

const std::array<FileType, kCount> &Table() {
  static const std::array<FileType, kCount> table = {
      Make("Vez 3 Program", ".vez3p"),
      Make("Vez 3 Program Bank", ".vez3b"),
      Make("Vez 3 Program Library", ".vez3l"),
      Make("Raw Sysex Data", ".syx", "PE01"),
      Make("Vez 3 All Banks Data", ".vez3"),
      Make("Vez 3 Sequencer Templates", ".vez3sq"),
      Make("Vez 3 Filter Templates", ".vez3flt"),
      Make("Vez 3 Arp Templates", ".p3arp"),
      Make("Vez 3 Wavetables", ".vez3wt"),
      Make("Vez 3 Banks", ".vez3b;.syx"),
      Make("Vez 3 Bank Collection", ".vez3_banks"),
  };
  return table;
}

std::vector<const FileType *> &All() {
  static std::vector<const FileType *> all;
  return all;
}
} // namespace

void _Initialize() {
  // Keeps a second call from adding the same pointers again.
  if (!All().empty()) return;
  for (const auto &t : Table()) All().push_back(&t);
}

const FileType *P3_SingleProgram() { return &Table()[kProgram]; }
const FileType *P3_ProgramBank() { return &Table()[kBank]; }
const FileType *P3_Library() { return &Table()[kLibrary]; }
const FileType *RawSysex() { return &Table()[kSysex]; }
const FileType *P3_AllData() { return &Table()[kAll]; }
const FileType *Vez3SequencerTemplates() { return &Table()[kSeq]; }
const FileType *Vez3FilterTemplates() { return &Table()[kFlt]; }
const FileType *Vez3ArpTemplates() { return &Table()[kArp]; }
const FileType *Vez3Wavetables() { return &Table()[kWave]; }
const FileType *Vez3Banks() { return &Table()[kBanks]; }
const FileType *BankCollection() { return &Table()[kCollection]; }

const std::vector<const FileType *> &pAllFileTypes() { return All(); }

std::string Filter(const std::vector<const FileType *> &types) {
  std::string out;
  for (const FileType *t : types) {
    if (!t) continue;
    if (!out.empty()) out += ';';
    out += t->name;
  }
  return out;
}

} // namespace P3_FileTypes
} // namespace vez3
