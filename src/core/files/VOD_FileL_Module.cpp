#include "core/files/VOD_FileL_Module.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/app/AndList.h"
#include "core/app/ShippedData.h"
#include "core/banks/PlayListClass.h"
#include "core/files/FileServices.h"
#include "core/files/Files_Module.h"
#include "core/files/NewRejModule.h"
#include "core/files/P3_FileTypes.h"
#include "core/files/RecordPlaces.h"
#include "core/files/Seq_Module.h"
#include "core/files/WholeFile.h"
#include "core/files/WindowStore.h"
#include "core/library/Library_Class.h"
#include "core/menus/BankNames.h"
#include "core/midi/Call.h"
#include "core/midi/SysexCheck.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/model/SendPrograms.h"
#include "core/model/_x_BasicProgram.h"
#include "core/params/ValueRanges.h"
#include "core/phantom/PhantomClass.h"

namespace vez3::VOD_FileL_Module {

namespace DM = Declaration_Module;
namespace fs = std::filesystem;
namespace RP = RecordPlaces;

std::string FILEMANFileName;
std::string FILEMANDialogTitle;
std::vector<Bytes> SysexCol;

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool userLoaded = false;
bool factoryLoaded = false;
bool storesRead = false;
// A bank store the start could neither read whole nor set aside.
bool userGuarded = false;
bool factoryGuarded = false;
// The play-list section of 320 bytes the user store was read with, written
// back as it was (the play lists keep nothing of it).
Bytes userLists;

// Position of needle in data at or after from; npos when absent. A store is
// megabytes long: the search goes by the library's character search, not
// byte by byte.
std::size_t Find(const Bytes &data, const Bytes &needle, std::size_t from) {
  if (needle.empty() || from > data.size()) return kNone;
  const std::string_view hay(reinterpret_cast<const char *>(data.data()), data.size());
  const std::size_t at = hay.find(std::string_view(reinterpret_cast<const char *>(needle.data()), needle.size()), from);
  return at == std::string_view::npos ? kNone : at;
}

bool At(const Bytes &data, const Bytes &needle, std::size_t pos) {
  return pos <= data.size() && needle.size() <= data.size() - pos &&
         std::equal(needle.begin(), needle.end(), data.begin() + static_cast<std::ptrdiff_t>(pos));
}

// The place of the closing marker after whole 4096-byte records from `from`;
// npos when there is none.
std::size_t RecordsClose(const Bytes &data, std::size_t from, const Bytes &close) {
  for (std::size_t pos = from; pos + close.size() <= data.size(); pos += kImage)
    if (At(data, close, pos)) return pos;
  return kNone;
}

using RP::ByteCount;

Bytes Slice(const Bytes &data, std::size_t pos, std::size_t length) {
  return Bytes(data.begin() + static_cast<std::ptrdiff_t>(pos),
               data.begin() + static_cast<std::ptrdiff_t>(pos + length));
}

void Append(Bytes &to, const Bytes &more) { to.insert(to.end(), more.begin(), more.end()); }

Bytes InitialImage() {
  const Bytes &basic = _x_BasicProgram::BasicProgram();
  return basic.size() == kImage ? basic : Bytes(kImage, 0);
}

// The block of the slot's program when it is complete, else the initial image.
const Bytes &ImageOf(int bank, int program, const Bytes &initial) {
  const auto slot = DM::Slot(bank, program);
  return slot && slot->Size() == kImage ? slot->Block() : initial;
}

// Banks first..first+3 from 2097152 bytes of images.
void LoadFourBanks(int first, const Bytes &section) {
  for (int k = 0; k < 4; ++k)
    Load_Synth_Bank_Data(first + k, Slice(section, static_cast<std::size_t>(k) * kBankLen, kBankLen));
}

// ---- where a bank store's parts stand

constexpr std::size_t kMarkerLength = 13;
constexpr std::size_t kNoLists = kNone;

// What ends a store after its banks, as the editor writes it: the closing
// marker of its banks alone (the factory store, and a user store written as
// one), or that and the user store's play-list section, empty or of four
// play lists. `lists` is the section's length, kNoLists for none.
std::size_t EndingLength(std::size_t lists) { return lists == kNoLists ? kMarkerLength : 3 * kMarkerLength + lists; }
std::vector<std::size_t> Endings(bool user) {
  if (!user) return {kNoLists};
  return {kNoLists, 0, kPlayListsLen};
}

// Whether the content ends with that ending, its markers at their places.
bool EndsWith(const Bytes &c, std::size_t lists) {
  const std::size_t n = c.size(), length = EndingLength(lists);
  if (n < length || !At(c, Marker(kDataClose), n - length)) return false;
  return lists == kNoLists ||
         (At(c, Marker(kPListOpen), n - length + kMarkerLength) && At(c, Marker(kPListClose), n - kMarkerLength));
}

// Whether the marker stands at pos, or the content ends inside it.
bool AtOrEnds(const Bytes &c, const Bytes &marker, std::size_t pos) {
  if (pos > c.size()) return false;
  const std::size_t k = std::min(marker.size(), c.size() - pos);
  return std::equal(marker.begin(), marker.begin() + static_cast<std::ptrdiff_t>(k),
                    c.begin() + static_cast<std::ptrdiff_t>(pos));
}

// What a reading calls the content it reads: a bank store, or an all-banks
// file the user loads, which is taken only whole.
constexpr const char *kStoreWords = "a bank store";
constexpr const char *kAllBanksWords = "an all-banks file";

// How a store's content is read: the programs it gives, from where, and
// what is told of it.
struct StoreReading {
  std::size_t at = kMarkerLength; // where its first program begins
  std::size_t programs = 0;       // whole programs taken, in slot order (512: four banks)
  std::size_t lists = kNone;      // where a play-list section of four lists begins
  bool whole = false;             // as the editor writes it
  bool cut = false;               // cut short
  std::vector<std::string> told;  // what its reading leaves out, clauses
  std::vector<std::string> is;    // what the store then is ("holds bytes after its end")
  std::string fault;              // why a load that takes only whole files refuses it
  std::string problem;            // why no program is taken
};

// The store read from its start, each part where its layout puts it: the
// opening marker, `banks` programs (512, or the bank loader's other length),
// their closing marker, and for a user store the play-list section. A
// reading whose markers do not all stand at their places sets `problem`.
StoreReading FromStart(const Bytes &c, bool user, std::size_t banks, const char *noun) {
  StoreReading r;
  const std::size_t n = c.size();
  const Bytes open = Marker(kDataOpen), close = Marker(kDataClose);
  if (!AtOrEnds(c, open, 0) || n == 0) {
    r.problem = "it does not begin with \"" + std::string(kDataOpen) + "\", where " + noun + " begins";
    return r;
  }
  const std::size_t end = kMarkerLength + banks * kImage;
  if (n < end) {
    // Cut short inside its banks: its whole programs.
    r.cut = true;
    r.programs = n < kMarkerLength ? 0 : (n - kMarkerLength) / kImage;
    const std::size_t rest = n < kMarkerLength ? 0 : (n - kMarkerLength) % kImage;
    const std::string ends =
        "its banks end without \"" + std::string(kDataClose) + "\" after " + RP::WholePrograms(r.programs);
    r.told.push_back(ends);
    if (rest != 0) r.told.push_back(LeftOut(rest, "after them, not a whole program,"));
    r.fault = ends;
    if (r.programs == 0) r.problem = "it ends before its first whole program, so it is cut short";
    return r;
  }
  r.programs = banks;
  if (!AtOrEnds(c, close, end)) {
    r.problem = "\"" + std::string(kDataClose) + "\" does not stand at byte " + std::to_string(end + 1) +
                ", where its " + (banks == 512 ? std::string("four banks") : RP::WholePrograms(banks)) + " end";
    return r;
  }
  if (n < end + kMarkerLength) {
    r.cut = true;
    r.told.push_back("its banks end without the whole of \"" + std::string(kDataClose) + "\"");
    r.fault = r.told.back();
    return r;
  }
  // What follows the banks.
  std::size_t at = end + kMarkerLength;
  std::string where = "after \"" + std::string(kDataClose) + "\", where its banks end,";
  std::string fault = "after \"" + std::string(kDataClose) + "\", where its banks end";
  const Bytes lists = Marker(kPListOpen), listsClose = Marker(kPListClose);
  if (user && at < n && AtOrEnds(c, lists, at)) {
    const std::size_t q = at + kMarkerLength;
    if (n < q) {
      r.cut = true;
    } else if (AtOrEnds(c, listsClose, q) || (n >= q + kPlayListsLen + kMarkerLength && At(c, listsClose, q + kPlayListsLen))) {
      const std::size_t length = At(c, listsClose, q) || n < q + kMarkerLength ? 0 : kPlayListsLen;
      if (n < q + length + kMarkerLength) {
        r.cut = true;
      } else {
        if (length == kPlayListsLen) r.lists = q;
        at = q + length + kMarkerLength;
        where = "after \"" + std::string(kPListClose) + "\", where it ends,";
        fault = "after \"" + std::string(kPListClose) + "\", where " + std::string(noun) + " ends";
      }
    } else if (n >= q + kMarkerLength && At(c, listsClose, n - kMarkerLength)) {
      // A play-list section of another length: its end at the file's end.
      const std::size_t length = n - q - kMarkerLength;
      r.told.push_back("its play-list section of " + ByteCount(length) + ", not the " + std::to_string(kPlayListsLen) +
                       " of four play lists, was left out");
      r.is.push_back("holds a play-list section of another length");
      return r;
    } else if (n < q + kPlayListsLen + kMarkerLength) {
      r.cut = true;
    }
    if (r.cut) {
      r.told.push_back("its play-list section ends without \"" + std::string(kPListClose) + "\"");
      r.fault = "it ends before \"" + std::string(kPListClose) + "\", where " + noun + " ends";
      return r;
    }
  }
  if (at == n) {
    r.whole = true;
    return r;
  }
  r.told.push_back(LeftOut(n - at, where));
  r.is.push_back("holds bytes after its end");
  r.fault = "it holds " + ByteCount(n - at) + " " + fault;
  return r;
}

// The records of a store's content, each read as a program or not.
RP::Record ProgramsOf(const Bytes &c) { return RP::RecordsIn(c.data(), c.size()); }

// "its 512 records": the records a reading would take, as the user is told.
std::string RecordsText(std::size_t n) { return "its " + std::to_string(n) + (n == 1 ? " record" : " records"); }
// Why the programs of a file's dumps hold no programs, with a full stop.
std::string NoProgramsInDumps(const RP::Tally &t) {
  return RP::NoPrograms(t, t.total == 1 ? std::string("the one program of its dumps")
                                        : "the " + std::to_string(t.total) + " programs of its dumps") +
         ".";
}

// How a store's content is read: from its start where its sizes add up;
// otherwise from one of the places its layout leaves (from the start, or
// after the bytes before its opening marker), chosen as RecordPlaces::Choose
// does; or not at all. A reading whose programs hold no programs takes none.
// `counts`: the program counts its banks may hold.
StoreReading ReadStoreContent(const Bytes &c, bool user, std::initializer_list<std::size_t> counts, const char *noun) {
  // The first count whose banks' closing marker stands at its place.
  StoreReading a = FromStart(c, user, *counts.begin(), noun);
  for (auto other = counts.begin() + 1; other != counts.end() && (!a.problem.empty() || a.cut); ++other)
    if (StoreReading b = FromStart(c, user, *other, noun); b.problem.empty() && !b.cut) a = std::move(b);
  if (a.whole) {
    // The layout's one place: taken whatever its programs hold, unless they
    // hold none.
    const RP::Choice whole = RP::Choose({{a.at, a.programs, true}}, ProgramsOf(c));
    if (whole.none) a.problem = a.fault = RP::NoPrograms(whole.tallies[0], RecordsText(a.programs));
    return a;
  }
  const std::size_t n = c.size();
  const bool head = At(c, Marker(kDataOpen), 0);
  std::vector<RP::Place> places;
  std::vector<StoreReading> ways;
  const auto endsAsStore = [&] {
    for (const std::size_t lists : Endings(user))
      if (EndsWith(c, lists)) return true;
    return false;
  };
  if (a.problem.empty()) {
    // From the start: taken alone by the layout, unless the store is cut
    // short yet ends as a store ends (bytes lost inside it, perhaps).
    places.push_back({a.at, a.programs, !a.cut || !endsAsStore()});
    ways.push_back(a);
  }
  const std::size_t four = kFourBanks / kImage;
  bool inside = false;
  for (const std::size_t lists : Endings(user)) {
    const std::size_t size = kMarkerLength + kFourBanks + EndingLength(lists);
    if (n <= size || !EndsWith(c, lists)) continue;
    const std::size_t d = n - size;
    if (At(c, Marker(kDataOpen), d)) {
      // After the bytes before its opening marker.
      StoreReading b;
      b.at = d + kMarkerLength;
      b.programs = four;
      b.lists = lists == kPlayListsLen ? n - kMarkerLength - kPlayListsLen : kNone;
      b.told.push_back(LeftOut(d, "before \"" + std::string(kDataOpen) + "\", where its banks begin,"));
      b.is.push_back("holds bytes before its banks");
      b.fault = "it holds " + RP::ByteCount(d) + " before \"" + kDataOpen + "\", where " + noun + " begins";
      places.push_back({b.at, b.programs, !head});
      ways.push_back(b);
    } else if (user && head && !a.problem.empty() && !a.cut && !inside) {
      // Its start and its end are a user store's, but its banks' closing
      // marker is not at its place: its first four banks, as a user store
      // longer than four banks gives them, only when they read as programs.
      StoreReading first;
      first.programs = four;
      first.told.push_back(LeftOut(d, "between its four banks and \"" + std::string(kDataClose) + "\","));
      first.is.push_back("holds more than four banks");
      first.fault = a.problem;
      places.push_back({first.at, four, false});
      ways.push_back(first);
      inside = true;
    }
  }
  const RP::Choice choice = RP::Choose(places, ProgramsOf(c));
  if (choice.place >= 0) return ways[static_cast<std::size_t>(choice.place)];
  // None is beyond doubt: what it holds, where, and how much longer or
  // shorter it is than a store ending as it does.
  StoreReading none;
  if (choice.none && places.size() == 1 && places[0].byLayout) {
    none.problem = none.fault = RP::NoPrograms(choice.tallies[0], RecordsText(places[0].count));
    return none;
  }
  std::size_t size = 0;
  for (const std::size_t lists : Endings(user))
    if (EndsWith(c, lists)) {
      size = kMarkerLength + kFourBanks + EndingLength(lists);
      break;
    }
  const std::string sizes = size == 0 || n == size ? std::string()
                                                   : "it is " + RP::ByteCount(n > size ? n - size : size - n) +
                                                         (n > size ? " longer" : " shorter") + " than " + noun +
                                                         " of four banks ending as it does";
  const auto joined = [](const std::string &first, const std::string &then) {
    return then.empty() ? first : first + "; " + then;
  };
  if (places.size() > 1) {
    none.problem = joined("its banks could stand at " + std::to_string(places.size()) +
                              " places, and what they hold does not tell which",
                          sizes);
  } else if (a.cut && size != 0 && n < size) {
    // Shorter than a store, yet ending as one: not cut short; its programs
    // from its start taken only where they read as programs.
    none.problem = sizes + (a.programs == 0 ? ", and it holds no whole program"
                                            : ", and its " + RP::WholePrograms(a.programs) +
                                                  " from its start do not read as programs");
  } else {
    none.problem = a.problem;
    if (!head && size != 0)
      none.problem += "; it ends as " + std::string(noun) + " ends, but \"" + kDataOpen +
                      "\" does not stand four banks before that end either";
    none.problem = joined(none.problem, sizes);
  }
  // Where its banks could stand, next to none of its records reads as a program.
  if (choice.none)
    none.problem = joined(none.problem, places.size() == 1
                                            ? RP::NoPrograms(choice.tallies[0], RecordsText(places[0].count))
                                            : "it holds no programs: fewer than one in sixteen of its records read "
                                              "as programs at any of the " +
                                                  std::to_string(places.size()) + " places its banks could stand");
  none.fault = none.problem;
  return none;
}

// The shipped factory banks' 2097152 bytes, or the initial program in every
// slot when the shipped store is unusable too.
Bytes ShippedBanks() {
  const std::string &shipped = _x_VEZ_3_factory::VEZ_3_factory();
  const Bytes store(shipped.begin(), shipped.end());
  const StoreReading r = ReadStoreContent(store, false, {kFourBanks / kImage}, kStoreWords);
  if (r.whole) return Slice(store, r.at, kFourBanks);
  Bytes section;
  section.reserve(kFourBanks);
  const Bytes initial = InitialImage();
  for (int p = 0; p < 512; ++p) Append(section, initial);
  return section;
}

void LoadShipped(int first) { LoadFourBanks(first, ShippedBanks()); }

// How a bank store's content is read, its programs left where they stand.
StoreReading ReadBankStore(const Bytes &content, bool user) {
  return ReadStoreContent(content, user, {kFourBanks / kImage}, kStoreWords);
}

// Whether a bank store gives four whole banks.
bool GivesFourBanks(const Bytes &content, bool user) {
  const StoreReading r = ReadBankStore(content, user);
  return r.problem.empty() && r.programs == kFourBanks / kImage;
}

// The whole programs a bank store gives, in slot order; empty when none.
Bytes StorePrograms(const Bytes &content, bool user, StoreReading *reading = nullptr) {
  StoreReading r = ReadBankStore(content, user);
  Bytes programs = r.problem.empty() ? Slice(content, r.at, r.programs * kImage) : Bytes();
  if (reading) *reading = std::move(r);
  return programs;
}

// Banks first..first+3 from a store's content: the programs it gives, the
// slots after them from the shipped factory banks; all of them from there
// when it gives none (false).
bool LoadStore(int first, const Bytes &content, bool user, StoreReading *reading = nullptr) {
  Bytes programs = StorePrograms(content, user, reading);
  if (programs.empty()) {
    LoadShipped(first);
    return false;
  }
  if (programs.size() < kFourBanks) {
    const Bytes shipped = ShippedBanks();
    programs.insert(programs.end(), shipped.begin() + static_cast<std::ptrdiff_t>(programs.size()), shipped.end());
  }
  LoadFourBanks(first, programs);
  return true;
}

// What the reading of a bank store leaves out, as a clause for the user, and
// what the store then is ("is cut short", "holds bytes after its end"); both
// empty when nothing is left out, or when the store gives no program.
struct BankStoreTold {
  std::string leftOut, how;
};
// The name of slot k of banks from `bank`: "F5 P 3".
std::string SlotName(int bank, std::size_t k) {
  return NewLibrary_Module::Bank_Name_Short(bank + static_cast<int>(k / 128)) + " P " + std::to_string(k % 128 + 1);
}

// The programs a reading takes, judged.
RP::Judged JudgeReading(const Bytes &c, const StoreReading &r) {
  RP::Judged judged;
  judged.Add(c.data() + r.at, r.programs);
  return judged;
}

BankStoreTold TellBankStore(const Bytes &content, bool user) {
  const StoreReading r = ReadBankStore(content, user);
  if (!r.problem.empty()) return {};
  // The programs of a store read whole are taken without a word, whatever
  // they hold, unless reading them changes them.
  const RP::Judged judged = JudgeReading(content, r);
  if (r.told.empty() && judged.categories == 0) return {};
  std::vector<std::string> told = r.told, is = r.is;
  if (r.programs < kFourBanks / kImage) {
    const int bank = static_cast<int>(r.programs / 128) + (user ? 0 : 4), program = static_cast<int>(r.programs % 128);
    told.push_back("the slots from " + NewLibrary_Module::Bank_Name_Short(bank) + " P " + std::to_string(program + 1) +
                   " on hold the shipped factory banks' programs");
  }
  if (const std::string odd = judged.Odd(SlotName(user ? 0 : 4, judged.first)); !odd.empty()) told.push_back(odd);
  if (judged.categories > 0) {
    told.push_back("the editor reads a category byte above 25 as 0");
    is.push_back("holds category bytes above 25");
  }
  const std::string how = std::string(r.cut ? "is cut short" : "") + (is.empty() ? "" : r.cut ? " and " : "") +
                          AndList(is);
  return {Clauses(told), how};
}

// The rule a bank store is read by at the start.
StoreRule BankStoreRule(bool user) {
  return {"bank store",
          [user](const Bytes &c) { return ReadBankStore(c, user).problem; },
          [user](const Bytes &c) { return TellBankStore(c, user).leftOut; },
          "the factory banks are loaded in its place",
          user ? "the editor's copy of the user banks" : "the editor's copy of the factory banks",
          [user](const Bytes &c) { return TellBankStore(c, user).how; }};
}

void ReadStoreFile(const std::string &name, bool user, bool (*preload)(const Bytes &), bool &guarded,
                   std::vector<std::string> &told) {
  const std::string folder = NewRejModule::PREFER_FOLDER();
  std::optional<Bytes> content;
  if (!folder.empty()) {
    std::string message;
    content = ReadStore(folder + name, BankStoreRule(user), message, guarded);
    if (!message.empty()) told.push_back(message);
  }
  preload(content ? *content : Bytes());
}

// A store not loaded this run is not written (nothing to save: true); nor is
// one the start could not set aside, which *left then says.
bool SaveStore(const std::string &name, bool loaded, bool guarded, const Bytes &content, std::string *left) {
  if (left) left->clear();
  if (!loaded) return true;
  if (!guarded) return NewRejModule::Save_PREFER(name, content);
  if (left) *left = kNotWrittenOver;
  return true;
}

bool HasHeader(const Bytes &m, std::uint8_t command) {
  return m.size() > 4 && m[0] == 0xF0 && m[1] == kSysexHeader[1] && m[2] == kSysexHeader[2] && m[3] == command &&
         m.back() == 0xF7;
}

Bytes Templates(const char *open, const char *close, const std::vector<P3_program> &col, std::int64_t count) {
  Bytes out = Marker(open);
  for (std::int64_t i = 0; i < count && i < static_cast<std::int64_t>(col.size()); ++i)
    if (col[static_cast<std::size_t>(i)].HasBlock()) Append(out, col[static_cast<std::size_t>(i)].GetData());
  Append(out, Marker(close));
  return out;
}

std::int64_t AddRecords(const Bytes &payload, const std::function<void(const Bytes &)> &hook,
                        void (*add)(const Bytes &)) {
  const std::size_t n = payload.size() / kImage;
  for (std::size_t i = 0; i < n; ++i) {
    const Bytes record = Slice(payload, i * kImage, kImage);
    if (hook) hook(record);
    else add(record);
  }
  return static_cast<std::int64_t>(n);
}

} // namespace

// ---------------------------------------------------------------- sections

Bytes Marker(const char *text) { return Bytes(text, text + std::strlen(text)); }

Bytes GET_DATA_FROM_FILE(const Bytes &open, const Bytes &close, const Bytes &data) {
  const std::size_t s = Find(data, open, 0);
  const std::size_t e = Find(data, close, 14);
  if (s == kNone || e == kNone || e <= s || e < s + open.size()) return {};
  return Slice(data, s + open.size(), e - s - open.size());
}

Bytes SectionOfLength(const Bytes &open, const Bytes &close, const Bytes &data,
                      const std::vector<std::size_t> &lengths) {
  const std::size_t s = Find(data, open, 0);
  if (s != kNone)
    for (std::size_t length : lengths)
      if (At(data, close, s + open.size() + length)) return Slice(data, s + open.size(), length);
  return GET_DATA_FROM_FILE(open, close, data);
}

Bytes SectionOfRecords(const Bytes &open, const Bytes &close, const Bytes &data) {
  const std::size_t s = Find(data, open, 0);
  if (s != kNone)
    if (const std::size_t pos = RecordsClose(data, s + open.size(), close); pos != kNone)
      return Slice(data, s + open.size(), pos - s - open.size());
  return GET_DATA_FROM_FILE(open, close, data);
}

// ---------------------------------------------------------------- bank stores

Bytes SlotImage(int bank, int program) { return ImageOf(bank, program, InitialImage()); }

namespace {
Bytes FormatFour(int first) {
  const Bytes initial = InitialImage();
  Bytes out;
  out.reserve(kFourBanks);
  for (int b = first; b < first + 4; ++b)
    for (int p = 0; p < 128; ++p) Append(out, ImageOf(b, p, initial));
  return out;
}
} // namespace

Bytes FormatRedav() { return FormatFour(0); }
Bytes FormatFactory() { return FormatFour(4); }

Bytes Save_Synth_All_Banks() {
  Bytes out = Marker(kDataOpen);
  out.reserve(kFourBanks + 52);
  Append(out, FormatRedav());
  Append(out, Marker(kDataClose));
  Append(out, Marker(kPListOpen));
  Append(out, Marker(kPListClose));
  return out;
}

Bytes Save_Synth_Factory_Banks() {
  Bytes out = Marker(kDataOpen);
  out.reserve(kFourBanks + 26);
  Append(out, FormatFactory());
  Append(out, Marker(kDataClose));
  return out;
}

bool Load_Synth_Bank_Data(int bank, const Bytes &data) {
  if (bank < 0 || bank > 7 || data.size() != kBankLen) return false;
  for (int p = 0; p < 128; ++p) {
    auto program = std::make_shared<P3_program>();
    program->SetData(Slice(data, static_cast<std::size_t>(p) * kImage, kImage));
    program->RepairCategory();
    DM::P3_PROG[static_cast<std::size_t>(bank)][static_cast<std::size_t>(p)] = std::move(program);
  }
  Call(editorViews().UpdateProgramBanks, bank);
  return true;
}

bool FactoryStoreUsable(const Bytes &content) { return GivesFourBanks(content, false); }
bool UserStoreUsable(const Bytes &content) { return GivesFourBanks(content, true); }

bool PreLoad_Factory(const Bytes &content) {
  factoryLoaded = true;
  return !LoadStore(4, content, false);
}

bool PreLoad_User(const Bytes &content) {
  userLoaded = true;
  StoreReading reading;
  LoadStore(0, content, true, &reading);
  // Four new play lists. A play-list section of four play lists, where the
  // store's layout puts it after its banks, is offered to each list, which
  // keeps nothing of it, and is written back as it was.
  Zaz_2_Module::NewPlayLists();
  userLists.clear();
  if (reading.problem.empty() && reading.lists != kNone) userLists = Slice(content, reading.lists, kPlayListsLen);
  for (int j = 0; j < 4 && !userLists.empty(); ++j)
    Zaz_2_Module::PLAY_LIST[static_cast<std::size_t>(j)]->LoadMe(j, userLists);
  return false;
}

bool PreSave_User(std::string *left) {
  Bytes store = Save_Synth_All_Banks();
  store.insert(store.end() - static_cast<std::ptrdiff_t>(std::strlen(kPListClose)), userLists.begin(), userLists.end());
  return SaveStore(DM::Data_User_File_Name(), userLoaded, userGuarded, store, left);
}

bool PreSave_Factory(std::string *left) {
  return SaveStore(DM::Data_Factory_File_Name(), factoryLoaded, factoryGuarded, Save_Synth_Factory_Banks(), left);
}

std::vector<std::string> LoadBankStores() {
  std::vector<std::string> told;
  if (storesRead) return told;
  storesRead = true;
  ReadStoreFile(DM::Data_Factory_File_Name(), false, PreLoad_Factory, factoryGuarded, told);
  ReadStoreFile(DM::Data_User_File_Name(), true, PreLoad_User, userGuarded, told);
  return told;
}

void SaveBankStores() {
  const std::pair<bool (*)(std::string *), std::string> stores[] = {{PreSave_User, DM::Data_User_File_Name()},
                                                                   {PreSave_Factory, DM::Data_Factory_File_Name()}};
  for (const auto &[save, name] : stores) {
    const std::string path = NewRejModule::PREFER_FOLDER() + name;
    std::string left;
    if (!save(&left))
      ShowFileMessage("The bank store \"" + path + "\" could not be written. The file there was left as it was.");
    else if (!left.empty())
      ShowFileMessage("The bank store \"" + path + "\" was left as it was: " + left + ".");
  }
}

bool UserStoreLoaded() { return userLoaded; }
bool FactoryStoreLoaded() { return factoryLoaded; }

// ---------------------------------------------------------------- system-exclusive data

std::int64_t SortSysexFile(const Bytes &data) {
  SysexCol.clear();
  std::size_t p = 0;
  while (p < data.size()) {
    const auto a = std::find(data.begin() + static_cast<std::ptrdiff_t>(p), data.end(), std::uint8_t{0xF0});
    if (a == data.end()) break;
    const auto b = std::find(a + 1, data.end(), std::uint8_t{0xF7});
    if (b == data.end()) break;
    SysexCol.emplace_back(a, b + 1);
    p = static_cast<std::size_t>(b - data.begin()) + 1;
  }
  return static_cast<std::int64_t>(SysexCol.size());
}

bool IsProgramDump(const Bytes &m) { return m.size() == kProgramDumpSize && HasHeader(m, kCmdProgramDump); }
bool IsEditBufferDump(const Bytes &m) {
  return m.size() == kEditBufferDumpSize && HasHeader(m, kCmdEditBufferDump);
}

std::string NoProgramsData(const std::string &file) {
  return file.empty() ? std::string(kNoProgramsData) : std::string(kNoProgramsData) + "\n" + file;
}

void LoadSysexFileToBanks(const Bytes &data) {
  // A message that claims to be a program dump and is not a whole one (cut,
  // not 7-bit, of another length), or bytes beside the messages (a file that
  // is no system-exclusive file, or more than one), make the file damaged:
  // nothing of it is taken.
  if (const std::string problem = SysexCheck::FileRefusal(data, SysexCheck::ProgramDump()); !problem.empty()) {
    ShowFileMessage("The file \"" + FILEMANFileName + "\" was not loaded: " + problem + ".");
    return;
  }
  if (SortSysexFile(data) == 0 || std::none_of(SysexCol.begin(), SysexCol.end(), IsProgramDump)) {
    ShowFileMessage(NoProgramsData(FILEMANFileName));
    return;
  }
  // The programs of its dumps, judged over them all.
  RP::Judged judged;
  std::vector<std::size_t> message; // the message of each program judged
  for (std::size_t k = 0; k < SysexCol.size(); ++k)
    if (IsProgramDump(SysexCol[k])) {
      judged.Add(VOD_Zip::UnPackData(SysexCol[k]).data(), 1);
      message.push_back(k);
    }
  if (const RP::Tally t = judged.Tallied(); t.HoldsNoPrograms()) {
    ShowFileMessage("The file \"" + FILEMANFileName + "\" was not loaded: " + NoProgramsInDumps(t));
    return;
  }
  Call(fileServices().Load_SysexToBanks, FILEMANFileName, -1);
  if (const std::string odd = judged.Odd("message " + std::to_string(message[judged.first] + 1)); !odd.empty())
    ShowFileMessage("The file \"" + FILEMANFileName + "\" was loaded, but " + odd + ".");
}

void LoadSysexFileToLibrary(const Bytes &) {}

void OSUPDATER() { Call(fileServices().OSUPDATER); }

// ---------------------------------------------------------------- program, bank and all banks

bool IsProgramFileSize(std::size_t size) {
  return size == kImage || size == kImage + 1 || (size >= kEditBufferDumpSize && size <= kProgramDumpSize + 1);
}

namespace {
constexpr const char *kNoProgram = "it holds no Vez 3 program.";
// A record is no program at all when more than one in kNoProgramShare of its
// values lie outside their ranges.
constexpr std::size_t kNoProgramShare = 4;

// The Vez 3 dump a message claims to be: an edit-buffer dump, else a program dump.
const SysexCheck::Kind &DumpKind(const Bytes &message) {
  return SysexCheck::Claims(message, SysexCheck::EditBufferDump()) ? SysexCheck::EditBufferDump()
                                                                  : SysexCheck::ProgramDump();
}
} // namespace

std::string ProgramFileProblem(const Bytes &content) {
  if (content.empty()) return "it is empty.";
  const auto f0 = std::find(content.begin(), content.end(), std::uint8_t{0xF0});
  const auto f7 = std::find(f0, content.end(), std::uint8_t{0xF7});
  const auto end = f7 == content.end() ? f7 : f7 + 1;
  const Bytes message(f0, end);
  const SysexCheck::Kind &kind = DumpKind(message);
  if (f0 == content.end() || !SysexCheck::Claims(message, kind)) return {};
  if (const std::string refusal = SysexCheck::Refusal(message, kind); !refusal.empty()) return refusal + ".";
  if (const std::string outside = SysexCheck::Outside(content); !outside.empty()) return outside + ".";
  const std::size_t after = static_cast<std::size_t>(content.end() - end);
  if (after == 0) return {};
  return "it holds " + ByteCount(after) + " after its " + kind.name + ", where a program file ends.";
}

std::string NoProgramAtAll(const std::uint8_t *image) {
  // Bytes that are no program leave a third of the values outside their
  // ranges (7-bit bytes) or half of them; a program received with a few
  // values of its own, or with a few bytes flipped, a few.
  const ValueRanges::Outside outside = ValueRanges::CountOutside(image);
  if (outside.count * kNoProgramShare <= outside.of) return {};
  return "it holds no Vez 3 program: " + std::to_string(outside.count) + " of the " + std::to_string(outside.of) +
         " values of its record lie outside their ranges (the first: " + RP::NotAProgram(image) + ")";
}

namespace {
// The one whole Vez 3 dump a file holds where a program file's layout leaves
// it, with bytes after or before it: at its start, or at its end. None when
// neither place holds one, or both do (a file of dumps).
struct DumpAtEnd {
  std::size_t at = 0, size = 0;
  const SysexCheck::Kind *kind = nullptr;
};
DumpAtEnd OneDumpAtAnEnd(const Bytes &content) {
  DumpAtEnd found;
  int places = 0;
  const std::size_t n = content.size();
  for (const SysexCheck::Kind *kind : {&SysexCheck::EditBufferDump(), &SysexCheck::ProgramDump()}) {
    if (n <= kind->size) continue;
    for (const std::size_t at : {std::size_t{0}, n - kind->size})
      if (SysexCheck::Whole(Slice(content, at, kind->size), *kind)) {
        found = {at, kind->size, kind};
        ++places;
      }
  }
  return places == 1 ? found : DumpAtEnd{};
}
} // namespace

bool Load_Program_File(const Bytes &content, std::string &why, std::string *leftOut) {
  why.clear();
  if (leftOut) leftOut->clear();
  if (IsProgramFileSize(content.size()) && Load_Program_Single_File(content, &why)) return true;
  if (!why.empty()) return false;
  if (const DumpAtEnd dump = OneDumpAtAnEnd(content); dump.kind) {
    if (!Load_Program_Single_File(Slice(content, dump.at, dump.size), &why)) return false;
    if (leftOut)
      *leftOut = dump.at == 0 ? LeftOut(content.size() - dump.size, "after its " + dump.kind->name)
                              : LeftOut(dump.at, "before its " + dump.kind->name);
    return true;
  }
  why = ProgramFileProblem(content);
  if (why.empty()) why = PhantomFile::CollectionElsewhere(content);
  if (why.empty()) why = kNoProgram;
  return false;
}

bool Load_Program_Single_File(const Bytes &content, std::string *why) {
  P3_program program;
  if (content.size() == kImage) {
    program.SetData(content);
  } else {
    // A file of a dump's length is that dump; otherwise the framed message in it.
    Bytes message;
    if ((content.size() == kEditBufferDumpSize || content.size() == kProgramDumpSize) && content[0] == 0xF0) {
      message = content;
    } else {
      const Bytes body = GET_DATA_FROM_FILE(Bytes{0xF0}, Bytes{0xF7}, content);
      if (body.empty()) return false;
      message = Bytes{0xF0};
      Append(message, body);
      message.push_back(0xF7);
    }
    if (message.size() == kImage) {
      program.SetData(message);
    } else {
      // Only a whole dump is taken: framed, 7-bit, with its header and length.
      const SysexCheck::Kind &kind = DumpKind(message);
      if (!SysexCheck::Claims(message, kind)) return false;
      if (const std::string refusal = SysexCheck::Refusal(message, kind); !refusal.empty()) {
        if (why) *why = refusal + ".";
        return false;
      }
      program.SetData(VOD_Zip::UnPackData(message));
    }
  }
  if (const std::string none = program.Size() == kImage ? NoProgramAtAll(program.Block().data()) : std::string();
      !none.empty()) {
    if (why) *why = none + ".";
    return false;
  }
  program.RepairCategory();
  ZZZZZ::Send_Edit_Program(program, true);
  return true;
}

bool Load_Bank_File(const Bytes &content, Bytes &images, std::string *why, std::string *odd) {
  images.clear();
  if (why) why->clear();
  if (odd) odd->clear();
  std::int64_t n = SortSysexFile(content);
  if (n == 256) n = 128;
  if (n != 128) return false;
  for (std::size_t i = 0; i < 128; ++i)
    if (SysexCol[i].size() == kProgramDumpSize && !SysexCheck::Whole(SysexCol[i], SysexCheck::ProgramDump()))
      return false;
  images.reserve(kBankLen);
  std::vector<std::size_t> message; // the message of each image
  for (std::size_t i = 0; i < 128; ++i)
    if (IsProgramDump(SysexCol[i])) {
      Append(images, VOD_Zip::UnPackData(SysexCol[i]));
      message.push_back(i);
    }
  RP::Judged judged;
  judged.Add(images.data(), images.size() / kImage);
  if (const RP::Tally t = judged.Tallied(); t.total > 0 && t.HoldsNoPrograms()) {
    if (why) *why = NoProgramsInDumps(t);
    images.clear();
    return false;
  }
  if (odd && judged.count > judged.reading) *odd = judged.Odd("message " + std::to_string(message[judged.first] + 1));
  return true;
}

bool Load_Synth_All(const Bytes &content, std::string *why) {
  // Only a file as the editor writes it is taken (the content of its
  // play-list section, which the bank loader does not use, aside).
  const StoreReading r = ReadStoreContent(content, true, {kFourBanks / kImage, kLoaderSection / kImage}, kAllBanksWords);
  if (!r.problem.empty() || r.at != kMarkerLength || !r.fault.empty() || r.cut) {
    if (why) *why = (r.problem.empty() ? r.fault : r.problem) + (r.cut ? ", so it is cut short." : ".");
    return false;
  }
  Call(fileServices().Load_BanksToBanks, Slice(content, r.at, r.programs * kImage), FILEMANFileName, -1);
  // Taken whole, whatever its programs hold: those that do not read as
  // programs are told as it comes in.
  const RP::Judged judged = JudgeReading(content, r);
  if (const std::string odd = judged.Odd(SlotName(0, judged.first)); !odd.empty())
    ShowFileMessage("The file \"" + FILEMANFileName + "\" was loaded, but " + odd + ".");
  return true;
}

Bytes SaveAllBanksasSysexFile() {
  Bytes out;
  out.reserve(1024 * kProgramDumpSize);
  P3_program stand_in;
  stand_in.SetData(InitialImage());
  for (int b = 0; b < 8; ++b)
    for (int p = 0; p < 128; ++p) {
      const auto slot = DM::Slot(b, p);
      Append(out, ZZZZZ::Format_P3_program(slot && slot->Size() == kImage ? *slot : stand_in, b, p));
    }
  return out;
}

// ---------------------------------------------------------------- snapshots

Bytes Format_Snap_File(const std::vector<Bytes> &images) {
  Bytes out = Marker(kLibrOpen);
  for (const Bytes &image : images)
    if (image.size() == kImage) Append(out, image);
  Append(out, Marker(kLibrClose));
  return out;
}

bool Load_Snap_File(const Bytes &content, std::string *why, std::string *leftOut) {
  // A snapshot file is a library file of programs only, and is judged as one:
  // records cut short or cut inside, or bytes after its end, are not taken;
  // bytes before its beginning are left out, and told.
  const Library_Class::Layout layout = Library_Class::ParseFile(content.data(), content.size());
  if (const std::string refusal = layout.Refusal(); !refusal.empty()) {
    // A bank collection file is told as one, and where it loads.
    const std::string collection = PhantomFile::CollectionElsewhere(content);
    if (why) *why = collection.empty() ? refusal + "." : collection;
    return false;
  }
  // A file whose records hold no programs gives none; of one taken, the
  // records that do not read as programs are told.
  const Library_Class::Records records = Library_Class::JudgeRecords(content.data(), layout);
  if (!records.none.empty()) {
    if (why) *why = records.none + ".";
    return false;
  }
  if (leftOut) *leftOut = Clauses({Library_Module::LeftBefore(layout.before), records.odd});
  P3_program working;
  for (std::size_t k = 0; k < layout.count; ++k) {
    working.SetData(Slice(content, layout.records + k * kImage, kImage));
    working.RepairCategory();
    Call(fileServices().AddSnapShot, working);
  }
  return layout.count > 0;
}

// ---------------------------------------------------------------- templates

Bytes Save_Sequencer_Templates() {
  return Templates(kSeqOpen, kSeqClose, Seq_Module::SEQ_COL, Seq_Module::SEQ_COL_count);
}
Bytes Save_Flt_Templates() {
  return Templates(kFltOpen, kFltClose, Seq_Module::FLT_COL, Seq_Module::FLT_COL_count);
}
Bytes Save_Arp_Templates() {
  return Templates(kArpOpen, kArpClose, Seq_Module::ARP_COL, Seq_Module::ARP_COL_count);
}

namespace {
// A record with at most one in kFewOutside of its values outside their
// ranges has a few, as a received program may.
constexpr std::size_t kFewOutside = 32;

// Among `between` bytes from `from` that are not whole templates: the place
// where the bytes beyond whole templates stand, chosen where the most
// templates stand whole around them (read from the start before them, back
// from the end after them), and the templates either side. None when no
// place holds a template that reads as a program.
void TemplatesAround(const Bytes &content, std::size_t from, std::size_t between, TemplateReading &r) {
  const std::size_t n = between / kImage, d = between % kImage;
  const auto reads = [&content](std::size_t at) { return RP::ReadsAsProgram(content.data() + at); };
  // With the bytes beyond whole templates after the first s templates:
  // those before them from the start, the others after them.
  std::vector<std::size_t> standing(n + 1, 0);
  for (std::size_t s = 0, head = 0; s <= n; ++s) {
    standing[s] = head;
    if (s < n && reads(from + s * kImage)) ++head;
  }
  for (std::size_t s = n, tail = 0;; --s) {
    standing[s] += tail;
    if (s == 0) break;
    if (reads(from + d + (s - 1) * kImage)) ++tail;
  }
  const std::size_t most = *std::max_element(standing.begin(), standing.end());
  if (most == 0) {
    r.form = TemplateReading::Form::NotWhole;
    r.extra = between;
    return;
  }
  // Places that read alike leave the templates between them unknown (one
  // taken from the wrong place is worse than none), but for a template with
  // a few values outside their ranges, as a received one may have, where the
  // other place holds bytes with more (a program's bytes a byte or more out
  // of their place leave more than one in kFewOutside values outside).
  std::size_t lo = static_cast<std::size_t>(std::find(standing.begin(), standing.end(), most) - standing.begin());
  std::size_t hi = n - static_cast<std::size_t>(std::find(standing.rbegin(), standing.rend(), most) - standing.rbegin());
  const auto few = [&content](std::size_t at) {
    const ValueRanges::Outside outside = ValueRanges::CountOutside(content.data() + at);
    return outside.count * kFewOutside <= outside.of;
  };
  while (lo < hi && few(from + lo * kImage) && !few(from + d + lo * kImage)) ++lo;
  while (lo < hi && few(from + d + (hi - 1) * kImage) && !few(from + (hi - 1) * kImage)) --hi;
  r.form = TemplateReading::Form::BytesInside;
  r.before = lo;
  r.count = lo + (n - hi);
  r.resume = from + d + hi * kImage;
  r.extra = d + (hi - lo) * kImage;
}
} // namespace

TemplateReading ReadTemplates(const Bytes &content, const char *open, const char *close) {
  using Form = TemplateReading::Form;
  const Bytes opening = Marker(open), closing = Marker(close);
  const std::size_t m = opening.size(), size = content.size();
  TemplateReading r;
  // The closing marker where the layout ends the file, and the bytes that
  // then stand between the two markers.
  const bool closed = size >= 2 * m && At(content, closing, size - m);
  const std::size_t between = closed ? size - 2 * m : 0;
  if (At(content, opening, 0)) {
    r.from = m;
    if (closed && between % kImage == 0) {
      // The sizes add up: its templates from the start, whatever they hold.
      r.form = Form::Whole;
      r.count = between / kImage;
    } else if (const std::size_t end = RecordsClose(content, m, closing); end != kNone) {
      r.form = Form::BytesAfter;
      r.count = (end - m) / kImage;
      r.extra = size - end - m;
    } else if (closed) {
      // Bytes added or lost among its templates.
      TemplatesAround(content, m, between, r);
      return r;
    } else {
      r.form = Form::Cut;
      r.count = (size - m) / kImage;
      r.extra = (size - m) % kImage;
    }
    r.before = r.count;
    return r;
  }
  // The other place the layout leaves: the opening marker whole templates
  // before the closing marker, after the bytes before it (the first such
  // place: a template's bytes may spell the marker).
  for (std::size_t n = closed ? between / kImage + 1 : 0; n-- > 0;) {
    const std::size_t at = between - n * kImage;
    if (at == 0 || !At(content, opening, at)) continue;
    r.form = Form::BytesBefore;
    r.from = at + m;
    r.before = r.count = n;
    r.extra = at;
    break;
  }
  return r;
}

Bytes TemplateRecords(const Bytes &content, const char *open, const char *close) {
  const TemplateReading r = ReadTemplates(content, open, close);
  Bytes records = Slice(content, r.from, r.before * kImage);
  Append(records, Slice(content, r.resume, (r.count - r.before) * kImage));
  return records;
}

std::string OddTemplates(const Bytes &records) {
  std::size_t odd = 0, first = 0;
  std::string why;
  for (std::size_t k = 0; k < records.size() / kImage; ++k) {
    std::string notOne = RP::NotAProgram(records.data() + k * kImage);
    if (notOne.empty()) continue;
    if (odd++ == 0) first = k, why = std::move(notOne);
  }
  return RP::OddText(odd, records.size() / kImage, "template " + std::to_string(first + 1), why, "templates");
}

namespace {
std::string WholeTemplates(std::size_t n) {
  return n == 1 ? "1 whole template" : std::to_string(n) + " whole templates";
}

// `bytes` that are not whole templates, said against the nearest whole number of them.
std::string NotWholeTemplates(std::size_t bytes) {
  if (bytes < kImage) return ByteCount(bytes) + ", less than one whole 4096-byte template";
  const std::size_t k = (bytes + kImage / 2) / kImage, whole = k * kImage;
  return ByteCount(bytes) + ", " +
         (bytes > whole ? std::to_string(bytes - whole) + " more" : std::to_string(whole - bytes) + " fewer") +
         " than " +
         (k == 1 ? std::string("one whole 4096-byte template") : std::to_string(k) + " whole 4096-byte templates");
}

std::string Quoted(const char *text) { return "\"" + std::string(text) + "\""; }
} // namespace

TemplateWords TemplateStoreWords(const Bytes &content, const char *open, const char *close) {
  using Form = TemplateReading::Form;
  const TemplateReading r = ReadTemplates(content, open, close);
  TemplateWords w;
  switch (r.form) {
  case Form::Whole: break;
  case Form::NoTemplates: w.problem = "it does not begin with " + Quoted(open); break;
  case Form::NotWhole:
    w.problem = "between " + Quoted(open) + " and " + Quoted(close) + " it holds " + NotWholeTemplates(r.extra);
    break;
  case Form::Cut:
    if (r.count == 0) {
      w.problem = r.extra == 0 ? "it ends right after " + Quoted(open) + ", without " + Quoted(close)
                               : "it ends without " + Quoted(close) + " " + ByteCount(r.extra) + " after " +
                                     Quoted(open) + ", within its first template";
      break;
    }
    w.how = "ends without " + Quoted(close);
    w.leftOut = r.extra > 0 ? LeftOut(r.extra, "after its " + WholeTemplates(r.count))
                            : "nothing follows its " + WholeTemplates(r.count);
    break;
  case Form::BytesAfter:
    w.how = "holds bytes after its templates";
    w.leftOut = LeftOut(r.extra, "after " + Quoted(close) + ", where its templates end,");
    break;
  case Form::BytesBefore:
    w.how = "holds bytes before its templates";
    w.leftOut = LeftOut(r.extra, "before " + Quoted(open) + ", where its templates begin,");
    break;
  case Form::BytesInside:
    w.how = "holds bytes among its templates";
    w.leftOut = LeftOut(r.extra, r.before == 0       ? "after " + Quoted(open) + ", before its first whole template,"
                                 : r.before == r.count ? "after its " + WholeTemplates(r.count) + ", before " +
                                                             Quoted(close) + ","
                                                       : "between its templates " + std::to_string(r.before) +
                                                             " and " + std::to_string(r.before + 1));
    break;
  }
  return w;
}

std::string TemplateFileProblem(const Bytes &content, const char *open, const char *close) {
  using Form = TemplateReading::Form;
  const TemplateReading r = ReadTemplates(content, open, close);
  switch (r.form) {
  case Form::Whole: return {};
  case Form::Cut:
    if (r.count > 0) return {};
    break;
  case Form::BytesAfter:
    return "it holds " + ByteCount(r.extra) + " after " + Quoted(close) + ", where a template file ends";
  case Form::BytesBefore:
    return "it holds " + ByteCount(r.extra) + " before " + Quoted(open) + ", where a template file begins";
  case Form::BytesInside:
    return "between " + Quoted(open) + " and " + Quoted(close) + " it holds " +
           NotWholeTemplates(content.size() - 2 * std::strlen(open));
  default: break;
  }
  return TemplateStoreWords(content, open, close).problem;
}

std::int64_t Load_Sequencer_Templates(const Bytes &content) {
  return Load_Sequencer_Templates_Data(TemplateRecords(content, kSeqOpen, kSeqClose));
}
std::int64_t Load_Flt_Templates(const Bytes &content) {
  return Load_Flt_Templates_Data(TemplateRecords(content, kFltOpen, kFltClose));
}

std::int64_t Load_Sequencer_Templates_Data(const Bytes &payload) {
  return AddRecords(payload, fileServices().SeqTemp_Add, Seq_Module::SeqTemp_Add);
}
std::int64_t Load_Flt_Templates_Data(const Bytes &payload) {
  return AddRecords(payload, fileServices().FltTemp_Add, Seq_Module::FltTemp_Add);
}

std::string KeepDamagedStore(const std::string &what, const std::string &path, const std::string &reason,
                             const std::string &instead, bool &guarded) {
  const std::string kept = ZZZZZ::KeepAside(path);
  guarded = kept.empty();
  return "The " + what + " \"" + path + "\" could not be used: " + reason + ". " +
         (guarded ? "It could not be set aside either, so it will not be written over when you quit; "
                  : "It was kept as \"" + kept + "\", and ") +
         instead + ".";
}

std::string KeepPartlyReadStore(const std::string &what, const std::string &path, const std::string &leftOut,
                                const std::string &holder, bool &guarded, const std::string &how) {
  const std::string kept = ZZZZZ::KeepAside(path);
  guarded = kept.empty();
  return "The " + what + " \"" + path + "\" " + how + ": " + leftOut + ". " +
         (guarded ? "It could not be set aside, so it will not be written over" : "It was kept as \"" + kept + "\"") +
         "; " + holder + " holds what could be read from it.";
}

std::string LeftOut(std::size_t n, const std::string &where) {
  return n == 1 ? "the byte " + where + " was left out" : "the " + ByteCount(n) + " " + where + " were left out";
}

std::string Clauses(const std::vector<std::string> &parts) {
  std::string clause;
  for (const std::string &part : parts)
    if (!part.empty()) clause += (clause.empty() ? "" : "; ") + part;
  return clause;
}

std::optional<Bytes> ReadStore(const std::string &path, const StoreRule &rule, std::string &told, bool &guarded) {
  told.clear();
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) return std::nullopt;
  std::optional<Bytes> read = Files_Module::Load_File(path);
  if (read && read->empty()) return std::nullopt; // nothing of anyone's in it
  const std::string problem =
      !read ? std::string("it could not be read") : rule.problem ? rule.problem(*read) : std::string();
  if (!problem.empty()) {
    told = KeepDamagedStore(rule.what, path, problem, rule.instead, guarded);
    return std::nullopt;
  }
  // What the reading leaves out is not the quit's to drop: the file is kept.
  if (const std::string leftOut = rule.leftOut ? rule.leftOut(*read) : std::string(); !leftOut.empty()) {
    const std::string how = rule.partly ? rule.partly(*read) : std::string();
    told = how.empty() ? KeepPartlyReadStore(rule.what, path, leftOut, rule.holder, guarded)
                       : KeepPartlyReadStore(rule.what, path, leftOut, rule.holder, guarded, how);
  }
  return read;
}


namespace {
struct TemplateStore {
  const char *open, *close;
  std::int64_t (*load)(const Bytes &);
  Bytes (*save)();
  const std::int64_t &count;
  WindowStore disk;
};
TemplateStore seqStore{kSeqOpen, kSeqClose, Load_Sequencer_Templates_Data, Save_Sequencer_Templates,
                       Seq_Module::SEQ_COL_count,
                       WindowStore(kSeqStoreName, "sequencer template store", "sequencer templates",
                                   P3_FileTypes::Vez3SequencerTemplates)};
TemplateStore fltStore{kFltOpen, kFltClose, Load_Flt_Templates_Data, Save_Flt_Templates, Seq_Module::FLT_COL_count,
                       WindowStore(kFltStoreName, "filter template store", "filter templates",
                                   P3_FileTypes::Vez3FilterTemplates)};

std::string LoadTemplateStore(TemplateStore &store) {
  // A store is judged by its form, whatever its length: the editor writes
  // an empty list as the two markers alone. What its reading leaves out is
  // not the quit's to drop: the file is kept.
  return store.disk.Read([&store](const Bytes &data, std::string &leftOut, std::string &how) {
    TemplateWords words = TemplateStoreWords(data, store.open, store.close);
    if (!words.problem.empty()) return words.problem;
    store.load(TemplateRecords(data, store.open, store.close));
    leftOut = std::move(words.leftOut);
    how = std::move(words.how);
    return std::string();
  });
}

bool SaveTemplateStore(TemplateStore &store, std::string *left) {
  return store.disk.Save(store.save(), store.count > 0, left);
}
} // namespace

std::string Load_Seq_Store() { return LoadTemplateStore(seqStore); }
std::string Load_Flt_Store() { return LoadTemplateStore(fltStore); }
bool Save_Seq_Store(std::string *left) { return SaveTemplateStore(seqStore, left); }
bool Save_Flt_Store(std::string *left) { return SaveTemplateStore(fltStore, left); }

void Reset() {
  FILEMANFileName.clear();
  FILEMANDialogTitle.clear();
  SysexCol.clear();
  userLoaded = factoryLoaded = storesRead = false;
  userGuarded = factoryGuarded = false;
  userLists.clear();
  seqStore.disk.Reset();
  fltStore.disk.Reset();
}

} // namespace vez3::VOD_FileL_Module
