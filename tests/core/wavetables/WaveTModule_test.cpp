// The wavetable collection: taking wavetable messages from files, the slot and
// name writes at their edges, the store, and the wave-name file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

#include "core/app/Preferences_Module.h"
#include "core/files/NewRejModule.h"
#include "core/wavetables/WaveTModule.h"
#include "support/Generated.h"

using namespace vez3;
namespace W = WaveTModule;
namespace fs = std::filesystem;

namespace {

// A wavetable message for a slot and a name, with a little wave data.
Bytes Wave(int slot, const std::string &name, int data = 3) {
  Bytes m{0xF0, 0x01, 0x31, 0x6A, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(slot)};
  std::string n = name;
  n.resize(8, ' ');
  m.insert(m.end(), n.begin(), n.end());
  for (int i = 0; i < data; ++i) m.push_back(static_cast<std::uint8_t>(i & 0x7F));
  m.push_back(0xF7);
  return m;
}
Bytes Dump() { return Bytes{0xF0, 0x01, 0x31, 0x02, 0x00, 0x05, 0x11, 0x22, 0xF7}; }
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class Waves : public ::testing::Test {
protected:
  fs::path dir;
  std::vector<std::string> messages;
  int refreshes = 0;

  void SetUp() override {
    W::Reset();
    char tmpl[] = "/tmp/wavet-XXXXXX";
    dir = mkdtemp(tmpl);
    NewRejModule::SetPreferencesFolder(dir.string());
    Preferences_Module::SettingsFolder = dir.string() + "/";
    W::waveViews().ShowMessage = [this](const std::string &t) { messages.push_back(t); };
    W::waveViews().setVisible = [this] { ++refreshes; };
  }
  void TearDown() override {
    W::Reset();
    NewRejModule::Reset();
    Preferences_Module::SettingsFolder.clear();
    fs::remove_all(dir);
  }
  fs::path Store() const { return dir / "Brennicolde" / W::kStoreName; }
  void WriteNames(const std::string &text) { std::ofstream(W::WaveNamesPath(), std::ios::binary) << text; }
};

} // namespace

TEST_F(Waves, ASysexFileGivesOnlyItsWavetableMessagesInOrder) {
  const Bytes a = Wave(32, "First"), b = Wave(40, "Second", 200), tiny{0xF0, 0x01, 0x31, 0x6A, 0xF7};
  const Bytes file = Cat({Dump(), a, Dump(), b, tiny});
  W::WaveSysexCol = {Wave(33, "Old")};
  W::LoadSysexFileToWaveTable(file);
  ASSERT_EQ(W::WaveSysexCol.size(), 4u);
  EXPECT_EQ(W::WaveSysexCol[1], a);
  EXPECT_EQ(W::WaveSysexCol[2], b);
  EXPECT_EQ(W::WaveSysexCol[3], tiny) << "taken by its header, whatever its length";
  EXPECT_TRUE(messages.empty());
  W::LoadSysexFileToWaveTable(file);
  EXPECT_EQ(W::WaveSysexCol.size(), 7u) << "the same file again appends them again";
}

// A file without waves says so, and why; one with bytes that are no
// messages, or a wave cut short, is refused with its fault. Neither changes
// the list.
TEST_F(Waves, AFileWithoutWavesSaysSoAndChangesNothing) {
  const std::string notLoaded = "The file \"\" was not loaded: ";
  Bytes otherHeader = Wave(32, "First");
  otherHeader[3] = 0x6B; // a wrong header byte
  const struct {
    Bytes file;
    std::string told;
  } cases[] = {
      {Cat({Dump(), Dump()}), "No VEZ 3 Wave Data found in this file!\nNone of its 2 messages is a wavetable: the "
                              "first begins F0 01 31 02, where a wavetable begins F0 01 31 6A."},
      {otherHeader, "No VEZ 3 Wave Data found in this file!\nIts one message begins F0 01 31 6B, where a wavetable "
                    "begins F0 01 31 6A."},
      {Bytes{0x00, 0xF0, 0x01, 0x31, 0x6A, 0x05},
       notLoaded + "message 1 in it is not a whole Vez 3 wavetable: it does not end with F7."},
      {Bytes(20, 0x42), notLoaded + "its byte 1 is 42h, outside any system-exclusive message."},
      {Cat({Dump(), Bytes{0x00, 0x13}, Wave(32, "First")}), notLoaded + "its byte 10 is 00h, outside any system-exclusive message."},
      {Cat({Wave(32, "First"), Bytes{0x0D, 0x0A}}), notLoaded + "it holds 2 bytes after its last system-exclusive message."},
  };
  for (const auto &c : cases) {
    messages.clear();
    W::WaveSysexCol = {Wave(32, "Keep")};
    W::LoadSysexFileToWaveTable(c.file);
    EXPECT_EQ(messages, std::vector<std::string>{c.told});
    EXPECT_EQ(W::WaveSysexCol, std::vector<Bytes>{Wave(32, "Keep")});
  }
}

TEST_F(Waves, SavedAndLoadedAgainGivesTheSameEntriesWhateverTheirKind) {
  W::WaveSysexCol = {Wave(32, "A"), Dump(), Wave(63, "B", 500)};
  const Bytes saved = W::Save_Wave_Templates();
  W::WaveSysexCol = {Wave(40, "Gone")};
  W::Load_Wave_Templates(saved);
  EXPECT_EQ(W::WaveSysexCol, (std::vector<Bytes>{Wave(32, "A"), Dump(), Wave(63, "B", 500)}));
  refreshes = 0;
  EXPECT_EQ(W::Load_Wave_Templates(Bytes{1, 2, 3}), "it holds no system-exclusive message");
  EXPECT_EQ(W::WaveSysexCol.size(), 3u) << "a refused file leaves the collection as it was";
  EXPECT_EQ(refreshes, 0);
  W::WaveSysexCol.clear();
  EXPECT_TRUE(W::Save_Wave_Templates().empty());
}

TEST_F(Waves, SlotWritesOnlyUserSlotsOfWavetableMessages) {
  W::WaveSysexCol = {Wave(5, "Wave"), Dump(), Bytes{0xF0, 0x01, 0x31, 0x6A, 0xF7}};
  struct Case { std::int64_t index, slot; int expected; };
  for (const Case &c : std::vector<Case>{{1, 31, 5}, {1, 64, 5}, {1, 63, 63}, {1, 32, 32}, {4, 40, 32}}) {
    W::setWAVE_Position(c.index, c.slot);
    EXPECT_EQ(W::get_Wave_SlotNo(1), c.expected) << c.slot;
  }
  EXPECT_EQ(W::get_Wave_Slot(1), "33");
  W::setWAVE_Position(2, 40);
  EXPECT_EQ(W::WaveSysexCol[1], Dump()) << "a program dump is never rewritten";
  W::setWAVE_Position(3, 40);
  EXPECT_EQ(W::WaveSysexCol[2], (Bytes{0xF0, 0x01, 0x31, 0x6A, 0xF7})) << "nothing written past a short message";
  // Sixteen bytes: the name's last byte would be the closing F7.
  Bytes sixteen = Wave(40, "Edge", 0);
  sixteen.erase(sixteen.end() - 2);
  ASSERT_EQ(sixteen.size(), 16u);
  W::WaveSysexCol.push_back(sixteen);
  W::setWAVE_Name(4, "Renamed!");
  W::setWAVE_Position(4, 50);
  EXPECT_EQ(W::WaveSysexCol[3], sixteen);
  EXPECT_EQ(W::get_Wave_SlotNo(3), -1);
  EXPECT_EQ(W::get_Wave_Slot(3), "");
  EXPECT_EQ(W::get_Wave_Name(3), "");
  EXPECT_THROW(W::get_Wave_Name(0), std::out_of_range);
  EXPECT_THROW(W::get_Wave_SlotNo(5), std::out_of_range);
  EXPECT_THROW(W::setWAVE_Position(0, 40), std::out_of_range);
}

TEST_F(Waves, NamesAreEightPrintableCharacters) {
  struct Case { std::string typed, stored; };
  for (const Case &c : std::vector<Case>{{"Bass", "Bass    "},
                                         {"VeryLongName", "VeryLong"},
                                         {"", "        "},
                                         {"  pad ", "  pad   "},
                                         {"R\xC3\xA9sonant", "R sonant"},
                                         {"a\tb\x7F" "c", "a b c   "}}) {
    W::WaveSysexCol = {Wave(40, "Old")};
    W::setWAVE_Name(1, c.typed);
    EXPECT_EQ(W::get_Wave_Name(1), c.stored) << c.typed;
    EXPECT_EQ(W::WaveSysexCol[0].size(), Wave(40, "Old").size());
    EXPECT_EQ(W::WaveSysexCol[0][7], 40);
  }
  W::setWAVE_Name(2, "Nothing");
  EXPECT_EQ(W::WaveSysexCol.size(), 1u);
}

TEST_F(Waves, DefaultNamesAndTheNameFile) {
  W::LoadWaves("R"); // no file yet
  EXPECT_EQ(W::WaveNames[0], "OFF");
  EXPECT_EQ(W::WaveNames[5], "Sine");
  EXPECT_EQ(W::WaveNames[6], "1 SEQUNTL");
  EXPECT_EQ(W::WaveNames[37], "32 RingyMod");
  EXPECT_EQ(W::WaveNames[38], "33 SEQUNTL");
  EXPECT_EQ(W::WaveNames[69], "64 RingyMod");
  EXPECT_EQ(W::WaveNames[70], "");
  W::WaveNames[100] = "never written";
  W::LoadWaves("W");
  std::ifstream in(W::WaveNamesPath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  for (std::size_t p = 0, e; (e = text.find('\n', p)) != std::string::npos; p = e + 1) lines.push_back(text.substr(p, e - p));
  ASSERT_EQ(lines.size(), 81u);
  EXPECT_EQ(lines[69], "64 RingyMod");
  for (std::size_t i = 70; i < 81; ++i) EXPECT_EQ(lines[i], "");
}

// A name the file does not give keeps the built-in one; the file is then
// said to be short once: it is written back whole (a file cut short kept
// aside first), and read again it says nothing. Lines beyond the built-in
// names (70-80) are taken as they are. A file with more lines is taken from
// where its lines read as the editor writes them (a slot's name begins with
// its number), or not at all; one that lost a line end is taken up to the
// first line out of its place.
TEST_F(Waves, NamesTheFileDoesNotGiveKeepTheBuiltInOnes) {
  W::DefaultWTNames();
  const auto builtIn = W::WaveNames;
  const std::string path = "The wave-name file \"" + W::WaveNamesPath() + "\" ";
  const std::string kept = ". It was kept as \"" + W::WaveNamesPath() + ".bad\"; the wave-name list holds what could "
                           "be read from it. The wave names it does not give are the built-in ones.";
  std::string blanks81, many, written;
  for (int i = 0; i < 81; ++i) blanks81 += "\n";
  for (int i = 0; i < 120; ++i) many += "n" + std::to_string(i) + "\r\n";
  for (std::size_t i = 0; i < 81; ++i) written += builtIn[i] + "\n";
  std::string joined = written;
  joined[joined.find("\n5 Chebyshv")] = '*';
  struct Case {
    const char *what;
    std::string text;
    std::vector<std::pair<std::size_t, std::string>> names; // entry, text after reading
    std::string problem;
  };
  const std::vector<Case> cases{
      {"empty", "", {{0, "OFF"}, {11, "6 Drawbars"}, {69, "64 RingyMod"}}, path + "is empty: the built-in wave names are used."},
      {"16 bytes, cut inside line 4", "OFF\nSaw\nSSaw\nPul", {{2, "SSaw"}, {3, "Pulse"}, {4, "Tri"}},
       path + "holds fewer than the 81 lines the editor writes: it ends inside line 4, which has no line end, so it "
              "may be cut short: it was left out, and lines 5 to 81 are not in it" + kept},
      {"three lines", "Off\nSaw\n Tri \n", {{0, "Off"}, {2, " Tri "}, {3, "Pulse"}},
       path + "holds fewer than the 81 lines the editor writes: it ends after line 3, so lines 4 to 81 are not in it" +
           kept},
      {"a name and no line end", "Saw Wave", {{0, "OFF"}},
       path + "holds fewer than the 81 lines the editor writes: it ends inside line 1, which has no line end, so it "
              "may be cut short: it was left out, and lines 2 to 81 are not in it" + kept},
      {"81 empty lines", blanks81, {{0, "OFF"}, {38, "33 SEQUNTL"}, {70, ""}},
       path + "leaves 70 wave names blank: the built-in ones are used instead."},
      {"lines 10 and 11 joined by a line end turned into another byte", joined,
       {{9, "4 NastyWav*5 Chebyshv"}, {10, "5 Chebyshv"}, {11, "6 Drawbars"}},
       path + "holds fewer than the 81 lines the editor writes: line 11 does not begin with \"5 \", the number of its "
              "wave's slot, so it and what follows it were left out, as they may not stand where the editor writes "
              "them; it ends after line 80, so line 81 is not in it" + kept},
      {"a line of 5 bytes before its 81 lines", "Wave\n" + written, {{0, "OFF"}, {5, "Sine"}, {6, "1 SEQUNTL"}},
       path + "holds more than the 81 lines the editor writes: the 5 bytes before its 81 lines were left out. It was "
              "kept as \"" + W::WaveNamesPath() + ".bad\"; the wave-name list holds what could be read from it."},
      {"120 lines", many, {{0, "OFF"}, {69, "64 RingyMod"}, {80, ""}, {100, ""}},
       path + "could not be used: it holds 39 lines more than the 81 the editor writes, and its lines read as the "
              "editor writes them neither from its start nor after its first 39 lines. It was kept as \"" +
           W::WaveNamesPath() + ".bad\", and the built-in wave names are used."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(W::WaveNamesPath() + ".bad");
    W::WaveNames = {};
    WriteNames(c.text);
    W::LoadWaves("R");
    for (const auto &[entry, text] : c.names) EXPECT_EQ(W::WaveNames[entry], text) << "entry " << entry;
    EXPECT_EQ(W::NamesProblem, c.problem);
    // The next start reads the same names and says nothing.
    const auto names = W::WaveNames;
    W::WaveNames = {};
    W::LoadWaves("R");
    EXPECT_EQ(W::NamesProblem, "");
    for (std::size_t i = 0; i < 70; ++i) EXPECT_EQ(W::WaveNames[i], names[i]) << "entry " << i;
    for (std::size_t i = 0; i < 70; ++i) EXPECT_FALSE(W::WaveNames[i].empty()) << "entry " << i;
  }
  // The names kept through the window's quit: no blank over a built-in name.
  WriteNames("");
  W::WaveNames = {};
  W::LoadWaves("R");
  W::LoadWaves("W");
  std::ifstream in(W::WaveNamesPath(), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 81u);
  for (std::size_t i = 0; i < 70; ++i) EXPECT_EQ(lines[i], builtIn[i]) << "line " << i;
  W::LoadWaves("X");
  EXPECT_EQ(W::WaveNames[1], "Saw");
}

TEST_F(Waves, SendNamesTheSlotsEntryWhileItIsInTheList) {
  W::DefaultWTNames();
  W::WaveSysexCol = {Wave(40, "Pad"), Wave(3, "Low"), Wave(94, "Top"), Wave(95, "Past"), Dump()};
  for (std::int64_t i = 1; i <= 5; ++i) W::NameSentWave(i);
  EXPECT_EQ(W::WaveNames[46], "41 Pad     ");
  EXPECT_EQ(W::WaveNames[9], "4 Low     ");
  EXPECT_EQ(W::WaveNames[100], "95 Top     ");
}

TEST_F(Waves, TheStoreIsReadFrom100BytesAndAClearIsKept) {
  // Ten dumps and one message of ten bytes: 100 bytes of whole messages.
  Bytes store;
  for (int i = 0; i < 10; ++i) store = Cat({store, Dump()});
  store = Cat({store, Bytes{0xF0, 0x01, 0x31, 0x02, 0x00, 0x05, 0x11, 0x22, 0x33, 0xF7}});
  const Bytes hundred = store, short99(store.begin(), store.begin() + 99);
  // 99 bytes: the ten whole messages (the one cut short left out, the store
  // kept aside); 100: 11 whole messages.
  ASSERT_TRUE(NewRejModule::Save_PREFER(W::kStoreName, short99));
  W::PreLoad_Lib();
  EXPECT_EQ(W::WaveSysexCol.size(), 10u);
  ASSERT_TRUE(NewRejModule::Save_PREFER(W::kStoreName, hundred));
  W::PreLoad_Lib();
  EXPECT_EQ(W::WaveSysexCol.size(), 11u);
  // Empty because nothing was loaded: the store stays.
  W::WaveSysexCol.clear();
  EXPECT_TRUE(W::PreSave_Lib());
  EXPECT_EQ(fs::file_size(Store()), 100u);
  // Emptied by the user: written empty, so the clear holds.
  W::EmptiedThisRun = true;
  EXPECT_TRUE(W::PreSave_Lib());
  EXPECT_EQ(fs::file_size(Store()), 0u);
  W::WaveSysexCol = {Wave(32, "Back")};
  EXPECT_TRUE(W::PreSave_Lib());
  EXPECT_EQ(NewRejModule::Load_PREFER(W::kStoreName), Wave(32, "Back"));
}

TEST_F(Waves, NameFileLinesEndAtCrLfOrCrLfAlike) {
  W::DefaultWTNames();
  const auto defaults = W::WaveNames;
  std::string lines;
  for (int i = 0; i <= 80; ++i) lines += defaults[static_cast<std::size_t>(i)] + "\n";
  auto with = [&lines](const std::string &end) {
    std::string text;
    for (char c : lines) text += c == '\n' ? end : std::string(1, c);
    return text;
  };
  for (const std::string end : {"\n", "\r", "\r\n"}) {
    W::WaveNames = {};
    WriteNames(with(end));
    W::LoadWaves("R");
    for (std::size_t i = 0; i <= 80; ++i) ASSERT_EQ(W::WaveNames[i], defaults[i]) << "entry " << i;
    EXPECT_EQ(W::NamesProblem, "");
  }
  // Mixed ends: empty lines give no name, and the last line, without its
  // end, is cut; those keep the built-in names.
  WriteNames("a\r\nb\rc\n\r\rf");
  W::LoadWaves("R");
  EXPECT_EQ((std::vector<std::string>(W::WaveNames.begin(), W::WaveNames.begin() + 6)),
            (std::vector<std::string>{"a", "b", "c", "Pulse", "Tri", "Sine"}));
  // Written back with one line end: a CR or LF inside a name becomes a space.
  W::WaveNames[46] = "41 Pad\rX\n";
  W::LoadWaves("W");
  std::ifstream in(W::WaveNamesPath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 81);
  W::LoadWaves("R");
  EXPECT_EQ(W::WaveNames[46], "41 Pad X ");
}

TEST_F(Waves, ADamagedNameFileIsToldKeptAsideAndTheBuiltInNamesTaken) {
  std::string random(300, '\0');
  std::uint32_t x = 7;
  for (char &c : random) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  struct Case { const char *what; std::string content; const char *reason; };
  std::string noLineEnd = random;
  std::replace(noLineEnd.begin(), noLineEnd.end(), '\n', '\x05');
  std::replace(noLineEnd.begin(), noLineEnd.end(), '\r', '\x05');
  for (const Case &c : std::vector<Case>{{"a NUL byte and no name", std::string("\n\0\n", 3), "its byte 2 is 00h"},
                                         {"random bytes", random, "it is not a text file"},
                                         {"random bytes without a line end", noLineEnd, "it is not a text file"}}) {
    W::WaveNames = {};
    WriteNames(c.content);
    W::LoadWaves("R");
    const std::string kept = W::WaveNamesPath() + ".bad";
    EXPECT_NE(W::NamesProblem.find("\"" + W::WaveNamesPath() + "\" could not be used: "), std::string::npos) << c.what;
    EXPECT_NE(W::NamesProblem.find(c.reason), std::string::npos) << W::NamesProblem;
    EXPECT_NE(W::NamesProblem.find("It was kept as \"" + kept + "\""), std::string::npos) << W::NamesProblem;
    EXPECT_EQ(W::WaveNames[38], "33 SEQUNTL") << c.what;
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), c.content);
    fs::remove(kept);
  }
  // A folder in the file's place cannot be read.
  fs::create_directories(W::WaveNamesPath());
  W::LoadWaves("R");
  EXPECT_NE(W::NamesProblem.find("it could not be read"), std::string::npos) << W::NamesProblem;
  // Letters outside ASCII are names, not damage; a DEL that an earlier
  // version wrote with a wave's name is a space.
  std::string names = "Fl\xC3\xB6te\n";
  for (int i = 1; i < 81; ++i) names += (i == 7 ? "n\x7F" : "n") + std::to_string(i) + "\n";
  fs::remove_all(W::WaveNamesPath());
  WriteNames(names);
  W::LoadWaves("R");
  EXPECT_EQ(W::NamesProblem, "");
  EXPECT_EQ(W::WaveNames[0], "Fl\xC3\xB6te");
  EXPECT_EQ(W::WaveNames[7], "n 7");
  EXPECT_EQ(W::WaveNames[80], "n80");
}

// A file with lines that hold bytes no name holds, or bytes after its 81
// lines, gives the names of its other lines, says what it left out and is
// kept aside byte for byte; the names are written whole at once, and the
// next start reads them without a word.
TEST_F(Waves, ANameFileReadInPartGivesItsWholeLinesAndIsKeptAside) {
  W::DefaultWTNames();
  std::string lines81;
  for (std::size_t i = 0; i <= 80; ++i) lines81 += (i < 70 ? "w" + std::to_string(i) : std::string()) + "\n";
  std::string random(1000, '\0');
  std::uint32_t x = 3;
  for (char &c : random) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  std::string flipped = lines81;
  flipped[flipped.find("w40")] ^= 0x60; // "w" becomes 17h
  const std::string file = "The wave-name file \"" + W::WaveNamesPath() + "\" ";
  const std::string kept = ". It was kept as \"" + W::WaveNamesPath() + ".bad\"; the wave-name list holds what could "
                           "be read from it.";
  const std::string builtIn = " The wave names it does not give are the built-in ones.";
  struct Case {
    const char *what;
    std::string content;
    std::vector<std::pair<std::size_t, std::string>> names;
    std::string problem;
  };
  const std::vector<Case> cases{
      {"1000 bytes after its 81 lines", lines81 + random, {{0, "w0"}, {69, "w69"}, {81, ""}},
       file + "holds more than the 81 lines the editor writes: the 1000 bytes after its 81 lines were left out" +
           kept},
      {"a bit flipped in line 41", flipped, {{39, "w39"}, {40, "35 Square 4"}, {41, "w41"}},
       file + "holds what the editor does not write: line 41 was left out, as it holds a byte that no name holds " +
           "(byte " +
           std::to_string(flipped.find('\x17') + 1) + " of the file, 17h)" + kept + builtIn},
      {"a NUL in line 2 of 3", std::string("OFF\nSaw\0\nSine\n", 14), {{0, "OFF"}, {1, "Saw"}, {2, "SSaw"}},
       file + "holds fewer than the 81 lines the editor writes: line 2 holds a byte that no name holds (byte 8 of the "
              "file, 00h), so it and what follows it were left out, as they may not stand where the editor writes "
              "them; it ends after line 3, so lines 4 to 81 are not in it" + kept + builtIn},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(W::WaveNamesPath() + ".bad");
    W::WaveNames = {};
    WriteNames(c.content);
    W::LoadWaves("R");
    for (const auto &[entry, text] : c.names) EXPECT_EQ(W::WaveNames[entry], text) << "entry " << entry;
    EXPECT_EQ(W::NamesProblem, c.problem);
    std::ifstream in(W::WaveNamesPath() + ".bad", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), c.content);
    const auto names = W::WaveNames;
    W::WaveNames = {};
    W::LoadWaves("R");
    EXPECT_EQ(W::NamesProblem, "");
    for (std::size_t i = 0; i <= 80; ++i) EXPECT_EQ(W::WaveNames[i], names[i]) << "entry " << i;
  }
}

TEST_F(Waves, EntriesThatAreNotWavetablesSayWhy) {
  Bytes high = Wave(40, "High");
  high[17] = 0x94;
  W::WaveSysexCol = {Wave(40, "Pad"), Dump(), Bytes{0xF0, 0x01, 0x31, 0x6A, 0xF7}, high};
  EXPECT_EQ(W::NotAWave(1), "");
  EXPECT_EQ(W::NotAWave(2), "is not a wavetable: it begins F0 01 31 02, a wavetable F0 01 31 6A");
  EXPECT_EQ(W::NotAWave(3), "is a wavetable too short to hold a slot and a name: it is 5 bytes long");
  EXPECT_EQ(W::NotAWave(4), "is not a whole wavetable: its byte 18 is 94h; data bytes must be below 80h");
}

TEST_F(Waves, ADamagedStoreIsKeptAsideAndNeverWrittenOver) {
  const Bytes good = Cat({Wave(32, "One", 120), Wave(33, "Two", 120)});
  Bytes high = good;
  high[20] = 0x94;
  const Bytes cut(good.begin(), good.end() - 1);
  std::uint32_t x = 11;
  Bytes random(400);
  for (auto &b : random) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  struct Case { const char *what; Bytes store; const char *reason; };
  for (const Case &c : std::vector<Case>{{"its one message cut short", Bytes(cut.begin() + 137, cut.end()),
                                          "message 1 in it is not a whole system-exclusive message: it does not end with F7"},
                                         {"no message", Bytes(200, 0x41), "it holds no system-exclusive message"},
                                         {"no whole message after bytes that are none",
                                          Cat({Bytes{0x0A}, Bytes(cut.begin() + 137, cut.end())}),
                                          "no system-exclusive message in it is whole (the first, from its byte 2: it "
                                          "does not end with F7)"},
                                         {"random bytes", random, "could not be used"}}) {
    W::Reset();
    ASSERT_TRUE(NewRejModule::Save_PREFER(W::kStoreName, c.store));
    const std::string told = W::PreLoad_Lib();
    EXPECT_NE(told.find(c.reason), std::string::npos) << c.what << ": " << told;
    EXPECT_NE(told.find("It was kept as \"" + Store().string() + ".bad\", and the list starts empty."), std::string::npos)
        << told;
    EXPECT_TRUE(W::WaveSysexCol.empty());
    EXPECT_EQ(NewRejModule::Load_PREFER(std::string(W::kStoreName) + ".bad"), c.store) << c.what;
    fs::remove(Store().string() + ".bad");
  }
  // Every name aside taken: the store stays in place and the quit leaves it.
  high = Bytes(cut.begin() + 137, cut.end());
  ASSERT_TRUE(NewRejModule::Save_PREFER(W::kStoreName, high));
  std::ofstream(Store().string() + ".bad");
  for (int i = 1; i < 1000; ++i) std::ofstream(Store().string() + ".bad" + std::to_string(i));
  W::Reset();
  EXPECT_NE(W::PreLoad_Lib().find("could not be set aside either, so it will not be written over"), std::string::npos);
  W::WaveSysexCol = {Wave(40, "New")};
  std::string left;
  EXPECT_TRUE(W::PreSave_Lib(&left));
  const fs::path beside = dir / "Brennicolde" / "Vez3wavlib kept.vez3wt";
  EXPECT_EQ(left, "it could not be read in this run, so it was not written over; this run's wavetables were saved as \"" +
                      beside.string() + "\"");
  EXPECT_EQ(NewRejModule::Load_PREFER(W::kStoreName), high);
  EXPECT_EQ(NewRejModule::Load_PREFER("Vez3wavlib kept.vez3wt"), Wave(40, "New"));
}

// A store whose messages are followed by what is none, or by a message cut
// short or damaged, gives the whole messages before it; one with bytes (or a
// damaged message) before or among its messages gives those before them and
// those that run back to back to its end after them. The rest is told, the
// store kept aside byte for byte, and what the quit then writes the next
// start reads back without a word.
TEST_F(Waves, AStoreReadInPartGivesItsWholeMessagesAndKeepsTheRest) {
  const Bytes one = Wave(32, "One", 120), two = Wave(33, "Two", 120), tiny{0xF0, 0x01, 0x31, 0x6A, 0xF7};
  Bytes damaged = two;
  damaged[20] = 0x94;
  Bytes junk(100, 0x11);
  junk[40] = 0xF0; // a run from an F0 that is no message
  const std::string after = "holds bytes after its last whole message: ",
                    notWhole = ", as the message that begins there is not whole: its byte 21 is 94h; data bytes "
                               "must be below 80h";
  struct Case { const char *what; Bytes store; std::vector<Bytes> taken; std::string said; };
  for (const Case &c : std::vector<Case>{
           {"1000 bytes after its last message", Cat({one, tiny, Bytes(1000, 'x')}), {one, tiny},
            after + "the 1000 bytes after its last whole message were left out"},
           {"one byte after it", Cat({one, Bytes{0x0A}}), {one}, after + "the byte after its last whole message was left out"},
           {"its last message cut short", Cat({one, Bytes(two.begin(), two.end() - 1)}), {one},
            after + "the 136 bytes from its message 2 on were left out, as message 2 is not whole: it does not end with F7"},
           {"a damaged message after the whole ones", Cat({one, tiny, damaged}), {one, tiny},
            after + "the 137 bytes from its message 3 on were left out, as message 3 is not whole: its byte 21 is 94h; "
                    "data bytes must be below 80h"},
           {"100 bytes before its messages, an F0 among them", Cat({junk, one, two}), {one, two},
            "holds bytes before its messages: the 100 bytes before its first whole message were left out"},
           {"a damaged first message", Cat({damaged, one}), {one},
            "holds bytes before its messages: the 137 bytes before its first whole message were left out" + notWhole},
           {"a damaged message between whole ones", Cat({one, damaged, tiny}), {one, tiny},
            "holds bytes among its messages: the 137 bytes between its messages 1 and 2 were left out" + notWhole},
           {"bytes before and after its messages", Cat({junk, one, tiny, junk}), {one, tiny},
            "holds bytes before and after its messages: the 100 bytes before its first whole message were left out; "
            "the 100 bytes after its last whole message were left out"}}) {
    SCOPED_TRACE(c.what);
    W::Reset();
    ASSERT_TRUE(NewRejModule::Save_PREFER(W::kStoreName, c.store));
    EXPECT_EQ(W::PreLoad_Lib(), "The wavetable store \"" + Store().string() + "\" " + c.said + ". It was kept as \"" +
                                    Store().string() + ".bad\"; the list holds what could be read from it.");
    EXPECT_EQ(W::WaveSysexCol, c.taken);
    EXPECT_EQ(NewRejModule::Load_PREFER(std::string(W::kStoreName) + ".bad"), c.store);
    EXPECT_TRUE(W::PreSave_Lib());
    const Bytes written = NewRejModule::Load_PREFER(W::kStoreName);
    W::Reset();
    EXPECT_EQ(W::PreLoad_Lib(), "");
    EXPECT_EQ(W::WaveSysexCol, c.taken);
    EXPECT_EQ(W::Save_Wave_Templates(), written);
    fs::remove(Store().string() + ".bad");
  }
  // One that cannot be set aside stays as it is at the quit, and this run's
  // list is kept beside it.
  const Bytes partly = Cat({one, Bytes(1000, 'x')});
  ASSERT_TRUE(NewRejModule::Save_PREFER(W::kStoreName, partly));
  for (int i = 0; i < 1000; ++i) std::ofstream(Store().string() + ".bad" + (i ? std::to_string(i) : ""));
  W::Reset();
  EXPECT_NE(W::PreLoad_Lib().find("It could not be set aside, so it will not be written over; the list holds what "
                                  "could be read from it."),
            std::string::npos);
  W::WaveSysexCol.push_back(two);
  std::string left;
  EXPECT_TRUE(W::PreSave_Lib(&left));
  EXPECT_EQ(left, "it was read only in part in this run, so it was not written over; this run's wavetables were saved "
                  "as \"" + (dir / "Brennicolde" / "Vez3wavlib kept.vez3wt").string() + "\"");
  EXPECT_EQ(NewRejModule::Load_PREFER(W::kStoreName), partly);
  EXPECT_EQ(NewRejModule::Load_PREFER("Vez3wavlib kept.vez3wt"), Cat({one, two}));
}

// ------------------------------------------------------------------ generated files
// Generated, seeded round trips of the wavetable store and the wavetable
// files (".vez3wt") that Save Wavetables writes and Load Wavetables reads:
// lists of whole messages, wavetables of any length with names of any 7-bit
// bytes beside other system-exclusive messages, empty and full, written by
// the editor's writer and read back by the store's reading at the next start
// and by the loader: every message the same, nothing said. Then the written
// store cut at every message boundary and inside messages, and with random
// bytes (an F0 among them) before, between and after its messages: what the
// start takes is every whole message where it stands, the store is told
// whenever it is not taken whole, in words that say what it holds, and kept
// aside byte for byte, and what the quit then writes reads back without a
// word; the loader takes such a file whole or not at all. The seed is printed
// with every failure (VEZ3_SEED sets it).
namespace {

using generated::Between;
std::uint32_t FirstSeed() { return generated::FirstSeed(6464u); }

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

class GeneratedWaveFiles : public Waves {
protected:
  // The quit's write of the list and the next start's reading: the same list, nothing said.
  void ReadsBack(const std::vector<Bytes> &list) {
    W::WaveSysexCol = list;
    W::EmptiedThisRun = true;
    ASSERT_TRUE(W::PreSave_Lib());
    W::Reset();
    EXPECT_EQ(W::PreLoad_Lib(), "");
    EXPECT_EQ(W::WaveSysexCol, list);
  }

  // `whole`: the messages that stand whole in it; `how`: what the store's
  // words say it is, when they take any.
  void CheckPlanted(const Bytes &planted, const std::vector<Bytes> &whole, const std::string &how) {
    W::Reset();
    fs::remove_all(dir / "Brennicolde");
    ASSERT_TRUE(NewRejModule::Save_PREFER(W::kStoreName, planted));
    const std::string told = W::PreLoad_Lib();
    const std::vector<Bytes> taken = W::WaveSysexCol;
    EXPECT_EQ(taken, whole);
    EXPECT_EQ(told.find("cut short or damaged"), std::string::npos) << told;
    if (told.empty()) {
      EXPECT_EQ(Joined(taken), planted);
    } else {
      EXPECT_EQ(NewRejModule::Load_PREFER(std::string(W::kStoreName) + ".bad"), planted);
      if (!taken.empty()) {
        EXPECT_NE(told.find("\" " + how + ": "), std::string::npos) << told;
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


} // namespace

TEST_F(GeneratedWaveFiles, WhatTheEditorWritesReadsBackWithEveryMessage) {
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

TEST_F(GeneratedWaveFiles, ACutOrAddedToStoreGivesItsWholeMessagesWhereTheyStand) {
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
      CheckPlanted(Bytes(written.begin(), written.begin() + std::ptrdiff_t(at)),
                   std::vector<Bytes>(list.begin(), list.begin() + std::ptrdiff_t(k)),
                   "holds bytes after its last whole message");
    }
  }
  for (std::size_t k = 0; k < boundaries.size(); ++k)
    for (const int count : {1, 50, 300}) {
      const std::size_t at = boundaries[k];
      SCOPED_TRACE(std::to_string(count) + " random bytes at " + std::to_string(at));
      // Bytes that are no message, with an F0 among them (but no F7: none
      // of them ends a message of its own).
      Bytes junk = generated::RandomBytes(rng, static_cast<std::size_t>(count));
      std::replace(junk.begin(), junk.end(), std::uint8_t{0xF7}, std::uint8_t{0x00});
      if (count > 1) junk[junk.size() / 2] = 0xF0;
      Bytes planted = written;
      planted.insert(planted.begin() + std::ptrdiff_t(at), junk.begin(), junk.end());
      CheckPlanted(planted, list,
                   k == 0                       ? "holds bytes before its messages"
                   : k + 1 == boundaries.size() ? "holds bytes after its last whole message"
                                                : "holds bytes among its messages");
    }
}
