/*
 * Checks how PstLoaderModel fills a BankSet, either from SysEx program dumps or from raw bank
 * data, and how it then tracks the chosen source and destination and what the window shows. The
 * helpers build the input: a named program image, that image wrapped as a dump, or many images
 * joined without headers. A successful load replaces the banks and clears the choices unless a
 * destination is passed in, while a load that finds nothing changes neither. The source has to be
 * chosen before the destination, because choosing a source drops the destination.
 */
#include <gtest/gtest.h>

#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/transfer/PstLoaderModel.h"

using namespace vez3;

namespace {

// The name is set after SetData, which would otherwise overwrite it with seed bytes.
Bytes Program(std::uint8_t seed, const std::string &name) {
  Bytes b(4096, seed);
  P3_program p;
  p.SetData(b);
  p.SetNameA(name);
  return p.GetData();
}

// Bank and program are written into bytes 4 and 5 after formatting, so a test can also build
// out-of-range values such as bank 8 or program 128.
Bytes Dump(int bank, int program, std::uint8_t seed, const std::string &name = "Prog") {
  P3_program p;
  p.SetData(Program(seed, name));
  Bytes m = ZZZZZ::Format_P3_program(p, 0, 0);
  m[4] = static_cast<std::uint8_t>(bank);
  m[5] = static_cast<std::uint8_t>(program);
  return m;
}

// Each program takes 4096 bytes, and a bank is 128 of them in a row. The remainder keeps the fill
// within 0 to 99, while the names count on and stay distinct.
Bytes Banks(std::size_t programs) {
  Bytes out;
  for (std::size_t k = 0; k < programs; ++k) {
    const Bytes p = Program(static_cast<std::uint8_t>(k % 100), "B" + std::to_string(k));
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

// Members are built in the order declared, so set must come before m, which is constructed on it.
struct Loader : ::testing::Test {
  Transmit_Support::BankSet set;
  PstLoaderModel m{set};
};

TEST_F(Loader, SourcesFromDumps) {
  // Bank 5 twice in slot 3, an edit-buffer dump, a bank byte 8 and a program
  // byte 128 are the cases: duplicates count, the out-of-range ones skip.
  std::vector<Bytes> msgs = {Dump(5, 3, 1, "First"), Dump(5, 3, 2, "Second"), Dump(5, 4, 3),
                             Bytes{0xF0, 0x01, 0x31, 0x03, 0xF7}, Dump(8, 0, 4), Dump(1, 128, 5)};
  ASSERT_TRUE(m.Load_SysexToBanks(msgs, "file.syx", -1));
  EXPECT_EQ(m.StatC, "file.syx");
  // Both dumps for slot 3 count along with the one for slot 4, although only two slots are filled;
  // the later dump wins the slot.
  EXPECT_EQ(set[5]->NumberOfProg, 3);
  EXPECT_EQ(set[5]->PRG[3].trimName(), "Second");
  EXPECT_FALSE(set[1]->Bank_OK);
  EXPECT_EQ(m.LoadedBanks(), std::vector<std::int64_t>{5});
  // Two heading rows come before one row per loaded bank, so bank 5 is in row 2. Its label counts
  // from one, hence F-6.
  ASSERT_EQ(m.ContRows.size(), 3u);
  EXPECT_EQ(m.ContRows[0], PstLoaderModel::Row{});
  EXPECT_EQ(m.ContRows[2], (PstLoaderModel::Row{"", "Bank: F-6", "3  programs."}));
  EXPECT_EQ(m.NoP_Text[5], "3");
  EXPECT_TRUE(m.PushAll_Visible);
  EXPECT_TRUE(m.ContList_Visible);
  EXPECT_EQ(m.source_Bank, -1);

  m.button_Source(5);
  ASSERT_EQ(m.LDRows.size(), 128u);
  EXPECT_EQ(m.LDRows[3].c0, "F6 P 04");
  EXPECT_EQ(m.LDRows[3].c1.substr(0, 6), "Second");
  EXPECT_EQ(m.LDRows[3].c1.size(), 20u);
  // The list has a row for all 128 slots, and those without a program show kEmpty and no label.
  EXPECT_EQ(m.LDRows[0], (PstLoaderModel::Row{"", "", PstLoaderModel::kEmpty}));
  EXPECT_FALSE(m.ContList_Visible);
  EXPECT_TRUE(m.LDbank_Visible);
}

TEST_F(Loader, SourcesFromBankData) {
  struct Case {
    std::size_t programs;
    std::int64_t destination;
    std::vector<std::int64_t> loaded;
    bool pushAll, chosen;
  } cases[] = {
      {127, -1, {}, true, false},
      {128, -1, {0}, false, false},
      {128, 2, {0}, false, true},
      {4 * 128, 4, {0, 1, 2, 3}, true, false},
      {9 * 128 + 5, -1, {0, 1, 2, 3, 4, 5, 6, 7}, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.programs);
    // A fresh set for each case, so banks from the previous one cannot count.
    Transmit_Support::BankSet s;
    PstLoaderModel lm{s};
    EXPECT_EQ(lm.Load_BanksToBanks(Banks(c.programs), "t", c.destination), !c.loaded.empty());
    if (c.loaded.empty()) {
      EXPECT_TRUE(lm.ContRows.empty());
      EXPECT_FALSE(s[0]);
      continue;
    }
    EXPECT_EQ(lm.LoadedBanks(), c.loaded);
    EXPECT_EQ(lm.PushAll_Visible, c.pushAll);
    EXPECT_EQ(lm.ContRows.size(), 2 + c.loaded.size());
    EXPECT_EQ(lm.ContRows[2].c1, "Bank: U-1");
    EXPECT_EQ(lm.ContRows[2].c2, "128  programs.");
    EXPECT_EQ(lm.source_Bank, c.chosen ? 0 : -1);
    EXPECT_EQ(lm.destin_Bank, c.chosen ? c.destination : -1);
    EXPECT_EQ(lm.LDbank_Visible, c.chosen);
  }
}

TEST_F(Loader, LabelsAndNames) {
  EXPECT_EQ(PstLoaderModel::BankNameShort(0), "U-1");
  EXPECT_EQ(PstLoaderModel::BankNameShort(3), "U-4");
  EXPECT_EQ(PstLoaderModel::BankNameShort(4), "F-5");
  EXPECT_EQ(PstLoaderModel::BankNameShort(9), "F-10");
  ASSERT_TRUE(m.Load_BanksToBanks(Banks(128 * 5), "t", -1));
  m.button_Source(0);
  // Program numbers count from one and are padded to two digits only, so row 8 reads 09 and row 99
  // reads 100.
  EXPECT_EQ(m.LDRows[8].c0, "U1 P 09");
  EXPECT_EQ(m.LDRows[99].c0, "U1 P 100");
  m.button_Source(4);
  EXPECT_EQ(m.LDRows[0].c0, "F5 P 01");
  EXPECT_EQ(m.LDRows[127].c0, "F5 P 128");
}

TEST_F(Loader, ChoicesAndSend) {
  ASSERT_TRUE(m.Load_BanksToBanks(Banks(128 * 3), "t", -1));
  EXPECT_EQ(m.SendGuard(), PstLoaderModel::kSelectSource);
  m.button_Destination(6);
  EXPECT_TRUE(m.PushSend_Visible);
  // The button moves level with the chosen destination, 24 pixels per bank: 210 for bank 6 and 162
  // for bank 4.
  EXPECT_EQ(m.PushSend_Top, 210);
  EXPECT_EQ(m.SendGuard(), PstLoaderModel::kSelectSource);
  // Choosing a source releases destination 6, so SendGuard, which asks for the source first, now
  // asks for a destination.
  m.button_Source(2);
  EXPECT_EQ(m.destin_Bank, -1);
  EXPECT_FALSE(m.PushA_Value[6]);
  EXPECT_TRUE(m.PushSend_Visible); // stays where it was
  EXPECT_EQ(m.SendGuard(), PstLoaderModel::kSelectDestination);
  m.button_Destination(1);
  // Destinations exclude each other: pressing 4 releases 1.
  m.button_Destination(4);
  EXPECT_EQ(m.SendGuard(), "");
  EXPECT_FALSE(m.PushA_Value[1]);
  EXPECT_TRUE(m.PushA_Value[4]);
  EXPECT_EQ(m.PushSend_Top, 162);
  EXPECT_EQ(m.PressedSource(), 2);
  // A refill clears the choices but leaves SEND where it stands.
  ASSERT_TRUE(m.Load_BanksToBanks(Banks(128), "t", -1));
  EXPECT_EQ(m.source_Bank, -1);
  EXPECT_EQ(m.destin_Bank, -1);
  EXPECT_EQ(m.PressedSource(), -1);
  EXPECT_TRUE(m.PushSend_Visible);
  EXPECT_EQ(m.PushSend_Top, 162);
}

// The dump fills bank 2, yet passing a destination selects source 0, so the program list shows 128
// empty rows.
TEST_F(Loader, SysexDestinationChoosesSourceZeroEvenEmpty) {
  ASSERT_TRUE(m.Load_SysexToBanks({Dump(2, 0, 1)}, "t", 3));
  EXPECT_EQ(m.source_Bank, 0);
  EXPECT_EQ(m.destin_Bank, 3);
  ASSERT_EQ(m.LDRows.size(), 128u);
  for (const auto &r : m.LDRows) EXPECT_EQ(r.c2, PstLoaderModel::kEmpty);
  // A load that finds nothing keeps what was loaded and shown.
  EXPECT_FALSE(m.Load_SysexToBanks({Bytes{0xF0, 0xF7}, Dump(9, 0, 1)}, "u", -1));
  EXPECT_EQ(m.LoadedBanks(), std::vector<std::int64_t>{2});
  EXPECT_EQ(m.StatC, "t");
  EXPECT_EQ(m.source_Bank, 0);
  EXPECT_EQ(m.LDRows.size(), 128u);
  // One program short of a bank, so nothing loads and bank 2 stays.
  EXPECT_FALSE(m.Load_BanksToBanks(Bytes(127 * 4096, 0), "u", -1));
  EXPECT_EQ(m.LoadedBanks(), std::vector<std::int64_t>{2});
}

TEST_F(Loader, ContextItemsAndColours) {
  ASSERT_TRUE(m.Load_SysexToBanks({Dump(1, 4, 1, "  Pad  ")}, "t", -1));
  m.button_Source(1);
  // A single selected row is named, with the blanks around "Pad" trimmed and program 4 shown as
  // 05. Several rows give one general entry, and an empty selection gives no menu.
  EXPECT_EQ(m.ContextItems(1, {4}),
            (std::vector<std::string>{"Copy  U2 P 05  Pad", "-", "Audit - send to edit buffer"}));
  EXPECT_EQ(m.ContextItems(1, {4, 7}), std::vector<std::string>{"Copy  Programs"});
  EXPECT_TRUE(m.ContextItems(1, {}).empty());
  EXPECT_EQ(PstLoaderModel::ContTextColour(0, false), 0xB58B0Fu);
  EXPECT_EQ(PstLoaderModel::ContTextColour(1, false), 0x0AD2F5u);
  EXPECT_EQ(PstLoaderModel::ContTextColour(2, false), 0x6098D7u);
  EXPECT_EQ(PstLoaderModel::ContTextColour(1, true), 0u);
}

TEST_F(Loader, NewModelShowsDesignState) {
  for (int i = 0; i < PstLoaderModel::kRows; ++i) {
    EXPECT_EQ(m.PushL_Visible[i], i <= 4) << i;
    EXPECT_EQ(m.NoP_Visible[i], i <= 7) << i;
    EXPECT_EQ(m.PushA_Visible[i], i <= 7) << i;
  }
  EXPECT_FALSE(m.PushSend_Visible);
  // Push-all starts visible with nothing loaded, so it takes a load of a single bank to hide it.
  EXPECT_TRUE(m.PushAll_Visible);
  EXPECT_EQ(m.StatC, "-");
}

} // namespace
