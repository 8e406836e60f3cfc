#pragma once
#include <array>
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
// nothing. A missing file, or one of more than 41 lines, changes nothing.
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

// "R" reads "vez3pro.ini" (kept lines 1-2 into Declarations::ssA, the port
// numbers, the MIDI channel, the bank transmission interval, the note
// velocity); "W" writes its 49 lines. Any other mode does nothing.
// Reading sets only the values the file holds: a missing line, a line that
// is not a number and a value out of range (channel not 0-15, velocity not
// 1-127, a negative interval) keep what was there. A file of more than 101
// lines changes nothing. False only when a write did not reach the disk.
bool ReadWriteIni(const std::string &mode);

// true reads "vez3rf.ini", false writes its 34 lines. Reading follows the
// rules above; a wheel step other than 1 or -1 and a drag style other than
// 0-2 keep what was there. False only when a write did not reach the disk.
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

// A settings file that is there but cannot be read, or holds more lines than
// its reader takes, changes nothing, as a missing one: it is kept aside by the
// rule every store of the data folder is read by (VOD_FileL_Module::ReadStore),
// so that no write of this run goes over it, and the message telling so waits
// here for the start-up to show; one that could not be moved aside is left as
// it is for the rest of the run, read no more and not written (the write
// answers true).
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
// The lines of a text file (LF or CR LF endings); at least one line.
std::vector<std::string> SplitLines(const std::string &text);
// The number at the start of a line, truncated toward zero; 0 when the line
// does not start with one.
int LineNumber(const std::string &line);
// The number that the line holds; false (n untouched) when the line does not
// start with one, so a damaged line changes nothing.
bool ReadNumber(const std::string &line, int &n);
// True when the line is the word, letter case ignored.
bool LineIs(const std::string &line, const char *word);

} // namespace vez3::Preferences_Module
