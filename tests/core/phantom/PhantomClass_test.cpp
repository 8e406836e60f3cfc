#include <gtest/gtest.h>

#include <fstream>

#include "core/app/ShippedData.h"
#include "core/banks/Bank_Module.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/SlotAnswers.h"
#include "core/model/SlotEdits.h"
#include "core/params/MenuTree.h"
#include "core/phantom/PhantomFixture.h"

using namespace vez3;
using namespace vez3::phantomtest;

namespace {

std::vector<std::string> Captions(const MenuNode &m) {
  std::vector<std::string> out;
  for (const MenuNode &c : m.children) out.push_back(c.kind == MenuNode::Kind::Separator ? "-" : c.text);
  return out;
}

std::string SlotName(PhantomClass &pc, int bank, int slot) {
  P3_program p;
  p.SetData(pc.get_prgData(bank, slot));
  return p.trimName();
}

} // namespace

TEST_F(PhantomTest, AddBankChecksSizeNamesShortNamesByNumberAndSelectsTheNewRow) {
  pc->add_Bank(Bytes(PhantomClass::kBankLen - 1, 0), "Too short");
  pc->add_Bank(Bytes(PhantomClass::kBankLen + 1, 0), "Too long");
  EXPECT_EQ(pc->uCount, 0);
  pc->add_Bank(Bank(1), "AB");
  pc->add_Bank(Bank(2), "ABC");
  EXPECT_EQ(pc->BANK_NAME, (std::vector<std::string>{"INITIAL PROGRAMS", "2", "ABC"}));

  Bind();
  progs.SetListIndex(9);
  pc->add_Bank(Bank(3), "Strings");
  EXPECT_EQ(banks.rows.back(), (std::vector<std::string>{"4.", "Strings"}));
  EXPECT_EQ(banks.ListIndex(), 3);
  // The bank list's change loaded the new bank (re-entrantly), then row 0.
  EXPECT_EQ(progs.RowCount(), 128);
  EXPECT_EQ(progs.rows[0], (std::vector<std::string>{"001", pc->PHAN_P()[0].Name(), pc->PHAN_P()[0].Category(), ""}));
  EXPECT_EQ(pc->PHAN_P()[127].GetData(), Image(3 + 127, "P127"));
  EXPECT_EQ(pc->phan_BANK, 3);
  EXPECT_EQ(pc->phan_PROG, 0);
}

TEST_F(PhantomTest, PopulateAndSelectBank) {
  AddBanks(2);
  pc->phan_BANK = 1;
  pc->phan_PROG = 4;
  Bind();
  EXPECT_EQ(banks.rows, (std::vector<std::vector<std::string>>{{"1.", "INITIAL PROGRAMS"}, {"2.", "Bank 2"}, {"3.", "Bank 3"}}));
  EXPECT_EQ(pc->phan_BANK, 1);
  EXPECT_EQ(pc->phan_PROG, 4);
  EXPECT_EQ(progs.Cell(4, 0), "005");
  EXPECT_EQ(pc->PHAN_P()[4].GetData(), Image(14, "P4"));

  // A selection beyond the banks: nothing, the program list emptied, then bank 0.
  pc->phan_BANK = 7;
  Bind();
  EXPECT_EQ(pc->phan_BANK, 0);
  EXPECT_EQ(progs.RowCount(), 128);
  EXPECT_EQ(pc->PHAN_P()[0].Name(), kInitialName);

  // No bank row selected: phan_BANK -1, the program list as it was.
  banks.sel.clear();
  pc->Select_Bank();
  EXPECT_EQ(pc->phan_BANK, -1);
  EXPECT_EQ(progs.RowCount(), 128);
}

TEST_F(PhantomTest, RangeCaptions) {
  Bind();
  pc->PHAN_P()[3].SetNameA("  Three");
  pc->PHAN_P()[4].SetNameA("Four");
  pc->PHAN_P()[9].SetNameA("Nine");
  pc->PHAN_P()[0].SetNameA("Zero");
  pc->PHAN_P()[127].SetNameA("Last");
  pc->PHAN_P()[5].SetNameA("");
  struct {
    int first, last;
    std::string expected;
  } cases[] = {
      {3, 3, "4  Three"},          {5, 5, "6  "},
      {3, 4, "4  Three and 5  Four"}, {3, 9, "4  Three... to 10  Nine"},
      {9, 3, "10  Nine... to 4  Three"}, {-5, 200, "1  Zero... to 128  Last"},
  };
  for (const auto &c : cases) EXPECT_EQ(pc->String_PhantomRange(c.first, c.last), c.expected) << c.first;
}

TEST_F(PhantomTest, CopyThenPasteIntoConsecutiveSlots) {
  Bind();
  AddBanks(1);
  progs.Select({2, 5, 9});
  pc->EXE_CopyFromPhantom();
  ASSERT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy[2].trimName(), "P9");

  banks.SetListIndex(0);
  progs.Select({0});
  pc->EXE_PasteToPhantom();
  EXPECT_EQ(SlotName(*pc, 0, 0), "P2");
  EXPECT_EQ(SlotName(*pc, 0, 1), "P5");
  EXPECT_EQ(SlotName(*pc, 0, 2), "P9");
  EXPECT_EQ(progs.Cell(1, 1), pc->PHAN_P()[1].Name());
  EXPECT_EQ(progs.sel, (std::set<std::int64_t>{0, 1, 2}));

  // Past slot 127 the rest is dropped; the pasted rows end up selected.
  progs.Select({126});
  pc->EXE_PasteToPhantom();
  EXPECT_EQ(SlotName(*pc, 0, 126), "P2");
  EXPECT_EQ(SlotName(*pc, 0, 127), "P5");
  EXPECT_EQ(progs.sel, (std::set<std::int64_t>{126, 127}));
  EXPECT_EQ(SlotName(*pc, 1, 0), "P0") << "the source bank is untouched";

  // Empty buffer, factory view or no selection: nothing.
  const auto before = pc->DATA;
  copy.clear();
  pc->EXE_PasteToPhantom();
  copy.push_back(pc->PHAN_P()[50]);
  pc->ACTIVE = false;
  pc->EXE_PasteToPhantom();
  pc->ACTIVE = true;
  progs.sel.clear();
  pc->EXE_PasteToPhantom();
  EXPECT_EQ(pc->DATA, before);
}

TEST_F(PhantomTest, InitializeSelectsAContiguousRunFromTheFirstRow) {
  Bind();
  AddBanks(1);
  progs.Select({4, 7});
  pc->EXE_InitializePhantom();
  EXPECT_EQ(SlotName(*pc, 1, 4), "Basic Program");
  EXPECT_EQ(SlotName(*pc, 1, 7), "Basic Program");
  EXPECT_EQ(SlotName(*pc, 1, 5), "P5");
  EXPECT_EQ(progs.sel, (std::set<std::int64_t>{4, 5}));
  pc->ACTIVE = false;
  progs.Select({9});
  pc->menu_EditInitialize();
  EXPECT_EQ(SlotName(*pc, 1, 9), "P9");
}

TEST_F(PhantomTest, RenameCategoryAndDispatcher) {
  Bind();
  AddBanks(1);
  progs.SetCell(6, 1, "");
  pc->EXE_renamePhantomRow(6);
  EXPECT_EQ(pc->PHAN_P()[6].Name(), std::string(20, ' '));
  EXPECT_EQ(SlotName(*pc, 1, 6), "");
  // In the factory view only the working copy changes.
  pc->ACTIVE = false;
  progs.SetCell(7, 1, "Factory Name");
  pc->EXE_renamePhantomRow(7);
  EXPECT_EQ(pc->PHAN_P()[7].trimName(), "Factory Name");
  EXPECT_EQ(SlotName(*pc, 1, 7), "P7");
  pc->ACTIVE = true;

  // The category menu answered as the user picks (12), then dismissed.
  int pick = 12;
  Declaration_Module::SetMenuPresenter([&pick](const MenuNode &, const PopupPlace &) { return pick; });
  progs.Select({3, 8});
  pc->EXE_ChangeCategory();
  P3_program p;
  p.SetData(pc->get_prgData(1, 3));
  EXPECT_EQ(p.Cat(), 12);
  p.SetData(pc->get_prgData(1, 8));
  EXPECT_NE(p.Cat(), 12);
  EXPECT_EQ(progs.sel, (std::set<std::int64_t>{3}));
  pick = -1;
  const auto before = pc->DATA;
  pc->EXE_ChangeCategory();
  EXPECT_EQ(pc->DATA, before);
  Declaration_Module::SetMenuPresenter({});

  for (int code : {0, 6}) pc->EXE_PROG_menu(code);
  EXPECT_EQ(pc->DATA, before);
  Add_MIDI_Module::Reset();
  pc->EXE_PROG_menu(5);
  EXPECT_TRUE(Add_MIDI_Module::WRITE_ADD_toPHAN);
  Add_MIDI_Module::Reset();
  pc->Update_Row(-1);
}

TEST_F(PhantomTest, AddCurrentProgramQuestionsAndMessages) {
  // No list bound, no bank row: "No banks avaiable!".
  pc->uCount = -1;
  pc->DATA.clear();
  pc->BANK_NAME.clear();
  Bind();
  EXPECT_FALSE(pc->EXE_AddCurrentProg("X", 1, true));
  EXPECT_EQ(messages.back(), PhantomClass::kNoBanks);
  AddBanks(1);
  progs.sel.clear();
  pc->assert_BP();
  EXPECT_FALSE(pc->EXE_AddCurrentProg("X", 1, true));
  EXPECT_EQ(messages.back(), PhantomClass::kSelectProgram);
  EXPECT_FALSE(pc->EXE_AddCurrentProg("X", 1, false));
  EXPECT_EQ(messages.size(), 2u);

  progs.SetListIndex(3);
  answerYNC = 2;
  EXPECT_FALSE(pc->EXE_AddCurrentProg("New One", 4, true));
  EXPECT_EQ(questions.back(), "Replace P3?");
  EXPECT_EQ(SlotName(*pc, 0, 3), "P3");
  answerYNC = 1;
  EXPECT_TRUE(pc->EXE_AddCurrentProg("New One", 4, true));
  EXPECT_EQ(SlotName(*pc, 0, 3), "New One");
  EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), "New One");
  EXPECT_EQ(Declaration_Module::EVL_EDIT->Cat(), 4);
  EXPECT_EQ(progs.Cell(3, 1), pc->PHAN_P()[3].Name());

  // A slot holding the initial program under its full 20-character name is
  // not asked about; one under a shorter name is.
  questions.clear();
  pc->PHAN_P()[5].SetData(Image(7, "Basic Program"));
  pc->PHAN_P()[5].SetNameA(kInitialName);
  progs.SetListIndex(5);
  EXPECT_TRUE(pc->EXE_AddCurrentProg("Y", 0, true));
  EXPECT_EQ(questions.size(), 1u);

  pc->ACTIVE = false;
  EXPECT_FALSE(pc->EXE_AddCurrentProg("Z", 0, false));
}

TEST_F(PhantomTest, DropsAskAndWriteFromTheSelectedSlot) {
  Bind();
  AddBanks(1);
  for (int i = 0; i < 5; ++i) drag.emplace_back().SetData(Image(std::uint8_t(90 + i), "Drag" + std::to_string(i)));

  progs.sel.clear();
  pc->EXE_drag_ToPhantom("Obj_Program");
  EXPECT_EQ(messages, std::vector<std::string>{"Select destination."});

  progs.SetListIndex(10);
  answerYN = false;
  pc->EXE_drag_ToPhantom("Obj_Library");
  EXPECT_EQ(questions.back(), "Replace: 011 P10...  ...015 P14?");
  EXPECT_EQ(SlotName(*pc, 1, 10), "P10");
  EXPECT_EQ(drag.size(), 5u);
  answerYN = true;
  pc->EXE_drag_ToPhantom("Obj_Program");
  EXPECT_EQ(SlotName(*pc, 1, 14), "Drag4");
  EXPECT_EQ(SlotName(*pc, 1, 15), "P15");
  EXPECT_TRUE(drag.empty());

  // Three onto slot 126: asked about 127 through 128, two written.
  for (int i = 0; i < 3; ++i) drag.emplace_back().SetData(Image(std::uint8_t(i), "T" + std::to_string(i)));
  progs.SetListIndex(126);
  pc->EXE_drag_ToPhantom("Obj_Program");
  EXPECT_EQ(questions.back(), "Replace: 127 P126...  ...128 P127?");
  EXPECT_EQ(SlotName(*pc, 1, 127), "T1");

  // One program onto slot 4.
  drag.emplace_back().SetData(Image(3, "  Solo  "));
  progs.SetListIndex(4);
  pc->EXE_drag_ToPhantom("Obj_Program");
  EXPECT_EQ(questions.back(), "Replace: 005 P4?");

  // A bank-grid drag takes exchange source A's slot, or nothing (never a
  // buffer left from an older drag); other texts and the factory view do nothing.
  questions.clear();
  drag.emplace_back().SetData(Image(1, "Stale"));
  bankModule().Reset();
  pc->EXE_drag_ToPhantom("Obj_Bank");
  pc->EXE_drag_ToPhantom("Obj_Other");
  pc->ACTIVE = false;
  pc->EXE_drag_ToPhantom("Obj_Program");
  pc->ACTIVE = true;
  EXPECT_TRUE(questions.empty());
  auto grid = std::make_shared<P3_program>();
  grid->SetData(Image(55, "From Grid"));
  Declaration_Module::P3_PROG[2][9] = grid;
  bankModule().Exch_Bn_A = 2;
  bankModule().Exch_Pr_A = 9;
  pc->EXE_drag_ToPhantom("Obj_Bank");
  EXPECT_EQ(SlotName(*pc, 1, 4), "From Grid");
  // The press that started the drag asked the synthesizer for the slot: the
  // drop takes its answer once it lands.
  questions.clear();
  SlotAnswers::Sent({0xF0, 0x01, 0x31, 0x05, 0x02, 0x09, 0xF7});
  bankModule().Exch_Bn_A = 2;
  bankModule().Exch_Pr_A = 9;
  pc->EXE_drag_ToPhantom("Obj_Bank");
  EXPECT_TRUE(questions.empty());
  auto answer = std::make_shared<P3_program>();
  answer->SetData(Image(56, "Synth's Own"));
  Declaration_Module::P3_PROG[2][9] = answer;
  SlotAnswers::Answered(2, 9);
  SlotEdits::AnswerLanded(2, 9);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(SlotName(*pc, 1, 4), "Synth's Own");
  bankModule().Reset();
}

TEST_F(PhantomTest, ProgramMenuPerView) {
  Bind();
  AddBanks(1);
  progs.SetListIndex(6);
  pc->PHAN_P()[6].SetNameA("Seven");
  auto m = pc->PROG_Popmenu();
  ASSERT_TRUE(m);
  EXPECT_EQ(Captions(*m), (std::vector<std::string>{"Add Current Program ", "Copy Seven", "-", "Initialize Seven"}));
  EXPECT_EQ(m->children[0].tag, 5);
  EXPECT_EQ(m->children[3].tag, 4);

  progs.Select({2, 5, 9});
  copy.resize(3);
  copy[0].SetData(Image(1, "First"));
  copy[2].SetData(Image(1, "Third"));
  m = pc->PROG_Popmenu();
  EXPECT_EQ(Captions(*m), (std::vector<std::string>{"Add Current Program ", "Copy: 3  P2... to 10  P9",
                                                    "Paste First...Third", "-", "Initialize: 3  P2... to 10  P9"}));
  copy.resize(1);
  EXPECT_EQ(Captions(*pc->PROG_Popmenu())[2], "Paste First");

  pc->ACTIVE = false;
  EXPECT_EQ(Captions(*pc->PROG_Popmenu()), std::vector<std::string>{"Copy: 3  P2... to 10  P9"});
  banks.sel.clear();
  EXPECT_FALSE(pc->PROG_Popmenu());

  // The chosen item runs; a dismissed menu or the separator runs nothing.
  pc->ACTIVE = true;
  banks.SetListIndex(1);
  progs.Select({1});
  int next = 1;
  Declaration_Module::SetMenuPresenter([&](const MenuNode &, const PopupPlace &p) {
    EXPECT_FALSE(p.atMouse);
    EXPECT_EQ(p.x, 30);
    return next;
  });
  pc->construct_PROG_Popmenu(30, 40);
  EXPECT_EQ(copy.back().trimName(), "P1");
  copy.clear();
  next = -1;
  pc->construct_PROG_Popmenu(30, 40);
  EXPECT_TRUE(copy.empty());
  Declaration_Module::SetMenuPresenter({});
}

TEST_F(PhantomTest, CollectionCommands) {
  Bind();
  // Remove Bank on the only bank: nothing left, both lists empty.
  pc->menu_EditClearBank();
  EXPECT_EQ(pc->uCount, -1);
  EXPECT_EQ(banks.RowCount(), 0);
  EXPECT_EQ(progs.RowCount(), 0);

  AddBanks(3);
  banks.SetListIndex(1);
  pc->menu_EditClearBank();
  EXPECT_EQ(pc->BANK_NAME, (std::vector<std::string>{"Bank 2", "Bank 4"}));
  EXPECT_EQ(banks.Cell(1, 0), "2.");
  EXPECT_EQ(pc->phan_BANK, 1);
  EXPECT_EQ(pc->PHAN_P()[0].GetData(), Image(30, "P0"));

  // New Collection: Cancel keeps all, No leaves one bank.
  answerYNC = 0;
  pc->menu_EditNewCollection();
  EXPECT_EQ(pc->uCount, 1);
  answerYNC = 2;
  pc->menu_EditNewCollection();
  EXPECT_EQ(banks.rows, (std::vector<std::vector<std::string>>{{"1.", "INITIAL PROGRAMS"}}));
  EXPECT_EQ(questions.back(), "Save Current Collection?");

  // In-place bank rename, only in the Phantom view.
  banks.SetCell(0, 1, "Renamed, long enough to pass any old limit of a bank name");
  pc->EXE_renamePhantomBank(0);
  EXPECT_EQ(pc->BANK_NAME[0], banks.Cell(0, 1));
  pc->ACTIVE = false;
  banks.SetCell(0, 1, "x");
  pc->EXE_renamePhantomBank(0);
  pc->menu_EditAddIntializedbank();
  EXPECT_NE(pc->BANK_NAME[0], "x");
  EXPECT_EQ(pc->uCount, 0);
  pc->ACTIVE = true;
  pc->menu_EditAddIntializedbank();
  EXPECT_EQ(pc->BANK_NAME[1], "INITIAL PROGRAMS");
}

TEST_F(PhantomTest, BanksFromTheStoreAndTheKeptOffspring) {
  for (int p = 0; p < 128; ++p) {
    Declaration_Module::P3_PROG[4][p] = std::make_shared<P3_program>();
    Declaration_Module::P3_PROG[4][p]->SetData(Image(std::uint8_t(p), "F" + std::to_string(p)));
  }
  pc->menu_LoadFromProgramBank(4);
  EXPECT_EQ(pc->BANK_NAME.back(), "VEZ 3 Bank FACTORY 5");
  EXPECT_EQ(SlotName(*pc, 1, 77), "F77");
  pc->menu_LoadFromProgramBank(0); // empty slots: nothing added
  EXPECT_EQ(pc->uCount, 1);

  for (int n : {130, 128, 0}) {
    pc->uCount = 0;
    pc->DATA.resize(1);
    pc->BANK_NAME.resize(1);
    Declaration_Module::ClearTopKids();
    for (int i = 0; i < n; ++i) {
      P3_program kid;
      kid.SetData(Image(std::uint8_t(i), "Kid" + std::to_string(i)));
      Declaration_Module::KeepTopKid(kid);
    }
    pc->menu_LoadFromGeneticsTopOffSpring();
    const int expected = n > 128 ? 2 : 1;
    ASSERT_EQ(pc->uCount, expected) << n;
    EXPECT_EQ(pc->BANK_NAME.back(), "Top Offspring " + std::to_string(expected));
    if (n == 130) {
      EXPECT_EQ(SlotName(*pc, 1, 127), "Kid127");
      EXPECT_EQ(SlotName(*pc, 2, 1), "Kid129");
      EXPECT_EQ(SlotName(*pc, 2, 2), "Basic Program");
    } else {
      EXPECT_EQ(SlotName(*pc, 1, 127), n ? "Kid127" : "Basic Program");
    }
  }
}

TEST_F(PhantomTest, FactoryViewCutsTheShippedStoreOrShowsNothing) {
  const std::string folder = dir.string();
  auto store = [&](std::size_t banksInStore) {
    Bytes content = VOD_FileL_Module::Marker(VOD_FileL_Module::kDataOpen);
    for (std::size_t b = 0; b < banksInStore; ++b) {
      const Bytes bank = Bank(std::uint8_t(100 + b), "Fac" + std::to_string(b) + "-");
      content.insert(content.end(), bank.begin(), bank.end());
    }
    const Bytes close = VOD_FileL_Module::Marker(VOD_FileL_Module::kDataClose);
    content.insert(content.end(), close.begin(), close.end());
    std::ofstream(folder + "/VEZ_3_factory.dat", std::ios::binary)
        .write(reinterpret_cast<const char *>(content.data()), std::streamsize(content.size()));
    ShippedData::ResetAll();
    ShippedData::SetResourceFolder(folder);
  };
  Bind();
  AddBanks(1);
  const auto phantom = pc->DATA;
  store(4);
  pc->ACTIVE = false;
  pc->Change_FactoryList(2);
  EXPECT_EQ(progs.RowCount(), 128);
  EXPECT_EQ(pc->PHAN_P()[0].trimName(), "Fac2-0");
  EXPECT_EQ(progs.Cell(127, 0), "128");
  EXPECT_EQ(pc->phan_PROG, 0);
  EXPECT_EQ(pc->phan_BANK, 1);
  Declarations::GONOT = true;
  pc->Change_FactoryList(0);
  Declarations::GONOT = false;
  EXPECT_EQ(pc->PHAN_P()[0].trimName(), "Fac2-0");

  // Fewer banks than asked for: an empty list and a status message.
  store(2);
  pc->Change_FactoryList(3);
  EXPECT_EQ(progs.RowCount(), 0);
  EXPECT_FALSE(pc->PHAN_P()[0].HasBlock());
  EXPECT_EQ(messages.back(), "status: Factory bank not available");
  store(0);
  pc->Change_FactoryList(0);
  EXPECT_EQ(progs.RowCount(), 0);

  // The Phantom bank comes back unchanged.
  pc->ACTIVE = true;
  pc->Select_Bank();
  EXPECT_EQ(pc->PHAN_P()[3].GetData(), Image(13, "P3"));
  EXPECT_EQ(pc->DATA, phantom);
  ShippedData::ResetAll();
}

TEST_F(PhantomTest, TheWriteProgramDialogsView) {
  Bind();
  AddBanks(2);
  banks.SetListIndex(1);
  Transmit_Support::PhantomCollection &c = *pc;
  EXPECT_EQ(c.BankCount(), 3);
  EXPECT_EQ(c.BankName(2), "Bank 3");
  EXPECT_EQ(c.BankName(3), "");
  // The dialog loads another bank and stores the edit buffer there without a
  // question; the window's list, which shows bank 1, is left alone.
  const auto shown = progs.rows;
  EXPECT_FALSE(c.Select_Bank(5));
  ASSERT_TRUE(c.Select_Bank(2));
  EXPECT_EQ(c.PHAN_P()[0].GetData(), Image(20, "P0"));
  c.phan_PROG = 7;
  EXPECT_TRUE(c.EXE_AddCurrentProg("Written", 3, false));
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(SlotName(*pc, 2, 7), "Written");
  EXPECT_EQ(SlotName(*pc, 1, 7), "P7");
  EXPECT_EQ(progs.rows, shown);
  c.phan_PROG = -1;
  EXPECT_FALSE(c.EXE_AddCurrentProg("No slot", 3, false));
  EXPECT_TRUE(messages.empty());

  c.RenameBank(2, "Renamed");
  EXPECT_EQ(pc->BANK_NAME[2], "Renamed");
  EXPECT_EQ(banks.Cell(2, 1), "Renamed");
  c.ACTIVE = false;
  c.RenameBank(2, "Not now");
  EXPECT_EQ(pc->BANK_NAME[2], "Renamed");
  EXPECT_FALSE(c.EXE_AddCurrentProg("Factory", 3, false));
}

// A bank name shows as a program's name does: received bytes C4h and C9h as
// the letters Ä and É (a control byte as nothing), UTF-8 typed by the user as
// it is; in the bank list, the Write Program dialog and the messages. A name
// shown and given back unchanged keeps the bytes it came with; one typed
// anew is taken as typed.
TEST_F(PhantomTest, BankNamesShowAsProgramNamesDo) {
  const std::string received = "R\xC4\xC9\x05 Pads", typed = "Caf\xC3\xA9 Lead";
  pc->add_Bank(Bank(3), received);
  pc->add_Bank(Bank(4), typed);
  Bind();
  EXPECT_EQ(banks.Cell(1, 1), "R\xC3\x84\xC3\x89 Pads");
  EXPECT_EQ(banks.Cell(2, 1), typed);
  Transmit_Support::PhantomCollection &c = *pc;
  EXPECT_EQ(c.BankName(1), "R\xC3\x84\xC3\x89 Pads");
  pc->add_Bank(Bank(5), "\xC9t\xC9");
  EXPECT_EQ(banks.Cell(3, 1), "\xC3\x89t\xC3\x89");

  // Given back as shown (an edit committed without a change): the bytes stay.
  pc->EXE_renamePhantomBank(1);
  c.RenameBank(1, c.BankName(1));
  EXPECT_EQ(pc->BANK_NAME[1], received);
  // Typed anew: taken as typed, and shown so.
  banks.SetCell(1, 1, "R\xC3\x84\xC3\x89 Keys");
  pc->EXE_renamePhantomBank(1);
  EXPECT_EQ(pc->BANK_NAME[1], "R\xC3\x84\xC3\x89 Keys");
  c.RenameBank(2, "\xC3\x89t\xC3\xA9");
  EXPECT_EQ(pc->BANK_NAME[2], "\xC3\x89t\xC3\xA9");
  EXPECT_EQ(banks.Cell(2, 1), "\xC3\x89t\xC3\xA9");
}
