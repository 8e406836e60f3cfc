/*
 * Exercises P3_program, which owns a block of normally 4096 bytes, and _x_BasicProgram, which
 * supplies the image that INITIALIZE loads. The tests work from both ends: they write raw bytes at
 * fixed offsets and check what the readers make of them, or call a setter and inspect the byte it
 * stored. The image source and the Declaration_Module services are global, so tests that change
 * them reset them, either in the Program fixture or by hand.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/_x_BasicProgram.h"

using namespace vez3;

namespace {

// Starts each test with a full block of zeros, because the readers throw on a program that has no
// block. Tests can then set only the bytes they care about.
class Program : public ::testing::Test {
protected:
  P3_program p;
  void SetUp() override {
    Declaration_Module::Reset();
    p.SetData(Bytes(P3_program::kSize, 0));
  }
  void TearDown() override {
    Declaration_Module::Reset();
    _x_BasicProgram::Reset();
  }
  // Takes the 20 name bytes, 321 to 340, from a copy of the block and not through Name(), so the
  // stored padding is checked independently of the reader.
  std::string NameBytes() {
    Bytes b = p.GetData();
    return std::string(b.begin() + 321, b.begin() + 341);
  }
};

} // namespace

TEST(ProgramBlock, NewProgramHasNoBlockUntilOK) {
  P3_program p;
  EXPECT_FALSE(p.Dirty);
  EXPECT_FALSE(p.HasBlock());
  EXPECT_THROW(p.Name(), std::out_of_range);
  // OK() has a side effect: it returns false but leaves an empty block behind. That is why Name()
  // throws before this call and returns an empty text after it, while Cat() still throws because
  // byte 341 does not exist.
  EXPECT_FALSE(p.OK());
  EXPECT_TRUE(p.HasBlock());
  EXPECT_EQ(p.Size(), 0u);
  EXPECT_EQ(p.Name(), "");
  EXPECT_THROW(p.Cat(), std::out_of_range);
  P3_program copy;
  EXPECT_THROW(copy.CopyFrom(P3_program{}), std::out_of_range);
}

// Each step changes one side after a copy and reads the other. A shared buffer would show the new
// value in place of 7.
TEST(ProgramBlock, CopiesAreNeverShared) {
  Bytes src(P3_program::kSize, 7);
  P3_program a;
  a.SetData(src);
  src[0] = 1;
  EXPECT_EQ(a.Byte(0), 7);

  P3_program b;
  b.CopyFrom(a);
  b.SetByte(0, 9);
  EXPECT_EQ(a.Byte(0), 7);

  Bytes out = a.GetData();
  out[0] = 2;
  EXPECT_EQ(a.Byte(0), 7);

  P3_program c = a; // a copied object has its own block too
  c.SetByte(0, 3);
  EXPECT_EQ(a.Byte(0), 7);
}

TEST(ProgramBlock, ShortBlocksAreKeptAndCheckedOnAccess) {
  P3_program p;
  // The block ends inside the name field: 330 - 321 leaves 9 name bytes, which Name() returns
  // without complaint. The category at 341 lies past the end, so Cat() throws.
  p.SetData(Bytes(330, 'A'));
  EXPECT_FALSE(p.OK());
  EXPECT_EQ(p.Name(), std::string(9, 'A'));
  EXPECT_THROW(p.Byte(330), std::out_of_range);
  EXPECT_THROW(p.Byte(-1), std::out_of_range);
  EXPECT_THROW(p.SetByte(4096, 0), std::out_of_range);
  EXPECT_THROW(p.Cat(), std::out_of_range);
}

TEST(ProgramBlock, InitializeTakesTheInitialImage) {
  Bytes image(P3_program::kSize, 0);
  image[321] = 'B';
  _x_BasicProgram::SetImage(image);
  P3_program p;
  p.SetData(Bytes(5, 1));
  p.INITIALIZE();
  EXPECT_TRUE(p.OK());
  EXPECT_EQ(p.GetData(), image);

  // Setting a path displaces the image given above. With nothing readable there and no built-in
  // copy supplied by this test, INITIALIZE leaves a program that fails OK().
  _x_BasicProgram::SetPath("/nonexistent/Basic Program.vez3p");
  p.INITIALIZE();
  EXPECT_FALSE(p.OK());
  _x_BasicProgram::Reset();
}

// A missing, short or overlong "Basic Program.vez3p" gives way to the built-in
// copy, and the problem is told once; a whole file is used as it is.
TEST(ProgramBlock, InitialProgramFallsBackToTheBuiltInCopy) {
  const std::string path = ::testing::TempDir() + "vez3-basic-program.vez3p";
  Bytes builtIn(P3_program::kSize, 7);
  struct Case {
    const char *what;
    std::optional<Bytes> file;
    bool builtInUsed;
    const char *problem;
  } cases[] = {
      {"missing", std::nullopt, true, "is missing"},
      {"empty", Bytes{}, true, "is damaged (0 bytes"},
      {"short", Bytes(100, 1), true, "is damaged (100 bytes"},
      {"long", Bytes(P3_program::kSize + 1, 1), true, "is damaged (4097 bytes"},
      {"whole", Bytes(P3_program::kSize, 2), false, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(path.c_str());
    if (c.file) {
      // The stream lives only in this block, so its destructor flushes and closes the file before
      // INITIALIZE needs the bytes.
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char *>(c.file->data()), static_cast<std::streamsize>(c.file->size()));
    }
    // Clears the image kept from the previous case; otherwise that image would be used again and
    // this case's file never read.
    _x_BasicProgram::Reset();
    _x_BasicProgram::SetBuiltIn(Bytes(5, 1)); // not a program: refused
    _x_BasicProgram::SetBuiltIn(builtIn);
    _x_BasicProgram::SetPath(path);
    std::vector<std::string> told;
    _x_BasicProgram::SetProblemReport([&](const std::string &m) { told.push_back(m); });
    P3_program p;
    p.INITIALIZE();
    EXPECT_TRUE(p.OK());
    // The missing case has no file value to dereference; it is marked as using the built-in copy,
    // so the right-hand branch is not evaluated for it.
    EXPECT_EQ(p.GetData(), c.builtInUsed ? builtIn : *c.file);
    const std::string problem = _x_BasicProgram::Problem();
    if (c.builtInUsed)
      EXPECT_NE(problem.find(std::string("\"Basic Program.vez3p\" ") + c.problem), std::string::npos) << problem;
    else
      EXPECT_EQ(problem, "");
    // Read once: a second program takes the kept image and nothing is told again.
    std::remove(path.c_str());
    P3_program q;
    q.INITIALIZE();
    EXPECT_EQ(q.GetData(), p.GetData());
    EXPECT_EQ(_x_BasicProgram::Problem(), problem);
    EXPECT_EQ(told, c.builtInUsed ? std::vector<std::string>{problem} : std::vector<std::string>{});
  }
  std::remove(path.c_str());
  _x_BasicProgram::Reset();
}

TEST_F(Program, NameIsStoredPaddedAndCut) {
  p.SetNameA("Lead");
  EXPECT_EQ(NameBytes(), "Lead" + std::string(16, ' '));
  EXPECT_EQ(p.Name(), "Lead" + std::string(16, ' '));
  EXPECT_EQ(p.trimName(), "Lead");

  // 25 letters go into a 20-byte field, so the text ends at T. Writing any further would run into
  // the category at 341.
  p.SetNameA("ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(p.Name(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(p.Byte(341), 0); // the category byte is untouched

  p.SetNameA("  Pad  ");
  EXPECT_EQ(p.trimName(), "Pad");
  p.SetNameA("");
  EXPECT_EQ(p.trimName(), "");

  // Bytes from dumps and files are kept as they are.
  p.SetNameA(std::string("\xC3\xA9t\x01", 4));
  EXPECT_EQ(p.Byte(321), 0xC3);
  EXPECT_EQ(p.Byte(324), 0x01);
}

// Unlike SetNameA, which stores raw bytes, SetNameTyped works on UTF-8 characters. The nine bytes
// of the accented "Caf" case hold eight characters, so eight are stored before the padding, with
// one space for the two-byte letter.
TEST_F(Program, TypedNameKeepsPrintableAsciiOnly) {
  struct Case {
    std::string typed, stored;
  } cases[] = {
      {"Bass 1", "Bass 1"},
      {"Caf\xC3\xA9 Pad", "Caf  Pad"},           // one space per character
      {"\xE2\x82\xAC" "uro", " uro"},            // three-byte character
      {"Tab\tEnd\x7F", "Tab End "},
      {"\xF0\x9F\x8E\xB9" "Keys", " Keys"},
  };
  for (const auto &c : cases) {
    p.SetNameTyped(c.typed);
    EXPECT_EQ(p.Name(), c.stored + std::string(20 - c.stored.size(), ' ')) << c.typed;
  }
  // A long typed name never splits a character into stray bytes.
  p.SetNameTyped(std::string(19, 'x') + "\xC3\xA9\xC3\xA9");
  // The input is 23 bytes but 21 characters. Cutting at 20 bytes first would leave a lone 0xC3 at
  // offset 340; replacing characters first leaves 19 letters and a space.
  for (int i = 321; i <= 340; ++i) EXPECT_LT(p.Byte(i), 0x7F);
}

TEST_F(Program, NameCLCleansControlBytesInTheBlock) {
  p.SetNameA("abcd");
  p.SetByte(321, 0);
  p.SetByte(322, 19);
  p.SetByte(323, 20);
  p.SetByte(324, 31);
  // The limit is decimal 20, not 32 where printable ASCII begins: 0 and 19 turn into spaces, while
  // 20 and 31 survive. The checks below show that the block itself is rewritten, not just the
  // returned text.
  EXPECT_EQ(p.NameCL().substr(0, 4), std::string("  \x14\x1F", 4));
  EXPECT_EQ(p.Byte(321), 32);
  EXPECT_EQ(p.Byte(322), 32);
  EXPECT_EQ(p.Byte(323), 20);
}

TEST_F(Program, CategoryAboveTwentyFiveReadsAsZeroAndIsRepairedWhereItEnters) {
  struct Case {
    std::int64_t set, stored;
  } cases[] = {{0, 0}, {25, 25}, {26, 0}, {300, 0}, {-1, 255}};
  // Only values above 25 are turned into 0 on the way in. -1 is not above 25, so its low byte,
  // 255, is stored. That case must stay last, since the checks after the loop rely on the 255 it
  // leaves.
  for (const auto &c : cases) {
    p.SetCat(c.set);
    EXPECT_EQ(p.Byte(341), c.stored) << c.set;
  }
  // -1 was stored as 255: it reads as 0, and reading leaves the block as it is.
  EXPECT_EQ(p.Cat(), 0);
  EXPECT_EQ(p.Byte(341), 255);

  p.SetByte(341, 200);
  EXPECT_EQ(p.Category(), "- Not Assigned -");
  EXPECT_EQ(p.Byte(341), 200);
  const Bytes before = p.GetData();
  p.RepairCategory();
  Bytes expected = before;
  expected[341] = 0;
  EXPECT_EQ(p.GetData(), expected); // byte 341 alone

  // Images back to back: each one's byte 341 above 25 becomes 0; a last
  // image cut short before it is left alone.
  Bytes images(3 * 4096 + 341, 0x7F);
  // The filler 0x7F is itself above 25, so a repair that touched any other offset would show up in
  // the comparison. The tail holds offsets 0 to 340 only and has no category byte; of the three
  // whole images, the one with 25 is in range, which makes the count 2.
  images[341] = 25;
  images[4096 + 341] = 26;
  images[2 * 4096 + 341] = 255;
  Bytes repaired = images;
  repaired[4096 + 341] = repaired[2 * 4096 + 341] = 0;
  EXPECT_EQ(P3_program::RepairCategories(images), 2u);
  EXPECT_EQ(images, repaired);
  p.SetCat(25);
  EXPECT_EQ(p.Category(), "Arpeggiator");
  p.SetCat(8);
  EXPECT_EQ(p.Category(), "Soft Bass");

  // The text follows the library's labels.
  Declaration_Module::services().CategoryLabel = [](std::int64_t c) {
    return "Cat" + std::to_string(c);
  };
  EXPECT_EQ(p.Category(), "Cat8");
}

TEST_F(Program, ArpeggiatorReaders) {
  p.SetByte(298, 30);
  EXPECT_EQ(p.Arp_Tempo(), "30 BPM");
  EXPECT_EQ(p.is_BPM(), "BPM 30");
  p.SetByte(298, 250);
  EXPECT_EQ(p.Arp_Tempo(), "250 BPM");

  EXPECT_FALSE(p.Arp_ON());
  p.SetByte(347, 2);
  EXPECT_TRUE(p.Arp_ON());

  struct Case {
    int mode;
    const char *text;
  } modes[] = {{0, "Mode: Up"}, {2, "Mode: Up + Down"}, {4, "Mode: Random"}, {5, "Mode: "}};
  for (const auto &c : modes) {
    p.SetByte(348, c.mode);
    EXPECT_EQ(p.Arp_Mode(), c.text);
  }
  // Text and ticks are looked up separately. Value 8 has no name yet still gives 4 ticks, and 12,
  // also unnamed, gives 6, the same as value 7.
  struct Div {
    int value;
    const char *text;
    std::int64_t ticks;
  } divs[] = {{0, " : Half Note", 48}, {1, " : Quarter Note", 24}, {2, " : 8th", 18},
              {3, " : 8 Triplet", 12}, {5, " : 16 Triplet", 8},    {7, " : 64th", 6},
              {8, " : ", 4},            {9, " : ", 3},              {12, " : ", 6}};
  for (const auto &d : divs) {
    p.SetByte(351, d.value);
    EXPECT_EQ(p.Arp_ClockDiv(), d.text) << d.value;
    EXPECT_EQ(p.getClockDivider(0), d.ticks) << d.value;
  }
  EXPECT_FALSE(p.is_Unison());
}

// Byte 390 counts only when byte 430 is nonzero; otherwise the length is 16. SequencerLen gives
// the last step's index, one less than the length shown. With bytes 64, 422 and 430 at 1 and 390
// at 32, it returns 31 and the description is "PARM G 32"; with byte 64 at 0 the prefix is empty
// but its space remains.
TEST_F(Program, SequencerReaders) {
  struct Case {
    int para, play, mode, len;
    std::int64_t last;
    const char *type, *description;
  } cases[] = {
      {0, 0, 0, 40, 15, "N 16", " N 16"},
      {0, 0, 1, 40, 39, "N 40", " N 40"},
      {1, 1, 1, 32, 31, "G 32", "PARM G 32"},
      {0, 2, 1, 1, 0, "T 1", " T 1"},
      {0, 3, 1, 64, 63, "N 64", " N 64"},
      {5, 1, 0, 64, 15, "G 16", "PARM G 16"},
  };
  for (const auto &c : cases) {
    p.SetByte(64, c.para);
    p.SetByte(422, c.play);
    p.SetByte(430, c.mode);
    p.SetByte(390, c.len);
    EXPECT_EQ(p.SequencerLen(), c.last);
    EXPECT_EQ(p.Seq_LEN(), std::to_string(c.last + 1));
    EXPECT_EQ(p.isExtended(), c.mode != 0);
    EXPECT_EQ(p.Seq_TYPE(), c.type);
    EXPECT_EQ(p.Seq_DESCRIPTION(), c.description);
  }
  EXPECT_FALSE(p.Seq_ON());
  p.SetByte(357, 1);
  EXPECT_TRUE(p.Seq_ON());
}

TEST_F(Program, SendSeqLengthStoresAndReportsTheChange) {
  Declaration_Module::EVL_EDIT = std::make_shared<P3_program>(p);
  std::vector<std::int64_t> sent;
  Declaration_Module::services().SendParamChange =
      [&](std::int64_t kind, std::int64_t offset, std::int64_t id, std::int64_t nrpn,
          std::int64_t value, bool) { sent = {kind, offset, id, nrpn, value}; };
  p.Send_SeqLength(99, 300);
  // The block keeps just the low byte, 300 - 256 = 44, while the sender receives the full 300. The
  // first argument, 99, appears in neither.
  EXPECT_EQ(p.Byte(390), 300 & 0xFF);
  EXPECT_EQ(sent, (std::vector<std::int64_t>{1, 390, 0, 390, 300}));

  // Without a registered sender the edit buffer still takes the value.
  Declaration_Module::Reset();
  // Reset also emptied EVL_EDIT, so it has to be filled again before it is dereferenced below.
  Declaration_Module::EVL_EDIT = std::make_shared<P3_program>(p);
  Declaration_Module::EVL_EDIT->Send_SeqLength(0, 24);
  EXPECT_EQ(Declaration_Module::EVL_EDIT->Byte(390), 24);
}
