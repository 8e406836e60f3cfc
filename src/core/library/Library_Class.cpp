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
bool IsUtf8(const std::string &s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size() || (n == 2 && c < 0xC2)) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

std::string AsUtf8(const std::string &s) { return IsUtf8(s) ? s : P3_program::NameText(s); }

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
constexpr const char *kNotWhole = VOD_FileL_Module::kRecordsNotWhole;
constexpr const char *kNotLibrary = "it is not a Vez 3 program library";

// What stands at a record boundary p of library data, toEnd bytes before the
// end of the data (at least min(toEnd, 21) of them readable from p): a
// record, the closing marker followed by the category blocks or by the end
// (the end of the records), or a closing marker followed by anything else (a
// record's own bytes may spell the marker: taken only when no other is found).
enum class At { Record, End, Bare };
At Look(const std::uint8_t *p, std::size_t toEnd) {
  static const std::string close = Library_Module::kClose, names = "CATEGORY";
  if (toEnd < close.size() || !std::equal(close.begin(), close.end(), p)) return At::Record;
  const std::size_t after = toEnd - close.size();
  if (after == 0 || (after >= names.size() && std::equal(names.begin(), names.end(), p + close.size())))
    return At::End;
  return At::Bare;
}
} // namespace

Library_Class::Layout Library_Class::Parse(const std::uint8_t *data, std::size_t size) {
  Layout layout;
  const std::string open = Library_Module::kOpen, close = Library_Module::kClose;
  const std::uint8_t *const last = data + size;
  const std::uint8_t *b = std::search(data, last, open.begin(), open.end());
  if (b == last) {
    layout.problem = kNotLibrary;
    return layout;
  }
  const std::size_t start = static_cast<std::size_t>(b - data) + open.size();
  std::size_t end = std::string::npos, bare = std::string::npos;
  for (std::size_t at = start; at + close.size() <= size; at += kSize) {
    const At what = Look(data + at, size - at);
    if (what == At::End) {
      end = at;
      break;
    }
    if (what == At::Bare && bare == std::string::npos) bare = at;
  }
  if (end == std::string::npos) end = bare;
  if (end == std::string::npos) {
    layout.problem = kNotWhole;
    return layout;
  }
  layout.records = start;
  layout.before = static_cast<std::size_t>(b - data);
  layout.count = (end - start) / kSize;
  layout.names = end + close.size();
  return layout;
}

namespace {
// Why what follows the closing marker of a library file does not end as the
// editor writes it: the name blocks, ending with the block of the last slot
// and its empty name, cut short before it or with bytes after it; or bytes
// that are no name blocks. Nothing there (a file of programs only) is whole.
std::string EndProblem(const std::uint8_t *names, std::size_t size, bool *cutShort = nullptr) {
  if (cutShort) *cutShort = false;
  const auto holdsAfter = [](std::size_t n, const std::string &marker, const char *where) {
    return "it holds " + std::to_string(n) + (n == 1 ? " byte" : " bytes") + " after \"" + marker + "\", where " +
           where;
  };
  if (size == 0) return {};
  const std::string_view part(reinterpret_cast<const char *>(names), size);
  const std::string_view marker = "CATEGORY";
  if (!part.starts_with(marker) && !marker.starts_with(part))
    return holdsAfter(size, Library_Module::kClose, "its programs end");
  const std::string last = TwoDigits(Library_Class::kSlots - 1);
  const std::size_t at = part.rfind(last);
  if (at == std::string_view::npos) {
    if (cutShort) *cutShort = true;
    return "its category names end before \"" + last + "\", the last of them, so it is cut short";
  }
  const std::size_t after = size - at - last.size();
  return after == 0 ? std::string() : holdsAfter(after, last, "a library file ends");
}
} // namespace

namespace {
constexpr const char *kUnreadable = "it could not be read";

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
  // Whether the file begins with the library's opening marker.
  bool OpensAsLibrary() const {
    const std::string open = Library_Module::kOpen;
    std::uint8_t head[13] = {};
    return size >= open.size() && Read(0, head, open.size()) && std::equal(open.begin(), open.end(), head);
  }
};
} // namespace

bool Library_Class::Glance(const std::string &path) {
  ReadingFile file(path);
  if (!file.f || !file.OpensAsLibrary()) return false;
  // In the files this editor writes the names follow the last record: the
  // closing marker stands at a record boundary in the file's last pages.
  const std::string close = Library_Module::kClose;
  const std::size_t start = std::strlen(Library_Module::kOpen);
  const std::size_t tail = std::min<std::size_t>(file.size - start, 4 * kSize);
  Bytes last(tail);
  if (!file.Read(file.size - tail, last.data(), tail)) return false;
  for (auto at = std::search(last.begin(), last.end(), close.begin(), close.end()); at != last.end();
       at = std::search(at + 1, last.end(), close.begin(), close.end())) {
    const std::size_t q = static_cast<std::size_t>(at - last.begin()), abs = file.size - tail + q;
    if ((abs - start) % kSize != 0 || Look(last.data() + q, tail - q) != At::End) continue;
    // Names that do not end as the editor writes them: read whole, and told.
    if (!EndProblem(last.data() + q + close.size(), tail - q - close.size()).empty()) return false;
    Layout layout;
    layout.names = q + close.size();
    file_Load_LibCaps(last.data(), last.size(), layout);
    pending_ = path;
    pendingCount_ = (abs - start) / kSize;
    std::error_code ec;
    pendingTime_ = std::filesystem::last_write_time(path, ec);
    pendingSize_ = file.size;
    return true;
  }
  return false;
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
  std::string leftOut;
  const std::string problem = same ? file_Read(path, pendingCount_) : file_Read(path, std::string::npos, &leftOut);
  if (problem.empty()) {
    if (!same && leftOut.empty()) diskStamp_ = StampOf(path);
    return;
  }
  Message(KeepDamagedAutosave(path, problem));
}

namespace {
// Library data cut short inside its records: an opening marker, and no
// closing marker after it. Its whole records from the start, and the clause
// telling what was left out; a problem for any other data, and for data
// with no whole record.
Library_Class::Layout CutShort(const std::uint8_t *data, std::size_t size, std::string &told) {
  Library_Class::Layout layout;
  layout.problem = kNotWhole;
  const std::string open = Library_Module::kOpen, close = Library_Module::kClose;
  const std::uint8_t *const last = data + size;
  const std::uint8_t *b = std::search(data, last, open.begin(), open.end());
  if (b == last || std::search(b + open.size(), last, close.begin(), close.end()) != last) return layout;
  const std::size_t records = static_cast<std::size_t>(b - data) + open.size();
  if ((size - records) / kSize == 0) return layout;
  layout.before = static_cast<std::size_t>(b - data);
  layout.records = records;
  layout.count = (size - records) / kSize;
  layout.names = size;
  layout.problem.clear();
  told = "it ends after " + (layout.count == 1 ? std::string("one whole program") : std::to_string(layout.count) +
                                                                                      " whole programs") +
         ", without \"" + close + "\" or its category names";
  if (const std::size_t rest = (size - layout.records) % kSize; rest != 0)
    told += "; " + VOD_FileL_Module::LeftOut(rest, "after them, not a whole 4096-byte record,");
  return layout;
}

// What a library read leaves out, told: the bytes before its opening marker,
// then what its end leaves out (`end`, cut short or not), and what the file
// then is.
void Tell(std::size_t before, const std::string &end, bool cutShort, std::string *leftOut, std::string *how) {
  std::string told = Library_Module::LeftBefore(before);
  if (!end.empty()) told += (told.empty() ? "" : "; ") + end;
  if (leftOut) *leftOut = told;
  if (!how) return;
  std::vector<std::string> is;
  if (before > 0) is.push_back("holds bytes before its programs");
  if (cutShort) is.push_back("is cut short");
  else if (!end.empty()) is.push_back("holds bytes after its end");
  *how = is.empty() ? std::string() : is.size() == 1 ? is[0] : is[0] + " and " + is[1];
}
} // namespace

std::string Library_Class::file_Read(const std::string &path, std::size_t expected, std::string *leftOut,
                                     std::string *how) {
  Ready();
  if (leftOut) leftOut->clear();
  if (how) how->clear();
  ReadingFile file(path);
  if (!file.f) return kUnreadable;
  const std::size_t size = file.size;
  const std::string open = Library_Module::kOpen, close = Library_Module::kClose;
  // Not one of ours (the marker elsewhere, or none), or cut short inside its
  // records: read whole.
  const auto whole = [&]() -> std::string {
    Bytes data;
    try {
      data = ZZZZZ::Open_File(path);
    } catch (const std::exception &) {
      return kUnreadable;
    }
    std::string cut;
    Layout layout = Parse(data.data(), data.size());
    if (!layout.problem.empty() && expected == std::string::npos)
      if (Layout taken = CutShort(data.data(), data.size(), cut); taken.problem.empty()) layout = taken;
    if (!layout.problem.empty()) return layout.problem;
    file_Load_Data(data.data(), layout);
    file_Load_LibCaps(data.data(), data.size(), layout);
    bool namesCut = false;
    const std::string end =
        cut.empty() ? EndProblem(data.data() + layout.names, data.size() - layout.names, &namesCut) : cut;
    Tell(layout.before, end, !cut.empty() || namesCut, leftOut, how);
    return {};
  };
  if (!file.OpensAsLibrary()) return whole();
  // First the slot of every record and the end of the records, reading the
  // file in pieces of whole records; then each run of records of one slot
  // straight into its slot. No copy of the whole file is ever made.
  const std::size_t start = open.size();
  constexpr std::size_t kPiece = 64 * kSize;
  Bytes piece(kPiece);
  std::vector<std::uint8_t> slots;
  slots.reserve((size - start) / kSize);
  std::size_t end = std::string::npos, bare = std::string::npos;
  for (std::size_t from = start; end == std::string::npos && from + close.size() <= size; from += kPiece) {
    const std::size_t n = std::min(kPiece, size - from);
    if (!file.Read(from, piece.data(), n)) return kUnreadable;
    for (std::size_t k = 0; k < n && from + k + close.size() <= size; k += kSize) {
      const std::size_t at = from + k;
      const auto what = Look(piece.data() + k, size - at);
      if (what == At::End) {
        end = at;
        break;
      }
      if (what == At::Bare && bare == std::string::npos) bare = at;
      if (n - k >= kSize) {
        const Int c = piece[k + P3_program::kCategory];
        slots.push_back(static_cast<std::uint8_t>(IsSlot(c) ? c : 0));
      }
    }
  }
  if (end == std::string::npos) end = bare;
  if (end == std::string::npos) return expected == std::string::npos ? whole() : kNotWhole;
  const std::size_t count = (end - start) / kSize;
  if (expected != std::string::npos && count != expected) return kNotWhole;
  std::array<Bytes, kSlots> loaded;
  std::array<std::size_t, kSlots> grow{};
  for (std::size_t k = 0; k < count; ++k) grow[slots[k]] += kSize;
  for (std::size_t c = 0; c < kSlots; ++c) loaded[c].reserve(grow[c]);
  for (std::size_t k = 0; k < count;) {
    const std::size_t c = slots[k];
    std::size_t run = k + 1;
    while (run < count && slots[run] == c) ++run;
    Bytes &block = loaded[c];
    const std::size_t first = block.size();
    block.resize(first + (run - k) * kSize);
    if (!file.Read(start + k * kSize, block.data() + first, (run - k) * kSize)) return kUnreadable;
    FileRecords(block, first, static_cast<Int>(c)); // a category byte above 30 is filed as 0
    k = run;
  }
  Bytes names(expected == std::string::npos ? size - end - close.size() : 0);
  if (!file.Read(end + close.size(), names.data(), names.size())) return kUnreadable;
  bool namesCut = false;
  const std::string after = EndProblem(names.data(), names.size(), &namesCut);
  Tell(0, after, namesCut, leftOut, how);
  for (std::size_t c = 0; c < kSlots; ++c) {
    if (DATAS[c].empty()) DATAS[c] = std::move(loaded[c]);
    else DATAS[c].insert(DATAS[c].end(), loaded[c].begin(), loaded[c].end());
  }
  if (expected == std::string::npos) file_Load_LibCaps(names.data(), names.size(), Layout{});
  return {};
}


Library_Class::Layout Library_Class::ParseFile(const std::uint8_t *data, std::size_t size) {
  Layout layout = Parse(data, size);
  if (layout.problem.empty()) layout.problem = EndProblem(data + layout.names, size - layout.names);
  return layout;
}

std::string Library_Module::LeftBefore(std::size_t n) {
  if (n == 0) return {};
  return (n == 1 ? "the byte" : "the " + std::to_string(n) + " bytes") + " before \"" + kOpen +
         "\", where a library file begins, " + (n == 1 ? "was" : "were") + " left out";
}

bool Library_Class::file_Load(const Bytes &data, std::string *why, std::string *leftOut) {
  const Layout layout = ParseFile(data.data(), data.size());
  std::string problem = layout.problem;
  if (problem.empty() && layout.count == 0) problem = "it holds no programs";
  if (!problem.empty()) {
    if (why) *why = problem;
    return false;
  }
  file_Load_Data(data.data(), layout);
  file_Load_LibCaps(data.data(), data.size(), layout);
  if (leftOut) *leftOut = Library_Module::LeftBefore(layout.before);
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
