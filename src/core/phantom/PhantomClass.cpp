#include "core/phantom/PhantomClass.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <system_error>

#include "core/app/Hooks.h"
#include "core/files/FileH.h"
#include "core/files/FileServices.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"
#include "core/files/NewRejModule.h"
#include "core/files/P3_FileTypes.h"
#include "core/files/RecordPlaces.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/files/WholeFile.h"
#include "core/app/ShippedData.h"
#include "core/banks/Bank_Module.h"
#include "core/keyboard/Key_Play_Module.h"
#include "core/menus/BankNames.h"
#include "core/menus/ModPop.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Call.h"
#include "core/midi/Declarations.h"
#include "core/midi/ModuleNew.h"
#include "core/midi/SysexCheck.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/model/SendPrograms.h"
#include "core/model/SlotEdits.h"
#include "core/params/ValueRanges.h"
#include "core/transfer/BankClass.h"
#include "core/transfer/Transmit_Support.h"

namespace vez3 {

namespace FileH {
std::unique_ptr<PhantomClass> PhC;
}

namespace {

PhantomServices &Services() {
  static PhantomServices s;
  return s;
}

constexpr std::size_t kImage = 4096;
constexpr std::size_t kDumpLen = kProgramDumpSize;
constexpr std::size_t kSysexBank = 128 * kDumpLen; // 600960

std::string Num3(std::int64_t n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%03lld", static_cast<long long>(n));
  return buf;
}

std::string Trim(const std::string &s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Name texts of programs that may hold no block, as shown.
// A bank's name as shown.
std::string Shown(const std::string &name) { return P3_program::TextOfName(name); }
std::string NameOf(const P3_program &p) { return p.HasBlock() ? P3_program::NameText(p.Name()) : std::string(); }
std::string TrimOf(const P3_program &p) { return p.HasBlock() ? P3_program::NameText(p.trimName()) : std::string(); }
std::string CategoryOf(P3_program &p) { return p.Size() > P3_program::kCategory ? p.Category() : std::string(); }

bool Complete(const P3_program *p) { return p && p->Size() == kImage; }

Bytes InitialImage() {
  P3_program p;
  p.INITIALIZE();
  return p.Size() == kImage ? p.GetData() : Bytes();
}

void Message(const std::string &text) {
  if (Services().ShowMessage) Services().ShowMessage(text);
  else Call(Declaration_Module::services().ShowMessage, text);
}

std::string BaseName(const std::string &path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

PhantomServices &phantomServices() { return Services(); }
VEZ3_REGISTER_HOOKS("PhantomServices", phantomServices());
void ResetPhantomServices() { Services() = PhantomServices{}; }

// ---- the file format ---------------------------------------------------------

namespace PhantomFile {

namespace {

constexpr std::size_t kNone = std::size_t(-1);
constexpr std::size_t kRecords = kBankLen / kImage; // 128

// Reads n bytes at pos into out; false when it cannot.
using ReadAt = std::function<bool(std::size_t pos, std::size_t n, std::uint8_t *out)>;

ReadAt InMemory(const Bytes &content) {
  return [&content](std::size_t pos, std::size_t n, std::uint8_t *out) {
    if (pos > content.size() || n > content.size() - pos) return false;
    std::memcpy(out, content.data() + pos, n);
    return true;
  };
}

ReadAt InFile(std::FILE *f) {
  return [f](std::size_t pos, std::size_t n, std::uint8_t *out) {
    return f && std::fseek(f, long(pos), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
  };
}

// The names part: each name with CR and LF as blanks, then CR LF.
Bytes NamesPart(std::size_t banks, const std::vector<std::string> &names) {
  Bytes out;
  for (std::size_t i = 0; i < banks; ++i) {
    const std::string name = i < names.size() ? names[i] : std::string();
    for (char ch : name) out.push_back(ch == '\r' || ch == '\n' ? ' ' : static_cast<std::uint8_t>(ch));
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

// The pieces of the file, in order: the banks, the marker, the names part.
std::vector<std::span<const std::uint8_t>> Pieces(const std::vector<Bytes> &banks, const Bytes &names) {
  std::vector<std::span<const std::uint8_t>> pieces;
  pieces.reserve(banks.size() + 2);
  for (const Bytes &b : banks) pieces.emplace_back(b);
  pieces.emplace_back(reinterpret_cast<const std::uint8_t *>(kMarker), kMarkerLen);
  pieces.emplace_back(names);
  return pieces;
}

std::string Joined(const std::string &a, const std::string &b) { return a.empty() ? b : b.empty() ? a : a + "; " + b; }

std::string BankText(std::size_t n) { return n == 1 ? std::string("one bank") : std::to_string(n) + " banks"; }
std::string NamedText(std::size_t n) {
  return n == 1 ? std::string("its one named bank") : "its " + std::to_string(n) + " named banks";
}
std::string AtByte(std::size_t at) { return at == 0 ? std::string("its first byte") : "byte " + std::to_string(at); }

// The names of n banks from the names part: a name ends at CR and the byte
// after the CR is skipped; an empty name, and a bank without a name line,
// reads "BANK n".
std::vector<std::string> ReadNames(const std::uint8_t *part, std::size_t length, std::size_t n) {
  std::vector<std::string> names;
  names.reserve(n);
  std::size_t start = 0;
  for (std::size_t i = 0; i < length && names.size() < n; ++i) {
    if (part[i] != '\r') continue;
    std::string name(part + start, part + i);
    if (name.empty()) name = "BANK " + std::to_string(names.size() + 1);
    names.push_back(std::move(name));
    start = i + 2;
    i = start - 1;
  }
  while (names.size() < n) names.push_back("BANK " + std::to_string(names.size() + 1));
  return names;
}

// The name lines at the start of a names part, as the editor writes them (a
// name free of CR and LF, then CR LF), and the bytes after them.
struct NameLines {
  std::size_t lines = 0;
  std::size_t after = 0;
};
NameLines CountNameLines(const std::uint8_t *part, std::size_t length) {
  NameLines n;
  std::size_t at = 0;
  while (at < length) {
    const std::uint8_t *end =
        std::find_if(part + at, part + length, [](std::uint8_t c) { return c == '\r' || c == '\n'; });
    const std::size_t pos = std::size_t(end - part);
    if (pos + 1 >= length || part[pos] != '\r' || part[pos + 1] != '\n') break;
    ++n.lines;
    at = pos + 2;
  }
  n.after = length - at;
  return n;
}

// The records of `banks` banks from byte `first`, judged. False when a bank
// cannot be read.
bool JudgeBanks(const ReadAt &readAt, std::size_t first, std::size_t banks, RecordPlaces::Judged &judged) {
  Bytes bank(kBankLen);
  for (std::size_t b = 0; b < banks; ++b) {
    if (!readAt(first + b * kBankLen, kBankLen, bank.data())) return false;
    judged.Add(bank.data(), kRecords);
  }
  return true;
}

// The records of a file, each read where it stands.
RecordPlaces::Record RecordsAt(const ReadAt &readAt) {
  auto image = std::make_shared<Bytes>(kImage);
  return [readAt, image](std::size_t at) {
    return readAt(at, kImage, image->data()) && RecordPlaces::ReadsAsProgram(image->data());
  };
}

// What a reader says of the records judged that do not read as programs,
// the first named by its place in its bank and the bank's name.
std::string OddClause(const RecordPlaces::Judged &judged, const std::vector<std::string> &names) {
  const std::size_t bank = judged.first / kRecords, program = judged.first % kRecords;
  const std::string where =
      "program " + std::to_string(program + 1) +
      (names.empty() ? std::string()
                     : " of bank " + (bank < names.size() ? "\"" + P3_program::TextOfName(names[bank]) + "\""
                                                          : std::to_string(bank + 1)));
  return judged.Odd(where);
}

// "the 384 records of its 3 banks": the records a file gives from one place.
std::string RecordsOf(std::size_t banks, const char *whole = "") {
  return "the " + std::to_string(banks * kRecords) + " records of " +
         (banks == 1 ? "its one " + std::string(whole) + "bank" : "its " + std::to_string(banks) + " " + whole + "banks");
}

// Where "endofbanks" stands: at a bank boundary, where the editor writes it
// (the last such place: program bytes that spell it earlier cut nothing), or,
// for a file whose banks end elsewhere, right before the bank names that end
// the file: a place followed by name lines as the editor writes them (a name
// free of CR and LF, then CR LF), as many as the banks before it, give or take
// less than one bank. One followed by those names to the file's very end is
// taken over one followed by other bytes after them; of several such, the
// first: a name inside a program ("endofbanks" and CR LF) is followed by more
// lines than there are banks before it, or by bytes that are no name lines,
// and a bank name that holds the marker stands after the marker itself.
struct Marker {
  std::size_t at = kNone;
  bool boundary = false;
};

// How far from a file's end the marker of a file whose banks end off a bank
// boundary is looked for: the names of some thousands of banks.
constexpr std::size_t kNamesLook = 1 << 20;

Marker FindMarker(std::size_t size, std::size_t bankLen, const ReadAt &readAt) {
  Marker m;
  if (size < bankLen + kMarkerLen) return m;
  std::uint8_t here[kMarkerLen];
  for (std::size_t k = (size - kMarkerLen) / bankLen; k >= 1; --k)
    if (readAt(k * bankLen, kMarkerLen, here) && std::memcmp(here, kMarker, kMarkerLen) == 0) {
      m.at = k * bankLen;
      m.boundary = true;
      return m;
    }
  // Off the bank boundaries: before the names, which end the file.
  const std::size_t from = size > kNamesLook ? size - kNamesLook : 0;
  Bytes tail(size - from);
  if (!readAt(from, tail.size(), tail.data())) return m;
  bool toTheEnd = false;
  for (auto it = tail.begin(); (it = std::search(it, tail.end(), kMarker, kMarker + kMarkerLen)) != tail.end(); ++it) {
    const std::size_t at = from + std::size_t(it - tail.begin());
    const std::size_t names = at - from + kMarkerLen;
    const NameLines lines = CountNameLines(tail.data() + names, tail.size() - names);
    const std::size_t span = lines.lines * bankLen;
    if (lines.lines == 0 || (at > span ? at - span : span - at) >= bankLen) continue;
    if (m.at != kNone && (toTheEnd || lines.after != 0)) continue;
    m.at = at;
    toTheEnd = lines.after == 0;
  }
  return m;
}

// How a file lays out its banks and names, and what is taken of it.
struct Layout {
  bool taken = false;
  std::size_t first = 0, banks = 0;
  Bytes namesPart;
  std::vector<std::string> names;
  std::string damage;  // what differs from the file the editor writes, and what was left out
  std::string refused; // why nothing was taken
  bool asWritten = false;
  bool unreadable = false;
  bool marker = false; // "endofbanks" stands where the layout gives it
  bool judged = true;  // whether its records were found to hold programs (or not yet)
};

// The names clause of a names part (its name lines counted in n) after
// `banks` banks: what differs from the names the editor writes for them.
std::string NamesClause(const Bytes &part, const NameLines &n, std::size_t banks) {
  if (n.lines >= banks) {
    if (n.after == 0) return {};
    return n.after == 1 ? "the byte after its last bank name was left out"
                        : "the " + std::to_string(n.after) + " bytes after its last bank name were left out";
  }
  if (n.after == 0)
    return n.lines == 0 ? "it names none of its banks" : "it names only " + std::to_string(n.lines) + " of its " +
                                                             BankText(banks);
  const auto rest = part.end() - std::ptrdiff_t(n.after);
  const bool bare = std::none_of(rest, part.end(), [](std::uint8_t c) { return c == '\r' || c == '\n'; });
  return "the name of bank " + std::to_string(n.lines + 1) +
         (bare ? " has no CR LF after it" : " does not end in CR LF");
}

// The records of a store as the editor writes it are judged once the start no
// longer waits for them (`store`); every other file's as it is read.
Layout Analyse(std::size_t size, std::size_t bankLen, const ReadAt &readAt, bool store) {
  namespace RP = RecordPlaces;
  Layout l;
  const Marker m = FindMarker(size, bankLen, readAt);
  const bool real = bankLen == kBankLen;
  const RP::Record records = RecordsAt(readAt);
  l.marker = m.at != kNone;
  if (m.at == kNone) {
    // No marker where the layout puts one: a collection file is refused; the
    // store, cut short before its marker, gives its whole banks from the
    // start, unless they hold no programs.
    const std::size_t banks = size / bankLen;
    if (!store || banks == 0) {
      l.refused = size < bankLen ? "it is " + RP::ByteCount(size) + " long, shorter than one bank of " +
                                       std::to_string(bankLen) + " bytes"
                                 : "it is no bank collection file: no \"endofbanks\" follows a whole bank of " +
                                       std::to_string(bankLen) + " bytes";
      return l;
    }
    if (real) {
      const RP::Choice c = RP::Choose({{0, banks * kRecords, true}}, records);
      if (c.none) {
        l.refused = RP::NoPrograms(c.tallies[0], RecordsOf(banks, "whole ")) + ", and it has no \"endofbanks\"";
        return l;
      }
    }
    l.taken = true;
    l.banks = banks;
    l.names = ReadNames(nullptr, 0, banks);
    l.damage = "it ends after " +
               (banks == 1 ? std::string("its one whole bank") : "its " + std::to_string(banks) + " whole banks") +
               " with no \"endofbanks\" and no bank names";
    if (const std::size_t rest = size % bankLen; rest != 0)
      l.damage += ", and the " + RP::ByteCount(rest) + " after them, not a whole bank, " +
                  (rest == 1 ? "was" : "were") + " left out";
    return l;
  }
  l.namesPart.resize(size - m.at - kMarkerLen);
  if (!l.namesPart.empty() && !readAt(m.at + kMarkerLen, l.namesPart.size(), l.namesPart.data())) {
    l.unreadable = true;
    return l;
  }
  const NameLines lines = CountNameLines(l.namesPart.data(), l.namesPart.size());
  if (m.boundary) {
    // The banks end at the marker, whole: read from the start whatever they
    // hold, as the editor writes them, unless they hold no programs. With
    // fewer names than banks, the named banks may stand after the others:
    // taken from there where they read as programs and those from the start
    // do not.
    const std::size_t banks = m.at / bankLen, named = lines.lines;
    l.taken = true;
    l.banks = banks;
    l.asWritten = named == banks && lines.after == 0;
    if (named < banks && named > 0 && real) {
      const std::size_t after = (banks - named) * bankLen;
      const RP::Choice c = RP::Choose({{0, banks * kRecords, false}, {after, named * kRecords, false}}, records);
      if (c.place == 1) {
        l.first = after;
        l.banks = named;
        l.damage = "it holds " + RP::ByteCount(l.first) + " more than " + NamedText(named) +
                   " before \"endofbanks\": its " + BankText(named) + (named == 1 ? " was" : " were") + " read from " +
                   AtByte(l.first) + ", where its records read as programs, and not from its first byte, where "
                   "they do not" +
                   (lines.after > 0 ? "; " + NamesClause(l.namesPart, lines, named) : "");
      } else if (c.tallies[0].HoldsNoPrograms()) {
        l.taken = false;
        l.refused = RP::NoPrograms(c.tallies[0], RecordsOf(banks)) + ", and those of " + NamedText(named) +
                    " from " + AtByte(after) + " do not read as programs either";
        return l;
      } else {
        l.damage = NamesClause(l.namesPart, lines, banks);
      }
    } else {
      if (real && (!store || !l.asWritten)) {
        const RP::Choice c = RP::Choose({{0, banks * kRecords, true}}, records);
        if (c.none) {
          l.taken = false;
          l.refused = RP::NoPrograms(c.tallies[0], RecordsOf(banks));
          return l;
        }
      } else {
        l.judged = !real;
      }
      if (named > banks)
        l.damage = "it holds " + RP::ByteCount((named - banks) * bankLen) + " fewer than " + NamedText(named) +
                   " before \"endofbanks\", so the names after that of bank " + std::to_string(banks) +
                   " were left out" + (lines.after > 0 ? "; " + NamesClause(l.namesPart, lines, named) : "");
      else
        l.damage = NamesClause(l.namesPart, lines, banks);
    }
  } else {
    // The banks end off a bank boundary: they stand from the start or after
    // the bytes more (or up to the marker, for bytes fewer) than the named
    // banks; they are taken from the one of those places where their records
    // read as programs and not at the other.
    const std::size_t named = lines.lines, whole = m.at / bankLen;
    const bool more = m.at > named * bankLen;
    const std::size_t other = more ? m.at - named * bankLen : m.at % bankLen;
    const std::size_t otherBanks = more ? named : whole;
    const std::string sizes = "it holds " + RP::ByteCount(more ? m.at - named * bankLen : named * bankLen - m.at) +
                              (more ? " more than " : " fewer than ") + NamedText(named) + " before \"endofbanks\"";
    if (!real || (!more && whole == 0)) {
      l.refused = sizes;
      return l;
    }
    const RP::Choice c = RP::Choose({{0, whole * kRecords, false}, {other, otherBanks * kRecords, false}}, records);
    if (c.place < 0) {
      l.refused = sizes + (c.both ? ", and its records read as programs both from its first byte and from "
                           : c.none ? ", and it holds no programs: fewer than one in sixteen of its records read as "
                                      "programs, whether from its first byte or from "
                                    : ", and its records do not read as programs from its first byte nor from ") +
                  AtByte(other) + (c.none ? std::string() : ", so where its banks stand cannot be told");
      return l;
    }
    const bool fromStart = c.place == 0;
    l.taken = true;
    l.first = fromStart ? 0 : other;
    l.banks = fromStart ? whole : otherBanks;
    l.damage = sizes + ": its " + BankText(l.banks) + (l.banks == 1 ? " was" : " were") + " read from " +
               AtByte(l.first) + ", where its records read as programs, and not from " +
               AtByte(fromStart ? other : 0) + ", where they do not";
    if (lines.after > 0) l.damage = Joined(l.damage, NamesClause(l.namesPart, lines, lines.lines));
  }
  l.names = ReadNames(l.namesPart.data(), l.namesPart.size(), l.banks);
  return l;
}

} // namespace

Bytes Write(const Collection &c) {
  const Bytes names = NamesPart(c.banks.size(), c.names);
  const auto pieces = Pieces(c.banks, names);
  std::size_t length = 0;
  for (const auto &piece : pieces) length += piece.size();
  Bytes out;
  out.reserve(length);
  for (const auto &piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

bool WriteFile(const std::string &path, const std::vector<Bytes> &banks, const std::vector<std::string> &names) {
  const Bytes part = NamesPart(banks.size(), names);
  return ZZZZZ::Save_Pieces(path, Pieces(banks, part));
}

bool WriteFile(const std::string &path, std::size_t banks,
               const std::function<const std::uint8_t *(std::size_t)> &bank, const std::vector<std::string> &names) {
  const Bytes part = NamesPart(banks, names);
  using Piece = std::optional<std::span<const std::uint8_t>>;
  return ZZZZZ::Save_Generated(path, banks + 2, [&](std::size_t i) -> Piece {
    if (i == banks) return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(kMarker), kMarkerLen);
    if (i > banks) return std::span<const std::uint8_t>(part);
    const std::uint8_t *data = bank(i);
    if (!data) return std::nullopt;
    return std::span<const std::uint8_t>(data, kBankLen);
  });
}

std::optional<Collection> Read(const Bytes &content, std::string *damage) { return Read(content, kBankLen, damage); }

std::optional<Collection> Read(const Bytes &content, std::size_t bankLen, std::string *damage) {
  if (damage) damage->clear();
  if (bankLen == 0 || content.empty()) return std::nullopt;
  const ReadAt readAt = InMemory(content);
  Layout l = Analyse(content.size(), bankLen, readAt, false);
  if (!l.taken) {
    if (damage) *damage = l.refused;
    return std::nullopt;
  }
  Collection c;
  c.banks.reserve(l.banks);
  for (std::size_t b = 0; b < l.banks; ++b) {
    const auto from = content.begin() + std::ptrdiff_t(l.first + b * bankLen);
    c.banks.emplace_back(from, from + std::ptrdiff_t(bankLen));
  }
  c.names = std::move(l.names);
  if (damage) {
    RecordPlaces::Judged judged;
    if (bankLen == kBankLen) JudgeBanks(readAt, l.first, l.banks, judged);
    *damage = Joined(l.damage, OddClause(judged, c.names));
  }
  return c;
}

std::optional<Source> OpenFile(const std::string &path, bool *unreadable, std::string *refused, bool store) {
  if (unreadable) *unreadable = false;
  if (refused) refused->clear();
  const auto cannotRead = [unreadable] {
    if (unreadable) *unreadable = true;
    return std::nullopt;
  };
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return cannotRead();
  const std::size_t size = std::filesystem::file_size(path, ec);
  if (ec) return cannotRead();
  std::shared_ptr<std::FILE> file(std::fopen(path.c_str(), "rb"), [](std::FILE *f) {
    if (f) std::fclose(f);
  });
  if (!file) return cannotRead();
  if (size == 0) return std::nullopt;
  const ReadAt readAt = InFile(file.get());
  Layout l = Analyse(size, kBankLen, readAt, store);
  if (l.unreadable) return cannotRead();
  if (!l.taken) {
    if (refused) *refused = l.refused;
    return std::nullopt;
  }
  Source s;
  s.file = file;
  s.first = l.first;
  s.banks = l.banks;
  s.names = std::move(l.names);
  s.damage = std::move(l.damage);
  s.asWritten = l.asWritten;
  s.judged = l.judged;
  // A store as the editor writes it is not read further here: whether its
  // records hold programs is judged later (HoldsPrograms), so the start does
  // not wait for them.
  if (!s.asWritten) {
    RecordPlaces::Judged judged;
    if (!JudgeBanks(readAt, s.first, s.banks, judged)) return cannotRead();
    s.odd = OddClause(judged, s.names);
  }
  return s;
}

std::string RecordsTold(std::FILE *file, std::size_t first, std::size_t banks, const std::vector<std::string> &names) {
  RecordPlaces::Judged judged;
  if (!file || !JudgeBanks(InFile(file), first, banks, judged)) return {};
  return OddClause(judged, names);
}

std::string HoldsPrograms(std::FILE *file, std::size_t first, std::size_t banks) {
  // A file that cannot be read is not said to hold no programs: the bank that
  // cannot be read is told when it is needed.
  bool failed = false;
  const ReadAt readAt = InFile(file);
  Bytes image(kImage);
  const RecordPlaces::Tally t = RecordPlaces::JudgeHolds(first, banks * kRecords, [&](std::size_t at) {
    failed = failed || !readAt(at, kImage, image.data());
    return !failed && RecordPlaces::ReadsAsProgram(image.data());
  });
  return !failed && t.HoldsNoPrograms() ? RecordPlaces::NoPrograms(t, RecordsOf(banks)) : std::string();
}

bool LooksLikeCollection(const std::string &path) {
  std::error_code ec;
  const std::size_t size = std::filesystem::file_size(path, ec);
  if (ec || size < kBankLen + kMarkerLen) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  return FindMarker(size, kBankLen, InFile(file.get())).at != kNone;
}

bool ReadBank(std::FILE *file, std::size_t bank, Bytes &out, std::size_t first) {
  out.resize(kBankLen);
  return InFile(file)(first + bank * kBankLen, kBankLen, out.data());
}

std::optional<Collection> ReadFile(const std::string &path, std::string *damage, bool *unreadable) {
  auto s = OpenFile(path, unreadable, damage);
  if (!s) return std::nullopt;
  Collection c;
  c.banks.resize(s->banks);
  for (std::size_t b = 0; b < s->banks; ++b)
    if (!ReadBank(s->file.get(), b, c.banks[b], s->first)) {
      if (unreadable) *unreadable = true;
      return std::nullopt;
    }
  if (s->asWritten) s->odd = RecordsTold(s->file.get(), s->first, s->banks, s->names);
  c.names = std::move(s->names);
  if (damage) *damage = Joined(s->damage, s->odd);
  return c;
}

std::optional<Bytes> BankFromFile(const Bytes &content, std::string *why, std::string *odd) {
  if (odd) odd->clear();
  auto refuse = [why](const std::string &reason) {
    if (why) *why = reason;
    return std::nullopt;
  };
  Bytes data;
  if (content.size() == kBankLen) {
    // Bare images: 128 records from the start, whatever they hold.
    data = content;
  } else if (content.size() != kSysexBank) {
    return refuse("it holds no bank of 128 programs: a bank file is " + std::to_string(kBankLen) +
                  " bytes of programs or " + std::to_string(kSysexBank) + " bytes of 128 program dumps, and it is " +
                  std::to_string(content.size()) + " bytes long.");
  } else {
    // Every dump is judged before the bank is made.
    Bytes dump;
    auto piece = [&](std::size_t k) -> const Bytes & {
      const auto from = content.begin() + std::ptrdiff_t(k * kDumpLen);
      dump.assign(from, from + std::ptrdiff_t(kDumpLen));
      return dump;
    };
    for (std::size_t k = 0; k < 128; ++k)
      if (const std::string problem = SysexCheck::Problem(piece(k), SysexCheck::ProgramDump()); !problem.empty())
        return refuse("message " + std::to_string(k + 1) + " in it is not a whole " +
                      SysexCheck::ProgramDump().name + ": " + problem + ".");
    data.reserve(kBankLen);
    for (std::size_t k = 0; k < 128; ++k) {
      const Bytes image = VOD_Zip::UnPackData(piece(k));
      data.insert(data.end(), image.begin(), image.end());
    }
  }
  // A bank in which next to no record reads as a program holds no programs;
  // in one taken, what does not read as a program is told.
  RecordPlaces::Judged judged;
  judged.Add(data.data(), kRecords);
  if (const RecordPlaces::Tally t = judged.Tallied(); t.HoldsNoPrograms())
    return refuse(RecordPlaces::NoPrograms(t) + (t.reading == 0 ? " (the first: " + judged.why + ")." : "."));
  if (odd) *odd = OddClause(judged, {});
  return data;
}

std::string CollectionElsewhere(const Bytes &content) {
  if (content.size() < kBankLen + kMarkerLen) return {};
  const Layout l = Analyse(content.size(), kBankLen, InMemory(content), false);
  if (!l.marker) return {};
  if (!l.taken)
    return "it is a bank collection file, and one the Phantom Banks window does not load either: " + l.refused + ".";
  return "it is a bank collection file of " + BankText(l.banks) +
         " of 128 programs: it loads in the Phantom Banks window, with File > Load Bank Collection File.";
}

} // namespace PhantomFile

// ---- life ----------------------------------------------------------------------

PhantomClass::PhantomClass() { Load(Path_PhantomData()); }

PhantomClass::PhantomClass(const std::string &path) { Load(path); }

PhantomClass::~PhantomClass() {
  if (Transmit_Support::PhC() == this) Transmit_Support::SetPhantomCollection(nullptr);
}

namespace {
// The file at path renamed aside under a name of its own, so the quit never
// writes over it; the new name, or empty when it could not be renamed.
std::string SetAside(const std::string &path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string aside = path + ".bad";
  for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) aside = path + ".bad" + std::to_string(n);
  fs::rename(path, aside, ec);
  return ec ? std::string() : aside;
}
} // namespace

void PhantomClass::Load(const std::string &path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  diskPath_ = path;
  if (!path.empty() && fs::exists(path, ec)) {
    std::string refused;
    bool unreadable = false;
    if (auto s = PhantomFile::OpenFile(path, &unreadable, &refused, true)) {
      DATA.assign(s->banks, Bytes());
      BANK_NAME = std::move(s->names);
      uCount = std::int64_t(DATA.size()) - 1;
      source_ = std::move(s->file);
      sourcePath_ = path;
      sourceFirst_ = s->first;
      heldStamp_ = Call(fileServices().FileStamp, source_.get());
      unread_.resize(DATA.size());
      for (std::size_t b = 0; b < unread_.size(); ++b) unread_[b] = b;
      if (!s->asWritten) {
        // Read as far as it goes from the file held open; the file itself is
        // kept as it is for the user, and the quit writes the banks taken.
        const std::string aside = SetAside(path);
        if (aside.empty()) protected_ = path, protectedHow_ = kNotAsWritten;
        const std::string told = s->damage.empty() ? s->odd : s->odd.empty() ? s->damage : s->damage + "; " + s->odd;
        StartupProblem = "The Phantom banks file \"" + path + "\" " + kNotAsWritten + ": " + told + ". " +
                         (aside.empty() ? "It could not be set aside, so it will not be written over"
                                        : "It was kept as \"" + aside + "\"") +
                         "; the Phantom banks hold what could be read from it.";
      } else {
        // Whether its records hold programs is judged once the start no
        // longer waits (TellRecords), or before a bank is first needed.
        unjudged_ = !s->judged;
        sourceBanks_ = s->banks;
      }
      diskStamp_ = StampOf(path);
      return;
    }
    // An empty file holds nothing to keep: the collection begins anew over it.
    const std::uintmax_t size = fs::file_size(path, ec);
    if (unreadable || ec || size != 0)
      // What is true of the file: not readable, or read and not taken, and why.
      StartupProblem = KeepAside(path, unreadable ? std::string("could not be read") : "could not be used: " + refused);
  }
  diskStamp_ = StampOf(path);
  EXE_AddInitializedBank();
}

std::string PhantomClass::KeepAside(const std::string &path, const std::string &what) {
  const std::string aside = SetAside(path);
  if (aside.empty()) protected_ = path;
  return "The Phantom banks file \"" + path + "\" " + what +
         (aside.empty() ? ". It could not be set aside, so it will not be written over"
                        : ". It was kept as \"" + aside + "\"") +
         "; the Phantom banks begin with one bank of initial programs.";
}

void PhantomClass::JudgeRecords() {
  if (!unjudged_) return;
  unjudged_ = false;
  if (!source_) return; // changed by another program before: its banks are told as such
  const std::string none = PhantomFile::HoldsPrograms(source_.get(), sourceFirst_, sourceBanks_);
  if (none.empty()) return;
  // Its banks are never shown, sent or written back: the file is kept aside
  // as it is, and the collection begins as when there is none.
  judgedTold_ = KeepAside(sourcePath_, "could not be used: " + none);
  ForgetSource();
  DATA.assign(1, InitialBank());
  BANK_NAME.assign(1, kInitialBank);
  uCount = 0;
  shownBank_ = -1;
  diskStamp_ = StampOf(diskPath_);
}

std::string PhantomClass::TellRecords() {
  JudgeRecords();
  std::string told = std::move(judgedTold_);
  judgedTold_.clear();
  // The lists shown meanwhile show the collection it begins with; in the
  // factory view only the (hidden) bank list is filled anew, its program
  // list showing the factory bank still.
  if (!told.empty() && LIST_BANK && LIST_PROG) {
    if (ACTIVE) populate(LIST_BANK, LIST_PROG);
    else FillBankRows();
  }
  return told;
}

std::string PhantomClass::Path_PhantomData() {
  const std::string folder = NewRejModule::PREFER_FOLDER();
  return folder.empty() ? std::string() : folder + kFileName;
}

namespace {

bool SamePath(const std::string &a, const std::string &b) {
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

// Names for the user: the first few quoted, then how many more.
std::string NameList(const std::vector<std::string> &names) {
  std::string out;
  const std::size_t shown = std::min<std::size_t>(names.size(), 5);
  for (std::size_t i = 0; i < shown; ++i) out += (i ? ", \"" : "\"") + P3_program::TextOfName(names[i]) + "\"";
  if (names.size() > shown) out += " and " + std::to_string(names.size() - shown) + " more";
  return out;
}

} // namespace

PhantomClass::DiskStamp PhantomClass::StampOf(const std::string &path) {
  return ZZZZZ::StampOf(path, fileServices().FileStamp);
}

bool PhantomClass::CheckDisk(bool tell) const {
  bool changedNow = false;
  if (!diskPath_.empty() && !diskChanged_) {
    changedNow = diskChanged_ = ZZZZZ::ReplacedSince(diskStamp_, StampOf(diskPath_));
  }
  std::vector<std::string> lost;
  if (source_) {
    // The file held open is the one read at the start while the platform
    // finds it unchanged; without its word, a changed file is taken as
    // rewritten in place.
    const auto &stamp = fileServices().FileStamp;
    const bool heldChanged = stamp && !heldStamp_.empty()
                                 ? stamp(source_.get()) != heldStamp_
                                 : diskChanged_;
    if (heldChanged) {
      for (std::size_t b = 0; b < unread_.size(); ++b)
        if (unread_[b] != kRead && unread_[b] != kLost) {
          unread_[b] = kLost;
          lost.push_back(BANK_NAME[b]);
        }
      source_.reset();
    }
  }
  if (tell && (changedNow || !lost.empty())) {
    // Only what is so is said: the banks this run still holds (read, or added
    // since) stay, and only they can be kept beside the file.
    bool held = false;
    for (std::size_t b = 0; b < DATA.size() && !held; ++b) held = b >= unread_.size() || unread_[b] != kLost;
    std::string text = "The Phantom banks file \"" + diskPath_ +
                       "\" was changed by another program while the editor was running.";
    if (!lost.empty())
      text += " The banks not read from it before can no longer be had: " + NameList(lost) +
              (held ? "; the banks read before stay as they were." : ".");
    if (diskChanged_)
      text += held ? " The file is left as it is now: the quit does not write over it (this run's Phantom banks are "
                     "saved beside it under another name), and the next start reads it."
                   : " The file is left as it is now: the quit does not write over it, and the next start reads it.";
    Message(text);
  }
  return diskChanged_;
}

bool PhantomClass::WriteCollection(const std::string &path, bool tell, std::vector<std::string> *omitted) {
  if (path.empty()) return false;
  CheckDisk(tell);
  std::vector<std::size_t> banks;
  std::vector<std::string> names;
  for (std::size_t b = 0; b < DATA.size(); ++b) {
    if (b < unread_.size() && unread_[b] == kLost) {
      if (omitted) omitted->push_back(BANK_NAME[b]);
      continue;
    }
    banks.push_back(b);
    names.push_back(BANK_NAME[b]);
  }
  if (banks.empty()) return false;
  // A bank never needed goes from the file read at start-up to the new file
  // through one buffer, without being kept.
  Bytes passing;
  const bool written = PhantomFile::WriteFile(
      path, banks.size(),
      [&](std::size_t i) -> const std::uint8_t * {
        const std::size_t b = banks[i];
        if (b < unread_.size() && unread_[b] != kRead) {
          if (PhantomFile::ReadBank(source_.get(), unread_[b], passing, sourceFirst_)) return passing.data();
          Bank(std::int64_t(b)); // tells the user and protects the file
          return nullptr;
        }
        return DATA[b].size() == std::size_t(kBankLen) ? DATA[b].data() : nullptr;
      },
      names);
  // Written by the user's choice over the collection file: it is ours again.
  if (written && SamePath(path, diskPath_)) {
    diskStamp_ = StampOf(diskPath_);
    diskChanged_ = false;
    if (protected_ == diskPath_) protected_.clear();
  }
  return written;
}

std::string PhantomClass::KeepRunAside(const std::string &path) {
  const std::string kept = ZZZZZ::KeptBeside(path, P3_FileTypes::BankCollection()->Extensions().front());
  std::vector<std::string> omitted;
  if (kept.empty() || !WriteCollection(kept, false, &omitted)) {
    if (!omitted.empty() && omitted.size() == DATA.size()) return "; none of this run's Phantom banks could be read";
    return "; this run's Phantom banks could not be saved elsewhere either";
  }
  std::string text = "; this run's Phantom banks were saved as \"" + kept + "\"";
  if (!omitted.empty())
    text += ", without the " + std::to_string(omitted.size()) + " that could no longer be read";
  return text;
}

bool PhantomClass::PreSave_PHANTOM(const std::string &path) {
  NotWritten.clear();
  JudgeRecords();
  if (uCount < 0) return true; // an empty collection leaves the last file as it is
  if (path.empty()) return false;
  const bool changed = SamePath(path, diskPath_) && CheckDisk(false);
  if (changed || SamePath(path, protected_)) {
    NotWritten = (changed                 ? "another program changed it while the editor was running"
                  : !protectedHow_.empty() ? "it " + protectedHow_ + " and could not be set aside, so it was not "
                                                                     "written over"
                                           : VOD_FileL_Module::kNotWrittenOver) +
                 KeepRunAside(path);
    return true;
  }
  return WriteCollection(path, false, nullptr);
}

Bytes *PhantomClass::Bank(std::int64_t bank) const {
  // No bank of a file that holds no programs is ever had.
  if (unjudged_) const_cast<PhantomClass *>(this)->JudgeRecords();
  if (!HasBank(bank)) return nullptr;
  Bytes &data = DATA[std::size_t(bank)];
  if (std::size_t(bank) < unread_.size() && unread_[std::size_t(bank)] != kRead) {
    // The file is looked at before each bank is read from it.
    if (unread_[std::size_t(bank)] != kLost) CheckDisk(true);
    if (unread_[std::size_t(bank)] == kLost) return nullptr;
    Bytes read;
    if (!PhantomFile::ReadBank(source_.get(), unread_[std::size_t(bank)], read, sourceFirst_)) {
      unread_[std::size_t(bank)] = kLost; // left out of every later save
      if (protected_ != sourcePath_) {
        protected_ = sourcePath_;
        protectedHow_.clear();
        Message("The Phantom banks file \"" + sourcePath_ + "\" could not be read any more: the bank \"" +
                Shown(BANK_NAME[std::size_t(bank)]) + "\" is not available, and the file will not be written over.");
      }
      return nullptr;
    }
    data = std::move(read);
    unread_[std::size_t(bank)] = kRead;
  }
  return data.size() == std::size_t(kBankLen) ? &data : nullptr;
}

void PhantomClass::ForgetSource() {
  source_.reset();
  unread_.clear();
}

bool PhantomClass::PreLoad_PHANTOM(const std::string &path, std::string *damage, bool *unreadable) {
  // Loaded by the user's choice from the collection file: it is ours again.
  const bool collection = SamePath(path, diskPath_);
  const DiskStamp stamp = collection ? StampOf(path) : DiskStamp();
  auto c = PhantomFile::ReadFile(path, damage, unreadable);
  if (!c) return false;
  ForgetSource();
  DATA = std::move(c->banks);
  BANK_NAME = std::move(c->names);
  uCount = std::int64_t(DATA.size()) - 1;
  shownBank_ = -1;
  if (collection) {
    diskStamp_ = stamp;
    diskChanged_ = false;
    if (protected_ == diskPath_) protected_.clear();
  }
  return true;
}

bool PhantomClass::File_Save_Set() {
  if (!ACTIVE) return false;
  const std::string path =
      FileH::Dialog_Save("Save Program Banks Collection", {P3_FileTypes::BankCollection()}, std::string());
  if (path.empty()) return false;
  std::vector<std::string> omitted;
  if (!WriteCollection(path, true, &omitted)) {
    Message("The file \"" + path + "\" could not be written. A file already there was left as it was.");
    return false;
  }
  if (!omitted.empty())
    Message("The file \"" + path + "\" was saved without the banks that can no longer be had: " + NameList(omitted) +
            ".");
  return true;
}

Bytes PhantomClass::export_Str(std::int64_t bank) const {
  const Bytes *data = Bank(bank);
  return data ? *data : Bytes();
}

// ---- collection ----------------------------------------------------------------

void PhantomClass::add_Bank(const Bytes &data, const std::string &name) {
  if (data.size() != std::size_t(kBankLen)) return;
  JudgeRecords(); // the banks of a file that holds no programs go before one is added
  DATA.push_back(data);
  if (!unread_.empty()) unread_.resize(DATA.size(), kRead);
  ++uCount;
  BANK_NAME.push_back(name.size() < 3 ? std::to_string(uCount + 1) : name);
  if (!LIST_BANK) return;
  LIST_BANK->AddRow({std::to_string(LIST_BANK->RowCount() + 1) + ".", Shown(BANK_NAME.back())});
  LIST_BANK->SetListIndex(LIST_BANK->RowCount() - 1);
  if (LIST_PROG) LIST_PROG->SetListIndex(0);
  ReadBack();
}

Bytes PhantomClass::get_prgData(std::int64_t bank, std::int64_t prog) const {
  const Bytes *data = prog >= 0 && prog <= 127 ? Bank(bank) : nullptr;
  if (!data) return {};
  const auto from = data->begin() + std::ptrdiff_t(prog * 4096);
  // The bank keeps its bytes as they came; the program taken out of it has
  // a category above 25 read as 0, as a received program's is.
  Bytes program(from, from + 4096);
  P3_program::RepairCategories(program);
  return program;
}

void PhantomClass::set_prgData(std::int64_t bank, std::int64_t prog, const Bytes &block) {
  Bytes *data = prog >= 0 && prog <= 127 && block.size() >= kImage ? Bank(bank) : nullptr;
  if (!data) return;
  std::copy(block.begin(), block.begin() + kImage, data->begin() + std::ptrdiff_t(prog * 4096));
}

void PhantomClass::Select_Bank() {
  if (!LIST_BANK || LIST_BANK->RowCount() == 0 || !LIST_PROG) return;
  phan_BANK = LIST_BANK->ListIndex();
  if (phan_BANK < 0) return;
  if (!Bank(phan_BANK)) {
    // A bank that can no longer be had shows no programs, so nothing is
    // taken for one of its programs.
    shownBank_ = -1;
    LIST_PROG->DeleteAllRows();
    ReadBack();
    if (HasBank(phan_BANK))
      Call(Services().Status, "The bank \"" + Shown(BANK_NAME[std::size_t(phan_BANK)]) + "\" is not available.");
    return;
  }
  const std::int64_t bank = phan_BANK;
  LIST_PROG->DeleteAllRows();
  for (int i = 0; i < 128; ++i) {
    PHAN_P()[i].SetData(get_prgData(bank, i));
    LIST_PROG->AddRow({Num3(i + 1), NameOf(PHAN_P()[i]), PHAN_P()[i].Category(), ""});
  }
  shownBank_ = bank;
  LIST_PROG->SetListIndex(phan_PROG);
  ReadBack();
}

bool PhantomClass::Select_Bank(std::int64_t bank) {
  if (!Bank(bank)) return false;
  phan_BANK = bank;
  for (int i = 0; i < 128; ++i) PHAN_P()[i].SetData(get_prgData(bank, i));
  return true;
}

void PhantomClass::RenameBank(std::int64_t bank, const std::string &name) {
  if (!ACTIVE || !HasBank(bank)) return;
  // A name shown as it was keeps the bytes it came with.
  if (name == Shown(BANK_NAME[bank])) return;
  BANK_NAME[bank] = name;
  if (LIST_BANK && bank < LIST_BANK->RowCount()) LIST_BANK->SetCell(bank, 1, Shown(name));
}

void PhantomClass::populate(PhantomList *bankList, PhantomList *progList) {
  LIST_BANK = bankList;
  LIST_PROG = progList;
  if (!LIST_BANK || !LIST_PROG) return;
  FillBankRows();
  if (phan_BANK < LIST_BANK->RowCount()) {
    LIST_BANK->SetListIndex(phan_BANK);
  } else {
    LIST_BANK->SetListIndex(-1);
    LIST_PROG->DeleteAllRows();
    LIST_PROG->SetListIndex(-1);
  }
  if (phan_PROG < LIST_PROG->RowCount()) LIST_PROG->SetListIndex(phan_PROG);
  ReadBack();
  if (phan_BANK < 0 && LIST_BANK->RowCount() > 0) {
    LIST_BANK->SetListIndex(0);
    ReadBack();
  }
}

void PhantomClass::FillBankRows() {
  LIST_BANK->DeleteAllRows();
  for (std::int64_t i = 0; i <= uCount; ++i) LIST_BANK->AddRow({std::to_string(i + 1) + ".", Shown(BANK_NAME[i])});
}

Bytes PhantomClass::collectPhantomBank() const {
  Bytes out;
  for (const P3_program &p : PHAN_P())
    if (p.HasBlock()) out.insert(out.end(), p.Block().begin(), p.Block().end());
  return out;
}

Bytes PhantomClass::InitialBank() {
  const Bytes image = InitialImage();
  Bytes data;
  data.reserve(kBankLen);
  for (int i = 0; i < 128; ++i) data.insert(data.end(), image.begin(), image.end());
  return data;
}

void PhantomClass::EXE_AddInitializedBank() { add_Bank(InitialBank(), kInitialBank); }

void PhantomClass::WriteRow(std::int64_t bank, std::int64_t row) {
  if (row < 0 || row > 127) return;
  P3_program &p = PHAN_P()[row];
  // The program list shows the row only when it shows this bank.
  if (LIST_PROG && bank == shownBank_ && row < LIST_PROG->RowCount()) {
    LIST_PROG->SetCell(row, 1, NameOf(p));
    LIST_PROG->SetCell(row, 2, CategoryOf(p));
  }
  if (p.Size() == kImage) set_prgData(bank, row, p.Block());
}

void PhantomClass::Update_Row(std::int64_t row) {
  if (!assert_BP() || row < 0) return;
  WriteRow(phan_BANK, row);
}

std::string PhantomClass::String_PhantomRange(std::int64_t first, std::int64_t last) const {
  first = std::clamp<std::int64_t>(first, 0, 127);
  last = std::clamp<std::int64_t>(last, 0, 127);
  const std::string a = std::to_string(first + 1) + "  " + TrimOf(PHAN_P()[first]);
  const std::string b = std::to_string(last + 1) + "  " + TrimOf(PHAN_P()[last]);
  if (first == last) return a;
  if (last == first + 1) return Trim(a) + " and " + Trim(b);
  return Trim(a) + "... to " + Trim(b);
}

std::vector<std::int64_t> PhantomClass::get_Selected() {
  std::vector<std::int64_t> rows;
  if (!assert_BP()) return rows;
  for (std::int64_t r = 0; r < LIST_PROG->RowCount(); ++r)
    if (LIST_PROG->Selected(r)) rows.push_back(r);
  return rows;
}

bool PhantomClass::assert_BP() {
  if (!LIST_BANK || !LIST_PROG) return false;
  ReadBack();
  return phan_BANK >= 0 && phan_PROG >= 0;
}

void PhantomClass::ReadBack() {
  phan_BANK = LIST_BANK ? LIST_BANK->ListIndex() : -1;
  phan_PROG = LIST_PROG ? LIST_PROG->ListIndex() : -1;
}

void PhantomClass::SelectRun(std::int64_t first, std::int64_t last) {
  LIST_PROG->SetListIndex(first);
  for (std::int64_t r = first; r <= last && r < LIST_PROG->RowCount(); ++r) LIST_PROG->SetSelected(r, true);
}

P3_program *PhantomClass::Slot(std::int64_t slot) { return slot >= 0 && slot < 128 ? &PHAN_P()[slot] : nullptr; }

// ---- program commands -------------------------------------------------------------

void PhantomClass::EXE_PROG_menu(std::int64_t code) {
  if (!assert_BP()) return;
  switch (code) {
  case 1: EXE_CopyFromPhantom(); break;
  case 2: EXE_PasteToPhantom(); break;
  case 3: EXE_ChangeName(); break;
  case 4: EXE_InitializePhantom(); break;
  case 5: Add_MIDI_Module::req_DUMP_toPHAN(); break;
  default: break;
  }
}

void PhantomClass::EXE_CopyFromPhantom() {
  bool first = true;
  for (std::int64_t r : get_Selected()) {
    if (r > 127) break;
    Call(Services().copy_Add_OneProgram, PHAN_P()[r], first);
    first = false;
  }
}

void PhantomClass::EXE_PasteToPhantom() {
  if (!ACTIVE || !assert_BP()) return;
  const std::int64_t count = Call(Services().COPY_COUNT);
  if (count <= 0) return;
  const std::int64_t bank = phan_BANK, first = phan_PROG;
  std::int64_t s = first;
  for (std::int64_t k = 0; k < count && s <= 127; ++k) {
    const P3_program *src = Call(Services().COPY, k);
    if (!Complete(src)) continue;
    PHAN_P()[s].CopyFrom(*src);
    WriteRow(bank, s);
    ++s;
  }
  SelectRun(first, s - 1);
  ReadBack();
}

void PhantomClass::EXE_InitializePhantom() {
  if (!ACTIVE || !assert_BP()) return;
  const std::int64_t bank = phan_BANK, first = phan_PROG;
  std::int64_t n = first;
  const std::int64_t rows = std::min<std::int64_t>(LIST_PROG->RowCount(), 128);
  for (std::int64_t j = 0; j < rows; ++j) {
    if (!LIST_PROG->Selected(j)) continue;
    PHAN_P()[j].INITIALIZE();
    WriteRow(bank, j);
    ++n;
  }
  SelectRun(first, n - 1);
  ReadBack();
}

void PhantomClass::EXE_renamePhantomRow(std::int64_t row) {
  if (row < 0 || row > 127 || !LIST_PROG || row >= LIST_PROG->RowCount()) return;
  if (PHAN_P()[row].Size() != kImage) return;
  PHAN_P()[row].SetNameTyped(LIST_PROG->Cell(row, 1));
  if (ACTIVE && LIST_BANK && LIST_BANK->ListIndex() >= 0) Update_Row(row);
}

void PhantomClass::EXE_ChangeCategory() {
  if (!ACTIVE || !assert_BP() || phan_PROG > 127 || PHAN_P()[phan_PROG].Size() != kImage) return;
  const std::int64_t slot = phan_PROG;
  const std::int64_t c = ModPop::SetCategory();
  if (c < 0) return;
  PHAN_P()[slot].SetCat(c);
  Update_Row(slot);
  LIST_PROG->SetListIndex(slot);
  ReadBack();
}

void PhantomClass::EXE_ChangeName() {
  if (!ACTIVE || !assert_BP() || phan_PROG > 127) return;
  const std::int64_t slot = phan_PROG;
  Call(Services().RenameDialog, slot);
  Update_Row(slot);
}

bool PhantomClass::EXE_AddCurrentProg(const std::string &name, std::int64_t category, bool confirm) {
  if (!ACTIVE) return false;
  if (confirm) {
    // The slot selected when the synthesizer's reply arrives.
    if (LIST_BANK && LIST_PROG) ReadBack();
    if (!LIST_BANK || LIST_BANK->RowCount() == 0) {
      Message(kNoBanks);
      return false;
    }
    if (phan_BANK < 0 || phan_PROG < 0) {
      Message(kSelectProgram);
      return false;
    }
  }
  if (!HasBank(phan_BANK) || phan_PROG < 0 || phan_PROG > 127) return false;
  const auto &edit = Declaration_Module::EVL_EDIT;
  if (!edit || edit->Size() != kImage) return false;
  const std::int64_t bank = phan_BANK, slot = phan_PROG;
  if (confirm) {
    P3_program initial;
    initial.INITIALIZE();
    if (NameOf(initial) != TrimOf(PHAN_P()[slot]) &&
        Call(Services().AskYesNoCancel, "Replace " + TrimOf(PHAN_P()[slot]) + "?") != 1)
      return false;
  }
  edit->SetNameA(name);
  edit->SetCat(category);
  PHAN_P()[slot].SetData(edit->GetData());
  WriteRow(bank, slot);
  if (LIST_PROG && bank == shownBank_) {
    LIST_PROG->SetListIndex(slot);
    if (LIST_BANK) ReadBack();
  }
  return true;
}

void PhantomClass::Send_and_edit() {
  if (!assert_BP() || phan_PROG > 127 || !Declaration_Module::EVL_EDIT) return;
  ModuleNew::SendCommandMessage(0, 1000, 0, 0);
  Send_Edit_Program(*Declaration_Module::EVL_EDIT, PHAN_P()[phan_PROG], true);
  Windows::ShowWindow("EditX");
}

std::string PhantomClass::Send_Row(std::int64_t row) {
  if (row < 0 || row > 127 || !Declaration_Module::EVL_EDIT || PHAN_P()[row].Size() != kImage) return {};
  Send_Edit_Program(*Declaration_Module::EVL_EDIT, PHAN_P()[row], true);
  const std::string status = "Sent: " + TrimOf(PHAN_P()[row]);
  Key_Piano_Module::Set_Silence();
  return status;
}

std::optional<MenuNode> PhantomClass::PROG_Popmenu() {
  if (!assert_BP() || phan_PROG > 127) return std::nullopt;
  const std::vector<std::int64_t> sel = get_Selected();
  if (sel.empty()) return std::nullopt;
  const std::string n = TrimOf(PHAN_P()[phan_PROG]);
  const std::string range = String_PhantomRange(sel.front(), sel.back());
  const bool one = sel.size() == 1;
  MenuNode root = MenuNode::Submenu("");
  if (ACTIVE) root.children.push_back(MenuNode::Item("Add Current Program ", 5));
  root.children.push_back(MenuNode::Item(one ? "Copy " + n : "Copy: " + range, 1));
  if (ACTIVE) {
    const std::int64_t count = Call(Services().COPY_COUNT);
    auto copyName = [](std::int64_t k) {
      const P3_program *p = Call(Services().COPY, k);
      return p ? TrimOf(*p) : std::string();
    };
    if (count == 1) root.children.push_back(MenuNode::Item("Paste " + copyName(0), 2));
    else if (count > 1) root.children.push_back(MenuNode::Item("Paste " + copyName(0) + "..." + copyName(count - 1), 2));
    root.children.push_back(MenuNode::Separator());
    root.children.push_back(MenuNode::Item(one ? "Initialize " + n : "Initialize: " + range, 4));
  }
  return root;
}

void PhantomClass::construct_PROG_Popmenu(int x, int y) {
  std::optional<MenuNode> menu = PROG_Popmenu();
  if (!menu) return;
  const int tag = Declaration_Module::PopUp(std::move(*menu), PopupPlace{false, x, y, 0});
  if (tag > 0) EXE_PROG_menu(tag);
}

// ---- filling banks --------------------------------------------------------------------

void PhantomClass::EXE_drag_ToPhantom(const std::string &text) {
  if (!ACTIVE) return;
  if (!assert_BP() || !HasBank(phan_BANK) || phan_PROG > 127) {
    Message(kSelectDestination);
    return;
  }
  const std::int64_t bank = phan_BANK, first = phan_PROG;
  if (text == "Obj_Bank") {
    const Bank_Module &x = bankModule();
    if (x.Exch_Bn_A < 0 || x.Exch_Pr_A < 0 || !Complete(Declaration_Module::Slot(x.Exch_Bn_A, x.Exch_Pr_A).get()))
      return;
    // The press that started the drag read the slot from the synthesizer:
    // its answer is the program taken.
    SlotEdits::WithSynthProgram(
        x.Exch_Bn_A, x.Exch_Pr_A,
        [self = this, alive = std::weak_ptr<const int>(alive_), bank, first](const P3_program &src) {
          // The collection may have gone meanwhile.
          if (alive.expired() || !Complete(&src) || !self->HasBank(bank)) return;
          Call(Services().drag_Add_Program, src, true);
          self->ReplaceWithDragged(bank, first);
        },
        "nothing was copied");
    return;
  }
  if (text != "Obj_Program" && text != "Obj_Library") return;
  // Programs dragged from bank slots go in as the synthesizer holds them; the
  // question comes once they are known.
  auto replace = [self = this, alive = std::weak_ptr<const int>(alive_), bank, first] {
    if (!alive.expired() && self->HasBank(bank)) self->ReplaceWithDragged(bank, first);
  };
  if (const auto &settle = Services().drag_WhenSettled) settle(replace, "nothing was copied");
  else replace();
}

void PhantomClass::EXE_DropFile(const std::string &path) {
  const auto content = Files_Module::Load_File(path);
  std::string why = !content ? "it could not be read." : content->empty() ? "it is empty." : std::string();
  if (why.empty()) why = PhantomFile::CollectionElsewhere(*content);
  if (why.empty()) why = kNotCollection;
  Message(File_Manager::NotLoaded(path, why));
}

void PhantomClass::ReplaceWithDragged(std::int64_t bank, std::int64_t first) {
  const PhantomServices &s = Services();
  const std::int64_t count = Call(s.DRAG_COUNT);
  if (count <= 0) return;
  const std::int64_t last = std::min<std::int64_t>(first + count - 1, 127);
  std::string q = "Replace: " + Num3(first + 1) + " " + TrimOf(PHAN_P()[first]);
  if (count > 1) q += "...  ..." + Num3(last + 1) + " " + TrimOf(PHAN_P()[last]);
  if (!Call(s.AskYesNo, q + "?")) return;
  for (std::int64_t i = 0; i < count && first + i <= 127; ++i) {
    const P3_program *p = Call(s.DRAG, i);
    if (!Complete(p)) continue;
    PHAN_P()[first + i].CopyFrom(*p);
    WriteRow(bank, first + i);
  }
  Call(s.Set_DRAG_COUNT, std::int64_t(0));
}

void PhantomClass::EXE_renamePhantomBank(std::int64_t row) {
  if (!ACTIVE || !LIST_BANK || LIST_BANK->ListIndex() < 0 || !HasBank(row) || row >= LIST_BANK->RowCount()) return;
  // A name shown as it was keeps the bytes it came with.
  if (const std::string typed = LIST_BANK->Cell(row, 1); typed != Shown(BANK_NAME[row])) BANK_NAME[row] = typed;
}

bool PhantomClass::FactoryPrograms(std::int64_t index) {
  namespace V = VOD_FileL_Module;
  const std::string &store = _x_VEZ_3_factory::VEZ_3_factory();
  const Bytes section = V::SectionOfLength(V::Marker(V::kDataOpen), V::Marker(V::kDataClose),
                                           Bytes(store.begin(), store.end()), {V::kFourBanks});
  const std::size_t from = std::size_t(index) * std::size_t(kBankLen);
  if (section.size() < from + std::size_t(kBankLen)) {
    for (P3_program &p : PHAN_P()) p = P3_program();
    return false;
  }
  for (int i = 0; i < 128; ++i) {
    const auto at = section.begin() + std::ptrdiff_t(from + std::size_t(i) * kImage);
    PHAN_P()[i] = P3_program();
    PHAN_P()[i].SetData(Bytes(at, at + std::ptrdiff_t(kImage)));
  }
  return true;
}

void PhantomClass::Change_FactoryList(std::int64_t index) {
  if (Declarations::GONOT || index < 0 || index > 3 || !LIST_PROG) return;
  LIST_PROG->DeleteAllRows();
  shownBank_ = -1;
  if (!FactoryPrograms(index)) {
    Call(Services().Status, std::string(kFactoryMissing));
    LIST_PROG->SetListIndex(-1);
  } else {
    for (int i = 0; i < 128; ++i)
      LIST_PROG->AddRow({Num3(i + 1), NameOf(PHAN_P()[i]), PHAN_P()[i].Category(), ""});
    LIST_PROG->SetListIndex(0);
  }
  ReadBack();
}

void PhantomClass::Keep_FactoryList(std::int64_t index) {
  if (Declarations::GONOT || index < 0 || index > 3 || !LIST_PROG) return;
  shownBank_ = -1;
  if (LIST_PROG->RowCount() != 128 || !FactoryPrograms(index)) return Change_FactoryList(index);
  ReadBack();
}

// ---- menu commands -------------------------------------------------------------------------

void PhantomClass::menu_EditAddCurrentProgram() { Add_MIDI_Module::req_DUMP_toPHAN(); }

void PhantomClass::menu_EditAddIntializedbank() {
  if (ACTIVE) EXE_AddInitializedBank();
}

void PhantomClass::menu_EditClearBank() {
  if (!ACTIVE || !LIST_BANK) return;
  JudgeRecords();
  const std::int64_t i = LIST_BANK->ListIndex();
  if (!HasBank(i)) return;
  DATA.erase(DATA.begin() + i);
  if (std::size_t(i) < unread_.size()) unread_.erase(unread_.begin() + i);
  BANK_NAME.erase(BANK_NAME.begin() + i);
  --uCount;
  shownBank_ = -1;
  populate(LIST_BANK, LIST_PROG);
  Select_Bank();
}

void PhantomClass::menu_EditNewCollection() {
  const int answer = Call(Services().AskYesNoCancel, std::string("Save Current Collection?"));
  if (answer != 1 && answer != 2) return;
  // The collection is replaced only once it is safe: a cancelled or failed
  // save keeps it as it is.
  if (answer == 1 && !File_Save_Set()) return;
  uCount = -1;
  DATA.clear();
  ForgetSource();
  BANK_NAME.clear();
  shownBank_ = -1;
  EXE_AddInitializedBank();
  populate(LIST_BANK, LIST_PROG);
}

void PhantomClass::menu_FileLoadBankCollectionFile() {
  if (!ACTIVE) return;
  const std::string path =
      FileH::Dialog_Load("Load Program Banks Collection", {P3_FileTypes::BankCollection()}, std::string());
  if (path.empty()) return;
  std::string damage;
  bool unreadable = false;
  if (!PreLoad_PHANTOM(path, &damage, &unreadable)) {
    std::error_code ec;
    const bool empty = !unreadable && std::filesystem::file_size(path, ec) == 0 && !ec;
    Message(File_Manager::NotLoaded(path, unreadable      ? "it could not be read."
                                          : empty          ? "it is empty."
                                          : !damage.empty() ? damage + "."
                                                           : kNotCollection));
    return;
  }
  populate(LIST_BANK, LIST_PROG);
  if (!damage.empty()) Message("The file \"" + path + "\" was loaded, but " + damage + ".");
}

void PhantomClass::menu_LoadBankFromFromFile() {
  if (!ACTIVE) return;
  const std::string path =
      FileH::Dialog_Load("Load " + NewLibrary_Module::SYNTH_NAME + " Program Banks", {P3_FileTypes::Vez3Banks()},
                         std::string());
  if (!path.empty()) LoadBankFile(path);
}

bool PhantomClass::LoadBankFile(const std::string &path) {
  const auto content = Files_Module::Load_File(path);
  if (!content) {
    Message(File_Manager::NotLoaded(path, "it could not be read."));
    return false;
  }
  std::string why, odd;
  const auto bank = PhantomFile::BankFromFile(*content, &why, &odd);
  if (!bank) {
    Message(File_Manager::NotLoaded(path, why));
    return false;
  }
  add_Bank(*bank, BaseName(path));
  if (!odd.empty()) Message("The file \"" + path + "\" was loaded as a bank, but " + odd + ".");
  return true;
}

void PhantomClass::menu_LoadFromProgramBank(std::int64_t bank) {
  if (!ACTIVE || bank < 0 || bank > 7) return;
  Bytes data;
  data.reserve(kBankLen);
  for (int p = 0; p < 128; ++p) {
    const auto slot = Declaration_Module::Slot(bank, p);
    if (!Complete(slot.get())) return;
    data.insert(data.end(), slot->Block().begin(), slot->Block().end());
  }
  add_Bank(data, NewLibrary_Module::SYNTH_NAME + " Bank " + Declaration_Module::FormatBank(bank));
}

void PhantomClass::menu_LoadFromGeneticsTopOffSpring() {
  if (!ACTIVE) return;
  const Bytes initial = InitialImage();
  if (initial.empty()) return;
  Bytes data;
  int k = 1;
  const std::int64_t count = std::clamp<std::int64_t>(Declaration_Module::TopKidsCount, 0,
                                                      std::int64_t(Declaration_Module::TopKids.size()));
  for (std::int64_t i = 0; i < count; ++i) {
    if (data.size() == std::size_t(kBankLen)) {
      add_Bank(data, "Top Offspring " + std::to_string(k++));
      data.clear();
    }
    const auto &kid = Declaration_Module::TopKids[std::size_t(i)];
    const Bytes &image = Complete(kid.get()) ? kid->Block() : initial;
    data.insert(data.end(), image.begin(), image.end());
  }
  while (data.size() < std::size_t(kBankLen)) data.insert(data.end(), initial.begin(), initial.end());
  add_Bank(data, "Top Offspring " + std::to_string(k));
}

void PhantomClass::menu_MIDIDumpBanktoBank(std::int64_t bank) {
  if (bank < 0 || bank > 7) return;
  // A new transmit bank for the synthesizer bank copies the working
  // programs; the Transmit window opens without starting.
  auto &slot = Transmit_Support::P5_Bank()[std::size_t(bank)];
  slot = std::make_shared<BankClass>(bank);
  slot->Write_Bank_Phantom(bank, false);
}

std::string PhantomClass::ExportName(std::int64_t bank, const std::string &factoryLabel) const {
  const std::string shortName = NewLibrary_Module::Bank_Name_Short(bank);
  std::string name = NewLibrary_Module::SYNTH_NAME + " Bank " + shortName;
  if (ACTIVE) {
    if (uCount >= 0 && HasBank(phan_BANK)) name = Shown(BANK_NAME[phan_BANK]) + " (" + shortName + ")";
  } else if (!factoryLabel.empty()) {
    name = factoryLabel;
  }
  return name;
}

void PhantomClass::Format_PhProgram_Bank(std::int64_t bank, bool fresh) {
  if (fresh) VOD_Format::Q_BANK_Q.clear();
  for (int i = 0; i < 128; ++i) VOD_Format::Format_Program_Set(&PHAN_P()[i], bank, i);
}

Bytes PhantomClass::ExportData(std::int64_t bank) {
  for (const P3_program &p : PHAN_P())
    if (p.Size() != kImage) {
      Message(File_Manager::kBankNotComplete);
      return {};
    }
  Format_PhProgram_Bank(bank, true);
  Bytes out;
  out.reserve(kSysexBank);
  for (const Bytes &m : VOD_Format::Q_BANK_Q) out.insert(out.end(), m.begin(), m.end());
  return out;
}

void PhantomClass::menu_ExportBank(std::int64_t bank, const std::string &factoryLabel) {
  if (bank < 0 || bank > 7) return;
  const Bytes data = ExportData(bank);
  if (data.empty()) return;
  File_Manager::File_Save_As(data, "Save " + NewLibrary_Module::SYNTH_NAME + " Program Bank",
                             {P3_FileTypes::RawSysex(), P3_FileTypes::P3_ProgramBank()},
                             ExportName(bank, factoryLabel));
}

} // namespace vez3
