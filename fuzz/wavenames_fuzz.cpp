// The wave-name file read at start-up: any content loads at most its first
// 81 lines as names, each one line whatever its line ends, none of the
// built-in ones (the shapes and the 64 slots) left blank; when it is not text,
// or leaves out a line or bytes after its 81 lines, it is kept aside and told;
// writing them back, with a wave named by the input's first bytes sent, gives
// the 81 lines of the file, all ended alike, which the next start reads
// without a word and writes back the same.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SettingsFileFuzz.h"
#include "core/wavetables/WaveTModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  namespace W = WaveTModule;
  const std::string folder = fuzz::UseSettingsFolder("wavenames");
  W::Reset();
  fuzz::WriteInput(W::WaveNamesPath(), data, size);
  W::LoadWaves("R");
  if (std::filesystem::exists(W::WaveNamesPath() + ".bad")) {
    if (W::NamesProblem.empty()) std::abort();
    std::filesystem::remove(W::WaveNamesPath() + ".bad");
  }
  for (std::size_t i = 0; i < W::WaveNames.size(); ++i) {
    if (W::WaveNames[i].find_first_of("\r\n") != std::string::npos) std::abort();
    if (i < 70 && W::WaveNames[i].find_first_not_of(" \t") == std::string::npos) std::abort();
    if (i > 80 && !W::WaveNames[i].empty()) std::abort();
  }
  // A wave of slot 40 named by the input's first eight bytes (7-bit, as a
  // message holds them), sent.
  Bytes wave{0xF0, 0x01, 0x31, 0x6A, 0x00, 0x00, 0x00, 39};
  for (std::size_t i = 0; i < 8; ++i) wave.push_back(std::uint8_t(i < size ? data[i] & 0x7F : ' '));
  wave.push_back(0xF7);
  W::WaveSysexCol = {wave};
  W::NameSentWave(1);
  W::LoadWaves("W");
  auto written = [] {
    std::ifstream in(W::WaveNamesPath(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string text = written();
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  if (lines != 81 || text.find('\r') != std::string::npos) std::abort();
  W::WaveNames = {};
  W::LoadWaves("R");
  if (!W::NamesProblem.empty() || std::filesystem::exists(W::WaveNamesPath() + ".bad")) std::abort();
  W::LoadWaves("W");
  if (written() != text) std::abort();
  return 0;
}
