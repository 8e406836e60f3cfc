#include "core/app/Preferences_Module.h"

#include <cctype>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>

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

// UTF-8 with no control byte: each lead byte followed by as many continuation
// bytes as it announces, no longer form than needed, no surrogate, nothing
// above U+10FFFF.
bool IsText(const std::string &line) {
  const auto *p = reinterpret_cast<const unsigned char *>(line.data());
  const auto *end = p + line.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      if (Control(c)) return false;
      ++p;
      continue;
    }
    int more = 0;
    std::uint32_t cp = 0, least = 0;
    if (c >= 0xC2 && c <= 0xDF) more = 1, cp = c & 0x1Fu, least = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) more = 2, cp = c & 0x0Fu, least = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) more = 3, cp = c & 0x07u, least = 0x10000;
    else return false;
    if (end - p <= more) return false;
    for (int k = 1; k <= more; ++k) {
      if ((p[k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[k] & 0x3Fu);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    // A C1 control (U+0080 to U+009F) is a control too.
    if (cp >= 0x80 && cp <= 0x9F) return false;
    p += more + 1;
  }
  return true;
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

// What stands on a line of the kind, for the user.
std::string KindText(const LineKind &kind) {
  switch (kind.form) {
  case LineKind::Empty: return "an empty line";
  case LineKind::Switch: return "\"on\" or \"off\"";
  case LineKind::Text: return "text";
  case LineKind::Number: break;
  }
  if (kind.min == INT_MIN && kind.max == INT_MAX) return "a number";
  if (kind.max == INT_MAX) return "a number from " + std::to_string(kind.min) + " up";
  return "a number from " + std::to_string(kind.min) + " to " + std::to_string(kind.max);
}

LineKind Number(int min = INT_MIN, int max = INT_MAX) { return {LineKind::Number, min, max}; }
constexpr LineKind kEmpty{}, kSwitch{LineKind::Switch}, kText{LineKind::Text};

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

} // namespace

bool LineReads(const std::string &line, const LineKind &kind) {
  if (kind.form == LineKind::Empty) return Blank(line);
  if (line.empty()) return true;
  long long n = 0;
  switch (kind.form) {
  case LineKind::Number: return WholeNumber(line, n) && n >= kind.min && n <= kind.max;
  case LineKind::Switch: return LineIs(line, "on") || LineIs(line, "off");
  default: return IsText(line);
  }
}

SettingsLines ReadSettingsLines(const Bytes &content, const std::vector<LineKind> &kinds) {
  SettingsLines read;
  const std::string text = ToText(content);
  std::vector<std::size_t> unread;
  std::string cut;
  std::size_t pos = 0;
  while (pos < text.size() && read.lines.size() < kinds.size()) {
    std::size_t end = text.find('\n', pos);
    const bool ended = end != std::string::npos;
    if (!ended) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (ended && !line.empty() && line.back() == '\r') line.pop_back();
    read.lines.push_back(std::move(line));
    const std::size_t n = read.lines.size();
    const bool reads = LineReads(read.lines.back(), kinds[n - 1]);
    if (!ended)
      cut = "its last line, line " + std::to_string(n) + ", has no line end, so it may be cut short: it was left out";
    else if (!reads)
      unread.push_back(n);
    read.leftOut.push_back(!ended || !reads);
    pos = ended ? end + 1 : end;
  }
  if (read.lines.empty()) {
    read.lines.emplace_back();
    read.leftOut.push_back(false);
  }
  std::vector<std::string> told;
  if (!unread.empty()) told.push_back(UnreadLines(unread, kinds));
  if (!cut.empty()) told.push_back(cut);
  if (pos < text.size())
    told.push_back(
        VOD_FileL_Module::LeftOut(text.size() - pos, "after its " + std::to_string(kinds.size()) + " lines"));
  read.told = VOD_FileL_Module::Clauses(told);
  return read;
}

const std::vector<LineKind> &MidiLineKinds() {
  // Port numbers input, output, keyboard; port names input, keyboard, output;
  // the clock, real-time, system-exclusive parameter and last switches.
  static const std::vector<LineKind> kinds{Number(), Number(), Number(), kText,   kText,
                                           kText,    kSwitch,  kSwitch,  kSwitch, kSwitch};
  return kinds;
}

const std::vector<LineKind> &IniLineKinds() {
  static const std::vector<LineKind> kinds = [] {
    std::vector<LineKind> k(kIniLines, kEmpty);
    k[0] = k[1] = kText;
    k[2] = k[3] = k[4] = Number();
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
    k.push_back(Number(-1, 1)); // the wheel's step (0 is not taken)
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
// when there is nothing to change: the file is missing, or it cannot be
// read, and is then kept aside and told (named "what", with `instead`: what
// the editor uses in its place). One read with lines left out is kept aside
// and told too.
std::optional<SettingsLines> ReadLines(const std::string &name, const char *what, const char *instead,
                                       const std::vector<LineKind> &kinds) {
  std::optional<SettingsLines> read;
  const VOD_FileL_Module::StoreRule rule{what,
                                         {},
                                         [&read, &kinds](const Bytes &content) {
                                           read = ReadSettingsLines(content, kinds);
                                           return read->told;
                                         },
                                         instead,
                                         "the editor"};
  std::string told;
  const std::optional<Bytes> content = ReadSettingsFile(SettingsFolder, name, rule, told);
  if (!told.empty()) Reports().push_back(told);
  if (content) return read;
  // An empty file is read as one empty line.
  std::error_code ec;
  if (!told.empty() || !LeftAsItWas(name).empty() || !std::filesystem::is_regular_file(SettingsFolder + name, ec))
    return std::nullopt;
  return ReadSettingsLines({}, kinds);
}

// Writes the lines, each ended by a line feed. A line never carries a line
// break into the file (it would shift every later line), nor another control
// byte (the next read would leave its line out): each becomes a space. A file
// the start could neither read nor set aside is not written over (nothing
// fails).
bool WriteLines(const std::string &name, const std::vector<std::string> &lines) {
  if (!LeftAsItWas(name).empty()) return true;
  std::string text;
  for (const std::string &l : lines) {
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
// as the number that stands there and `accept` takes it.
template <class Accept>
void TakeNumber(const SettingsLines &read, std::size_t n, int &value, Accept accept) {
  int v = 0;
  if (!read.LeftOut(n) && ReadNumber(read.Line(n), v) && accept(v)) value = v;
}
void TakeNumber(const SettingsLines &read, std::size_t n, int &value) {
  TakeNumber(read, n, value, [](int) { return true; });
}
// Line n as text into `value` when the file holds it and it reads as text.
void TakeText(const SettingsLines &read, std::size_t n, std::string &value) {
  if (n <= read.lines.size() && !read.LeftOut(n)) value = read.Line(n);
}

void ReadMidi() {
  const std::optional<SettingsLines> read =
      ReadLines(MIDI_File_Name(), "MIDI settings file", "no saved MIDI port choice is used", MidiLineKinds());
  if (!read) return;
  // A line the file does not hold reads as an empty one; a line left out
  // keeps what was there.
  auto set = [&read](std::size_t n, auto &value, auto from) {
    if (!read->LeftOut(n)) value = from(read->Line(n));
  };
  const auto number = [](const std::string &l) { return LineNumber(l); };
  const auto name = [](const std::string &l) { return l; };
  const auto on = [](const std::string &l) { return LineIs(l, "on"); };
  using namespace MIDI_Module;
  set(1, MIDI_IN_NUMBER, number);
  set(2, MIDI_OUT_NUMBER, number);
  set(3, MIDI_KBD_NUMBER, number);
  set(4, MIDI_IN_STRING, name);
  set(5, MIDI_KBD_STRING, name);
  set(6, MIDI_OUT_STRING, name);
  set(7, ClockOn, on);
  set(8, RealTmCnt, [](const std::string &l) { return !LineIs(l, "off"); });
  set(9, VsysexOn, on);
  set(10, Declarations::XP_ON, on);
}

bool WriteMidi() {
  using namespace MIDI_Module;
  const std::vector<std::string> lines = {std::to_string(MIDI_IN_NUMBER),  std::to_string(MIDI_OUT_NUMBER),
                               std::to_string(MIDI_KBD_NUMBER), MIDI_IN_STRING,
                               MIDI_KBD_STRING,                 MIDI_OUT_STRING,
                               OnOff(ClockOn),                  OnOff(RealTmCnt),
                               OnOff(VsysexOn),                 OnOff(Declarations::XP_ON)};
  return WriteLines(MIDI_File_Name(), lines);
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
  return WriteLines(INI_File_Name(), lines);
}

// The lines 28-34 of "vez3rf.ini", in order.
std::array<int *, 7> PrefNumbers() {
  return {&ED_TYPE, &ED_V_SCALE, &ED_H_SCALE, &ED_WIN_L, &ED_WIN_T, &ED_WIN_W, &ED_WIN_H};
}

void ReadPref() {
  const std::optional<SettingsLines> read = ReadLines(
      PREF_File_Name(), "preferences file", "the default preferences and window size are used", PrefLineKinds());
  if (!read) return;
  for (std::size_t n = 1; n <= 6; ++n) TakeText(*read, n, PrefColor[n - 1]);
  TakeNumber(*read, 7, Pref_Control[0], [](int v) { return v != 0; });
  for (std::size_t i = 1; i < Pref_Control.size(); ++i) TakeNumber(*read, 7 + i, Pref_Control[i]);
  const auto numbers = PrefNumbers();
  for (std::size_t i = 0; i < numbers.size(); ++i) TakeNumber(*read, 28 + i, *numbers[i]);
}

bool WritePref() {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < 6; ++i) lines.push_back(PrefColor[i]);
  for (int v : Pref_Control) lines.push_back(std::to_string(v));
  for (int *v : PrefNumbers()) lines.push_back(std::to_string(*v));
  return WriteLines(PREF_File_Name(), lines);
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
  if (w < 500 || h < 500) {
    b.width = defaultWidth;
    return b;
  }
  if (w > aw) {
    b.width = defaultWidth;
  } else {
    b.width = w;
    b.left = std::max(0, (aw - w) / 2);
  }
  if (h <= ah - 20) {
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
  Key_Piano_Module::MIDIVolume = 100;
  Key_Piano_Module::octave = 36;
  WinPrgSend_supportModule::TimerSpoolPeriod = 0;
}

} // namespace vez3::Preferences_Module
