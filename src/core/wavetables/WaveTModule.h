#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
struct WaveViews {
  std::function<void(const Bytes &)> WAVE_Add;
  std::function<void()> reDraw;
  std::function<void()> setVisible;
  std::function<void(const std::string &)> ShowMessage;
};
WaveViews &waveViews();

// F0 01 31 6A at the start (the kind the synthesizer takes as a wavetable).
bool HasWaveHeader(const Bytes &message);
// A message that may be sent, renamed or re-slotted: the wave header, the
// slot and name bytes (7-15) before the closing F7 at the end.
bool IsWaveMessage(const Bytes &message);

// The collection empty (start-up).
void NewWaveSysexCol();
// Appends the file's wavetable messages, in order; says so when there is none.
void LoadSysexFileToWaveTable(const Bytes &data);
// The file's messages, whatever their kind, become the collection.
void Load_Wave_Templates(const Bytes &data);
// Every message back to back; empty for an empty collection.
Bytes Save_Wave_Templates();

// "R": the wave-name file into WaveNames (the defaults when it is missing);
// "W": entries 0-80 written as 81 lines. Failures are silent.
void LoadWaves(const std::string &mode);
void DefaultWTNames();
// The wave-name file: the settings folder and "vez3wave.nam".
std::string WaveNamesPath();

// Bytes 8-15 as stored (fewer when the message is shorter).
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

// SEND's name entry: WaveNames(s + 6) := (s + 1), a blank and the name, for
// the wave of slot s; a slot past the list (above 94) changes nothing.
void NameSentWave(Int index);

// The store of the data folder: loaded when it holds at least 100 bytes;
// written when the collection holds at least 10 bytes, or empty when the user
// emptied it this run. PreSave_Lib: false when a write failed.
void PreLoad_Lib();
bool PreSave_Lib();

// Back to the state before start-up (tests).
void Reset();

} // namespace vez3::WaveTModule
