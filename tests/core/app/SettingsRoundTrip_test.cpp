// Generated, seeded round trips of the files of lines the editor writes: the
// MIDI settings file, the general settings file, the preferences file and
// the wave-name file. Values the editor may hold (kept lines of any bytes,
// text, numbers across their ranges, switches, the wave names a sent wave
// gives) are written by the editor's writer and read back: every value the
// same, nothing said. Then the written files cut at every line boundary and
// inside every line, and with bytes (a control byte, a line of their own, a
// copy of a line) before, between and inside their lines, and with a line
// end turned into another byte (two lines joined, every later line one place
// early): every value taken is the one its line holds where the file's
// layout puts it (from its start, or after what came before its lines; the
// MIDI settings file reads every line that stands in place as its table
// reads it, and a line it does not give as an empty line) or stays as it
// was, a cut file gives exactly its whole lines, a joined file gives the
// lines before the join and none after it where what it holds shows the
// join, the file is kept aside byte for byte whenever it is told, the words
// say what the file holds, and what the editor then writes reads back
// without a word. A bit flipped in a line's first digit is told whenever the
// write would change the file: what is not told, the write gives back byte
// for byte. The seed is printed with every failure (VEZ3_SEED sets it).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/app/Preferences_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/Transport.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "core/wavetables/WaveTModule.h"
#include "support/Generated.h"

using namespace vez3;
namespace fs = std::filesystem;
namespace P = Preferences_Module;
namespace W = WaveTModule;

namespace {

using generated::Between;
std::uint32_t FirstSeed() { return generated::FirstSeed(8017u); }

std::string ReadText(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteText(const fs::path &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

// A kept line: any bytes but a line feed.
std::string AnyBytes(std::mt19937 &rng) {
  std::string s(static_cast<std::size_t>(Between(rng, 0, 24)), '\0');
  for (char &c : s) c = static_cast<char>(Between(rng, 0, 255));
  for (char &c : s)
    if (c == '\n') c = '\r';
  return s;
}

// A name as a port or a wave has it: printable ASCII, a tab, Latin-1 letters
// as UTF-8 or as single bytes where `latin1`; at least one character that
// is not a blank where `filled`.
std::string Name(std::mt19937 &rng, std::size_t length, bool latin1, bool filled) {
  std::string s;
  while (s.size() < length) {
    const int pick = Between(rng, 0, 20);
    if (pick == 0) s += '\t';
    else if (pick == 1) s += latin1 ? "\xE9" : "\xC3\xA9";
    else s += static_cast<char>(Between(rng, 0x20, 0x7E));
  }
  if (filled && s.find_first_not_of(" \t") == std::string::npos) s += 'x';
  return s;
}

// A file of lines the editor writes, and its values in memory.
struct LineFile {
  std::string name;
  std::size_t lines = 0;
  bool anyEnd = false; // its lines end at CR, LF or CR LF alike
  std::function<void(std::mt19937 &)> generate;
  std::function<void()> sentinel; // values the editor may hold, unlike most generated ones
  // What the editor writes for the lines of a file that gives none of them
  // (each read as an empty line); empty: a line the file does not give keeps
  // the value that was there.
  std::string unheld;
  // Where a line that does not read is still read (as the MIDI settings
  // file's table reads every line), what the editor writes for it; null
  // where such a line is left out.
  std::function<std::string(std::size_t k, const std::string &line)> readAs;
  std::function<bool()> write;
  std::function<void()> read;
  std::function<std::string()> told; // what the read said; empty when nothing
  // Whether line k (from 0) joined with the next shows, by what it then
  // holds or what the next line holds in its place, that a line end is lost.
  std::function<bool(std::size_t k)> tellsJoin;
};

// A number, a switch or an empty line joined with the next is none of them.
std::function<bool(std::size_t)> JoinTold(const std::vector<P::LineKind> &kinds) {
  return [&kinds](std::size_t k) {
    return kinds[k].form != P::LineKind::Text && kinds[k].form != P::LineKind::Kept;
  };
}

std::string Reports() {
  std::string all;
  for (const std::string &r : P::TakeReadReports()) all += r + "\n";
  return all;
}

std::vector<LineFile> Files() {
  using namespace MIDI_Module;
  return {
      {"qvmmidivez3.ini", 10, false,
       [](std::mt19937 &rng) {
         MIDI_IN_NUMBER = Between(rng, -1, 40), MIDI_OUT_NUMBER = Between(rng, -1, 40);
         MIDI_KBD_NUMBER = Between(rng, -1, 40);
         MIDI_IN_STRING = Name(rng, Between(rng, 0, 30), false, false);
         MIDI_KBD_STRING = Name(rng, Between(rng, 0, 30), false, false);
         MIDI_OUT_STRING = Name(rng, Between(rng, 0, 30), false, false);
         ClockOn = Between(rng, 0, 1), RealTmCnt = Between(rng, 0, 1), VsysexOn = Between(rng, 0, 1);
         Declarations::XP_ON = Between(rng, 0, 1);
       },
       [] {
         MIDI_IN_NUMBER = MIDI_OUT_NUMBER = MIDI_KBD_NUMBER = 1000;
         MIDI_IN_STRING = "sentinel in", MIDI_KBD_STRING = "sentinel keys", MIDI_OUT_STRING = "sentinel out";
         ClockOn = RealTmCnt = VsysexOn = Declarations::XP_ON = false;
       },
       // A line the file does not give reads as an empty line: the real-time switch on.
       "0\n0\n0\n\n\n\noff\non\noff\noff\n",
       // A number at the line's start, a name whatever it holds (a control
       // byte written as a blank), a switch by its word.
       [](std::size_t k, const std::string &line) -> std::string {
         if (k < 3) return std::to_string(std::max(-1, P::LineNumber(line)));
         if (k >= 6) return (k == 7 ? !P::LineIs(line, "off") : P::LineIs(line, "on")) ? "on" : "off";
         std::string name = line;
         for (char &c : name)
           if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) c = ' ';
         return name;
       },
       [] { return P::ReadWriteMIDI("W"); }, [] { P::ReadWriteMIDI("R"); }, Reports, JoinTold(P::MidiLineKinds())},
      {"vez3pro.ini", 49, false,
       [](std::mt19937 &rng) {
         Declarations::ssA[0] = AnyBytes(rng), Declarations::ssA[1] = AnyBytes(rng);
         MIDI_IN_NUMBER = Between(rng, -1, 40), MIDI_OUT_NUMBER = Between(rng, -1, 40);
         MIDI_KBD_NUMBER = Between(rng, -1, 40);
         Key_Piano_Module::MIDI_CH = Between(rng, 0, 15);
         WinPrgSend_supportModule::TimerSpoolPeriod = Between(rng, 0, 100000);
         Key_Piano_Module::MIDIVolume = Between(rng, 1, 127);
       },
       [] {
         Declarations::ssA[0] = "sentinel one", Declarations::ssA[1] = "sentinel two";
         MIDI_IN_NUMBER = MIDI_OUT_NUMBER = MIDI_KBD_NUMBER = 1000;
         Key_Piano_Module::MIDI_CH = 7, WinPrgSend_supportModule::TimerSpoolPeriod = 123456;
         Key_Piano_Module::MIDIVolume = 100;
       },
       "", nullptr,
       [] { return P::ReadWriteIni("W"); }, [] { P::ReadWriteIni("R"); }, Reports, JoinTold(P::IniLineKinds())},
      {"vez3rf.ini", 34, false,
       [](std::mt19937 &rng) {
         for (std::size_t i = 0; i < 6; ++i) P::PrefColor[i] = Name(rng, Between(rng, 0, 20), false, false);
         P::Pref_Control[0] = Between(rng, 0, 1) ? 1 : -1;
         P::Pref_Control[1] = Between(rng, 0, 2);
         for (std::size_t i = 2; i < P::Pref_Control.size(); ++i) P::Pref_Control[i] = Between(rng, INT_MIN, INT_MAX);
         for (int *v : {&P::ED_TYPE, &P::ED_V_SCALE, &P::ED_H_SCALE, &P::ED_WIN_L, &P::ED_WIN_T, &P::ED_WIN_W,
                        &P::ED_WIN_H})
           *v = Between(rng, -5000, 5000);
       },
       [] {
         for (std::size_t i = 0; i < 6; ++i) P::PrefColor[i] = "sentinel " + std::to_string(i);
         P::Pref_Control.fill(1000001);
         P::Pref_Control[0] = -1, P::Pref_Control[1] = 1;
         for (int *v : {&P::ED_TYPE, &P::ED_V_SCALE, &P::ED_H_SCALE, &P::ED_WIN_L, &P::ED_WIN_T, &P::ED_WIN_W,
                        &P::ED_WIN_H})
           *v = 1000002;
       },
       "", nullptr,
       [] { return P::ReadWrite_PREF(false); }, [] { P::ReadWrite_PREF(true); }, Reports,
       JoinTold(P::PrefLineKinds())},
      {"vez3wave.nam", 81, true,
       [](std::mt19937 &rng) {
         // The shapes' names, each slot's as a sent wave gives it (its
         // number, a blank and 8 name bytes), and the lines after them.
         for (std::size_t e = 0; e < 6; ++e) W::WaveNames[e] = Name(rng, Between(rng, 1, 12), true, true);
         for (std::size_t e = 6; e < 70; ++e) W::WaveNames[e] = std::to_string(e - 5) + " " + Name(rng, 8, true, false);
         for (std::size_t e = 70; e <= 80; ++e) W::WaveNames[e] = Name(rng, Between(rng, 0, 12), true, false);
       },
       [] {
         W::DefaultWTNames();
         for (std::size_t e = 70; e <= 80; ++e) W::WaveNames[e] = "sentinel " + std::to_string(e);
       },
       "", nullptr,
       [] { return W::SaveWaveNames(); }, [] { W::LoadWaves("R"); }, [] { return W::NamesProblem; },
       // The next slot's name does not begin with its own number.
       [](std::size_t k) { return k >= 6 && k < 69; }},
  };
}

class LineFiles : public ::testing::Test {
protected:
  fs::path folder;
  void SetUp() override {
    Transport::ResetAll();
    P::Reset();
    Declarations::Reset();
    Key_Piano_Module::Reset();
    W::Reset();
    char name[] = "/tmp/vez3-lines-XXXXXX";
    folder = mkdtemp(name);
    P::SettingsFolder = folder.string() + "/";
  }
  void TearDown() override {
    P::SettingsFolder.clear();
    P::Reset();
    W::Reset();
    fs::remove_all(folder);
  }
  // A fresh folder: nothing kept aside from the last case, nothing left as it is.
  void Fresh() {
    fs::remove_all(folder);
    fs::create_directories(folder);
    P::Reset();
    W::Reset();
  }
  std::vector<std::string> Split(const LineFile &f, const std::string &text) const {
    return P::SplitLines(text, f.anyEnd).whole;
  }

  // How a planted file is made from what the editor wrote.
  enum Damage { Cut, Inserted, Joined, Flipped };
  // The file planted in place of what the editor wrote (`written`, from the
  // values that `sentinelText` does not hold), read, and written again;
  // `joined`: the line whose end was turned into another byte.
  void CheckPlanted(const LineFile &f, const std::string &written, const std::string &sentinelText,
                    const std::string &planted, Damage damage, std::size_t joined = 0) {
    Fresh();
    const fs::path path = folder / f.name;
    WriteText(path, planted);
    f.sentinel();
    f.read();
    const std::string told = f.told();
    EXPECT_EQ(told.find("cut short or damaged"), std::string::npos) << told;
    if (!planted.empty()) {
      // Told whenever not taken whole, and then kept aside byte for byte.
      EXPECT_EQ(fs::exists(path.string() + ".bad"), !told.empty()) << told;
      if (!told.empty()) {
        EXPECT_EQ(ReadText(path.string() + ".bad"), planted);
      }
    }
    ASSERT_TRUE(f.write());
    const std::string now = ReadText(path);
    // What is not told is never changed: the write gives back the user's bytes.
    if (told.empty() && !planted.empty()) {
      EXPECT_EQ(now, planted);
    }
    const std::vector<std::string> taken = Split(f, now), own = Split(f, written);
    // A file that gives nothing (empty, or refused) leaves every value as it was.
    const bool none = planted.empty() || told.find("could not be used") != std::string::npos;
    const std::vector<std::string> before = Split(f, f.unheld.empty() || none ? sentinelText : f.unheld);
    const P::FileLines lines = P::SplitLines(planted, f.anyEnd);
    const std::vector<std::string> &held = lines.whole;
    ASSERT_EQ(taken.size(), f.lines);
    for (std::size_t k = 0; k < f.lines; ++k) {
      SCOPED_TRACE("line " + std::to_string(k + 1));
      if (damage == Cut) {
        EXPECT_EQ(taken[k], k < held.size() ? own[k] : before[k]);
        continue;
      }
      // One line's byte flipped: every other line is its own.
      if (damage == Flipped) {
        if (k != joined) {
          EXPECT_EQ(taken[k], own[k]);
        }
        continue;
      }
      // Before a lost line end every line stands in place; after one that
      // shows, none is taken.
      if (damage == Joined && k < joined) {
        EXPECT_EQ(taken[k], own[k]);
      }
      if (damage == Joined && k > joined && f.tellsJoin(joined)) {
        EXPECT_EQ(taken[k], before[k]);
      }
      // Its line from the file's start, or after what came before the lines.
      const auto is = [&](const std::string &line) { return taken[k] == line || (f.readAs && taken[k] == f.readAs(k, line)); };
      const bool fromStart = k < held.size() && is(held[k]);
      const bool afterSurplus = held.size() > f.lines && !lines.Tail() && is(held[held.size() - f.lines + k]);
      EXPECT_TRUE(taken[k] == before[k] || fromStart || afterSurplus) << "taken: " << taken[k];
    }
    // What the file is, in words.
    if (!told.empty() && !planted.empty() && told.find("could not be used") == std::string::npos) {
      const char *how = held.size() < f.lines                   ? "holds fewer than the "
                        : held.size() > f.lines || lines.Tail() ? "holds more than the "
                                                                : "holds what the editor does not write";
      EXPECT_NE(told.find(how), std::string::npos) << told;
    }
    // What the editor wrote reads back whole, without a word.
    f.sentinel();
    f.read();
    EXPECT_EQ(f.told(), "");
    ASSERT_TRUE(f.write());
    EXPECT_EQ(ReadText(path), now);
  }
};

TEST_F(LineFiles, WhatTheEditorWritesReadsBackWithEveryValue) {
  for (const LineFile &f : Files()) {
    for (std::uint32_t seed = FirstSeed(); seed < FirstSeed() + 40; ++seed) {
      SCOPED_TRACE(f.name + ", seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      Fresh();
      f.generate(rng);
      ASSERT_TRUE(f.write());
      const std::string written = ReadText(folder / f.name);
      ASSERT_EQ(Split(f, written).size(), f.lines);
      f.sentinel();
      f.read();
      EXPECT_EQ(f.told(), "");
      EXPECT_FALSE(fs::exists(folder / (f.name + ".bad")));
      ASSERT_TRUE(f.write());
      EXPECT_EQ(ReadText(folder / f.name), written);
    }
  }
}

TEST_F(LineFiles, CutOrWithBytesBeforeInsideOrAfterTheyGiveOnlyWhatStandsInPlace) {
  for (const LineFile &f : Files()) {
    {
      const std::uint32_t seed = FirstSeed();
      SCOPED_TRACE(f.name + ", seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      Fresh();
      f.sentinel();
      ASSERT_TRUE(f.write());
      const std::string sentinelText = ReadText(folder / f.name);
      f.generate(rng);
      ASSERT_TRUE(f.write());
      const std::string written = ReadText(folder / f.name);
      const P::FileLines lines = P::SplitLines(written, f.anyEnd);

      // Cut at every line boundary, after a line's first byte and before its end.
      for (std::size_t k = 0; k < f.lines; ++k)
        for (const std::size_t at : {lines.Begin(k), lines.Begin(k) + 1, lines.Begin(k + 1) - 1}) {
          SCOPED_TRACE("cut after " + std::to_string(at) + " bytes");
          CheckPlanted(f, written, sentinelText, written.substr(0, at), Cut);
        }
      std::string junk = "\x01";
      for (int i = 0; i < 6; ++i) junk += static_cast<char>(Between(rng, 'a', 'z'));
      const std::string insertions[] = {junk, junk + "\n", lines.whole[0] + "\n"};
      for (std::size_t k = 0; k <= f.lines; ++k) {
        for (const std::string &bytes : insertions) {
          SCOPED_TRACE("\"" + bytes + "\" before line " + std::to_string(k + 1));
          std::string planted = written;
          CheckPlanted(f, written, sentinelText, planted.insert(lines.Begin(k), bytes), Inserted);
        }
        if (k < f.lines && lines.whole[k].size() >= 2) {
          SCOPED_TRACE("\"" + junk + "\" inside line " + std::to_string(k + 1));
          std::string planted = written;
          CheckPlanted(f, written, sentinelText, planted.insert(lines.Begin(k) + 1, junk), Inserted);
        }
        if (k + 1 < f.lines) {
          SCOPED_TRACE("lines " + std::to_string(k + 1) + " and " + std::to_string(k + 2) + " joined");
          std::string planted = written;
          planted[lines.Begin(k + 1) - 1] = '*';
          CheckPlanted(f, written, sentinelText, planted, Joined, k);
        }
      }
      // A bit flipped in each line's first digit (another digit, a blank, a
      // byte of 80h or above): a value the file then holds otherwise than
      // the editor writes it (a leading zero, a blank after it, "-0", a wheel
      // step of 0) is told and the file kept aside before the write changes it.
      for (std::size_t k = 0; k < f.lines; ++k) {
        const std::size_t digit = lines.whole[k].find_first_of("0123456789");
        if (digit == std::string::npos) continue;
        for (const int bit : {0, 1, 3, 4, 7}) {
          SCOPED_TRACE("bit " + std::to_string(bit) + " of line " + std::to_string(k + 1) + " flipped");
          std::string planted = written;
          planted[lines.Begin(k) + digit] = static_cast<char>(planted[lines.Begin(k) + digit] ^ (1 << bit));
          CheckPlanted(f, written, sentinelText, planted, Flipped, k);
        }
      }
    }
  }
}

} // namespace
