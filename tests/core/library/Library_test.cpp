// The program library: its store, its file and autosave, the copy and drag
// buffers with their paste and drop questions, and the snapshots list.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/banks/NewLibrary_Module.h"
#include "core/files/NewRejModule.h"
#include "core/library/Library_Class.h"
#include "core/library/QSnapShots.h"
#include "core/menus/ModPop.h"
#include "core/midi/TransportFixture.h"
#include "core/model/ReceiveDumps.h"
#include "support/ProgramImages.h"

using namespace vez3;
using fixture::Pattern;
using fixture::Program;
using Int = std::int64_t;
namespace NL = NewLibrary_Module;

namespace {

// A program as the synthesizer sends one (every ranged value in its range),
// named, under a category byte.
Bytes Record(int seed, const std::string &name, int category = 0) {
  Bytes b = sim::ValuesInRange(Pattern(seed), seed);
  const std::string padded = (name + std::string(20, ' ')).substr(0, 20);
  std::copy(padded.begin(), padded.end(), b.begin() + P3_program::kNameOffset);
  b[P3_program::kCategory] = static_cast<std::uint8_t>(category);
  return b;
}

P3_program Prog(const Bytes &b) {
  P3_program p;
  p.SetData(b);
  return p;
}

std::string Text(const Bytes &b) { return std::string(b.begin(), b.end()); }
Bytes FromText(const std::string &s) { return Bytes(s.begin(), s.end()); }
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class LibraryTest : public fixture::TransportTest {
protected:
  std::filesystem::path home;

  void SetUp() override {
    TransportTest::SetUp();
    NL::Reset();
    Program_Module::Reset();
    Library_Module::Reset();
    home = std::filesystem::temp_directory_path() / ("vez3-lib-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    NewRejModule::SetPreferencesFolder(home.string());
  }
  void TearDown() override {
    Library_Module::Reset();
    NewRejModule::Reset();
    std::filesystem::remove_all(home);
    TransportTest::TearDown();
  }
  std::filesystem::path Autosave() const { return std::filesystem::path(NewRejModule::PREFER_FOLDER()) / "vez3_lib.ini"; }
  void WriteAutosave(const Bytes &b) const {
    std::filesystem::create_directories(Autosave().parent_path());
    std::ofstream(Autosave(), std::ios::binary).write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
  }
};

} // namespace

// ---- the store --------------------------------------------------------------------------

TEST_F(LibraryTest, NewLibraryHasDefaultNamesAndEmptySlots) {
  Library_Class lib(false);
  EXPECT_FALSE(lib.hasData());
  EXPECT_EQ(lib.Cat_Label[0], "- Not Assigned -");
  EXPECT_EQ(lib.Cat_Label[25], "Arpeggiator");
  for (Int c = 0; c < 31; ++c) EXPECT_EQ(lib.getCatSize(c), 0);
  for (Int c = 26; c < 31; ++c) EXPECT_EQ(lib.Cat_Label[c], "");
}

TEST_F(LibraryTest, AddItemFilesACopyWithItsSlotAndLeavesTheCallersBlock) {
  Library_Class lib(false);
  const Bytes mine = Record(1, "One", 5);
  EXPECT_TRUE(lib.AddItem(mine, 12));
  EXPECT_EQ(mine[P3_program::kCategory], 5);
  EXPECT_EQ(lib.get_Cat(12, 0), 12);
  // Out of range slots and records of other sizes file nothing.
  EXPECT_FALSE(lib.AddItem(mine, -1));
  EXPECT_FALSE(lib.AddItem(mine, 31));
  EXPECT_FALSE(lib.AddItem(Bytes(4095, 1), 3));
  EXPECT_FALSE(lib.AddItem(Bytes(4097, 1), 3));
  EXPECT_EQ(lib.getCatSize(3), 0);
  // Slots 26 to 30 hold records but do not count as data.
  lib.ClearAll();
  lib.AddItem(mine, 27);
  EXPECT_FALSE(lib.hasData());
  EXPECT_EQ(lib.getCatSize(27), 1);
}

TEST_F(LibraryTest, RecordsKeepTheirOrderAndDeleteSkipsRepeatsAndMisses) {
  Library_Class lib(false);
  for (int i = 0; i < 4; ++i) lib.AddItem(Record(i, "R" + std::to_string(i)), 3);
  EXPECT_EQ(lib.get_Name(3, 2), "R2                  ");
  EXPECT_TRUE(lib.getItem(4, 3).empty());
  EXPECT_TRUE(lib.getItem(-1, 3).empty());
  lib.DeleteItemS({}, 3);
  EXPECT_EQ(lib.getCatSize(3), 4);
  lib.DeleteItemS({2, 0, 2, 9}, 3);
  ASSERT_EQ(lib.getCatSize(3), 2);
  EXPECT_EQ(lib.get_Name(3, 0), "R1                  ");
  EXPECT_EQ(lib.get_Name(3, 1), "R3                  ");
}

TEST_F(LibraryTest, RecordReadingsAndMissingRecords) {
  Library_Class lib(false);
  Bytes r = Record(2, "");
  const std::string name = "Abc";
  std::fill(r.begin() + 321, r.begin() + 341, 0);
  std::copy(name.begin(), name.end(), r.begin() + 321);
  r[330] = 25;
  r[P3_program::kTempo] = 30;
  r[P3_program::kArpOn] = 1;
  lib.AddItem(r, 4);
  std::string expected = "Abc" + std::string(17, ' ');
  expected[9] = 25;
  EXPECT_EQ(lib.get_Name(4, 0), expected);
  EXPECT_EQ(lib.getItem(0, 4)[325], 32); // the stored record was cleaned
  EXPECT_EQ(lib.get_BPM(4, 0), "BPM 30");
  EXPECT_TRUE(lib.getPar_Arp(4, 0));
  // Missing records, and slots outside 0-30.
  for (const auto &[c, i] : std::vector<std::pair<Int, Int>>{{4, 1}, {5, 0}, {-1, 0}, {31, 0}}) {
    EXPECT_EQ(lib.get_Name(c, i), "");
    EXPECT_EQ(lib.get_BPM(c, i), "");
    EXPECT_EQ(lib.get_Cat(c, i), 0);
    EXPECT_FALSE(lib.getPar_Arp(c, i));
    lib.set_Name(c, i, "x"); // nothing happens
  }
  lib.set_Name(4, 0, std::string(25, 'Z'));
  EXPECT_EQ(lib.get_Name(4, 0), std::string(20, 'Z'));
  lib.set_Name(4, 0, "");
  EXPECT_EQ(lib.get_Name(4, 0), std::string(20, ' '));
  lib.Cat_Label[4] = "Mine";
  lib.ClearAll();
  EXPECT_EQ(lib.getCatSize(4), 0);
  EXPECT_EQ(lib.Cat_Label[4], "Mine");
}

TEST_F(LibraryTest, SendItemSendsOnlyWholeRecords) {
  Library_Class lib(false);
  lib.AddItem(Record(3, "Sent"), 1);
  lib.SEND_Item(1, 1);
  EXPECT_TRUE(sent.empty());
  lib.SEND_Item(0, 1);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(AllSent().size(), 4693u);
}

// ---- the file --------------------------------------------------------------------------------

TEST_F(LibraryTest, WriterIsByteExact) {
  Library_Class lib(false);
  EXPECT_EQ(lib.file_Collect().size(), 536u);
  const Bytes r = Record(4, "Rec", 2);
  lib.AddItem(r, 2);
  const Bytes file = lib.file_Collect();
  ASSERT_EQ(file.size(), 4632u);
  EXPECT_EQ(Text(Bytes(file.begin(), file.begin() + 13)), "VEZ 3   Libr>");
  EXPECT_TRUE(std::equal(r.begin(), r.end(), file.begin() + 13));
  EXPECT_EQ(Text(Bytes(file.begin() + 4109, file.begin() + 4122)), "<VEZ 3   Libr");
  const std::string names = Text(Bytes(file.begin() + 4122, file.end()));
  EXPECT_EQ(names.substr(0, 36), "CATEGORY00- Not Assigned -CATEGORY01");
  EXPECT_EQ(names.substr(names.size() - 71), "CATEGORY25ArpeggiatorCATEGORY26CATEGORY27CATEGORY28CATEGORY29CATEGORY30");
  EXPECT_EQ(lib.cat_FormatHeader(4), "CATEGORY04Soft Lead");
  EXPECT_EQ(lib.cat_FormatHeader(12), "CATEGORY12Brass");
}

TEST_F(LibraryTest, RoundTripKeepsRecordsSlotsAndNames) {
  Library_Class a(false);
  a.AddItem(Record(1, "A"), 0);
  a.AddItem(Record(2, "B"), 7);
  a.AddItem(Record(3, "C"), 7);
  a.AddItem(Record(4, "D"), 28);
  a.Cat_Label[3] = "Warm Strings";
  a.Cat_Label[28] = "Hidden";
  Library_Class b(false);
  ASSERT_TRUE(b.file_Load(a.file_Collect()));
  EXPECT_EQ(b.DATAS, a.DATAS);
  EXPECT_EQ(b.Cat_Label[3], "Warm Strings");
  EXPECT_EQ(b.Cat_Label[28], ""); // names of 26-30 are never loaded
  // Loading again appends.
  ASSERT_TRUE(b.file_Load(a.file_Collect()));
  EXPECT_EQ(b.getCatSize(7), 4);

  // Read from a file in pieces: more records than one piece holds, in no
  // order of slots, one with a category byte above 30; the same store as
  // reading the data whole, and the same through the autosave.
  Bytes mixed = FromText(Library_Module::kOpen);
  for (int i = 0; i < 150; ++i) {
    const Bytes r = Record(i, "M" + std::to_string(i), i == 77 ? 40 : (i * 7) % 31);
    mixed.insert(mixed.end(), r.begin(), r.end());
  }
  const Bytes tail = FromText(std::string(Library_Module::kClose) + a.cat_getCategories());
  mixed.insert(mixed.end(), tail.begin(), tail.end());
  Library_Class whole(false);
  ASSERT_TRUE(whole.file_Load(mixed));
  WriteAutosave(mixed);
  Library_Class pieces(false);
  EXPECT_EQ(pieces.file_Read(Autosave().string()), "");
  EXPECT_EQ(pieces.DATAS, whole.DATAS);
  EXPECT_EQ(pieces.Cat_Label, whole.Cat_Label);
  EXPECT_EQ(pieces.get_Cat(0, 11), 0); // record 77 filed in slot 0
  ASSERT_TRUE(pieces.PreSave_Lib());
  // At start-up only the names are read; the records when first needed.
  Library_Class restarted(true);
  EXPECT_EQ(restarted.Cat_Label[3], "Warm Strings");
  EXPECT_TRUE(restarted.Pending());
  restarted.Ready();
  EXPECT_FALSE(restarted.Pending());
  EXPECT_EQ(restarted.DATAS, whole.DATAS);
}

// Every way a record enters the library (added, loaded from data, read from
// a file, the autosave among them) leaves its name bytes below 20 as spaces;
// reading a name never changes the record.
TEST_F(LibraryTest, RecordsEnterWithTheirNamesCleaned) {
  Bytes record = Record(3, "Ab", 7);
  const std::uint8_t odd[] = {0x00, 0x13, 0x14, 0x1F, 0x7F, 0x80, 0xFF};
  std::copy(std::begin(odd), std::end(odd), record.begin() + P3_program::kNameOffset + 2);
  Bytes cleaned = record;
  cleaned[P3_program::kNameOffset + 2] = cleaned[P3_program::kNameOffset + 3] = ' ';
  Library_Class source(false);
  source.DATAS[7] = record; // as a file of another program holds it
  const Bytes file = source.file_Collect();
  WriteAutosave(file);
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Library_Class lib(false);
    const bool taken = way == 0   ? lib.AddItem(record, 7)
                       : way == 1 ? lib.file_Load(file)
                                  : lib.file_Read(Autosave().string()).empty();
    ASSERT_TRUE(taken);
    EXPECT_EQ(lib.DATAS[7], cleaned);
    EXPECT_EQ(lib.get_Name(7, 0), std::string(cleaned.begin() + 321, cleaned.begin() + 341));
  }
  // A name byte below 20 that reached the store otherwise reads as a space and stays.
  Library_Class lib(false);
  lib.DATAS[7] = record;
  EXPECT_EQ(lib.get_Name(7, 0), std::string(cleaned.begin() + 321, cleaned.begin() + 341));
  EXPECT_EQ(lib.DATAS[7], record);
}

TEST_F(LibraryTest, LoaderCases) {
  const std::string open = "VEZ 3   Libr>", close = "<VEZ 3   Libr";
  struct Case {
    const char *what;
    Bytes data;
    bool ok;
    Int records;             // in all slots
    Int fromAutosave = -1;   // what the autosave's reading takes, where a load refuses it
  };
  Bytes inner = Record(9, "Inner", 1);
  const std::string spell = close;
  std::copy(spell.begin(), spell.end(), inner.begin() + 1000); // a record that spells the closer
  Bytes high = Record(8, "High", 200);
  Bytes cut = Join({FromText(open), Record(1, "a"), Record(2, "b"), FromText(close), FromText("CATEGORY00XCATEGORY30")});
  Bytes longer = cut;
  cut.erase(cut.begin() + 5000);             // one byte cut inside the second record
  longer.insert(longer.begin() + 5000, 0x11); // one byte more inside it
  const std::vector<Case> cases = {
      {"two records and their names", Join({FromText(open), Record(1, "a"), Record(2, "b"), FromText(close), FromText("CATEGORY00XCATEGORY30")}), true, 2},
      // Its records from the start, which read as programs, the 100 bytes after them left out.
      {"three records and 100 stray bytes", Join({FromText(open), Record(1, "a"), Record(2, "b"), Record(3, "c"), Bytes(100, 7), FromText(close)}), false, 0, 3},
      {"one byte cut inside a record", cut, false, 0},
      {"one byte more inside a record", longer, false, 0},
      {"no closing marker", Join({FromText(open), Record(1, "a")}), false, 0},
      {"no opening marker", Join({Record(1, "a"), FromText(close)}), false, 0},
      {"closer before opener", Join({FromText(close), Record(1, "a"), FromText(open)}), false, 0},
      {"less than one record", Join({FromText(open), Bytes(4095, 1), FromText(close)}), false, 0},
      {"no record", Join({FromText(open), FromText(close)}), false, 0},
      {"closer spelled inside a record", Join({FromText(open), inner, FromText(close), FromText("CATEGORY00XCATEGORY30")}), true, 1},
      {"a record that begins with the closer", Join({FromText(open), Record(1, "a"), FromText(close), Bytes(4083, 3), FromText(close)}), true, 2},
      {"empty", {}, false, 0},
  };
  const auto total = [](const Library_Class &lib) {
    Int n = 0;
    for (Int s = 0; s < 31; ++s) n += lib.getCatSize(s);
    return n;
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Library_Class lib(false);
    lib.Cat_Label[2] = "Kept";
    std::string why;
    EXPECT_EQ(lib.file_Load(c.data, &why), c.ok);
    EXPECT_EQ(why.empty(), c.ok);
    EXPECT_EQ(total(lib), c.records);
    // Refused, or loaded without a name block for slot 2: the user's name stays.
    EXPECT_EQ(lib.Cat_Label[2], "Kept");
    // The same data read from a file, as the autosave is: the same rule; a
    // library without records is read there too (for its names), and one cut
    // short inside its records gives those that are whole.
    WriteAutosave(c.data);
    Library_Class fromFile(false);
    fromFile.AddItem(Record(5, "Before"), 9);
    fromFile.Cat_Label[2] = "Kept";
    const bool noRecord = c.what == std::string("no record"), cutShort = c.what == std::string("no closing marker");
    EXPECT_EQ(fromFile.file_Read(Autosave().string()).empty(), c.ok || noRecord || cutShort || c.fromAutosave > 0);
    EXPECT_EQ(total(fromFile), (cutShort ? 1 : c.fromAutosave > 0 ? c.fromAutosave : c.records) + 1);
    EXPECT_EQ(fromFile.get_Name(9, 0), "Before              ");
    if (c.ok) {
      EXPECT_EQ(fromFile.DATAS[1], lib.DATAS[1]);
      EXPECT_EQ(fromFile.DATAS[0], lib.DATAS[0]);
    }
    EXPECT_EQ(fromFile.Cat_Label[2], "Kept");
  }
  // A category byte above 30 goes to slot 0, filed as 0.
  Library_Class lib(false);
  ASSERT_TRUE(lib.file_Load(Join({FromText(open), Record(1, "a", 4), high, FromText(close)})));
  EXPECT_EQ(lib.getCatSize(0), 1);
  EXPECT_EQ(lib.get_Cat(0, 0), 0);
  EXPECT_EQ(lib.get_Name(0, 0), "High                ");
  // One record that does not read as a program: the file holds no programs.
  std::string why;
  EXPECT_FALSE(lib.file_Load(Join({FromText(open), high, FromText(close)}), &why));
  EXPECT_EQ(why, "it holds no programs: none of its 1 record reads as a program");
  EXPECT_EQ(lib.getCatSize(0), 1);
}

// A library file's name blocks end as the editor writes them, with the
// block of slot 30 and its empty name: a file one byte short of that, or
// with bytes after it, is refused whole by the user's Load and Import; one
// without name blocks, or written by the editor, is taken.
TEST_F(LibraryTest, LoadTakesNamesOnlyEndingWhereTheEditorEndsThem) {
  Library_Class written(false);
  written.AddItem(Record(1, "a"), 1);
  written.Cat_Label[4] = "My Leads";
  const Bytes whole = written.file_Collect();
  Bytes after = whole;
  after.push_back('x');
  const std::string open = "VEZ 3   Libr>", close = "<VEZ 3   Libr";
  Bytes bare = FromText(open);
  const Bytes record = Record(1, "a", 1);
  bare.insert(bare.end(), record.begin(), record.end());
  const Bytes closing = FromText(close);
  bare.insert(bare.end(), closing.begin(), closing.end());
  const struct {
    const char *what;
    Bytes data;
    std::string why;
  } cases[] = {
      {"as written", whole, ""},
      {"no name blocks", bare, ""},
      {"one byte short", Bytes(whole.begin(), whole.end() - 1),
       "its category names end before \"CATEGORY30\", the last of them, so it is cut short"},
      {"one byte after", after, "it holds 1 byte after \"CATEGORY30\", where a library file ends"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Library_Class lib(false);
    std::string why;
    EXPECT_EQ(lib.file_Load(c.data, &why), c.why.empty());
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(lib.getCatSize(1), c.why.empty() ? 1 : 0);
    EXPECT_EQ(lib.Cat_Label[4], c.why.empty() && c.data == whole ? "My Leads" : "Soft Lead");
  }
}

TEST_F(LibraryTest, NamesFromTheFile) {
  Library_Class a(false);
  a.AddItem(Record(1, "A"), 1);
  a.Cat_Label[1] = "";
  a.Cat_Label[5] = "Leads";
  a.Cat_Label[25] = "Arps";
  Library_Class b(false);
  ASSERT_TRUE(b.file_Load(a.file_Collect()));
  EXPECT_EQ(b.Cat_Label[1], "Keys"); // an empty name gives the default
  EXPECT_EQ(b.Cat_Label[5], "Leads");
  EXPECT_EQ(b.Cat_Label[25], "Arps");
  // A section too short to be put back behind its marker: slot 0 is missing its marker.
  b.CAT_DATA = FromText("NameCATEGORY01Keys2CATEGORY02");
  EXPECT_EQ(b.get_CategoryName(0), "- Not Assigned -");
  EXPECT_EQ(b.get_CategoryName(1), "Keys2");
  EXPECT_EQ(b.get_CategoryName(2), "Organs");

  // A foreign file whose name for slot 3 holds slot 7's marker: slot 3 takes
  // its default name, and the names survive a save and a load unchanged.
  a.Cat_Label[3] = "SdCATEGORY07trings";
  Library_Class c(false);
  ASSERT_TRUE(c.file_Load(a.file_Collect()));
  EXPECT_EQ(c.Cat_Label[3], NewLibrary_Module::Default_Category(3));
  Library_Class d(false);
  ASSERT_TRUE(d.file_Load(c.file_Collect()));
  EXPECT_EQ(d.Cat_Label, c.Cat_Label);
}

TEST_F(LibraryTest, SaveNeedsAThousandBytesAndUsesTheDialog) {
  Library_Class lib(false);
  int dialogs = 0;
  std::string title;
  libraryServices().SaveLibraryAs = [&](const Bytes &data, const std::string &t) {
    ++dialogs;
    title = t;
    return data.size() == 4632u;
  };
  EXPECT_FALSE(lib.file_Save_Library_As(""));
  EXPECT_EQ(messages, std::vector<std::string>{"Nothing to save."});
  EXPECT_EQ(dialogs, 0);
  lib.AddItem(Record(1, "A"), 2);
  EXPECT_TRUE(lib.file_Save_Library_As(""));
  EXPECT_EQ(title, "Save VEZ 3 Program Library");
}

TEST_F(LibraryTest, AutosaveAcrossQuitAndRestart) {
  {
    Library_Class lib(true);
    lib.Cat_Label[4] = "Named";
    ASSERT_TRUE(lib.PreSave_Lib());
  }
  EXPECT_EQ(std::filesystem::file_size(Autosave()), 536u - 4); // "Named" is 4 bytes shorter than "Soft Lead"
  {
    Library_Class lib(true); // no records: the user's names come back all the same
    EXPECT_EQ(lib.Cat_Label[4], "Named");
    lib.AddItem(Record(1, "Kept"), 4);
    lib.Cat_Label[5] = "Also";
    ASSERT_TRUE(lib.PreSave_Lib());
  }
  Library_Class lib(true);
  EXPECT_EQ(lib.Cat_Label[4], "Named");
  EXPECT_EQ(lib.Cat_Label[5], "Also");
  EXPECT_EQ(lib.get_Name(4, 0), "Kept                ");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(lib.LoadReport, "");
}

TEST_F(LibraryTest, AnEmptyAutosaveIsIgnoredAndADamagedOneIsKeptAside) {
  Library_Class a(false);
  a.AddItem(Record(1, "A"), 2);
  a.AddItem(Record(2, "B"), 3);
  const Bytes whole = a.file_Collect();
  // An empty file holds nothing of anyone's: no message.
  WriteAutosave(Bytes());
  EXPECT_EQ(Library_Class(true).getCatSize(2), 0);
  EXPECT_EQ(Library_Class(true).LoadReport, "");
  // 99 bytes with the markers are no library the editor writes (it writes the
  // category names too) and, like every damaged one, whatever its length, are
  // reported with the reason, moved aside under a name of their own, and never
  // written over by the quit's save.
  Bytes shortOne = FromText("VEZ 3   Libr>");
  shortOne.resize(86, ' ');
  const std::string c = "<VEZ 3   Libr";
  shortOne.insert(shortOne.end(), c.begin(), c.end());
  ASSERT_EQ(shortOne.size(), 99u);
  Bytes noOpener = whole;
  noOpener.erase(noOpener.begin(), noOpener.begin() + 13);
  const auto notWhole = [](int n) {
    return "the " + std::to_string(n) +
           " bytes between \"VEZ 3   Libr>\" and \"<VEZ 3   Libr\" are not a whole number of 4096-byte programs";
  };
  struct Case {
    const char *what;
    Bytes data;
    std::string reason, kept;
  };
  const std::vector<Case> cases = {
      {"99 bytes", shortOne, notWhole(73), "vez3_lib.ini.bad"},
      {"50 bytes of text", FromText(std::string(50, 'x')), "it is not a Vez 3 program library", "vez3_lib.ini.bad1"},
      {"no opening marker", noOpener,
       "it ends as a library file ends, but \"VEZ 3   Libr>\" stands neither at its start nor a whole number of "
       "4096-byte programs before \"<VEZ 3   Libr\"",
       "vez3_lib.ini.bad2"},
      {"cut short before its first whole program", Bytes(whole.begin(), whole.begin() + 13 + 4095),
       "it ends before its first whole program, without \"<VEZ 3   Libr\", so it is cut short", "vez3_lib.ini.bad3"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    WriteAutosave(k.data);
    Library_Class lib(true);
    EXPECT_EQ(lib.getCatSize(2) + lib.getCatSize(3) + lib.getCatSize(0), 0);
    const auto kept = Autosave().parent_path() / k.kept;
    EXPECT_EQ(lib.LoadReport, Library_Module::DamagedText(Autosave().string(), k.reason, kept.string()));
    ASSERT_TRUE(std::filesystem::exists(kept));
    EXPECT_TRUE(lib.PreSave_Lib());
    std::ifstream in(kept, std::ios::binary);
    const Bytes back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, k.data); // byte for byte, earlier kept copies too
  }
  EXPECT_EQ(Library_Module::DamagedText("/d/vez3_lib.ini", "why", "/d/vez3_lib.ini.bad"),
            "The program library \"/d/vez3_lib.ini\" could not be used: why. It was kept as "
            "\"/d/vez3_lib.ini.bad\", and the library starts empty.");
}

// An autosave cut short inside its programs gives its whole programs, one
// with bytes before or after what the editor writes gives its programs; each
// says what it is and what was left out and is kept aside byte for byte. The
// quit writes the library, which the next start reads without a word.
TEST_F(LibraryTest, AnAutosaveReadInPartGivesItsWholeProgramsAndIsKeptAside) {
  Library_Class a(false);
  a.AddItem(Record(1, "A"), 2);
  a.AddItem(Record(2, "B"), 3);
  a.Cat_Label[4] = "Named";
  const Bytes whole = a.file_Collect();
  const std::string path = Autosave().string();
  const std::string ends = "is cut short: it ends after ", without = ", without \"<VEZ 3   Libr\" or its category names";
  // A byte cut or added inside its second program: its records from the
  // start, which read as programs, and what is not a whole record left out.
  Bytes cutInside = whole, longer = whole;
  cutInside.erase(cutInside.begin() + 5000);
  longer.insert(longer.begin() + 5000, 0x42);
  const auto notWhole = [](int n) {
    return "holds programs that do not end at a whole 4096-byte record: the " + std::to_string(n) +
           " bytes between \"VEZ 3   Libr>\" and \"<VEZ 3   Libr\" are not a whole number of 4096-byte programs; ";
  };
  struct Case {
    const char *what;
    Bytes data;
    std::string told;
    int programs;
    bool names; // its category names read
  } cases[] = {
      {"cut inside its second program", Bytes(whole.begin(), whole.begin() + 13 + 4096 + 1000),
       ends + "one whole program" + without +
           "; the 1000 bytes after them, not a whole 4096-byte record, were left out",
       1, false},
      {"cut after its second program", Bytes(whole.begin(), whole.begin() + 13 + 2 * 4096), ends + "2 whole programs" + without,
       2, false},
      {"1000 bytes before it", Join({Bytes(1000, 0x41), whole}),
       "holds bytes before its programs: the 1000 bytes before \"VEZ 3   Libr>\", where a library file begins, were "
       "left out",
       2, true},
      {"1000 bytes after it", Join({whole, Bytes(1000, 0x41)}),
       "holds bytes after its end: it holds 1000 bytes after \"CATEGORY30\", where a library file ends", 2, true},
      {"one byte cut inside its second program", cutInside,
       notWhole(8191) + "the 4095 bytes after its one whole program were left out", 1, true},
      {"one byte more inside its second program", longer,
       notWhole(8193) + "the byte after its 2 whole programs was left out", 2, true},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    std::filesystem::remove(path + ".bad");
    WriteAutosave(k.data);
    {
      Library_Class lib(true);
      EXPECT_EQ(lib.getCatSize(2), 1);
      EXPECT_EQ(lib.getCatSize(3), k.programs - 1);
      EXPECT_EQ(lib.Cat_Label[4], k.names ? "Named" : "Soft Lead");
      // (and which of its programs do not read as programs, where one does not)
      const std::string report = lib.LoadReport;
      EXPECT_EQ(report.rfind("The program library \"" + path + "\" " + k.told, 0), 0u) << report;
      EXPECT_EQ(report.substr(report.find(". It was kept as")),
                ". It was kept as \"" + path + ".bad\"; the library holds what could be read from it.");
      std::ifstream in(path + ".bad", std::ios::binary);
      EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), k.data);
      EXPECT_TRUE(lib.PreSave_Lib());
    }
    Library_Class again(true);
    EXPECT_EQ(again.LoadReport, "");
    EXPECT_EQ(again.getCatSize(2) + again.getCatSize(3), k.programs);
    EXPECT_EQ(again.get_Name(2, 0), a.get_Name(2, 0));
  }
}

TEST_F(LibraryTest, AutosaveRecordsAreReadWhenFirstNeeded) {
  Library_Class a(false);
  for (int i = 0; i < 5; ++i) a.AddItem(Record(i, "Saved" + std::to_string(i)), 3);
  a.Cat_Label[3] = "Mine";
  WriteAutosave(a.file_Collect());
  const auto readBack = [&] {
    std::ifstream in(Autosave(), std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  {
    // A program added before anything was read comes after the saved ones; the quit writes all.
    Library_Class lib(true);
    EXPECT_TRUE(lib.Pending());
    EXPECT_EQ(lib.Cat_Label[3], "Mine");
    lib.AddItem(Record(9, "Added"), 3);
    EXPECT_EQ(lib.get_Name(3, 5), "Added               ");
    EXPECT_EQ(lib.get_Name(3, 0), "Saved0              ");
  }
  {
    // A quit before any use writes the saved records back, not an empty library.
    Library_Class lib(true);
    ASSERT_TRUE(lib.PreSave_Lib());
    EXPECT_EQ(readBack(), a.file_Collect());
  }
  {
    // "New Library" before any use: nothing is read, the names stay.
    Library_Class lib(true);
    lib.ClearAll();
    EXPECT_FALSE(lib.Pending());
    EXPECT_EQ(lib.getCatSize(3), 0);
    EXPECT_EQ(lib.Cat_Label[3], "Mine");
  }
  {
    // Written anew by another editor after this one started: the new file is read.
    Library_Class lib(true);
    Library_Class other(false);
    other.AddItem(Record(1, "Other"), 8);
    other.AddItem(Record(2, "Other2"), 8);
    other.Cat_Label[8] = "Theirs";
    WriteAutosave(other.file_Collect());
    std::filesystem::last_write_time(Autosave(), std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_EQ(lib.getCatSize(8), 2);
    EXPECT_EQ(lib.getCatSize(3), 0);
    EXPECT_EQ(lib.Cat_Label[8], "Theirs");
  }
  {
    // Damaged after the start (cut inside a record): told when first needed,
    // kept aside, never written over.
    WriteAutosave(a.file_Collect());
    Library_Class lib(true);
    ASSERT_TRUE(lib.Pending());
    Bytes cut = a.file_Collect();
    cut.erase(cut.begin() + 3000);
    WriteAutosave(cut);
    EXPECT_EQ(lib.getCatSize(3), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("could not be used: the 20479 bytes between \"VEZ 3   Libr>\" and \"<VEZ 3   Libr\" "
                               "are not a whole number of 4096-byte programs"),
              std::string::npos)
        << messages[0];
    const auto kept = Autosave().parent_path() / "vez3_lib.ini.bad";
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_TRUE(lib.PreSave_Lib());
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), cut);
  }
}

TEST_F(LibraryTest, FailedAutosaveIsReportedAsFailed) {
  // The data folder's place is taken by a file.
  std::filesystem::remove_all(home);
  std::ofstream(home.string()) << "x";
  Library_Class lib(false);
  EXPECT_FALSE(lib.PreSave_Lib());
  std::filesystem::remove(home);
}

// ---- the buffers ------------------------------------------------------------------------------

TEST_F(LibraryTest, BuffersOwnTheirCopiesAndStopAt10001) {
  Library_Class lib(false);
  P3_program source = Program(1);
  source.SetNameA("Before");
  ASSERT_TRUE(lib.copy_Add_OneProgram(source, true));
  source.SetNameA("After");
  EXPECT_EQ(lib.Copy_RangeString(false), "Before");
  for (int i = 1; i < 10001; ++i) ASSERT_TRUE(lib.copy_Add_OneProgram(source, false));
  EXPECT_EQ(lib.COPY_COUNT, 10001);
  EXPECT_FALSE(lib.copy_Add_OneProgram(source, false));
  EXPECT_EQ(lib.COPY_COUNT, 10001);
  EXPECT_TRUE(lib.copy_Add_OneProgram(source, true));
  EXPECT_EQ(lib.COPY_COUNT, 1);
  EXPECT_EQ(lib.Copy_RangeString(true), "After");
  lib.DRAG_COUNT = 10001;
  lib.DRAG.resize(10001);
  EXPECT_FALSE(lib.drag_Add_Program(source, false));
}

TEST_F(LibraryTest, CopyRangeString) {
  Library_Class lib(false);
  EXPECT_EQ(lib.Copy_RangeString(true), "");
  const std::vector<std::string> names = {"Warm Pad", "Bass 1", "Three", "Four", "Fifth"};
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "Warm Pad"}, {2, "Warm Pad and Bass 1"}, {3, "Warm Pad ... Three"}, {5, "Warm Pad ... Fifth"}};
  for (const auto &[n, full] : cases) {
    lib.COPY_COUNT = 0;
    for (int i = 0; i < n; ++i) {
      P3_program p = Program(i);
      p.SetNameA(names[i]);
      lib.copy_Add_OneProgram(p, false);
    }
    EXPECT_EQ(lib.Copy_RangeString(true), full);
    EXPECT_EQ(lib.Copy_RangeString(false), "Warm Pad");
  }
}

TEST_F(LibraryTest, CopyFromLibraryAndFromSnapshots) {
  Library_Class lib(false);
  lib.AddItem(Record(1, "L0"), 6);
  lib.AddItem(Record(2, "L1"), 6);
  lib.copy_Add_ProgramsFromLib({1, 5}, 6, true);
  ASSERT_EQ(lib.COPY_COUNT, 2);
  EXPECT_EQ(lib.COPY[0].trimName(), "L1");
  EXPECT_EQ(lib.COPY[1].Size(), 0u); // a missing record gives an empty entry
  P3_program s = Program(3);
  for (const char *n : {"S0", "S1", "S2"}) {
    s.SetNameA(n);
    QSnapShots::AddSnapShot(s);
  }
  lib.copy_Add_ProgramsFromSnap({2, 0}, true);
  ASSERT_EQ(lib.COPY_COUNT, 2);
  EXPECT_EQ(lib.COPY[0].trimName(), "S0");
  EXPECT_EQ(lib.COPY[1].trimName(), "S2");
  lib.copy_PasteToSnaps();
  EXPECT_EQ(QSnapShots::SnapPrgCount, 5);
  EXPECT_EQ(QSnapShots::At(4)->trimName(), "S2");
}

TEST_F(LibraryTest, PasteToBankQuestions) {
  Library_Class lib(false);
  for (int b = 0; b < 8; ++b)
    for (int p = 0; p < 128; ++p) {
      auto slot = std::make_shared<P3_program>(Program(p));
      slot->SetNameA(p == 9 ? "Warm Pad" : "N" + std::to_string(p));
      Declaration_Module::P3_PROG[b][p] = slot;
    }
  struct Case {
    int count;
    Int bank, program;
    std::string title, question;
    Int queued;
  };
  const std::vector<Case> cases = {
      {1, 0, 9, "Write/Replace Program: ", "U1 Prog 10 Warm Pad in the Bank?", 1},
      {3, 0, 126, "Write/Replace Programs: ", "U1 Prog 127  . . . U1 Prog 128 in the Bank?", 2},
      {5, 0, 127, "Write/Replace Program: ", "U1 Prog 128 N127 in the Bank?", 1},
      {1, 4, 0, "Write/Replace Program: ", "F5 Prog 1 N0 in the Bank?", 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.question);
    NL::Install();
    lib.COPY_COUNT = 0;
    for (int i = 0; i < c.count; ++i) lib.copy_Add_OneProgram(Program(40 + i), false);
    Library_Module::Reset();
    NL::bankViews().CopyProgram = [&](Int k) -> const P3_program * {
      return k < lib.COPY_COUNT ? &lib.COPY[static_cast<std::size_t>(k)] : nullptr;
    };
    Program_Module::Cur_SBn = c.bank;
    WinPrgSend() = WinPrgSendQueue{};
    lib.copy_PasteToBank(c.bank, c.program);
    EXPECT_EQ(WinPrgSend().Title, c.title);
    EXPECT_EQ(WinPrgSend().Question, c.question);
    EXPECT_EQ(WinPrgSend().DATA_COUNT, c.queued);
    EXPECT_EQ(lib.COPY_COUNT, c.count); // a paste keeps the buffer
  }
  WinPrgSend() = WinPrgSendQueue{};
  lib.copy_PasteToBank(0, -1);
  lib.COPY_COUNT = 0;
  lib.copy_PasteToBank(0, 3);
  EXPECT_EQ(WinPrgSend().DATA_COUNT, 0);
}

TEST_F(LibraryTest, PasteToEditSendsOnlyTheFirst) {
  Library_Class lib(false);
  lib.copy_PasteToEdit();
  EXPECT_TRUE(sent.empty());
  for (int i = 0; i < 3; ++i) lib.copy_Add_OneProgram(Program(20 + i), false);
  lib.copy_PasteToEdit();
  EXPECT_EQ(AllSent().size(), 4693u);
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), Program(20).GetData());
  EXPECT_EQ(lib.COPY_COUNT, 3);
}

TEST_F(LibraryTest, DragToLibraryByGivenOrOwnCategory) {
  Library_Class lib(false);
  for (const Int target : {Int(3), Int(-1)}) {
    lib.ClearAll();
    lib.drag_Add_Program(Prog(Record(1, "A", 7)), true);
    lib.drag_Add_Program(Prog(Record(2, "B", 30)), false);
    lib.drag_ToLib(target);
    EXPECT_EQ(lib.DRAG_COUNT, 0);
    if (target == 3) {
      EXPECT_EQ(lib.getCatSize(3), 2);
      EXPECT_EQ(lib.get_Cat(3, 1), 3);
    } else {
      EXPECT_EQ(lib.get_Name(7, 0), "A                   ");
      EXPECT_EQ(lib.get_Name(0, 0), "B                   ");
    }
  }
}

TEST_F(LibraryTest, DropOnBankProgramAsksThenWritesAtOnce) {
  Library_Class lib(false);
  for (int p = 0; p < 128; ++p) {
    for (int b : {0, 4}) {
      auto slot = std::make_shared<P3_program>(Program(p));
      slot->SetNameA(p == 9 ? "Warm Pad" : p == 11 ? "Brass Hit" : "N" + std::to_string(p));
      Declaration_Module::P3_PROG[b][p] = slot;
    }
  }
  std::vector<std::string> asked;
  bool yes = false;
  libraryServices().AskYesNo = [&](const std::string &q) {
    asked.push_back(q);
    return yes;
  };
  const auto fill = [&](int n) {
    lib.DRAG_COUNT = 0;
    for (int i = 0; i < n; ++i) lib.drag_Add_Program(Prog(Record(60 + i, "D" + std::to_string(i))), false);
  };
  fill(3);
  lib.drag_ToBankProgram("Obj_Bank", 0, 9);
  lib.drag_ToBankProgram("Other", 0, 9);
  EXPECT_TRUE(asked.empty());
  lib.drag_ToBankProgram("Obj_Library", 0, 9);
  EXPECT_EQ(asked.back(), "Replace: U1 P 10 Warm Pad...  ...U1 P 12 Brass Hit?");
  EXPECT_EQ(lib.DRAG_COUNT, 3); // No keeps everything
  EXPECT_TRUE(sent.empty());
  fill(1);
  lib.drag_ToBankProgram("Obj_Program", 0, 9);
  EXPECT_EQ(asked.back(), "Replace: U1 P 10 Warm Pad?");
  yes = true;
  fill(3);
  lib.drag_ToBankProgram("Obj_Program", 4, 126);
  EXPECT_EQ(asked.back(), "Replace: F5 P 127 N126...  ...F5 P 128 N127?");
  EXPECT_EQ(lib.DRAG_COUNT, 0);
  EXPECT_EQ(AllSent().size(), 2u * 4695u);
  EXPECT_EQ(Declaration_Module::P3_PROG[4][126]->trimName(), "D0");
  EXPECT_EQ(Declaration_Module::P3_PROG[4][127]->trimName(), "D1");
  lib.DRAG_COUNT = 0;
  lib.drag_ToBankProgram("Obj_Program", 0, 1);
  EXPECT_EQ(asked.size(), 3u);
}

// ---- registrations ------------------------------------------------------------------------------

TEST_F(LibraryTest, RegistrationsReachTheLibrary) {
  Library_Module::Install();
  Library_Class &lib = *NL::PLIB;
  lib.Cat_Label[2] = "Organ Pipes";
  EXPECT_EQ(Declaration_Module::services().CategoryLabel(2), "Organ Pipes");
  EXPECT_EQ(Declaration_Module::services().CategoryLabel(26), "");
  int refreshed = 0;
  libraryServices().Refresh = [&] { ++refreshed; };
  editorViews().AddToLibrary(Record(1, "Edit", 9), 5);
  editorViews().AddToLibrary(Bytes(4095, 0), 5);
  EXPECT_EQ(lib.getCatSize(5), 1);
  EXPECT_EQ(lib.Current_Cat, 5);
  EXPECT_EQ(refreshed, 1);
  P3_program p = Program(2);
  p.SetNameA("Clip");
  lib.copy_Add_OneProgram(Program(3), false);
  editorViews().CopyToLibraryClipboard(p);
  EXPECT_EQ(lib.COPY_COUNT, 1);
  EXPECT_EQ(ModPop::Copy_RangeString(true), "Clip");
  modPopServices().set_Name(5, 0, "N\xC3\xA9w");
  EXPECT_EQ(lib.get_Name(5, 0), "N w                 ");
  modPopServices().AddSnapShot(p);
  EXPECT_EQ(QSnapShots::SnapPrgCount, 1);
  EXPECT_EQ(NL::bankViews().LibraryItem(0, 5).size(), 4096u);
}
