#include "FilesFixture.h"

#include "core/files/FileH.h"

using namespace vez3;
using namespace vez3::testing_files;

namespace {

// Four banks of programs as the synthesizer makes them (their values in
// range), seeds first .. first+511.
Bytes ReadingBanks(int first) {
  Bytes out;
  for (int i = 0; i < 512; ++i) {
    const Bytes img = ProgramImage(first + i);
    out.insert(out.end(), img.begin(), img.end());
  }
  return out;
}

// The same records, none of which reads as a program (a category above 25).
Bytes NotReading(Bytes records) {
  for (std::size_t at = P3_program::kCategory; at < records.size(); at += 4096) records[at] = 30;
  return records;
}

class DataFiles : public FilesTest {};
class Sections : public FilesTest {};
class BankStores : public FilesTest {};

TEST_F(DataFiles, PathsAndWholeFiles) {
  EXPECT_EQ(NewRejModule::FILE_SEP(), "/");
  EXPECT_EQ(NewRejModule::PREFER_FOLDER(), (dir / "prefs").string() + "/Brennicolde/");
  NewRejModule::SetExecutablePath("/x/y/App");
  EXPECT_EQ(NewRejModule::app_App_Path(), "/x/y/");
  NewRejModule::SetExecutablePath("App");
  EXPECT_EQ(NewRejModule::app_App_Path(), "");

  // First use: nothing there, and reading does not make the folder.
  EXPECT_TRUE(NewRejModule::Load_PREFER("VEZ_3_user.dat").empty());
  EXPECT_FALSE(fs::exists(DataFolder()));

  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  ASSERT_TRUE(NewRejModule::Save_PREFER("x.dat", all));
  EXPECT_EQ(NewRejModule::Load_PREFER("x.dat"), all);
  ASSERT_TRUE(NewRejModule::Save_PREFER("x.dat", Bytes{1, 2}));
  EXPECT_EQ(ReadFile(DataFolder() / "x.dat"), (Bytes{1, 2})) << "a shorter content leaves nothing old behind";
  ASSERT_TRUE(NewRejModule::Save_PREFER("x.dat", Bytes{}));
  EXPECT_TRUE(NewRejModule::Load_PREFER("x.dat").empty());
  EXPECT_EQ(FileH::Load_Binary_File((DataFolder() / "x.dat").string()), Bytes{});

  // An unreadable name (a folder) reads as nothing; without a preferences folder nothing is written.
  fs::create_directories(DataFolder() / "sub.dat");
  EXPECT_TRUE(NewRejModule::Load_PREFER("sub.dat").empty());
  EXPECT_FALSE(NewRejModule::Save_PREFER("sub.dat", all));
  NewRejModule::Reset();
  EXPECT_EQ(NewRejModule::PREFER_FOLDER(), "");
  EXPECT_FALSE(NewRejModule::Save_PREFER("y.dat", all));
}

TEST_F(DataFiles, CheckFileName) {
  struct Case {
    const char *in, *out;
  } cases[] = {
      {" a/b\\c|d.e,f:g;h ", "a b c d e f g h"},
      {"....", ""},
      {"Pad.syx", "Pad syx"},
      {"Vez 3 Bank 3", "Vez 3 Bank 3"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"", ""},
      // A program's name as shown: control characters (C0, DEL and the C1
      // letters of name bytes 80h-9Fh) become spaces, other letters stay.
      {"ODD\xC3\x89\x05NM2", "ODD\xC3\x89 NM2"},
      {"\x01Pad\x7F\xC2\x85X\xC2\x9F\xC2\xA0\x1F", "Pad  X \xC2\xA0"},
      {"\xC2", "\xC2"},
  };
  for (const auto &c : cases) EXPECT_EQ(FileH::checkFileName(c.in), c.out) << c.in;
}

TEST_F(Sections, ReaderTable) {
  const Bytes open = Text("Vez 3   Data>"), close = Text("<Vez 3   Data");
  struct Case {
    const char *what;
    Bytes data, want;
  } cases[] = {
      {"payload", Cat({open, Text("abc"), close, Text("tail")}), Text("abc")},
      {"empty section opening the data", Cat({open, close}), {}},
      {"no opening marker", Cat({Text("abc"), close}), {}},
      {"no closing marker", Cat({open, Text("abc")}), {}},
      {"closing before opening", Cat({Text("0123456789abcdef"), close, open, Text("abc"), close}), {}},
      {"letter case counts", Cat({Text("VEZ 3   Data>"), Text("abc"), close}), {}},
      {"other data before", Cat({Text("0123456789"), open, Text("z"), close}), Text("z")},
  };
  for (const auto &c : cases) EXPECT_EQ(VOD::GET_DATA_FROM_FILE(open, close, c.data), c.want) << c.what;

  // F0 and F7: the body of a dump without its framing bytes.
  Bytes dump(4693, 0x11);
  dump.front() = 0xF0;
  dump.back() = 0xF7;
  EXPECT_EQ(VOD::GET_DATA_FROM_FILE(Bytes{0xF0}, Bytes{0xF7}, dump), Bytes(dump.begin() + 1, dump.end() - 1));
  // The closing byte is looked for from byte 15 on.
  EXPECT_TRUE(VOD::GET_DATA_FROM_FILE(Bytes{0xF0}, Bytes{0xF7}, Bytes{0xF0, 1, 0xF7}).empty());
}

TEST_F(Sections, AMarkerLikeNameCannotCutASection) {
  const Bytes open = Text(VOD::kLibrOpen), close = Text(VOD::kLibrClose);
  Bytes rec = Image(3);
  std::copy(close.begin(), close.end(), rec.begin() + 321); // a program named like the closing marker
  const Bytes file = Cat({open, rec, Image(4), close, Text("Bass;Lead")});
  EXPECT_EQ(VOD::GET_DATA_FROM_FILE(open, close, file).size(), 321u) << "the plain search stops at the name";
  EXPECT_EQ(VOD::SectionOfRecords(open, close, file), Cat({rec, Image(4)}));
  // Without a closing marker on a boundary the plain search still serves.
  EXPECT_EQ(VOD::SectionOfRecords(open, close, Cat({open, Text("abc"), close})), Text("abc"));

  FillBanks(0);
  DM::P3_PROG[2][5]->SetNameA(VOD::kDataClose);
  const Bytes store = VOD::Save_Synth_All_Banks();
  EXPECT_TRUE(VOD::UserStoreUsable(store));
  DM::Reset();
  VOD::PreLoad_User(store);
  EXPECT_EQ(DM::P3_PROG[2][5]->trimName(), VOD::kDataClose);
  EXPECT_EQ(SlotData(3, 127), Image(3 * 128 + 127));
}

TEST_F(BankStores, LayoutAndSizesOfBothStores) {
  FillBanks(100);
  const Bytes user = VOD::Save_Synth_All_Banks();
  ASSERT_EQ(user.size(), 2097204u);
  EXPECT_EQ(Bytes(user.begin(), user.begin() + 13), Text("Vez 3   Data>"));
  const std::size_t at = 13 + (2 * 128 + 17) * 4096;
  EXPECT_EQ(Bytes(user.begin() + at, user.begin() + at + 4096), Image(100 + 2 * 128 + 17));
  EXPECT_EQ(Bytes(user.begin() + 2097165, user.end()), Text("<Vez 3   DataVEZ 3  pList><VEZ 3  pList"));

  const Bytes factory = VOD::Save_Synth_Factory_Banks();
  ASSERT_EQ(factory.size(), 2097178u);
  const std::size_t f = 13 + (1 * 128 + 3) * 4096; // bank 5, program 3
  EXPECT_EQ(Bytes(factory.begin() + f, factory.begin() + f + 4096), Image(100 + 5 * 128 + 3));
  EXPECT_EQ(Bytes(factory.end() - 13, factory.end()), Text("<Vez 3   Data"));

  // A slot without a complete program is written as the initial program, so the length holds.
  DM::P3_PROG[0][0] = nullptr;
  DM::P3_PROG[1][1]->SetData(Bytes(10, 1));
  const Bytes mended = VOD::Save_Synth_All_Banks();
  ASSERT_EQ(mended.size(), 2097204u);
  EXPECT_EQ(Bytes(mended.begin() + 13, mended.begin() + 13 + 4096), Image(9999));
}

TEST_F(BankStores, LoadingAcceptsAndFallsBack) {
  const Bytes banks = ReadingBanks(1);
  struct Case {
    const char *what;
    Bytes content;
    bool userFromFile, factoryFromFile;
  } cases[] = {
      {"whole stores", Cat({Text(VOD::kDataOpen), banks, Text(VOD::kDataClose)}), true, true},
      {"nothing stored", {}, false, false},
      {"one byte short", Cat({Text(VOD::kDataOpen), Bytes(banks.begin(), banks.end() - 1), Text(VOD::kDataClose)}),
       false, false},
      {"one byte over: the user store takes the first four banks, which read as programs",
       Cat({Text(VOD::kDataOpen), banks, Bytes{7}, Text(VOD::kDataClose)}), true, false},
      {"one byte over, programs that do not read as programs: not placed",
       Cat({Text(VOD::kDataOpen), NotReading(banks), Bytes{7}, Text(VOD::kDataClose)}), false, false},
      {"no play-list section needed", Cat({Text(VOD::kDataOpen), banks, Text(VOD::kDataClose)}), true, true},
      {"foreign file", Text("hello world"), false, false},
  };
  for (const auto &c : cases) {
    DM::Reset();
    VOD::PreLoad_User(c.content);
    EXPECT_EQ(VOD::PreLoad_Factory(c.content), !c.factoryFromFile) << c.what;
    for (int b : {0, 3}) {
      EXPECT_EQ(SlotData(b, 127), c.userFromFile ? ProgramImage(1 + b * 128 + 127) : Image(5000 + b * 128 + 127))
          << c.what;
    }
    EXPECT_EQ(SlotData(4, 0), c.factoryFromFile ? ProgramImage(1) : Image(5000)) << c.what;
    EXPECT_EQ(SlotData(7, 127), c.factoryFromFile ? ProgramImage(1 + 511) : Image(5000 + 511)) << c.what;
    EXPECT_FALSE(DM::P3_PROG[0][0]->Dirty);
  }
  EXPECT_EQ(updated.size(), std::size(cases) * 8u) << "every loaded bank redraws";

  // Shipped store unusable too: every slot holds the initial program.
  ShippedData::ResetAll();
  ShippedData::SetResourceFolder((dir / "nowhere").string());
  DM::Reset();
  EXPECT_TRUE(VOD::PreLoad_Factory({}));
  VOD::PreLoad_User({});
  EXPECT_EQ(SlotData(0, 0), Image(9999));
  EXPECT_EQ(SlotData(7, 127), Image(9999));
}

TEST_F(BankStores, BankDataReplacesEveryObjectAndRefusesOtherLengths) {
  FillBanks(0);
  const auto old = DM::P3_PROG[2][0];
  ASSERT_TRUE(VOD::Load_Synth_Bank_Data(2, Cat({Repeat(Image(42), 128)})));
  EXPECT_NE(DM::P3_PROG[2][0], old);
  EXPECT_EQ(old->GetData(), Image(2 * 128)) << "the old object is not changed";
  EXPECT_EQ(SlotData(2, 127), Image(42));
  EXPECT_FALSE(VOD::Load_Synth_Bank_Data(3, Bytes(524287, 1)));
  EXPECT_FALSE(VOD::Load_Synth_Bank_Data(8, Repeat(Image(42), 128)));
  EXPECT_EQ(SlotData(3, 0), Image(3 * 128));
}

TEST_F(BankStores, EmptyFolderStartQuitRestartKeepsTheBanks) {
  LoadStores();
  EXPECT_TRUE(messages.empty()) << "missing stores are silent";
  EXPECT_EQ(SlotData(0, 0), Image(5000));
  EXPECT_EQ(SlotData(4, 0), Image(5000));
  DM::P3_PROG[1][9]->SetData(Image(77));
  DM::P3_PROG[6][9]->SetData(Image(78));
  VOD::SaveBankStores();
  EXPECT_EQ(fs::file_size(DataFolder() / "VEZ_3_user.dat"), 2097204u);
  EXPECT_EQ(fs::file_size(DataFolder() / "VEZ_3_factory.dat"), 2097178u);

  Restart();
  LoadStores();
  EXPECT_EQ(SlotData(1, 9), Image(77));
  EXPECT_EQ(SlotData(6, 9), Image(78));
  EXPECT_EQ(SlotData(1, 10), Image(5000 + 138));
  LoadStores(); // once per run
  EXPECT_TRUE(messages.empty());
}

TEST_F(BankStores, AStoreNotLoadedThisRunIsNotWritten) {
  WriteFile(DataFolder() / "VEZ_3_user.dat", Text("precious"));
  FillBanks(0);
  EXPECT_TRUE(VOD::PreSave_User()) << "nothing to save is no failure";
  EXPECT_TRUE(VOD::PreSave_Factory());
  EXPECT_EQ(ReadFile(DataFolder() / "VEZ_3_user.dat"), Text("precious"));
  EXPECT_FALSE(fs::exists(DataFolder() / "VEZ_3_factory.dat"));
}

TEST_F(BankStores, ADamagedStoreIsKeptAndReported) {
  const Bytes damaged = Cat({Text(VOD::kDataOpen), Bytes(1000, 3), Text(VOD::kDataClose)});
  WriteFile(DataFolder() / "VEZ_3_user.dat", damaged);
  LoadStores();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("VEZ_3_user.dat"), std::string::npos);
  EXPECT_NE(messages[0].find("VEZ_3_user.dat.bad"), std::string::npos);
  EXPECT_EQ(ReadFile(DataFolder() / "VEZ_3_user.dat.bad"), damaged);
  EXPECT_EQ(SlotData(0, 0), Image(5000));
  VOD::SaveBankStores();
  EXPECT_EQ(ReadFile(DataFolder() / "VEZ_3_user.dat.bad"), damaged) << "the kept file survives the quit";
  EXPECT_EQ(fs::file_size(DataFolder() / "VEZ_3_user.dat"), 2097204u);

  // A second damaged store later is kept under the next free name.
  Restart();
  messages.clear();
  WriteFile(DataFolder() / "VEZ_3_user.dat", Text("x"));
  LoadStores();
  EXPECT_EQ(ReadFile(DataFolder() / "VEZ_3_user.dat.bad1"), Text("x"));
  EXPECT_EQ(messages.size(), 1u);
}

// A store with bytes the banks do not hold gives its banks, says what it is
// and what was left out and is kept aside as it was; the quit writes the
// banks beside it, and the next start takes that store without a word. A
// store cut short inside its banks gives its whole programs, the slots after
// them the shipped factory banks' programs. A play-list section of four
// lists is the store's own and is written back as it was. An empty store
// holds nothing of anyone's: passed over, as a missing one.
TEST_F(BankStores, AStoreReadInPartGivesItsBanksAndIsKeptWhole) {
  const Bytes banks = ReadingBanks(1), open = Text(VOD::kDataOpen), close = Text(VOD::kDataClose);
  const Bytes lists = Text("VEZ 3  pList><VEZ 3  pList"), other = Bytes(100, 0x5A);
  const Bytes fourLists = Cat({Text("VEZ 3  pList>"), Bytes(320, 0x02), Text("<VEZ 3  pList")});
  const Bytes firstPrograms(banks.begin(), banks.begin() + 300 * 4096 + 1000);
  const std::string user = (DataFolder() / "VEZ_3_user.dat").string();
  const std::string factory = (DataFolder() / "VEZ_3_factory.dat").string();
  struct Case {
    const char *what;
    bool user;
    Bytes content;
    std::string told;  // what the store is and what was left out; empty: taken without a word
    int programs = 512; // the whole programs it gives
  } cases[] = {
      {"100 bytes after a user store", true, Cat({open, banks, close, lists, other}),
       "holds bytes after its end: the 100 bytes after \"<VEZ 3  pList\", where it ends, were left out"},
      {"100 bytes after a factory store", false, Cat({open, banks, close, other}),
       "holds bytes after its end: the 100 bytes after \"<Vez 3   Data\", where its banks end, were left out"},
      {"a play-list section of another length", true, Cat({open, banks, close, Text("VEZ 3  pList>x<VEZ 3  pList")}),
       "holds a play-list section of another length: its play-list section of 1 byte, not the 320 of four play "
       "lists, was left out"},
      {"a byte inside a user store whose programs read as programs", true, Cat({open, banks, Bytes{7}, close, lists}),
       "holds more than four banks: the byte between its four banks and \"<Vez 3   Data\", was left out"},
      {"a user store cut short in its play-list section", true, Cat({open, banks, close, Text("VEZ 3  pList>ab")}),
       "is cut short: its play-list section ends without \"<VEZ 3  pList\""},
      {"a user store cut short in its banks", true, Cat({open, firstPrograms}),
       "is cut short: its banks end without \"<Vez 3   Data\" after 300 whole programs; the 1000 bytes after "
       "them, not a whole program, were left out; the slots from U3 P 45 on hold the shipped factory banks' "
       "programs",
       300},
      {"a factory store cut short in its banks' closing marker", false, Cat({open, banks, Text("<Vez 3")}),
       "is cut short: its banks end without the whole of \"<Vez 3   Data\""},
      {"a factory store cut short in its first program", false, Cat({open, Bytes(banks.begin(), banks.begin() + 4096)}),
       "is cut short: its banks end without \"<Vez 3   Data\" after one whole program; the slots from F5 P 2 on "
       "hold the shipped factory banks' programs",
       1},
      {"a user store without its play-list section", true, Cat({open, banks, close}), ""},
      {"a user store with a play-list section of four lists", true, Cat({open, banks, close, fourLists}), ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    messages.clear();
    fs::remove_all(DataFolder());
    const std::string &path = c.user ? user : factory;
    const int first = c.user ? 0 : 4;
    const auto given = [&] {
      EXPECT_EQ(SlotData(first + (c.programs - 1) / 128, (c.programs - 1) % 128), ProgramImage(1 + c.programs - 1));
      if (c.programs < 512) {
        EXPECT_EQ(SlotData(first + c.programs / 128, c.programs % 128), Image(5000 + c.programs)) << "shipped";
      }
    };
    WriteFile(path, c.content);
    LoadStores();
    given();
    if (c.told.empty()) {
      EXPECT_TRUE(messages.empty());
      EXPECT_FALSE(fs::exists(path + ".bad"));
      VOD::SaveBankStores();
      // Written back as it was read, an empty play-list section added.
      EXPECT_TRUE(ReadFile(path) == (c.content.size() == 2097178u ? Cat({c.content, lists}) : c.content));
      continue;
    }
    EXPECT_EQ(messages, std::vector<std::string>{"The bank store \"" + path + "\" " + c.told + ". It was kept as \"" +
                                                 path + ".bad\"; the editor's copy of the " +
                                                 (c.user ? "user" : "factory") +
                                                 " banks holds what could be read from it."});
    VOD::SaveBankStores();
    EXPECT_EQ(ReadFile(path + ".bad"), c.content);
    Restart();
    messages.clear();
    LoadStores();
    EXPECT_TRUE(messages.empty()) << "the store the quit wrote is taken whole";
    given();
  }

  Restart();
  messages.clear();
  fs::remove_all(DataFolder());
  WriteFile(user, {});
  LoadStores();
  EXPECT_TRUE(messages.empty()) << "an empty store is no damaged one";
  EXPECT_FALSE(fs::exists(user + ".bad"));
  EXPECT_EQ(SlotData(0, 0), Image(5000));
}

// A store that cannot be set aside is not written over with less at the
// quit, and the save says so.
TEST_F(BankStores, AStoreThatCannotBeSetAsideIsNotWrittenOver) {
  const Bytes store = Cat({Text(VOD::kDataOpen), FourBanks(1), Text(VOD::kDataClose), Bytes(100, 0x5A)});
  const fs::path path = DataFolder() / "VEZ_3_factory.dat";
  WriteFile(path, store);
  for (int i = 0; i < 1000; ++i) WriteFile(path.string() + ".bad" + (i ? std::to_string(i) : ""), {});
  LoadStores();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("It could not be set aside, so it will not be written over; the editor's copy of the factory banks"),
            std::string::npos)
      << messages[0];
  EXPECT_EQ(SlotData(4, 0), Image(1));
  std::string left;
  EXPECT_TRUE(VOD::PreSave_Factory(&left));
  EXPECT_EQ(left, VOD::kNotWrittenOver);
  EXPECT_TRUE(VOD::PreSave_User(&left));
  EXPECT_EQ(left, "");
  messages.clear();
  VOD::SaveBankStores();
  EXPECT_EQ(messages, std::vector<std::string>{"The bank store \"" + path.string() + "\" was left as it was: " +
                                               VOD::kNotWrittenOver + "."});
  EXPECT_EQ(ReadFile(path), store);
}

TEST_F(BankStores, AFailedWriteIsReportedAndTheNextSaveStillRuns) {
  LoadStores();
  fs::create_directories(DataFolder() / "VEZ_3_user.dat"); // something in the way of the user store
  EXPECT_FALSE(VOD::PreSave_User());
  EXPECT_TRUE(messages.empty());
  VOD::SaveBankStores();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("VEZ_3_user.dat"), std::string::npos);
  EXPECT_EQ(fs::file_size(DataFolder() / "VEZ_3_factory.dat"), 2097178u);
}

} // namespace
