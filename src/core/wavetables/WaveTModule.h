#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/app/Hooks.h"
#include "core/model/Bytes.h"
#include "core/params/ValueTexts.h"

// The editor's side of the synthesizer's user wavetables: whole wavetable
// messages (F0 01 31 6A, slot in byte 7, an 8-byte name in bytes 8-15, then
// the wave data) kept in a list that the Wavetables window shows, a copy
// buffer, and the 101 wave names that oscillator 3's shape shows as its values.
namespace vez3::WaveTModule {

using Int = std::int64_t;

// The messages, each whole from F0 to F7; index i (1-based) is element i - 1.
extern std::vector<Bytes> WaveSysexCol;
// The copied message; empty when nothing was copied.
extern Bytes WAVE_COPY;
// 0 "OFF", 1-5 the standard shapes, 6 + s the wave of slot s.
extern Zaz_2_Module::WaveNameList WaveNames;
// The user emptied the collection this run (delete or clear): the store is
// then written empty at quit, so the cleared waves do not come back.
extern bool EmptiedThisRun;

inline constexpr const char *kNoWaveData = "No VEZ 3 Wave Data found in this file!";
inline constexpr const char *kStoreName = "Vez3wavlib.dat";

// What the loaders reach in the Wavetables window: its grid's append, redraw
// and refresh, and a message box. Unset entries: the append goes to the
// collection directly, the others do nothing.
#define VEZ3_WAVE_VIEWS(HOOK)                                 \
  HOOK(WAVE_Add, std::function<void(const Bytes &)>)          \
  HOOK(reDraw, std::function<void()>)                         \
  HOOK(setVisible, std::function<void()>)                     \
  HOOK(ShowMessage, std::function<void(const std::string &)>)
struct WaveViews {
  VEZ3_HOOKS(VEZ3_WAVE_VIEWS)
};
WaveViews &waveViews();

// F0 01 31 6A at the start (the kind the synthesizer takes as a wavetable).
bool HasWaveHeader(const Bytes &message);
// A wavetable message, as ADD, Load Wavetables and the store take one: a
// whole system-exclusive message (F0 ... F7, data bytes below 80h) with the
// wave header, whatever its length.
bool IsWavetable(const Bytes &message);
// A message that may be sent, renamed or re-slotted: the wave header, the
// slot and name bytes (7-15) before the closing F7 at the end.
bool IsWaveMessage(const Bytes &message);
// Why entry index is not a wavetable that can be sent or re-slotted, as a
// clause ("is not a wavetable: it begins F0 01 31 02 ...", "is a wavetable
// too short to hold a slot and a name: ..."); empty when it is.
std::string NotAWave(Int index);
// What the list shows for an entry that is not a wavetable, and for a
// wavetable too short to hold a slot and a name.
inline constexpr const char *kNotAWaveName = "Not a wavetable";
inline constexpr const char *kNoSlotOrName = "No slot or name";

// The collection empty (start-up).
void NewWaveSysexCol();
// Appends the file's wavetable messages, in order; says so when there is
// none, and refuses the file, naming it and the fault, when a message that
// claims to be a wavetable is not whole (cut, or data of 80h or above) or
// bytes stand beside its messages (before, between or after them). What it
// takes, the store keeps: the quit writes every message and the start reads
// them back, whatever their length.
void LoadSysexFileToWaveTable(const Bytes &data);
// Why data cannot be a collection (a wavetable file, the store): it holds no
// message, a message that is not whole, or bytes outside its messages (bytes
// after the last one among them); empty when it can.
std::string CollectionProblem(const Bytes &data);
// The file's messages, whatever their kind, become the collection, when they
// are all whole and one is a wavetable; else the collection stays as it was
// and the reason is returned (empty when loaded).
std::string Load_Wave_Templates(const Bytes &data);
// Every message back to back; empty for an empty collection.
Bytes Save_Wave_Templates();

// "R": the built-in names, then the wave-name file's 81 lines over them,
// lines ended by CR, LF or CR LF alike, where the file's lines stand
// (Preferences_Module::PlaceLines: each line of a slot's wave, 7 to 70,
// begins with the slot's number, as every name the editor gives it does). A
// name the file does not give keeps the built-in one: a blank line where a
// built-in name stands (NamesProblem says so, and the file is written back
// whole at once), a line with a byte no name holds (a control byte other
// than a DEL, which reads as a space), the lines of a file that ends early,
// and the lines of one that may have lost a line end from the first that
// does not stand in its place. A file read so only in part, or with bytes
// before or after its 81 lines, is kept aside (VOD_FileL_Module::ReadStore),
// NamesProblem tells what is wrong and where, and the names it gave are
// written whole at once. A file that exists and cannot be read, is not text
// (none of its lines gave a name and it holds a byte no name holds) or whose
// lines could stand in two places alike is kept aside, the defaults are
// taken and NamesProblem tells it. "W": entries 0-80 written as 81 lines,
// each ended by LF (a control byte inside an entry, CR and LF among them,
// becomes a space, so "R" takes back every file "W" writes), as
// SaveWaveNames.
void LoadWaves(const std::string &mode);
// The wave-name file written whole; false when it could not be. One kept at
// the start because it could not be set aside is left as it is: true, and
// *left says why.
bool SaveWaveNames(std::string *left = nullptr);
// What the last "R" found wrong with the wave-name file; empty when nothing.
extern std::string NamesProblem;
void DefaultWTNames();
// The wave-name file: the settings folder and "vez3wave.nam".
std::string WaveNamesPath();

// Bytes 8-15 as stored (fewer when the message is shorter); every view shows
// them through P3_program::NameText.
std::string get_Wave_Name(Int index);
// Byte 7 + 1 in decimal; empty when the message has no byte 7.
std::string get_Wave_Slot(Int index);
// Byte 7; -1 when the message has no byte 7.
Int get_Wave_SlotNo(Int index);
// Slot 32-63 into byte 7 of a wavetable message; anything else is ignored.
void setWAVE_Position(Int index, Int slot);
// The first 8 characters of the name, filled with spaces, into bytes 8-15 of
// a wavetable message; characters outside printable ASCII become spaces.
void setWAVE_Name(Int index, const std::string &name);
void ReplaceWaveColItem(Int index, const Bytes &message);

// SEND's name entry: WaveNames(s + 6) := (s + 1), a blank and the wave's 8
// name bytes as stored, for the wave of slot s. The shape's value shows it as
// every view shows a wave's name (a control byte such as NUL or DEL shows as
// nothing); the wave-name file keeps its 8 positions (a control byte there is
// a space). A slot past the list (above 94) changes nothing.
void NameSentWave(Int index);

// The store of the data folder: the collection's messages back to back,
// whatever their number and length, read back as the quit writes them;
// written when the collection holds any message, or empty when the user
// emptied it this run (an empty store is that empty list). PreLoad_Lib takes
// the whole messages back to back from its first byte, and those that run
// back to back to its last byte after bytes that are none (bytes before its
// messages, or among them); what it leaves out (a message that is not whole,
// bytes that are none) is told as what it is and where, and the store is
// kept aside. Of one with bytes both before and after its messages, the
// longest run of whole messages is taken. One that cannot be read, or holds
// no whole message, is kept aside and the list starts empty. It returns the
// message telling so (empty when all went well). PreSave_Lib: false when it
// could not be written; true when written, or left as it is (a store that
// could not be set aside, or that another program put in place, rewrote or
// cut since it was read: WindowStore), *left then saying why and where this
// run's list was kept.
std::string PreLoad_Lib();
bool PreSave_Lib(std::string *left = nullptr);

// Back to the state before start-up (tests).
void Reset();

} // namespace vez3::WaveTModule
