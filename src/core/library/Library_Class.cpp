#include "core/library/Library_Class.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <span>
#include <string_view>

#include "core/app/Hooks.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/library/QSnapShots.h"
#include "core/midi/Call.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "core/model/SlotEdits.h"
#include "core/files/FileServices.h"
#include "core/files/NewRejModule.h"
#include "core/files/P3_FileTypes.h"
#include "core/files/RecordPlaces.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/files/WholeFile.h"
#include "core/model/ReceiveDumps.h"

namespace vez3 {

namespace NewLibrary_Module {
std::unique_ptr<Library_Class> PLIB;

void DragWhenSettled(std::function<void()> drop, const std::string &notDone) {
  if (PLIB) PLIB->drag_WhenSettled(std::move(drop), notDone);
  else if (drop) drop();
}
}

LibraryServices &libraryServices() {
  static LibraryServices s;
  return s;
}
VEZ3_REGISTER_HOOKS("LibraryServices", libraryServices());

namespace {
using Int = std::int64_t;
constexpr Int kSize = Library_Class::kItemSize;
constexpr std::size_t kMarkerLength = 13;

void Message(const std::string &text) { Call(Declaration_Module::services().ShowMessage, text); }

// 0-based position of text in data at or after from; npos when there is none.
std::size_t Find(const Bytes &data, const std::string &text, std::size_t from) {
  if (text.empty() || from > data.size()) return std::string::npos;
  const auto it = std::search(data.begin() + static_cast<std::ptrdiff_t>(from), data.end(), text.begin(), text.end());
  return it == data.end() ? std::string::npos : static_cast<std::size_t>(it - data.begin());
}

std::string TwoDigits(Int n) {
  char buf[32]; // room for any 64-bit number
  std::snprintf(buf, sizeof buf, "CATEGORY%02lld", static_cast<long long>(n));
  return buf;
}

// The library keeps its category names as UTF-8. A name read from a file
// that is not UTF-8 (a file of another program, in Latin-1) is taken letter
// by letter as Latin-1, as a program's name is shown (control characters
// left out), so it shows as written and is saved back as UTF-8.
std::string AsUtf8(const std::string &s) { return P3_program::TextOfName(s); }

std::string Trim(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
} // namespace

namespace {
ZZZZZ::DiskStamp StampOf(const std::string &path) { return ZZZZZ::StampOf(path, fileServices().FileStamp); }
} // namespace

Library_Class::Library_Class(bool autosave) {
  ItemSize = kItemSize;
  for (Int c = 0; c < kSlots; ++c) {
    DATAS[static_cast<std::size_t>(c)].clear();
    Cat_Label[static_cast<std::size_t>(c)] = NewLibrary_Module::Default_Category(c);
  }
  // The autosave as it stands when the library is made is the one the quit
  // may write over.
  diskStamp_ = StampOf(Library_Module::AutosavePath());
  if (autosave) PreLoad_Lib();
}

// ---- records ------------------------------------------------------------------------------

bool Library_Class::Exists(Int category, Int index) const {
  return IsSlot(category) && index >= 0 && index < getCatSize(category);
}

bool Library_Class::AddItem(const Bytes &record, Int category) {
  Ready();
  if (!IsSlot(category) || static_cast<Int>(record.size()) != kSize) return false;
  Bytes &block = DATAS[static_cast<std::size_t>(category)];
  block.insert(block.end(), record.begin(), record.end());
  FileRecords(block, block.size() - kSize, category);
  return true;
}

void Library_Class::FileRecords(Bytes &block, std::size_t first, Int slot) {
  for (std::size_t at = first; at + kSize <= block.size(); at += kSize) {
    block[at + P3_program::kCategory] = static_cast<std::uint8_t>(slot);
    for (std::size_t i = 0; i < P3_program::kNameLength; ++i)
      if (std::uint8_t &c = block[at + P3_program::kNameOffset + i]; c < 20) c = 32;
  }
}

void Library_Class::DeleteItemS(const std::vector<Int> &indices, Int category) {
  Ready();
  if (!IsSlot(category) || indices.empty()) return;
  const std::set<Int> gone(indices.begin(), indices.end());
  const Bytes &old = DATAS[static_cast<std::size_t>(category)];
  Bytes kept;
  const Int n = getCatSize(category);
  kept.reserve(old.size());
  for (Int k = 0; k < n; ++k)
    if (!gone.count(k)) kept.insert(kept.end(), old.begin() + k * kSize, old.begin() + (k + 1) * kSize);
  DATAS[static_cast<std::size_t>(category)] = std::move(kept);
}

Bytes Library_Class::getItem(Int index, Int category) const {
  if (!Exists(category, index)) return {};
  const Bytes &b = DATAS[static_cast<std::size_t>(category)];
  return Bytes(b.begin() + index * kSize, b.begin() + (index + 1) * kSize);
}

std::string Library_Class::get_Name(Int category, Int index) const {
  if (!Exists(category, index)) return {};
  const Bytes &b = DATAS[static_cast<std::size_t>(category)];
  const std::size_t base = static_cast<std::size_t>(index * kSize + P3_program::kNameOffset);
  std::string name;
  for (std::size_t i = 0; i < P3_program::kNameLength; ++i)
    name.push_back(static_cast<char>(b[base + i] < 20 ? 32 : b[base + i]));
  return name;
}

Int Library_Class::getCatSize(Int category) const {
  Ready();
  if (!IsSlot(category)) return 0;
  return static_cast<Int>(DATAS[static_cast<std::size_t>(category)].size()) / kSize;
}

void Library_Class::ClearCat(Int category) {
  Ready();
  if (IsSlot(category)) DATAS[static_cast<std::size_t>(category)] = Bytes();
}

void Library_Class::ClearAll() {
  pending_.clear(); // records still to be read are emptied as well
  for (Int c = 0; c < kSlots; ++c) ClearCat(c);
}

void Library_Class::set_Name(Int category, Int index, const std::string &name) {
  if (!Exists(category, index)) return;
  const std::string padded = name + std::string(24, ' ');
  Bytes &b = DATAS[static_cast<std::size_t>(category)];
  const std::size_t base = static_cast<std::size_t>(index * kSize + P3_program::kNameOffset);
  for (std::size_t i = 0; i < P3_program::kNameLength; ++i) b[base + i] = static_cast<std::uint8_t>(padded[i]);
}

bool Library_Class::hasData() const {
  for (Int c = 0; c < kNamedSlots; ++c)
    if (getCatSize(c) > 0) return true;
  return false;
}

void Library_Class::SEND_Item(Int index, Int category) const {
  const Bytes record = getItem(index, category);
  if (static_cast<Int>(record.size()) != kSize) return;
  P3_program p;
  p.SetData(record);
  ZZZZZ::Send_Edit_Program(p, Declaration_Module::LIVEEDIT);
}

Int Library_Class::get_Cat(Int category, Int index) const {
  if (!Exists(category, index)) return 0;
  return DATAS[static_cast<std::size_t>(category)][static_cast<std::size_t>(index * kSize + P3_program::kCategory)];
}

bool Library_Class::getPar_Arp(Int category, Int index) const {
  if (!Exists(category, index)) return false;
  return DATAS[static_cast<std::size_t>(category)][static_cast<std::size_t>(index * kSize + P3_program::kArpOn)] > 0;
}

std::string Library_Class::get_BPM(Int category, Int index) const {
  if (!Exists(category, index)) return {};
  return "BPM " +
         std::to_string(DATAS[static_cast<std::size_t>(category)][static_cast<std::size_t>(index * kSize + P3_program::kTempo)]);
}

std::string Library_Class::LabelOf(Int category) const {
  return Cat_Label[static_cast<std::size_t>(IsSlot(category) ? category : 0)];
}

// ---- the library file ------------------------------------------------------------------------

std::string Library_Class::cat_FormatHeader(Int category) const {
  if (!IsSlot(category)) return {};
  return TwoDigits(category) + Cat_Label[static_cast<std::size_t>(category)];
}

std::string Library_Class::cat_getCategories() const {
  std::string all;
  for (Int c = 0; c < kSlots; ++c) all += cat_FormatHeader(c);
  return all;
}

Bytes Library_Class::file_Collect() const {
  Ready();
  std::size_t total = 2 * kMarkerLength;
  for (const auto &b : DATAS) total += b.size();
  const std::string names = cat_getCategories();
  Bytes out;
  out.reserve(total + names.size());
  const std::string open = Library_Module::kOpen, close = Library_Module::kClose;
  out.insert(out.end(), open.begin(), open.end());
  for (const auto &b : DATAS) out.insert(out.end(), b.begin(), b.end());
  out.insert(out.end(), close.begin(), close.end());
  out.insert(out.end(), names.begin(), names.end());
  return out;
}

Bytes Library_Class::GET_DATA_FROM_BLOCK(const std::string &open, const std::string &close, const Bytes &data) {
  const std::size_t b = Find(data, open, 0);
  const std::size_t a = Find(data, close, 4);
  if (b == std::string::npos || a == std::string::npos || a <= b) return {};
  const std::size_t start = b + open.size();
  if (a < start) return {};
  return Bytes(data.begin() + static_cast<std::ptrdiff_t>(start), data.begin() + static_cast<std::ptrdiff_t>(a));
}

namespace {
constexpr const char *kNotLibrary = "it is not a Vez 3 program library";
constexpr const char *kUnreadable = "it could not be read";
constexpr std::size_t kNone = std::string::npos;
// How far from its end a file is looked through for its category blocks:
// the editor writes names of at most 20 bytes as typed.
constexpr std::size_t kNamesReach = 64 * 1024;

using Layout = Library_Class::Layout;
using Source = Library_Class::Source;
namespace RP = RecordPlaces;
// The records the library files: a category byte up to its last slot's.
constexpr std::uint8_t kLastSlot = Library_Class::kSlots - 1;

// The blocks of the last five slots, whose names the editor never sets: the
// end of every library file it writes.
const std::string &LastBlocks() {
  static const std::string blocks = [] {
    std::string b;
    for (Int c = Library_Class::kNamedSlots; c < Library_Class::kSlots; ++c) b += TwoDigits(c);
    return b;
  }();
  return blocks;
}

// Whether the text stands at `at`.
bool Has(const Source &src, std::size_t at, const std::string &text) {
  if (at > src.size || text.size() > src.size - at) return false;
  Bytes got(text.size());
  return src.read(at, got.data(), got.size()) && std::equal(text.begin(), text.end(), got.begin());
}

// Where the end of the data puts the closing marker: before the category
// blocks that end it as the editor writes them, each found from the end
// back (the blocks of the last five slots, then those of slots 25 down to
// 0, each name holding no block's marker), or, for programs only, at its
// last 13 bytes. npos when the end is no library file's end, or cannot be read.
std::size_t EndClose(const Source &src) {
  const std::string close = Library_Module::kClose;
  const std::string &last = LastBlocks();
  const std::size_t n = src.size;
  if (n >= last.size() + 2 * kMarkerLength && Has(src, n - last.size(), last)) {
    const std::size_t reach = std::min(n, kNamesReach), base = n - reach;
    Bytes tail(reach);
    if (!src.read(base, tail.data(), reach)) return kNone;
    const std::string_view t(reinterpret_cast<const char *>(tail.data()), reach);
    std::size_t pos = reach - last.size();
    bool found = true;
    for (Int c = Library_Class::kNamedSlots - 1; c >= 0 && found; --c) {
      const std::string marker = TwoDigits(c);
      const std::size_t q = pos < marker.size() ? kNone : t.rfind(marker, pos - marker.size());
      found = q != kNone && !Library_Class::HoldsNameMarker(std::string(t.substr(q + marker.size(), pos - q - marker.size())));
      if (found) pos = q;
    }
    if (found && base + pos >= 2 * kMarkerLength && Has(src, base + pos - kMarkerLength, close))
      return base + pos - kMarkerLength;
  }
  if (n >= 2 * kMarkerLength && Has(src, n - kMarkerLength, close)) return n - kMarkerLength;
  return kNone;
}

// What follows a closing marker at `from`, told as the end of a library
// file: nothing, or the category blocks ending with that of slot 30 (whole);
// the blocks cut short before it, or bytes after it; or bytes that are no
// category blocks. The last block of slot 30 ends the names, whatever a
// name of another program's file holds.
void TellEnd(const Source &src, std::size_t from, Layout &layout) {
  const auto holdsAfter = [](std::size_t n, const std::string &marker, const char *where) {
    return "it holds " + RP::ByteCount(n) + " after \"" + marker + "\", where " + where;
  };
  const std::size_t size = src.size - from;
  if (size == 0) return;
  const std::size_t reach = std::min(size, kNamesReach);
  Bytes names(reach);
  if (!src.read(from, names.data(), reach)) {
    layout.problem = kUnreadable;
    return;
  }
  const std::string_view part(reinterpret_cast<const char *>(names.data()), reach);
  const std::string_view marker = "CATEGORY";
  if (!part.starts_with(marker) && !(size < marker.size() && marker.starts_with(part))) {
    layout.end = holdsAfter(size, Library_Module::kClose, "its programs end");
    layout.how = "holds bytes after its end";
    return;
  }
  const std::string last = TwoDigits(Library_Class::kSlots - 1);
  const std::size_t at = part.rfind(last);
  if (at == std::string_view::npos) {
    layout.end = "its category names end before \"" + last + "\", the last of them";
    layout.cut = true;
    layout.how = "is cut short";
    return;
  }
  if (const std::size_t after = size - at - last.size(); after > 0) {
    layout.end = holdsAfter(after, last, "a library file ends");
    layout.how = "holds bytes after its end";
  }
}
} // namespace

std::string Library_Class::Layout::Refusal() const {
  if (!problem.empty()) return problem;
  return cut ? end + ", so it is cut short" : end;
}

Library_Class::Layout Library_Class::Locate(const Source &src) {
  const std::string open = Library_Module::kOpen, close = Library_Module::kClose;
  const std::size_t n = src.size;
  const bool head = Has(src, 0, open);
  const std::size_t c = EndClose(src);
  Layout layout;
  // The sizes add up: read from the start, whatever the records hold.
  if (head && c != kNone && c >= kMarkerLength && (c - kMarkerLength) % kSize == 0) {
    layout.records = kMarkerLength;
    layout.count = (c - kMarkerLength) / kSize;
    layout.names = c + kMarkerLength;
    return layout;
  }
  std::vector<RP::Place> places;
  std::vector<Layout> ways;
  const auto add = [&](std::size_t at, std::size_t count, bool byLayout, Layout way) {
    way.records = at;
    way.count = count;
    places.push_back({at, count, byLayout});
    ways.push_back(std::move(way));
  };
  if (head) {
    // From the start: a closing marker at a record boundary ends the records.
    std::vector<std::size_t> closes;
    for (std::size_t p = kMarkerLength; p + kMarkerLength <= n; p += kSize)
      if (Has(src, p, close)) closes.push_back(p);
    for (const std::size_t p : closes) {
      Layout way;
      way.names = p + kMarkerLength;
      TellEnd(src, way.names, way);
      if (!way.problem.empty()) return way;
      add(kMarkerLength, (p - kMarkerLength) / kSize, closes.size() == 1 && (c == kNone || c == p), way);
    }
    // A file that ends as a library file ends is not cut short.
    const bool endsAsLibrary = c != kNone || Has(src, n < 10 ? n : n - 10, TwoDigits(Library_Class::kSlots - 1));
    if (closes.empty() && !endsAsLibrary) {
      // Cut short inside its records: its whole records from the start.
      Layout way;
      const std::size_t count = (n - kMarkerLength) / kSize, rest = (n - kMarkerLength) % kSize;
      way.names = n;
      way.cut = true;
      way.how = "is cut short";
      way.end = "it ends after " + RP::WholePrograms(count) + ", without \"" + close + "\" or its category names";
      if (rest != 0 && rest < close.size() && Has(src, n - rest, close.substr(0, rest)))
        way.end = "it ends after " + RP::WholePrograms(count) + " and the first " + RP::ByteCount(rest) + " of \"" +
                  close + "\"";
      else if (rest != 0) way.partial = VOD_FileL_Module::LeftOut(rest, "after them, not a whole 4096-byte record,");
      if (count == 0) {
        layout.problem = "it ends before its first whole program, without \"" + close + "\", so it is cut short";
        return layout;
      }
      add(kMarkerLength, count, true, way);
    } else if (closes.empty() && c != kNone && c >= kMarkerLength) {
      // Its end is a library's, but its records do not end at a whole record
      // before it: those from the start, only when they read as programs.
      Layout way;
      const std::size_t count = (c - kMarkerLength) / kSize, rest = (c - kMarkerLength) % kSize;
      way.names = c + kMarkerLength;
      way.end = "the " + RP::ByteCount(c - kMarkerLength) + " between \"" + open + "\" and \"" + close +
                "\" are not a whole number of 4096-byte programs";
      way.partial = VOD_FileL_Module::LeftOut(rest, "after its " + RP::WholePrograms(count));
      way.how = "holds programs that do not end at a whole 4096-byte record";
      add(kMarkerLength, count, false, way);
    }
  }
  if (c != kNone && c >= kMarkerLength) {
    // After the bytes before it: its opening marker a whole number of
    // records before the closing marker its end puts.
    for (std::size_t h = (c - kMarkerLength) % kSize; h + kMarkerLength <= c; h += kSize) {
      if (h == 0 || !Has(src, h, open)) continue;
      Layout way;
      way.before = h;
      way.names = c + kMarkerLength;
      way.how = "holds bytes before its programs";
      add(h + kMarkerLength, (c - kMarkerLength - h) / kSize, !head, way);
    }
  }
  Bytes record(kSize);
  const RP::Choice choice = RP::Choose(places, [&src, &record](std::size_t at) {
    return src.read(at, record.data(), kSize) && RP::ReadsAsProgram(record.data(), kLastSlot);
  });
  if (choice.place >= 0) return ways[static_cast<std::size_t>(choice.place)];
  if (choice.none && places.size() == 1 && places[0].byLayout) {
    layout.problem = RP::NoPrograms(choice.tallies[0]);
    return layout;
  }
  if (ways.size() == 1 && !ways[0].end.empty()) layout.problem = ways[0].end;
  else if (ways.size() == 1)
    layout.problem = "\"" + close + "\" stands at more than one place that could end its programs, and what they "
                     "hold does not tell which";
  else if (ways.size() > 1)
    layout.problem = "its programs could stand at " + std::to_string(ways.size()) +
                     " places, and what they hold does not tell which";
  else if (!head && c != kNone)
    layout.problem = "it ends as a library file ends, but \"" + open +
                     "\" stands neither at its start nor a whole number of 4096-byte programs before \"" + close + "\"";
  else if (head)
    layout.problem = "it ends as a library file ends, but \"" + close +
                     "\" does not stand after a whole number of 4096-byte programs";
  else layout.problem = kNotLibrary;
  // Where its programs could stand, next to none of its records reads as a program.
  if (choice.none)
    layout.problem += "; " + (places.size() == 1 ? RP::NoPrograms(choice.tallies[0])
                                                 : "it holds no programs: fewer than one in sixteen of its records "
                                                   "read as programs at any of the " +
                                                       std::to_string(places.size()) + " places its programs could stand");
  return layout;
}

Library_Class::Layout Library_Class::ParseFile(const std::uint8_t *data, std::size_t size) {
  return Locate({size, [data](std::size_t at, std::uint8_t *into, std::size_t n) {
                   std::memcpy(into, data + at, n);
                   return true;
                 }});
}

namespace {
// A file read in pieces at given places.
struct ReadingFile {
  std::FILE *f = nullptr;
  std::size_t size = 0;
  explicit ReadingFile(const std::string &path) {
    std::error_code ec;
    size = static_cast<std::size_t>(std::filesystem::file_size(path, ec));
    if (!ec) f = std::fopen(path.c_str(), "rb");
  }
  ~ReadingFile() {
    if (f) std::fclose(f);
  }
  bool Read(std::size_t offset, std::uint8_t *into, std::size_t n) const {
    return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(into, 1, n, f) == n;
  }
  Source AsSource() const {
    return {size, [this](std::size_t at, std::uint8_t *into, std::size_t n) { return Read(at, into, n); }};
  }
};

// What reading a library's records changes of what its file holds, so that
// the library written back would not give the same bytes: category bytes
// above 30 (filed as 0), name bytes below 20 (kept as spaces), records not in
// the order of their categories (written in that order), category names
// written back otherwise (`names`).
struct Changes {
  std::size_t records = 0, categories = 0, nameBytes = 0;
  bool unordered = false, names = false;
  // The record just put at the end of `slots`, its bytes at `image`.
  void Add(const std::uint8_t *image, const std::vector<std::uint8_t> &slots) {
    ++records;
    if (image[P3_program::kCategory] >= Library_Class::kSlots) ++categories;
    if (std::any_of(image + P3_program::kNameOffset, image + P3_program::kNameOffset + P3_program::kNameLength,
                    [](std::uint8_t c) { return c < 20; }))
      ++nameBytes;
    unordered = unordered || (slots.size() > 1 && slots.back() < slots[slots.size() - 2]);
  }
  std::vector<std::string> Told(std::size_t count) const {
    const auto of = [count](std::size_t n) {
      return std::to_string(n) + " of its " + std::to_string(count) + (n == 1 ? " programs has " : " programs have ");
    };
    std::vector<std::string> told;
    if (categories > 0) told.push_back(of(categories) + "a category byte above 30, which the library reads as 0");
    if (nameBytes > 0) told.push_back(of(nameBytes) + "name bytes below 20, which the library reads as spaces");
    if (unordered) told.push_back("its programs do not stand in the order of their categories, as the library writes them");
    if (names) told.push_back("its category names are not as the library writes them back");
    return told;
  }
};

// What a library read leaves out, told: the bytes before its opening marker,
// what its end holds beyond what the editor writes, bytes after its whole
// records and what the library keeps otherwise (`changed`), with the records
// that do not read as programs; and what the file then is.
void Tell(const Layout &layout, const std::vector<std::string> &changed, const RP::Judged &judged,
          std::string *leftOut, std::string *how) {
  std::vector<std::string> told;
  if (layout.before > 0) told.push_back(Library_Module::LeftBefore(layout.before));
  if (!layout.end.empty()) told.push_back(layout.end);
  if (!layout.partial.empty()) told.push_back(layout.partial);
  told.insert(told.end(), changed.begin(), changed.end());
  if (!told.empty())
    if (const std::string odd = judged.Odd("program " + std::to_string(judged.first + 1)); !odd.empty())
      told.push_back(odd);
  if (leftOut) *leftOut = VOD_FileL_Module::Clauses(told);
  if (how) *how = told.empty() ? std::string() : !layout.how.empty() ? layout.how : "is not as the editor writes it";
}
} // namespace

bool Library_Class::Glance(const std::string &path) {
  ReadingFile file(path);
  if (!file.f) return false;
  // The editor's own file, as it writes it: the names now, from its last
  // pages; the records, which stand from its start, when first needed.
  const Layout layout = Locate(file.AsSource());
  if (!layout.problem.empty() || layout.before != 0 || !layout.end.empty() || layout.names >= file.size ||
      file.size - layout.names > kNamesReach)
    return false;
  Bytes names(file.size - layout.names);
  if (!file.Read(layout.names, names.data(), names.size())) return false;
  file_Load_LibCaps(names.data(), names.size(), Layout{});
  // Names the library would write back otherwise: read as any other file.
  if (!NamesAsRead()) {
    for (Int c = 0; c < kSlots; ++c) Cat_Label[static_cast<std::size_t>(c)] = NewLibrary_Module::Default_Category(c);
    CAT_DATA.clear();
    return false;
  }
  pending_ = path;
  pendingCount_ = layout.count;
  std::error_code ec;
  pendingTime_ = std::filesystem::last_write_time(path, ec);
  pendingSize_ = file.size;
  return true;
}

void Library_Class::Ready() const {
  if (!pending_.empty()) const_cast<Library_Class *>(this)->ReadPending();
}

void Library_Class::ReadPending() {
  const std::string path = std::move(pending_);
  pending_.clear();
  std::error_code ec;
  const bool same = std::filesystem::file_size(path, ec) == pendingSize_ && !ec &&
                    std::filesystem::last_write_time(path, ec) == pendingTime_ && !ec;
  // Changed on disk since the start (another editor quit): read it all again,
  // and that file is the one the quit may write over.
  std::string leftOut, how;
  const std::string problem = file_Read(path, same ? pendingCount_ : std::string::npos, &leftOut, &how);
  if (!problem.empty()) {
    Message(KeepDamagedAutosave(path, problem));
  } else if (!same) {
    if (leftOut.empty()) diskStamp_ = StampOf(path);
  } else if (!leftOut.empty()) {
    // What the library keeps otherwise than the file holds is not the quit's
    // to write over: the file is kept as it is.
    Message(VOD_FileL_Module::KeepPartlyReadStore("program library", path, leftOut, "the library", guarded_, how));
  }
}

std::string Library_Class::file_Read(const std::string &path, std::size_t expected, std::string *leftOut,
                                     std::string *how) {
  Ready();
  if (leftOut) leftOut->clear();
  if (how) how->clear();
  ReadingFile file(path);
  if (!file.f) return kUnreadable;
  const std::size_t size = file.size;
  const Layout layout = Locate(file.AsSource());
  if (!layout.problem.empty()) return layout.problem;
  const bool whole = layout.before == 0 && layout.end.empty() && layout.partial.empty();
  if (expected != std::string::npos && (!whole || layout.count != expected))
    return "it was changed since the editor read its category names";
  // First the slot of every record, reading the file in pieces of whole
  // records; then each run of records of one slot straight into its slot.
  // No copy of the whole file is ever made.
  constexpr std::size_t kPiece = 64;
  Bytes piece(kPiece * kSize);
  std::vector<std::uint8_t> slots;
  slots.reserve(layout.count);
  RP::Judged judged{kLastSlot};
  Changes changes;
  for (std::size_t k = 0; k < layout.count; k += kPiece) {
    const std::size_t n = std::min(kPiece, layout.count - k);
    if (!file.Read(layout.records + k * kSize, piece.data(), n * kSize)) return kUnreadable;
    judged.Add(piece.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      const Int c = piece[i * kSize + P3_program::kCategory];
      slots.push_back(static_cast<std::uint8_t>(IsSlot(c) ? c : 0));
      changes.Add(piece.data() + i * kSize, slots);
    }
  }
  if (const RP::Tally t = judged.Tallied(); t.HoldsNoPrograms()) return RP::NoPrograms(t);
  std::array<Bytes, kSlots> loaded;
  std::array<std::size_t, kSlots> grow{};
  for (std::size_t k = 0; k < layout.count; ++k) grow[slots[k]] += kSize;
  for (std::size_t c = 0; c < kSlots; ++c) loaded[c].reserve(grow[c]);
  for (std::size_t k = 0; k < layout.count;) {
    const std::size_t c = slots[k];
    std::size_t run = k + 1;
    while (run < layout.count && slots[run] == c) ++run;
    Bytes &block = loaded[c];
    const std::size_t first = block.size();
    block.resize(first + (run - k) * kSize);
    if (!file.Read(layout.records + k * kSize, block.data() + first, (run - k) * kSize)) return kUnreadable;
    FileRecords(block, first, static_cast<Int>(c)); // a category byte above 30 is filed as 0
    k = run;
  }
  Bytes names(expected == std::string::npos && layout.names < size ? size - layout.names : 0);
  if (!file.Read(layout.names, names.data(), names.size())) return kUnreadable;
  for (std::size_t c = 0; c < kSlots; ++c) {
    if (DATAS[c].empty()) DATAS[c] = std::move(loaded[c]);
    else DATAS[c].insert(DATAS[c].end(), loaded[c].begin(), loaded[c].end());
  }
  if (expected == std::string::npos) {
    file_Load_LibCaps(names.data(), names.size(), Layout{});
    changes.names = !NamesAsRead();
  }
  // What the library keeps otherwise than the file holds is told as what it
  // leaves out; so are, then, the records that do not read as programs.
  Tell(layout, changes.Told(layout.count), judged, leftOut, how);
  return {};
}

std::string Library_Module::LeftBefore(std::size_t n) {
  if (n == 0) return {};
  return (n == 1 ? "the byte" : "the " + std::to_string(n) + " bytes") + " before \"" + kOpen +
         "\", where a library file begins, " + (n == 1 ? "was" : "were") + " left out";
}

Library_Class::Records Library_Class::JudgeRecords(const std::uint8_t *data, const Layout &layout) {
  RP::Judged judged{kLastSlot};
  judged.Add(data + layout.records, layout.count);
  const RP::Tally t = judged.Tallied();
  if (t.HoldsNoPrograms()) return {RP::NoPrograms(t), {}};
  return {{}, judged.Odd("program " + std::to_string(judged.first + 1))};
}

bool Library_Class::file_Load(const Bytes &data, std::string *why, std::string *leftOut) {
  const Layout layout = ParseFile(data.data(), data.size());
  std::string problem = layout.Refusal();
  if (problem.empty() && layout.count == 0) problem = "it holds no programs";
  const Records records = problem.empty() ? JudgeRecords(data.data(), layout) : Records{};
  if (problem.empty()) problem = records.none;
  if (!problem.empty()) {
    if (why) *why = problem;
    return false;
  }
  file_Load_Data(data.data(), layout);
  file_Load_LibCaps(data.data(), data.size(), layout);
  if (leftOut) *leftOut = VOD_FileL_Module::Clauses({Library_Module::LeftBefore(layout.before), records.odd});
  return true;
}

void Library_Class::file_Load_Data(const std::uint8_t *data, const Layout &layout) {
  Ready();
  const std::uint8_t *const records = data + layout.records;
  const auto slotOf = [records](std::size_t k) {
    const Int c = records[k * kSize + P3_program::kCategory];
    return static_cast<std::size_t>(IsSlot(c) ? c : 0);
  };
  // Each slot grows once, by all of its records; runs of one slot (the whole
  // slot, in the files this editor writes) are copied in one piece.
  std::array<std::size_t, kSlots> grow{};
  for (std::size_t k = 0; k < layout.count; ++k) grow[slotOf(k)] += kSize;
  for (std::size_t c = 0; c < grow.size(); ++c) DATAS[c].reserve(DATAS[c].size() + grow[c]);
  for (std::size_t k = 0; k < layout.count;) {
    const std::size_t c = slotOf(k);
    std::size_t run = k + 1;
    while (run < layout.count && slotOf(run) == c) ++run;
    Bytes &block = DATAS[c];
    const std::size_t first = block.size();
    block.insert(block.end(), records + k * kSize, records + run * kSize);
    FileRecords(block, first, static_cast<Int>(c)); // a category byte above 30 is filed as 0
    k = run;
  }
}

void Library_Class::file_Load_LibCaps(const std::uint8_t *data, std::size_t size, const Layout &layout) {
  // The names follow the records: markers inside a record never count. A file
  // without name blocks (a snapshot file) leaves the names as they are.
  const Bytes names(data + std::min(layout.names, size), data + size);
  const Bytes section = GET_DATA_FROM_BLOCK(TwoDigits(0), TwoDigits(29), names);
  if (section.empty()) return;
  CAT_DATA = section;
  if (CAT_DATA.size() > 100) {
    const std::string head = TwoDigits(0);
    CAT_DATA.insert(CAT_DATA.begin(), head.begin(), head.end());
  }
  for (Int c = 0; c < kNamedSlots; ++c) Cat_Label[static_cast<std::size_t>(c)] = get_CategoryName(c);
}

std::string Library_Class::get_CategoryName(Int category) const {
  const std::size_t b = Find(CAT_DATA, TwoDigits(category), 0);
  const std::size_t c = Find(CAT_DATA, TwoDigits(category + 1), 0);
  if (b == std::string::npos || c == std::string::npos || c <= b + 10) return NewLibrary_Module::Default_Category(category);
  std::string name(CAT_DATA.begin() + static_cast<std::ptrdiff_t>(b + 10), CAT_DATA.begin() + static_cast<std::ptrdiff_t>(c));
  // A name from a foreign file that holds another name's marker is not kept:
  // written back, it would garble the names after it.
  if (HoldsNameMarker(name)) return NewLibrary_Module::Default_Category(category);
  return AsUtf8(name);
}

bool Library_Class::NamesAsRead() const {
  for (Int c = 0; c < kNamedSlots; ++c) {
    const std::size_t b = Find(CAT_DATA, TwoDigits(c), 0), e = Find(CAT_DATA, TwoDigits(c + 1), 0);
    // A name left empty reads as its default, as the editor has always read it.
    if (b == std::string::npos || e == std::string::npos || e <= b + 10) continue;
    if (std::string(CAT_DATA.begin() + static_cast<std::ptrdiff_t>(b + 10),
                    CAT_DATA.begin() + static_cast<std::ptrdiff_t>(e)) != Cat_Label[static_cast<std::size_t>(c)])
      return false;
  }
  return true;
}

bool Library_Class::HoldsNameMarker(const std::string &name) {
  static const std::string marker = "CATEGORY";
  const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  for (std::size_t at = name.find(marker); at != std::string::npos; at = name.find(marker, at + 1)) {
    const std::size_t d = at + marker.size();
    if (d + 1 < name.size() && digit(name[d]) && digit(name[d + 1])) return true;
  }
  return false;
}

bool Library_Class::file_Save_Library_As(const std::string &name) {
  const Bytes data = file_Collect();
  if (data.size() < 1000) {
    Message(Library_Module::kNothingToSave);
    return false;
  }
  (void)name;
  return Call(libraryServices().SaveLibraryAs, data, "Save " + NewLibrary_Module::SYNTH_NAME + " Program Library");
}

std::string Library_Module::AutosavePath() {
  const std::string folder = NewRejModule::PREFER_FOLDER();
  return folder.empty() ? std::string() : folder + kFileName;
}

std::string Library_Module::DamagedText(const std::string &path, const std::string &reason, const std::string &kept) {
  return "The program library \"" + path + "\" could not be used: " + reason + ". " +
         (kept.empty() ? "It could not be set aside either, so it will not be written over when you quit (what the "
                         "library holds then is saved beside it); "
                       : "It was kept as \"" + kept + "\", and ") +
         "the library starts empty.";
}

void Library_Class::PreLoad_Lib() {
  const std::string path = Library_Module::AutosavePath();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  // An empty autosave holds nothing of anyone's; any other is judged by its
  // form (the editor writes at least the markers and the category names).
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size == 0) return;
  // The names now (the main window shows them; they are the user's also while
  // the library holds no records); the records when first needed (Ready).
  // A file whose records cannot be placed at a glance is read whole now.
  if (!ec && Glance(path)) return;
  std::string leftOut, how;
  const std::string problem = ec ? std::string(kUnreadable) : file_Read(path, std::string::npos, &leftOut, &how);
  if (!problem.empty()) {
    LoadReport = KeepDamagedAutosave(path, problem);
  } else if (!leftOut.empty()) {
    // What the library does not keep is not the quit's to drop: the file is
    // kept as it is, and the quit writes what the library holds.
    LoadReport = how.empty()
                     ? VOD_FileL_Module::KeepPartlyReadStore("program library", path, leftOut, "the library", guarded_)
                     : VOD_FileL_Module::KeepPartlyReadStore("program library", path, leftOut, "the library", guarded_,
                                                             how);
  }
}

std::string Library_Class::KeepDamagedAutosave(const std::string &path, const std::string &problem) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // Gone before its programs were read: nothing is written in its place.
    guarded_ = true;
    return "The program library \"" + path +
           "\" was gone before its programs were read, so the library starts empty. No library is written in "
           "its place when you quit; what the library holds then is saved beside it.";
  }
  // Kept aside, so the quit's save cannot write over it.
  const std::string kept = ZZZZZ::KeepAside(path);
  guarded_ = kept.empty();
  return Library_Module::DamagedText(path, problem, kept);
}

bool Library_Class::PreSave_Lib() {
  NotWritten.clear();
  Ready();
  const std::string path = Library_Module::AutosavePath();
  if (path.empty()) return false;
  if (guarded_) {
    // The autosave stays as it is; what the library holds now is kept beside it.
    std::error_code ec;
    NotWritten = (std::filesystem::exists(path, ec)
                      ? VOD_FileL_Module::kNotWrittenOver
                      : "it was gone before the editor could read its programs, so no library was written in its "
                        "place") +
                 KeepRunBeside(path);
    return true;
  }
  // Another program put its own file there since the editor read it: that
  // file is the user's now, and the next start reads it.
  if (ZZZZZ::ReplacedSince(diskStamp_, StampOf(path))) {
    NotWritten = "another program changed it while the editor was running" + KeepRunBeside(path);
    return true;
  }
  if (!WriteTo(path)) return false;
  diskStamp_ = StampOf(path);
  return true;
}

std::string Library_Class::KeepRunBeside(const std::string &path) const {
  if (std::none_of(DATAS.begin(), DATAS.end(), [](const Bytes &slot) { return !slot.empty(); })) return {};
  const std::string kept = ZZZZZ::KeptBeside(path, P3_FileTypes::P3_Library()->Extensions().front());
  return !kept.empty() && WriteTo(kept) ? "; this run's library was saved as \"" + kept + "\""
                                        : "; this run's library could not be saved elsewhere either";
}

bool Library_Class::WriteTo(const std::string &path) const {
  // The file's bytes as file_Collect lays them out, written from where they
  // are held without joining them in memory first.
  const std::string open = Library_Module::kOpen, close = Library_Module::kClose, names = cat_getCategories();
  const auto text = [](const std::string &t) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(t.data()), t.size());
  };
  std::vector<std::span<const std::uint8_t>> pieces{text(open)};
  for (const Bytes &block : DATAS) pieces.emplace_back(block);
  pieces.push_back(text(close));
  pieces.push_back(text(names));
  return ZZZZZ::Save_Pieces(path, pieces);
}

// ---- the buffers -----------------------------------------------------------------------------

bool Library_Class::Put(std::vector<P3_program> &buffer, Int &count, const P3_program &program) {
  if (count >= kBufferSize) return false;
  P3_program entry;
  if (program.HasBlock()) entry.CopyFrom(program);
  else entry.SetData({});
  if (static_cast<Int>(buffer.size()) <= count) buffer.resize(static_cast<std::size_t>(count) + 1);
  buffer[static_cast<std::size_t>(count)] = std::move(entry);
  ++count;
  return true;
}

bool Library_Class::copy_Add_ProgramsFromLib(const std::vector<Int> &indices, Int category, bool emptyFirst) {
  if (emptyFirst) COPY_COUNT = 0;
  for (const Int i : indices) {
    P3_program p;
    p.SetData(getItem(i, category));
    if (!Put(COPY, COPY_COUNT, p)) return false;
  }
  return true;
}

bool Library_Class::copy_Add_OneProgram(const P3_program &program, bool emptyFirst) {
  if (emptyFirst) COPY_COUNT = 0;
  return Put(COPY, COPY_COUNT, program);
}

bool Library_Class::copy_Add_Programs(const std::vector<const P3_program *> &programs) {
  COPY_COUNT = 0;
  for (const P3_program *p : programs)
    if (p && !Put(COPY, COPY_COUNT, *p)) return false;
  return true;
}

bool Library_Class::drag_Add_Program(const P3_program &program, bool emptyFirst) {
  if (emptyFirst) DRAG_COUNT = 0;
  if (!Put(DRAG, DRAG_COUNT, program)) return false;
  DRAG_FROM.resize(DRAG.size(), -1);
  DRAG_FROM[static_cast<std::size_t>(DRAG_COUNT - 1)] = -1;
  return true;
}

bool Library_Class::drag_Add_Slot(Int bank, Int program) {
  const auto slot = Declaration_Module::Slot(bank, program);
  if (!slot || !drag_Add_Program(*slot, false)) return false;
  DRAG_FROM[static_cast<std::size_t>(DRAG_COUNT - 1)] = bank * 128 + program;
  return true;
}

void Library_Class::drag_WhenSettled(std::function<void()> drop, const std::string &notDone) {
  if (!drop) return;
  DRAG_FROM.resize(DRAG.size(), -1);
  std::vector<SlotEdits::SlotRef> slots;
  for (Int i = 0; i < DRAG_COUNT; ++i)
    if (const Int from = DRAG_FROM[static_cast<std::size_t>(i)]; from >= 0) slots.push_back({from / 128, from % 128});
  if (slots.empty()) {
    drop();
    return;
  }
  // What was dragged, kept: the buffer may take another drag meanwhile.
  const auto count = static_cast<std::size_t>(DRAG_COUNT);
  auto dragged = std::make_shared<std::vector<P3_program>>(DRAG.begin(), DRAG.begin() + count);
  auto from = std::make_shared<std::vector<Int>>(DRAG_FROM.begin(), DRAG_FROM.begin() + count);
  SlotEdits::WhenKnown(
      slots,
      [self = this, alive = std::weak_ptr<int>(alive_), dragged, from, drop = std::move(drop)] {
        if (alive.expired()) return;
        std::vector<P3_program> buffer;
        std::vector<Int> origins;
        buffer.swap(self->DRAG);
        origins.swap(self->DRAG_FROM);
        const Int count = self->DRAG_COUNT;
        self->DRAG_COUNT = 0;
        for (std::size_t i = 0; i < dragged->size(); ++i) {
          const Int slot = (*from)[i];
          const auto held = slot >= 0 ? Declaration_Module::Slot(slot / 128, slot % 128) : nullptr;
          self->drag_Add_Program(held ? *held : (*dragged)[i], false);
        }
        drop();
        self->DRAG.swap(buffer);
        self->DRAG_FROM.swap(origins);
        self->DRAG_COUNT = count;
      },
      notDone);
}

void Library_Class::copy_PasteToBank(Int bank, Int program) {
  if (program < 0 || COPY_COUNT == 0) return;
  const Int last = std::min<Int>(program + COPY_COUNT - 1, 127);
  const Int cur = Program_Module::Cur_SBn;
  if (last == program) {
    NewLibrary_Module::EXE_PasteToProgramBank(program, last, "Write/Replace Program: ",
                                              NewLibrary_Module::OneSlotQuestion(cur, program));
  } else {
    NewLibrary_Module::EXE_PasteToProgramBank(program, last, "Write/Replace Programs: ",
                                              NewLibrary_Module::Format_BankProg(cur, program) + "  . . . " +
                                                  NewLibrary_Module::Format_BankProg(bank, last) + " in the Bank?");
  }
  NewLibrary_Module::UpdateProgramBanks(bank);
}

void Library_Class::copy_PasteToEdit() {
  if (COPY_COUNT < 1 || !COPY[0].HasBlock() || COPY[0].Size() != static_cast<std::size_t>(kSize)) return;
  ZZZZZ::Send_Edit_Program(COPY[0], true);
}

std::string Library_Class::Copy_RangeString(bool full) const {
  if (COPY_COUNT == 0) return {};
  const auto name = [this](Int i) { return P3_program::NameText(Trim(COPY[static_cast<std::size_t>(i)].Name())); };
  if (!full || COPY_COUNT == 1) return name(0);
  if (COPY_COUNT == 2) return name(0) + " and " + name(1);
  return name(0) + " ... " + name(COPY_COUNT - 1);
}

void Library_Class::drag_ToLib(Int category) {
  for (Int i = 0; i < DRAG_COUNT; ++i) {
    P3_program &entry = DRAG[static_cast<std::size_t>(i)];
    if (entry.Size() != static_cast<std::size_t>(kSize)) continue;
    const Int c = category >= 0 ? category : entry.Cat();
    AddItem(entry.GetData(), c);
  }
  DRAG_COUNT = 0;
}

std::string Library_Class::DropQuestion(Int bank, Int program) const {
  const Int n = DRAG_COUNT;
  if (n == 0 || program < 0 || program > 127) return {};
  const auto name = [bank](Int slot) {
    const auto p = Declaration_Module::Slot(bank, slot);
    return p ? P3_program::NameText(p->trimName()) : std::string();
  };
  std::string q = "Replace: " + Declaration_Module::FormatPrg(bank, program) + " " + name(program);
  if (n >= 2) {
    const Int last = std::min<Int>(program + n - 1, 127);
    q += "...  ..." + Declaration_Module::FormatPrg(bank, last) + " " + name(last);
  }
  return q + "?";
}

void Library_Class::drag_ToBankProgram(const std::string &text, Int bank, Int program) {
  if (text != "Obj_Program" && text != "Obj_Library") return;
  if (DRAG_COUNT == 0 || bank < 0 || bank > 7 || program < 0 || program > 127) return;
  if (!Module_MIDI::OutputOpenOrSay()) return;
  // Programs dragged from bank slots are written as the synthesizer holds them.
  drag_WhenSettled([this, bank, program] { WriteDragged(bank, program); }, "nothing was written");
}

void Library_Class::WriteDragged(Int bank, Int program) {
  if (DRAG_COUNT == 0 || !Module_MIDI::OutputOpenOrSay()) return;
  if (!Call(libraryServices().AskYesNo, DropQuestion(bank, program))) return;
  for (Int i = 0; i < DRAG_COUNT && program + i <= 127; ++i)
    if (!ZZZZZ::Send_Write_Program(DRAG[static_cast<std::size_t>(i)], bank, program + i, true)) {
      // The output went away (during the question, or on the way): the slots
      // from here on keep what they hold.
      Module_MIDI::OutputOpenOrSay();
      break;
    }
  DRAG_COUNT = 0;
}

bool Library_Class::copy_Add_ProgramsFromSnap(const std::vector<Int> &rows, bool emptyFirst) {
  if (emptyFirst) COPY_COUNT = 0;
  std::vector<Int> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  for (const Int r : sorted)
    if (const P3_program *p = QSnapShots::At(r))
      if (!Put(COPY, COPY_COUNT, *p)) return false;
  return true;
}

void Library_Class::copy_PasteToSnaps() {
  for (Int i = 0; i < COPY_COUNT; ++i) QSnapShots::AddSnapShot(COPY[static_cast<std::size_t>(i)]);
}

} // namespace vez3
