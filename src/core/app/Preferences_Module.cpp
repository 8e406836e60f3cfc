#include "core/app/Preferences_Module.h"

#include <cctype>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <optional>
#include <set>

#include "core/app/AndList.h"
#include "core/editor/MainLayout.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/files/WholeFile.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/transfer/WinPrgSend_supportModule.h"

namespace vez3::Preferences_Module {

std::string SettingsFolder;
std::array<std::string, 21> PrefColor;
std::array<int, 21> Pref_Control{};
int ED_TYPE = 0, ED_V_SCALE = 0, ED_H_SCALE = 0;
int ED_WIN_L = 0, ED_WIN_T = 0, ED_WIN_W = 0, ED_WIN_H = 0;
bool ED_WIN_W_Read = false, ED_WIN_H_Read = false;

namespace {
constexpr std::size_t kIniLines = 49;
const char *OnOff(bool on) { return on ? "on" : "off"; }
std::string ToText(const Bytes &bytes) { return std::string(bytes.begin(), bytes.end()); }
} // namespace

std::string INI_File_Name() { return "vez3pro.ini"; }
std::string MIDI_File_Name() { return "qvmmidivez3.ini"; }
std::string PREF_File_Name() { return "vez3rf.ini"; }
std::string MIDI_File_Path() { return SettingsFolder + MIDI_File_Name(); }

namespace {
// The plain decimal number that starts at p (no hexadecimal, no "inf", no
// "nan"), truncated toward zero; false when none does. `stop` gets where it
// ends.
bool DecimalAt(const char *p, const char *&stop, double &truncated) {
  char *end = nullptr;
  const double v = std::strtod(p, &end);
  if (end == p || !std::isfinite(v)) return false;
  for (const char *q = p; q < end; ++q)
    if (!std::isdigit(static_cast<unsigned char>(*q)) && *q != '-' && *q != '+' && *q != '.' && *q != 'e' &&
        *q != 'E')
      return false;
  stop = end;
  truncated = std::trunc(v);
  return true;
}
} // namespace

bool ReadNumber(const std::string &line, int &n) {
  const char *p = line.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  const char *stop = nullptr;
  double t = 0;
  if (!DecimalAt(p, stop, t)) return false;
  if (t >= static_cast<double>(INT_MAX)) n = INT_MAX;
  else if (t <= static_cast<double>(INT_MIN)) n = INT_MIN;
  else n = static_cast<int>(t);
  return true;
}

int LineNumber(const std::string &line) {
  int n = 0;
  ReadNumber(line, n);
  return n;
}

bool LineIs(const std::string &line, const char *word) {
  std::size_t i = 0;
  for (; word[i] != '\0'; ++i)
    if (i >= line.size() || std::tolower(static_cast<unsigned char>(line[i])) != word[i]) return false;
  return i == line.size();
}

namespace {

// A control byte: no text holds one but the tab.
bool Control(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// Text as a name is held: any bytes but control bytes (a port's name is the
// bytes the system gives it, UTF-8 or not), so that what was read goes back
// as it was read.
bool IsText(const std::string &line) {
  return std::none_of(line.begin(), line.end(), [](char c) { return Control(static_cast<unsigned char>(c)); });
}

bool Blank(const std::string &line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The line as a number when it is one and nothing else (blanks around it
// aside), within an int.
bool WholeNumber(const std::string &line, long long &n) {
  const std::size_t first = line.find_first_not_of(" \t"), last = line.find_last_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::string text = line.substr(first, last - first + 1);
  const char *stop = nullptr;
  double t = 0;
  if (!DecimalAt(text.c_str(), stop, t) || stop != text.c_str() + text.size()) return false;
  if (t < static_cast<double>(INT_MIN) || t > static_cast<double>(INT_MAX)) return false;
  n = static_cast<long long>(t);
  return true;
}

LineKind Number(int min = INT_MIN, int max = INT_MAX) { return {LineKind::Number, min, max}; }
constexpr LineKind kEmpty{}, kSwitch{LineKind::Switch}, kText{LineKind::Text}, kKept{LineKind::Kept};

// The lines left out because they do not read, as a clause: each with what
// stands there, the first five named.
std::string UnreadLines(const std::vector<std::size_t> &unread, const std::vector<LineKind> &kinds) {
  constexpr std::size_t kNamed = 5;
  std::string list;
  const std::size_t named = unread.size() > kNamed + 1 ? kNamed : unread.size();
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) list += i + 1 == unread.size() ? " and " : ", ";
    list += std::to_string(unread[i]) + " (" + KindText(kinds[unread[i] - 1]) + ")";
  }
  if (named < unread.size()) list += " and " + std::to_string(unread.size() - named) + " more";
  if (unread.size() == 1)
    return "line " + std::to_string(unread[0]) + " does not read as " + KindText(kinds[unread[0] - 1]) +
           ", so it was left out";
  return "lines " + list + " do not read as what stands there, so they were left out";
}

// Line numbers as a sentence lists them, the first five named.
std::string LineList(const std::vector<std::size_t> &lines) {
  constexpr std::size_t kNamed = 5;
  std::vector<std::string> named;
  for (std::size_t i = 0; i < lines.size() && (i < kNamed || lines.size() == kNamed + 1); ++i)
    named.push_back(std::to_string(lines[i]));
  if (named.size() < lines.size()) named.push_back(std::to_string(lines.size() - named.size()) + " more");
  return AndList(named);
}

// The lines taken that the editor writes back otherwise, as clauses: those
// empty where it writes a value, and those holding a value in another form
// than it writes, the first with what it holds and how the editor writes it.
std::vector<std::string> RewrittenLines(const std::vector<std::size_t> &rewritten,
                                        const std::vector<std::string> &lines, const std::vector<LineKind> &kinds) {
  std::vector<std::size_t> empty, other;
  for (const std::size_t n : rewritten) (lines[n - 1].empty() ? empty : other).push_back(n);
  std::vector<std::string> told;
  if (empty.size() == 1)
    told.push_back("line " + std::to_string(empty[0]) + " is empty, where the editor writes " + KindText(kinds[empty[0] - 1]));
  if (empty.size() > 1) told.push_back("lines " + LineList(empty) + " are empty, where the editor writes values");
  if (other.empty()) return told;
  const std::size_t first = other[0];
  const std::string holds = "\"" + lines[first - 1] + "\", which the editor writes as \"" +
                            WrittenAs(lines[first - 1], kinds[first - 1]) + "\"";
  told.push_back(other.size() == 1 ? "line " + std::to_string(first) + " holds " + holds
                                   : "lines " + LineList(other) +
                                         " hold values as the editor does not write them (the first, line " +
                                         std::to_string(first) + ": " + holds + ")");
  return told;
}

std::string LinesText(std::size_t from, std::size_t to) {
  return from == to ? "line " + std::to_string(from) : "lines " + std::to_string(from) + " to " + std::to_string(to);
}

std::string LineCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); }

} // namespace

std::string KindText(const LineKind &kind) {
  switch (kind.form) {
  case LineKind::Empty: return "an empty line";
  case LineKind::Switch: return "\"on\" or \"off\"";
  case LineKind::Text: return "text";
  case LineKind::Kept: return "kept text";
  case LineKind::Number: break;
  }
  if (kind.notZero && kind.min == -1 && kind.max == 1) return "-1 or 1";
  if (kind.min == INT_MIN && kind.max == INT_MAX) return "a number";
  if (kind.max == INT_MAX) return "a number from " + std::to_string(kind.min) + " up";
  return "a number from " + std::to_string(kind.min) + " to " + std::to_string(kind.max);
}

bool LineReads(const std::string &line, const LineKind &kind) {
  if (kind.form == LineKind::Kept) return true;
  if (kind.form == LineKind::Empty) return Blank(line);
  if (line.empty()) return true;
  long long n = 0;
  switch (kind.form) {
  case LineKind::Number: return WholeNumber(line, n) && n >= kind.min && n <= kind.max && (n != 0 || !kind.notZero);
  case LineKind::Switch: return LineIs(line, "on") || LineIs(line, "off");
  default: return IsText(line);
  }
}

FileLines SplitLines(const std::string &text, bool anyEnd) {
  FileLines file;
  file.size = text.size();
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = anyEnd ? text.find_first_of("\r\n", pos) : text.find('\n', pos);
    if (end == std::string::npos) break;
    std::string line = text.substr(pos, end - pos);
    std::size_t next = end + 1;
    if (!anyEnd && !line.empty() && line.back() == '\r') line.pop_back();
    if (anyEnd && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    file.whole.push_back(std::move(line));
    file.next.push_back(next);
    pos = next;
  }
  return file;
}

LinesPlace PlaceLines(const FileLines &file, std::size_t n,
                      const std::function<bool(std::size_t line, std::size_t formLine)> &reads) {
  LinesPlace place;
  const std::size_t w = file.whole.size();
  if (w == n || (w > n && file.Tail())) {
    place.count = n;
    return place;
  }
  if (w > n) {
    const auto all = [&](std::size_t first) {
      for (std::size_t k = 0; k < n; ++k)
        if (!reads(first + k, k)) return false;
      return true;
    };
    const bool fromStart = all(0), afterSurplus = all(w - n);
    if (fromStart != afterSurplus) {
      place.first = fromStart ? 0 : w - n;
      place.count = n;
    } else {
      place.found = false;
      place.bothRead = fromStart;
    }
    return place;
  }
  place.inPlace = false;
  while (place.count < w && reads(place.count, place.count)) ++place.count;
  return place;
}

std::string LinesHow(const FileLines &file, std::size_t n) {
  const std::size_t w = file.whole.size();
  const std::string lines = " the " + std::to_string(n) + " lines the editor writes";
  if (w < n) return "holds fewer than" + lines;
  if (w > n || file.Tail()) return "holds more than" + lines;
  return "holds what the editor does not write";
}

std::string SurplusLeftOut(const FileLines &file, std::size_t n, const LinesPlace &place) {
  if (!place.found || !place.inPlace || file.whole.size() < n) return {};
  const std::string lines = "its " + std::to_string(n) + " lines";
  if (place.first > 0) return VOD_FileL_Module::LeftOut(file.Begin(place.first), "before " + lines);
  const std::size_t end = file.Begin(n);
  return end < file.size ? VOD_FileL_Module::LeftOut(file.size - end, "after " + lines) : std::string();
}

std::string MissingLines(const FileLines &file, std::size_t n) {
  const std::size_t w = file.whole.size();
  if (w >= n) return {};
  if (!file.Tail())
    return "it ends after line " + std::to_string(w) + ", so " + LinesText(w + 1, n) + (w + 1 == n ? " is" : " are") +
           " not in it";
  std::string told = "it ends inside line " + std::to_string(w + 1) +
                     ", which has no line end, so it may be cut short: it was left out";
  if (w + 2 <= n) told += ", and " + LinesText(w + 2, n) + (w + 2 == n ? " is" : " are") + " not in it";
  return told;
}

std::string LeftOutFrom(std::size_t line, const std::string &why) {
  return "line " + std::to_string(line) + " " + why +
         ", so it and what follows it were left out, as they may not stand where the editor writes them";
}

std::string UnplacedLines(const FileLines &file, std::size_t n, const LinesPlace &place) {
  const std::size_t extra = file.whole.size() - n;
  const std::string more = "it holds " + LineCount(extra) + " more than the " + std::to_string(n) +
                           " the editor writes, and its lines read as the editor writes them ";
  const std::string after = "after its first " + (extra == 1 ? std::string("line") : LineCount(extra));
  return more + (place.bothRead ? "both from its start and " + after + ", so where they stand cannot be told"
                                : "neither from its start nor " + after);
}

std::string WrittenAs(const std::string &line, const LineKind &kind) {
  switch (kind.form) {
  case LineKind::Empty: return {};
  case LineKind::Number: {
    int n = 0;
    return ReadNumber(line, n) ? std::to_string(n) : std::string();
  }
  case LineKind::Switch: return LineIs(line, "on") ? "on" : LineIs(line, "off") ? "off" : std::string();
  default: return line;
  }
}

bool LineAsWritten(const std::string &line, const LineKind &kind) {
  const bool filled = kind.form != LineKind::Number && kind.form != LineKind::Switch;
  return (filled || !line.empty()) && LineReads(line, kind);
}

SettingsLines ReadSettingsLines(const Bytes &content, const std::vector<LineKind> &kinds) {
  SettingsLines read;
  const std::size_t n = kinds.size();
  const FileLines file = SplitLines(ToText(content), false);
  const auto reads = [&](std::size_t line, std::size_t k) { return LineReads(file.whole[line], kinds[k]); };
  // Where its lines stand is told by what the editor writes on them.
  const LinesPlace place = PlaceLines(
      file, n, [&](std::size_t line, std::size_t k) { return LineAsWritten(file.whole[line], kinds[k]); });
  if (!place.found) {
    read.problem = UnplacedLines(file, n, place);
    return read;
  }
  const std::size_t held = std::min(n, file.whole.size() - place.first);
  read.placed = place.inPlace ? held : place.count;
  std::vector<std::size_t> unread, rewritten;
  for (std::size_t k = 0; k < held; ++k) {
    const std::string &line = file.whole[place.first + k];
    read.lines.push_back(line);
    const bool out = place.inPlace ? !reads(place.first + k, k) : k >= place.count;
    if (place.inPlace && out) unread.push_back(k + 1);
    if (!out && (!LineAsWritten(line, kinds[k]) || WrittenAs(line, kinds[k]) != line)) rewritten.push_back(k + 1);
    read.leftOut.push_back(out);
  }
  std::vector<std::string> told;
  if (!unread.empty()) told.push_back(UnreadLines(unread, kinds));
  for (std::string &clause : RewrittenLines(rewritten, read.lines, kinds)) told.push_back(std::move(clause));
  if (!place.inPlace && place.count < held)
    told.push_back(LeftOutFrom(place.count + 1, "does not hold " + KindText(kinds[place.count])));
  if (const std::string missing = MissingLines(file, n); !missing.empty()) told.push_back(missing);
  if (const std::string surplus = SurplusLeftOut(file, n, place); !surplus.empty()) told.push_back(surplus);
  read.told = VOD_FileL_Module::Clauses(told);
  if (!read.told.empty()) read.how = LinesHow(file, n);
  return read;
}

const std::vector<LineKind> &MidiLineKinds() {
  // Port numbers input, output, keyboard; port names input, keyboard, output;
  // the clock, real-time, system-exclusive parameter and last switches.
  static const std::vector<LineKind> kinds{Number(-1), Number(-1), Number(-1), kText,   kText,
                                           kText,      kSwitch,    kSwitch,    kSwitch, kSwitch};
  return kinds;
}

const std::vector<LineKind> &IniLineKinds() {
  static const std::vector<LineKind> kinds = [] {
    std::vector<LineKind> k(kIniLines, kEmpty);
    k[0] = k[1] = kKept; // nothing reads them: written back as read
    k[2] = k[3] = k[4] = Number(-1); // the port numbers; -1 for none
    k[29] = Number(0, 15);  // the MIDI channel
    k[30] = Number(0);      // the bank transmission interval
    k[32] = Number(0, 127); // the note velocity (0 is stored, not taken)
    return k;
  }();
  return kinds;
}

const std::vector<LineKind> &PrefLineKinds() {
  static const std::vector<LineKind> kinds = [] {
    std::vector<LineKind> k(6, kText);
    k.push_back({LineKind::Number, -1, 1, true}); // the wheel's step
    k.push_back(Number(0, 2));  // the knob drag style
    k.resize(34, Number());
    return k;
  }();
  return kinds;
}

namespace {

// The settings files the start could neither read nor set aside: they stay
// as they are for the rest of the run.
std::set<std::string> &Guarded() {
  static std::set<std::string> names;
  return names;
}
std::vector<std::string> &Reports() {
  static std::vector<std::string> told;
  return told;
}

// The lines of a settings file read against the kinds of its lines; none
// when there is nothing to take: the file is missing or empty, or it cannot
// be read or its lines placed, and is then kept aside and told (named
// "what", with `instead`: what the editor uses in its place). One read only
// in part is kept aside and told too.
std::optional<SettingsLines> ReadLines(const std::string &name, const char *what, const char *instead,
                                       const std::vector<LineKind> &kinds) {
  std::optional<SettingsLines> read;
  const VOD_FileL_Module::StoreRule rule{what,
                                         [&read, &kinds](const Bytes &content) {
                                           read = ReadSettingsLines(content, kinds);
                                           return read->problem;
                                         },
                                         [&read](const Bytes &) { return read->told; },
                                         instead,
                                         "the editor",
                                         [&read](const Bytes &) { return read->how; }};
  std::string told;
  const std::optional<Bytes> content = ReadSettingsFile(SettingsFolder, name, rule, told);
  if (!told.empty()) Reports().push_back(told);
  if (!content) return std::nullopt;
  return read;
}

// Writes the lines, each ended by a line feed. A kept line goes back with
// the bytes it was read with (one that ends in a CR ends with CR LF, so that
// the reader, which reads a CR before the line feed as the line's end, takes
// its CR back). Any other line never carries a line break into the file (it
// would shift every later line), nor another control byte (the next read
// would leave its line out): each becomes a space. A file the start could
// neither read nor set aside is not written over (nothing fails).
bool WriteLines(const std::string &name, const std::vector<std::string> &lines, const std::vector<LineKind> &kinds) {
  if (!LeftAsItWas(name).empty()) return true;
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string &l = lines[i];
    if (kinds[i].form == LineKind::Kept) {
      text += l;
      text += !l.empty() && l.back() == '\r' ? "\r\n" : "\n";
      continue;
    }
    for (char c : l) text.push_back(Control(static_cast<unsigned char>(c)) ? ' ' : c);
    text.push_back('\n');
  }
  try {
    return ZZZZZ::Save_Settings(SettingsFolder + name, Bytes(text.begin(), text.end()));
  } catch (const std::exception &) {
    return false;
  }
}

// Line n (from 1) as a number into `value` when the file holds it, it reads
// as the number that stands there and `accept` takes it; whether it did.
template <class Accept>
bool TakeNumber(const SettingsLines &read, std::size_t n, int &value, Accept accept) {
  int v = 0;
  if (!read.Holds(n) || !ReadNumber(read.Line(n), v) || !accept(v)) return false;
  value = v;
  return true;
}
bool TakeNumber(const SettingsLines &read, std::size_t n, int &value) {
  return TakeNumber(read, n, value, [](int) { return true; });
}
// Line n as text into `value` when the file holds it and it reads as text.
void TakeText(const SettingsLines &read, std::size_t n, std::string &value) {
  if (read.Holds(n)) value = read.Line(n);
}

void ReadMidi() {
  const std::optional<SettingsLines> read =
      ReadLines(MIDI_File_Name(), "MIDI settings file", "no saved MIDI port choice is used", MidiLineKinds());
  if (!read) return;
  // Every line that stands where the editor writes it is read as it reads,
  // and as an empty line where the file does not give it (it ends before it,
  // or may have lost a line end before it): a number 0, a name empty, a
  // switch off, the real-time switch on.
  const auto line = [&read](std::size_t n) { return n <= read->placed ? read->Line(n) : std::string(); };
  // A negative port number means none, which the editor writes as -1.
  const auto port = [&line](std::size_t n) { return std::max(-1, LineNumber(line(n))); };
  using namespace MIDI_Module;
  MIDI_IN_NUMBER = port(1);
  MIDI_OUT_NUMBER = port(2);
  MIDI_KBD_NUMBER = port(3);
  MIDI_IN_STRING = line(4);
  MIDI_KBD_STRING = line(5);
  MIDI_OUT_STRING = line(6);
  ClockOn = LineIs(line(7), "on");
  RealTmCnt = !LineIs(line(8), "off");
  VsysexOn = LineIs(line(9), "on");
  Declarations::XP_ON = LineIs(line(10), "on");
}

bool WriteMidi() {
  using namespace MIDI_Module;
  const std::vector<std::string> lines = {std::to_string(MIDI_IN_NUMBER),  std::to_string(MIDI_OUT_NUMBER),
                               std::to_string(MIDI_KBD_NUMBER), MIDI_IN_STRING,
                               MIDI_KBD_STRING,                 MIDI_OUT_STRING,
                               OnOff(ClockOn),                  OnOff(RealTmCnt),
                               OnOff(VsysexOn),                 OnOff(Declarations::XP_ON)};
  return WriteLines(MIDI_File_Name(), lines, MidiLineKinds());
}

bool ReadIni() {
  const std::optional<SettingsLines> read =
      ReadLines(INI_File_Name(), "settings file",
                "the default MIDI channel, bank transmission interval and note velocity are used", IniLineKinds());
  if (!read) return true;
  for (std::size_t n = 1; n <= read->lines.size() && n <= Declarations::ssA.size(); ++n)
    TakeText(*read, n, Declarations::ssA[n - 1]);
  using namespace MIDI_Module;
  TakeNumber(*read, 3, MIDI_IN_NUMBER);
  TakeNumber(*read, 4, MIDI_OUT_NUMBER);
  TakeNumber(*read, 5, MIDI_KBD_NUMBER);
  int channel = Key_Piano_Module::MIDI_CH;
  TakeNumber(*read, 30, channel);
  set_MIDI_cH(channel);
  TakeNumber(*read, 31, WinPrgSend_supportModule::TimerSpoolPeriod);
  TakeNumber(*read, 33, Key_Piano_Module::MIDIVolume, [](int v) { return v >= 1; });
  return true;
}

bool WriteIni() {
  std::vector<std::string> lines(kIniLines);
  lines[0] = Declarations::ssA[0];
  lines[1] = Declarations::ssA[1];
  lines[2] = std::to_string(MIDI_Module::MIDI_IN_NUMBER);
  lines[3] = std::to_string(MIDI_Module::MIDI_OUT_NUMBER);
  lines[4] = std::to_string(MIDI_Module::MIDI_KBD_NUMBER);
  lines[29] = std::to_string(Key_Piano_Module::MIDI_CH);
  lines[30] = std::to_string(WinPrgSend_supportModule::TimerSpoolPeriod);
  lines[32] = std::to_string(Key_Piano_Module::MIDIVolume);
  return WriteLines(INI_File_Name(), lines, IniLineKinds());
}

// The lines 28-34 of "vez3rf.ini", in order.
std::array<int *, 7> PrefNumbers() {
  return {&ED_TYPE, &ED_V_SCALE, &ED_H_SCALE, &ED_WIN_L, &ED_WIN_T, &ED_WIN_W, &ED_WIN_H};
}

void ReadPref() {
  ED_WIN_W_Read = ED_WIN_H_Read = false;
  const std::optional<SettingsLines> read = ReadLines(
      PREF_File_Name(), "preferences file", "the default preferences and window size are used", PrefLineKinds());
  if (!read) return;
  for (std::size_t n = 1; n <= 6; ++n) TakeText(*read, n, PrefColor[n - 1]);
  for (std::size_t i = 0; i < Pref_Control.size(); ++i) TakeNumber(*read, 7 + i, Pref_Control[i]);
  const auto numbers = PrefNumbers();
  for (std::size_t i = 0; i < numbers.size() - 2; ++i) TakeNumber(*read, 28 + i, *numbers[i]);
  ED_WIN_W_Read = TakeNumber(*read, 33, ED_WIN_W);
  ED_WIN_H_Read = TakeNumber(*read, 34, ED_WIN_H);
}

bool WritePref() {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < 6; ++i) lines.push_back(PrefColor[i]);
  for (int v : Pref_Control) lines.push_back(std::to_string(v));
  for (int *v : PrefNumbers()) lines.push_back(std::to_string(*v));
  return WriteLines(PREF_File_Name(), lines, PrefLineKinds());
}

} // namespace

bool ReadWriteMIDI(const std::string &mode) {
  if (mode == "R") ReadMidi();
  if (mode == "W") return WriteMidi();
  return true;
}

bool ReadWriteIni(const std::string &mode) {
  if (mode == "R") return ReadIni();
  if (mode == "W") return WriteIni();
  return true;
}

bool ReadWrite_PREF(bool read) {
  if (read) {
    ReadPref();
    return true;
  }
  return WritePref();
}

Bounds FitEditX(int aw, int ah, const Bounds &current) {
  Bounds b = current;
  // The window's default width where the screen takes it; narrower screens
  // get 1074, or 1024 when they are no wider than that.
  const int defaultWidth = aw >= MainLayout::kDefaultWidth ? MainLayout::kDefaultWidth : aw > 1024 ? 1074 : 1024;
  const int w = ED_WIN_W, h = ED_WIN_H;
  // A file that gave one of the two and not the other: the one it gave is
  // fitted on its own.
  const bool noWidth = ED_WIN_H_Read && !ED_WIN_W_Read, noHeight = ED_WIN_W_Read && !ED_WIN_H_Read;
  if (!noWidth && !noHeight && (w < 500 || h < 500)) {
    b.width = defaultWidth;
    return b;
  }
  if (noWidth || w < 500 || w > aw) {
    b.width = defaultWidth;
  } else {
    b.width = w;
    b.left = std::max(0, (aw - w) / 2);
  }
  if (!noHeight && h >= 500 && h <= ah - 20) {
    b.height = h;
    b.top = std::max(0, (ah - h) / 2);
  }
  return b;
}

std::optional<Bytes> ReadSettingsFile(const std::string &folder, const std::string &name,
                                      const VOD_FileL_Module::StoreRule &rule, std::string &told) {
  told.clear();
  if (Guarded().count(name) != 0) return std::nullopt; // told once; left as it is
  bool guarded = false;
  std::optional<Bytes> content = VOD_FileL_Module::ReadStore(folder + name, rule, told, guarded);
  if (guarded) Guarded().insert(name);
  return content;
}

std::vector<std::string> TakeReadReports() {
  std::vector<std::string> told;
  told.swap(Reports());
  return told;
}

std::string LeftAsItWas(const std::string &name) {
  return Guarded().count(name) != 0 ? VOD_FileL_Module::kNotWrittenOver : std::string();
}

void Reset() {
  Guarded().clear();
  Reports().clear();
  PrefColor = {};
  Pref_Control = {};
  for (int *v : PrefNumbers()) *v = 0;
  ED_WIN_W_Read = ED_WIN_H_Read = false;
  Key_Piano_Module::MIDIVolume = 100;
  Key_Piano_Module::octave = 36;
  WinPrgSend_supportModule::TimerSpoolPeriod = 0;
}

} // namespace vez3::Preferences_Module
