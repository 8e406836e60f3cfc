// Generated, seeded round trips of the binary settings files: the breeding
// panels' "soundGen.prfn" and "soundMorph.prfn" and the X-Y pad's
// "soundPad.prfn". Exclusion flags and pad records the editor may hold (a
// preset name of any bytes, a marker's text among them, axes unassigned or
// up to row 10000) are written by the editor's writer and read back into a
// panel or pad that held others: every byte read the same, nothing said. Then
// the written files cut at the start of every block and field and a byte
// either side of it, and with random bytes before, inside
// and after them: what is read is the whole form from the file's start or
// after the bytes before it, or nothing (with bytes before or after the form,
// what the editor wrote or nothing); the file is told whenever it is not
// exactly the form, in words that say what it holds, and kept aside byte for
// byte; what the editor then writes reads back without a word. The seed is
// printed with every failure (VEZ3_SEED sets it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "core/app/App.h"
#include "core/app/Preferences_Module.h"
#include "core/files/WholeFile.h"
#include "core/generators/engine/GeneratParClass.h"
#include "core/generators/engine/PadPresetClass.h"

using namespace vez3;
namespace fs = std::filesystem;

namespace {

std::uint32_t FirstSeed() {
  const char *seed = std::getenv("VEZ3_SEED");
  return seed != nullptr ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 4711u;
}

int Between(std::mt19937 &rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

Bytes RandomBytes(std::mt19937 &rng, std::size_t n) {
  Bytes b(n);
  for (auto &c : b) c = static_cast<std::uint8_t>(Between(rng, 0, 255));
  return b;
}

// A pad record as the editor writes it, of a preset whose name is any bytes
// (its last one not zero, as a read name never ends in one) or a marker's text.
Bytes PadRecord(std::mt19937 &rng) {
  static const char *const markers[] = {"Vez 3   Data>", "<VEZ 3  pList", "VEZ 3   Libr>", "endofbanks"};
  const Bytes bytes = RandomBytes(rng, static_cast<std::size_t>(Between(rng, 0, 60)));
  std::string name(bytes.begin(), bytes.end());
  if (Between(rng, 0, 3) == 0) name = markers[Between(rng, 0, 3)];
  while (!name.empty() && name.back() == '\0') name.pop_back();
  const auto axis = [&rng] { return Between(rng, 0, 4) == 0 ? std::int64_t{-1} : std::int64_t{Between(rng, 0, 10000)}; };
  PadPresetClass presets;
  presets.AddPreset(name, axis(), axis(), axis(), axis());
  presets.set_CurPad(presets.Size());
  return presets.Pad_Collect();
}

// One of the three files: its name, how the editor writes it from generated
// settings, and what a read of it gives (the bytes read, or none).
struct BlockFile {
  const char *name;
  std::size_t size;
  std::vector<std::size_t> boundaries; // where its blocks or fields begin
  std::function<Bytes(std::mt19937 &)> write; // the bytes written
  std::function<std::optional<Bytes>(std::mt19937 &, std::string &told)> read;
};

// The bytes of a panel's blocks that its file's reading takes, in file order.
Bytes ReadPart(const GeneratParClass &g) {
  Bytes out(g.GF_FILTER.begin(), g.GF_FILTER.begin() + g.GenPar_Count + 1);
  out.insert(out.end(), g.GF_BUTSET.begin(), g.GF_BUTSET.begin() + GeneratParClass::kSwitchesRead);
  out.insert(out.end(), g.GF_PADSET.begin(), g.GF_PADSET.end());
  return out;
}
Bytes ReadPart(const Bytes &file, std::size_t from) {
  GeneratParClass g;
  g.Load_Settings_Block(GeneratParClass::kGenerator, Bytes(file.begin() + std::ptrdiff_t(from), file.end()));
  return ReadPart(g);
}

BlockFile Panel(const char *name, std::int64_t code) {
  return {name, GeneratParClass::kSettingsSize, {0, 1000, 2000, 2060, 2070, 2080, 2090},
          [code](std::mt19937 &rng) {
            GeneratParClass g;
            for (int i = 0; i < GeneratParClass::kBlock; ++i) {
              g.set_ParFilter(i, Between(rng, 0, 1));
              g.set_ButFilter(i, Between(rng, 0, 1));
            }
            const Bytes record = PadRecord(rng);
            std::copy(record.begin(), record.end(), g.GF_PADSET.begin());
            EXPECT_TRUE(g.File_Save_Instance(code));
            return g.Settings_Block();
          },
          [code](std::mt19937 &rng, std::string &told) -> std::optional<Bytes> {
            // A panel that held other settings.
            GeneratParClass g;
            for (int i = 0; i < GeneratParClass::kBlock; ++i) g.set_ParFilter(i, Between(rng, 0, 1));
            const Bytes record = PadRecord(rng);
            std::copy(record.begin(), record.end(), g.GF_PADSET.begin());
            const Bytes before = ReadPart(g);
            const bool read = g.File_Load_Instance(code);
            told = g.FileReport;
            if (!read) {
              EXPECT_EQ(ReadPart(g), before);
            }
            return read ? std::optional<Bytes>(ReadPart(g)) : std::nullopt;
          }};
}

class SettingsBlocks : public ::testing::Test {
protected:
  fs::path base, dir;
  std::string saved;
  void SetUp() override {
    base = fs::temp_directory_path() / ("vez3-blocks-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    const char *old = std::getenv("XDG_CONFIG_HOME");
    saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", base.c_str(), 1);
    dir = App::path_Preferences();
  }
  void TearDown() override {
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    fs::remove_all(base);
    Preferences_Module::Reset();
  }
  void Fresh() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    Preferences_Module::Reset();
  }
  void Write(const std::string &name, const Bytes &b) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
  }
  Bytes Read(const std::string &name) { return ZZZZZ::Open_File((dir / name).string()); }

  static std::vector<BlockFile> Files() {
    return {Panel("soundGen.prfn", GeneratParClass::kGenerator), Panel("soundMorph.prfn", GeneratParClass::kMorpher),
            {PadFile::kName, PadPresetClass::kRecord, {0, 60, 62, 70, 80, 90},
             [](std::mt19937 &rng) {
               const Bytes record = PadRecord(rng);
               EXPECT_TRUE(PadFile::File_Save_Pad(record));
               return record;
             },
             [](std::mt19937 &, std::string &told) -> std::optional<Bytes> {
               Bytes record;
               return PadFile::File_Load_Pad(record, told) ? std::optional<Bytes>(record) : std::nullopt;
             }}};
  }
  // What a read of the form's bytes standing at `from` of the file gives.
  static Bytes Expected(const BlockFile &f, const Bytes &file, std::size_t from) {
    if (f.size == PadPresetClass::kRecord) return Bytes(file.begin() + std::ptrdiff_t(from), file.begin() + std::ptrdiff_t(from + f.size));
    return ReadPart(file, from);
  }

  // `written`: set where the bytes added stand before or after the form, so
  // that only what the editor wrote may be read.
  void CheckPlanted(const BlockFile &f, std::mt19937 &rng, const Bytes &planted, const Bytes *written = nullptr) {
    Fresh();
    Write(f.name, planted);
    std::string told;
    const std::optional<Bytes> read = f.read(rng, told);
    const std::size_t n = planted.size(), size = f.size;
    EXPECT_EQ(told.find("cut short or damaged"), std::string::npos) << told;
    if (read) {
      // The whole form, from the file's start or after the bytes before it.
      EXPECT_TRUE(*read == Expected(f, planted, 0) || (n > size && *read == Expected(f, planted, n - size)));
      if (written) {
        EXPECT_EQ(*read, Expected(f, *written, 0));
      }
      EXPECT_EQ(told.empty(), n == size) << told;
    } else if (n > 0) {
      EXPECT_NE(told.find("could not be used"), std::string::npos) << told;
    }
    if (n < size && n > 0) {
      EXPECT_NE(told.find(", fewer than the " + std::to_string(size)), std::string::npos) << told;
    }
    if (n > size && read) {
      EXPECT_NE(told.find("holds more than the " + std::to_string(size) + " bytes the editor writes: "),
                std::string::npos)
          << told;
    }
    EXPECT_EQ(fs::exists(dir / (std::string(f.name) + ".bad")), !told.empty());
    if (!told.empty()) {
      EXPECT_EQ(Read(std::string(f.name) + ".bad"), planted);
    }
    // What the editor then writes reads back without a word.
    const Bytes rewritten = f.write(rng);
    std::string again;
    const std::optional<Bytes> back = f.read(rng, again);
    EXPECT_EQ(again, "");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Expected(f, rewritten, 0));
  }
};

TEST_F(SettingsBlocks, WhatTheEditorWritesReadsBackWithEveryByte) {
  for (const BlockFile &f : Files())
    for (std::uint32_t seed = FirstSeed(); seed < FirstSeed() + 30; ++seed) {
      SCOPED_TRACE(std::string(f.name) + ", seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      Fresh();
      const Bytes written = f.write(rng);
      EXPECT_EQ(Read(f.name), written);
      std::string told;
      const std::optional<Bytes> read = f.read(rng, told);
      EXPECT_EQ(told, "");
      ASSERT_TRUE(read);
      EXPECT_EQ(*read, Expected(f, written, 0));
    }
}

TEST_F(SettingsBlocks, CutOrWithBytesBeforeInsideOrAfterTheyGiveOnlyAWholeFormInItsPlace) {
  for (const BlockFile &f : Files()) {
    const std::uint32_t seed = FirstSeed();
    SCOPED_TRACE(std::string(f.name) + ", seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    Fresh();
    const Bytes written = f.write(rng);
    // Cut at each block's or field's start and a byte either side of it.
    for (const std::size_t b : f.boundaries)
      for (const std::size_t at : {b, b + 1, b + f.size - 1}) {
        SCOPED_TRACE("cut after " + std::to_string(at % f.size) + " bytes");
        CheckPlanted(f, rng, Bytes(written.begin(), written.begin() + std::ptrdiff_t(at % f.size)));
      }
    const std::size_t step = f.size / 10;
    for (const std::size_t count : {std::size_t{1}, std::size_t{50}, std::size_t{100}, std::size_t{150}})
      for (std::size_t at = 0; at <= f.size; at += step) {
        SCOPED_TRACE(std::to_string(count) + " random bytes at " + std::to_string(at));
        Bytes planted = written;
        const Bytes junk = RandomBytes(rng, count);
        planted.insert(planted.begin() + std::ptrdiff_t(at), junk.begin(), junk.end());
        CheckPlanted(f, rng, planted, at == 0 || at == f.size ? &written : nullptr);
      }
  }
}

} // namespace
