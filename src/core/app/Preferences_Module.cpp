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
// A file with more lines than this is not applied.
constexpr std::size_t kMidiLinesMax = 41;
constexpr std::size_t kLinesMax = 101;
constexpr std::size_t kIniLines = 49;
const char *OnOff(bool on) { return on ? "on" : "off"; }
std::string ToText(const Bytes &bytes) { return std::string(bytes.begin(), bytes.end()); }
} // namespace

std::string INI_File_Name() { return "vez3pro.ini"; }
std::string MIDI_File_Name() { return "qvmmidivez3.ini"; }
std::string PREF_File_Name() { return "vez3rf.ini"; }
std::string MIDI_File_Path() { return SettingsFolder + MIDI_File_Name(); }

std::vector<std::string> SplitLines(const std::string &text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

bool ReadNumber(const std::string &line, int &n) {
  const char *p = line.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  char *end = nullptr;
  const double v = std::strtod(p, &end);
  if (end == p || !std::isfinite(v)) return false;
  // Only plain decimal text counts: no hexadecimal, no "inf", no "nan".
  for (const char *q = p; q < end; ++q)
    if (!std::isdigit(static_cast<unsigned char>(*q)) && *q != '-' && *q != '+' && *q != '.' && *q != 'e' &&
        *q != 'E')
      return false;
  const double t = std::trunc(v);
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

// The lines of a settings file; false when there is nothing to change: the
// file is missing, or it cannot be read or holds more than `most` lines, and
// is then kept aside and told (named "what", with `instead`: what the editor
// uses in its place).
bool ReadLines(const std::string &name, const char *what, const char *instead, std::size_t most,
               std::vector<std::string> &lines) {
  const VOD_FileL_Module::StoreRule rule{what,
                                         [most](const Bytes &content) {
                                           const std::size_t n = SplitLines(ToText(content)).size();
                                           if (n <= most) return std::string();
                                           return "it has " + std::to_string(n) + " lines, more than the " +
                                                  std::to_string(most) + " it may hold";
                                         },
                                         {},
                                         instead,
                                         {}};
  std::string told;
  const std::optional<Bytes> content = ReadSettingsFile(SettingsFolder, name, rule, told);
  if (!told.empty()) Reports().push_back(told);
  if (content) {
    lines = SplitLines(ToText(*content));
    return true;
  }
  // An empty file is read as one empty line.
  std::error_code ec;
  if (!told.empty() || !LeftAsItWas(name).empty() || !std::filesystem::is_regular_file(SettingsFolder + name, ec))
    return false;
  lines = SplitLines({});
  return true;
}

// Writes the lines, each ended by a line feed. A line never carries a line
// break into the file: it would shift every later line. A file the start
// could neither read nor set aside is not written over (nothing fails).
bool WriteLines(const std::string &name, const std::vector<std::string> &lines) {
  if (!LeftAsItWas(name).empty()) return true;
  std::string text;
  for (const std::string &l : lines) {
    for (char c : l) text.push_back(c == '\n' || c == '\r' ? ' ' : c);
    text.push_back('\n');
  }
  try {
    return ZZZZZ::Save_Settings(SettingsFolder + name, Bytes(text.begin(), text.end()));
  } catch (const std::exception &) {
    return false;
  }
}

// Line n (from 1) as a number into `value` when the file holds it, it is a
// number and `accept` takes it.
template <class Accept>
void TakeNumber(const std::vector<std::string> &lines, std::size_t n, int &value, Accept accept) {
  int v = 0;
  if (n >= 1 && n <= lines.size() && ReadNumber(lines[n - 1], v) && accept(v)) value = v;
}
void TakeNumber(const std::vector<std::string> &lines, std::size_t n, int &value) {
  TakeNumber(lines, n, value, [](int) { return true; });
}

void ReadMidi() {
  std::vector<std::string> lines;
  if (!ReadLines(MIDI_File_Name(), "MIDI settings file", "no saved MIDI port choice is used", kMidiLinesMax, lines))
    return;
  auto line = [&](std::size_t n) { return n < lines.size() ? lines[n] : std::string(); };
  using namespace MIDI_Module;
  MIDI_IN_NUMBER = LineNumber(line(0));
  MIDI_OUT_NUMBER = LineNumber(line(1));
  MIDI_KBD_NUMBER = LineNumber(line(2));
  MIDI_IN_STRING = line(3);
  MIDI_KBD_STRING = line(4);
  MIDI_OUT_STRING = line(5);
  ClockOn = LineIs(line(6), "on");
  RealTmCnt = !LineIs(line(7), "off");
  VsysexOn = LineIs(line(8), "on");
  Declarations::XP_ON = LineIs(line(9), "on");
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
  std::vector<std::string> lines;
  if (!ReadLines(INI_File_Name(), "settings file",
                 "the default MIDI channel, bank transmission interval and note velocity are used", kLinesMax, lines))
    return true;
  for (std::size_t i = 0; i < lines.size() && i < Declarations::ssA.size(); ++i) Declarations::ssA[i] = lines[i];
  using namespace MIDI_Module;
  TakeNumber(lines, 3, MIDI_IN_NUMBER);
  TakeNumber(lines, 4, MIDI_OUT_NUMBER);
  TakeNumber(lines, 5, MIDI_KBD_NUMBER);
  int channel = Key_Piano_Module::MIDI_CH;
  TakeNumber(lines, 30, channel, [](int v) { return v >= 0 && v <= 15; });
  set_MIDI_cH(channel);
  TakeNumber(lines, 31, WinPrgSend_supportModule::TimerSpoolPeriod, [](int v) { return v >= 0; });
  TakeNumber(lines, 33, Key_Piano_Module::MIDIVolume, [](int v) { return v >= 1 && v <= 127; });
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
  std::vector<std::string> lines;
  if (!ReadLines(PREF_File_Name(), "preferences file", "the default preferences and window size are used",
                 kLinesMax, lines))
    return;
  for (std::size_t i = 0; i < 6 && i < lines.size(); ++i) PrefColor[i] = lines[i];
  TakeNumber(lines, 7, Pref_Control[0], [](int v) { return v == 1 || v == -1; });
  TakeNumber(lines, 8, Pref_Control[1], [](int v) { return v >= 0 && v <= 2; });
  for (std::size_t i = 2; i < Pref_Control.size(); ++i) TakeNumber(lines, 7 + i, Pref_Control[i]);
  const auto numbers = PrefNumbers();
  for (std::size_t i = 0; i < numbers.size(); ++i) TakeNumber(lines, 28 + i, *numbers[i]);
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
