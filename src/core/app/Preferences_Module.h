#pragma once
#include <array>
#include <climits>
#include <functional>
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
// nothing. A missing or empty file changes nothing; a file that does not
// give a line (it ends before it, or the line does not read as what stands
// there) reads it as an empty line: a number 0, a name empty, a switch off,
// the real-time switch on. A name goes back with the bytes it was read with.
// False only when a write did not reach the disk (the old file then stays).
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
// Whether the last read of the file gave the stored width (line 33) and
// height (line 34); one without the other is fitted on its own.
extern bool ED_WIN_W_Read, ED_WIN_H_Read;

// "R" reads "vez3pro.ini" (kept lines 1-2 into Declarations::ssA, whatever
// bytes they hold, the port numbers, the MIDI channel, the bank transmission
// interval, the note velocity); "W" writes its 49 lines, the kept lines with
// the bytes they were read with. Any other mode does nothing.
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
// a screen no wider than 1024); a stored size that fits is centred. When the
// file gave one of the two and not the other, the one it gave is fitted alone
// (a width, or a height beside the default width).
// `current` holds the bounds the window has now; positions are relative to
// the available area.
Bounds FitEditX(int aw, int ah, const Bounds &current);

// A settings file that is there but cannot be read changes nothing, as a
// missing or empty one; one read only in part (ReadSettingsLines), or one
// whose lines cannot be placed, is kept aside by the rule every store of the
// data folder is read by (VOD_FileL_Module::ReadStore), so that no write of
// this run goes over it, and the message telling so waits here for the
// start-up to show; one that could not be moved aside is left as it is for
// the rest of the run, read no more and not written (the write answers true).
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
// `min` to `max`; a switch ("on" or "off", letter case ignored); text (a port
// name: any bytes but control bytes, a tab aside); or a kept line, which
// nothing reads and which is written back with the bytes it was read with,
// whatever they are. A number, a switch or text may also be an empty line:
// nothing is there.
struct LineKind {
  enum Form { Empty, Number, Switch, Text, Kept } form = Empty;
  int min = INT_MIN, max = INT_MAX;
  bool notZero = false; // a number the editor never writes as 0
};
// Whether the line reads as the kind that stands there.
bool LineReads(const std::string &line, const LineKind &kind);
// Whether the line holds what the editor writes on a line of the kind: as
// LineReads, and a number or a switch not empty. It tells where a file's
// lines stand (PlaceLines).
bool LineAsWritten(const std::string &line, const LineKind &kind);
// What stands on a line of the kind, for the user ("a number from 0 to 15").
std::string KindText(const LineKind &kind);
// The line as the editor writes back what it reads from it: a number in its
// plain decimal form ("020" and "20 " as "20"), a switch as "on" or "off", an
// empty line where nothing is written; text and kept lines as they are.
std::string WrittenAs(const std::string &line, const LineKind &kind);

// ---- where the lines of a line-positional file stand ----
// A file's whole lines (each without its line end) and what follows its last
// line end.
struct FileLines {
  std::vector<std::string> whole;
  std::vector<std::size_t> next; // where the line after each one begins
  std::size_t size = 0;          // the file's bytes
  // Where line i (from 0) begins; for i = whole.size(), the bytes after the
  // last line end.
  std::size_t Begin(std::size_t i) const { return i == 0 ? 0 : next[i - 1]; }
  // Bytes follow the last line end: a last line without its end.
  bool Tail() const { return Begin(whole.size()) < size; }
};
// The lines of a text: each ended by LF, a CR before it read as part of the
// end; with `anyEnd`, by CR, LF or CR LF alike.
FileLines SplitLines(const std::string &text, bool anyEnd);

// Where a form of `n` lines stands in a file, judged by `reads` (whether the
// file's line i, from 0, reads as what stands on the form's line k, from 0).
// A file of n whole lines, or of n or more with bytes after its last line end
// (bytes after its lines), holds them in place: each is its own. One of more
// whole lines could hold them from its start or after its first lines: they
// are taken from the one place where every line reads, when the other does
// not; otherwise from none (`found` false; `bothRead` tells which). One of
// fewer may have lost a line end inside, which moves every later line: its
// lines are taken only up to the first that does not read (`count`).
struct LinesPlace {
  bool found = true;
  bool inPlace = true;   // each line its own; else the first `count` only
  std::size_t first = 0; // the file's line that is the form's first
  std::size_t count = 0; // the form's lines taken from there
  bool bothRead = false;
};
LinesPlace PlaceLines(const FileLines &file, std::size_t n,
                      const std::function<bool(std::size_t line, std::size_t formLine)> &reads);
// How a file of the form's `n` lines differs from what the editor writes
// ("holds more than the 34 lines the editor writes"), for the user.
std::string LinesHow(const FileLines &file, std::size_t n);
// "the 1000 bytes after its 34 lines were left out" (before them, for lines
// taken after the surplus); empty when the place leaves out no such bytes.
std::string SurplusLeftOut(const FileLines &file, std::size_t n, const LinesPlace &place);
// For a file of fewer lines: where it ends and which lines it does not hold
// ("it ends after line 20, so lines 21 to 34 are not in it").
std::string MissingLines(const FileLines &file, std::size_t n);
// For lines taken only up to one that does not read: "line 20 does not hold
// a number, so it and what follows it were left out, as they may not stand
// where the editor writes them" (`why`: "does not hold a number").
std::string LeftOutFrom(std::size_t line, const std::string &why);
// Why none of the lines of a file with more whole lines could be placed.
std::string UnplacedLines(const FileLines &file, std::size_t n, const LinesPlace &place);

// A settings file's content read against the kinds of the lines the editor
// writes (one kind a line), placed as PlaceLines says: the form's lines the
// file gives, which of them are left out (each on its own where the lines are
// in place, as they do not read as what stands there; else every line from
// the first that does not hold what the editor writes there, LineAsWritten);
// what was left out, and the lines taken that the editor would write back
// otherwise than the file holds them (WrittenAs: a value it reads is not one
// it writes so, and the next write would change the user's bytes), as a
// clause for the user (empty when nothing), with what the file is (`how`);
// and why none of it can be taken (`problem`, empty when it can).
struct SettingsLines {
  std::vector<std::string> lines;
  std::vector<bool> leftOut;
  std::size_t placed = 0; // lines 1 to `placed` stand where the editor writes them
  std::string told, how, problem;
  // Line n (from 1) as the file holds it; empty when it holds none.
  std::string Line(std::size_t n) const { return n >= 1 && n <= lines.size() ? lines[n - 1] : std::string(); }
  // Whether line n is there and was left out.
  bool LeftOut(std::size_t n) const { return n >= 1 && n <= leftOut.size() && leftOut[n - 1]; }
  // Whether line n is there and taken.
  bool Holds(std::size_t n) const { return n >= 1 && n <= lines.size() && !leftOut[n - 1]; }
};
SettingsLines ReadSettingsLines(const Bytes &content, const std::vector<LineKind> &kinds);
// The kinds of the lines of "qvmmidivez3.ini", "vez3pro.ini" and "vez3rf.ini".
const std::vector<LineKind> &MidiLineKinds();
const std::vector<LineKind> &IniLineKinds();
const std::vector<LineKind> &PrefLineKinds();

} // namespace vez3::Preferences_Module
