/*
 * Drives the transfer code for programs, both ways, with no hardware. The fixture fills an 8 by
 * 128 program store with numbered patterns, so a program found in the wrong slot can be told by
 * its content. Transmit tests replace the window through the ShowAndSend hook and call the ticks
 * themselves; the bytes sent are split into messages and compared. Receive tests add a fake
 * synthesizer that reads the requests sent, queues dumps and feeds them back, while a fake view
 * turns timers into flags that a loop fires. Most of the state is global, so hooks are installed
 * before an action and cleared after it.
 */
#include "core/midi/TransportFixture.h"

#include <deque>

#include "core/banks/NewLibrary_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/transfer/BankClass.h"
#include "core/transfer/SysexMessages.h"
#include "core/transfer/BankReceive.h"
#include "core/transfer/PhantomCollection.h"
#include "core/transfer/SysexClass.h"
#include "core/transfer/Transmit_Support.h"
#include "core/transfer/WinPrgSend_supportModule.h"

using namespace vez3;
using testing_transfer::Messages;
namespace TS = vez3::Transmit_Support;
namespace DM = vez3::Declaration_Module;
using fixture::Pattern;
using fixture::Program;

namespace {


// The address and the content are separate arguments: Dump(1, 0, 128) is what slot 0 of bank 1
// sends while it still holds its SetUp program, because that slot's seed is 1 * 128 + 0 = 128. A
// test can pair an address with a foreign seed to tell new content from old.
Bytes Dump(int bank, int program, int seed) {
  Bytes m = ZZZZZ::Format_P3_program(Program(seed), bank, program);
  return m;
}

// Common ground for the tests here: a full program store, view hooks that write to the log instead
// of a screen, and a teardown that takes the global hooks out again.
class Transfers : public fixture::TransportTest {
protected:
  void SetUp() override {
    TransportTest::SetUp();
    TS::ResetTransmit();
    // The seed is the slot's running number, 0 to 1023, so slot 5 of bank 2 holds Program(261).
    // Later checks recompute the expected content from this formula instead of keeping a copy.
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) DM::P3_PROG[b][p] = std::make_shared<P3_program>(Program(b * 128 + p));
    // A refresh leaves a line such as "update 2" in the log, which tests count to prove that a
    // bank was redrawn once and not once per program.
    editorViews().UpdateProgramBanks = [this](int bank) { log.push_back("update " + std::to_string(bank)); };
    auto &views = NewLibrary_Module::bankViews();
    views.BankPanelVisible = [] { return true; };
    views.RefreshBankList = editorViews().UpdateProgramBanks;
  }
  void TearDown() override {
    // These hooks are global and may hold lambdas or pointers that refer to locals of the test
    // body, which are gone by now. They are cleared before the base fixture is torn down, so the
    // next test starts without them.
    TS::ResetTransmit();
    TS::SetPhantomCollection(nullptr);
    TS::questionBox() = nullptr;
    sysexLibrary() = SysexLibraryTarget{};
    NewLibrary_Module::bankViews() = NewLibrary_Module::BankViews{};
    TransportTest::TearDown();
  }
  // Filters by length, so shorter or longer messages in the sent stream do not disturb the counts
  // and indexes that tests take from the result.
  std::vector<Bytes> Dumps() const {
    std::vector<Bytes> out;
    for (auto &m : Messages(AllSent()))
      if (m.size() == kProgramDumpSize) out.push_back(m);
    return out;
  }
};

// ---- labels -------------------------------------------------------------------------------

TEST_F(Transfers, BankLabels) {
  // The long form numbers the factory banks from 1 again, while the short form counts on: bank 4
  // is "Factory 1" but "F:5".
  struct Case {
    std::int64_t bank;
    const char *longForm, *shortForm;
  } cases[] = {{0, "Bank User 1", " U:1"}, {3, "Bank User 4", " U:4"}, {4, "Bank Factory 1", " F:5"},
               {7, "Bank Factory 4", " F:8"}};
  for (const auto &c : cases) {
    EXPECT_EQ(BankClass::get_BankDest_Format(c.bank), c.longForm);
    EXPECT_EQ(BankClass::get_BankDest_Format_sm(c.bank), c.shortForm);
  }
  // Programs are stored from 0 and shown from 1, padded to two digits: 0 becomes "01" and 127
  // becomes "128".
  EXPECT_EQ(BankClass(0).get_Prog_Format(0), "U1 P 01");
  EXPECT_EQ(BankClass(7).get_Prog_Format(127), "F8 P 128");
}

// ---- transmitting --------------------------------------------------------------------------

// A Transmit window that records what the bank does to it and runs its ticks
// at once (the timers' periods are only recorded).
struct FakeTransmit : TS::TransmitWindow {
  std::vector<std::string> stat;
  std::vector<std::int64_t> pbar, periods;
  int closeTimers = 0;
  bool startDisabled = false;
  void set_Stat(const std::string &t) override { stat.push_back(t); }
  void set_PBar(std::int64_t v) override { pbar.push_back(v); }
  void StartTimerFire(std::int64_t ms) override { periods.push_back(ms); }
  void StartTimerClose() override { ++closeTimers; }
  void DisableStart() override { startDisabled = true; }
  void OutputLost(std::int64_t program, std::int64_t notSent) override { lost.emplace_back(program, notSent); }
  // Pairs of the program at which the output was lost and the number of programs that were not
  // sent.
  std::vector<std::pair<std::int64_t, std::int64_t>> lost;
};

TEST_F(Transfers, WriteBankSendsEveryProgramOnceAndStoresIt) {
  FakeTransmit w;
  std::vector<std::tuple<std::int64_t, std::vector<std::int64_t>, std::vector<std::int64_t>, bool>> shown;
  // The hook runs inside Write_Bank, so capturing the test's locals by reference holds for the
  // whole call. It does the work of the window: registers itself, starts the bank and ticks it to
  // the end.
  TS::transmitServices().ShowAndSend = [&](std::int64_t mode, const auto &src, const auto &dst, bool start) {
    shown.emplace_back(mode, src, dst, start);
    // The bank reports through this global pointer, so it has to be set before Transmit_Start and
    // cleared before w leaves scope.
    TS::transmitServices().window = &w;
    auto &bank = *TS::P5_Bank()[static_cast<std::size_t>(src[0])];
    // Each Transmit_Prog call in the loop below stands for one tick of the fire timer; the bank
    // ends the loop itself by asking for the close timer.
    bank.Transmit_Start(dst[0]);
    while (w.closeTimers == 0) bank.Transmit_Prog();
    TS::transmitServices().window = nullptr;
  };
  WinPrgSend_supportModule::TimerSpoolPeriod = 150;
  // Slot 5 of the editor's bank 1 holds a short program: skipped, shown "...".
  DM::P3_PROG[1][5] = std::make_shared<P3_program>();
  // 100 bytes is too short for a program, which is what makes the bank pass over this slot.
  DM::P3_PROG[1][5]->SetData(Bytes(100, 1));
  // Bank index 1 is shown as U2, so an index that is off by one would land in bank 2. This copy
  // lets the test prove that bank 2 was left alone.
  const P3_program before2 = *DM::P3_PROG[2][5];
  TS::Write_Bank(1); // the editor's bank 1 into synthesizer bank 1
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(std::get<0>(shown[0]), 0);
  EXPECT_FALSE(std::get<3>(shown[0]));
  auto dumps = Dumps();
  // 128 slots less the short one. The skipped slot also shifts the indexes: the last dump is
  // number 126 although it carries program 127, with seed 128 + 127 = 255.
  ASSERT_EQ(dumps.size(), 127u);
  EXPECT_EQ(dumps[0], Dump(1, 0, 128));
  EXPECT_EQ(dumps[126], Dump(1, 127, 255));
  EXPECT_EQ(w.stat[0], "Writing  to: U2 P 01   " + P3_program::NameText(Program(128).trimName()));
  // The skipped slot still gets its own status text, so stat indexes match slot numbers here,
  // unlike the dump indexes above.
  EXPECT_EQ(w.stat[5], "...");
  EXPECT_EQ(w.pbar.back(), 127);
  EXPECT_TRUE(w.startDisabled);
  EXPECT_EQ(w.periods.front(), 150);
  EXPECT_EQ(w.closeTimers, 1);
  EXPECT_EQ(DM::P3_PROG[2][5]->GetData(), before2.GetData());
  EXPECT_EQ(DM::P3_PROG[1][5]->Size(), 100u) << "a slot not sent keeps the store's program";
}

TEST_F(Transfers, AnOutputThatGoesAwayStopsTheBankAndCountsWhatWasNotSent) {
  FakeTransmit w;
  TS::transmitServices().ShowAndSend = [&](std::int64_t, const auto &src, const auto &dst, bool) {
    TS::transmitServices().window = &w;
    auto &bank = *TS::P5_Bank()[static_cast<std::size_t>(src[0])];
    bank.Transmit_Start(dst[0]);
    // Ends on either outcome: the close timer after a complete bank, or a report in lost once the
    // output is gone.
    for (int tick = 1; w.closeTimers == 0 && w.lost.empty(); ++tick) {
      if (tick == 10) outputOpen = false; // the server ends after ten programs
      bank.Transmit_Prog();
    }
    TS::transmitServices().window = nullptr;
  };
  DM::P3_PROG[3][50] = std::make_shared<P3_program>(); // a slot not sent is not counted
  DM::P3_PROG[3][50]->SetData(Bytes(100, 1));
  // Takes the bytes and not the shared pointers, so a program changed in place would still be
  // noticed below.
  const std::vector<Bytes> before = [] {
    std::vector<Bytes> b;
    for (int p = 0; p < 128; ++p) b.push_back(DM::P3_PROG[3][p]->GetData());
    return b;
  }();
  TS::Write_Bank(3);
  // Programs 0 to 9 went out, so 10 is the first one missing. From there 128 - 10 = 118 slots
  // remain, and the short slot 50 is left out of the count, giving 117.
  EXPECT_EQ(w.lost, (std::vector<std::pair<std::int64_t, std::int64_t>>{{10, 117}}));
  EXPECT_EQ(Dumps().size(), 10u);
  // After a loss the bank does not ask for the window to close.
  EXPECT_EQ(w.closeTimers, 0);
  for (int p = 10; p < 128; ++p) EXPECT_EQ(DM::P3_PROG[3][p]->GetData(), before[p]) << p;
}

TEST_F(Transfers, WritersFillTheirSlotsAndNameTheirModes) {
  struct Shown {
    std::int64_t mode;
    std::vector<std::int64_t> src, dst;
  };
  std::vector<Shown> shown;
  // Only records the call and sends nothing, so the checks below see how each writer filled the
  // bank slots and which mode, sources and targets it passed on.
  TS::transmitServices().ShowAndSend = [&](std::int64_t mode, const auto &src, const auto &dst, bool) {
    shown.push_back({mode, src, dst});
  };
  TS::Write_Banks_USER();
  // Keeps a share in the bank that Write_Banks_USER made, so it stays alive when slot 0 is given
  // another object below.
  auto own0 = TS::P5_Bank()[0];
  ASSERT_TRUE(own0 && TS::P5_Bank()[3]);
  EXPECT_EQ(TS::P5_Bank()[3]->PRG[9].GetData(), Pattern(3 * 128 + 9));
  BankClass all(0);
  // The object lives on the stack, so the shared pointer gets a deleter that does nothing. It
  // stands in slot 0 so that Write_Banks_ALL has to refill the very bank it is called on.
  TS::P5_Bank()[0] = std::shared_ptr<BankClass>(&all, [](BankClass *) {});
  all.Write_Banks_FACTORY(false);
  all.Write_Banks_ALL(false);
  all.Send_Selected({2, 5}, {2, 5}, true);
  EXPECT_EQ(TS::P5_Bank()[7]->PRG[127].GetData(), Pattern(7 * 128 + 127));
  EXPECT_EQ(all.PRG[0].GetData(), Pattern(0)) << "slot 0 refilled in place";
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].mode, 1);
  EXPECT_EQ(shown[0].dst, (std::vector<std::int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(shown[1].mode, 2);
  EXPECT_EQ(shown[1].src, (std::vector<std::int64_t>{4, 5, 6, 7}));
  EXPECT_EQ(shown[2].mode, 3);
  EXPECT_EQ(shown[2].src.size(), 8u);
  EXPECT_EQ(shown[3].mode, 4);
  // Takes the pointer to the local bank out of the global table before that bank goes out of
  // scope.
  TS::P5_Bank()[0].reset();
}

// A collection with one bank whose programs the test fills directly. Select_Bank notes the choice
// and succeeds, and the renaming and adding calls do nothing.
struct FakePhantom : TS::PhantomCollection {
  std::array<P3_program, 128> progs;
  std::int64_t BankCount() const override { return 1; }
  std::string BankName(std::int64_t) const override { return "Mine"; }
  void RenameBank(std::int64_t, const std::string &) override {}
  bool Select_Bank(std::int64_t b) override {
    phan_BANK = b;
    return true;
  }
  const std::array<P3_program, 128> &PHAN_P() const override { return progs; }
  bool EXE_AddCurrentProg(const std::string &, std::int64_t, bool) override { return false; }
};

TEST_F(Transfers, PhantomBankGoesIntoTheChosenBank) {
  FakePhantom phc;
  // Seeds from 2000 up lie outside the store's 0 to 1023, so a match on Pattern(2064) shows that
  // the program came from the collection and not from the store.
  for (int k = 0; k < 128; ++k) phc.progs[k].SetData(Pattern(2000 + k));
  TS::SetPhantomCollection(&phc);
  // Stays -1 if the hook is never called, which the check on dest then catches.
  std::int64_t dest = -1;
  TS::transmitServices().ShowAndSend = [&](std::int64_t, const auto &src, const auto &dst, bool) {
    dest = dst[0];
    EXPECT_EQ(src[0], 2);
  };
  TS::Write_Bank_Phantom(2);
  EXPECT_EQ(dest, 2);
  EXPECT_EQ(TS::P5_Bank()[2]->PRG[64].GetData(), Pattern(2064));
}

// ---- the Send window's end step ----------------------------------------------------------

TEST_F(Transfers, SendEndStepStoresOnlyWhatWasSentUnderItsOwnBank) {
  WinPrgSendQueue q;
  q.reset_BCKP();
  // Queues three writes for bank 2, slots 10 to 12, with seeds 910 to 912 that differ from what
  // the store holds there.
  for (int s = 10; s < 13; ++s) q.Queue("t", q.Make_Write_Program(Program(900 + s), 2, s));
  Program_Module::Cur_SBn = 5; // the current bank changed while the window was open
  // Three messages are queued but two count as sent, so slots 10 and 11 take the new programs and
  // slot 12 keeps its old one. The bank comes from the queued writes, not from Cur_SBn, which now
  // says 5.
  WinPrgSend_supportModule::StoreSent(q, 2);
  EXPECT_EQ(DM::P3_PROG[2][10]->GetData(), Pattern(910));
  EXPECT_EQ(DM::P3_PROG[2][11]->GetData(), Pattern(911));
  EXPECT_EQ(DM::P3_PROG[2][12]->GetData(), Pattern(2 * 128 + 12)) << "not sent, not stored";
  EXPECT_EQ(DM::P3_PROG[5][10]->GetData(), Pattern(5 * 128 + 10));
  // Two programs were stored in the bank, but its list is refreshed once.
  EXPECT_EQ(Count("update 2"), 1);
}

// ---- system-exclusive import ---------------------------------------------------------------

TEST_F(Transfers, SysexImportSplitsAndFilesByAnswer) {
  std::vector<std::pair<Bytes, std::int64_t>> added;
  sysexLibrary().AddItem = [&](const Bytes &r, std::int64_t c) { added.emplace_back(r, c); };
  sysexLibrary().Current_Cat = [] { return std::int64_t(4); };
  int asked = 0, answer = 0;
  // Reads answer by reference, so the loop below can change the reply for each case without
  // installing the hook again.
  TS::questionBox() = [&](const std::string &text, bool c, bool o, bool n) {
    EXPECT_EQ(text, SysexClass::kSortQuestion);
    EXPECT_TRUE(c && o && n);
    ++asked;
    return answer;
  };
  P3_program cat40 = Program(7);
  cat40.SetByte(P3_program::kCategory, 40);
  Bytes cmd03 = Dump(0, 1, 8);
  // Byte 3 is the command byte. The length stays that of a program dump, so the message is kept,
  // but its type is then 0 and it is not imported.
  cmd03[3] = 0x03;
  Bytes lost = Dump(0, 2, 9);
  lost.pop_back(); // its F7 lost: joins the next message
  // Starts with bytes that belong to no message, among them a lone F7, which the splitter has to
  // pass over until the first F0.
  Bytes file = {0x11, 0xF7, 0x22};
  auto add = [&](const Bytes &m) { file.insert(file.end(), m.begin(), m.end()); };
  add(Dump(0, 0, 7 + 26));                           // category 7
  add(ZZZZZ::Format_P3_program(cat40, 0, 3));        // category 40 counts as 0
  add(cmd03);                                        // kept, not imported
  add({0xF0, 0x01, 0x31, 0x03, 0xF7});               // edit-buffer size: not kept
  add(lost);
  add(Dump(0, 4, 10));
  const Bytes last = Dump(0, 5, 11);
  add(Bytes(last.begin(), last.begin() + 100)); // cut off at the end

  // Answer 1 files each program under its own category, and 2 files them all under the current
  // one, which the hook above gives as 4. With 0, or a value that is no known answer such as 5,
  // nothing is added and the load returns false.
  struct Case {
    int answer;
    bool result;
    std::vector<std::int64_t> categories;
  } cases[] = {{1, true, {7, 0}}, {2, true, {4, 4}}, {0, false, {}}, {5, false, {}}};
  for (const auto &c : cases) {
    added.clear();
    answer = c.answer;
    SysexClass s;
    EXPECT_EQ(s.Load_To_PrgLibrary(file), c.result) << c.answer;
    // Kept are the two good dumps and the one with command 03. The short message, the two dumps
    // joined by the lost F7 and the piece cut off at the end are not. Index 3 is thus past the
    // last message, and syxType gives 0 there as well.
    EXPECT_EQ(s.Count, 3);
    EXPECT_EQ(s.syxType(2), 0);
    EXPECT_EQ(s.syxType(3), 0);
    std::vector<std::int64_t> cats;
    for (auto &a : added) cats.push_back(a.second);
    EXPECT_EQ(cats, c.categories) << c.answer;
  }
  // One question for each of the four cases, however many programs the file holds.
  EXPECT_EQ(asked, 4);
  SysexClass none;
  EXPECT_FALSE(none.Load_To_PrgLibrary(Bytes{0xF0, 0x01, 0x31, 0x03, 0xF7}));
  EXPECT_EQ(asked, 4) << "nothing kept: no question";

  // More than 1001 dumps: every one is taken.
  Bytes big;
  const Bytes one = Dump(0, 0, 1);
  for (int i = 0; i < 1024; ++i) big.insert(big.end(), one.begin(), one.end());
  answer = 2;
  added.clear();
  SysexClass s;
  EXPECT_TRUE(s.Load_To_PrgLibrary(big));
  EXPECT_EQ(added.size(), 1024u);

  // A message of a program dump's length and command byte that is no whole
  // Vez 3 program dump (another maker's header, a data byte with bit 7 set)
  // is kept but never imported.
  Bytes foreign = Dump(0, 1, 20);
  foreign[1] = 0x7E;
  Bytes high = Dump(0, 2, 21);
  // Data bytes inside a system-exclusive message must stay below 0x80, so this single byte is
  // enough to keep the dump from being imported.
  high[2000] = 0x94;
  Bytes mixed = foreign;
  for (const Bytes &m : {high, Dump(0, 3, 22)}) mixed.insert(mixed.end(), m.begin(), m.end());
  added.clear();
  SysexClass m;
  EXPECT_TRUE(m.Load_To_PrgLibrary(mixed));
  EXPECT_EQ(m.Count, 3);
  EXPECT_EQ(m.syxType(0), 0);
  EXPECT_EQ(m.syxType(1), 0);
  // Type 5 marks the message that can be imported; the two kept beside it have type 0.
  EXPECT_EQ(m.syxType(2), 5);
  ASSERT_EQ(added.size(), 1u);
  // The library receives the unpacked program data, not the message as it came over the wire.
  EXPECT_EQ(added[0].first, Program(22).GetData());
}

// ---- the receive protocol on a fake synthesizer ------------------------------------------

struct FakeReceiveView : BankReceive::View {
  // The ":" stands for a text that was never set, so a test can tell an untouched label from one
  // set to an empty string.
  std::string stype = ":", stat = ":", pause = ":";
  std::int64_t pbar = 0, pbarMax = 0, slider = 1;
  // A started timer is only a flag here. Run clears the flag and calls the matching action, so no
  // real time passes, and a flag still set means that work is outstanding.
  bool timer1 = false, timerREC = false, closed = false;
  std::int64_t timer1Period = 0, recPeriod = 0;
  // 0 is Cancel and 1 is OK, so a test that does not set this declines the retry.
  std::function<int()> answer = [] { return 0; };
  int questions = 0;
  void set_SType(const std::string &t) override { stype = t; }
  void set_Stat(const std::string &t) override { stat = t; }
  void set_PBar(std::int64_t v) override { pbar = v; }
  void set_PBarMaximum(std::int64_t v) override { pbarMax = v; }
  void set_Slider(std::int64_t v) override { slider = v; }
  void set_Pause(const std::string &t) override { pause = t; }
  void StartTimer1(std::int64_t ms) override {
    timer1 = true;
    timer1Period = ms;
  }
  void StartTimerREC(std::int64_t ms) override {
    timerREC = true;
    recPeriod = ms;
  }
  void StopTimerREC() override { timerREC = false; }
  int AskRetry(const std::string &t) override {
    EXPECT_EQ(t, BankReceive::kRetryQuestion);
    ++questions;
    return answer();
  }
  void Close() override { closed = true; }
  bool startEnabled = true;
  void EnableStart(bool enabled) override { startEnabled = enabled; }
};

// Adds a synthesizer to the fixture: Listen turns requests into queued dumps, and Run plays the
// part of the event loop, delivering dumps and firing timers one step at a time.
class Receive : public Transfers {
protected:
  // The fake synthesizer's memory, its answer queue and how it misbehaves.
  std::array<std::array<Bytes, 128>, 8> memory;
  std::size_t seen = 0; // bytes of `sent` already read
  std::deque<Bytes> answers;
  // Counts of coming requests to spoil: drop leaves them unanswered, cut answers them with a
  // shortened dump. Both fall by one for each request they affect, so the answers become good
  // again by themselves.
  int drop = 0, cut = 0;
  int requests = 0;

  void SetUp() override {
    Transfers::SetUp();
    // Seeds from 5000 up differ from those of the store, so a slot that matches memory afterwards
    // must have been received.
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) memory[b][p] = Dump(b, p, 5000 + b * 128 + p);
  }
  // Reads the new requests and queues the synthesizer's answers.
  void Listen() {
    // AllSent gives the whole stream from the beginning; the offset in seen keeps a request from
    // being answered twice.
    Bytes all = AllSent();
    Bytes fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
    seen = all.size();
    for (auto &m : Messages(fresh)) {
      // A request is F0 01 31 05, bank, program, F7: seven bytes with the bank at index 4 and the
      // program at 5. Anything else that was sent is ignored.
      if (m.size() != 7 || m[3] != 0x05) continue;
      // Counted before drop is looked at, so an unanswered request is still included.
      ++requests;
      if (drop > 0) {
        --drop;
        continue;
      }
      Bytes a = memory[m[4]][m[5]];
      if (cut > 0) {
        --cut;
        // Cut to 2000 bytes and closed with F7 again, so the message is framed correctly and can
        // be refused only for its content or length.
        a.resize(2000);
        a.push_back(0xF7);
      }
      answers.push_back(a);
    }
  }
  // Runs until the window closes or nothing is left to do.
  void Run(BankReceive &r, FakeReceiveView &v, int maxSteps = 5000) {
    // The order of the branches matters. A waiting dump goes first, then the timer for the next
    // request, and the watchdog timerREC only when neither is left, so it fires just when an
    // answer is missing. A program takes two steps, its dump and then Timer1, which lets tests
    // stop at a chosen point through maxSteps.
    for (int i = 0; i < maxSteps && !v.closed; ++i) {
      Listen();
      if (!answers.empty()) {
        Bytes a = answers.front();
        answers.pop_front();
        Program_Module::Sound_Dump(a);
      } else if (v.timer1) {
        // Cleared before the action, because the action may start the timer again and that new
        // start must not be wiped out.
        v.timer1 = false;
        r.Timer1_Action();
      } else if (v.timerREC) {
        v.timerREC = false;
        r.TimerREC_Action();
      } else
        return;
    }
  }
};

TEST_F(Receive, HeadingsAndStatusByMode) {
  struct Case {
    int mode;
    const char *shown, *activated, *status;
    std::int64_t firstBank;
  } cases[] = {{1, "Receive Program Bank U1", "Receive Program Bank U1", "Requesting Program Bank U1", 0},
               {5, "Receive Program Factory F1", "Receive Program Factory F1", "Requesting Program Bank F1", 4},
               {10, "Receive User Program Banks", "Receive Program Banks", "Requesting All Program Banks ", 0}};
  for (const auto &c : cases) {
    // The cases share one fixture, so the sent bytes and the read offset are reset together; an
    // old offset would point past the end of the emptied stream.
    sent.clear();
    seen = 0;
    FakeReceiveView v;
    BankReceive r(v);
    r.ShowMe(c.mode);
    EXPECT_EQ(v.stype, c.shown);
    EXPECT_EQ(MIDI_Module::Receive_TYPE, c.mode);
    r.Event_Activate();
    EXPECT_EQ(v.stype, c.activated);
    r.StartCom_Action();
    EXPECT_EQ(v.stat, c.status);
    EXPECT_TRUE(Program_Module::Receive_ON);
    EXPECT_TRUE(v.timerREC) << "the first request is watched";
    EXPECT_EQ(v.recPeriod, 2700);
    EXPECT_EQ(Messages(AllSent()).back(), (Bytes{0xF0, 0x01, 0x31, 0x05, std::uint8_t(c.firstBank), 0, 0xF7}));
    // Closing resets the global receive state, which the next case's window would otherwise find
    // still set.
    r.Event_Close();
    EXPECT_FALSE(Program_Module::Receive_ON);
    EXPECT_EQ(MIDI_Module::Receive_TYPE, 0);
  }
}

TEST_F(Receive, PauseSliderActsOutsideTheFactoryModes) {
  for (int mode : {1, 10, 6}) {
    FakeReceiveView v;
    BankReceive r(v);
    r.ShowMe(mode);
    r.Event_Activate();
    r.HScroll1_ValueChanged(25);
    const bool acts = mode != 6;
    EXPECT_EQ(v.pause, acts ? "250 mS" : ":") << mode;
    // The slider counts in tens of milliseconds: 25 shows as 250 mS and gives a timer period of
    // 250 + 1 = 251. In mode 6 the period stays 10, even though the earlier windows left a pause
    // of 25 behind.
    EXPECT_EQ(r.Timer1Period, acts ? 251 : 10) << mode;
  }
  FakeReceiveView v;
  BankReceive r(v);
  r.ShowMe(2);
  r.Event_Activate();
  // The view is new and starts at 1, so the 25 must come from state that outlives a single
  // BankReceive.
  EXPECT_EQ(v.slider, 25) << "the pause is kept until quit";
}

TEST_F(Receive, WholeBankArrivesInOrderAndTheWindowCloses) {
  FakeReceiveView v;
  BankReceive r(v);
  r.ShowMe(6); // factory bank 5
  r.Event_Activate();
  r.StartCom_Action();
  Run(r, v);
  ASSERT_TRUE(v.closed);
  // One request for each program, so nothing was asked for twice.
  EXPECT_EQ(requests, 128);
  for (int p = 0; p < 128; ++p) EXPECT_EQ(ZZZZZ::Format_P3_program(*DM::P3_PROG[5][p], 5, p), memory[5][p]);
  // The bar ends at the number of programs received, 128, not at the last index as it does when
  // transmitting.
  EXPECT_EQ(v.pbar, 128);
  EXPECT_EQ(v.stat, "Receiving Program: F6 P 128 " + P3_program::NameText(Program(5000 + 5 * 128 + 127).trimName()));
  EXPECT_EQ(Count("update 5"), 1);
  EXPECT_EQ(v.questions, 0);
}

// A program received with a category above 25 is held with it as 0 and every
// other byte as received, whether or not a list ever shows it.
TEST_F(Receive, AReceivedCategoryAboveTwentyFiveIsHeldAsZero) {
  for (int p = 0; p < 128; p += 3) {
    P3_program high = Program(5000 + 5 * 128 + p);
    // The values run from 26 to 152. From p = 102 on they are 128 or more, so they also need the
    // packing to carry the eighth bit.
    high.SetByte(P3_program::kCategory, 26 + p);
    memory[5][p] = ZZZZZ::Format_P3_program(high, 5, p);
  }
  FakeReceiveView v;
  BankReceive r(v);
  r.ShowMe(6);
  r.Event_Activate();
  r.StartCom_Action();
  Run(r, v);
  ASSERT_TRUE(v.closed);
  for (int p = 0; p < 128; ++p) {
    // The expected bytes are unpacked from the wire message itself, so the check covers the whole
    // program and not just the category.
    Bytes expected = VOD_Zip::UnPackData(memory[5][p]);
    if (p % 3 == 0) expected[P3_program::kCategory] = 0;
    EXPECT_EQ(DM::P3_PROG[5][p]->GetData(), expected) << p;
  }
}

TEST_F(Receive, LostOrCutDumpsAskAndOkRetries) {
  // A dump left out, one cut short and one for another slot: none is stored
  // wrong; the question follows and OK requests the same slot again.
  FakeReceiveView v;
  v.answer = [] { return 1; };
  BankReceive r(v);
  r.ShowMe(1);
  r.Event_Activate();
  r.StartCom_Action();
  Listen();
  answers.clear();
  answers.push_back(memory[3][9]); // not the slot requested
  drop = 1;
  Run(r, v, 20);
  EXPECT_EQ(DM::P3_PROG[3][9]->GetData(), Pattern(3 * 128 + 9)) << "another slot's dump is not taken";
  cut = 2;
  Run(r, v);
  ASSERT_TRUE(v.closed);
  // One question follows the dump for the wrong slot, one the dropped answer, and two the cut
  // dumps. Each OK requests the same slot again until a good dump arrives.
  EXPECT_EQ(v.questions, 4);
  for (int p = 0; p < 128; ++p) EXPECT_EQ(ZZZZZ::Format_P3_program(*DM::P3_PROG[0][p], 0, p), memory[0][p]) << p;
}

TEST_F(Receive, CancelStallsAndStartBeginsAgain) {
  FakeReceiveView v;
  BankReceive r(v);
  r.ShowMe(10);
  r.Event_Activate();
  r.StartCom_Action();
  Listen();
  answers.clear(); // program 0 of bank 0 lost
  // Returns with the window still open, because after the default answer, Cancel, no timer is left
  // to fire.
  Run(r, v);
  EXPECT_EQ(v.questions, 1);
  EXPECT_FALSE(v.closed);
  EXPECT_FALSE(v.timer1 || v.timerREC) << "after Cancel nothing is outstanding";
  EXPECT_TRUE(Program_Module::Receive_ON);
  const int before = requests;
  r.StartCom_Action();
  Run(r, v, 20000);
  ASSERT_TRUE(v.closed);
  // 8 banks of 128 programs: the new Start begins at the first program again.
  EXPECT_EQ(requests - before, 1024);
  EXPECT_EQ(v.stat, Program_Module::kBankReceived);
  EXPECT_EQ(ZZZZZ::Format_P3_program(*DM::P3_PROG[7][127], 7, 127), memory[7][127]);
}

// A stray Start (Return, the default button) while a receive runs asks for
// nothing again; after Cancel Start is usable again.
TEST_F(Receive, StartWhileReceivingDoesNotBeginAgain) {
  FakeReceiveView v;
  BankReceive r(v);
  r.ShowMe(1);
  r.StartCom_Action();
  EXPECT_FALSE(v.startEnabled);
  // Twenty steps at two per program bring the receive well into the bank, so a restart would show
  // as extra requests.
  Run(r, v, 20);
  Listen();
  const int before = requests;
  ASSERT_GT(before, 3);
  r.StartCom_Action();
  Listen();
  EXPECT_EQ(requests, before);
  Run(r, v);
  ASSERT_TRUE(v.closed);
  EXPECT_EQ(requests, 128);
  for (int p = 0; p < 128; ++p) EXPECT_EQ(ZZZZZ::Format_P3_program(*DM::P3_PROG[0][p], 0, p), memory[0][p]) << p;

  FakeReceiveView w;
  BankReceive again(w);
  again.ShowMe(2);
  again.StartCom_Action();
  Listen();
  answers.clear(); // lost; Cancel
  Run(again, w);
  EXPECT_TRUE(w.startEnabled);
}

// The output gone during a receive (its JACK server ended), between two dumps
// or while a request waits for its answer: nothing more is requested, no
// question asks to request again, and one message says where the receive
// stopped, what was not received and why; Start is usable again.
TEST_F(Receive, OutputGoneStopsTheReceiveWithOneMessage) {
  struct Case {
    const char *what;
    int mode;
    bool whileWaiting; // the output went while a request waited for its answer
    const char *why;
    const char *said;
  } cases[] = {
      {"between dumps", 1, false, "",
       "No MIDI output is open, so the receive stopped at U1 P 06: U1 P 06 to U1 P 128 were not received. Choose "
       "the synthesizer's port in MIDI Setup, then press Start again."},
      {"while a request waited", 2, true, "the JACK server ended",
       "No MIDI output is open (the JACK server ended), so the receive stopped at U2 P 06: U2 P 06 to U2 P 128 were "
       "not received. Choose the synthesizer's port in MIDI Setup, then press Start again."},
      {"all banks", 10, true, "the JACK server ended",
       "No MIDI output is open (the JACK server ended), so the receive stopped at U1 P 06: U1 P 06 to F8 P 128 were "
       "not received. Choose the synthesizer's port in MIDI Setup, then press Start again."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    // Requests left over from the previous case are skipped, or Listen would answer them in this
    // one.
    seen = AllSent().size();
    answers.clear();
    outputOpen = true;
    FakeReceiveView v;
    BankReceive r(v);
    r.ShowMe(c.mode);
    r.StartCom_Action();
    // Two steps per program: after 10 steps five programs are in and the sixth is requested. After
    // 9 steps the fifth has arrived but Timer1 has not fired, so no request is open.
    Run(r, v, c.whileWaiting ? 10 : 9); // five programs in; the sixth requested, or about to be
    // Counts a request that is already out before the number is noted, so only requests made after
    // the output went would change it.
    Listen();
    if (c.whileWaiting) answers.clear(); // its answer never comes
    const int before = requests;
    outputOpen = false;
    const std::string why = c.why;
    // Captures the text by copy, since the hook stays installed after this pass of the loop has
    // ended.
    Module_MIDI::OutputClosedWhy() = [why] { return why; };
    Run(r, v);
    EXPECT_EQ(requests, before);
    EXPECT_EQ(v.questions, 0);
    EXPECT_FALSE(v.closed);
    EXPECT_TRUE(v.startEnabled);
    EXPECT_EQ(messages, std::vector<std::string>{c.said});
    // Program index 5 is the P 06 of the message. Modes 1 and 2 name bank mode - 1, while mode 10
    // covers all banks and is still in bank 0 here.
    EXPECT_EQ(v.stat, BankReceive::StoppedAt(c.mode == 10 ? 0 : c.mode - 1, 5));
    r.Event_Close();
  }
}

TEST_F(Receive, DumpArrivingWhileTheQuestionIsOpenIsNotRequestedAgain) {
  FakeReceiveView v;
  BankReceive r(v);
  r.ShowMe(1);
  r.StartCom_Action();
  Listen();
  Bytes late = answers.front();
  answers.clear();
  // The dump is delivered from inside AskRetry, so it is already stored when OK comes back. The
  // receive has to look again after the question instead of trusting what it knew before.
  v.answer = [&] {
    Program_Module::Sound_Dump(late); // the slow answer comes in under the question
    return 1;
  };
  ASSERT_TRUE(v.timerREC);
  // Fires the watchdog by hand, in the same order as Run: flag first, then the action.
  v.timerREC = false;
  r.TimerREC_Action();
  Listen();
  EXPECT_EQ(requests, 1) << "no second request for program 0";
  EXPECT_TRUE(v.timer1);
  // The receive has moved on to program 1, which the pending Timer1 will request.
  EXPECT_EQ(r.FireLL, 1);
}

} // namespace
