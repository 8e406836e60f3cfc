#pragma once
#include <array>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/files/VOD_FileL_Module.h"

// The text settings files: line-positional files of numbers, names and
// "on"/"off" switches. The MIDI settings file keeps the port choice and the
// MIDI switches from one run to the next.
namespace vez3::Preferences_Module {

// The folder of the settings files, ending in "/" (the start-up points it at
// the data folder; the executable's folder is read-only once installed).
extern std::string SettingsFolder;

std::string INI_File_Name();  // "vez3pro.ini"
std::string MIDI_File_Name(); // "qvmmidivez3.ini"
std::string PREF_File_Name(); // "vez3rf.ini"
// SettingsFolder followed by the MIDI settings file's name.
std::string MIDI_File_Path();

// "R" reads "qvmmidivez3.ini" into the MIDI module's port numbers, port names
// and switches; "W" writes the ten lines from them. Any other mode does
// nothing. A missing file changes nothing; a missing line reads as empty (a
// number 0, a name empty, a switch off, the real-time switch on). A line that
// does not read as what stands there keeps what was there. False only when a
// write did not reach the disk (the old file then stays).
bool ReadWriteMIDI(const std::string &mode);

// ---- "vez3rf.ini": the user's preferences and the main window's size ----
// Lines 1-6, kept as text; nothing reads them.
extern std::array<std::string, 21> PrefColor;
// Lines 7-27. Entry 0 is the mouse wheel's step (1: scrolling down raises
// values, -1: scrolling up does), entry 1 the knob drag style (0 circular,
// 1 vertical, 2 vertical and horizontal), entry 2 a choice nothing reads.
extern std::array<int, 21> Pref_Control;
// Lines 28-30, kept.
extern int ED_TYPE, ED_V_SCALE, ED_H_SCALE;
// Lines 31-34: the main window's bounds when it last closed.
extern int ED_WIN_L, ED_WIN_T, ED_WIN_W, ED_WIN_H;

// "R" reads "vez3pro.ini" (kept lines 1-2 into Declarations::ssA, the port
// numbers, the MIDI channel, the bank transmission interval, the note
// velocity); "W" writes its 49 lines. Any other mode does nothing.
// Reading sets only the values the file holds: a missing or empty line, a
// line that does not read as what stands there, and a velocity of 0 (which
// the keyboard's slider can store) keep what was there. False only when a
// write did not reach the disk.
bool ReadWriteIni(const std::string &mode);

// true reads "vez3rf.ini", false writes its 34 lines. Reading follows the
// rules above; a wheel step of 0 keeps what was there. False only when a
// write did not reach the disk.
bool ReadWrite_PREF(bool read);

// The main window's bounds, and how it fits the screen.
struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Bounds &) const = default;
};
// The window's bounds after fitting it, from the stored width and height
// (ED_WIN_W, ED_WIN_H), to a screen whose available area is aw by ah: a
// stored size below 500 gives only the default width (the main window's
// default width where the screen is at least that wide, else 1074, or 1024 on
// a screen no wider than 1024); a stored size that fits is centred.
// `current` holds the bounds the window has now; positions are relative to
// the available area.
Bounds FitEditX(int aw, int ah, const Bounds &current);

// A settings file that is there but cannot be read changes nothing, as a
// missing one; one with a line that does not read as what stands there, a
// last line without its end (it may be cut short) or bytes after the lines
// the editor writes gives the values that read and leaves out the rest. Each
// is kept aside by the rule every store of the data folder is read by
// (VOD_FileL_Module::ReadStore), so that no write of this run goes over it,
// and the message telling so waits here for the start-up to show; one that
// could not be moved aside is left as it is for the rest of the run, read no
// more and not written (the write answers true).
// The settings file `name` of `folder` (text or binary) read by that rule:
// VOD_FileL_Module::ReadStore's answer and message; none, with nothing told,
// for a file already left as it is this run.
std::optional<Bytes> ReadSettingsFile(const std::string &folder, const std::string &name,
                                      const VOD_FileL_Module::StoreRule &rule, std::string &told);
// The messages of the text files' reads since the last call, in order.
std::vector<std::string> TakeReadReports();
// Why the settings file of that name is left as it is this run
// (VOD_FileL_Module::kNotWrittenOver); empty when it is written.
std::string LeftAsItWas(const std::string &name);

// Every value of the settings files back to its start value, and nothing kept
// from this run's reads (tests).
void Reset();

// ---- the line rules shared by the settings files ----
// The number at the start of a line, truncated toward zero; 0 when the line
// does not start with one.
int LineNumber(const std::string &line);
// The number that the line holds; false (n untouched) when the line does not
// start with one, so a damaged line changes nothing.
bool ReadNumber(const std::string &line, int &n);
// True when the line is the word, letter case ignored.
bool LineIs(const std::string &line, const char *word);

// What stands on a line of a settings file, as the editor writes it: a line
// it writes empty; a number (decimal, a fraction truncated toward zero) from
// `min` to `max`; a switch ("on" or "off", letter case ignored); or text (a
// port name, a kept line: UTF-8 without control bytes, a tab aside). A number,
// a switch or text may also be an empty line: nothing is there.
struct LineKind {
  enum Form { Empty, Number, Switch, Text } form = Empty;
  int min = INT_MIN, max = INT_MAX;
};
// Whether the line reads as the kind that stands there.
bool LineReads(const std::string &line, const LineKind &kind);
// A settings file's content read line by line against the kinds of the lines
// the editor writes (one kind a line): the lines it holds, at most one a
// kind, with CR LF read as LF (an empty file holds one empty line); which of
// them are left out, as they do not read as what stands there or are a last
// line without its end (it may be cut short); and what was left out, as a
// clause for the user (those lines, the bytes after the file's lines; empty
// when nothing).
struct SettingsLines {
  std::vector<std::string> lines;
  std::vector<bool> leftOut;
  std::string told;
  // Line n (from 1) as the file holds it; empty when it holds none.
  std::string Line(std::size_t n) const { return n >= 1 && n <= lines.size() ? lines[n - 1] : std::string(); }
  // Whether line n is there and was left out.
  bool LeftOut(std::size_t n) const { return n >= 1 && n <= leftOut.size() && leftOut[n - 1]; }
};
SettingsLines ReadSettingsLines(const Bytes &content, const std::vector<LineKind> &kinds);
// The kinds of the lines of "qvmmidivez3.ini", "vez3pro.ini" and "vez3rf.ini".
const std::vector<LineKind> &MidiLineKinds();
const std::vector<LineKind> &IniLineKinds();
const std::vector<LineKind> &PrefLineKinds();

} // namespace vez3::Preferences_Module
