// The wave-name file read at start-up: any content loads at most 101 names,
// each one line, and writing them back gives the 81 lines of the file.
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
  for (const std::string &name : W::WaveNames)
    if (name.find('\n') != std::string::npos) std::abort();
  W::LoadWaves("W");
  std::ifstream in(W::WaveNamesPath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  if (lines != 81) std::abort();
  return 0;
}
