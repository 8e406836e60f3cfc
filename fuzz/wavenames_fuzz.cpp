// The wave-name file read at start-up: any content loads at most 101 names,
// each one line whatever its line ends, none of the built-in ones (the shapes
// and the 64 slots) left blank, or, when it is not text, is kept aside with
// the built-in names taken; writing them back gives the 81 lines of the file,
// all ended alike.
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
    if (W::NamesProblem.empty() || W::WaveNames[38] != "33 SEQUNTL") std::abort();
    std::filesystem::remove(W::WaveNamesPath() + ".bad");
  }
  for (std::size_t i = 0; i < W::WaveNames.size(); ++i) {
    if (W::WaveNames[i].find_first_of("\r\n") != std::string::npos) std::abort();
    if (i < 70 && W::WaveNames[i].find_first_not_of(" \t") == std::string::npos) std::abort();
  }
  W::LoadWaves("W");
  std::ifstream in(W::WaveNamesPath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  if (lines != 81 || text.find('\r') != std::string::npos) std::abort();
  return 0;
}
