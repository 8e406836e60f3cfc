/*
 * Exercises the VOD readers and writers for system-exclusive, program, bank, snapshot and template
 * files, mostly by building byte images with the fixture's helpers, loading them and comparing the
 * result. Much of what VOD does lands in static state, such as SysexCol, the edit program, the
 * MIDI out buffer and the Seq_Module collections, so the tests clear or preset that state before a
 * step whose effect they measure. The bank loader, the snapshot list and the template window are
 * reached through hooks or recorded values, which lets a test see what was handed over. The last
 * test follows a store through load, set-aside and save, where the save depends on what the load
 * found.
 */
#include "FilesFixture.h"

#include "core/library/Library_Class.h"

using namespace vez3;
using namespace vez3::testing_files;

namespace {

// Empty subclasses give each subject its own suite name over one shared fixture, so a filter such
// as ProgramFiles.* runs a single group.
class Sysex : public FilesTest {};
class ProgramFiles : public FilesTest {};
class SnapshotsAndTemplates : public FilesTest {};


// The rule in the table: a message opens at F0 and closes at the next F7. An F0 inside an open
// message is kept as data, an F7 with none open is skipped, and a message still open at the end is
// dropped. Thus 00 F7 F0 01 02 F7 00 gives just F0 01 02 F7.
TEST_F(Sysex, SplittingTable) {
  struct Case {
    Bytes data;
    std::vector<Bytes> want;
  } cases[] = {
      {{0xF0, 0x01, 0xF7}, {{0xF0, 0x01, 0xF7}}},
      {{0xF0, 0xF7, 0xF0, 0xF7}, {{0xF0, 0xF7}, {0xF0, 0xF7}}},
      {{0x00, 0xF7, 0xF0, 0x01, 0x02, 0xF7, 0x00}, {{0xF0, 0x01, 0x02, 0xF7}}},
      {{0xF0, 0x01, 0xF0, 0x02, 0xF7}, {{0xF0, 0x01, 0xF0, 0x02, 0xF7}}},
      {{0xF0, 0x01, 0xF7, 0xF0, 0x02}, {{0xF0, 0x01, 0xF7}}},
      {{0xF7, 0xF0}, {}},
      {{0x01, 0x02, 0x03}, {}},
      {{}, {}},
  };
  for (const auto &c : cases) {
    // The return value and the collection are checked separately, since callers may use either;
    // for input without a message the count is 0 and SysexCol must be empty, not left over from
    // the case before.
    EXPECT_EQ(VOD::SortSysexFile(c.data), static_cast<std::int64_t>(c.want.size()));
    EXPECT_EQ(VOD::SysexCol, c.want);
  }
  // Every split replaces the collection.
  VOD::SortSysexFile({0xF0, 1, 0xF7, 0xF0, 2, 0xF7});
  VOD::SortSysexFile({0xF0, 3, 0xF7});
  EXPECT_EQ(VOD::SysexCol, (std::vector<Bytes>{{0xF0, 3, 0xF7}}));
}

TEST_F(Sysex, ProgramDumpsOpenTheBankLoader) {
  VOD::FILEMANFileName = "/home/u/a.syx";
  // The leading F0 7E F7 is a complete message but no program dump. One program dump among other
  // messages is enough to open the loader.
  VOD::LoadSysexFileToBanks(Cat({Bytes{0xF0, 0x7E, 0xF7}, ProgDump(3, 1, 2)}));
  EXPECT_EQ(loaderCalls, 1);
  EXPECT_EQ(loaderTitle, "/home/u/a.syx");
  EXPECT_EQ(loaderDest, -1);

  // Messages without a program dump; bytes that are no messages, or stand
  // beside them, are the file's fault.
  const std::string notLoaded = "The file \"/home/u/a.syx\" was not loaded: ";
  // The first two inputs have no stray bytes and just lack a program dump, so they get the general
  // text. The others name the stray byte, counting positions from 1, or the number of bytes after
  // the last message. A valid dump in the same file does not excuse them.
  const struct {
    Bytes data;
    std::string told;
  } cases[] = {
      {Repeat(EditDump(1), 3), "No Vez 3 Programs Data found in this file!\n/home/u/a.syx"},
      {Bytes{}, "No Vez 3 Programs Data found in this file!\n/home/u/a.syx"},
      {Bytes{1, 2, 3}, notLoaded + "its byte 1 is 01h, outside any system-exclusive message."},
      {Cat({ProgDump(3, 1, 2), Bytes{0x00}}), notLoaded + "it holds 1 byte after its last system-exclusive message."},
      {Cat({Bytes{0x0A}, ProgDump(3, 1, 2)}), notLoaded + "its byte 1 is 0Ah, outside any system-exclusive message."},
  };
  for (const auto &c : cases) {
    messages.clear();
    VOD::LoadSysexFileToBanks(c.data);
    EXPECT_EQ(messages, std::vector<std::string>{c.told});
  }
  // Still 1 from the load at the top: not one of the refused inputs reached the loader.
  EXPECT_EQ(loaderCalls, 1);
}

TEST_F(ProgramFiles, SingleProgramByItsSize) {
  // 7-bit bytes in a pattern, most values outside their ranges: no program.
  Bytes pattern(4096);
  // Multiplying by 7, which is odd, steps through all 128 seven-bit values before repeating: 12,
  // 19, 26 and so on. The length is right for a raw program, so a refusal has to come from the
  // values.
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>((i * 7 + 12) & 0x7F);
  Bytes raw = ProgramImage(11);
  raw[0] = 0x99;
  // Builds a span that the splitter sees as one message of exactly 4096 bytes. Inner F7 bytes are
  // zeroed because the first of them would close the message early; inner F0 bytes may stay, as
  // they do not restart it. The address comparisons spare the two framing bytes.
  Bytes framed4096 = ProgramImage(12);
  framed4096[0] = 0xF0;
  framed4096[4095] = 0xF7;
  for (auto &b : framed4096)
    if (&b != &framed4096[0] && &b != &framed4096[4095] && (b == 0xF7)) b = 0;
  // Accepted forms are a raw 4096-byte image, or a message whose content yields a program, with up
  // to one stray byte beside it. The framed case adds a zero to reach 4097 bytes, so it cannot
  // pass as a raw image and must be found by its F0 and F7.
  struct Case {
    const char *what;
    Bytes content;
    bool loads;
    Bytes want;
  } cases[] = {
      {"raw image, whatever its first byte", raw, true, raw},
      {"edit-buffer dump", EditDumpOf(ProgramImage(13)), true, ProgramImage(13)},
      {"program dump: bank and program ignored", ProgDumpOf(ProgramImage(14), 3, 17), true, ProgramImage(14)},
      {"edit-buffer dump and a line feed", Cat({EditDumpOf(ProgramImage(15)), Bytes{0x0A}}), true, ProgramImage(15)},
      {"one byte before a program dump", Cat({Bytes{0x00}, ProgDumpOf(ProgramImage(16), 0, 0)}), true,
       ProgramImage(16)},
      {"a 4096-byte span from F0 to F7", Cat({framed4096, Bytes{0x00}}), true, framed4096},
      // Bytes that are no program: most of their values outside their ranges.
      {"a raw record of 7-bit bytes that is no program", pattern, false, {}},
      {"an edit-buffer dump of a record that is no program", EditDumpOf(pattern), false, {}},
      {"4693 bytes of something else", Bytes(4693, 0x22), false, {}},
      {"a dump of another maker", [] {
         Bytes d = EditDump(17);
         // Changes the maker byte alone. Length and framing remain those of a good edit-buffer
         // dump, so the header check must be what refuses it; the next case does the same with the
         // command byte at index 3.
         d[1] = 0x42;
         return d;
       }(), false, {}},
      {"a dump with another command", [] {
         Bytes d = EditDump(18);
         d[3] = 0x05;
         return d;
       }(), false, {}},
  };
  for (const auto &c : cases) {
    // Presets a known program and an empty out buffer, so a refused file can be shown to have
    // changed neither.
    DM::EVL_EDIT->SetData(Image(1));
    DM::MIDIOutXBuffer.clear();
    EXPECT_TRUE(VOD::IsProgramFileSize(c.content.size())) << c.what;
    EXPECT_EQ(VOD::Load_Program_Single_File(c.content), c.loads) << c.what;
    if (c.loads) {
      EXPECT_EQ(DM::EVL_EDIT->GetData(), c.want) << c.what;
      // A successful load also sends the new program out as an edit-buffer dump, keeping the
      // instrument in step with the editor.
      EXPECT_EQ(DM::MIDIOutXBuffer, ZZZZZ::Format_P3_program_Edit(*DM::EVL_EDIT)) << c.what;
    } else {
      EXPECT_EQ(DM::EVL_EDIT->GetData(), Image(1)) << c.what;
      EXPECT_TRUE(DM::MIDIOutXBuffer.empty()) << c.what;
    }
  }
  // These lengths lie just outside the two accepted ranges: 4095 and 4098 around the raw image
  // with its optional extra byte, 4692 and 4697 around the dumps. Size is just the first gate, as
  // the table has files of accepted size that still do not load.
  for (std::size_t n : {0u, 4095u, 4098u, 4692u, 4697u, 5000u}) EXPECT_FALSE(VOD::IsProgramFileSize(n)) << n;
}

TEST_F(ProgramFiles, BankFileReading) {
  Bytes bank;
  // Each dump is followed by a 0D byte. Unlike LoadSysexFileToBanks, the bank reader passes over
  // bytes between messages. Seeds start at 100, so slot 127 must hold Image(227).
  for (int i = 0; i < 128; ++i) bank = Cat({bank, ProgDump(100 + i, 5, i), Bytes{0x0D}});
  Bytes images;
  ASSERT_TRUE(VOD::Load_Bank_File(bank, images));
  EXPECT_EQ(images.size(), 524288u);
  EXPECT_EQ(Bytes(images.begin() + 4096 * 127, images.end()), Image(227));

  ASSERT_TRUE(VOD::Load_Bank_File(Cat({bank, bank}), images)) << "256 messages: the first 128";
  EXPECT_EQ(images.size(), 524288u);

  // A message that is not a program dump closes the gap.
  Bytes gap;
  // The requirement of 128 counts messages, not programs. Message 4 is an edit-buffer dump and is
  // skipped, leaving 127 programs, and slot 4 then holds the program of message 5, Image(105).
  for (int i = 0; i < 128; ++i) gap = Cat({gap, i == 4 ? EditDump(7) : ProgDump(100 + i, 0, i)});
  ASSERT_TRUE(VOD::Load_Bank_File(gap, images));
  EXPECT_EQ(images.size(), 127u * 4096);
  EXPECT_EQ(Bytes(images.begin() + 4 * 4096, images.begin() + 5 * 4096), Image(105));

  Bytes short127, over129;
  for (int i = 0; i < 127; ++i) short127 = Cat({short127, ProgDump(i, 0, i)});
  over129 = Cat({short127, ProgDump(1, 0, 1), ProgDump(2, 0, 2)});
  EXPECT_FALSE(VOD::Load_Bank_File(short127, images));
  EXPECT_FALSE(VOD::Load_Bank_File(over129, images));
  // The vector still held the 127 programs of the earlier load, so being empty here proves that a
  // refused file clears the output.
  EXPECT_TRUE(images.empty());
}

TEST_F(ProgramFiles, AllBanksFilesAndTheThousandDumps) {
  FillBanks(0);
  VOD::FILEMANFileName = "/x/all.vez3";
  ASSERT_TRUE(VOD::Load_Synth_All(VOD::Save_Synth_All_Banks()));
  EXPECT_EQ(loaderData, VOD::FormatRedav());
  EXPECT_EQ(loaderTitle, "/x/all.vez3");
  EXPECT_EQ(loaderDest, -1);
  Bytes programs;
  // A section need not hold a full set of 128 programs: 99 of them, 99 * 4096 = 405504 bytes, are
  // passed on as they are.
  for (int k = 0; k < 99; ++k) programs = Cat({programs, Image(k)});
  const Bytes odd = Cat({Text(VOD::kDataOpen), programs, Text(VOD::kDataClose)});
  EXPECT_TRUE(VOD::Load_Synth_All(odd));
  EXPECT_EQ(loaderData.size(), 405504u);
  EXPECT_FALSE(VOD::Load_Synth_All(Cat({Text(VOD::kDataOpen), Bytes(524288, 1), Text(VOD::kDataClose)})));
  EXPECT_FALSE(VOD::Load_Synth_All(Text("no section here")));
  // Two loads succeeded and two were refused, so the loader was opened for the successful ones
  // alone.
  EXPECT_EQ(loaderCalls, 2);

  const Bytes all = VOD::SaveAllBanksasSysexFile();
  ASSERT_EQ(all.size(), 1024u * 4695);
  EXPECT_EQ(Bytes(all.begin(), all.begin() + 6), (Bytes{0xF0, 0x01, 0x31, 0x02, 0x00, 0x00}));
  // Dumps run bank by bank, with the bank in byte 4 and the program in byte 5. The last is number
  // 1023 = 7 * 128 + 127, hence 07 7F. Likewise message 5 * 128 + 9 = 649 must unpack to
  // Image(649).
  const std::size_t last = 1023u * 4695;
  EXPECT_EQ(Bytes(all.begin() + last, all.begin() + last + 6), (Bytes{0xF0, 0x01, 0x31, 0x02, 0x07, 0x7F}));
  EXPECT_EQ(VOD::SortSysexFile(all), 1024);
  EXPECT_EQ(VOD_Zip::UnPackData(VOD::SysexCol[5 * 128 + 9]), Image(5 * 128 + 9));
}

TEST_F(SnapshotsAndTemplates, SnapshotFileBothWays) {
  const Bytes file = VOD::Format_Snap_File({Image(1), Image(2), Image(3)});
  // Two 13-byte markers around three records: 13 + 3 * 4096 + 13 = 12314. With no snapshots the
  // markers alone remain, 26 bytes.
  ASSERT_EQ(file.size(), 12314u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 13), Text("VEZ 3   Libr>"));
  EXPECT_EQ(Bytes(file.end() - 13, file.end()), Text("<VEZ 3   Libr"));
  EXPECT_EQ(VOD::Format_Snap_File({}).size(), 26u);

  std::vector<Bytes> added;
  fileServices().AddSnapShot = [&](const P3_program &p) { added.push_back(p.GetData()); };
  EXPECT_TRUE(VOD::Load_Snap_File(file));
  EXPECT_EQ(added, (std::vector<Bytes>{Image(1), Image(2), Image(3)}));

  // Records that do not end at a whole record (stray bytes, a byte cut inside
  // a record) refuse the file, as library files do.
  added.clear();
  // Two whole records plus 100 bytes make the 8292 reported below. Removing one byte from three
  // records leaves 3 * 4096 - 1 = 12287. Refusal is all or nothing: even the intact records ahead
  // of the damage must not be added.
  const Bytes ragged = Cat({Text(VOD::kLibrOpen), Image(4), Image(5), Bytes(100, 9), Text(VOD::kLibrClose)});
  Bytes cut = file;
  cut.erase(cut.begin() + 5000);
  for (const auto &[damaged, length] : {std::pair{ragged, 8292}, std::pair{cut, 12287}}) {
    std::string why;
    EXPECT_FALSE(VOD::Load_Snap_File(damaged, &why));
    EXPECT_EQ(why, "the " + std::to_string(length) +
                       " bytes between \"VEZ 3   Libr>\" and \"<VEZ 3   Libr\" are not a whole number of 4096-byte "
                       "programs.");
  }
  EXPECT_TRUE(added.empty());

  // A library file's programs are taken; its category names are not.
  added.clear();
  Library_Class lib(false);
  lib.AddItem(Image(6), 6);
  lib.AddItem(Image(7), 7);
  // A library file uses the same markers as a snapshot file, so the snapshot reader can take its
  // programs directly.
  const Bytes library = lib.file_Collect();
  EXPECT_TRUE(VOD::Load_Snap_File(library));
  EXPECT_EQ(added.size(), 2u);
  EXPECT_FALSE(VOD::Load_Snap_File(Cat({Text(VOD::kLibrOpen), Bytes(300, 1), Text(VOD::kLibrClose)})));
  EXPECT_FALSE(VOD::Load_Snap_File(Text("VEZ 3   Libr> no end")));
}

TEST_F(SnapshotsAndTemplates, TemplateCodecs) {
  EXPECT_EQ(VOD::Save_Sequencer_Templates(), Text("Vez3SeqTempl><Vez3SeqTempl"));
  EXPECT_EQ(VOD::Load_Sequencer_Templates(VOD::Save_Sequencer_Templates()), 0);

  for (int i : {1, 2, 3}) Seq_Module::FltTemp_Add(Image(i));
  const Bytes flt = VOD::Save_Flt_Templates();
  ASSERT_EQ(flt.size(), 26u + 3 * 4096);
  EXPECT_EQ(Bytes(flt.begin(), flt.begin() + 13), Text("Vez3FltTempl>"));
  Seq_Module::Reset();
  // The return value is the number of templates read from this file, not the size of the
  // collection. Loading appends without looking for duplicates, so the second load also returns 3
  // while the count rises to 6.
  EXPECT_EQ(VOD::Load_Flt_Templates(flt), 3);
  EXPECT_EQ(VOD::Load_Flt_Templates(flt), 3);
  ASSERT_EQ(Seq_Module::FLT_COL_count, 6) << "loading twice doubles the collection";
  EXPECT_EQ(Seq_Module::FLT_COL[2].GetData(), Image(3));
  EXPECT_EQ(Seq_Module::FLT_COL[5].GetData(), Image(3));
  EXPECT_EQ(VOD::Save_Flt_Templates().size(), 26u + 6 * 4096);

  EXPECT_EQ(VOD::Load_Sequencer_Templates(flt), 0) << "the markers differ";
  EXPECT_EQ(Seq_Module::SEQ_COL_count, 0);
  Seq_Module::ArpTemp_Add(Image(8));
  EXPECT_EQ(VOD::Save_Arp_Templates(), Cat({Text("Vez3ArpTempl>"), Image(8), Text("<Vez3ArpTempl")}));

  // The template window receives the records when it is there.
  std::vector<Bytes> viaWindow;
  fileServices().SeqTemp_Add = [&](const Bytes &r) { viaWindow.push_back(r); };
  // This entry takes bare records without markers. The 4095-byte tail is one short of a record and
  // is dropped, so the count is 1 and the window gets a single template.
  EXPECT_EQ(VOD::Load_Sequencer_Templates_Data(Cat({Image(9), Bytes(4095, 0)})), 1);
  EXPECT_EQ(viaWindow, std::vector<Bytes>{Image(9)});

  // The stores: written whole and read back; an empty list is written as the
  // two markers alone, and read back as the empty list without a word.
  fileServices().SeqTemp_Add = nullptr;
  Seq_Module::Reset();
  Seq_Module::SeqTemp_Add(Image(10));
  ASSERT_TRUE(VOD::Save_Seq_Store());
  EXPECT_EQ(fs::file_size(DataFolder() / "Vez3seqlib.ini"), 4122u);
  Seq_Module::Reset();
  VOD::Load_Seq_Store();
  EXPECT_EQ(Seq_Module::SEQ_COL_count, 1);
  Seq_Module::Reset();
  ASSERT_TRUE(VOD::Save_Seq_Store());
  EXPECT_EQ(fs::file_size(DataFolder() / "Vez3seqlib.ini"), 26u);
  // The returned text is what the user would be told; an empty string means there is nothing to
  // report.
  EXPECT_EQ(VOD::Load_Seq_Store(), "");
  EXPECT_EQ(Seq_Module::SEQ_COL_count, 0);
}

// A template store that cannot be read is told once, kept aside byte for byte
// and adds nothing; one cut short gives its whole templates, says what it
// left out and is kept aside too. The quit then writes the list anew beside
// it. One that cannot be kept aside is never written over.
TEST_F(SnapshotsAndTemplates, ADamagedTemplateStoreIsKeptAside) {
  const Bytes whole = Cat({Text(VOD::kSeqOpen), Image(1), Image(2), Image(3), Text(VOD::kSeqClose)});
  Bytes random(5000);
  std::uint32_t x = 3;
  // A fixed seed yields the same bytes on every run, with the unsigned arithmetic wrapping at 32
  // bits. The first byte is C5, so the data cannot begin with the opening marker.
  for (auto &b : random) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  Bytes longer = whole;
  longer.insert(longer.begin() + 13 + 2 * 4096, 0x20); // where its templates 2 and 3 meet
  const fs::path store = DataFolder() / "Vez3seqlib.ini", kept = DataFolder() / "Vez3seqlib.ini.bad";
  const std::string between = "could not be used: between \"Vez3SeqTempl>\" and \"<Vez3SeqTempl\" it holds ";
  const std::string none = "could not be used: it does not begin with \"Vez3SeqTempl>\"";
  const std::string cut = "ends without \"<Vez3SeqTempl\": ";
  struct Case {
    const char *what;
    Bytes content;
    std::string told; // after the store's name
    std::vector<Bytes> taken;
  };
  // The expected numbers follow from the 12314-byte layout. Half is 6157 bytes; less the 13-byte
  // marker that is 6144, one template and 2048 bytes over. Cutting at 4000 leaves 3987 bytes after
  // the marker, too few for a first template. In the store with an extra byte, template 3 starts
  // one byte late and must still come back intact.
  const std::vector<Case> cases{
      {"one byte short", Bytes(whole.begin(), whole.end() - 1),
       cut + "the 12 bytes after its 3 whole templates were left out", {Image(1), Image(2), Image(3)}},
      {"cut in half", Bytes(whole.begin(), whole.begin() + whole.size() / 2),
       cut + "the 2048 bytes after its 1 whole template were left out", {Image(1)}},
      {"cut after its templates", Bytes(whole.begin(), whole.end() - 13),
       cut + "nothing follows its 3 whole templates", {Image(1), Image(2), Image(3)}},
      {"cut inside its first template", Bytes(whole.begin(), whole.begin() + 4000),
       "could not be used: it ends without \"<Vez3SeqTempl\" 3987 bytes after \"Vez3SeqTempl>\", within its first "
       "template",
       {}},
      {"86 bytes", Cat({Text(VOD::kSeqOpen), Bytes(60, 1), Text(VOD::kSeqClose)}),
       between + "60 bytes, less than one whole 4096-byte template", {}},
      {"one byte more between two records", longer,
       "holds bytes among its templates: the byte between its templates 2 and 3 was left out",
       {Image(1), Image(2), Image(3)}},
      {"50 bytes", Bytes(50, 'x'), none, {}},
      {"random", random, none, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Both resets are needed: one empties the list, the other clears what VOD remembers from the
    // previous case's load, which would otherwise affect the save.
    Seq_Module::Reset();
    VOD::Reset();
    WriteFile(store, c.content);
    const std::string ending = c.taken.empty() ? ". It was kept as \"" + kept.string() + "\", and the list starts empty."
                                               : ". It was kept as \"" + kept.string() + "\"; the list holds what could "
                                                                                       "be read from it.";
    EXPECT_EQ(VOD::Load_Seq_Store(), "The sequencer template store \"" + store.string() + "\" " + c.told + ending);
    ASSERT_EQ(Seq_Module::SEQ_COL_count, std::int64_t(c.taken.size()));
    for (std::size_t i = 0; i < c.taken.size(); ++i) EXPECT_EQ(Seq_Module::SEQ_COL[i].GetData(), c.taken[i]);
    EXPECT_EQ(ReadFile(kept), c.content);
    // The added template makes the list differ from what was read, so the save has new content to
    // write beside the kept copy.
    Seq_Module::SeqTemp_Add(Image(9));
    ASSERT_TRUE(VOD::Save_Seq_Store());
    EXPECT_EQ(ReadFile(kept), c.content) << "the kept store survives the quit";
    EXPECT_EQ(ReadFile(store), VOD::Save_Sequencer_Templates());
    // Frees the plain .bad name, so the next case's expected message, which quotes that name,
    // still holds.
    fs::remove(kept);
  }
  // Every name aside taken: told, and the quit leaves the store as it is.
  WriteFile(DataFolder() / "Vez3fltlib.ini", Cat({Text(VOD::kFltOpen), Image(4)}));
  WriteFile(DataFolder() / "Vez3fltlib.ini.bad", {});
  // Together with the plain .bad file this occupies the names up to .bad999, so the damaged store
  // has nowhere to be moved.
  for (int i = 1; i < 1000; ++i) WriteFile(DataFolder() / ("Vez3fltlib.ini.bad" + std::to_string(i)), {});
  VOD::Reset();
  Seq_Module::Reset();
  EXPECT_NE(VOD::Load_Flt_Store().find("It could not be set aside, so it will not be written over; the list holds "
                                       "what could be read from it."),
            std::string::npos);
  Seq_Module::FltTemp_Add(Image(5));
  std::string left;
  // The save reports success although the store itself is untouched, because the list went to
  // another file. The text in left tells where, and that file holds the recovered Image(4)
  // followed by the newly added Image(5), closed by its end marker.
  EXPECT_TRUE(VOD::Save_Flt_Store(&left));
  const fs::path beside = DataFolder() / "Vez3fltlib kept.vez3flt";
  EXPECT_EQ(left, "it was read only in part in this run, so it was not written over; this run's filter templates "
                  "were saved as \"" + beside.string() + "\"");
  EXPECT_EQ(ReadFile(DataFolder() / "Vez3fltlib.ini"), Cat({Text(VOD::kFltOpen), Image(4)}));
  EXPECT_EQ(ReadFile(beside), Cat({Text(VOD::kFltOpen), Image(4), Image(5), Text(VOD::kFltClose)}));
}

} // namespace
