#include "core/wavetables/WaveTModule.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "core/app/Hooks.h"
#include "core/app/AndList.h"
#include "core/app/Preferences_Module.h"
#include "core/files/File_Manager.h"
#include "core/files/P3_FileTypes.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/files/WholeFile.h"
#include "core/files/WindowStore.h"
#include "core/midi/SysexCheck.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"

namespace vez3::WaveTModule {

std::vector<Bytes> WaveSysexCol;
Bytes WAVE_COPY;
Zaz_2_Module::WaveNameList WaveNames;
bool EmptiedThisRun = false;
std::string NamesProblem;

namespace {

constexpr std::size_t kSlot = 7;
constexpr std::size_t kName = 8;
constexpr std::size_t kNameLen = 8;

const char *const kFactoryNames[32] = {
    "SEQUNTL",  "WaterFon", "Square 4", "NastyWav", "Chebyshv", "Drawbars", "AEAHOHOH", "EightOh8",
    "MadRingy", "Fat Saw",  "Low Drev", "Spindles", "Primer",   "WhoKnows", "Fem Vox",  "BigSteps",
    "ResoRezz", "BellTree", "zZippeRz", "MultiVrs", "Pot Gong", "Old Bell", "DigiWave", "TRANSF..",
    "16 Sines", "Noisey",   "Static",   "SinePwrs", "Tessaran", "Dexxed",   "ResoForm", "RingyMod"};

// The entry of a 1-based index; the list's out-of-range error outside 1..count.
Bytes &Entry(Int index) {
  if (index < 1 || index > static_cast<Int>(WaveSysexCol.size()))
    throw std::out_of_range("wavetable index out of range");
  return WaveSysexCol[static_cast<std::size_t>(index - 1)];
}

void Append(const Bytes &message) {
  if (waveViews().WAVE_Add) waveViews().WAVE_Add(message);
  else WaveSysexCol.push_back(message);
}

void Message(const std::string &text) {
  if (waveViews().ShowMessage) waveViews().ShowMessage(text);
}

void Refresh() {
  if (waveViews().setVisible) waveViews().setVisible();
}

// The wave-name file was found damaged and could not be moved aside: it is
// not written this run.
bool namesGuarded = false;

// A control byte: no text has it but tab, CR and LF, which end lines.
bool Control(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// The first byte of a line that no name holds: a control byte other than a
// DEL (which an earlier version wrote with a wave's name, and is read as a
// space); npos when there is none.
std::size_t NotNameByte(const std::string &line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (Control(c) && c != 0x7F) return i;
  }
  return std::string::npos;
}

// An entry of the wave-name list as the wave-name file holds it: a control
// byte (a line end, a NUL, a DEL) could not stand in a line of the file, so it
// becomes a space.
std::string Listed(std::string name) {
  std::replace_if(name.begin(), name.end(), [](char c) { return Control(static_cast<unsigned char>(c)); }, ' ');
  return name;
}

// The lines the wave-name file is written with (entries 0-80).
constexpr std::size_t kNameLines = 81;
// The entries with built-in names (the shapes and the 64 slots).
constexpr std::size_t kBuiltIn = 70;

bool Blank(const std::string &line) { return line.find_first_not_of(" \t") == std::string::npos; }

namespace P = Preferences_Module;

// The number that begins the name of a slot's wave (entries 6-69) and the
// blank after it ("1 ", for slot 0), as every name the editor gives a slot
// begins; empty for the other entries.
std::string SlotNumber(std::size_t entry) {
  return entry >= 6 && entry < kBuiltIn ? std::to_string(entry - 5) + " " : std::string();
}

// Whether a line of the file reads as the name that stands on the list's
// entry: it holds no byte that no name holds, and a slot's name begins with
// the slot's number.
bool NameReads(const std::string &line, std::size_t entry) {
  const std::string number = SlotNumber(entry);
  return NotNameByte(line) == std::string::npos && line.compare(0, number.size(), number) == 0;
}

std::string ByteAt(const std::string &text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  return "byte " + std::to_string(at + 1) + " of the file, " + SysexCheck::Hex(&c, 1) + "h";
}

struct ReadNames {
  P::FileLines file;
  P::LinesPlace place;
  std::size_t names = 0;  // lines that gave a name
  std::size_t blanks = 0; // blank lines where a built-in name stands
  std::vector<std::size_t> damaged; // lines (from 1) holding a byte no name holds
  std::size_t firstBad = 0;         // the first such byte's place in the file (from 0)

  // The line of the file that stands on the list's line k (from 0).
  const std::string &Line(std::size_t k) const { return file.whole[place.first + k]; }
  std::size_t Held() const { return std::min(kNameLines, file.whole.size() - place.first); }
  // Lines taken only up to one that does not read: that one.
  bool StopsEarly() const { return place.found && !place.inPlace && place.count < Held(); }

  // Why the file is not a wave-name file at all: it is no text, for none of
  // its lines gave a name and it holds a byte no name holds; or its lines
  // could stand in more than one place, or in none.
  std::string Problem(const std::string &text) const {
    if (names == 0)
      for (std::size_t i = 0; i <= file.whole.size(); ++i) {
        const std::size_t from = file.Begin(i);
        const std::size_t at = NotNameByte(i < file.whole.size() ? file.whole[i] : text.substr(from));
        if (at == std::string::npos) continue;
        const auto c = static_cast<unsigned char>(text[from + at]);
        return "it is not a text file: its byte " + std::to_string(from + at + 1) + " is " + SysexCheck::Hex(&c, 1) +
               "h";
      }
    return place.found ? std::string() : P::UnplacedLines(file, kNameLines, place);
  }
  // What the reading left out, as a clause for the user; empty when nothing.
  std::string LeftOut(const std::string &text) const {
    std::vector<std::string> told;
    if (!damaged.empty()) {
      const std::string first = ByteAt(text, firstBad);
      if (damaged.size() == 1) {
        told.push_back("line " + std::to_string(damaged[0]) + " was left out, as it holds a byte that no name holds (" +
                       first + ")");
      } else {
        std::vector<std::string> lines;
        for (const auto line : damaged) lines.push_back(std::to_string(line));
        const std::string list = AndList(lines);
        told.push_back("lines " + list + " were left out, as they hold bytes that no name holds (the first, " + first +
                       ")");
      }
    }
    if (StopsEarly()) {
      const std::size_t k = place.count;
      const std::size_t bad = NotNameByte(Line(k));
      told.push_back(P::LeftOutFrom(k + 1, bad != std::string::npos
                                               ? "holds a byte that no name holds (" +
                                                     ByteAt(text, file.Begin(place.first + k) + bad) + ")"
                                               : "does not begin with \"" + SlotNumber(k) +
                                                     "\", the number of its wave's slot"));
    }
    if (const std::string missing = P::MissingLines(file, kNameLines); !missing.empty()) told.push_back(missing);
    if (const std::string surplus = P::SurplusLeftOut(file, kNameLines, place); !surplus.empty())
      told.push_back(surplus);
    return VOD_FileL_Module::Clauses(told);
  }
};

// The file's lines into WaveNames, the first 81 where they stand (a line ends
// at CR LF, CR or LF, whichever the file was written with). A blank line does
// not replace a built-in name, nor does a line with a byte no name holds (it
// is left out); of a file whose lines may not stand in place, the lines after
// the first that does not read replace nothing.
ReadNames ReadNameLines(const std::string &text) {
  ReadNames r;
  r.file = P::SplitLines(text, true);
  r.place = P::PlaceLines(r.file, kNameLines,
                          [&r](std::size_t line, std::size_t k) { return NameReads(r.file.whole[line], k); });
  if (!r.place.found) return r;
  const std::size_t taken = r.place.inPlace ? r.Held() : r.place.count;
  for (std::size_t k = 0; k < taken; ++k) {
    const std::string &raw = r.Line(k);
    if (const std::size_t bad = NotNameByte(raw); bad != std::string::npos) {
      if (r.damaged.empty()) r.firstBad = r.file.Begin(r.place.first + k) + bad;
      r.damaged.push_back(k + 1);
    } else if (const std::string line = Listed(raw); k >= kBuiltIn || !Blank(line)) {
      WaveNames[k] = line;
      ++r.names;
    } else {
      ++r.blanks;
    }
  }
  return r;
}

std::string ShortNamesText(const std::string &path, const ReadNames &r) {
  const std::string file = "The wave-name file \"" + path + "\" ";
  if (r.file.size == 0) return file + "is empty: the built-in wave names are used.";
  return file + "leaves " + std::to_string(r.blanks) + (r.blanks == 1 ? " wave name" : " wave names") +
         " blank: the built-in ones are used instead.";
}

// "No VEZ 3 Wave Data found in this file!", the file on the next line, and
// why on the line after: it holds no system-exclusive message, or how its
// first message begins where a wavetable begins F0 01 31 6A.
std::string NoWaveData(const std::string &file, const std::vector<Bytes> &messages) {
  std::string why;
  if (messages.empty()) {
    why = "It holds no system-exclusive message.";
  } else {
    const SysexCheck::Kind &wave = SysexCheck::Wavetable();
    const Bytes &m = messages.front();
    const std::string begins = SysexCheck::Hex(m.data(), std::min(m.size(), wave.header.size()));
    why = messages.size() == 1 ? "Its one message begins " + begins
                               : "None of its " + std::to_string(messages.size()) +
                                     " messages is a wavetable: the first begins " + begins;
    why += ", where a wavetable begins " + SysexCheck::Hex(wave.header.data(), wave.header.size()) + ".";
  }
  return std::string(kNoWaveData) + "\n" + (file.empty() ? std::string() : file + "\n") + why;
}

} // namespace

WaveViews &waveViews() {
  static WaveViews v;
  return v;
}
VEZ3_REGISTER_HOOKS("WaveTModule::WaveViews", waveViews());

bool HasWaveHeader(const Bytes &m) {
  return m.size() >= 4 && m[0] == 0xF0 && m[1] == 0x01 && m[2] == 0x31 && m[3] == 0x6A;
}

// The name (bytes 8-15) must stand before the closing F7, so that writing it
// never overwrites the message's end.
bool IsWaveMessage(const Bytes &m) { return HasWaveHeader(m) && m.size() >= 17 && m.back() == 0xF7; }

bool IsWavetable(const Bytes &m) { return HasWaveHeader(m) && SysexCheck::Framing(m).empty(); }

void NewWaveSysexCol() { WaveSysexCol.clear(); }

std::string NotAWave(Int index) {
  const Bytes &m = Entry(index);
  if (!HasWaveHeader(m)) {
    const SysexCheck::Kind &wave = SysexCheck::Wavetable();
    return "is not a wavetable: it begins " + SysexCheck::Hex(m.data(), std::min(m.size(), wave.header.size())) +
           ", a wavetable " + SysexCheck::Hex(wave.header.data(), wave.header.size());
  }
  if (const std::string framing = SysexCheck::Framing(m); !framing.empty())
    return "is not a whole wavetable: " + framing;
  if (!IsWaveMessage(m))
    return "is a wavetable too short to hold a slot and a name: it is " + std::to_string(m.size()) + " bytes long";
  return {};
}

void LoadSysexFileToWaveTable(const Bytes &data) {
  // A message that claims to be a wavetable and is not whole would reach the
  // synthesizer as something else, and bytes beside the messages make a file
  // that is no system-exclusive file, or more than one: the file is refused,
  // nothing is added.
  if (const std::string problem = SysexCheck::FileRefusal(data, SysexCheck::Wavetable()); !problem.empty()) {
    Message(File_Manager::NotLoaded(VOD_FileL_Module::FILEMANFileName, problem + "."));
    return;
  }
  const std::int64_t found = VOD_FileL_Module::SortSysexFile(data);
  const std::vector<Bytes> messages = VOD_FileL_Module::SysexCol;
  bool added = false;
  for (const Bytes &m : messages) {
    if (!IsWavetable(m)) continue;
    Append(m);
    added = true;
  }
  if (found > 0 && waveViews().reDraw) waveViews().reDraw();
  if (!added) Message(NoWaveData(VOD_FileL_Module::FILEMANFileName, messages));
  if (!WaveSysexCol.empty() && found > 0) Refresh();
}

std::string CollectionProblem(const Bytes &data) {
  if (VOD_FileL_Module::SortSysexFile(data) == 0) return "it holds no system-exclusive message";
  return SysexCheck::FileRefusal(data, SysexCheck::AnyMessage());
}

namespace {
// The messages become the collection.
void ReplaceWith(const std::vector<Bytes> &messages) {
  WaveSysexCol.clear();
  for (const Bytes &m : messages) Append(m);
  Refresh();
}
// The messages SortSysexFile found become the collection.
void ReplaceBySorted() { ReplaceWith(std::vector<Bytes>(VOD_FileL_Module::SysexCol)); }
} // namespace

std::string Load_Wave_Templates(const Bytes &data) {
  if (std::string problem = CollectionProblem(data); !problem.empty()) return problem;
  const std::vector<Bytes> &messages = VOD_FileL_Module::SysexCol;
  if (std::none_of(messages.begin(), messages.end(), IsWavetable)) return "it holds no wavetable";
  ReplaceBySorted();
  return {};
}

Bytes Save_Wave_Templates() {
  Bytes out;
  for (const Bytes &m : WaveSysexCol) out.insert(out.end(), m.begin(), m.end());
  return out;
}

std::string WaveNamesPath() { return Preferences_Module::SettingsFolder + Declaration_Module::WAVE_File_Name(); }

void DefaultWTNames() {
  const char *const shapes[6] = {"OFF", "Saw", "SSaw", "Pulse", "Tri", "Sine"};
  for (int i = 0; i < 6; ++i) WaveNames[static_cast<std::size_t>(i)] = shapes[i];
  for (int k = 0; k < 64; ++k)
    WaveNames[static_cast<std::size_t>(6 + k)] = std::to_string(k + 1) + " " + kFactoryNames[k % 32];
}

void LoadWaves(const std::string &mode) {
  const std::string path = WaveNamesPath();
  if (mode == "R") {
    NamesProblem.clear();
    DefaultWTNames();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    // Read by the rule every store of the data folder is read by: the names
    // the file gives over the built-in ones; a line cut short, a blank line
    // where a built-in name stands or a line with a byte no name holds
    // leaves that name as it is.
    std::string text;
    ReadNames read;
    const VOD_FileL_Module::StoreRule rule{
        "wave-name file",
        [&text, &read](const Bytes &content) {
          text.assign(content.begin(), content.end());
          read = ReadNameLines(text);
          return read.Problem(text);
        },
        [&text, &read](const Bytes &) { return read.LeftOut(text); }, "the built-in wave names are used",
        "the wave-name list", [&read](const Bytes &) { return P::LinesHow(read.file, kNameLines); }};
    bool guarded = false;
    const std::optional<Bytes> content = VOD_FileL_Module::ReadStore(path, rule, NamesProblem, guarded);
    namesGuarded = namesGuarded || guarded;
    if (!content) {
      DefaultWTNames(); // what a refused file gave is not taken
      // An empty file is told, and written whole at once.
      if (!NamesProblem.empty() || !std::filesystem::is_regular_file(path, ec)) return;
      NamesProblem = ShortNamesText(path, read);
    } else if (!NamesProblem.empty()) {
      // Read in part and kept aside: written whole at once, unless it stays.
      if (read.file.whole.size() < kNameLines || !read.damaged.empty() || read.blanks > 0 || read.StopsEarly())
        NamesProblem += " The wave names it does not give are the built-in ones.";
    } else if (read.blanks > 0) {
      NamesProblem = ShortNamesText(path, read);
    } else {
      return;
    }
    // Written back whole at once, so the next start finds every line.
    LoadWaves("W");
  } else if (mode == "W") {
    SaveWaveNames();
  }
}

bool SaveWaveNames(std::string *left) {
  if (left) left->clear();
  if (namesGuarded) {
    if (left) *left = VOD_FileL_Module::kNotWrittenOver;
    return true;
  }
  // One line per entry, all ended alike, with no byte the file's reader
  // refuses: a control byte inside a name becomes a space.
  std::string text;
  for (std::size_t i = 0; i <= 80; ++i) text += Listed(WaveNames[i]) + "\n";
  return ZZZZZ::Save_Settings(WaveNamesPath(), Bytes(text.begin(), text.end()));
}

std::string get_Wave_Name(Int index) {
  const Bytes &m = Entry(index);
  if (m.size() <= kName) return {};
  const std::size_t n = std::min(kNameLen, m.size() - kName);
  return std::string(m.begin() + kName, m.begin() + static_cast<std::ptrdiff_t>(kName + n));
}

Int get_Wave_SlotNo(Int index) {
  const Bytes &m = Entry(index);
  return m.size() > kSlot ? m[kSlot] : -1;
}

std::string get_Wave_Slot(Int index) {
  const Int s = get_Wave_SlotNo(index);
  return s < 0 ? std::string() : std::to_string(s + 1);
}

void ReplaceWaveColItem(Int index, const Bytes &message) {
  if (index < 1 || index > static_cast<Int>(WaveSysexCol.size())) return;
  WaveSysexCol[static_cast<std::size_t>(index - 1)] = message;
}

void setWAVE_Position(Int index, Int slot) {
  if (index > static_cast<Int>(WaveSysexCol.size()) || slot < 32 || slot > 63) return;
  Bytes m = Entry(index);
  if (!IsWaveMessage(m)) return;
  m[kSlot] = static_cast<std::uint8_t>(slot);
  ReplaceWaveColItem(index, m);
}

void setWAVE_Name(Int index, const std::string &name) {
  if (index > static_cast<Int>(WaveSysexCol.size())) return;
  Bytes m = Entry(index);
  if (!IsWaveMessage(m)) return;
  // The rule of typed program names: one space for every character that
  // cannot travel in a message (a UTF-8 sequence counts as one character).
  P3_program typed;
  typed.SetData(Bytes(P3_program::kSize, ' '));
  typed.SetNameTyped(name);
  std::string clean = typed.Name().substr(0, kNameLen);
  clean.resize(kNameLen, ' ');
  for (std::size_t k = 0; k < kNameLen; ++k) m[kName + k] = static_cast<std::uint8_t>(clean[k]);
  ReplaceWaveColItem(index, m);
}

void NameSentWave(Int index) {
  const Int s = get_Wave_SlotNo(index);
  if (s < 0 || s + 6 >= static_cast<Int>(WaveNames.size())) return;
  WaveNames[static_cast<std::size_t>(s + 6)] = std::to_string(s + 1) + " " + get_Wave_Name(index);
}

namespace {
WindowStore &Store() {
  static WindowStore store(kStoreName, "wavetable store", "wavetables", P3_FileTypes::Vez3Wavetables);
  return store;
}

// The store read as the quit writes it: whole messages back to back (each
// F0 ... F7 with data bytes below 80h) from its first byte, as far as they
// go, and those that run back to back to its last byte after bytes that are
// none; what stands between or after them left out, as a clause for the
// user.
struct StoreReading {
  std::vector<Bytes> messages;
  std::string leftOut; // empty when nothing is left out
  std::string how;     // what the store then is
  std::string problem; // why there is none
};

// Where the run of whole messages back to back that begins at each byte
// ends (one past the last one's F7); 0 where no whole message begins. Found
// from the last byte back, each message's end once.
std::vector<std::size_t> Runs(const Bytes &data) {
  const std::size_t n = data.size();
  std::vector<std::size_t> runs(n + 1, 0);
  std::size_t status = n; // the next byte of 80h or above
  for (std::size_t at = n; at-- > 0;) {
    if (data[at] == 0xF0 && status < n && data[status] == 0xF7) {
      const std::size_t end = status + 1;
      runs[at] = end < n && runs[end] != 0 ? runs[end] : end;
    }
    if (data[at] >= 0x80) status = at;
  }
  return runs;
}

// The messages of a run, back to back from `from` to `to`.
void TakeRun(const Bytes &data, std::size_t from, std::size_t to, std::vector<Bytes> &messages) {
  const auto begin = data.begin();
  for (std::size_t at = from; at < to;) {
    const auto f7 = std::find(begin + static_cast<std::ptrdiff_t>(at), data.end(), std::uint8_t{0xF7});
    const std::size_t end = static_cast<std::size_t>(f7 - begin) + 1;
    messages.emplace_back(begin + static_cast<std::ptrdiff_t>(at), begin + static_cast<std::ptrdiff_t>(end));
    at = end;
  }
}

// Why the message from the F0 at `at` to the next F7 is not whole
// (SysexCheck::Framing); empty when it is, or no F0 stands there.
std::string FaultAt(const Bytes &data, std::size_t at) {
  if (at >= data.size() || data[at] != 0xF0) return {};
  const auto from = data.begin() + static_cast<std::ptrdiff_t>(at);
  const auto f7 = std::find(from + 1, data.end(), std::uint8_t{0xF7});
  return SysexCheck::Framing(Bytes(from, f7 == data.end() ? f7 : f7 + 1));
}

StoreReading ReadStoreMessages(const Bytes &data) {
  namespace VOD = VOD_FileL_Module;
  StoreReading r;
  const std::size_t n = data.size();
  const std::vector<std::size_t> runs = Runs(data);
  // From its first byte, as far as they go.
  const std::size_t head = runs[0];
  TakeRun(data, 0, head, r.messages);
  if (head == n) return r;
  const std::size_t before = r.messages.size();
  // Then those that run to its end, after bytes that are none.
  std::size_t tail = head + 1;
  while (tail < n && runs[tail] != n) ++tail;
  if (tail < n) {
    TakeRun(data, tail, n, r.messages);
    if (before == 0) {
      r.leftOut = VOD::LeftOut(tail, "before its first whole message");
      r.how = "holds bytes before its messages";
    } else {
      r.leftOut = VOD::LeftOut(tail - head, "between its messages " + std::to_string(before) + " and " +
                                                std::to_string(before + 1));
      r.how = "holds bytes among its messages";
    }
    if (const std::string fault = FaultAt(data, head); !fault.empty())
      r.leftOut += ", as the message that begins there is not whole: " + fault;
    return r;
  }
  // What follows the first ones: a message that is not whole, or bytes that are none.
  const std::string fault = FaultAt(data, head);
  if (before > 0) {
    const std::size_t next = before + 1;
    r.leftOut = fault.empty() ? VOD::LeftOut(n - head, "after its last whole message")
                              : VOD::LeftOut(n - head, "from its message " + std::to_string(next) + " on") +
                                    ", as message " + std::to_string(next) + " is not whole: " + fault;
    r.how = "holds bytes after its last whole message";
    return r;
  }
  // None from its first byte nor to its last: the longest run between bytes that are none.
  std::size_t from = 0;
  for (std::size_t at = 1; at < n; ++at)
    if (runs[at] != 0 && runs[at] - at > runs[from] - from) from = at;
  if (runs[from] == 0) {
    const auto f0 = static_cast<std::size_t>(std::find(data.begin(), data.end(), std::uint8_t{0xF0}) - data.begin());
    if (f0 == n) r.problem = "it holds no system-exclusive message";
    else if (f0 == 0) r.problem = "message 1 in it is not a whole system-exclusive message: " + fault;
    else
      r.problem = "no system-exclusive message in it is whole (the first, from its byte " + std::to_string(f0 + 1) +
                  ": " + FaultAt(data, f0) + ")";
    return r;
  }
  TakeRun(data, from, runs[from], r.messages);
  r.leftOut = VOD::Clauses({VOD::LeftOut(from, "before its first whole message"),
                            VOD::LeftOut(n - runs[from], "after its last whole message")});
  r.how = "holds bytes before and after its messages";
  return r;
}
} // namespace

std::string PreLoad_Lib() {
  // The store holds what the collection held, wavetables or not, as the quit
  // writes it, whatever its length: messages back to back. Each whole
  // message is taken where it stands; what stands between or around them is
  // left out and told.
  return Store().Read([](const Bytes &data, std::string &leftOut, std::string &how) {
    StoreReading r = ReadStoreMessages(data);
    if (r.messages.empty()) return r.problem;
    ReplaceWith(r.messages);
    leftOut = std::move(r.leftOut);
    how = std::move(r.how);
    return std::string();
  });
}

bool PreSave_Lib(std::string *left) {
  if (left) left->clear();
  // Whatever the list holds is written, as the start reads it back; an empty
  // list only when the user emptied it (else it came from an empty store, or
  // none: a damaged one was kept aside), and then nothing of this run's is
  // kept beside a store left as it is.
  if (WaveSysexCol.empty() && !EmptiedThisRun) return true;
  return Store().Save(Save_Wave_Templates(), !WaveSysexCol.empty(), left);
}

void Reset() {
  WaveSysexCol.clear();
  WAVE_COPY.clear();
  WaveNames = Zaz_2_Module::WaveNameList();
  EmptiedThisRun = false;
  NamesProblem.clear();
  namesGuarded = false;
  Store().Reset();
  waveViews() = WaveViews();
}

} // namespace vez3::WaveTModule
