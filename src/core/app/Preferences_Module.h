#pragma once
#include <string>
#include <vector>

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

// ---- the line rules shared by the settings files ----
// The lines of a text file (LF or CR LF endings); at least one line.
std::vector<std::string> SplitLines(const std::string &text);
// The number at the start of a line, truncated toward zero; 0 when the line
// does not start with one.
int LineNumber(const std::string &line);
// True when the line is the word, letter case ignored.
bool LineIs(const std::string &line, const char *word);

} // namespace vez3::Preferences_Module
