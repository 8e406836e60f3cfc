// Generated, seeded round trips of the wavetable store "Vez3wavlib.dat" and
// the wavetable files (".vez3wt") that Save Wavetables writes and Load
// Wavetables reads: lists of whole messages, wavetables of any length with
// names of any 7-bit bytes beside other system-exclusive messages, empty and
// full, written by the editor's writer and read back by the store's reading
// at the next start and by the loader: every message the same, nothing said.
// Then the written store cut at every message boundary and inside messages,
// and with random bytes before, between and after its messages: what the
// start takes is the whole messages from its first byte as far as they go,
// the store is told whenever it is not taken whole, in words that say what it
// holds, and kept aside byte for byte, and what the quit then writes reads
// back without a word; the loader takes such a file whole or not at all. The
// seed is printed with every failure (VEZ3_SEED sets it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <unistd.h>

#include "core/app/Preferences_Module.h"
#include "core/files/NewRejModule.h"
#include "core/wavetables/WaveTModule.h"

using namespace vez3;
namespace W = WaveTModule;
namespace fs = std::filesystem;

namespace {

std::uint32_t FirstSeed() {
  const char *seed = std::getenv("VEZ3_SEED");
  return seed != nullptr ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 6464u;
}

int Between(std::mt19937 &rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// A whole message: a wavetable for a user slot, or another kind.
Bytes Message(std::mt19937 &rng, bool wave) {
  Bytes m{0xF0, 0x01, 0x31, static_cast<std::uint8_t>(wave ? 0x6A : 0x02)};
  for (int i = 0; i < 3; ++i) m.push_back(static_cast<std::uint8_t>(Between(rng, 0, 0x7F)));
  m.push_back(static_cast<std::uint8_t>(Between(rng, 32, 63)));
  const int data = Between(rng, 8, 400);
  for (int i = 0; i < data; ++i) m.push_back(static_cast<std::uint8_t>(Between(rng, 0, 0x7F)));
  m.push_back(0xF7);
  return m;
}

// A list as the editor may hold it: empty, or messages with a wavetable among them.
std::vector<Bytes> List(std::mt19937 &rng) {
  std::vector<Bytes> list;
  const int n = Between(rng, 0, 7);
  for (int i = 0; i < n; ++i) list.push_back(Message(rng, i == 0 || Between(rng, 0, 3) != 0));
  std::shuffle(list.begin(), list.end(), rng);
  return list;
}

Bytes Joined(const std::vector<Bytes> &list) {
  Bytes out;
  for (const Bytes &m : list) out.insert(out.end(), m.begin(), m.end());
  return out;
}

bool Begins(const Bytes &whole, const Bytes &part) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

class WaveFiles : public ::testing::Test {
protected:
  fs::path dir;
  void SetUp() override {
    char name[] = "/tmp/vez3-waves-XXXXXX";
    dir = mkdtemp(name);
    NewRejModule::SetPreferencesFolder(dir.string());
    Preferences_Module::SettingsFolder = dir.string() + "/";
    W::Reset();
  }
  void TearDown() override {
    W::Reset();
    NewRejModule::Reset();
    Preferences_Module::SettingsFolder.clear();
    fs::remove_all(dir);
  }
  fs::path Store() const { return dir / "Brennicolde" / W::kStoreName; }

  // The quit's write of the list and the next start's reading: the same list, nothing said.
  void ReadsBack(const std::vector<Bytes> &list) {
    W::WaveSysexCol = list;
    W::EmptiedThisRun = true;
    ASSERT_TRUE(W::PreSave_Lib());
    W::Reset();
    EXPECT_EQ(W::PreLoad_Lib(), "");
    EXPECT_EQ(W::WaveSysexCol, list);
  }

  void CheckPlanted(const Bytes &planted) {
    W::Reset();
    fs::remove_all(dir / "Brennicolde");
    ASSERT_TRUE(NewRejModule::Save_PREFER(W::kStoreName, planted));
    const std::string told = W::PreLoad_Lib();
    const std::vector<Bytes> taken = W::WaveSysexCol;
    // Whole messages from its first byte, as far as they go.
    EXPECT_TRUE(Begins(planted, Joined(taken)));
    EXPECT_EQ(told.find("cut short or damaged"), std::string::npos) << told;
    if (told.empty()) {
      EXPECT_EQ(Joined(taken), planted);
    } else {
      EXPECT_EQ(NewRejModule::Load_PREFER(std::string(W::kStoreName) + ".bad"), planted);
      if (!taken.empty()) {
        EXPECT_NE(told.find("holds bytes after its last whole message: "), std::string::npos) << told;
      }
    }
    EXPECT_EQ(fs::exists(Store().string() + ".bad"), !told.empty());
    // The quit writes what was taken; the next start takes it without a word.
    ASSERT_TRUE(W::PreSave_Lib());
    W::Reset();
    EXPECT_EQ(W::PreLoad_Lib(), "");
    EXPECT_EQ(W::WaveSysexCol, taken);

    // Load Wavetables takes such a file whole, or leaves the list as it was.
    const std::vector<Bytes> before{Bytes{0xF0, 0x01, 0x31, 0x6A, 0xF7}};
    W::WaveSysexCol = before;
    const std::string problem = W::Load_Wave_Templates(planted);
    EXPECT_EQ(Joined(W::WaveSysexCol), problem.empty() ? planted : Joined(before)) << problem;
  }
};

TEST_F(WaveFiles, WhatTheEditorWritesReadsBackWithEveryMessage) {
  for (std::uint32_t seed = FirstSeed(); seed < FirstSeed() + 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const std::vector<Bytes> list = List(rng);
    ReadsBack(list);
    // Save Wavetables and Load Wavetables, for a list that holds any.
    W::WaveSysexCol = list;
    const Bytes file = W::Save_Wave_Templates();
    EXPECT_EQ(file, Joined(list));
    if (list.empty()) continue;
    W::WaveSysexCol = {Message(rng, true)};
    EXPECT_EQ(W::Load_Wave_Templates(file), "");
    EXPECT_EQ(W::WaveSysexCol, list);
  }
}

TEST_F(WaveFiles, ACutOrAddedToStoreGivesItsWholeMessagesFromItsStart) {
  const std::uint32_t seed = FirstSeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::vector<Bytes> list;
  for (int i = 0; i < 4; ++i) list.push_back(Message(rng, i != 2));
  const Bytes written = Joined(list);
  std::vector<std::size_t> boundaries{0};
  for (const Bytes &m : list) boundaries.push_back(boundaries.back() + m.size());
  for (std::size_t k = 0; k + 1 < boundaries.size(); ++k) {
    const std::size_t b = boundaries[k], e = boundaries[k + 1];
    for (const std::size_t at : {b, b + 1, (b + e) / 2, e - 1}) {
      SCOPED_TRACE("cut after " + std::to_string(at) + " bytes");
      CheckPlanted(Bytes(written.begin(), written.begin() + std::ptrdiff_t(at)));
    }
  }
  for (const std::size_t at : boundaries)
    for (const int count : {1, 50, 300}) {
      SCOPED_TRACE(std::to_string(count) + " random bytes at " + std::to_string(at));
      Bytes planted = written, junk(static_cast<std::size_t>(count));
      for (auto &c : junk) c = static_cast<std::uint8_t>(Between(rng, 0, 255));
      planted.insert(planted.begin() + std::ptrdiff_t(at), junk.begin(), junk.end());
      CheckPlanted(planted);
    }
}

} // namespace
