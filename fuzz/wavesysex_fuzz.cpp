// A system-exclusive file added to the wavetables: only its wavetable messages
// are appended, whole (a file with one that is not whole, or with bytes beside
// its messages, is refused); the
// message is shown exactly when none was; the slot and name writes never
// change a message's length or touch other messages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/midi/SysexCheck.h"
#include "core/wavetables/WaveTModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  namespace W = WaveTModule;
  static int shown = 0;
  W::Reset();
  W::waveViews().ShowMessage = [](const std::string &) { ++shown; };
  shown = 0;
  W::LoadSysexFileToWaveTable(Bytes(data, data + size));
  if ((shown > 0) != W::WaveSysexCol.empty()) std::abort();
  if (!SysexCheck::Outside(Bytes(data, data + size)).empty() && !W::WaveSysexCol.empty()) std::abort();
  for (std::size_t i = 0; i < W::WaveSysexCol.size(); ++i) {
    const Bytes before = W::WaveSysexCol[i];
    if (!W::HasWaveHeader(before) || !SysexCheck::Framing(before).empty()) std::abort();
    const auto index = static_cast<std::int64_t>(i + 1);
    W::setWAVE_Position(index, 32 + static_cast<std::int64_t>(i % 32));
    W::setWAVE_Name(index, std::string(reinterpret_cast<const char *>(data), size % 13));
    W::NameSentWave(index);
    const Bytes &after = W::WaveSysexCol[i];
    if (after.size() != before.size()) std::abort();
    if (!W::IsWaveMessage(before) && after != before) std::abort();
    if (W::get_Wave_Name(index).size() > 8) std::abort();
  }
  return 0;
}
