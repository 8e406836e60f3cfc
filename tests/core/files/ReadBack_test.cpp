// Every file and store the editor writes reads back unchanged through every
// loader that takes it and at the next start, whatever bytes its programs
// hold: generated programs (a fixed seed, printed on failure) with names of
// any bytes and names equal to every marker of the editor's files. The same
// files cut at record boundaries and inside records, and with bytes before,
// inside and after them: no program is taken from a place the layout does
// not give, the user's file is kept byte for byte, and what is said is true.
#include <numeric>
#include <random>

#include "FilesFixture.h"

#include "core/library/LibraryImports.h"
#include "core/library/Library_Class.h"
#include "core/transfer/SysexClass.h"
#include "core/model/SendPrograms.h"
#include "support/GeneratedPrograms.h"

using namespace vez3;
using namespace vez3::testing_files;

namespace {

constexpr unsigned kSeed = 20260210;

const char *const kMarkers[] = {"Vez 3   Data>", "<Vez 3   Data", "VEZ 3  pList>", "<VEZ 3  pList", "VEZ 3   Libr>",
                                "<VEZ 3   Libr", "Vez3SeqTempl>", "<Vez3SeqTempl", "Vez3FltTempl>", "<Vez3FltTempl",
                                "Vez3ArpTempl>", "<Vez3ArpTempl", "endofbanks"};
constexpr int kMarkerCount = 13;

// Program k, as the synthesizer sends one: every byte random but its
// category (0-25: the editor repairs a category above 25 as it reads) and
// every value the catalogue gives a range (within it), its name any bytes
// 00h-FFh; every seventh is named like a marker, at the start of its name or
// at its end.
class Programs {
public:
  explicit Programs(unsigned seed) : rng_(seed) {}
  Bytes Make(int k) {
    Bytes b = sim::ReceivedProgram(rng_);
    if (k % 7 == 0) {
      const std::string marker = kMarkers[(k / 7) % kMarkerCount];
      const std::string name = (k / 7) % 2 ? std::string(20 - marker.size(), ' ') + marker
                                            : marker + std::string(20 - marker.size(), ' ');
      std::copy(name.begin(), name.end(), b.begin() + 321);
    }
    return b;
  }

private:
  std::mt19937 rng_;
};

Bytes Join(const std::vector<Bytes> &records, std::size_t from, std::size_t count) {
  Bytes out;
  for (std::size_t i = from; i < from + count; ++i) out.insert(out.end(), records[i].begin(), records[i].end());
  return out;
}
Bytes Head(const Bytes &b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }
Bytes Inserted(Bytes b, std::size_t at, const Bytes &more) {
  b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), more.begin(), more.end());
  return b;
}
Bytes Erased(Bytes b, std::size_t at, std::size_t n) {
  b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
  return b;
}
std::size_t Record(std::size_t k) { return 13 + k * 4096; }

// What a damaged file must give: the programs taken (from its start or
// after the bytes before it, in slot order; 0: none) and the words said.
struct Damaged {
  std::string what;
  Bytes content;
  std::size_t taken;
  std::vector<std::string> says;
};

void ExpectTrue(const std::string &message, const Damaged &d) {
  for (const std::string &s : d.says) EXPECT_NE(message.find(s), std::string::npos) << "missing: " << s << "\n" << message;
  EXPECT_EQ(message.find("cut short or damaged"), std::string::npos) << message;
}

class ReadBack : public FilesTest {
protected:
  void SetUp() override {
    FilesTest::SetUp();
    Programs made(kSeed);
    for (int k = 0; k < 1024; ++k) programs.push_back(made.Make(k));
  }
  void PutBanks() {
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) {
        auto slot = std::make_shared<P3_program>();
        slot->SetData(programs[static_cast<std::size_t>(b * 128 + p)]);
        DM::P3_PROG[b][p] = slot;
      }
  }
  std::vector<Bytes> programs;
  ::testing::ScopedTrace seed{__FILE__, __LINE__, "seed " + std::to_string(kSeed)};
};

} // namespace

// The stores as the quit writes them, a play-list section of four lists in
// the user store and programs named like every marker: the next start takes
// every program where it was, says nothing, and the quit writes the same
// bytes again; the user store is an all-banks file every loader takes whole.
TEST_F(ReadBack, BankStoresAndAllBanksFiles) {
  LoadStores();
  PutBanks();
  VOD::SaveBankStores();
  const fs::path user = DataFolder() / "VEZ_3_user.dat", factory = DataFolder() / "VEZ_3_factory.dat";
  Bytes lists(320);
  std::iota(lists.begin(), lists.end(), std::uint8_t{0});
  const Bytes userStore = Inserted(ReadFile(user), 2097191, lists), factoryStore = ReadFile(factory);
  ASSERT_EQ(userStore.size(), 2097524u);
  WriteFile(user, userStore);
  for (int run = 0; run < 2; ++run) {
    Restart();
    LoadStores();
    EXPECT_TRUE(messages.empty());
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; p += 9) ASSERT_EQ(SlotData(b, p), programs[static_cast<std::size_t>(b * 128 + p)]);
    VOD::SaveBankStores();
    EXPECT_TRUE(ReadFile(user) == userStore) << "the play lists stay in place";
    EXPECT_TRUE(ReadFile(factory) == factoryStore);
  }
  EXPECT_FALSE(fs::exists(fs::path(user.string() + ".bad")));

  // Through every loader of all-banks files: the File menu, the load by
  // kind, the drop on the bank panel.
  const Bytes fourBanks = Join(programs, 0, 512);
  const fs::path all = Put("all.vez3", userStore);
  Choose(all);
  File_Manager::App_Load_ALL_UserData();
  Choose(all);
  Files_Module::F_LOAD(6, "", 0, 0);
  File_Manager::Drop_File(all.string(), 1, "AllData", 0);
  EXPECT_EQ(loaderCalls, 3);
  EXPECT_TRUE(loaderData == fourBanks);
  EXPECT_TRUE(messages.empty());
}

// Stores cut short, and with bytes before, inside or after them, at the
// start: the programs a place the layout gives holds, or none; the store
// told and kept aside as it was; the quit's store read without a word.
TEST_F(ReadBack, DamagedBankStoresAtTheStart) {
  LoadStores();
  PutBanks();
  VOD::SaveBankStores();
  const fs::path userPath = DataFolder() / "VEZ_3_user.dat", factoryPath = DataFolder() / "VEZ_3_factory.dat";
  const Bytes user = ReadFile(userPath), factory = ReadFile(factoryPath);
  const Bytes hundred(100, 0xF7);
  const std::string cut = "is cut short: ";
  // Program 7 is named "<Vez 3   Data": cut right after its name, the store
  // ends as a store ends though it is cut short.
  ASSERT_EQ(Bytes(programs[7].begin() + 328, programs[7].begin() + 341), Text("<Vez 3   Data"));
  const std::vector<std::pair<bool, Damaged>> cases = {
      {true, {"cut at a record boundary", Head(user, Record(300)), 300,
              {cut, "after 300 whole programs;", "the slots from U3 P 45 on hold the shipped factory banks' programs"}}},
      {true, {"cut inside a program", Head(user, Record(100) + 2000), 100,
              {cut, "after 100 whole programs; the 2000 bytes after them, not a whole program, were left out"}}},
      // Shorter than a store, yet ending as one: its whole programs, which read as programs.
      {true, {"cut after a name like its banks' closing marker", Head(user, Record(7) + 341), 7,
              {cut, "its banks end without \"<Vez 3   Data\" after 7 whole programs; the 341 bytes after them, not a "
                    "whole program, were left out; the slots from U1 P 8 on hold the shipped factory banks' programs"}}},
      {true, {"cut in its play-list section", Head(user, user.size() - 1), 512,
              {cut, "its play-list section ends without \"<VEZ 3  pList\""}}},
      {false, {"cut before its first program", Head(factory, 13), 0,
               {"could not be used: it ends before its first whole program, so it is cut short"}}},
      {true, {"100 bytes before", Cat({hundred, user}), 512,
              {"holds bytes before its banks: the 100 bytes before \"Vez 3   Data>\", where its banks begin, were "
               "left out"}}},
      {false, {"a record and its marker's length before", Cat({Bytes(4096 + 13, 0), factory}), 512,
               {"the 4109 bytes before \"Vez 3   Data>\""}}},
      {true, {"1000 bytes after", Cat({user, Bytes(1000, 0x33)}), 512,
              {"holds bytes after its end: the 1000 bytes after \"<VEZ 3  pList\", where it ends, were left out"}}},
      {false, {"a byte after", Cat({factory, Bytes{0x0A}}), 512,
               {"the byte after \"<Vez 3   Data\", where its banks end, was left out"}}},
      {false, {"100 bytes inside", Inserted(factory, Record(200) + 50, hundred), 0,
               {"could not be used: \"<Vez 3   Data\" does not stand at byte 2097166, where its four banks end; it "
                "is 100 bytes longer than a bank store of four banks ending as it does"}}},
      {true, {"100 bytes inside", Inserted(user, Record(200) + 50, hundred), 0,
              {"\"<Vez 3   Data\" does not stand at byte 2097166", "100 bytes longer"}}},
      {false, {"100 bytes lost inside", Erased(factory, Record(200) + 50, 100), 0,
               {"could not be used: it is 100 bytes shorter than a bank store of four banks ending as it does, and its "
                "511 whole programs from its start do not read as programs"}}},
      {true, {"bytes before and after", Cat({hundred, user, hundred}), 0,
              {"could not be used: it does not begin with \"Vez 3   Data>\", where a bank store begins"}}},
  };
  for (const auto &[isUser, c] : cases) {
    SCOPED_TRACE((isUser ? "user store, " : "factory store, ") + c.what);
    const fs::path &path = isUser ? userPath : factoryPath;
    const std::size_t first = isUser ? 0 : 512;
    const auto taken = [&] {
      for (std::size_t i = 0; i < 512; i += i < c.taken + 2 && i + 2 >= c.taken ? 1 : 37) {
        const Bytes &want = i < c.taken ? programs[first + i] : Bytes(shipped.begin() + 13 + i * 4096,
                                                                      shipped.begin() + 13 + (i + 1) * 4096);
        ASSERT_TRUE(SlotData(static_cast<int>((first + i) / 128), static_cast<int>(i % 128)) == want) << i;
      }
    };
    fs::remove_all(DataFolder());
    WriteFile(path, c.content);
    Restart();
    messages.clear();
    LoadStores();
    taken();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"" + path.string() + "\""), std::string::npos);
    ExpectTrue(messages[0], c);
    VOD::SaveBankStores();
    EXPECT_TRUE(ReadFile(path.string() + ".bad") == c.content) << "the user's bytes kept";
    Restart();
    messages.clear();
    LoadStores();
    EXPECT_TRUE(messages.empty()) << "the store the quit wrote is read whole";
    taken();
  }
}

// All-banks files the user loads are taken whole only: the same damage is
// refused with the same true words, and nothing reaches the bank loader.
TEST_F(ReadBack, DamagedAllBanksFilesAreRefused) {
  PutBanks();
  const Bytes all = VOD::Save_Synth_All_Banks();
  const struct {
    Bytes content;
    std::string why;
  } cases[] = {
      {Head(all, Record(300)),
       "its banks end without \"<Vez 3   Data\" after 300 whole programs, so it is cut short."},
      {Head(all, all.size() - 1), "it ends before \"<VEZ 3  pList\", where an all-banks file ends, so it is cut short."},
      {Cat({Bytes(100, 0), all}), "it holds 100 bytes before \"Vez 3   Data>\", where an all-banks file begins."},
      {Cat({all, Bytes(100, 0)}), "it holds 100 bytes after \"<VEZ 3  pList\", where an all-banks file ends."},
      {Inserted(all, Record(10), Bytes(100, 0)),
       "\"<Vez 3   Data\" does not stand at byte 2097166, where its four banks end; it is 100 bytes longer than an "
       "all-banks file of four banks ending as it does; it holds no programs: only 10 of its 512 records read as "
       "programs."},
  };
  for (const auto &c : cases) {
    std::string why;
    EXPECT_FALSE(VOD::Load_Synth_All(c.content, &why));
    EXPECT_EQ(why, c.why);
  }
  EXPECT_EQ(loaderCalls, 0);
}

// The library as its autosave and as a library file, an empty one and one
// of programs named like every marker in every slot with names of its own:
// read back by every loader that takes library files and at the next start,
// every record and name as written, nothing said.
TEST_F(ReadBack, LibraryFilesAndAutosave) {
  Library_Class written(false);
  for (int k = 0; k < 300; ++k) written.AddItem(programs[static_cast<std::size_t>(k)], k % 31);
  written.Cat_Label[3] = "Bässe & Pads";
  written.Cat_Label[25] = "<VEZ 3   Libr";
  const Bytes file = written.file_Collect();
  const auto sameAsWritten = [&](const Library_Class &lib) {
    EXPECT_TRUE(lib.DATAS == written.DATAS);
    for (int c = 0; c < 26; ++c) EXPECT_EQ(lib.Cat_Label[c], written.Cat_Label[c]);
  };
  for (const bool load : {false, true}) {
    Library_Class lib(false);
    const auto got = load ? LibraryImports::Load_Data(lib, file) : LibraryImports::Import_Data(lib, file);
    EXPECT_EQ(got.taken, LibraryImports::Taken::Library);
    EXPECT_EQ(got.leftOut, "");
    sameAsWritten(lib);
  }
  std::vector<Bytes> snapshots;
  fileServices().AddSnapShot = [&](const P3_program &p) { snapshots.push_back(p.GetData()); };
  ASSERT_TRUE(VOD::Load_Snap_File(file));
  // In file order, each with its category as a snapshot keeps it (above 25: 0).
  Bytes inFileOrder;
  for (const Bytes &slot : written.DATAS) inFileOrder.insert(inFileOrder.end(), slot.begin(), slot.end());
  P3_program::RepairCategories(inFileOrder);
  EXPECT_TRUE(Join(snapshots, 0, snapshots.size()) == inFileOrder);

  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty library" : "full library");
    Library_Class source(false);
    if (!empty) source.DATAS = written.DATAS;
    source.Cat_Label = written.Cat_Label;
    ASSERT_TRUE(source.PreSave_Lib());
    const Bytes autosave = ReadFile(DataFolder() / "vez3_lib.ini");
    for (int run = 0; run < 2; ++run) {
      Library_Class lib(true);
      lib.Ready();
      EXPECT_EQ(lib.LoadReport, "");
      EXPECT_TRUE(lib.DATAS == source.DATAS);
      for (int c = 0; c < 26; ++c) EXPECT_EQ(lib.Cat_Label[c], written.Cat_Label[c]);
      ASSERT_TRUE(lib.PreSave_Lib());
      EXPECT_TRUE(ReadFile(DataFolder() / "vez3_lib.ini") == autosave);
    }
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(fs::exists(DataFolder() / "vez3_lib.ini.bad"));
}

// The autosave cut short, and with bytes before, inside or after it, at the
// start: the whole records of a place its layout gives, or none; told, kept
// aside as it was, and the library the quit writes read without a word.
// The same files chosen by the user: taken only whole (bytes before them
// left out and told), refused otherwise with the same true words.
TEST_F(ReadBack, DamagedLibraryFiles) {
  Library_Class written(false);
  for (int k = 0; k < 40; ++k) written.AddItem(programs[static_cast<std::size_t>(k)], 0);
  written.Cat_Label[2] = "Mine";
  const Bytes file = written.file_Collect();
  const std::size_t names = Record(40) + 13; // where its category names begin
  // Record 35 is named "<VEZ 3   Libr" at the end of its name: cut right
  // after it, the file ends as a file of programs only ends.
  ASSERT_EQ(Bytes(file.begin() + Record(35) + 328, file.begin() + Record(35) + 341), Text("<VEZ 3   Libr"));
  const std::string cut = "is cut short: ";
  const std::vector<Damaged> cases = {
      {"cut at a record boundary, after the name like its closing marker", Head(file, Record(36)), 36,
       {cut, "it ends after 36 whole programs, without \"<VEZ 3   Libr\" or its category names"}},
      {"cut inside a program", Head(file, Record(7) + 100), 7,
       {"after 7 whole programs", "the 100 bytes after them, not a whole 4096-byte record, were left out"}},
      // Its records from the start end as a library file of programs only
      // ends, not at a whole record: its whole ones, which read as programs.
      {"cut after a name like its closing marker", Head(file, Record(35) + 341), 35,
       {"holds programs that do not end at a whole 4096-byte record: the 143688 bytes between \"VEZ 3   Libr>\" and "
        "\"<VEZ 3   Libr\" are not a whole number of 4096-byte programs; the 328 bytes after its 35 whole programs "
        "were left out"}},
      {"cut in its category names", Head(file, names + 100), 40,
       {cut, "its category names end before \"CATEGORY30\", the last of them"}},
      {"1000 bytes before", Cat({Bytes(1000, 0x56), file}), 40,
       {"holds bytes before its programs: the 1000 bytes before \"VEZ 3   Libr>\", where a library file begins, "
        "were left out"}},
      {"100 bytes after", Cat({file, Bytes(100, 0x43)}), 40,
       {"holds bytes after its end: it holds 100 bytes after \"CATEGORY30\", where a library file ends"}},
      // Most of its records shifted: they do not read as programs.
      {"100 bytes inside", Inserted(file, Record(5) + 7, Bytes(100, 0x20)), 0,
       {"could not be used: the 163940 bytes between \"VEZ 3   Libr>\" and \"<VEZ 3   Libr\" are not a whole number "
        "of 4096-byte programs"}},
      {"bytes before and after", Cat({Bytes(100, 1), file, Bytes(100, 2)}), 0,
       {"could not be used: it is not a Vez 3 program library"}},
  };
  const std::string path = (DataFolder() / "vez3_lib.ini").string();
  for (const Damaged &c : cases) {
    SCOPED_TRACE(c.what);
    const auto taken = [&](const Library_Class &lib) {
      ASSERT_EQ(lib.getCatSize(0), static_cast<std::int64_t>(c.taken));
      EXPECT_TRUE(lib.DATAS[0] == Head(written.DATAS[0], c.taken * 4096));
    };
    fs::remove_all(DataFolder());
    WriteFile(path, c.content);
    {
      Library_Class lib(true);
      lib.Ready();
      taken(lib);
      EXPECT_NE(lib.LoadReport.find("\"" + path + "\""), std::string::npos);
      ExpectTrue(lib.LoadReport, c);
      ASSERT_TRUE(lib.PreSave_Lib());
    }
    EXPECT_TRUE(ReadFile(path + ".bad") == c.content);
    Library_Class again(true);
    again.Ready();
    EXPECT_EQ(again.LoadReport, "");
    taken(again);

    // Chosen by the user.
    Library_Class chosen(false);
    std::string why, leftOut;
    const bool loaded = chosen.file_Load(c.content, &why, &leftOut);
    const bool before = c.what == std::string("1000 bytes before");
    EXPECT_EQ(loaded, before);
    EXPECT_EQ(chosen.getCatSize(0), before ? 40 : 0);
    if (!loaded) {
      EXPECT_FALSE(why.empty());
      EXPECT_EQ(why.find("cut short or damaged"), std::string::npos) << why;
    }
  }
  EXPECT_TRUE(messages.empty());
}

// Snapshot files: the list as saved reads back in order through the
// snapshots' Load and the library's; cut, or with bytes inside, refused.
TEST_F(ReadBack, SnapshotFiles) {
  const std::vector<Bytes> list(programs.begin(), programs.begin() + 50);
  fileServices().SnapShots = [&] { return list; };
  Choose(dir / "s.vez3l");
  ASSERT_TRUE(File_Manager::Save_Snap_Shots(""));
  const Bytes file = ReadFile(dir / "s.vez3l");
  std::vector<Bytes> added;
  fileServices().AddSnapShot = [&](const P3_program &p) { added.push_back(p.GetData()); };
  Choose(dir / "s.vez3l");
  ASSERT_TRUE(File_Manager::Load_Snap_Shots(""));
  EXPECT_TRUE(added == list);
  Library_Class lib(false);
  EXPECT_EQ(LibraryImports::Load_Data(lib, file).taken, LibraryImports::Taken::Library);
  std::int64_t records = 0;
  for (int c = 0; c < 26; ++c) records += lib.getCatSize(c);
  EXPECT_EQ(records, 50);
  EXPECT_TRUE(messages.empty());

  added.clear();
  const struct {
    Bytes content;
    std::string why;
  } refused[] = {
      {Head(file, Record(20)),
       "it ends after 20 whole programs, without \"<VEZ 3   Libr\" or its category names, so it is cut short."},
      {Inserted(file, Record(3), Bytes(10, 0)),
       "the 204810 bytes between \"VEZ 3   Libr>\" and \"<VEZ 3   Libr\" are not a whole number of 4096-byte "
       "programs; it holds no programs: only 3 of its 50 records read as programs."},
      {Cat({file, Bytes(10, 0)}), "it holds 10 bytes after \"<VEZ 3   Libr\", where its programs end."},
  };
  for (const auto &r : refused) {
    std::string why;
    EXPECT_FALSE(VOD::Load_Snap_File(r.content, &why));
    EXPECT_EQ(why, r.why);
  }
  EXPECT_TRUE(added.empty());
}

// Program, bank and system-exclusive files as the editor saves them, with
// any bytes in their programs: every loader and drop that takes them gives
// back each program as it was.
TEST_F(ReadBack, ProgramBankAndSysexFiles) {
  PutBanks();
  Library_Module::Install();
  Transmit_Support::questionBox() = [](const std::string &, bool, bool, bool) { return 1; };
  for (const int k : {0, 7, 14, 21, 500}) {
    SCOPED_TRACE(k);
    // A program file holds a program: its values within their ranges, its
    // other bytes (the name among them) any.
    P3_program program;
    program.SetData(sim::ValuesInRange(programs[static_cast<std::size_t>(k)], k));
    const fs::path p = dir / ("p" + std::to_string(k) + ".vez3p");
    Choose(p);
    ASSERT_TRUE(File_Manager::Save_Single_Program_As(ZZZZZ::Format_P3_program_Edit(program), "x"));
    Choose(p);
    ASSERT_TRUE(File_Manager::Load_RAM_Program_As("", 0, 0));
    EXPECT_TRUE(DM::EVL_EDIT->GetData() == program.GetData());
    DM::EVL_EDIT->SetData(Image(1));
    File_Manager::Drop_File(p.string(), 1, "ProgEdit", 0);
    EXPECT_TRUE(DM::EVL_EDIT->GetData() == program.GetData());
    Library_Class lib(false);
    ASSERT_EQ(LibraryImports::Import_Data(lib, ReadFile(p)).taken, LibraryImports::Taken::Single);
    P3_program filed;
    filed.SetData(lib.getItem(0, program.Cat()));
    for (int i = 0; i < 4096; ++i)
      if (i < 321 || i > 340 || program.Byte(i) >= 20) {
        ASSERT_EQ(filed.Byte(i), program.Byte(i)) << i;
      }
  }

  // All eight banks as system-exclusive data: 1024 dumps, each its program.
  const Bytes dumps = VOD::SaveAllBanksasSysexFile();
  ASSERT_EQ(VOD::SortSysexFile(dumps), 1024);
  for (std::size_t i = 0; i < 1024; i += 31) ASSERT_TRUE(VOD_Zip::UnPackData(VOD::SysexCol[i]) == programs[i]);

  // A bank: the bank loader by the File menu and by the load of system-exclusive
  // files, the drop on the librarian's bank list, the library's import.
  const fs::path bank = dir / "b.vez3b";
  Choose(bank);
  ASSERT_TRUE(File_Manager::Save_Single_Bank_As(5, "x"));
  Choose(bank);
  ASSERT_TRUE(File_Manager::Load_Single_Bank_As(0, ""));
  EXPECT_TRUE(loaderData == Join(programs, 640, 128));
  VOD::LoadSysexFileToBanks(ReadFile(bank));
  ASSERT_EQ(VOD::SysexCol.size(), 128u);
  for (std::size_t i = 0; i < 128; i += 7) ASSERT_TRUE(VOD_Zip::UnPackData(VOD::SysexCol[i]) == programs[640 + i]);
  File_Manager::Drop_File(bank.string(), 1, "BankData", 2);
  for (int i = 0; i < 128; ++i) ASSERT_TRUE(SlotData(2, i) == programs[640 + static_cast<std::size_t>(i)]);
  NewLibrary_Module::PLIB->ClearAll();
  ASSERT_EQ(LibraryImports::Import_Data(*NewLibrary_Module::PLIB, ReadFile(bank)).taken, LibraryImports::Taken::Sysex);
  std::int64_t filed = 0;
  for (int c = 0; c < 26; ++c) filed += NewLibrary_Module::PLIB->getCatSize(c);
  EXPECT_EQ(filed, 128);

  EXPECT_TRUE(messages.empty());

  // Cut at a dump's end, cut inside one, or with a byte before or after:
  // refused in true words, nothing taken.
  const Bytes file = ReadFile(bank);
  const struct {
    Bytes content;
    std::string why;
  } refused[] = {
      {Head(file, 127 * 4695), "it holds 127 Vez 3 program dumps, where a bank file holds 128."},
      {Head(file, 100 * 4695 + 50),
       "message 101 in it is not a whole Vez 3 program dump: it is 50 bytes long instead of 4695."},
      {Cat({Bytes{0x0A}, file}), "its byte 1 is 0Ah, outside any system-exclusive message."},
      {Cat({file, Bytes{0x0A}}), "it holds 1 byte after its last system-exclusive message."},
  };
  for (const auto &r : refused) {
    messages.clear();
    const int calls = loaderCalls;
    const fs::path damaged = Put("damaged.vez3b", r.content);
    Choose(damaged);
    EXPECT_FALSE(File_Manager::Load_Single_Bank_As(0, ""));
    File_Manager::Drop_File(damaged.string(), 1, "BankData", 3);
    EXPECT_EQ(messages, std::vector<std::string>(2, File_Manager::NotLoaded(damaged.string(), r.why)));
    EXPECT_EQ(loaderCalls, calls);
    EXPECT_TRUE(SlotData(3, 0) == programs[3 * 128]);
  }
  Transmit_Support::questionBox() = nullptr;
  Library_Module::Reset();
}

namespace {

// Which of a reader's records hold a value outside its range (BPM 23).
struct Odds {
  const char *what;
  bool (*odd)(std::size_t k);
};
const Odds kOdds[] = {
    {"none odd", [](std::size_t) { return false; }},
    {"one odd", [](std::size_t k) { return k == 3; }},
    {"a few odd", [](std::size_t k) { return k == 3 || k == 17 || k == 29 || k == 33 || k == 38; }},
    {"most odd", [](std::size_t k) { return k % 4 != 0; }},
    {"all odd", [](std::size_t) { return true; }},
};

// `n` programs from `from` of `made`, those the odds name made odd.
std::vector<Bytes> Marked(const std::vector<Bytes> &made, std::size_t from, std::size_t n, const Odds &o) {
  std::vector<Bytes> out(made.begin() + static_cast<std::ptrdiff_t>(from),
                         made.begin() + static_cast<std::ptrdiff_t>(from + n));
  for (std::size_t k = 0; k < n; ++k)
    if (o.odd(k)) out[k][P3_program::kTempo] = 23;
  return out;
}

// What is told of n records of which the odds make some odd, the first
// named by `where` (given its index); empty when none is.
std::string OddWords(std::size_t n, const Odds &o, const std::function<std::string(std::size_t)> &where) {
  std::size_t count = 0, first = n;
  for (std::size_t k = 0; k < n; ++k)
    if (o.odd(k) && count++ == 0) first = k;
  if (count == 0) return {};
  const std::string of = " of its " + std::to_string(n) + " programs";
  const std::string why = where(first) + ": its parameter 298 (BPM) is 23, outside 30 to 250)";
  return count == 1 ? "1" + of + " does not read as a program (" + why
                    : std::to_string(count) + of + " do not read as programs (the first, " + why;
}

// Whether records of which the odds make some odd still hold programs.
bool Holds(std::size_t n, const Odds &o) {
  std::size_t reading = 0;
  for (std::size_t k = 0; k < n; ++k) reading += o.odd(k) ? 0 : 1;
  return 16 * reading >= n;
}

} // namespace

// Every reader of program records, with none, one, a few, most and all of its
// programs holding a value outside its range: the programs are taken where
// the layout puts them whatever they hold, those that do not read as
// programs told once, as they come in (a load; a store read in part), never
// at a start that reads what the editor wrote; a file in which none reads as
// a program holds no programs: refused at a load, kept aside byte for byte at
// a start (the store begins as when there is none), never shown or sent.

// The bank stores as the quit writes them, and the user store with 100 bytes
// before its banks, at the start, the quit and the next start; the user store
// as an all-banks file loaded into the bank loader.
TEST_F(ReadBack, BankStoreRecordsAreJudgedOverTheirPlace) {
  const fs::path userPath = DataFolder() / "VEZ_3_user.dat", factoryPath = DataFolder() / "VEZ_3_factory.dat";
  const auto slot = [](std::size_t k) { return "U" + std::to_string(k / 128 + 1) + " P " + std::to_string(k % 128 + 1); };
  const auto shippedSlot = [this](int b, int p) {
    const auto at = shipped.begin() + 13 + (b * 128 + p) * 4096;
    return Bytes(at, at + 4096);
  };
  for (const Odds &o : kOdds) {
    SCOPED_TRACE(o.what);
    const bool holds = Holds(512, o);
    const std::vector<Bytes> user = Marked(programs, 0, 512, o), factory = Marked(programs, 512, 512, o);
    const std::string odd = OddWords(512, o, slot);
    fs::remove_all(DataFolder());
    Restart();
    LoadStores();
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) {
        auto program = std::make_shared<P3_program>();
        program->SetData((b < 4 ? user : factory)[static_cast<std::size_t>((b % 4) * 128 + p)]);
        DM::P3_PROG[b][p] = program;
      }
    VOD::SaveBankStores();
    const Bytes userStore = ReadFile(userPath), factoryStore = ReadFile(factoryPath);
    for (const bool before : {false, true}) {
      SCOPED_TRACE(before ? "100 bytes before the user store's banks" : "as the quit writes them");
      const Bytes planted = before ? Cat({Bytes(100, 0xF7), userStore}) : userStore;
      WriteFile(userPath, planted);
      WriteFile(factoryPath, factoryStore);
      Restart();
      messages.clear();
      LoadStores();
      std::vector<std::string> told;
      if (!holds) {
        for (const fs::path &p : {factoryPath, userPath})
          told.push_back("The bank store \"" + p.string() + "\" could not be used: it holds no programs: none of its "
                         "512 records reads as a program. It was kept as \"" + p.string() + ".bad\", and the factory "
                         "banks are loaded in its place.");
      } else if (before) {
        told.push_back("The bank store \"" + userPath.string() + "\" holds bytes before its banks: the 100 bytes "
                       "before \"Vez 3   Data>\", where its banks begin, were left out" +
                       (odd.empty() ? "" : "; " + odd) + ". It was kept as \"" + userPath.string() +
                       ".bad\"; the editor's copy of the user banks holds what could be read from it.");
      }
      EXPECT_EQ(messages, told);
      if (!holds || before) {
        EXPECT_TRUE(ReadFile(userPath.string() + ".bad") == planted);
      }
      for (int b = 0; b < 8; b += 3)
        for (int p = 0; p < 128; p += 41) {
          const Bytes &want = (b < 4 ? user : factory)[static_cast<std::size_t>((b % 4) * 128 + p)];
          EXPECT_TRUE(SlotData(b, p) == (holds ? want : shippedSlot(b % 4, p))) << b << " " << p;
        }
      VOD::SaveBankStores();
      if (holds) {
        EXPECT_TRUE(ReadFile(userPath) == userStore);
        EXPECT_TRUE(ReadFile(factoryPath) == factoryStore);
      }
      Restart();
      messages.clear();
      LoadStores();
      EXPECT_EQ(messages, std::vector<std::string>{});
      for (const fs::path &p : {userPath, factoryPath}) fs::remove(p.string() + ".bad");
    }

    // The user store as an all-banks file, loaded into the bank loader.
    const fs::path all = Put("all.vez3", userStore);
    messages.clear();
    const int calls = loaderCalls;
    Choose(all);
    File_Manager::App_Load_ALL_UserData();
    EXPECT_EQ(loaderCalls, calls + (holds ? 1 : 0));
    if (holds) {
      EXPECT_TRUE(loaderData == Join(user, 0, 512));
    }
    const std::string loaded = "The file \"" + all.string() + "\" was loaded, but " + odd + ".";
    EXPECT_EQ(messages, !holds ? std::vector<std::string>{File_Manager::NotLoaded(
                                     all.string(), "it holds no programs: none of its 512 records reads as a program.")}
                        : odd.empty() ? std::vector<std::string>{}
                                      : std::vector<std::string>{loaded});
  }
}

// The library's autosave as the editor writes it (the start, the quit and the
// next start), the same file loaded into the library and as snapshots.
TEST_F(ReadBack, LibraryRecordsAreJudgedOverTheirPlace) {
  const std::string path = (DataFolder() / "vez3_lib.ini").string();
  const auto numbered = [](std::size_t k) { return "program " + std::to_string(k + 1); };
  for (const Odds &o : kOdds) {
    SCOPED_TRACE(o.what);
    const bool holds = Holds(40, o);
    const std::vector<Bytes> made = Marked(programs, 0, 40, o);
    Library_Class written(false);
    for (const Bytes &program : made) written.AddItem(program, 6);
    const Bytes file = written.file_Collect();
    const std::string odd = OddWords(40, o, numbered);
    const std::string none = "it holds no programs: none of its 40 records reads as a program";

    fs::remove_all(DataFolder());
    WriteFile(path, file);
    {
      Library_Class lib(true);
      lib.Ready();
      EXPECT_EQ(lib.LoadReport, "");
      if (holds) {
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_TRUE(lib.DATAS == written.DATAS);
      } else {
        EXPECT_EQ(messages, std::vector<std::string>{Library_Module::DamagedText(path, none, path + ".bad")});
        EXPECT_EQ(lib.getCatSize(6), 0);
        EXPECT_TRUE(ReadFile(path + ".bad") == file);
      }
      ASSERT_TRUE(lib.PreSave_Lib());
    }
    if (holds) {
      EXPECT_TRUE(ReadFile(path) == file);
    }
    messages.clear();
    Library_Class again(true);
    again.Ready();
    EXPECT_EQ(again.LoadReport, "");
    EXPECT_TRUE(messages.empty()) << messages.front();

    // Loaded by the user, into the library and as snapshots.
    Library_Class chosen(false);
    const auto got = LibraryImports::Load_Data(chosen, file);
    EXPECT_EQ(got.taken, holds ? LibraryImports::Taken::Library : LibraryImports::Taken::Nothing);
    EXPECT_EQ(holds ? got.leftOut : got.why, holds ? odd : none + ".");
    EXPECT_EQ(chosen.getCatSize(6), holds ? 40 : 0);
    std::vector<Bytes> snapshots;
    fileServices().AddSnapShot = [&](const P3_program &p) { snapshots.push_back(p.GetData()); };
    std::string why, leftOut;
    EXPECT_EQ(VOD::Load_Snap_File(file, &why, &leftOut), holds);
    EXPECT_EQ(holds ? leftOut : why, holds ? odd : none + ".");
    EXPECT_EQ(snapshots.size(), holds ? 40u : 0u);
  }
}

// A bank file of 128 program dumps, through the bank loader's Load Program
// Bank and the load of system-exclusive files.
TEST_F(ReadBack, BankFileRecordsAreJudgedOverTheirPlace) {
  const auto message = [](std::size_t k) { return "message " + std::to_string(k + 1); };
  for (const Odds &o : kOdds) {
    SCOPED_TRACE(o.what);
    const bool holds = Holds(128, o);
    const std::vector<Bytes> made = Marked(programs, 0, 128, o);
    Bytes file;
    for (std::size_t k = 0; k < 128; ++k) {
      P3_program program;
      program.SetData(made[k]);
      file = Cat({file, ZZZZZ::Format_P3_program(program, 0, static_cast<int>(k))});
    }
    const fs::path path = Put("bank.vez3b", file);
    const std::string odd = OddWords(128, o, message);
    const std::string none = "it holds no programs: none of the 128 programs of its dumps reads as a program.";
    messages.clear();
    int calls = loaderCalls;
    Choose(path);
    EXPECT_EQ(File_Manager::Load_Single_Bank_As(0, ""), holds);
    EXPECT_EQ(loaderCalls, calls + (holds ? 1 : 0));
    const std::vector<std::string> told =
        !holds ? std::vector<std::string>{File_Manager::NotLoaded(path.string(), none)}
        : odd.empty() ? std::vector<std::string>{}
                      : std::vector<std::string>{"The file \"" + path.string() + "\" was loaded, but " + odd + "."};
    EXPECT_EQ(messages, told);
    if (holds) {
      EXPECT_TRUE(loaderData == Join(made, 0, 128));
    }
    messages.clear();
    calls = loaderCalls;
    VOD::FILEMANFileName = path.string();
    VOD::LoadSysexFileToBanks(file);
    EXPECT_EQ(loaderCalls, calls + (holds ? 1 : 0));
    EXPECT_EQ(messages, told);
  }
}

// What the editor would change of a store it reads (a category above 25
// read as 0, a library record filed elsewhere) it keeps aside first, and
// tells: a factory store and a library with bit 7 set in a few of their
// bytes. The quit writes what was read, which the next start takes without a
// word, the user's bytes kept as they were.
TEST_F(ReadBack, WhatAStartWouldChangeOfAStoreIsKeptAsideFirst) {
  LoadStores();
  PutBanks();
  // A library record of a slot above 25 written into a bank slot enters it as
  // every program does, its category read as 0: the store reads back as written.
  P3_program filed;
  filed.SetData(programs[7]);
  filed.SetByte(P3_program::kCategory, 28);
  ZZZZZ::PUSHpr(filed, 0, 7);
  EXPECT_EQ(SlotData(0, 7)[P3_program::kCategory], 0);
  VOD::SaveBankStores();
  Restart();
  LoadStores();
  EXPECT_TRUE(messages.empty()) << messages.front();
  const fs::path factoryPath = DataFolder() / "VEZ_3_factory.dat";
  Bytes factory = ReadFile(factoryPath);
  for (const std::size_t k : {10, 20, 30}) factory[Record(k) + P3_program::kCategory] |= 0x80;
  factory[Record(20) + P3_program::kNameOffset + 3] |= 0x80; // kept as it is
  WriteFile(factoryPath, factory);
  Restart();
  messages.clear();
  LoadStores();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The bank store \"" + factoryPath.string() + "\" holds category bytes above 25: 3 of its "
                         "512 programs do not read as programs (the first, F5 P 11: its category byte is " +
                             std::to_string(factory[Record(10) + P3_program::kCategory]) +
                             ", above 25); the editor reads a category byte above 25 as 0. It was kept as \"" +
                             factoryPath.string() + ".bad\"; the editor's copy of the factory banks holds what could "
                             "be read from it.");
  EXPECT_TRUE(ReadFile(factoryPath.string() + ".bad") == factory);
  EXPECT_EQ(SlotData(4, 10)[P3_program::kCategory], 0);
  EXPECT_EQ(SlotData(4, 20)[P3_program::kNameOffset + 3], factory[Record(20) + P3_program::kNameOffset + 3]);
  VOD::SaveBankStores();
  Restart();
  messages.clear();
  LoadStores();
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_TRUE(ReadFile(factoryPath.string() + ".bad") == factory);

  // The library: a record's category byte, and a byte of a category name.
  const std::string path = (DataFolder() / "vez3_lib.ini").string();
  Library_Class written(false);
  for (int k = 0; k < 40; ++k) written.AddItem(programs[static_cast<std::size_t>(k)], k < 20 ? 5 : 6);
  Bytes file = written.file_Collect();
  file[Record(12) + P3_program::kCategory] |= 0x80;
  const std::size_t names = Record(40) + 13;
  file[names + 10 + 1] |= 0x80; // in the name of category 0
  WriteFile(path, file);
  {
    Library_Class lib(true);
    lib.Ready();
    EXPECT_EQ(lib.LoadReport,
              "The program library \"" + path + "\" is not as the editor writes it: 1 of its 40 programs has a "
              "category byte above 30, which the library reads as 0; its programs do not stand in the order of their "
              "categories, as the library writes them; its category names are not as the library writes them back; "
              "1 of its 40 programs does not read as a program (program 13: its category byte is 133, above 30). It "
              "was kept as \"" + path + ".bad\"; the library holds what could be read from it.");
    EXPECT_EQ(lib.getCatSize(0), 1);
    EXPECT_EQ(lib.getCatSize(5), 19);
    EXPECT_TRUE(ReadFile(path + ".bad") == file);
    ASSERT_TRUE(lib.PreSave_Lib());
  }
  Library_Class again(true);
  again.Ready();
  EXPECT_EQ(again.LoadReport, "");
  EXPECT_EQ(again.getCatSize(0) + again.getCatSize(5) + again.getCatSize(6), 40);
  EXPECT_TRUE(ReadFile(path + ".bad") == file);
  EXPECT_TRUE(messages.empty()) << messages.front();
}
