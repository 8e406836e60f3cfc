/*
 * Checks Declaration_Module's pure helpers, which turn bank and program numbers into labels and
 * bring strings and integers to a required size, and its namespace-wide state: the program store,
 * the edit buffer and the list of kept children. The helper tests need no preparation. Tests that
 * write the globals use the SharedState fixture, which resets before and after each one so that no
 * stored program or count reaches the next.
 */
#include <gtest/gtest.h>

#include "core/model/Declaration_Module.h"

using namespace vez3;
namespace DM = vez3::Declaration_Module;

// Both arguments count from 0 while the label counts from 1, so bank 5, program 41 reads "F6 P
// 42". A bank outside 0 to 7 gives an empty text, but the program is not range-checked: 998
// becomes 999, and -2 becomes "-01", padded to two digits with the sign left out of the count.
TEST(Labels, SlotLabelsAndBankCaptions) {
  struct Case {
    std::int64_t bank, program;
    const char *label;
  } cases[] = {
      {0, 0, "U1 P 01"},   {0, 8, "U1 P 09"},   {1, 9, "U2 P 10"},   {3, 99, "U4 P 100"},
      {4, 0, "F5 P 01"},   {5, 41, "F6 P 42"},  {6, 98, "F7 P 99"},  {7, 127, "F8 P 128"},
      {8, 5, ""},          {-1, 0, ""},         {100, 0, ""},
      {2, -1, "U3 P 00"},  {2, -2, "U3 P -01"}, {2, -11, "U3 P -10"}, {7, 998, "F8 P 999"},
  };
  for (const auto &c : cases) EXPECT_EQ(DM::FormatPrg(c.bank, c.program), c.label) << c.bank;

  const char *banks[] = {"USER 1",    "USER 2",    "USER 3",    "USER 4",
                         "FACTORY 5", "FACTORY 6", "FACTORY 7", "FACTORY 8"};
  for (int b = 0; b < 8; ++b) EXPECT_EQ(DM::FormatBank(b), banks[b]);
  EXPECT_EQ(DM::FormatBank(8), "");
  EXPECT_EQ(DM::FormatBank(-1), "");
}

TEST(SmallRoutines, AssertStringAndAssertSize) {
  EXPECT_EQ(DM::AssertString("abc", 5), "abc  ");
  EXPECT_EQ(DM::AssertString("abcdef", 3), "abc");
  EXPECT_EQ(DM::AssertString("abc", 3), "abc");
  EXPECT_EQ(DM::AssertString("abc", 0), "");
  EXPECT_EQ(DM::AssertString("abc", -2), "");
  EXPECT_EQ(DM::AssertString(std::string("\xC3\xA9x", 3), 1), "\xC3"); // bytes, not characters

  EXPECT_EQ(DM::AssertSize(-5, 0, 10), 0);
  EXPECT_EQ(DM::AssertSize(15, 0, 10), 10);
  EXPECT_EQ(DM::AssertSize(10, 0, 10), 10);
  EXPECT_EQ(DM::AssertSize(-1, 5, 2), 5); // low wins below low
  // The bounds are crossed here, so the limits cannot be applied one after the other: cutting 9 to
  // 2 and then raising it to the low bound would return 5.
  EXPECT_EQ(DM::AssertSize(9, 5, 2), 2);
}

TEST(SmallRoutines, DataFileNames) {
  EXPECT_EQ(DM::Data_User_File_Name(), "VEZ_3_user.dat");
  EXPECT_EQ(DM::Data_Factory_File_Name(), "VEZ_3_factory.dat");
  EXPECT_EQ(DM::WAVE_File_Name(), "vez3wave.nam");
}

class SharedState : public ::testing::Test {
protected:
  void SetUp() override { DM::Reset(); }
  void TearDown() override { DM::Reset(); }
};

TEST_F(SharedState, ResetGivesTheStateAtLoadTime) {
  DM::EVL_EDIT = std::make_shared<P3_program>();
  DM::P3_PROG[8][127] = std::make_shared<P3_program>();
  DM::SEQ_COPY = std::make_shared<P3_program>();
  DM::MIDIOutXBuffer = {0xF0, 0xF7};
  DM::Wood_Width = 5;
  DM::OKSelect = 2;
  DM::TopKidsCount = 3;
  DM::Reset();
  EXPECT_FALSE(DM::EVL_EDIT);
  EXPECT_FALSE(DM::P3_PROG[8][127]);
  EXPECT_FALSE(DM::SEQ_COPY);
  EXPECT_TRUE(DM::MIDIOutXBuffer.empty());
  // This one goes back to a nonzero value, so Reset has to assign defaults and not just clear
  // everything.
  EXPECT_EQ(DM::Wood_Width, 22);
  EXPECT_EQ(DM::OKSelect, 0);
  EXPECT_EQ(DM::TopKidsCount, 0);
  EXPECT_FALSE(DM::LIVEEDIT);
}

TEST_F(SharedState, SlotRefusesIndexesOutsideTheStore) {
  DM::P3_PROG[8][128] = std::make_shared<P3_program>();
  EXPECT_TRUE(DM::Slot(8, 128));
  // An empty slot inside the store and an index outside it give the same empty result; a caller
  // cannot tell them apart.
  EXPECT_FALSE(DM::Slot(0, 0));
  EXPECT_FALSE(DM::Slot(9, 0));
  EXPECT_FALSE(DM::Slot(0, 129));
  EXPECT_FALSE(DM::Slot(-1, 0));
}

TEST_F(SharedState, KeptChildrenAreCopiesAndTheListNeverOverflows) {
  std::vector<std::string> messages;
  DM::services().ShowMessage = [&](const std::string &m) { messages.push_back(m); };
  P3_program child;
  child.SetData(Bytes(P3_program::kSize, 1));
  ASSERT_TRUE(DM::KeepTopKid(child));
  child.SetByte(0, 2);
  EXPECT_EQ(DM::TopKids[0]->Byte(0), 1);
  EXPECT_EQ(DM::TopKidsCount, 1);

  DM::ClearTopKids();
  ASSERT_TRUE(DM::KeepTopKid(child));
  EXPECT_EQ(DM::TopKids[0]->Byte(0), 2); // after a clear the next child goes to index 0

  // Setting the count by hand leaves one free slot. The next child fills it silently; the one
  // after is refused with a single message, and the count stays at the limit.
  DM::TopKidsCount = DM::kTopKidSlots - 1;
  EXPECT_TRUE(DM::KeepTopKid(child));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(DM::KeepTopKid(child));
  EXPECT_EQ(DM::TopKidsCount, DM::kTopKidSlots);
  EXPECT_EQ(messages, std::vector<std::string>{DM::kTopKidsFull});
}
