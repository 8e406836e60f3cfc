#include "core/app/Preferences_Module.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/Transport.h"

using namespace vez3;
namespace fs = std::filesystem;

namespace {

class MidiSettingsFile : public ::testing::Test {
protected:
  fs::path folder;

  void SetUp() override {
    Transport::ResetAll();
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
  EXPECT_TRUE(RealTmCnt); // a missing line 8 reads as on
  EXPECT_FALSE(VsysexOn);
  EXPECT_FALSE(Declarations::XP_ON);

  writeFile("x\n\n-2\n\n\n\noN\nOff\nOn\nyes\n");
  Preferences_Module::ReadWriteMIDI("R");
  EXPECT_EQ(MIDI_IN_NUMBER, 0); // not a number
  EXPECT_EQ(MIDI_OUT_NUMBER, 0);
  EXPECT_EQ(MIDI_KBD_NUMBER, -2);
  EXPECT_TRUE(ClockOn);
  EXPECT_FALSE(RealTmCnt);
  EXPECT_TRUE(VsysexOn);
  EXPECT_FALSE(Declarations::XP_ON);
}

TEST_F(MidiSettingsFile, MissingOrOverlongFileChangesNothing) {
  using namespace MIDI_Module;
  MIDI_IN_NUMBER = 5;
  MIDI_IN_STRING = "kept";
  Preferences_Module::ReadWriteMIDI("R"); // no file
  EXPECT_EQ(MIDI_IN_NUMBER, 5);
  std::string text;
  for (int i = 0; i < 42; ++i) text += "1\n";
  writeFile(text);
  Preferences_Module::ReadWriteMIDI("R");
  EXPECT_EQ(MIDI_IN_NUMBER, 5);
  EXPECT_EQ(MIDI_IN_STRING, "kept");
  EXPECT_TRUE(Preferences_Module::ReadWriteMIDI("X")); // any other mode does nothing
  EXPECT_EQ(readFile(), text);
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

} // namespace
