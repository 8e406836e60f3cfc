/*
 * Drives the file dialogs, the loads and saves behind them and file drops, and checks what they
 * show, write and change. Put writes an input file and Choose sets the path that the next dialog
 * returns; a dialog without a chosen path counts as cancelled. The results are read from the
 * recorded dialogs and messages, the loader's counters and the static state of the file modules,
 * the banks, the edit buffer and the MIDI output. That state outlives a single call, so steps
 * within a test clear what they are about to check.
 */
#include "FilesFixture.h"

#include "core/files/FileH.h"
#include "core/phantom/PhantomClass.h"

#include <functional>

using namespace vez3;
using namespace vez3::testing_files;

namespace {

// The three classes add nothing to the shared fixture; they only give the tests their suite names.
class FileKinds : public FilesTest {};
class FileManager : public FilesTest {};
class Drops : public FilesTest {};

// Builds a bank file as 128 program dumps one after the other, with seeds firstSeed to firstSeed +
// 127. Each dump carries bankByte and its own program number, and at 4695 bytes each the file is
// 600960 bytes long.
Bytes BankFile(int firstSeed, int bankByte) {
  Bytes out;
  for (int i = 0; i < 128; ++i) out = Cat({out, ProgDump(firstSeed + i, bankByte, i)});
  return out;
}

TEST_F(FileKinds, TypesAndTitles) {
  const auto &all = P3_FileTypes::pAllFileTypes();
  ASSERT_EQ(all.size(), 11u);
  EXPECT_EQ(all[3]->name, "Raw Sysex Data");
  EXPECT_EQ(all[3]->macCreator, "PE01");
  EXPECT_EQ(all[9]->Extensions(), (std::vector<std::string>{".vez3b", ".syx"}));
  // The extension is compared without regard to letter case, and a longer extension that merely
  // begins like .vez3 is no match for the all-banks type.
  EXPECT_TRUE(P3_FileTypes::P3_SingleProgram()->Matches("/a/B.VEZ3P"));
  EXPECT_FALSE(P3_FileTypes::P3_AllData()->Matches("/a/b.vez3p"));
  EXPECT_EQ(P3_FileTypes::Filter({P3_FileTypes::P3_AllData(), P3_FileTypes::P3_Library()}),
            "Vez 3 All Banks Data;Vez 3 Program Library");

  struct Kind {
    int kind;
    const char *name, *ext;
  } kinds[] = {{6, "Vez 3 Program Library", ".vez3l"},   {12, "Vez 3 Sequencer Templates", ".vez3sq"},
               {15, "Raw Sysex Data", ".syx"},           {16, "Vez 3 Arp Templates", ".p3arp"},
               {17, "Vez 3 Filter Templates", ".vez3flt"}, {20, "Vez 3 Wavetables", ".vez3wt"},
               {77, "Vez 3 All Banks Data", ".vez3"}};
  for (const auto &k : kinds) {
    dialogs.clear();
    // Mode 1 loads and mode 2 saves. No path was chosen, so the call returns false, but the dialog
    // has been recorded and DefExt set by then. A load ignores the suggested name.
    EXPECT_FALSE(Files_Module::SetFileDial(k.kind, 1, "ignored"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, std::string("Load ") + k.name);
    EXPECT_EQ(dialogs[0].filter, k.name);
    EXPECT_EQ(dialogs[0].name, "");
    EXPECT_EQ(Files_Module::DefExt, k.ext);
    // The suggested name is cleaned for a save: the colon becomes a space, and with the space that
    // already followed it the result has two.
    EXPECT_FALSE(Files_Module::SetFileDial(k.kind, 2, "My: Name"));
    EXPECT_EQ(dialogs[1].title, std::string("Save ") + k.name + " As");
    EXPECT_EQ(dialogs[1].name, "My  Name");
  }
  dialogs.clear();
  // An unknown kind, or a mode other than load and save, returns false before any dialog opens.
  EXPECT_FALSE(Files_Module::SetFileDial(99, 1, ""));
  EXPECT_FALSE(Files_Module::SetFileDial(15, 3, ""));
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(FileKinds, PlainDialogsTouchNoFileState) {
  // Both values are filled beforehand so that a dialog which cleared or replaced them would be
  // noticed at the end of the test.
  Files_Module::FILEMANData = Text("kept");
  VOD::FILEMANFileName = "name";
  Choose(dir / "x.vez3b");
  // The save dialog cleans its suggested name, the slash becoming a space, and returns the chosen
  // path without creating the file. The load dialog below passes its name on unchanged and returns
  // an empty string when cancelled.
  EXPECT_EQ(FileH::Dialog_Save("Export", {P3_FileTypes::Vez3Banks()}, "U1/Bass"), (dir / "x.vez3b").string());
  EXPECT_EQ(dialogs.back().name, "U1 Bass");
  EXPECT_EQ(dialogs.back().filter, "Vez 3 Banks");
  EXPECT_EQ(FileH::Dialog_Load("Import", {P3_FileTypes::BankCollection()}, "a/b"), "");
  EXPECT_EQ(dialogs.back().name, "a/b");
  EXPECT_FALSE(fs::exists(dir / "x.vez3b"));
  EXPECT_EQ(Files_Module::FILEMANData, Text("kept"));
  EXPECT_EQ(VOD::FILEMANFileName, "name");
}

TEST_F(FileKinds, ExtensionCompletion) {
  // A path that already ends in the default extension stays as it is, in any letter case. Having
  // some other extension is not enough in general: name.vez3 saved with .syx becomes
  // name.vez3.syx, while a.vez3p is left alone when the default is .vez3l.
  struct Case {
    const char *path, *def, *want;
  } cases[] = {
      {"/d/name", ".syx", "/d/name.syx"},           {"/d/name.syx", ".syx", "/d/name.syx"},
      {"/d/name.vez3", ".syx", "/d/name.vez3.syx"}, {"/d/a.vez3flt", ".vez3flt", "/d/a.vez3flt"},
      {"/d/a.vez3p", ".vez3l", "/d/a.vez3p"},       {"/d/a.syx", ".vez3", "/d/a.syx.vez3"},
      {"/d/A.SYX", ".syx", "/d/A.SYX"},             {"x", ".vez3sq", "x.vez3sq"},
  };
  for (const auto &c : cases) EXPECT_EQ(Files_Module::CompleteExtension(c.path, c.def), c.want) << c.path;
  EXPECT_TRUE(Files_Module::CheckExtensions(".vez3"));
  EXPECT_TRUE(Files_Module::CheckExtensions(".m_s"));
  // CheckExtensions knows fewer extensions than the kinds have: .vez3sq is the default of kind 12
  // and is still refused. The leading dot is part of the match.
  EXPECT_FALSE(Files_Module::CheckExtensions(".vez3sq"));
  EXPECT_FALSE(Files_Module::CheckExtensions("vez3"));

  // A kind's save completes the chosen path and writes FILEMANData there.
  Files_Module::FILEMANData = Text("abc");
  Choose(dir / "out");
  EXPECT_TRUE(Files_Module::SetFileDial(15, 2, ""));
  // The stored file name is the completed path, not the one that was chosen, so it names the file
  // that was really written.
  EXPECT_EQ(VOD::FILEMANFileName, (dir / "out.syx").string());
  EXPECT_EQ(ReadFile(dir / "out.syx"), Text("abc"));
}

TEST_F(FileKinds, LoadDispatch) {
  // One template between the sequencer markers. The same bytes are later stored under other
  // extensions, which shows that the readers go by the markers inside a file and not by its name.
  const Bytes seqFile = Cat({Text(VOD::kSeqOpen), ProgramImage(1), Text(VOD::kSeqClose)});
  // Kind 15 sub-kind 0: the bytes stay, whatever their length; no reader.
  Choose(Put("os.bin", Bytes{1, 2, 3}));
  Files_Module::F_LOAD(15, "", 0, 0);
  EXPECT_EQ(Files_Module::FILEMANData, (Bytes{1, 2, 3}));
  EXPECT_TRUE(messages.empty());
  // No path has been chosen since the last dialog. Cancelling empties FILEMANData, so the three
  // bytes of the previous load do not linger.
  Files_Module::F_LOAD(15, "", 0, 0); // cancelled
  EXPECT_TRUE(Files_Module::FILEMANData.empty());

  // Exactly 9 bytes reach no reader, 10 do; but the wavetable readers (ADD,
  // Load Wavetables) judge any file that holds a byte, as a wavetable of 5
  // bytes is one.
  int wave = 0, waveFile = 0;
  // The two readers are replaced by counters, so the test sees which one a kind and sub-kind
  // reach. An empty string from the second one stands for a load without complaint.
  fileServices().LoadSysexFileToWaveTable = [&](const Bytes &) { ++wave; };
  fileServices().Load_Wave_Templates = [&](const Bytes &) {
    ++waveFile;
    return std::string();
  };
  const Bytes tiny{0xF0, 0x01, 0x31, 0x6A, 0xF7};
  struct Case { int kind, sub; Bytes content; int wave, waveFile; const char *told; };
  // Empty files are refused with their own words before a reader is called. The 9-byte rows use
  // kinds that need at least 10 bytes, while the 5-byte wavetable passes for both wavetable
  // routes.
  for (const Case &c : std::vector<Case>{{15, 97, tiny, 1, 0, ""},
                                         {20, 0, tiny, 0, 1, ""},
                                         {15, 97, {}, 0, 0, "it is empty."},
                                         {20, 0, {}, 0, 0, "it is empty."},
                                         {12, 0, Bytes(9, 0xF0), 0, 0, "it is too short."},
                                         {15, 98, Bytes(9, 0xF0), 0, 0, "it is too short."}}) {
    wave = waveFile = 0;
    messages.clear();
    Choose(Put("short.syx", c.content));
    Files_Module::F_LOAD(c.kind, "", c.sub, 0);
    EXPECT_EQ(wave, c.wave) << c.kind << " " << c.content.size();
    EXPECT_EQ(waveFile, c.waveFile) << c.kind << " " << c.content.size();
    // Keeps only the reason, the text after the last colon and space of the message. No message at
    // all compares as an empty string.
    EXPECT_EQ(messages.empty() ? std::string() : messages[0].substr(messages[0].rfind(": ") + 2), c.told)
        << c.kind << " " << c.content.size();
  }
  // The last row of the table left the counter at 0, so the 1 expected here comes from this file.
  // It must still be 1 after the unreadable file that follows.
  Choose(Put("ten.syx", Bytes(10, 0xF0)));
  Files_Module::F_LOAD(15, "", 97, 0);
  EXPECT_EQ(wave, 1);

  // A chosen file that cannot be read is named once; no reader runs.
  messages.clear();
  // A folder with a file's name can be chosen but not read as a file, which gives a read failure
  // without relying on access rights.
  fs::create_directories(dir / "unreadable.syx");
  Choose(dir / "unreadable.syx");
  Files_Module::F_LOAD(15, "", 97, 0);
  EXPECT_EQ(wave, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("unreadable.syx"), std::string::npos);

  Choose(Put("t.vez3sq", seqFile));
  Files_Module::F_LOAD(12, "", 0, 0);
  EXPECT_EQ(Seq_Module::SEQ_COL_count, 1);
  // The filter reader finds none of its own markers in the sequencer file, so it adds no template
  // and the load is reported.
  Choose(Put("t.vez3flt", seqFile));
  messages.clear();
  Files_Module::F_LOAD(17, "", 0, 0);
  EXPECT_EQ(Seq_Module::FLT_COL_count, 0);
  ASSERT_EQ(messages.size(), 1u) << "a file that loads nothing is named";
  EXPECT_NE(messages[0].find("t.vez3flt"), std::string::npos);

  FillBanks(0);
  const fs::path all = Put("all.vez3l", VOD::Save_Synth_All_Banks());
  Choose(all);
  Files_Module::F_LOAD(6, "", 0, 0);
  EXPECT_EQ(loaderCalls, 1);
  EXPECT_EQ(loaderTitle, all.string());

  Choose(Put("sys.syx", BankFile(0, 1)));
  // Kind 15 is routed by its sub-kind: 98 hands the dumps to the bank loader, 97 went to the
  // wavetable reader and 0 only kept the bytes.
  Files_Module::F_LOAD(15, "", 98, 0);
  EXPECT_EQ(loaderCalls, 2);
  // The sequencer file holds no banks, so loading it as kind 16 or 77 must leave the loader's
  // count at 2.
  Choose(Put("arp.p3arp", seqFile));
  Files_Module::F_LOAD(16, "", 0, 0);
  Choose(Put("a.vez3", seqFile));
  Files_Module::F_LOAD(77, "", 0, 0);
  EXPECT_EQ(dialogs.back().title, "Load Vez 3 All Banks Data");
  EXPECT_EQ(loaderCalls, 2);
}

// "From File..." of the template windows takes every template as it stands,
// as the editor wrote it: a name with a zero byte inside, a value the editor
// would not make, a category above 25 (a received program keeps them all).
// Those that do not read as programs are told as they come in, in the words
// every reader of program records uses; the store then written reads back
// without a word.
TEST_F(FileKinds, FromFileTakesEveryTemplateAsItStands) {
  // Three records with one oddity each: a zero byte inside the name, which starts at byte 321, a
  // value above its range, and a category of 149 at byte 341.
  Bytes nul = ProgramImage(2), high = ProgramImage(3), category = ProgramImage(4);
  nul[321 + 3] = 0;
  high[11] = 70; // oscillator 3's shape: 0 to 69
  category[341] = 149;
  const fs::path path =
      Put("t.vez3flt", Cat({Text(VOD::kFltOpen), nul, high, category, Text(VOD::kFltClose)}));
  Choose(path);
  Files_Module::F_LOAD(17, "", 0, 0);
  // Only two of the three are counted: the zero byte in the name does not stop template 1 from
  // reading as a program. The message gives the details of the first bad one alone, numbered from
  // 1.
  EXPECT_EQ(messages, std::vector<std::string>{"The file \"" + path.string() +
                                               "\" was loaded, but 2 of its 3 templates do not read as programs (the "
                                               "first, template 2: its parameter 11 (SHAPE) is 70, outside 0 to 69). "
                                               "They are kept as they are."});
  ASSERT_EQ(Seq_Module::FLT_COL_count, 3);
  EXPECT_EQ(Seq_Module::FLT_COL[0].GetData(), nul);
  EXPECT_EQ(Seq_Module::FLT_COL[1].GetData(), high);
  // The stored record keeps its 149. Only the Cat accessor turns it into 0, so nothing is lost
  // when the templates are written again.
  EXPECT_EQ(Seq_Module::FLT_COL[2].GetData(), category);
  EXPECT_EQ(Seq_Module::FLT_COL[2].Cat(), 0) << "a category above 25 reads as 0";
  // The quit writes them, and the next start reads them back as they are, silently.
  ASSERT_TRUE(VOD::Save_Flt_Store());
  // Both modules are emptied first, so the three templates found afterwards can only have come
  // from the store on disk.
  Seq_Module::Reset();
  VOD::Reset();
  EXPECT_EQ(VOD::Load_Flt_Store(), "");
  ASSERT_EQ(Seq_Module::FLT_COL_count, 3);
  EXPECT_EQ(Seq_Module::FLT_COL[2].GetData(), category);
}

TEST_F(FileKinds, SaveDispatch) {
  // Each kind looks for something to save before it opens a dialog, so with no templates,
  // wavetables or banks in place none of these calls shows one.
  Files_Module::F_SAVE(12, "", 0, "");
  Files_Module::F_SAVE(17, "", 0, "");
  Files_Module::F_SAVE(16, "", 0, "");
  Files_Module::F_SAVE(20, "", 0, "");
  Files_Module::F_SAVE(77, "", 0, "");
  EXPECT_TRUE(dialogs.empty()) << "nothing to save shows no dialog";

  Seq_Module::SeqTemp_Add(Image(4));
  Choose(dir / "seq");
  Files_Module::F_SAVE(12, "", 0, "");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "Save Vez 3 Sequencer Templates As");
  EXPECT_EQ(ReadFile(dir / "seq.vez3sq"), VOD::Save_Sequencer_Templates());

  FillBanks(0);
  Choose(dir / "everything.syx");
  Files_Module::F_SAVE(15, "", 98, "");
  // Sub-kind 98 writes all eight banks as program dumps: 8 x 128 = 1024 dumps of 4695 bytes each.
  EXPECT_EQ(fs::file_size(dir / "everything.syx"), 1024u * 4695);

  // The bytes of the wavetable service go to the file as they are, even when there are only three
  // of them.
  fileServices().Save_Wave_Templates = [] { return Bytes{0xF0, 0x01, 0xF7}; };
  Choose(dir / "w.vez3wt");
  Files_Module::F_SAVE(20, "", 0, "");
  EXPECT_EQ(ReadFile(dir / "w.vez3wt"), (Bytes{0xF0, 0x01, 0xF7}));
}

TEST_F(FileManager, ProgramAndBankFiles) {
  // Saving a program: the dump as given, under the cleaned name.
  Choose(dir / "p.vez3p");
  // The slash in the name becomes a space and the one at the end is dropped. The dump itself is
  // written unchanged, and FILEMAN_FileName then holds the path.
  EXPECT_TRUE(File_Manager::Save_Single_Program_As(EditDumpOf(ProgramImage(3)), "Lead/Pad "));
  EXPECT_EQ(dialogs.back().title, "Save Vez 3 Program");
  EXPECT_EQ(dialogs.back().filter, "Vez 3 Program;Raw Sysex Data");
  EXPECT_EQ(dialogs.back().name, "Lead Pad");
  EXPECT_EQ(ReadFile(dir / "p.vez3p"), EditDumpOf(ProgramImage(3)));
  EXPECT_EQ(File_Manager::FILEMAN_FileName, (dir / "p.vez3p").string());

  Choose(dir / "p.vez3p");
  EXPECT_TRUE(File_Manager::Load_RAM_Program_As("", 0, 0));
  EXPECT_EQ(dialogs.back().title, "Load Vez 3 Program");
  EXPECT_EQ(DM::EVL_EDIT->GetData(), ProgramImage(3));

  // A cancelled load returns false like a failed one, but it shows no message, and it clears the
  // file name that the previous load had set.
  EXPECT_FALSE(File_Manager::Load_RAM_Program_As("", 0, 0)); // cancel
  EXPECT_EQ(File_Manager::FILEMAN_FileName, "");
  EXPECT_TRUE(messages.empty());

  // A bank: 128 program dumps with the store's bank index.
  FillBanks(0);
  Choose(dir / "b.vez3b");
  ASSERT_TRUE(File_Manager::Save_Single_Bank_As(4, "Vez 3 Bank 5"));
  EXPECT_EQ(dialogs.back().title, "Save Vez 3 Program Bank");
  EXPECT_EQ(dialogs.back().filter, "Vez 3 Program Bank;Raw Sysex Data");
  const Bytes bank = ReadFile(dir / "b.vez3b");
  ASSERT_EQ(bank.size(), 600960u);
  // Byte 4 of a dump is the bank index and byte 5 the program number. The last dump starts at 127
  // x 4695, so its number is 127, or 7Fh.
  EXPECT_EQ(bank[4], 4);
  EXPECT_EQ(bank[127 * 4695 + 5], 0x7F);
  EXPECT_EQ(bank, BankFile(4 * 128, 4)) << "byte for byte the program dumps";

  // One program of 100 bytes makes the bank incomplete. The save must say so and stop before the
  // dialog opens, or a user could pick a path for a file that is never written.
  DM::P3_PROG[4][20]->SetData(Bytes(100, 0));
  const std::size_t before = dialogs.size();
  EXPECT_FALSE(File_Manager::Save_Single_Bank_As(4, "x"));
  EXPECT_EQ(messages, std::vector<std::string>{"Program Bank not complete!"});
  EXPECT_EQ(dialogs.size(), before);

  Choose(dir / "b.vez3b");
  // The loader receives the 128 programs unpacked, 128 x 4096 = 524288 bytes, and the destination
  // given in the call, 2, although the dumps carry bank index 4.
  EXPECT_TRUE(File_Manager::Load_Single_Bank_As(2, ""));
  EXPECT_EQ(dialogs.back().title, "Load Vez 3 Program Bank");
  EXPECT_EQ(loaderData.size(), 524288u);
  EXPECT_EQ(loaderDest, 2);
  EXPECT_EQ(loaderTitle, (dir / "b.vez3b").string());
  EXPECT_EQ(VOD::FILEMANFileName, (dir / "b.vez3b").string());
}

TEST_F(FileManager, AllBanksAndSnapshots) {
  FillBanks(0);
  // The chosen path has no extension, so the file is expected under mine.vez3.
  Choose(dir / "mine");
  File_Manager::App_Save_ALL_UserData();
  EXPECT_EQ(dialogs.back().title, "Save Vez 3 All Banks Data As");
  EXPECT_EQ(ReadFile(dir / "mine.vez3"), VOD::Save_Synth_All_Banks());
  Choose(dir / "mine.vez3");
  File_Manager::App_Load_ALL_UserData();
  EXPECT_EQ(dialogs.back().title, "Load VEZ 3 Programs");
  EXPECT_EQ(dialogs.back().filter, "Vez 3 All Banks Data;Vez 3 Program Library");
  EXPECT_EQ(loaderData, VOD::FormatRedav());
  EXPECT_EQ(loaderTitle, (dir / "mine.vez3").string());

  // Snapshots.
  const std::size_t shown = dialogs.size();
  EXPECT_FALSE(File_Manager::Save_Snap_Shots(""));
  EXPECT_EQ(messages, std::vector<std::string>{"Nothing to save."});
  EXPECT_EQ(dialogs.size(), shown) << "no dialog opens";
  std::vector<Bytes> list{Image(1), Image(2), Image(3)};
  fileServices().SnapShots = [&] { return list; };
  Choose(dir / "s.vez3l");
  EXPECT_TRUE(File_Manager::Save_Snap_Shots(""));
  EXPECT_EQ(dialogs.back().title, "Save Vez 3 Program Library");
  // Three programs of 4096 bytes between two 13-byte markers: 12288 + 26.
  EXPECT_EQ(fs::file_size(dir / "s.vez3l"), 12314u);
  // Loading calls this once per program and does not replace the list: the three programs saved
  // from it are appended, which makes six, with the third of them last.
  fileServices().AddSnapShot = [&](const P3_program &p) { list.push_back(p.GetData()); };
  Choose(dir / "s.vez3l");
  EXPECT_TRUE(File_Manager::Load_Snap_Shots(""));
  EXPECT_EQ(dialogs.back().title, "Load Vez 3 Programs");
  EXPECT_EQ(list.size(), 6u);
  EXPECT_EQ(list[5], Image(3));
}

// Files that load nothing: a message naming the file, nothing changed, false.
TEST_F(FileManager, BadInputTable) {
  FillBanks(0);
  fs::create_directories(dir / "folder.vez3p");
  // Damages a copy at one position: a negative value removes the byte, 0x100 inserts 11h before
  // it, and anything else overwrites it.
  const auto with = [](Bytes b, std::size_t at, int value) {
    if (value < 0) b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
    else if (value == 0x100) b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), 0x11);
    else b[at] = static_cast<std::uint8_t>(value);
    return b;
  };
  // Has exactly the length of a program dump, so the length alone cannot get it accepted. The
  // generator starts from a fixed number, which gives the same bytes in every run.
  Bytes random(4695);
  std::uint32_t x = 5;
  for (auto &b : random) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  const Bytes snaps = VOD::Format_Snap_File({Image(1), Image(2)});
  const auto notWhole = [](int n) {
    return "the " + std::to_string(n) +
           " bytes between \"VEZ 3   Libr>\" and \"<VEZ 3   Libr\" are not a whole number of 4096-byte programs.";
  };
  Bytes bank;
  for (int k = 0; k < 128; ++k) bank = Cat({bank, Image(3)});
  const std::string collection = "it is a bank collection file of one bank of 128 programs: it loads in the Phantom "
                                 "Banks window, with File > Load Bank Collection File.";
  // An empty reason means that only the count of messages and the file's name in the message are
  // checked. Positions in the messages count from 1: the byte changed at index 1234 is reported as
  // byte 1235. Removing one byte from two snapshots leaves 2 x 4096 - 1 = 8191 bytes between the
  // markers.
  struct Case {
    const char *name;
    Bytes content;
    std::string programWhy; // what the program loader says, when it matters here
    std::string snapWhy = {}; // what the snapshot loader says, when it matters here
  } cases[] = {
      {"empty.vez3p", {}, ""},
      {"short.vez3p", {0xF0, 0x01}, ""},
      {"over.vez3p", Cat({Bytes(400, 0), EditDump(2), Bytes(400, 0)}), ""}, // bytes on both sides of its dump
      {"foreign.vez3p", Text(std::string(4693, 'x')), ""},
      {"damaged.vez3p", [] {
         Bytes d = EditDump(2);
         d[3] = 0x7F;
         return d;
       }(), ""},
      {"random.vez3p", random, "it holds no Vez 3 program."},
      {"cutprog.vez3p", with(ProgDump(2, 0, 3), 3000, -1),
       "it is not a whole Vez 3 program dump: it is 4694 bytes long instead of 4695."},
      {"longedit.vez3p", with(EditDump(2), 3000, 0x100),
       "it is not a whole Vez 3 edit-buffer dump: it is 4694 bytes long instead of 4693."},
      {"bit7edit.vez3p", with(EditDump(2), 1234, 0x94),
       "it is not a whole Vez 3 edit-buffer dump: its byte 1235 is 94h; data bytes must be below 80h."},
      {"bit7prog.vez3p", with(ProgDump(2, 0, 3), 4693, 0xFF),
       "it is not a whole Vez 3 program dump: its byte 4694 is FFh; data bytes must be below 80h."},
      {"cutsnaps.vez3l", with(snaps, 5000, -1), "it holds no Vez 3 program.", notWhole(8191)},
      {"longsnaps.vez3l", with(snaps, 5000, 0x100), "it holds no Vez 3 program.", notWhole(8193)},
      {"nosnaps.vez3l", VOD::Format_Snap_File({}), "it holds no Vez 3 program.", "it holds no programs."},
      {"banks.vez3l", PhantomFile::Write({{bank}, {"B"}}), collection, collection},
  };
  int snapshotsAdded = 0;
  fileServices().AddSnapShot = [&](const P3_program &) { ++snapshotsAdded; };
  // Every file goes through the program, bank, all-banks and snapshot loaders in turn. Each dialog
  // uses up its chosen path, so Choose is repeated before each load, and the messages are cleared
  // so that each loader must give exactly one of its own.
  for (const auto &c : cases) {
    messages.clear();
    DM::MIDIOutXBuffer.clear();
    const fs::path path = Put(c.name, c.content);
    Choose(path);
    EXPECT_FALSE(File_Manager::Load_RAM_Program_As("", 0, 0)) << c.name;
    ASSERT_EQ(messages.size(), 1u) << c.name;
    EXPECT_NE(messages[0].find(c.name), std::string::npos) << messages[0];
    if (!c.programWhy.empty()) {
      EXPECT_EQ(messages[0], File_Manager::NotLoaded(path.string(), c.programWhy)) << c.name;
    }
    // A refused file must leave the edit buffer at the program it held before, and nothing may
    // have been queued for the synthesizer.
    EXPECT_EQ(DM::EVL_EDIT->GetData(), Image(1)) << c.name;
    EXPECT_TRUE(DM::MIDIOutXBuffer.empty()) << c.name;

    messages.clear();
    Choose(dir / c.name);
    EXPECT_FALSE(File_Manager::Load_Single_Bank_As(0, "")) << c.name;
    EXPECT_EQ(messages.size(), 1u) << c.name;
    messages.clear();
    Choose(dir / c.name);
    File_Manager::App_Load_ALL_UserData();
    EXPECT_EQ(messages.size(), 1u) << c.name;
    messages.clear();
    Choose(dir / c.name);
    EXPECT_FALSE(File_Manager::Load_Snap_Shots("")) << c.name;
    ASSERT_EQ(messages.size(), 1u) << c.name;
    if (!c.snapWhy.empty()) {
      EXPECT_EQ(messages[0], File_Manager::NotLoaded(path.string(), c.snapWhy)) << c.name;
    }
  }
  // Checked after the whole table: no damaged file got as far as the bank loader, and no snapshot
  // was added from the readable part of one.
  EXPECT_EQ(loaderCalls, 0);
  EXPECT_EQ(snapshotsAdded, 0);

  // Unreadable (a folder, a file gone meanwhile): said so by every loader,
  // once, never called empty or no program; and writes that cannot happen:
  // each named.
  const std::function<void()> loads[] = {
      [] { File_Manager::Load_RAM_Program_As("", 0, 0); }, [] { File_Manager::Load_Single_Bank_As(0, ""); },
      [] { File_Manager::App_Load_ALL_UserData(); }, [] { File_Manager::Load_Snap_Shots(""); }};
  // The first path is a folder and the second was never created; both must give the same words
  // from all four loaders.
  for (const fs::path &unreadable : {dir / "folder.vez3p", dir / "gone.vez3p"})
    for (const auto &load : loads) {
      messages.clear();
      Choose(unreadable);
      load();
      EXPECT_EQ(messages, std::vector<std::string>{File_Manager::NotLoaded(unreadable.string(), "it could not be read.")});
    }
  EXPECT_EQ(loaderCalls, 0);
  messages.clear();
  Choose(dir / "folder.vez3p");
  EXPECT_FALSE(File_Manager::Save_Single_Program_As(EditDump(1), "x"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("folder.vez3p"), std::string::npos);
  // Here deeper is a file, so a path that treats it as a folder cannot be opened for writing. The
  // bank itself is complete, which leaves the write as the only cause of the message.
  WriteFile(dir / "nofolder" / "deeper", Text("a file where a folder should be"));
  Choose(dir / "nofolder" / "deeper" / "x.vez3b");
  messages.clear();
  EXPECT_FALSE(File_Manager::Save_Single_Bank_As(0, ""));
  EXPECT_EQ(messages.size(), 1u);
}

// A program file's one dump is found where a program file's layout leaves
// it, at its start or at its end: with bytes before it (1000 random bytes, an
// F0 among them) or after it, it is taken and the bytes left out are told.
// Two dumps leave which one unknown; a record that is no program at all (most
// of its values outside their ranges) is no program; a program with a few
// values outside their ranges is one, taken without a word.
TEST_F(FileManager, AProgramFileGivesItsOneDumpWhereItsLayoutLeavesIt) {
  const Bytes program = ProgramImage(7), dump = EditDumpOf(program);
  Bytes random(1000);
  std::uint32_t x = 17;
  for (auto &b : random) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  random[500] = 0xF0;
  // Two values are outside their ranges, too few for the record to be refused as no program.
  Bytes odd = program;
  odd[11] = 70, odd[341] = 200;
  Bytes noise(4096);
  for (auto &b : noise) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  struct Case {
    const char *name;
    Bytes content;
    Bytes taken;        // empty: refused
    std::string words;  // the message after the file's name; empty: none
  } cases[] = {
      {"before.vez3p", Cat({random, dump}), program, "was loaded, but the 1000 bytes before its Vez 3 edit-buffer "
                                                     "dump were left out."},
      {"after.vez3p", Cat({ProgDumpOf(program, 2, 9), Bytes(300, 0)}), program,
       "was loaded, but the 300 bytes after its Vez 3 program dump were left out."},
      {"two.vez3p", Cat({dump, dump}), {},
       "was not loaded: it holds 4693 bytes after its Vez 3 edit-buffer dump, where a program file ends."},
      {"odd.vez3p", EditDumpOf(odd), [&] {
         // Expected in the edit buffer: the category of 200 becomes 0 on the way in, while the 70
         // at byte 11 stays. Templates are treated differently, since their collection keeps the
         // category byte as well.
         Bytes repaired = odd;
         repaired[341] = 0;
         return repaired;
       }(), ""},
  };
  // Each file is both chosen in the dialog and dropped on the editor; the two ways must agree on
  // the message, the program taken and what is sent.
  for (const Case &c : cases)
    for (const bool dropped : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (dropped ? ", dropped" : ", chosen"));
      messages.clear();
      // Starts every pass from a known program, so a refused file shows as Image(1) and a program
      // from the pass before cannot be mistaken for a fresh load.
      DM::EVL_EDIT->SetData(Image(1));
      DM::MIDIOutXBuffer.clear();
      const fs::path path = Put(c.name, c.content);
      if (dropped) {
        File_Manager::Drop_File(path.string(), 1, "ProgEdit", 0);
      } else {
        Choose(path);
        EXPECT_EQ(File_Manager::Load_RAM_Program_As("", 0, 0), !c.taken.empty());
      }
      EXPECT_EQ(messages, c.words.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{"The file \"" + path.string() + "\" " + c.words});
      EXPECT_EQ(DM::EVL_EDIT->GetData(), c.taken.empty() ? Image(1) : c.taken);
      // A program that is taken is also sent on to the synthesizer, and a refused one sends
      // nothing, so the buffer is empty exactly when nothing was expected.
      EXPECT_EQ(DM::MIDIOutXBuffer.empty(), c.taken.empty());
    }
  // No program at all, raw or in a dump: refused, saying why.
  for (const Bytes &none : {noise, EditDumpOf(noise)}) {
    messages.clear();
    DM::EVL_EDIT->SetData(Image(1));
    const fs::path path = Put("noise.vez3p", none);
    Choose(path);
    EXPECT_FALSE(File_Manager::Load_RAM_Program_As("", 0, 0));
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this checks the
    // beginning of the message. The number of bad values that follows is left open.
    EXPECT_EQ(messages[0].rfind("The file \"" + path.string() + "\" was not loaded: it holds no Vez 3 program: ", 0), 0u)
        << messages[0];
    EXPECT_NE(messages[0].find(" of the 270 values of its record lie outside their ranges (the first: its "),
              std::string::npos)
        << messages[0];
    EXPECT_EQ(DM::EVL_EDIT->GetData(), Image(1));
  }
}

TEST_F(Drops, ProgramBankAndAllBanks) {
  FillBanks(0);
  // Program drops.
  File_Manager::Drop_File(Put("nine.vez3p", Bytes(9, 1)).string(), 1, "ProgEdit", 0);
  File_Manager::Drop_File(Put("big.vez3p", Bytes(5000, 1)).string(), 1, "ProgEdit", 0);
  EXPECT_EQ(DM::EVL_EDIT->GetData(), Image(1));
  EXPECT_EQ(messages.size(), 2u);
  File_Manager::Drop_File(Put("p.vez3p", EditDumpOf(ProgramImage(40))).string(), 1, "ProgEdit", 0);
  EXPECT_EQ(DM::EVL_EDIT->GetData(), ProgramImage(40));
  // An accepted drop sends the program as an edit-buffer dump, byte for byte the one in the file.
  EXPECT_EQ(DM::MIDIOutXBuffer, EditDumpOf(ProgramImage(40)));

  // A bank file on bank index 1: the dumps' own bank bytes play no part; a
  // message that is not a program dump leaves its slot alone.
  Bytes bank;
  // The fifth message is an edit-buffer dump, two bytes shorter than the others. The bank is still
  // accepted: slot 4 keeps its old program, 128 + 4, and its neighbours are replaced. Bank 5,
  // which the dumps name, stays untouched.
  for (int i = 0; i < 128; ++i) bank = Cat({bank, i == 4 ? EditDump(1) : ProgDump(3000 + i, 5, i)});
  updated.clear();
  File_Manager::Drop_File(Put("b.vez3b", bank).string(), 1, "BankData", 1);
  EXPECT_EQ(SlotData(1, 3), Image(3003));
  EXPECT_EQ(SlotData(1, 4), Image(128 + 4));
  EXPECT_EQ(SlotData(1, 5), Image(3005));
  EXPECT_EQ(SlotData(5, 0), Image(5 * 128));
  EXPECT_EQ(updated, std::vector<int>{1});
  // Two banks end to end are accepted as well, unlike the 129 messages tried further down. Both
  // halves are equal, so the last slot is the same whichever half fills it.
  File_Manager::Drop_File(Put("bb.vez3b", Cat({bank, bank})).string(), 1, "BankData", 2);
  EXPECT_EQ(SlotData(2, 127), Image(3127));
  messages.clear();
  // Cutting off the last 4695 bytes leaves 127 whole messages. The file is refused as a whole, so
  // not even the first slot changes.
  File_Manager::Drop_File(Put("short.vez3b", Bytes(bank.begin(), bank.end() - 4695)).string(), 1, "BankData", 3);
  EXPECT_EQ(SlotData(3, 0), Image(3 * 128));
  EXPECT_EQ(messages.size(), 1u);

  // Damaged dumps dropped on the edit buffer or on a bank: refused with the
  // file's name and the fault, nothing changed, nothing sent.
  const auto with = [](Bytes b, std::size_t at, int value) {
    if (value < 0) b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
    else b[at] = static_cast<std::uint8_t>(value);
    return b;
  };
  struct Damaged {
    const char *file, *target;
    Bytes content;
    std::string why;
  };
  // The positions in the bank allow for the shorter fifth message: message 8 starts at 7 x 4695 -
  // 2, so adding 200 reaches its byte 201. The reason names the first faulty message, counted from
  // 1, and then the byte or the length that is wrong.
  const std::vector<Damaged> damaged = {
      {"high.vez3p", "ProgEdit", with(EditDump(41), 3000, 0x94),
       "it is not a whole Vez 3 edit-buffer dump: its byte 3001 is 94h; data bytes must be below 80h."},
      {"highprog.vez3p", "ProgEdit", with(ProgDump(42, 0, 1), 10, 0xC0),
       "it is not a whole Vez 3 program dump: its byte 11 is C0h; data bytes must be below 80h."},
      {"highbank.vez3b", "BankData", with(bank, 4695 * 7 - 2 + 200, 0x81), // message 5 is an edit-buffer dump
       "message 8 in it is not a whole Vez 3 program dump: its byte 201 is 81h; data bytes must be below 80h."},
      {"cutbank.vez3b", "BankData", with(bank, 4695 * 9 + 200, -1),
       "message 10 in it is not a whole Vez 3 program dump: it is 4694 bytes long instead of 4695."},
      {"empty.vez3p", "ProgEdit", {}, "it is empty."},
      {"empty.vez3b", "BankData", {}, "it is empty."},
      {"randombank.vez3b", "BankData",
       [] {
         // This has the full length of a bank of 128 program dumps but does not begin with F0, so
         // it is refused at its first byte.
         Bytes r(600960);
         std::uint32_t x = 11;
         for (auto &b : r) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
         return r;
       }(),
       "its byte 1 is D3h, outside any system-exclusive message."},
      {"longbank.vez3b", "BankData", Cat({bank, ProgDump(7, 0, 0)}),
       "it holds 129 system-exclusive messages, where a bank file holds 128 Vez 3 program dumps."},
      {"afterbank.vez3b", "BankData", Cat({bank, Bytes{0x0A}}), "it holds 1 byte after its last system-exclusive message."},
      {"nodumps.vez3b", "BankData",
       [] {
         Bytes pattern(4096), dumps; // whole dumps of 7-bit patterns, most values outside their ranges
         for (int k = 0; k < 128; ++k) {
           // The mask keeps each byte below 80h, and k makes the 128 records differ. Number,
           // length and framing of the dumps are all right, so only the check of the programs'
           // values can refuse the file.
           for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>((i * 7 + k) & 0x7F);
           dumps = Cat({dumps, ProgDumpOf(pattern, 0, k)});
         }
         return dumps;
       }(),
       "it holds no programs: none of the 128 programs of its dumps reads as a program."},
  };
  // Taken before the loop because every damaged file is dropped on bank 6; slot 10 then serves as
  // the sample that must not change.
  const Bytes bank6 = SlotData(6, 10);
  for (const Damaged &d : damaged) {
    messages.clear();
    DM::MIDIOutXBuffer.clear();
    const fs::path path = Put(d.file, d.content);
    File_Manager::Drop_File(path.string(), 1, d.target, 6);
    EXPECT_EQ(messages, std::vector<std::string>{"The file \"" + path.string() + "\" was not loaded: " + d.why})
        << d.file;
    // The program expected here is the one from the accepted drop earlier in this test, so it
    // shows that none of the refusals touched the edit buffer.
    EXPECT_EQ(DM::EVL_EDIT->GetData(), ProgramImage(40)) << d.file;
    EXPECT_EQ(SlotData(6, 10), bank6) << d.file;
    EXPECT_TRUE(DM::MIDIOutXBuffer.empty()) << d.file;
  }

  // All banks go to the bank loader with the dropped file's path as title.
  const fs::path all = Put("all.vez3", VOD::Save_Synth_All_Banks());
  File_Manager::Drop_File(all.string(), 1, "AllData", 0);
  EXPECT_EQ(loaderCalls, 1);
  EXPECT_EQ(loaderTitle, all.string());
  messages.clear();
  // A file that is not there and one without banks each give one message and do not reach the
  // loader.
  File_Manager::Drop_File((dir / "missing.vez3").string(), 1, "AllData", 0);
  File_Manager::Drop_File(Put("x.vez3", Text("just some text here")).string(), 1, "AllData", 0);
  EXPECT_EQ(messages.size(), 2u);
  // An unknown target or an empty path must not reach the loader either, even though the first of
  // these files is a good one: the count stays at 1.
  File_Manager::Drop_File(all.string(), 1, "Elsewhere", 0);
  File_Manager::Drop_File("", 1, "AllData", 0);
  EXPECT_EQ(loaderCalls, 1);
}

} // namespace
