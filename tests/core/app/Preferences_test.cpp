#include "core/app/Preferences_Module.h"

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

#include "core/files/VOD_FileL_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/Transport.h"
#include "core/transfer/WinPrgSend_supportModule.h"

using namespace vez3;
namespace fs = std::filesystem;

namespace {

class MidiSettingsFile : public ::testing::Test {
protected:
  fs::path folder;

  void SetUp() override {
    Transport::ResetAll();
    Preferences_Module::Reset();
    folder = fs::temp_directory_path() /
             ("vez3-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    Preferences_Module::SettingsFolder = folder.string() + "/";
  }
  void TearDown() override {
    fs::remove_all(folder);
    Preferences_Module::SettingsFolder.clear();
  }

  fs::path file() const { return folder / "qvmmidivez3.ini"; }
  void writeFile(const std::string &text) {
    fs::create_directories(folder);
    std::ofstream(file(), std::ios::binary) << text;
  }
  std::string readFile() {
    std::ifstream in(file(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(MidiSettingsFile, WritesTenLinesAndReadsThemBack) {
  using namespace MIDI_Module;
  MIDI_IN_NUMBER = 2;
  MIDI_OUT_NUMBER = -1;
  MIDI_KBD_NUMBER = 7;
  MIDI_IN_STRING = "Vez 3:Vez 3 MIDI 1";
  MIDI_KBD_STRING = "Keys:Port 1";
  MIDI_OUT_STRING = "Vez 3:Out";
  ClockOn = true;
  RealTmCnt = false;
  VsysexOn = true;
  Declarations::XP_ON = false;
  ASSERT_TRUE(Preferences_Module::ReadWriteMIDI("W"));
  // Numbers input, output, keyboard; names input, keyboard, output; four switches.
  EXPECT_EQ(readFile(), "2\n-1\n7\nVez 3:Vez 3 MIDI 1\nKeys:Port 1\nVez 3:Out\non\noff\non\noff\n");

  Transport::ResetAll();
  Preferences_Module::ReadWriteMIDI("R");
  EXPECT_EQ(MIDI_IN_NUMBER, 2);
  EXPECT_EQ(MIDI_OUT_NUMBER, -1);
  EXPECT_EQ(MIDI_KBD_NUMBER, 7);
  EXPECT_EQ(MIDI_IN_STRING, "Vez 3:Vez 3 MIDI 1");
  EXPECT_EQ(MIDI_KBD_STRING, "Keys:Port 1");
  EXPECT_EQ(MIDI_OUT_STRING, "Vez 3:Out");
  EXPECT_TRUE(ClockOn);
  EXPECT_FALSE(RealTmCnt);
  EXPECT_TRUE(VsysexOn);
  EXPECT_FALSE(Declarations::XP_ON);
}

TEST_F(MidiSettingsFile, SevenLineFileAndSwitchWordsInAnyCase) {
  using namespace MIDI_Module;
  // CR LF endings, "ON" in capitals; lines 8 to 10 missing.
  writeFile("1\r\n0\r\n3.9\r\nin\r\nkbd\r\nout\r\nON\r\n");
  Preferences_Module::ReadWriteMIDI("R");
  EXPECT_EQ(MIDI_KBD_NUMBER, 3); // truncated toward zero
  EXPECT_EQ(MIDI_IN_STRING, "in");
  EXPECT_EQ(MIDI_OUT_STRING, "out");
  EXPECT_TRUE(ClockOn);
  EXPECT_TRUE(RealTmCnt); // a line the file does not hold reads as empty: on
  EXPECT_FALSE(VsysexOn);
  EXPECT_FALSE(Declarations::XP_ON);
  // Named and kept aside; the write gives every line as it was read.
  EXPECT_EQ(Preferences_Module::TakeReadReports().size(), 1u);
  EXPECT_TRUE(fs::exists(file().string() + ".bad"));
  ASSERT_TRUE(Preferences_Module::ReadWriteMIDI("W"));
  EXPECT_EQ(readFile(), "1\n0\n3\nin\nkbd\nout\non\non\noff\noff\n");
  fs::remove(file().string() + ".bad");

  // A line that does not read as what stands there is read as it reads.
  writeFile("x\n\n-2\n\n\n\noN\nOff\nOn\nyes\n");
  Preferences_Module::ReadWriteMIDI("R");
  EXPECT_EQ(MIDI_IN_NUMBER, 0); // not a number
  EXPECT_EQ(MIDI_OUT_NUMBER, 0);
  EXPECT_EQ(MIDI_KBD_NUMBER, -1); // none, as the editor writes it
  EXPECT_EQ(MIDI_IN_STRING, "");
  EXPECT_TRUE(ClockOn);
  EXPECT_FALSE(RealTmCnt);
  EXPECT_TRUE(VsysexOn);
  EXPECT_FALSE(Declarations::XP_ON); // "yes"
}

TEST_F(MidiSettingsFile, AMissingFileChangesNothingAndALongerOneGivesItsTenLines) {
  using namespace MIDI_Module;
  MIDI_IN_NUMBER = 5;
  MIDI_IN_STRING = "kept";
  Preferences_Module::ReadWriteMIDI("R"); // no file
  EXPECT_EQ(MIDI_IN_NUMBER, 5);
  EXPECT_EQ(MIDI_IN_STRING, "kept");
  EXPECT_TRUE(Preferences_Module::TakeReadReports().empty());
  std::string text = "1\n2\n3\nSynth In\n\nSynth Out\non\noff\noff\non\n";
  for (int i = 0; i < 32; ++i) text += "1\n";
  writeFile(text);
  Preferences_Module::ReadWriteMIDI("R");
  EXPECT_EQ(MIDI_IN_NUMBER, 1);
  EXPECT_EQ(MIDI_IN_STRING, "Synth In");
  EXPECT_TRUE(Declarations::XP_ON);
  EXPECT_TRUE(Preferences_Module::ReadWriteMIDI("X")); // any other mode does nothing
  // What came after its lines is not the editor's to write over: the file is
  // kept aside, and told.
  EXPECT_FALSE(fs::exists(file()));
  std::ifstream kept(file().string() + ".bad", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
  EXPECT_EQ(Preferences_Module::TakeReadReports(),
            std::vector<std::string>{"The MIDI settings file \"" + file().string() +
                                     "\" holds more than the 10 lines the editor writes: the 64 bytes after its 10 "
                                     "lines were left out. It "
                                     "was kept as \"" + file().string() + ".bad\"; the editor holds what could be "
                                     "read from it."});
}

TEST_F(MidiSettingsFile, ANameWithALineBreakCannotShiftTheLines) {
  MIDI_Module::MIDI_IN_STRING = "bad\nname";
  MIDI_Module::ClockOn = true;
  ASSERT_TRUE(Preferences_Module::ReadWriteMIDI("W"));
  Transport::ResetAll();
  Preferences_Module::ReadWriteMIDI("R");
  EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "bad name");
  EXPECT_TRUE(MIDI_Module::ClockOn);
}

TEST_F(MidiSettingsFile, AFailedWriteIsReportedAndKeepsTheOldFile) {
  writeFile("1\n");
  // The settings folder is a file's path now: nothing can be written below it.
  Preferences_Module::SettingsFolder = file().string() + "/";
  EXPECT_FALSE(Preferences_Module::ReadWriteMIDI("W"));
  EXPECT_EQ(readFile(), "1\n");
}

// The general settings file and the preferences file share the fixture: the
// folder, reading and writing whole files.
class TextSettingsFiles : public MidiSettingsFile {
protected:
  void SetUp() override {
    MidiSettingsFile::SetUp();
    Preferences_Module::Reset();
    Declarations::Reset();
    Key_Piano_Module::Reset();
    Preferences_Module::Pref_Control[0] = 1; // as start-up sets it
  }
  void write(const char *name, const std::string &text) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  std::string read(const char *name) {
    std::ifstream in(folder / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string lines(const std::vector<std::pair<int, std::string>> &set, int count) {
    std::vector<std::string> l(count);
    for (const auto &[n, text] : set) l[n - 1] = text;
    std::string out;
    for (const std::string &x : l) out += x + "\n";
    return out;
  }
};

// Lines 1 and 2 go back with the bytes they were read with, whatever they
// are (Latin-1, a control byte), without a word.
TEST_F(TextSettingsFiles, GeneralSettingsRoundTripKeepsLinesOneAndTwo) {
  write("vez3pro.ini", lines({{1, "kept \xE9t\xE9\x01"}, {2, "  kept two  "}, {3, "4"}, {4, "-1"}, {5, "2"}, {30, "9"},
                              {31, "250"}, {33, "64"}, {40, "ignored"}},
                             49));
  ASSERT_TRUE(Preferences_Module::ReadWriteIni("R"));
  // Only line 40, where the editor writes nothing, is told.
  const std::vector<std::string> told = Preferences_Module::TakeReadReports();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(": line 40 does not read as an empty line, so it was left out."), std::string::npos)
      << told[0];
  EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, 4);
  EXPECT_EQ(MIDI_Module::MIDI_OUT_NUMBER, -1);
  EXPECT_EQ(MIDI_Module::MIDI_KBD_NUMBER, 2);
  EXPECT_EQ(Key_Piano_Module::MIDI_CH, 9);
  EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, 250);
  EXPECT_EQ(Key_Piano_Module::MIDIVolume, 64);
  ASSERT_TRUE(Preferences_Module::ReadWriteIni("W"));
  // Lines 1-2 as read, the numbers, every other line of the 49 empty.
  EXPECT_EQ(read("vez3pro.ini"), lines({{1, "kept \xE9t\xE9\x01"}, {2, "  kept two  "}, {3, "4"}, {4, "-1"}, {5, "2"},
                                        {30, "9"}, {31, "250"}, {33, "64"}},
                                       49));
}

TEST_F(TextSettingsFiles, GeneralSettingsKeepValuesTheFileDoesNotHoldSoundly) {
  struct Case {
    std::string text;
    int channel, interval, velocity;
  };
  // Start values before each read: channel 3, interval 100, velocity 100.
  const Case cases[] = {
      {lines({{30, "15"}, {31, "0"}, {33, "127"}}, 49), 15, 0, 127},
      {lines({{30, "16"}, {31, "-5"}, {33, "0"}}, 49), 3, 100, 100},   // out of range
      {lines({{30, "99"}, {31, "x"}, {33, "128"}}, 49), 3, 100, 100},  // out of range, not a number
      {lines({{30, "-1"}, {31, ""}, {33, "abc"}}, 49), 3, 100, 100},   // negative, empty, garbled
      {lines({{30, "7.9"}, {31, " 12"}, {33, "1"}}, 49), 7, 12, 1},    // truncated; leading blank
      {"only one line", 3, 100, 100},                                  // short file
      {"", 3, 100, 100},                                               // empty file
      // 102 lines: its 49 read as the editor writes them neither from its
      // start nor after its first 53 (no number on line 3), so none is taken.
      {lines({{30, "5"}}, 102), 3, 100, 100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    Key_Piano_Module::MIDI_CH = 3;
    WinPrgSend_supportModule::TimerSpoolPeriod = 100;
    Key_Piano_Module::MIDIVolume = 100;
    write("vez3pro.ini", c.text);
    Preferences_Module::ReadWriteIni("R");
    EXPECT_EQ(Key_Piano_Module::MIDI_CH, c.channel);
    EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, c.interval);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume, c.velocity);
  }
  // No file at all: nothing changes.
  fs::remove(folder / "vez3pro.ini");
  Preferences_Module::ReadWriteIni("R");
  EXPECT_EQ(Key_Piano_Module::MIDIVolume, 100);
  EXPECT_EQ(Declarations::ssA[0], "");
}

TEST_F(TextSettingsFiles, PreferencesRoundTripAndDamagedFiles) {
  using namespace Preferences_Module;
  for (int i = 0; i < 6; ++i) PrefColor[i] = "colour " + std::to_string(i);
  for (int i = 0; i < 21; ++i) Pref_Control[i] = i == 0 ? -1 : i * 3;
  Pref_Control[1] = 2;
  ED_TYPE = 1, ED_V_SCALE = 2, ED_H_SCALE = 3;
  ED_WIN_L = -4, ED_WIN_T = 25, ED_WIN_W = 1200, ED_WIN_H = 800;
  ASSERT_TRUE(ReadWrite_PREF(false));
  const std::string written = read("vez3rf.ini");
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 34);
  EXPECT_EQ(written.substr(0, 9), "colour 0\n");

  const auto colours = PrefColor;
  const auto controls = Pref_Control;
  Reset();
  ReadWrite_PREF(true);
  EXPECT_EQ(PrefColor, colours);
  EXPECT_EQ(Pref_Control, controls);
  EXPECT_EQ((std::array{ED_TYPE, ED_V_SCALE, ED_H_SCALE, ED_WIN_L, ED_WIN_T, ED_WIN_W, ED_WIN_H}),
            (std::array{1, 2, 3, -4, 25, 1200, 800}));

  // A file of six lines keeps every number: the wheel still turns knobs.
  Reset();
  Pref_Control[0] = 1;
  write("vez3rf.ini", "a\nb\nc\nd\ne\nf\n");
  ReadWrite_PREF(true);
  EXPECT_EQ(PrefColor[5], "f");
  EXPECT_EQ(Pref_Control[0], 1);
  EXPECT_EQ(ED_WIN_W, 0);
  EXPECT_FALSE(ED_WIN_W_Read || ED_WIN_H_Read);
  // One that ends after the width: the width alone is there to fit.
  ED_WIN_W = 1200;
  ASSERT_TRUE(ReadWrite_PREF(false));
  const std::string whole = read("vez3rf.ini");
  write("vez3rf.ini", whole.substr(0, whole.rfind('\n', whole.size() - 2) + 1));
  ED_WIN_W = 0;
  ReadWrite_PREF(true);
  EXPECT_EQ(ED_WIN_W, 1200);
  EXPECT_TRUE(ED_WIN_W_Read);
  EXPECT_FALSE(ED_WIN_H_Read);

  // Wheel step and drag style out of range, or no numbers: kept.
  struct Case {
    const char *wheel, *drag;
    int expectWheel, expectDrag;
  };
  const Case cases[] = {{"-1", "1", -1, 1}, {"1", "2", 1, 2}, {"0", "3", 1, 0},
                        {"2", "-1", 1, 0},  {"", "", 1, 0},   {"up", "7", 1, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.wheel) + "/" + c.drag);
    Pref_Control[0] = 1;
    Pref_Control[1] = 0;
    write("vez3rf.ini", lines({{7, c.wheel}, {8, c.drag}, {9, "5"}}, 34));
    ReadWrite_PREF(true);
    EXPECT_EQ(Pref_Control[0], c.expectWheel);
    EXPECT_EQ(Pref_Control[1], c.expectDrag);
    EXPECT_EQ(Pref_Control[2], 5); // entry 2 takes any number
  }
}

// A settings file that cannot be read (for root, who reads every file, a
// folder in its place) changes nothing, is told once and kept aside; the
// write that follows goes beside what was kept, never over it.
TEST_F(TextSettingsFiles, AFileThatCannotBeReadIsKeptAsideAndTold) {
  using namespace Preferences_Module;
  struct Case {
    const char *name, *what, *instead;
    std::function<void()> read;
    std::function<bool()> write;
  };
  const Case cases[] = {
      {"vez3pro.ini", "settings file",
       "the default MIDI channel, bank transmission interval and note velocity are used",
       [] { ReadWriteIni("R"); }, [] { return ReadWriteIni("W"); }},
      {"qvmmidivez3.ini", "MIDI settings file", "no saved MIDI port choice is used", [] { ReadWriteMIDI("R"); },
       [] { return ReadWriteMIDI("W"); }},
      {"vez3rf.ini", "preferences file", "the default preferences and window size are used",
       [] { ReadWrite_PREF(true); }, [] { return ReadWrite_PREF(false); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder / c.name;
    fs::create_directories(path);
    write((std::string(c.name) + "/inside").c_str(), "the user's");
    Key_Piano_Module::MIDIVolume = 100;
    MIDI_Module::MIDI_IN_STRING = "kept";
    c.read();
    EXPECT_EQ(Key_Piano_Module::MIDIVolume, 100);
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "kept");
    EXPECT_EQ(TakeReadReports(), std::vector<std::string>{"The " + std::string(c.what) + " \"" + path.string() +
                                                          "\" could not be used: it could not be read. It was kept "
                                                          "as \"" + path.string() + ".bad\", and " + c.instead + "."});
    EXPECT_EQ(LeftAsItWas(c.name), "");
    ASSERT_TRUE(c.write());
    EXPECT_EQ(read((std::string(c.name) + ".bad/inside").c_str()), "the user's");
    EXPECT_TRUE(fs::is_regular_file(path));
  }

  // One that cannot be set aside either stays as it is for the whole run:
  // read no more, told no more, and not written over.
  const fs::path ini = folder / "vez3pro.ini";
  fs::remove_all(ini);
  fs::create_directories(ini);
  write("vez3pro.ini/inside", "the user's");
  fs::remove_all(folder / "vez3pro.ini.bad");
  for (int i = 0; i < 1000; ++i) write(("vez3pro.ini.bad" + (i ? std::to_string(i) : "")).c_str(), "");
  ReadWriteIni("R");
  const std::vector<std::string> told = TakeReadReports();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("It could not be set aside either, so it will not be written over when you quit; the "
                         "default MIDI channel"),
            std::string::npos)
      << told[0];
  ReadWriteIni("R");
  EXPECT_TRUE(TakeReadReports().empty());
  EXPECT_TRUE(ReadWriteIni("W"));
  EXPECT_EQ(read("vez3pro.ini/inside"), "the user's");
  EXPECT_EQ(LeftAsItWas("vez3pro.ini"), VOD_FileL_Module::kNotWrittenOver);
  EXPECT_EQ(LeftAsItWas("vez3rf.ini"), "");
}

// What reads as what stands on a line: a number in its range, "on" or "off",
// text (UTF-8, no control byte), an empty line; each but the empty line may
// also be empty.
TEST(SettingsLines, ALineReadsAsTheKindThatStandsThere) {
  using K = Preferences_Module::LineKind;
  const K number{K::Number}, channel{K::Number, 0, 15}, onOff{K::Switch}, text{K::Text}, empty{};
  const struct {
    K kind;
    const char *line;
    bool reads;
  } cases[] = {
      {number, "-12", true},       {number, " 3.9 ", true},        {number, "", true},
      {number, "12abc", false},    {number, "0x10", false},        {number, "1e10", false},
      {number, "nan", false},      {channel, "15", true},          {channel, "16", false},
      {channel, "-1", false},      {onOff, "On", true},            {onOff, "off", true},
      {onOff, "yes", false},       {onOff, " on", false},          {text, "Synth:Port 1\t\xC3\xA9", true},
      {text, "Synth\xA9", true},   {text, "\xC0\xAF", true},       {text, "a\x05" "b", false},
      {text, "a\x7F", false},      {text, "\xC2\x85", true},       {empty, "", true},
      {empty, "  \t", true},       {empty, "x", false},
  };
  for (const auto &c : cases) EXPECT_EQ(Preferences_Module::LineReads(c.line, c.kind), c.reads) << '"' << c.line << '"';
}

// Each damage a settings file meets, over the file the editor wrote: bytes
// before or after its lines, a file cut inside its last line or after a
// line, a line end turned into another byte (two lines joined: every later
// line would stand one place early), a value out of its range or with a bit
// flipped. The values that stand where the editor writes them are taken, the
// rest keep what was there (a switch the file does not hold stays off); where
// the lines could stand in two places alike, none is taken. The file is told
// with what is wrong and where, and kept aside byte for byte; what the editor
// then writes its next read takes without a word.
TEST_F(TextSettingsFiles, ADamagedFileGivesWhatStandsInPlaceAndIsToldAndKeptAside) {
  using namespace Preferences_Module;
  auto setValues = [] {
    Declarations::ssA[0] = "kept one";
    Declarations::ssA[1] = "kept two";
    Key_Piano_Module::MIDI_CH = 9;
    Key_Piano_Module::MIDIVolume = 64;
    WinPrgSend_supportModule::TimerSpoolPeriod = 250;
    MIDI_Module::MIDI_IN_STRING = "Synth In";
    MIDI_Module::MIDI_OUT_STRING = "Synth Out";
    MIDI_Module::ClockOn = MIDI_Module::RealTmCnt = MIDI_Module::VsysexOn = false;
    Declarations::XP_ON = true;
    Pref_Control[0] = 1;
    Pref_Control[1] = 2;
    ED_WIN_W = 1200;
    ED_WIN_H = 800;
  };
  // The values before a read: each read shows what it took.
  auto startValues = [] {
    Declarations::Reset();
    Key_Piano_Module::Reset();
    WinPrgSend_supportModule::TimerSpoolPeriod = 0;
    MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDI_OUT_STRING = "before";
    MIDI_Module::ClockOn = true;
    MIDI_Module::RealTmCnt = Declarations::XP_ON = false;
    Pref_Control[1] = 0;
    ED_WIN_W = ED_WIN_H = 0;
  };
  auto values = [] {
    const auto onOff = [](bool on) { return on ? "on" : "off"; };
    return Declarations::ssA[0] + "|" + Declarations::ssA[1] + "|" + std::to_string(Key_Piano_Module::MIDI_CH) + "|" +
           std::to_string(Key_Piano_Module::MIDIVolume) + "|" +
           std::to_string(WinPrgSend_supportModule::TimerSpoolPeriod) + "|" + MIDI_Module::MIDI_IN_STRING + "|" +
           MIDI_Module::MIDI_OUT_STRING + "|" + onOff(MIDI_Module::ClockOn) + "|" + onOff(MIDI_Module::RealTmCnt) +
           "|" + onOff(Declarations::XP_ON) + "|" + std::to_string(Pref_Control[1]) + "|" + std::to_string(ED_WIN_W) +
           "|" + std::to_string(ED_WIN_H);
  };
  std::string random(1000, '\0');
  std::uint32_t x = 11;
  for (char &c : random) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  std::replace(random.begin(), random.end(), '\n', '\xFF');
  const auto flip = [](std::string t, std::size_t at, int bit) {
    t[at] = static_cast<char>(t[at] ^ (1 << bit));
    return t;
  };
  // The place of the n-th line end (from 1).
  const auto lineEnd = [](const std::string &t, int n) {
    std::size_t at = std::string::npos;
    while (n-- > 0) at = t.find('\n', at + 1);
    return at;
  };
  const auto cutAfter = [lineEnd](const std::string &t, int n) { return t.substr(0, lineEnd(t, n) + 1); };
  struct Case {
    const char *name, *what, *damage;
    std::function<std::string(const std::string &)> damaged;
    const char *taken;    // the values after the read
    std::string told;     // what the message says after the file's name
  };
  const std::string good = "kept one|kept two|9|64|250|Synth In|Synth Out|off|off|on|2|1200|800";
  const char *const none = "||0|100|0|before|before|on|off|off|0|0|0";
  const std::vector<Case> cases{
      {"vez3rf.ini", "preferences file", "1000 bytes after its lines",
       [&](const std::string &t) { return t + random; }, "||0|100|0|before|before|on|off|off|2|1200|800",
       "holds more than the 34 lines the editor writes: the 1000 bytes after its 34 lines were left out"},
      {"vez3pro.ini", "settings file", "100 bytes after its lines",
       [&](const std::string &t) { return t + random.substr(0, 100); },
       "kept one|kept two|9|64|250|before|before|on|off|off|0|0|0",
       "holds more than the 49 lines the editor writes: the 100 bytes after its 49 lines were left out"},
      {"vez3pro.ini", "settings file", "a line of 6 bytes before its lines",
       [&](const std::string &t) { return "\x01junk\n" + t; },
       "kept one|kept two|9|64|250|before|before|on|off|off|0|0|0",
       "holds more than the 49 lines the editor writes: the 6 bytes before its 49 lines were left out"},
      {"vez3rf.ini", "preferences file", "an empty line before its lines",
       [&](const std::string &t) { return "\n" + t; }, "||0|100|0|before|before|on|off|off|2|1200|800",
       "holds more than the 34 lines the editor writes: the byte before its 34 lines was left out"},
      {"vez3rf.ini", "preferences file", "35 lines of 1, as the editor writes them from either place",
       [&](const std::string &) {
         std::string ones;
         for (int i = 0; i < 35; ++i) ones += "1\n";
         return ones;
       },
       none,
       "could not be used: it holds 1 line more than the 34 the editor writes, and its lines read as the editor "
       "writes them both from its start and after its first line, so where they stand cannot be told"},
      {"qvmmidivez3.ini", "MIDI settings file", "one byte short",
       [](const std::string &t) { return t.substr(0, t.size() - 1); }, "||0|100|0|Synth In|Synth Out|off|off|off|0|0|0",
       "holds fewer than the 10 lines the editor writes: it ends inside line 10, which has no line end, so it may be "
       "cut short: it was left out"},
      {"qvmmidivez3.ini", "MIDI settings file", "cut after line 7",
       [&](const std::string &t) { return cutAfter(t, 7); }, "||0|100|0|Synth In|Synth Out|off|on|off|0|0|0",
       "holds fewer than the 10 lines the editor writes: it ends after line 7, so lines 8 to 10 are not in it"},
      {"vez3rf.ini", "preferences file", "one byte short",
       [](const std::string &t) { return t.substr(0, t.size() - 1); }, "||0|100|0|before|before|on|off|off|2|1200|0",
       "holds fewer than the 34 lines the editor writes: it ends inside line 34, which has no line end, so it may be "
       "cut short: it was left out"},
      {"vez3rf.ini", "preferences file", "lines 32 and 33 joined by a flipped line end",
       [&](const std::string &t) { return flip(t, lineEnd(t, 32), 5); }, "||0|100|0|before|before|on|off|off|2|0|0",
       "holds fewer than the 34 lines the editor writes: line 32 does not hold a number, so it and what follows "
       "it were left out, as they may not stand where the editor writes them; it ends after line 33, so line 34 is "
       "not in it"},
      {"vez3pro.ini", "settings file", "cut after line 31",
       [&](const std::string &t) { return cutAfter(t, 31); },
       "kept one|kept two|9|100|250|before|before|on|off|off|0|0|0",
       "holds fewer than the 49 lines the editor writes: it ends after line 31, so lines 32 to 49 are not in it"},
      {"vez3pro.ini", "settings file", "a bit flipped in the velocity",
       [&](const std::string &t) { return flip(t, t.find("\n64\n") + 1, 6); },
       "kept one|kept two|9|100|250|before|before|on|off|off|0|0|0",
       "holds what the editor does not write: line 33 does not read as a number from 0 to 127, so it was left out"},
      {"vez3rf.ini", "preferences file", "a digit of the width flipped to a leading zero",
       [&](const std::string &t) { return flip(t, t.find("\n1200\n") + 1, 0); },
       "||0|100|0|before|before|on|off|off|2|200|800",
       "holds what the editor does not write: line 33 holds \"0200\", which the editor writes as \"200\""},
      {"vez3rf.ini", "preferences file", "the wheel's step flipped to 0",
       [&](const std::string &t) { return flip(t, lineEnd(t, 6) + 1, 0); },
       "||0|100|0|before|before|on|off|off|2|1200|800",
       "holds what the editor does not write: line 7 does not read as -1 or 1, so it was left out"},
      {"vez3pro.ini", "settings file", "16 on line 30",
       [&](const std::string &t) { return t.substr(0, lineEnd(t, 29) + 1) + "16" + t.substr(lineEnd(t, 30)); },
       "kept one|kept two|0|64|250|before|before|on|off|off|0|0|0",
       "holds what the editor does not write: line 30 does not read as a number from 0 to 15, so it was left out"},
      {"qvmmidivez3.ini", "MIDI settings file", "bits flipped in a port name and a switch",
       [&](const std::string &t) { return flip(flip(t, t.find("Synth In") + 2, 7), t.find("\non\n") + 1, 0); },
       "||0|100|0|Sy\xEEth In|Synth Out|off|off|off|0|0|0",
       "holds what the editor does not write: line 10 does not read as \"on\" or \"off\", so it was left out"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", " + c.damage);
    const auto readFile = [&c] {
      if (std::string(c.name) == "vez3pro.ini") ReadWriteIni("R");
      else if (std::string(c.name) == "vez3rf.ini") ReadWrite_PREF(true);
      else ReadWriteMIDI("R");
    };
    const auto writeFile = [&c] {
      if (std::string(c.name) == "vez3pro.ini") return ReadWriteIni("W");
      if (std::string(c.name) == "vez3rf.ini") return ReadWrite_PREF(false);
      return ReadWriteMIDI("W");
    };
    fs::remove_all(folder);
    Preferences_Module::Reset();
    setValues();
    ASSERT_TRUE(writeFile());
    const std::string planted = c.damaged(read(c.name));
    write(c.name, planted);
    startValues();
    readFile();
    EXPECT_EQ(values(), c.taken) << "written: " << good;
    const std::string path = (folder / c.name).string();
    const bool refused = c.told.rfind("could not be used", 0) == 0;
    const std::string told = refused ? ". It was kept as \"" + path + ".bad\", and " +
                                           "the default preferences and window size are used."
                                     : ". It was kept as \"" + path + ".bad\"; the editor holds what could be "
                                       "read from it.";
    EXPECT_EQ(TakeReadReports(),
              std::vector<std::string>{"The " + std::string(c.what) + " \"" + path + "\" " + c.told + told});
    EXPECT_EQ(read((std::string(c.name) + ".bad").c_str()), planted);
    EXPECT_FALSE(fs::exists(path));
    // Written beside it, and read back as written, without a word.
    ASSERT_TRUE(writeFile());
    const std::string taken = values();
    startValues();
    readFile();
    EXPECT_TRUE(TakeReadReports().empty());
    EXPECT_EQ(values(), taken);
  }
}

// What the editor writes its next read takes whole and without a word,
// whatever a port name held (a control byte becomes a space).
TEST_F(TextSettingsFiles, WhatTheEditorWritesReadsBackWithoutAWord) {
  using namespace Preferences_Module;
  MIDI_Module::MIDI_IN_STRING = std::string("In\x01\x1B[0m\x7F", 8);
  MIDI_Module::MIDI_OUT_STRING = "Synth\tOut \xC3\xA9";
  MIDI_Module::MIDI_KBD_STRING = "Caf\xE9 Keys"; // a name that is not UTF-8
  MIDI_Module::MIDI_KBD_NUMBER = -1;
  Key_Piano_Module::MIDIVolume = 0; // as the keyboard's slider may store it
  Pref_Control[0] = -1;
  ED_WIN_L = -30;
  ASSERT_TRUE(ReadWriteMIDI("W") && ReadWriteIni("W") && ReadWrite_PREF(false));
  Transport::ResetAll();
  Key_Piano_Module::Reset();
  Pref_Control[0] = 1;
  ED_WIN_L = 0;
  ReadWriteMIDI("R");
  ReadWriteIni("R");
  ReadWrite_PREF(true);
  EXPECT_TRUE(TakeReadReports().empty());
  EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "In  [0m ");
  EXPECT_EQ(MIDI_Module::MIDI_OUT_STRING, "Synth\tOut \xC3\xA9");
  EXPECT_EQ(MIDI_Module::MIDI_KBD_STRING, "Caf\xE9 Keys");
  EXPECT_NE(read("qvmmidivez3.ini").find("\nCaf\xE9 Keys\n"), std::string::npos);
  EXPECT_EQ(MIDI_Module::MIDI_KBD_NUMBER, -1);
  EXPECT_EQ(Key_Piano_Module::MIDIVolume, 100); // 0 is not a velocity: the start value stays
  EXPECT_EQ(Pref_Control[0], -1);
  EXPECT_EQ(ED_WIN_L, -30);
}

TEST(EditXFit, FitsTheStoredSizeToTheScreen) {
  using Preferences_Module::Bounds;
  struct Case {
    int aw, ah, w, h;
    Bounds expect;
    bool widthRead = true, heightRead = true; // what the preferences file gave
  };
  const Bounds now{30, 40, 900, 700};
  const Case cases[] = {
      {1440, 875, 1200, 800, {120, 37, 1200, 800}},
      {1440, 875, 1200, 860, {120, 40, 1200, 700}}, // 860 above 875 - 20: height and top kept
      {1440, 875, 1600, 800, {30, 37, 1159, 800}},  // too wide: default width, left kept
      {1440, 875, 499, 800, {30, 40, 1159, 700}},   // no stored size: width only
      {1440, 875, 800, 499, {30, 40, 1159, 700}},
      {1159, 875, 0, 0, {30, 40, 1159, 700}},       // the default width takes a screen as wide
      {1158, 875, 0, 0, {30, 40, 1074, 700}},       // a narrower screen: 1074
      {1024, 768, 0, 0, {30, 40, 1024, 700}},
      {1025, 768, 0, 0, {30, 40, 1074, 700}},
      {1440, 875, 1440, 855, {0, 10, 1440, 855}}, // width equal to the screen's: left 0
      {1000, 700, 1200, 600, {30, 50, 1024, 600}},
      // One of the two where the file gave only it: fitted alone.
      {1440, 875, 1200, 0, {120, 40, 1200, 700}, true, false},
      {1440, 875, 0, 800, {30, 37, 1159, 800}, false, true},
      {1440, 875, 1600, 0, {30, 40, 1159, 700}, true, false},
      {1440, 875, 0, 0, {30, 40, 1159, 700}, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.aw) + "x" + std::to_string(c.ah) + " " + std::to_string(c.w) + "x" +
                 std::to_string(c.h));
    Preferences_Module::ED_WIN_W = c.w;
    Preferences_Module::ED_WIN_H = c.h;
    Preferences_Module::ED_WIN_W_Read = c.widthRead;
    Preferences_Module::ED_WIN_H_Read = c.heightRead;
    const Bounds b = Preferences_Module::FitEditX(c.aw, c.ah, now);
    EXPECT_EQ(b.left, c.expect.left);
    EXPECT_EQ(b.top, c.expect.top);
    EXPECT_EQ(b.width, c.expect.width);
    EXPECT_EQ(b.height, c.expect.height);
  }
  Preferences_Module::Reset();
}

} // namespace
