/*
 * Checks how a 4096-byte program block is packed into 7-bit MIDI data, wrapped in two kinds of
 * system exclusive dump, and read back. PackData and UnPackData are compared with hand-worked
 * bytes first, then with a slow reference pair below that computes each byte's place by index. The
 * later tests go through the message builders and setSysexDat, and the last ones through a bank
 * export that fills a shared static queue. That queue and the bank store outlive a test, so a
 * fixture resets both around each of its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"

using namespace vez3;

namespace {

Bytes Program(std::uint8_t fill = 0) { return Bytes(P3_program::kSize, fill); }

Bytes RandomProgram(std::mt19937 &rng) {
  Bytes b(P3_program::kSize);
  for (auto &x : b) x = static_cast<std::uint8_t>(rng());
  return b;
}

// The block's length is not checked here: tests below pass 10 or 4095 bytes to get an incomplete
// program.
P3_program Make(const Bytes &b) {
  P3_program p;
  p.SetData(b);
  return p;
}

// n must not exceed b.size(), or the range would start before the block.
Bytes Tail(const Bytes &b, std::size_t n) { return Bytes(b.end() - static_cast<long>(n), b.end()); }

// The layout bit by bit: program byte i is group i / 7, place k = i % 7; its
// bit 7 is bit k of the group's lead byte, its low bits are byte 1 + k.
Bytes ReferencePack(const Bytes &program) {
  // 4096 bytes make 585 full groups and one holding a single byte, 586 * 8 = 4688 packed bytes.
  // Starting from zeros leaves the last group's six unused places at 0, as PackData is expected
  // to.
  Bytes packed(kPackedSize, 0);
  for (std::size_t i = 0; i < program.size(); ++i) {
    const std::size_t g = i / 7, k = i % 7;
    if (program[i] & 0x80) packed[8 * g] |= static_cast<std::uint8_t>(1 << k);
    packed[8 * g + 1 + k] = program[i] & 0x7F;
  }
  return packed;
}
Bytes ReferenceUnpack(const Bytes &packed) {
  Bytes program(P3_program::kSize, 0);
  for (std::size_t i = 0; i < program.size(); ++i) {
    const std::size_t g = i / 7, k = i % 7;
    // The shift binds tighter than the &, so this reads bit k of the lead byte. As k stops at 6, a
    // lead byte's bit 7 has no effect.
    const bool high = packed[8 * g] >> k & 1;
    program[i] = static_cast<std::uint8_t>((packed[8 * g + 1 + k] & 0x7F) | (high ? 0x80 : 0));
  }
  return program;
}

} // namespace

TEST(PackData, AllZeroAndAllFF) {
  EXPECT_EQ(VOD_Zip::PackData(Program(0)), Bytes(kPackedSize, 0));

  Bytes packed = VOD_Zip::PackData(Program(0xFF));
  ASSERT_EQ(packed.size(), kPackedSize);
  // Seven set high bits make a full group's lead byte 7F, the same value as its seven data bytes.
  // The last group has one program byte, so its lead byte is just 01.
  EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 585 * 8), Bytes(585 * 8, 0x7F));
  EXPECT_EQ(Tail(packed, 8), (Bytes{0x01, 0x7F, 0, 0, 0, 0, 0, 0}));
}

TEST(PackData, HighBitsGoToTheGroupsLeadByte) {
  // Byte 7 is the first byte of group 1: its bit 7 is bit 0 of packed byte 8.
  Bytes p = Program();
  p[7] = 0x80;
  Bytes expected(kPackedSize, 0);
  expected[8] = 0x01;
  EXPECT_EQ(VOD_Zip::PackData(p), expected);

  // Bit k of a lead byte belongs to byte 7g+k; the low bits follow in order.
  p = Program();
  // C5 splits into its high bit, 1 << 3 = 08 in the lead byte, and 45 at place 1 + 3 = 4. With 81
  // at k = 6 adding 40, the lead byte becomes 48.
  p[14 + 3] = 0xC5; // group 2, k = 3
  p[14 + 6] = 0x81; // group 2, k = 6
  Bytes packed = VOD_Zip::PackData(p);
  EXPECT_EQ(Bytes(packed.begin() + 16, packed.begin() + 24),
            (Bytes{0x48, 0, 0, 0, 0x45, 0, 0, 0x01}));

  // The last group carries only byte 4095.
  p = Program();
  p[4095] = 0xC1;
  EXPECT_EQ(Tail(VOD_Zip::PackData(p), 8), (Bytes{0x01, 0x41, 0, 0, 0, 0, 0, 0}));
}

TEST(PackData, WrongLengthPacksToNothing) {
  // 4095 and 4097 lie one either side of a whole program; 4688 is the length of a block already
  // packed.
  for (std::size_t n : {0u, 1u, 4095u, 4097u, 4688u})
    EXPECT_TRUE(VOD_Zip::PackData(Bytes(n, 1)).empty()) << n;
}

TEST(UnPackData, OnlyTheTwoDumpLengthsAreUnpacked) {
  // The accepted lengths are 4 + 4688 + 1 = 4693 and 6 + 4688 + 1 = 4695. Refused here are their
  // neighbours, a raw program (4096) and packed data without head or tail (4688).
  for (std::size_t n : {0u, 4096u, 4688u, 4692u, 4694u, 4696u})
    EXPECT_TRUE(VOD_Zip::UnPackData(Bytes(n, 0x7F)).empty()) << n;
}

TEST(UnPackData, IgnoresHeaderAndMasksDamagedBytes) {
  // A 4695-byte text is unpacked from its bytes 6..4693 whatever its head says.
  Bytes msg(kProgramDumpSize, 0);
  msg[6] = 0x01;
  msg[7] = 0x7F;
  Bytes prg = VOD_Zip::UnPackData(msg);
  ASSERT_EQ(prg.size(), P3_program::kSize);
  EXPECT_EQ(prg[0], 0xFF);

  // Bytes with bit 7 set (damaged data) are taken as their low 7 bits: a lead
  // byte 80 sets no high bit, a data byte 85 gives 05.
  Bytes damaged(kEditBufferDumpSize, 0x85);
  // Lead bytes sit 8 apart from offset 4, after the shorter head of an edit buffer dump. The head
  // and the final byte stay 85, so unpacking must not depend on F0 or F7.
  for (std::size_t g = 0; g < 586; ++g) damaged[4 + 8 * g] = 0x80;
  EXPECT_EQ(VOD_Zip::UnPackData(damaged), Program(0x05));
}

TEST(Dumps, RoundTripThroughBothKinds) {
  // A fixed seed gives the same programs on each run, so a failure can be repeated.
  std::mt19937 rng(4);
  for (int i = 0; i < 8; ++i) {
    Bytes b = RandomProgram(rng);
    P3_program p = Make(b);
    Bytes prog = ZZZZZ::Format_P3_program(p, 7, 127);
    Bytes edit = ZZZZZ::Format_P3_program_Edit(p);
    ASSERT_EQ(prog.size(), kProgramDumpSize);
    ASSERT_EQ(edit.size(), kEditBufferDumpSize);
    EXPECT_EQ(VOD_Zip::UnPackData(prog), b);
    EXPECT_EQ(VOD_Zip::UnPackData(edit), b);
    // The first and last bytes are F0 and F7; between them a set bit 7 would be a MIDI status byte
    // and break the message off.
    for (std::size_t k = 1; k + 1 < prog.size(); ++k) ASSERT_LT(prog[k], 0x80) << k;

    P3_program q;
    // setSysexDat is not told which kind it gets: the length alone has to settle where the data
    // starts.
    q.setSysexDat(i % 2 ? prog : edit);
    EXPECT_EQ(q.GetData(), b);
  }
}

TEST(Dumps, RandomProgramsAndDamagedDumpsMatchTheLayoutBitByBit) {
  std::mt19937 rng(41);
  P3_program reused = Make(Bytes(10, 0)); // a block of the wrong size is replaced whole
  for (int i = 0; i < 64; ++i) {
    const Bytes b = RandomProgram(rng);
    const Bytes packed = ReferencePack(b);
    EXPECT_EQ(VOD_Zip::PackData(b), packed);
    const Bytes prog = ZZZZZ::Format_P3_program(Make(b), i, i + 1);
    ASSERT_EQ(prog.size(), kProgramDumpSize);
    EXPECT_TRUE(std::equal(packed.begin(), packed.end(), prog.begin() + 6));
    const Bytes edit = ZZZZZ::Format_P3_program_Edit(Make(b));
    EXPECT_TRUE(std::equal(packed.begin(), packed.end(), edit.begin() + 4));

    // Any bytes at all, bit 7 included, unpack as the layout says.
    Bytes damaged(i % 2 ? kProgramDumpSize : kEditBufferDumpSize);
    for (auto &x : damaged) x = static_cast<std::uint8_t>(rng());
    const std::size_t start = i % 2 ? 6 : 4;
    const Bytes expected = ReferenceUnpack(Bytes(damaged.begin() + start, damaged.begin() + start + kPackedSize));
    EXPECT_EQ(VOD_Zip::UnPackData(damaged), expected);
    // The same object is loaded in each round, so bits left over from the round before would show
    // up as a difference.
    reused.setSysexDat(damaged);
    ASSERT_EQ(reused.GetData(), expected) << i;
  }
}

TEST(Dumps, HeadAndTailOfEachKind) {
  P3_program p = Make(Program(0x55));
  Bytes prog = ZZZZZ::Format_P3_program(p, 7, 127);
  // Bank 7 and program 127 are the fifth and sixth bytes. The edit buffer's head has neither,
  // which is why its packed data starts at 4 and not at 6.
  EXPECT_EQ(Bytes(prog.begin(), prog.begin() + 6), (Bytes{0xF0, 0x01, 0x31, 0x02, 0x07, 0x7F}));
  EXPECT_EQ(prog.back(), 0xF7);
  EXPECT_EQ(p.Format_Program_ROM(7, 127), prog);

  Bytes edit = ZZZZZ::Format_P3_program_Edit(p);
  EXPECT_EQ(Bytes(edit.begin(), edit.begin() + 4), (Bytes{0xF0, 0x01, 0x31, 0x03}));
  EXPECT_EQ(edit.back(), 0xF7);
}

TEST(Dumps, IncompleteProgramBuildsNoMessage) {
  P3_program none;          // no block at all
  P3_program shortOne = Make(Bytes(4095, 0));
  // Pointers let the loop run on the two objects themselves, the first still without a block.
  for (P3_program *p : {&none, &shortOne}) {
    EXPECT_TRUE(ZZZZZ::Format_P3_program(*p, 0, 0).empty());
    EXPECT_TRUE(ZZZZZ::Format_P3_program_Edit(*p).empty());
    EXPECT_TRUE(p->Format_Program_ROM(0, 0).empty());
  }
}

TEST(SetSysexDat, WrongLengthLeavesTheProgram) {
  P3_program p = Make(Program(9));
  // 4694 falls between the two dump lengths, so a check for a range instead of the exact sizes
  // would let it through.
  p.setSysexDat(Bytes(4694, 0));
  p.setSysexDat(Bytes{});
  EXPECT_EQ(p.GetData(), Program(9));
}

// Fills banks 3 and 4 alike, program n holding 4096 bytes of value n. A dump's content thus tells
// its program number, while its bank shows only in the header.
class BankQueue : public ::testing::Test {
protected:
  void SetUp() override {
    Declaration_Module::Reset();
    VOD_Format::Reset();
    for (int b : {3, 4})
      for (int n = 0; n < 128; ++n) {
        Bytes data = Program(static_cast<std::uint8_t>(n));
        // Each slot gets an object of its own, so a test can empty or shorten one without touching
        // its neighbours.
        Declaration_Module::P3_PROG[b][n] = std::make_shared<P3_program>(Make(data));
      }
  }
  void TearDown() override {
    Declaration_Module::Reset();
    VOD_Format::Reset();
  }
};

TEST_F(BankQueue, BankExportNumbersEachDumpAndAppends) {
  VOD_Format::Format_Program_Bank(3, true);
  ASSERT_EQ(VOD_Format::Q_BANK_Q.size(), 128u);
  for (int n = 0; n < 128; ++n) {
    const Bytes &m = VOD_Format::Q_BANK_Q[n];
    ASSERT_EQ(m.size(), kProgramDumpSize);
    EXPECT_EQ(m[4], 3);
    EXPECT_EQ(m[5], n);
    EXPECT_EQ(VOD_Zip::UnPackData(m), Program(static_cast<std::uint8_t>(n)));
  }
  // With false the queue is kept: bank 4 follows bank 3's 128 entries, its first dump at index
  // 128. With true the queue is emptied first, so the last export brings it back from 256 to 128.
  VOD_Format::Format_Program_Bank(4, false);
  ASSERT_EQ(VOD_Format::Q_BANK_Q.size(), 256u);
  EXPECT_EQ(VOD_Format::Q_BANK_Q[128][4], 4);
  VOD_Format::Format_Program_Bank(3, true);
  EXPECT_EQ(VOD_Format::Q_BANK_Q.size(), 128u);
}

// An entry's index is its program number, so a slot that gives no dump must still take its place.
// Were slots 5 and 6 skipped, entry 7 would hold program 9.
TEST_F(BankQueue, MissingOrIncompleteSlotsLeaveEmptyEntriesInPlace) {
  Declaration_Module::P3_PROG[3][5].reset();
  Declaration_Module::P3_PROG[3][6]->SetData(Bytes(10, 0));
  VOD_Format::Format_Program_Bank(3, true);
  ASSERT_EQ(VOD_Format::Q_BANK_Q.size(), 128u);
  EXPECT_TRUE(VOD_Format::Q_BANK_Q[5].empty());
  EXPECT_TRUE(VOD_Format::Q_BANK_Q[6].empty());
  EXPECT_EQ(VOD_Format::Q_BANK_Q[7][5], 7);
}
