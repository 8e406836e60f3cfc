// The bank browser's shared routines: labels, selecting a bank program (the
// bytes and their order), bank refreshes, view modes, the exchange of two
// slots, the multi-program writes' queue, range texts and the bank commands.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/app/ShippedData.h"
#include "core/banks/Bank_Module.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/files/FileServices.h"
#include "core/files/File_Manager.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/TransportFixture.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SendPrograms.h"
#include "core/model/SlotEdits.h"
#include "core/midi/SlotAnswers.h"
#include "core/model/Declaration_Module.h"
#include "support/GeneratedPrograms.h"

using namespace vez3;
using fixture::Program;
namespace NL = NewLibrary_Module;

namespace {

// Every whole message in the bytes sent: channel messages of 2 or 3 bytes and
// system-exclusive messages from F0 to F7.
std::vector<Bytes> Messages(const Bytes &all) {
  std::vector<Bytes> out;
  for (std::size_t i = 0; i < all.size();) {
    std::size_t n = 0;
    if (all[i] == 0xF0) {
      std::size_t j = i;
      while (j < all.size() && all[j] != 0xF7) ++j;
      n = j - i + 1;
    } else {
      n = (all[i] & 0xF0) == 0xC0 ? 2 : 3;
    }
    out.emplace_back(all.begin() + static_cast<long>(i), all.begin() + static_cast<long>(std::min(i + n, all.size())));
    i += n;
  }
  return out;
}

class BankBrowserTest : public fixture::TransportTest {
protected:
  std::vector<std::string> views;

  void SetUp() override {
    TransportTest::SetUp();
    fixture::FreshBankStore([](int b, int p) {
      P3_program slot = Program(b * 11 + p);
      slot.SetNameA("B" + std::to_string(b) + "P" + std::to_string(p));
      return slot;
    });
    NL::Install();
    auto &v = NL::bankViews();
    v.RefreshBankList = [this](int b) { views.push_back("refresh " + std::to_string(b)); };
    v.MarkSlot = [this](int b, int p) { views.push_back("mark " + std::to_string(b) + " " + std::to_string(p)); };
    v.LibrarianRefresh = [this] { views.push_back("librarian"); };
    v.ApplyViewMode = [this](int m) { views.push_back("mode " + std::to_string(m)); };
    v.LibrarianViewMode = [this](std::int64_t h) { views.push_back("librarian rows " + std::to_string(h)); };
  }
  void TearDown() override {
    NL::Reset();
    GridExchange::Set(nullptr);
    ResetEditorViews();
    TransportTest::TearDown();
  }
  std::vector<Bytes> Sent() const { return Messages(AllSent()); }
};

TEST(BankLabels, EveryBankAndTheProgramForms) {
  const char *shortN[] = {"U1", "U2", "U3", "U4", "F5", "F6", "F7", "F8"};
  const char *longN[] = {"USER 1", "USER 2", "USER 3", "USER 4", "FACTORY 5", "FACTORY 6", "FACTORY 7", "FACTORY 8"};
  const char *buttons[] = {"U-1", "U-2", "U-3", "U-4", "F-5", "F-6", "F-7", "F-8"};
  for (int b = 0; b < 8; ++b) {
    EXPECT_EQ(NL::Bank_Name_Short(b), shortN[b]);
    EXPECT_EQ(NL::Bank_Name_Long(b), longN[b]);
    EXPECT_EQ(NL::Bank_Name_Buttons(b), buttons[b]);
  }
  EXPECT_EQ(NL::Bank_Name_Buttons(8), "");
  EXPECT_EQ(NL::Format_BankProg(0, 0), "U1 Prog 1");
  EXPECT_EQ(NL::Format_BankProg(7, 127), "F8 Prog 128");
  EXPECT_EQ(NL::Bank_Prog_Name_Short(0, 0), "U1: 000");
  EXPECT_EQ(NL::Bank_Prog_Name_Short(5, 9), "F6: 009");
  EXPECT_EQ(NL::Bank_Prog_Name_Short(4, 127), "F5: 127");
  EXPECT_EQ(NL::Default_Category(0), "- Not Assigned -");
  EXPECT_EQ(NL::Default_Category(25), "Arpeggiator");
  EXPECT_EQ(NL::Default_Category(26), "");
  EXPECT_EQ(NL::Default_Category(-1), "");
  EXPECT_EQ(NL::SaveBankName(0), "VEZ 3 Bank U1");
  EXPECT_EQ(NL::SaveBankName(7), "VEZ 3 Bank F8");
  EXPECT_EQ(NL::RowsHeight, 48);
}

TEST_F(BankBrowserTest, SelectingSendsBankSelectProgramChangeAndRequestInOrder) {
  Key_Piano_Module::MIDI_CH = 0;
  NL::SelectBankProgram(4, 0, true);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xB0, 0x20, 0x04}, {0xC0, 0x00}, {0xF0, 0x01, 0x31, 0x05, 0x04, 0x00, 0xF7}}));
  EXPECT_EQ(Program_Module::Cur_SBn, 4);
  EXPECT_EQ(Program_Module::Cur_SPr, 0);
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), Declaration_Module::P3_PROG[4][0]->GetData());
  EXPECT_NE(Declaration_Module::EVL_EDIT, Declaration_Module::P3_PROG[4][0]) << "the edit buffer is a copy";
  EXPECT_EQ(views, (std::vector<std::string>{"mark 4 0"}));
  EXPECT_FALSE(Declarations::GONOT);

  sent.clear();
  Key_Piano_Module::MIDI_CH = 9;
  NL::SelectBankProgram(5, 127, true);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xB9, 0x20, 0x05}, {0xC9, 0x7F}, {0xF0, 0x01, 0x31, 0x05, 0x05, 0x7F, 0xF7}}));
}

TEST_F(BankBrowserTest, SelectingWithoutSendChangesTheEditorOnly) {
  NL::SelectBankProgram(2, 5, false);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Program_Module::Cur_SBn, 2);
  EXPECT_EQ(Program_Module::Cur_SPr, 5);
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), Declaration_Module::P3_PROG[2][5]->GetData());
  EXPECT_EQ(views, (std::vector<std::string>{"mark 2 5"}));

}

TEST_F(BankBrowserTest, NoProgramOrAnIndexOutsideTheStoreChangesNothing) {
  const Bytes before = Declaration_Module::EVL_EDIT->GetData();
  for (auto [b, p] : std::vector<std::pair<int, int>>{{1, -1}, {-1, 3}, {8, 0}, {9, 0}, {0, 128}, {0, -2}}) {
    NL::SelectBankProgram(b, p, true);
    EXPECT_EQ(Program_Module::Cur_SBn, 0) << b << " " << p;
    EXPECT_EQ(Program_Module::Cur_SPr, 0) << b << " " << p;
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(views.empty());
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), before);
}

TEST_F(BankBrowserTest, TheAnswerReplacesSlotAndEditBufferAndRefreshesTheShownBank) {
  bool panelShown = true;
  NL::bankViews().BankPanelVisible = [&] { return panelShown; };
  NL::SelectBankProgram(1, 9, true);
  views.clear();
  const P3_program answer = Program(99);
  Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(answer, 1, 9));
  EXPECT_EQ(Declaration_Module::P3_PROG[1][9]->GetData(), answer.GetData());
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), answer.GetData());
  EXPECT_EQ(views, (std::vector<std::string>{"refresh 1"}));

  views.clear();
  panelShown = false;
  NL::UpdateProgramBanks(1);
  EXPECT_TRUE(views.empty()) << "hidden panel, librarian never opened";
  NL::Win_Lib_prg = true;
  NL::UpdateProgramBanks(1);
  EXPECT_EQ(views, (std::vector<std::string>{"librarian"}));
}

// The synthesizer answers a selection with what the slot held then: written
// into before that answer arrived (Initialize, Rename or a paste right after
// the click), the slot keeps the write, and the edit buffer shows the answer,
// as the program change loaded it. Later requests are answered as usual.
TEST_F(BankBrowserTest, AnAnswerOlderThanAWriteToItsSlotLeavesTheWriteInTheSlot) {
  const P3_program synthHad = Program(99), written = Program(55), later = Program(77);
  NL::SelectBankProgram(1, 9, true);
  NL::SelectBankProgram(1, 9, true); // a second click: the answer on its way serves it
  ASSERT_TRUE(ZZZZZ::Send_Write_Program(written, 1, 9, true));
  Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(synthHad, 1, 9));
  EXPECT_EQ(Declaration_Module::P3_PROG[1][9]->GetData(), written.GetData());
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), synthHad.GetData());
  // Asked after the write: the answer is the slot's as the synthesizer has it.
  NL::SelectBankProgram(1, 9, true);
  Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(later, 1, 9));
  EXPECT_EQ(Declaration_Module::P3_PROG[1][9]->GetData(), later.GetData());
  // A write to another slot leaves an answer awaited here as it is.
  NL::SelectBankProgram(1, 10, true);
  ASSERT_TRUE(ZZZZZ::Send_Write_Program(written, 1, 11, true));
  Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(later, 1, 10));
  EXPECT_EQ(Declaration_Module::P3_PROG[1][10]->GetData(), later.GetData());
}

// Work on a slot's program chosen while its reading is on the way waits for
// the answer: a category and a name written then change only those bytes of
// the synthesizer's program, in the order chosen; a copy takes the answer.
// Without an answer in the request's time nothing is sent and the user is told;
// a slot whose last reading went unanswered is read again before any work.
TEST_F(BankBrowserTest, WorkChosenBeforeTheAnswerIsDoneOnTheAnswer) {
  std::vector<std::function<void()>> timers;
  std::vector<std::string> said;
  auto &dm = Declaration_Module::services();
  dm.After = [&](std::int64_t, std::function<void()> run) { timers.push_back(std::move(run)); };
  dm.ShowMessage = [&](const std::string &text) { said.push_back(text); };
  auto runTimers = [&] {
    auto due = std::move(timers);
    timers.clear();
    for (auto &run : due) run();
  };
  P3_program synthHas = Program(99);
  synthHas.SetNameA("On The Synth");

  NL::SelectBankProgram(2, 5, true);
  const std::size_t before = Sent().size();
  SlotEdits::WriteChanged(2, 5, [](P3_program &p) { p.SetCat(7); }, "the new category was not sent");
  SlotEdits::WriteChanged(2, 5, [](P3_program &p) { p.SetNameA("Renamed"); }, "the new name was not sent");
  Bytes copied;
  SlotEdits::WithSynthProgram(2, 5, [&](const P3_program &p) { copied = p.GetData(); }, "nothing was copied");
  EXPECT_EQ(Sent().size(), before) << "nothing goes out before the answer";
  EXPECT_EQ(SlotEdits::Held(), 3u);
  Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(synthHas, 2, 5));
  runTimers();
  P3_program expected = synthHas;
  expected.SetCat(7);
  expected.SetNameA("Renamed");
  const std::vector<Bytes> sent = Sent();
  ASSERT_EQ(sent.size(), before + 2);
  EXPECT_EQ(sent.back(), ZZZZZ::Format_P3_program(expected, 2, 5));
  EXPECT_EQ(Declaration_Module::P3_PROG[2][5]->GetData(), expected.GetData());
  EXPECT_EQ(copied, expected.GetData()) << "the copy comes after both writes";
  EXPECT_TRUE(said.empty());

  // Known now: done at once.
  SlotEdits::WriteChanged(2, 5, [](P3_program &p) { p.SetCat(8); }, "the new category was not sent");
  EXPECT_EQ(Declaration_Module::P3_PROG[2][5]->Cat(), 8);

  // No answer in the request's time, nor to the reading sent once more.
  NL::SelectBankProgram(2, 6, true);
  const Bytes held = Declaration_Module::P3_PROG[2][6]->GetData();
  const std::size_t asked = Sent().size();
  SlotEdits::WriteChanged(2, 6, [](P3_program &p) { p.SetNameA("Lost"); }, "the new name was not sent");
  EXPECT_EQ(SlotEdits::Held(), 1u);
  const std::int64_t awaited = SlotAnswers::AwaitedMs;
  SlotAnswers::AwaitedMs = -1; // the request's time is up
  runTimers();
  ASSERT_EQ(Sent().size(), asked + 1);
  EXPECT_EQ(Sent().back(), (Bytes{0xF0, 0x01, 0x31, 0x05, 0x02, 0x06, 0xF7}));
  EXPECT_TRUE(said.empty());
  runTimers();
  EXPECT_EQ(said, (std::vector<std::string>{"The synthesizer did not answer for U3 P 07: the new name was not sent, "
                                            "and the slot keeps what it held."}));
  EXPECT_EQ(Sent().size(), asked + 1);
  EXPECT_EQ(Declaration_Module::P3_PROG[2][6]->GetData(), held);
  EXPECT_EQ(SlotEdits::Held(), 0u);
  SlotAnswers::AwaitedMs = awaited;

  // Unanswered: the slot is read again, and the work done on that answer.
  said.clear();
  P3_program answered = Program(61);
  SlotEdits::WriteChanged(2, 6, [](P3_program &p) { p.SetCat(1); }, "the new category was not sent");
  ASSERT_EQ(Sent().size(), asked + 2);
  EXPECT_EQ(Sent().back(), (Bytes{0xF0, 0x01, 0x31, 0x05, 0x02, 0x06, 0xF7}));
  Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(answered, 2, 6));
  runTimers();
  answered.SetCat(1);
  EXPECT_EQ(Sent().back(), ZZZZZ::Format_P3_program(answered, 2, 6));
  EXPECT_TRUE(said.empty());
}

// The editor knows a slot only from this run: its answer, a whole write, a
// bank received. Work on a slot it never read (the current row at start-up)
// reads it first with a request alone, no program change, and waits; the
// answer goes into the bank store only, the edit buffer and the current
// program stay as they are. The readings go out one at a time. Without an
// output there is no synthesizer to ask: the store's copy is taken.
TEST_F(BankBrowserTest, ASlotNeverReadIsReadFirst) {
  std::vector<std::function<void()>> timers;
  auto &dm = Declaration_Module::services();
  dm.After = [&](std::int64_t, std::function<void()> run) { timers.push_back(std::move(run)); };
  auto runTimers = [&] {
    auto due = std::move(timers);
    timers.clear();
    for (auto &run : due) run();
  };
  auto request = [](std::uint8_t bank, std::uint8_t program) {
    return Bytes{0xF0, 0x01, 0x31, 0x05, bank, program, 0xF7};
  };
  Program_Module::Cur_SBn = 3;
  Program_Module::Cur_SPr = 3;
  const Bytes edit = Declaration_Module::EVL_EDIT->GetData();
  P3_program onSynth0 = Program(70), onSynth1 = Program(71);
  onSynth0.SetNameA("Made On The Synth");
  onSynth1.SetNameA("Also On The Synth");

  const std::size_t before = Sent().size();
  SlotEdits::WriteChanged(0, 0, [](P3_program &p) { p.SetNameA("Renamed"); }, "the new name was not sent");
  Bytes copied;
  SlotEdits::WithSynthProgram(0, 1, [&](const P3_program &p) { copied = p.GetData(); }, "nothing was copied");
  ASSERT_EQ(Sent().size(), before + 1) << "one reading at a time";
  EXPECT_EQ(Sent().back(), request(0, 0));
  Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(onSynth0, 0, 0));
  EXPECT_EQ(Sent().back(), request(0, 1)) << "the next reading follows the answer";
  runTimers();
  P3_program renamed = onSynth0;
  renamed.SetNameA("Renamed");
  EXPECT_EQ(Sent().back(), ZZZZZ::Format_P3_program(renamed, 0, 0));
  Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(onSynth1, 0, 1));
  runTimers();
  EXPECT_EQ(copied, onSynth1.GetData());
  EXPECT_EQ(Declaration_Module::P3_PROG[0][1]->GetData(), onSynth1.GetData());
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), edit) << "a reading loads nothing";
  EXPECT_EQ(Program_Module::Cur_SBn, 3);
  EXPECT_EQ(Program_Module::Cur_SPr, 3);
  EXPECT_EQ(SlotEdits::Held(), 0u);

  // Known now: at once, nothing asked.
  const std::size_t known = Sent().size();
  SlotEdits::WithSynthProgram(0, 1, [&](const P3_program &p) { copied = p.GetData(); }, "nothing was copied");
  EXPECT_EQ(Sent().size(), known);
  // A bank received makes its slots known.
  Program_Module::Receive_ON = true;
  Program_Module::Req_Bank = 1;
  Program_Module::Req_Prog = 2;
  Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(onSynth1, 1, 2));
  Program_Module::Receive_ON = false;
  SlotEdits::WithSynthProgram(1, 2, [&](const P3_program &p) { copied = p.GetData(); }, "nothing was copied");
  EXPECT_EQ(copied, onSynth1.GetData());
  EXPECT_EQ(Sent().size(), known);
  // A bank file dropped on the bank puts its programs into the store without
  // sending them: those slots are the file's now, not the synthesizer's. Its
  // programs are as the synthesizer sends them, every value within its range.
  const std::string file = ::testing::TempDir() + "dropped-bank.syx";
  const auto fromFile = [](int p) {
    P3_program program;
    program.SetData(sim::NamedProgram(std::uint32_t(200 + p), "From The File"));
    return program;
  };
  {
    std::ofstream out(file, std::ios::binary);
    for (int p = 0; p < 128; ++p) {
      const Bytes dump = ZZZZZ::Format_P3_program(fromFile(p), 0, p);
      out.write(reinterpret_cast<const char *>(dump.data()), std::streamsize(dump.size()));
    }
  }
  File_Manager::Drop_File(file, 0, "BankData", 0);
  EXPECT_EQ(Declaration_Module::P3_PROG[0][1]->GetData(), fromFile(1).GetData());
  SlotEdits::WithSynthProgram(0, 1, [&](const P3_program &p) { copied = p.GetData(); }, "nothing was copied");
  EXPECT_EQ(Sent().back(), request(0, 1)) << "read again";
  std::filesystem::remove(file);
  SlotEdits::Reset();

  // No output: the store's copy.
  outputOpen = false;
  const std::size_t asked = Sent().size();
  SlotEdits::WithSynthProgram(4, 4, [&](const P3_program &p) { copied = p.GetData(); }, "nothing was copied");
  EXPECT_EQ(copied, Declaration_Module::P3_PROG[4][4]->GetData());
  EXPECT_EQ(Sent().size(), asked);
}

TEST_F(BankBrowserTest, ViewModesSetTheRowHeightEverywhere) {
  struct Case { int mode; std::int64_t height; };
  for (const Case c : {Case{1, 20}, Case{2, 32}, Case{0, 48}, Case{7, 32}}) {
    views.clear();
    NL::Change_List_View_Mode(c.mode);
    EXPECT_EQ(NL::RowsHeight, c.height);
    EXPECT_EQ(views, (std::vector<std::string>{"mode " + std::to_string(c.mode)}));
  }
  NL::Win_Lib_prg = true;
  views.clear();
  NL::Change_List_View_Mode(1);
  EXPECT_EQ(views, (std::vector<std::string>{"mode 1", "librarian rows 20"}));
}

TEST_F(BankBrowserTest, ExchangeSwapsTwoSlotsAndWritesSlotBFirst) {
  NL::bankViews().BankPanelVisible = [] { return true; };
  KnowEverySlot();
  const auto p0 = Declaration_Module::P3_PROG[0][0];
  const auto p1 = Declaration_Module::P3_PROG[0][1];
  const Bytes d0 = p0->GetData(), d1 = p1->GetData();
  auto &x = bankModule();
  x.Exchange_SetSource_A(0, 0);
  x.Exchange_SetSource_B(0, 1);
  x.Exchange_Execute();
  const auto m = Sent();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], ZZZZZ::Format_P3_program(*p0, 0, 1)) << "former program 1 to slot 2 first";
  EXPECT_EQ(m[1], ZZZZZ::Format_P3_program(*p1, 0, 0));
  EXPECT_EQ(m[0].size(), 4695u);
  EXPECT_EQ(Declaration_Module::P3_PROG[0][0]->GetData(), d1);
  EXPECT_EQ(Declaration_Module::P3_PROG[0][1]->GetData(), d0);
  EXPECT_NE(Declaration_Module::P3_PROG[0][0], p0);
  EXPECT_EQ(p0->GetData(), d0) << "a holder of the former object keeps the former program";
  EXPECT_EQ(views, (std::vector<std::string>{"refresh 0", "refresh 0"}));
  EXPECT_EQ(x.Exch_Bn_A, -1);
  EXPECT_EQ(x.Exch_Pr_A, -1);
  EXPECT_EQ(x.Exch_Bn_B, -1);
  EXPECT_EQ(x.Exch_Pr_B, -1);
  sent.clear();
  x.Exchange_Execute();
  EXPECT_TRUE(sent.empty()) << "a second drop without a new drag";
  EXPECT_EQ(Program_Module::Cur_SBn, 0) << "the current program is not touched";

  // User onto factory: no question, a factory bank byte.
  x.Exchange_SetSource_A(3, 127);
  x.Exchange_SetSource_B(4, 0);
  x.Exchange_Execute();
  const auto f = Sent();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0][4], 4);
  EXPECT_EQ(f[1][4], 3);
}

// A slot dropped onto another that the editor never read: both are read
// first, and the synthesizer's own programs change places; the store's older
// copies go nowhere.
TEST_F(BankBrowserTest, AnExchangeOfSlotsNeverReadMovesTheSynthesizersPrograms) {
  std::vector<std::function<void()>> timers;
  Declaration_Module::services().After = [&](std::int64_t, std::function<void()> run) {
    timers.push_back(std::move(run));
  };
  const P3_program atA = Program(40), atB = Program(41);
  auto &x = bankModule();
  x.Exchange_SetSource_A(0, 2);
  x.Exchange_SetSource_B(0, 6);
  x.Exchange_Execute();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], (Bytes{0xF0, 0x01, 0x31, 0x05, 0x00, 0x02, 0xF7}));
  Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(atA, 0, 2));
  ASSERT_EQ(Sent().size(), 2u) << "nothing written before both answers";
  EXPECT_EQ(Sent()[1], (Bytes{0xF0, 0x01, 0x31, 0x05, 0x00, 0x06, 0xF7}));
  Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(atB, 0, 6));
  for (auto &run : std::exchange(timers, {})) run();
  const auto m = Sent();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[2], ZZZZZ::Format_P3_program(atA, 0, 6));
  EXPECT_EQ(m[3], ZZZZZ::Format_P3_program(atB, 0, 2));
  EXPECT_EQ(Declaration_Module::P3_PROG[0][2]->GetData(), atB.GetData());
  EXPECT_EQ(Declaration_Module::P3_PROG[0][6]->GetData(), atA.GetData());

  // No answer for the first slot, asked twice: nothing is exchanged, the
  // second is not asked for, and the user is told which slot did not answer.
  std::vector<std::string> said;
  Declaration_Module::services().ShowMessage = [&](const std::string &text) { said.push_back(text); };
  const Bytes at10 = Declaration_Module::P3_PROG[0][10]->GetData(), at11 = Declaration_Module::P3_PROG[0][11]->GetData();
  x.Exchange_SetSource_A(0, 10);
  x.Exchange_SetSource_B(0, 11);
  x.Exchange_Execute();
  ASSERT_EQ(Sent().size(), 5u);
  EXPECT_EQ(Sent().back(), (Bytes{0xF0, 0x01, 0x31, 0x05, 0x00, 0x0A, 0xF7}));
  const std::int64_t awaited = SlotAnswers::AwaitedMs;
  SlotAnswers::AwaitedMs = -1;
  for (auto &run : std::exchange(timers, {})) run();
  ASSERT_EQ(Sent().size(), 6u) << "asked once more";
  EXPECT_EQ(Sent().back(), (Bytes{0xF0, 0x01, 0x31, 0x05, 0x00, 0x0A, 0xF7}));
  for (auto &run : std::exchange(timers, {})) run();
  SlotAnswers::AwaitedMs = awaited;
  EXPECT_EQ(Sent().size(), 6u);
  EXPECT_EQ(said, (std::vector<std::string>{"The synthesizer did not answer for U1 P 11: the programs were not exchanged."}));
  EXPECT_EQ(Declaration_Module::P3_PROG[0][10]->GetData(), at10);
  EXPECT_EQ(Declaration_Module::P3_PROG[0][11]->GetData(), at11);
  EXPECT_EQ(SlotEdits::Held(), 0u);
}

TEST_F(BankBrowserTest, ExchangeThatIsNotReadyKeepsItsSources) {
  auto &x = bankModule();
  struct Case { int ba, pa, bb, pb; };
  for (const Case c : {Case{0, 3, 0, 3}, Case{0, 3, 1, -1}, Case{-1, 0, 1, 1}, Case{0, 3, 8, 1}, Case{0, 200, 1, 1}}) {
    x.Exchange_SetSource_A(c.ba, c.pa);
    x.Exchange_SetSource_B(c.bb, c.pb);
    EXPECT_FALSE(x.is_Exchange_Ready());
    x.Exchange_Execute();
    EXPECT_EQ(x.Exch_Bn_A, c.ba);
    EXPECT_EQ(x.Exch_Pr_B, c.pb);
  }
  // An empty slot is not exchanged either.
  Declaration_Module::P3_PROG[2][2].reset();
  x.Exchange_SetSource_A(2, 2);
  x.Exchange_SetSource_B(2, 3);
  EXPECT_TRUE(x.is_Exchange_Ready());
  x.Exchange_Execute();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Declaration_Module::P3_PROG[2][3]);
  EXPECT_EQ(&GridExchange::Get(), &x) << "the grids reach the same exchange";
}

TEST_F(BankBrowserTest, RangeTexts) {
  Declaration_Module::P3_PROG[0][5]->SetNameA("  Lead  ");
  Declaration_Module::P3_PROG[0][6]->SetNameA("Pad");
  Declaration_Module::P3_PROG[0][9]->SetNameA("");
  namespace W = WinSend_supportModule;
  EXPECT_EQ(W::String_ProgramRange(0, 5, 0, 5), "U1 P 06  Lead");
  EXPECT_EQ(W::String_ProgramRange(0, 9, 0, 9), "U1 P 10  ") << "one empty name keeps its spaces";
  EXPECT_EQ(W::String_ProgramRange(0, 5, 0, 6), "U1 P 06  Lead and U1 P 07  Pad");
  EXPECT_EQ(W::String_ProgramRange(0, 5, 0, 10), "U1 P 06  Lead... to U1 P 11  B0P10");
  EXPECT_EQ(W::String_ProgramRange(0, 6, 0, 5), "U1 P 07  Pad... to U1 P 06  Lead") << "reversed pair";
  EXPECT_EQ(W::String_ProgramRange(-1, 200, 9, 0), "U1 P 128  B0P127... to F8 P 01  B7P0");

  const std::vector<std::string> cells = {"3", "x", "7.9", "-2.5"};
  auto text = [&](std::int64_t r) { return cells.at(static_cast<std::size_t>(r)); };
  EXPECT_EQ(W::Get_ProgramRange({5, 2}, text, -1), (std::vector<std::int64_t>{2, 5}));
  EXPECT_EQ(W::Get_ProgramRange({}, text, -1), (std::vector<std::int64_t>{}));
  EXPECT_EQ(W::Get_ProgramRange({0, 1, 2, 3}, text, 0), (std::vector<std::int64_t>{3, 0, 7, -2}));
}

TEST_F(BankBrowserTest, WritersQueueOneDumpAndTextPerSlotAndFileOnlyAtTheEnd) {
  int shown = 0;
  NL::bankViews().ShowSendWindow = [&] { ++shown; };
  auto &q = WinPrgSend();
  q.Queue("stale", Bytes{1}); // an earlier write's leftovers
  const Bytes before3 = Declaration_Module::P3_PROG[0][3]->GetData();
  NL::EXE_Initialize_Programs_In_Bank(0, "Write/Replace Programs: ", "U1 P 04 ... in the Bank?", {3, 7, 8});
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(q.PushOK);
  EXPECT_EQ(q.Title, "Write/Replace Programs: ");
  ASSERT_EQ(q.DATA_COUNT, 3);
  P3_program initial;
  initial.INITIALIZE();
  const int slots[] = {3, 7, 8};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(q.DATA_DAT[k], ZZZZZ::Format_P3_program(initial, 0, slots[k]));
    EXPECT_EQ(q.DATA_NAM[k],
              "Transmitting... U1: 00" + std::to_string(slots[k]) + "  " + P3_program::NameText(initial.trimName()));
  }
  for (int s = 0; s < 128; ++s) EXPECT_EQ(q.BCKP[s] != nullptr, s == 3 || s == 7 || s == 8) << s;
  EXPECT_TRUE(sent.empty()) << "the writers send nothing";
  EXPECT_EQ(Declaration_Module::P3_PROG[0][3]->GetData(), before3) << "the store waits for the transfer";
  q.Transmit_Stop_Prg();
  EXPECT_EQ(Declaration_Module::P3_PROG[0][3]->GetData(), initial.GetData());

  // Paste five programs from slot 125: three are written.
  std::vector<P3_program> copy;
  for (int i = 0; i < 5; ++i) copy.push_back(Program(40 + i));
  copy[1].SetNameA("                    ");
  NL::bankViews().CopyProgram = [&](std::int64_t k) -> const P3_program * {
    return k < static_cast<std::int64_t>(copy.size()) ? &copy[static_cast<std::size_t>(k)] : nullptr;
  };
  Program_Module::Cur_SBn = 5;
  NL::EXE_PasteToProgramBank(125, 127, "t", "q");
  ASSERT_EQ(q.DATA_COUNT, 3);
  EXPECT_EQ(q.DATA_DAT[0], ZZZZZ::Format_P3_program(copy[0], 5, 125));
  EXPECT_EQ(q.DATA_DAT[2], ZZZZZ::Format_P3_program(copy[2], 5, 127));
  EXPECT_EQ(q.DATA_NAM[1], "Transmitting... F6: 126  ") << "an all-space name";
  EXPECT_FALSE(q.BCKP[3]) << "the earlier write's kept programs are gone";

  // Library records 2, 7, 8 and 20 from slot 10.
  std::vector<std::string> asked;
  NL::bankViews().LibraryItem = [&](std::int64_t i, std::int64_t c) {
    asked.push_back(std::to_string(i) + "/" + std::to_string(c));
    return fixture::Pattern(static_cast<int>(i));
  };
  NL::EXE_WriteProgramsFromLib(10, 13, 6, "t", "q", {2, 7, 8, 20});
  EXPECT_EQ(asked, (std::vector<std::string>{"2/6", "7/6", "8/6", "20/6"}));
  ASSERT_EQ(q.DATA_COUNT, 4);
  EXPECT_EQ(q.DATA_DAT[3], ZZZZZ::Format_P3_program(Program(20), 5, 13));

  // A record that is not a whole program is not queued.
  NL::bankViews().LibraryItem = [](std::int64_t, std::int64_t) { return Bytes(100, 1); };
  NL::EXE_WriteProgramsFromLib(10, 10, 6, "t", "q", {2});
  EXPECT_EQ(q.DATA_COUNT, 0);
}

TEST_F(BankBrowserTest, UnreadableInitialProgramIsReportedNotWritten) {
  int shown = 0;
  NL::bankViews().ShowSendWindow = [&] { ++shown; };
  _x_BasicProgram::SetImage(Bytes{});
  NL::EXE_Initialize_Programs_In_Bank(0, "t", "q", {1});
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(messages, (std::vector<std::string>{NL::kNoInitialProgram}));
}

TEST_F(BankBrowserTest, BankCommandsHandOver) {
  std::vector<std::string> calls;
  NL::bankViews().ReceiveBank = [&](int t) { calls.push_back("receive " + std::to_string(t)); };
  NL::bankViews().TransmitBank = [&](int b) { calls.push_back("transmit " + std::to_string(b)); };
  fileServices().Load_BanksToBanks = [&](const Bytes &d, const std::string &title, int bank) {
    calls.push_back("loader " + std::to_string(d.size()) + " " + title + " " + std::to_string(bank));
  };
  // A shipped factory store of four banks; the data folder's copy is not read.
  const auto dir = std::filesystem::temp_directory_path() / ("banks-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream f(dir / "VEZ_3_factory.dat", std::ios::binary);
    f << "Vez 3   Data>" << std::string(2097152, '\x11') << "<Vez 3   Data";
  }
  ShippedData::ResetAll();
  ShippedData::SetResourceFolder(dir.string());
  NL::ProgLib_Receive_Bank(4);
  NL::ProgLib_Transmit_Bank(2);
  NL::ProgLib_Receive_Bank(8);
  NL::ProgLib_Load_Factory_Presets();
  EXPECT_EQ(calls, (std::vector<std::string>{"receive 5", "transmit 2",
                                             "loader 2097152 Factory Presets - 1st Release 4"}));
  fileServices().Load_BanksToBanks = nullptr;
  ShippedData::ResetAll();
  std::filesystem::remove_all(dir);
}

} // namespace
