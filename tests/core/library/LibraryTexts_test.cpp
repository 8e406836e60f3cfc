// The bank names listing, the program search's matching and the library's
// imports judged by content.
#include "core/banks/NewLibrary_Module.h"
#include "core/library/LibraryImports.h"
#include "core/library/Library_Class.h"
#include "core/library/PrintBank.h"
#include "core/library/SearchList.h"
#include "core/midi/TransportFixture.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/phantom/PhantomClass.h"
#include "core/transfer/SysexClass.h"
#include "support/ProgramImages.h"

using namespace vez3;
using fixture::Pattern;
using Int = std::int64_t;
namespace NL = NewLibrary_Module;

namespace {

// Fixture for these tests: each starts with all eight banks of 128 slots filled with programs
// whose names spell their place, such as B7P127, so a listing or a search result shows which slot
// it came from. Tests then overwrite the few slots they care about.
class LibraryTextsTest : public fixture::TransportTest {
protected:
  void SetUp() override {
    TransportTest::SetUp();
    NL::Reset();
    Program_Module::Reset();
    Library_Module::Reset();
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) {
        // Seeds repeat across banks: bank 0 program 1 and bank 1 program 0 both use seed 1. Only
        // the name set next tells such programs apart.
        auto slot = std::make_shared<P3_program>(fixture::Program(b + p));
        slot->SetNameA("B" + std::to_string(b) + "P" + std::to_string(p));
        // Fixed at 0 so that no slot's category depends on its seed.
        slot->SetByte(P3_program::kCategory, 0);
        Declaration_Module::P3_PROG[b][p] = slot;
      }
  }
  void TearDown() override {
    Library_Module::Reset();
    // A test may have installed a reader that captures its own locals by reference; it must not
    // outlive that test.
    LibraryImports::SysexReader() = nullptr;
    TransportTest::TearDown();
  }
  // Splits at each newline and keeps empty lines. Text after the last newline is dropped, so
  // "a\n\nb" gives "a" and "" only, and a listing's last line counts only if it ends in a newline.
  static std::vector<std::string> Lines(const std::string &s) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = s.find('\n', from)) != std::string::npos; from = at + 1) out.push_back(s.substr(from, at - from));
    return out;
  }
};

} // namespace

TEST_F(LibraryTextsTest, PrintBankGoldenLines) {
  auto &slot1 = Declaration_Module::P3_PROG[0][0];
  slot1->SetNameA("Warm Pad");
  slot1->SetByte(P3_program::kCategory, 24);
  Declaration_Module::P3_PROG[0][1]->SetByte(P3_program::kCategory, 40);
  // Overwrites the 0 of "B0P2" with a control byte, which is why the line expected below reads
  // BP2.
  Declaration_Module::P3_PROG[0][2]->SetByte(P3_program::kNameOffset + 1, 5);
  const auto lines = Lines(BankNames::PrintBank(0, true, true));
  ASSERT_EQ(lines.size(), 130u);
  EXPECT_EQ(lines[0], "Bank U - 1");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "01 Warm Pad                Pads");
  EXPECT_EQ(lines[3], "02 B0P1                ");   // category above 25: nothing
  // Listing reads the category; a program is repaired where it enters the editor.
  EXPECT_EQ(Declaration_Module::P3_PROG[0][1]->Byte(P3_program::kCategory), 40);
  // A control byte shows as nothing, as in every view; the listing leaves it in the store.
  EXPECT_EQ(lines[4], "03 BP2                 ");
  EXPECT_EQ(Declaration_Module::P3_PROG[0][2]->Byte(P3_program::kNameOffset + 1), 5);
  EXPECT_EQ(lines[10].substr(0, 3), "09 ");
  EXPECT_EQ(lines[101].substr(0, 4), "100 ");
  EXPECT_EQ(lines[129].substr(0, 4), "128 ");
  // With both flags off a program's line is its padded name alone; the title and the blank line
  // stay.
  const auto plain = Lines(BankNames::PrintBank(7, false, false));
  EXPECT_EQ(plain[0], "Bank F - 8");
  EXPECT_EQ(plain[2], "B7P0                ");
  const std::string users = BankNames::PrintBanks(false, true, false);
  // Four user banks of 132 newlines each: 130 for the lines of one bank and two more that separate
  // it from what follows. The last bank gets them too, hence the three newlines at the end.
  EXPECT_EQ(std::count(users.begin(), users.end(), '\n'), 528);
  EXPECT_EQ(users.substr(users.size() - 3), "\n\n\n");
  // Banks run from 0 to 7; one beyond gives an empty text.
  EXPECT_EQ(BankNames::PrintBank(8, true, true), "");
}

// Follows a search from the prepared list through the row found to the program selected and the
// MIDI bytes sent.
TEST_F(LibraryTextsTest, SearchMatchesWholeNamesInAnyCaseFirstInListOrder) {
  // The spaces around the name must not count in the match. The second Bass, at row 6 * 128 + 9 =
  // 777, must lose to this one at row 132.
  Declaration_Module::P3_PROG[1][4]->SetNameA("  Bass  ");
  Declaration_Module::P3_PROG[6][9]->SetNameA("BASS");
  SearchList s;
  // This choice leaves the list empty, with an upper bound of -1, and a name that exists in the
  // banks is then not found.
  s.PREPARESEARCH(-1, "1");
  EXPECT_EQ(s.ListUBound, -1);
  EXPECT_EQ(s.FindSelected("Bass"), -1);
  s.PREPARESEARCH(-1, "4");
  ASSERT_EQ(s.ITEMZ.size(), 1024u);
  EXPECT_EQ(s.ENO.front(), 0);
  // Entries are numbered bank * 1000 + program, so the last is 7 * 1000 + 127. Rows, in contrast,
  // count bank * 128 + program.
  EXPECT_EQ(s.ENO.back(), 7127);
  struct Case {
    const char *text;
    Int row;
  };
  // A part of a name and an empty text find nothing.
  for (const Case c : {Case{"bass", 1 * 128 + 4}, Case{"BASS", 1 * 128 + 4}, Case{"Bas", -1}, Case{"", -1},
                       Case{"b7p127", 1023}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(s.FindSelected(c.text), c.row);
  }
  Int bank = 0, program = 0;
  std::string name;
  ASSERT_TRUE(s.SEARCH(132, bank, program, name));
  EXPECT_EQ(bank, 1);
  EXPECT_EQ(program, 4);
  EXPECT_EQ(name, "Bass");
  EXPECT_EQ(Program_Module::Cur_SBn, 1);
  EXPECT_EQ(Program_Module::Cur_SPr, 4);
  // Bank select 1, program change 4, request 05 1 4.
  const Bytes all = AllSent();
  // Stops the test here if too little was sent, since the next check builds a range from the first
  // five bytes.
  ASSERT_GE(all.size(), 5u);
  EXPECT_EQ(Bytes(all.begin(), all.begin() + 5), (Bytes{0xB0, 32, 1, 0xC0, 4}));
  // The last row is 1023, so these are the nearest rows outside the list on either side.
  EXPECT_FALSE(s.SEARCH(1024, bank, program, name));
  EXPECT_FALSE(s.SEARCH(-1, bank, program, name));
}

// Runs each kind of file through both Import and Load, checking what was taken, the reason given
// for a refusal and what the library holds afterwards.
TEST_F(LibraryTextsTest, ImportsByContentInEachPathsOrder) {
  Bytes record = sim::ValuesInRange(Pattern(5), 5);
  // Set after the values are brought into range, so that a single program is known to belong in
  // slot 7.
  record[P3_program::kCategory] = 7;
  const Bytes dump = ZZZZZ::Format_P3_program(
      [&] {
        P3_program p;
        p.SetData(record);
        return p;
      }(),
      0, 3);
  ASSERT_EQ(dump.size(), 4695u);
  Bytes editDump = dump;
  // An edit-buffer dump has no bank and program bytes, so it is two bytes shorter: 4693 instead of
  // 4695.
  editDump.erase(editDump.begin() + 4, editDump.begin() + 6);
  editDump[3] = 0x03;
  Library_Class other(false);
  other.AddItem(record, 2);
  const Bytes library = other.file_Collect();
  int asked = 0;
  // Stands in for the transfer's importer: it files nothing and accepts only two dumps. Load
  // offers it a single dump as well, is turned down, and must still file that dump as one program.
  LibraryImports::SysexReader() = [&](const Bytes &data) {
    ++asked;
    return data.size() == 4695u * 2; // a two-dump bank; a single dump is "cancelled"
  };
  struct Case {
    const char *what;
    Bytes data;
    LibraryImports::Taken import, load;
    int questionsOnLoad;
    std::string why; // when nothing is taken
    std::string leftOut = {}; // what a file taken was taken without
  };
  Bytes twoDumps = dump;
  twoDumps.insert(twoDumps.end(), dump.begin(), dump.end());
  Bytes broken = dump;
  // Offsets here count from zero but the messages count from one, so 2000 is reported as byte
  // 2001. In a bank the count restarts with each message: 4695 + 100 is byte 101 of message 2.
  broken[2000] = 0xF7; // framing cut short
  Bytes highBit = dump;
  highBit[3000] = 0x94;
  Bytes highInBank = twoDumps;
  highInBank[4695 + 100] = 0x90;
  Bytes cutLibrary = library;
  // The records begin after the 13-byte opening marker, so this byte lies inside the only record
  // and leaves 4095 of its 4096 bytes.
  cutLibrary.erase(cutLibrary.begin() + 2000);
  Bytes dumpAndMore = dump, bankAndMore = twoDumps;
  dumpAndMore.push_back(0x0A);
  bankAndMore.push_back(0x0A);
  Bytes bytesBefore(1000, 0x0A);
  bytesBefore.insert(bytesBefore.end(), library.begin(), library.end());
  Bytes bank;
  for (int k = 0; k < 128; ++k) bank.insert(bank.end(), record.begin(), record.end());
  const Bytes collection = PhantomFile::Write({{bank}, {"One"}});
  // Programs as the synthesizer makes them (a tempo, a sequence length, a
  // name of text): where they stand tells the bytes before them.
  P3_program made;
  made.SetData(Bytes(4096, 0));
  made.SetNameA("Collected");
  made.SetByte(298, 120);
  made.SetByte(390, 16);
  Bytes madeBank;
  for (int k = 0; k < 128; ++k) madeBank.insert(madeBank.end(), made.Block().begin(), made.Block().end());
  const Bytes made1000 = PhantomFile::Write({{madeBank}, {"Made"}});
  Bytes collectionAfter(1000, 0x0A);
  collectionAfter.insert(collectionAfter.end(), made1000.begin(), made1000.end());
  using T = LibraryImports::Taken;
  const std::vector<Case> cases = {
      {"library file", library, T::Library, T::Library, 0, ""},
      {"raw record", record, T::Single, T::Single, 0, ""},
      {"program dump", dump, T::Single, T::Single, 1, ""},
      {"edit-buffer dump", editDump, T::Single, T::Single, 0, ""},
      {"sysex bank", twoDumps, T::Sysex, T::Sysex, 1, ""},
      {"broken dump", broken, T::Nothing, T::Nothing, 0,
       "it is not a whole Vez 3 program dump: its byte 2001 is F7h; data bytes must be below 80h."},
      {"bit 7 in a dump", highBit, T::Nothing, T::Nothing, 0,
       "it is not a whole Vez 3 program dump: its byte 3001 is 94h; data bytes must be below 80h."},
      {"bit 7 in a bank", highInBank, T::Nothing, T::Nothing, 0,
       "message 2 in it is not a whole Vez 3 program dump: its byte 101 is 90h; data bytes must be below 80h."},
      {"library cut inside a record", cutLibrary, T::Nothing, T::Nothing, 0,
       "the 4095 bytes between \"VEZ 3   Libr>\" and \"<VEZ 3   Libr\" are not a whole number of 4096-byte "
       "programs."},
      {"garbage", Bytes(5000, 0x41), T::Nothing, T::Nothing, 0, "it holds no Vez 3 programs."},
      {"a dump and a byte after it", dumpAndMore, T::Nothing, T::Nothing, 0,
       "it holds 1 byte after its last system-exclusive message."},
      {"a sysex bank and a byte after it", bankAndMore, T::Nothing, T::Nothing, 0,
       "it holds 1 byte after its last system-exclusive message."},
      {"a library file after 1000 bytes", bytesBefore, T::Library, T::Library, 0, "",
       "the 1000 bytes before \"VEZ 3   Libr>\", where a library file begins, were left out"},
      {"a bank collection file", collection, T::Nothing, T::Nothing, 0,
       "it is a bank collection file of one bank of 128 programs: it loads in the Phantom Banks window, with File > "
       "Load Bank Collection File."},
      // The Phantom Banks window takes its bank from after the 1000 bytes,
      // where its records read as programs and not from its first byte.
      {"a bank collection file after 1000 bytes", collectionAfter, T::Nothing, T::Nothing, 0,
       "it is a bank collection file of one bank of 128 programs: it loads in the Phantom Banks window, with File > "
       "Load Bank Collection File."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool load : {false, true}) {
      SCOPED_TRACE(load ? "Load" : "Import");
      // A fresh library for each run, with a current category and a label that differ from what
      // the files carry, so that an unwanted change shows.
      Library_Class l(false);
      l.Current_Cat = 11;
      l.Cat_Label[2] = "Mine";
      asked = 0;
      const auto got = load ? LibraryImports::Load_Data(l, c.data) : LibraryImports::Import_Data(l, c.data);
      EXPECT_EQ(got.taken, load ? c.load : c.import);
      if (load) {
        EXPECT_EQ(asked, c.questionsOnLoad);
      }
      EXPECT_EQ(got.why, c.why);
      EXPECT_EQ(got.leftOut, c.leftOut);
      // Only a library file that carries names changes them; a refused file changes nothing.
      EXPECT_EQ(l.Cat_Label[2], got.taken == T::Library ? "Organs" : "Mine");
      Int n = 0;
      for (Int s = 0; s < 31; ++s) n += l.getCatSize(s);
      // A sysex bank counts as taken but adds nothing here, because the test's reader files no
      // programs.
      EXPECT_EQ(n, got.taken == T::Nothing || got.taken == T::Sysex ? 0 : 1);
      if (got.taken == T::Single) {
        EXPECT_EQ(l.getCatSize(7), 1);
        // Filing a single program also moves the current category from 11 to the program's own.
        EXPECT_EQ(l.Current_Cat, 7);
      }
    }
  }
}

// Uses the installed importer instead of a test reader and checks where each answer to its
// question files the two programs.
TEST_F(LibraryTextsTest, SysexFilesGoThroughTheTransfersImporter) {
  Library_Module::Install();
  // The reader is handed only the file's bytes, so the test passes and inspects the shared library
  // itself.
  Library_Class &lib = *NL::PLIB;
  lib.ClearAll();
  lib.Current_Cat = 11;
  Bytes record = Pattern(5);
  record[P3_program::kCategory] = 7;
  P3_program p;
  p.SetData(record);
  Bytes two = ZZZZZ::Format_P3_program(p, 0, 1);
  const Bytes second = ZZZZZ::Format_P3_program(p, 0, 2);
  two.insert(two.end(), second.begin(), second.end());
  std::vector<std::string> asked;
  int answer = 0;
  Transmit_Support::questionBox() = [&](const std::string &q, bool, bool, bool) {
    asked.push_back(q);
    return answer;
  };
  struct Case {
    int answer;
    Int own, current;
  };
  // Answer 0 cancels, 2 files both programs in the current category, 11, and 1 sorts them into
  // their own, 7.
  for (const Case c : {Case{0, 0, 0}, Case{2, 0, 2}, Case{1, 2, 0}}) {
    SCOPED_TRACE(c.answer);
    lib.ClearAll();
    answer = c.answer;
    const auto got = LibraryImports::Import_Data(lib, two);
    EXPECT_EQ(got.taken, c.answer ? LibraryImports::Taken::Sysex : LibraryImports::Taken::Nothing);
    EXPECT_EQ(got.why, ""); // a cancel says nothing
    EXPECT_EQ(lib.getCatSize(7), c.own);
    EXPECT_EQ(lib.getCatSize(11), c.current);
  }
  EXPECT_EQ(asked.back(), "Sort bank programs into corresponding library categories?");
  // The box refers to locals of this test and must be gone before they are.
  Transmit_Support::questionBox() = nullptr;
}
