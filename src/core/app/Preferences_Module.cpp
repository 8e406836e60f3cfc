#include "core/app/Preferences_Module.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "core/files/WholeFile.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"

namespace vez3::Preferences_Module {

std::string SettingsFolder;

namespace {
// A file with more lines than this is not applied.
constexpr std::size_t kMidiLinesMax = 41;
const char *OnOff(bool on) { return on ? "on" : "off"; }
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

int LineNumber(const std::string &line) {
  const char *p = line.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  char *end = nullptr;
  const double v = std::strtod(p, &end);
  if (end == p || !std::isfinite(v)) return 0;
  // Only plain decimal text counts: no hexadecimal, no "inf", no "nan".
  for (const char *q = p; q < end; ++q)
    if (!std::isdigit(static_cast<unsigned char>(*q)) && *q != '-' && *q != '+' && *q != '.' && *q != 'e' &&
        *q != 'E')
      return 0;
  const double t = std::trunc(v);
  if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(t);
}

bool LineIs(const std::string &line, const char *word) {
  std::size_t i = 0;
  for (; word[i] != '\0'; ++i)
    if (i >= line.size() || std::tolower(static_cast<unsigned char>(line[i])) != word[i]) return false;
  return i == line.size();
}

namespace {

void ReadMidi() {
  const std::string path = MIDI_File_Path();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  Bytes bytes;
  try {
    bytes = ZZZZZ::Open_File(path);
  } catch (const std::exception &) {
    return; // unreadable: nothing changes
  }
  const std::vector<std::string> lines = SplitLines(std::string(bytes.begin(), bytes.end()));
  if (lines.size() > kMidiLinesMax) return;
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
  const std::string lines[] = {std::to_string(MIDI_IN_NUMBER),  std::to_string(MIDI_OUT_NUMBER),
                               std::to_string(MIDI_KBD_NUMBER), MIDI_IN_STRING,
                               MIDI_KBD_STRING,                 MIDI_OUT_STRING,
                               OnOff(ClockOn),                  OnOff(RealTmCnt),
                               OnOff(VsysexOn),                 OnOff(Declarations::XP_ON)};
  std::string text;
  for (const std::string &l : lines) {
    // A name never carries a line break into the file: it would shift every later line.
    for (char c : l) text.push_back(c == '\n' || c == '\r' ? ' ' : c);
    text.push_back('\n');
  }
  try {
    return ZZZZZ::Save_Settings(MIDI_File_Path(), Bytes(text.begin(), text.end()));
  } catch (const std::exception &) {
    return false;
  }
}

} // namespace

bool ReadWriteMIDI(const std::string &mode) {
  if (mode == "R") ReadMidi();
  if (mode == "W") return WriteMidi();
  return true;
}

} // namespace vez3::Preferences_Module
