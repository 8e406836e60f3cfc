#include "core/wavetables/WaveTModule.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/app/Preferences_Module.h"
#include "core/files/NewRejModule.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/files/WholeFile.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"

namespace vez3::WaveTModule {

std::vector<Bytes> WaveSysexCol;
Bytes WAVE_COPY;
Zaz_2_Module::WaveNameList WaveNames;
bool EmptiedThisRun = false;

namespace {

constexpr std::size_t kSlot = 7;
constexpr std::size_t kName = 8;
constexpr std::size_t kNameLen = 8;

const char *const kFactoryNames[32] = {
    "SEQUNTL",  "WaterFon", "Square 4", "NastyWav", "Chebyshv", "Drawbars", "AEAHOHOH", "EightOh8",
    "MadRingy", "Fat Saw",  "Low Drev", "Spindles", "Primer",   "WhoKnows", "Fem Vox",  "BigSteps",
    "ResoRezz", "BellTree", "zZippeRz", "MultiVrs", "Pot Gong", "Old Bell", "DigiWave", "TRANSF..",
    "16 Sines", "Noisey",   "Static",   "SinePwrs", "Tessaran", "Dexxed",   "ResoForm", "RingyMod"};

// The entry of a 1-based index; the list's out-of-range error outside 1..count.
Bytes &Entry(Int index) {
  if (index < 1 || index > static_cast<Int>(WaveSysexCol.size()))
    throw std::out_of_range("wavetable index out of range");
  return WaveSysexCol[static_cast<std::size_t>(index - 1)];
}

void Append(const Bytes &message) {
  if (waveViews().WAVE_Add) waveViews().WAVE_Add(message);
  else WaveSysexCol.push_back(message);
}

void Message(const std::string &text) {
  if (waveViews().ShowMessage) waveViews().ShowMessage(text);
}

void Refresh() {
  if (waveViews().setVisible) waveViews().setVisible();
}

} // namespace

WaveViews &waveViews() {
  static WaveViews v;
  return v;
}

bool HasWaveHeader(const Bytes &m) {
  return m.size() >= 4 && m[0] == 0xF0 && m[1] == 0x01 && m[2] == 0x31 && m[3] == 0x6A;
}

// The name (bytes 8-15) must stand before the closing F7, so that writing it
// never overwrites the message's end.
bool IsWaveMessage(const Bytes &m) { return HasWaveHeader(m) && m.size() >= 17 && m.back() == 0xF7; }

void NewWaveSysexCol() { WaveSysexCol.clear(); }

void LoadSysexFileToWaveTable(const Bytes &data) {
  if (VOD_FileL_Module::SortSysexFile(data) == 0) {
    Message(kNoWaveData);
    return;
  }
  const std::vector<Bytes> messages = VOD_FileL_Module::SysexCol;
  bool added = false;
  for (const Bytes &m : messages) {
    if (!HasWaveHeader(m)) continue;
    Append(m);
    added = true;
  }
  if (waveViews().reDraw) waveViews().reDraw();
  if (!added) Message(kNoWaveData);
  if (!WaveSysexCol.empty()) Refresh();
}

void Load_Wave_Templates(const Bytes &data) {
  VOD_FileL_Module::SortSysexFile(data);
  const std::vector<Bytes> messages = VOD_FileL_Module::SysexCol;
  WaveSysexCol.clear();
  for (const Bytes &m : messages) Append(m);
  // Also when nothing was found: the list must not show rows that are gone.
  Refresh();
}

Bytes Save_Wave_Templates() {
  Bytes out;
  for (const Bytes &m : WaveSysexCol) out.insert(out.end(), m.begin(), m.end());
  return out;
}

std::string WaveNamesPath() { return Preferences_Module::SettingsFolder + Declaration_Module::WAVE_File_Name(); }

void DefaultWTNames() {
  const char *const shapes[6] = {"OFF", "Saw", "SSaw", "Pulse", "Tri", "Sine"};
  for (int i = 0; i < 6; ++i) WaveNames[static_cast<std::size_t>(i)] = shapes[i];
  for (int k = 0; k < 64; ++k)
    WaveNames[static_cast<std::size_t>(6 + k)] = std::to_string(k + 1) + " " + kFactoryNames[k % 32];
}

void LoadWaves(const std::string &mode) {
  const std::string path = WaveNamesPath();
  if (mode == "R") {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      DefaultWTNames();
      return;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    for (std::size_t entry = 0; entry < WaveNames.size(); ++entry) {
      const std::size_t end = text.find('\n', start);
      std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      WaveNames[entry] = line;
      if (end == std::string::npos || end + 1 >= text.size()) break;
      start = end + 1;
    }
  } else if (mode == "W") {
    std::string text;
    for (std::size_t i = 0; i <= 80; ++i) text += WaveNames[i] + "\n";
    ZZZZZ::Save_Settings(path, Bytes(text.begin(), text.end()));
  }
}

std::string get_Wave_Name(Int index) {
  const Bytes &m = Entry(index);
  if (m.size() <= kName) return {};
  const std::size_t n = std::min(kNameLen, m.size() - kName);
  return std::string(m.begin() + kName, m.begin() + static_cast<std::ptrdiff_t>(kName + n));
}

Int get_Wave_SlotNo(Int index) {
  const Bytes &m = Entry(index);
  return m.size() > kSlot ? m[kSlot] : -1;
}

std::string get_Wave_Slot(Int index) {
  const Int s = get_Wave_SlotNo(index);
  return s < 0 ? std::string() : std::to_string(s + 1);
}

void ReplaceWaveColItem(Int index, const Bytes &message) {
  if (index < 1 || index > static_cast<Int>(WaveSysexCol.size())) return;
  WaveSysexCol[static_cast<std::size_t>(index - 1)] = message;
}

void setWAVE_Position(Int index, Int slot) {
  if (index > static_cast<Int>(WaveSysexCol.size()) || slot < 32 || slot > 63) return;
  Bytes m = Entry(index);
  if (!IsWaveMessage(m)) return;
  m[kSlot] = static_cast<std::uint8_t>(slot);
  ReplaceWaveColItem(index, m);
}

void setWAVE_Name(Int index, const std::string &name) {
  if (index > static_cast<Int>(WaveSysexCol.size())) return;
  Bytes m = Entry(index);
  if (!IsWaveMessage(m)) return;
  // The rule of typed program names: one space for every character that
  // cannot travel in a message (a UTF-8 sequence counts as one character).
  P3_program typed;
  typed.SetData(Bytes(P3_program::kSize, ' '));
  typed.SetNameTyped(name);
  std::string clean = typed.Name().substr(0, kNameLen);
  clean.resize(kNameLen, ' ');
  for (std::size_t k = 0; k < kNameLen; ++k) m[kName + k] = static_cast<std::uint8_t>(clean[k]);
  ReplaceWaveColItem(index, m);
}

void NameSentWave(Int index) {
  const Int s = get_Wave_SlotNo(index);
  if (s < 0 || s + 6 >= static_cast<Int>(WaveNames.size())) return;
  WaveNames[static_cast<std::size_t>(s + 6)] = std::to_string(s + 1) + " " + get_Wave_Name(index);
}

void PreLoad_Lib() {
  const Bytes data = NewRejModule::Load_PREFER(kStoreName);
  if (data.size() >= 100) Load_Wave_Templates(data);
}

bool PreSave_Lib() {
  const Bytes data = Save_Wave_Templates();
  if (data.size() >= 10) return NewRejModule::Save_PREFER(kStoreName, data);
  if (WaveSysexCol.empty() && EmptiedThisRun) return NewRejModule::Save_PREFER(kStoreName, Bytes());
  return true;
}

void Reset() {
  WaveSysexCol.clear();
  WAVE_COPY.clear();
  WaveNames = Zaz_2_Module::WaveNameList();
  EmptiedThisRun = false;
  waveViews() = WaveViews();
}

} // namespace vez3::WaveTModule
