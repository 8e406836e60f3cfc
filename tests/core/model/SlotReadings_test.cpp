// The synthesizer answers requests for bank slots one at a time, in order,
// about 1.5 s a program over a cable. What the editor waits for, how long,
// what it asks again and what it says, on a clock of the test's own.
#include <map>

#include "core/banks/NewLibrary_Module.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/TransportFixture.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SendPrograms.h"
#include "core/model/SlotEdits.h"

using namespace vez3;
using fixture::Program;
namespace NL = NewLibrary_Module;
using SlotAnswers::Reading;

namespace {

using Time = SlotAnswers::Clock::time_point;

Bytes Request(int bank, int program) {
  return {0xF0, 0x01, 0x31, 0x05, static_cast<std::uint8_t>(bank), static_cast<std::uint8_t>(program), 0xF7};
}

class SlotReadingsTest : public fixture::TransportTest, public fixture::TestClock {
protected:
  // Messages said and the busy pointer's changes, in one log.
  std::vector<std::string> events;
  std::uint64_t lostCycles = 0;

  void SetUp() override {
    TransportTest::SetUp();
    fixture::FreshBankStore([](int b, int p) { return Program(b + p); });
    Install();
    auto &dm = Declaration_Module::services();
    dm.ShowMessage = [this](const std::string &text) { events.push_back(text); };
    SlotEdits::WaitingChanged() = [this](bool busy) { events.push_back(busy ? "busy" : "not busy"); };
    midiServices().ServerLostCycles = [this] { return lostCycles; };
  }
  void TearDown() override {
    SlotEdits::WaitingChanged() = nullptr;
    Uninstall();
    SlotAnswers::AwaitedMs = SlotAnswers::kAwaitedMs;
    NL::Reset();
    TransportTest::TearDown();
  }

  // The synthesizer's answer for the slot arrives.
  void Answer(int bank, int program, const P3_program &p) {
    Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(p, bank, program));
    Pass(0);
  }
  // The requests for slot programs sent so far, in order.
  std::vector<Bytes> Requests() const {
    std::vector<Bytes> out;
    for (const Bytes &b : sent)
      if (b.size() == 7 && b[3] == 0x05) out.push_back(b);
    return out;
  }
  Reading Of(int bank, int program) const { return SlotAnswers::ReadingOf(bank, program); }
};

// A request waits in line behind the others: its time counts from the
// answer before it, so a long row of clicks is waited for whole, while a
// synthesizer that stops answering is given up on 10 s after its last answer.
// An answer to a later request says at once that those before it were lost.
TEST_F(SlotReadingsTest, ARequestsTimeCountsFromTheAnswerBeforeIt) {
  for (int p = 0; p < 12; ++p) NL::SelectBankProgram(0, p, true);
  ASSERT_EQ(Requests().size(), 12u);
  for (int p = 0; p < 11; ++p) {
    Pass(1500);
    Answer(0, p, Program(50 + p));
  }
  // 18 s after the last request left, the synthesizer is still on it.
  EXPECT_EQ(Of(0, 11), Reading::Awaited);
  Pass(9999);
  EXPECT_EQ(Of(0, 11), Reading::Awaited);
  Pass(2);
  EXPECT_EQ(Of(0, 11), Reading::Unanswered);
  for (int p = 0; p < 11; ++p) EXPECT_EQ(Of(0, p), Reading::Known) << p;

  // Asked for 20, 21 and 22; 22 answers first: 20 and 21 were lost.
  for (int p = 20; p < 23; ++p) NL::SelectBankProgram(0, p, true);
  Pass(1500);
  Answer(0, 22, Program(72));
  EXPECT_EQ(Of(0, 20), Reading::Unanswered);
  EXPECT_EQ(Of(0, 21), Reading::Unanswered);
  EXPECT_EQ(Of(0, 22), Reading::Known);
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), Program(72).GetData());
}

// Choosing a slot again (Shift+Down in a bank list chooses its first row at
// every step) sends the bank select and the program change each time, but no
// new request while the answer to one is on its way and nothing was written
// to the slot: that answer serves every choice. The edit buffer shows the
// answer for the latest choice only, as the synthesizer's edit buffer holds it.
TEST_F(SlotReadingsTest, ASlotChosenAgainWhileItsAnswerIsAwaitedIsNotAskedAgain) {
  for (int step = 0; step < 5; ++step) NL::SelectBankProgram(0, 0, true);
  EXPECT_EQ(Requests(), (std::vector<Bytes>{Request(0, 0)}));
  EXPECT_EQ(std::count(sent.begin(), sent.end(), Bytes{0xC0, 0x00}), 5);
  Pass(1500);
  Answer(0, 0, Program(90));
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), Program(90).GetData());
  NL::SelectBankProgram(0, 0, true);
  EXPECT_EQ(Requests().size(), 2u) << "answered: a new choice asks again";
  Answer(0, 0, Program(90));

  // U1 P 02, then U1 P 03, then U1 P 02 again: the answer for P 02 serves the
  // last choice, and P 03's answer, older than that choice, is stored only.
  sent.clear();
  NL::SelectBankProgram(0, 1, true);
  NL::SelectBankProgram(0, 2, true);
  NL::SelectBankProgram(0, 1, true);
  EXPECT_EQ(Requests(), (std::vector<Bytes>{Request(0, 1), Request(0, 2)}));
  Answer(0, 1, Program(91));
  Answer(0, 2, Program(92));
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), Program(91).GetData());
  EXPECT_EQ(Program_Module::Cur_SPr, 1);
  EXPECT_EQ(Declaration_Module::P3_PROG[0][2]->GetData(), Program(92).GetData());

  // A write to the slot after the request: its answer is older than the
  // slot, so a new choice asks again.
  sent.clear();
  NL::SelectBankProgram(0, 5, true);
  ASSERT_TRUE(ZZZZZ::Send_Write_Program(Program(33), 0, 5, true));
  NL::SelectBankProgram(0, 5, true);
  EXPECT_EQ(Requests(), (std::vector<Bytes>{Request(0, 5), Request(0, 5)}));
}

// Work on slots the editor never read reads them one at a time; an answer
// lost on the way is asked for once more, and the work is done on every
// answer. Lost twice, the work is not done and the user is told which slot,
// once the busy pointer is down.
TEST_F(SlotReadingsTest, ALostAnswerIsAskedForOnceMoreBeforeTheWorkIsGivenUp) {
  struct Case {
    const char *name;
    int lost;       // answers for U1 P 02 lost
    bool done;
  };
  for (const Case c : {Case{"none lost", 0, true}, Case{"one lost", 1, true}, Case{"both lost", 2, false}}) {
    SCOPED_TRACE(c.name);
    SlotAnswers::Reset();
    SlotEdits::Reset();
    sent.clear();
    events.clear();
    bool done = false;
    SlotEdits::WhenKnown({{0, 0}, {0, 1}, {0, 2}}, [&] { done = true; }, "nothing was added to the library");
    EXPECT_EQ(events, (std::vector<std::string>{"busy"}));
    // The synthesizer takes each request as it comes.
    int lost = c.lost;
    for (std::size_t handled = 0; handled < Requests().size() && handled < 10; ++handled) {
      const int program = Requests()[handled][5];
      Pass(1500);
      if (program == 1 && lost > 0) {
        --lost;
        Pass(SlotAnswers::kAwaitedMs);
      } else {
        Answer(0, program, Program(60 + program));
      }
    }
    EXPECT_EQ(done, c.done);
    const std::vector<Bytes> expected =
        c.lost == 0 ? std::vector<Bytes>{Request(0, 0), Request(0, 1), Request(0, 2)}
        : c.done    ? std::vector<Bytes>{Request(0, 0), Request(0, 1), Request(0, 1), Request(0, 2)}
                    : std::vector<Bytes>{Request(0, 0), Request(0, 1), Request(0, 1)};
    EXPECT_EQ(Requests(), expected);
    if (c.done) {
      EXPECT_EQ(events, (std::vector<std::string>{"busy", "not busy"}));
    } else {
      EXPECT_EQ(events, (std::vector<std::string>{"busy", "not busy",
                                                  "The synthesizer did not answer for U1 P 02: nothing was added to "
                                                  "the library."}));
    }
    EXPECT_EQ(SlotEdits::Held(), 0u);
  }
}

// A slot the editor knows whose newer request (the right click's own) went
// unanswered holds a rename: the slot is read once more, and the rename is
// written on that answer, or the user is told when it does not come either.
TEST_F(SlotReadingsTest, ARenameOnAKnownSlotWhoseClickWasLostEndsInTheWriteOrInWords) {
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "the second reading is answered" : "no answer at all");
    SlotAnswers::Reset();
    SlotEdits::Reset();
    SlotAnswers::Answered(2, 9); // received in a bank
    sent.clear();
    events.clear();
    NL::SelectBankProgram(2, 9, true); // the right click; its answer is lost
    SlotEdits::WriteChanged(2, 9, [](P3_program &p) { p.SetNameA("Renamed"); }, "the new name was not sent");
    Pass(SlotAnswers::kAwaitedMs + 500);
    ASSERT_EQ(Requests(), (std::vector<Bytes>{Request(2, 9), Request(2, 9)}));
    P3_program onSynth = Program(77);
    if (answers) {
      Pass(1500);
      Answer(2, 9, onSynth);
      onSynth.SetNameA("Renamed");
      const Bytes all = AllSent(), dump = ZZZZZ::Format_P3_program(onSynth, 2, 9);
      ASSERT_GE(all.size(), dump.size());
      EXPECT_EQ(Bytes(all.end() - static_cast<long>(dump.size()), all.end()), dump);
      EXPECT_EQ(events, (std::vector<std::string>{"busy", "not busy"}));
    } else {
      Pass(SlotAnswers::kAwaitedMs + 500);
      EXPECT_EQ(Requests().size(), 2u);
      EXPECT_EQ(events, (std::vector<std::string>{"busy", "not busy",
                                                  "The synthesizer did not answer for U3 P 10: the new name was not "
                                                  "sent, and the slot keeps what it held."}));
    }
    EXPECT_EQ(SlotEdits::Held(), 0u);
  }
}

// A program of a slot that arrives after a write to it, while every request
// for the slot went out before the write, was made before the write reached
// the synthesizer, whatever request it seems to answer: the store keeps the
// write. Once the synthesizer answers a later request, the slot's requests
// are over and what it sends for the slot is taken again.
TEST_F(SlotReadingsTest, AnAnswerMadeBeforeAWriteNeverPutsTheOlderProgramBack) {
  struct Case {
    const char *name;
    bool unaskedFirst; // the instrument sends the slot unasked right after the click
  };
  for (const Case c : {Case{"an unasked dump taken for the click's answer", true},
                       Case{"answers 12 s late: the click given up and read again", false}}) {
    SCOPED_TRACE(c.name);
    SlotAnswers::Reset();
    SlotEdits::Reset();
    sent.clear();
    fixture::FreshBankStore([](int b, int p) { return Program(b + p); });
    const P3_program onSynth = Program(44);
    NL::SelectBankProgram(1, 2, true);
    if (c.unaskedFirst) {
      Pass(100);
      Answer(1, 2, onSynth);
      SlotEdits::WriteChanged(1, 2, [](P3_program &p) { p.SetNameA("Renamed"); }, "the new name was not sent");
      Pass(0);
      Pass(8000);
      Answer(1, 2, onSynth); // the click's own answer
    } else {
      SlotEdits::WriteChanged(1, 2, [](P3_program &p) { p.SetNameA("Renamed"); }, "the new name was not sent");
      Pass(SlotAnswers::kAwaitedMs + 500); // given up, read again
      ASSERT_EQ(Requests(), (std::vector<Bytes>{Request(1, 2), Request(1, 2)}));
      Pass(1500);
      Answer(1, 2, onSynth); // the click's answer, 12 s late: the rename is written on it
      Pass(1500);
      Answer(1, 2, onSynth); // the second reading's answer
    }
    P3_program renamed = onSynth;
    renamed.SetNameA("Renamed");
    ASSERT_TRUE(Declaration_Module::P3_PROG[1][2]);
    EXPECT_EQ(Declaration_Module::P3_PROG[1][2]->GetData(), renamed.GetData());
    EXPECT_EQ(Of(1, 2), Reading::Known);

    // Another slot asked and answered: the slot's requests are over, and a
    // program the instrument sends for it now is its newest.
    NL::SelectBankProgram(1, 3, true);
    Answer(1, 3, Program(45));
    Answer(1, 2, Program(46));
    EXPECT_EQ(Declaration_Module::P3_PROG[1][2]->GetData(), Program(46).GetData());
  }
}

// The bank store follows the synthesizer both ways after a write. A program
// the instrument sends unasked once the slot's requests are answered (its
// user stored a new one there) is the slot's newest: the store and a Copy
// take it, with answers at once or 8 s late. A whole write made while the
// click's request waits (answers 12 s late) makes the slot known at once: it
// is not read again, and the click's answer, made before the write, never
// puts the older program back: given up by then, it might have been the
// instrument's newer program, so the slot is read once more and takes what
// the synthesizer answers, the program written.
TEST_F(SlotReadingsTest, AfterAWriteTheStoreTakesWhatIsNewerAndKeepsOutWhatIsOlder) {
  for (const int late : {0, 8000}) {
    SCOPED_TRACE(late == 0 ? "answers at once" : "answers 8 s late");
    SlotAnswers::Reset();
    SlotEdits::Reset();
    sent.clear();
    const P3_program onSynth = Program(40), storedNow = Program(41);
    NL::SelectBankProgram(0, 2, true); // the click
    Pass(late);
    Answer(0, 2, onSynth);
    NL::SelectBankProgram(0, 2, true); // the right click
    Pass(late);
    Answer(0, 2, onSynth);
    SlotEdits::WriteChanged(0, 2, [](P3_program &p) { p.SetNameA("Renamed"); }, "the new name was not sent");
    Pass(0);
    P3_program renamed = onSynth;
    renamed.SetNameA("Renamed");
    ASSERT_EQ(Declaration_Module::P3_PROG[0][2]->GetData(), renamed.GetData());
    Pass(3000);
    Answer(0, 2, storedNow); // sent unasked
    EXPECT_EQ(Declaration_Module::P3_PROG[0][2]->GetData(), storedNow.GetData());
    EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), storedNow.GetData());
    const std::size_t asked = Requests().size();
    Bytes copied;
    SlotEdits::WithSynthProgram(0, 2, [&copied](const P3_program &p) { copied = p.GetData(); }, "nothing was copied");
    EXPECT_EQ(copied, storedNow.GetData());
    EXPECT_EQ(Requests().size(), asked) << "known: nothing to read";
  }

  for (const char *whole : {"a paste", "an initialization"}) {
    SCOPED_TRACE(whole);
    SlotAnswers::Reset();
    SlotEdits::Reset();
    sent.clear();
    events.clear();
    const P3_program older = Program(50), written = Program(51);
    NL::SelectBankProgram(0, 5, true); // the right click; answered 12 s later
    SlotEdits::Learn(0, 5);            // the Send question names the slot
    Pass(3000);
    ASSERT_TRUE(ZZZZZ::Send_Write_Program(written, 0, 5, true));
    Pass(0);
    EXPECT_FALSE(SlotEdits::Awaiting(0, 5)) << "written whole: nothing to wait for";
    EXPECT_EQ(Of(0, 5), Reading::Known);
    Pass(SlotAnswers::kAwaitedMs);
    EXPECT_EQ(Requests(), (std::vector<Bytes>{Request(0, 5)})) << "not read again";
    Pass(2000);
    Answer(0, 5, older); // the click's answer, 12 s late
    EXPECT_EQ(Declaration_Module::P3_PROG[0][5]->GetData(), written.GetData());
    EXPECT_EQ(Requests(), (std::vector<Bytes>{Request(0, 5), Request(0, 5)})) << "read once more";
    Pass(1500);
    Answer(0, 5, written);
    EXPECT_EQ(Declaration_Module::P3_PROG[0][5]->GetData(), written.GetData());
    EXPECT_EQ(Of(0, 5), Reading::Known);
    EXPECT_EQ(events, std::vector<std::string>{});
  }
}

// A program that comes after a write for a request the editor gave up (or
// for the request after it, whose answer may have been taken for the one
// given up) may be that request's answer, made before the write, or the
// instrument's newer program: neither goes into the store nor into the edit
// buffer; the slot is read once more and takes what the synthesizer answers,
// which the edit buffer shows when the slot is still the user's last choice
// (as it shows the answer to the slot chosen again, taken for the lost one).
// A program the editor has seen there tells them apart: the program the
// write replaced is the late answer, and the one written is the same either
// way.
TEST_F(SlotReadingsTest, AProgramAfterAWriteForARequestGivenUpIsReadOnceMore) {
  enum Arrives { NewOne, ClicksAnswer, Written, WriteReplaced };
  struct Case {
    const char *name;
    bool chosenAgain;   // the slot chosen again, answered at once: taken for the lost answer
    Arrives arrives;    // the program that comes after the write
    bool readAgain;     // the slot is read once more
    bool againAnswered; // that reading is answered (else lost, and lost again)
    Arrives stored;     // what the store ends with
  };
  const std::vector<Case> cases = {
      {"the instrument's program after the click's lost answer", false, NewOne, true, true, NewOne},
      {"the instrument's program after the answer to the slot chosen again", true, NewOne, true, true, NewOne},
      {"the click's answer come late", false, ClicksAnswer, true, true, Written},
      {"the program written", true, Written, false, false, Written},
      {"the program the write replaced", true, WriteReplaced, false, false, Written},
      {"read once more, no answer", true, NewOne, true, false, Written},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SlotAnswers::Reset();
    SlotEdits::Reset();
    sent.clear();
    events.clear();
    fixture::FreshBankStore([](int b, int p) { return Program(b + p); });
    const std::map<Arrives, P3_program> programs = {
        {NewOne, Program(62)}, {ClicksAnswer, Program(63)}, {Written, Program(61)}, {WriteReplaced, Program(60)}};
    NL::SelectBankProgram(0, 2, true); // the click; its answer lost
    Pass(SlotAnswers::kAwaitedMs + 1000);
    ASSERT_EQ(Of(0, 2), Reading::Unanswered);
    if (c.chosenAgain) {
      NL::SelectBankProgram(0, 2, true);
      Pass(100);
      Answer(0, 2, programs.at(WriteReplaced));
      EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), programs.at(WriteReplaced).GetData()) << "the last choice";
    }
    ASSERT_TRUE(ZZZZZ::Send_Write_Program(programs.at(Written), 0, 2, true)); // Initialize
    Pass(3000);
    const Bytes shown = Declaration_Module::EVL_EDIT->GetData();
    Answer(0, 2, programs.at(c.arrives));
    EXPECT_EQ(Declaration_Module::P3_PROG[0][2]->GetData(), programs.at(Written).GetData()) << "not taken at once";
    const std::size_t asked = 1 + (c.chosenAgain ? 1 : 0);
    if (c.readAgain) {
      EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), shown) << "not shown either";
      ASSERT_EQ(Requests().size(), asked + 1);
      EXPECT_EQ(Requests().back(), Request(0, 2));
      EXPECT_EQ(Of(0, 2), Reading::Awaited);
      if (c.againAnswered) {
        // The synthesizer holds the instrument's program, or else the write.
        Pass(1500);
        Answer(0, 2, programs.at(c.stored));
        EXPECT_EQ(Of(0, 2), Reading::Known);
        EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), programs.at(c.stored).GetData()) << "the last choice";
      } else {
        Pass(2 * SlotAnswers::kAwaitedMs + 1000);
        EXPECT_EQ(Requests().size(), asked + 2);
        EXPECT_EQ(Of(0, 2), Reading::Unanswered);
      }
    } else {
      EXPECT_EQ(Requests().size(), asked);
      EXPECT_EQ(Of(0, 2), Reading::Known);
    }
    EXPECT_EQ(Declaration_Module::P3_PROG[0][2]->GetData(), programs.at(c.stored).GetData());
    EXPECT_EQ(events, std::vector<std::string>{}) << "nothing waited: nothing to say";
    EXPECT_EQ(SlotEdits::Held(), 0u);
  }
}

// Work waiting for a slot whose click's request is on its way goes on at
// once when a whole program is written there meanwhile, on the program
// written.
TEST_F(SlotReadingsTest, WorkWaitingForASlotGoesOnOnceTheSlotIsWrittenWhole) {
  NL::SelectBankProgram(2, 3, true);
  Bytes copied;
  SlotEdits::WithSynthProgram(2, 3, [&copied](const P3_program &p) { copied = p.GetData(); }, "nothing was copied");
  EXPECT_EQ(SlotEdits::Held(), 1u);
  ASSERT_TRUE(ZZZZZ::Send_Write_Program(Program(70), 2, 3, true));
  Pass(0);
  EXPECT_EQ(copied, Program(70).GetData());
  EXPECT_EQ(SlotEdits::Held(), 0u);
  EXPECT_EQ(Requests().size(), 1u);
}

// A silent synthesizer: a command on many slots reads the first one, and
// once more when that gets no answer; then it is told, about 20 s after the
// command, and nothing more is asked. So also when the first slot is the
// one the user clicked, whose request is on its way.
TEST_F(SlotReadingsTest, ASilentSynthesizerIsToldAfterOneReadingAndOneMore) {
  for (const bool clicked : {false, true}) {
    SCOPED_TRACE(clicked ? "the first slot clicked" : "no click");
    SlotAnswers::Reset();
    SlotEdits::Reset();
    sent.clear();
    events.clear();
    const Time start = now;
    if (clicked) NL::SelectBankProgram(0, 0, true);
    std::vector<SlotEdits::SlotRef> rows;
    for (int p = 0; p < 11; ++p) rows.push_back({0, p});
    bool done = false;
    SlotEdits::WhenKnown(rows, [&done] { done = true; }, "nothing was added to the library");
    Time told{};
    for (int step = 0; step < 80 && told == Time{}; ++step) {
      Pass(500);
      if (events.size() > 2) told = now;
    }
    EXPECT_FALSE(done);
    ASSERT_NE(told, Time{});
    EXPECT_LE(told - start, std::chrono::milliseconds(2 * SlotAnswers::kAwaitedMs + 1000));
    // Each slot asked for at most twice, the first one twice, and the user
    // told of the first.
    std::map<int, int> asked;
    for (const Bytes &r : Requests()) ++asked[r[5]];
    EXPECT_EQ(asked[0], 2);
    for (const auto &[program, times] : asked) EXPECT_LE(times, 2) << program;
    EXPECT_EQ(events.back(), "The synthesizer did not answer for U1 P 01: nothing was added to the library.");
    const std::size_t before = Requests().size();
    Pass(3 * SlotAnswers::kAwaitedMs);
    EXPECT_EQ(Requests().size(), before) << "nothing asked once told";
  }
}

// A command on several slots says where it is while it waits (the slot
// being read, how many of how many are read) and the user can stop it there:
// it is not done, what was read stays in the bank store, nothing more is
// asked, and the same command given again reads only the others, counting
// the rows already read among those read.
TEST_F(SlotReadingsTest, ACommandOnSeveralSlotsShowsWhereItIsAndCanBeStopped) {
  std::vector<std::string> progress;
  SlotEdits::ProgressChanged() = [&progress](const std::string &text) { progress.push_back(text); };
  bool done = false;
  const std::vector<SlotEdits::SlotRef> rows = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
  SlotEdits::WhenKnown(rows, [&done] { done = true; }, "nothing was added to the library");
  for (int p = 0; p < 2; ++p) {
    Pass(1500);
    Answer(0, p, Program(80 + p));
  }
  EXPECT_EQ(progress, (std::vector<std::string>{"Reading U1 P 01 from the synthesizer: 0 of 5 read.",
                                                "Reading U1 P 02 from the synthesizer: 1 of 5 read.",
                                                "Reading U1 P 03 from the synthesizer: 2 of 5 read."}));
  events.clear();
  EXPECT_TRUE(SlotEdits::StopWaiting());
  EXPECT_FALSE(done);
  EXPECT_EQ(progress.back(), "");
  EXPECT_EQ(events, (std::vector<std::string>{
                        "not busy", "Reading from the synthesizer was stopped at U1 P 03, with 2 of 5 programs read: "
                                    "nothing was added to the library. The programs read are in the bank: given "
                                    "again, the command reads only the others."}));
  EXPECT_EQ(SlotEdits::Held(), 0u);
  EXPECT_FALSE(SlotEdits::StopWaiting()) << "nothing waits";
  // The reading on its way still lands in the store; nothing more is asked.
  Pass(1500);
  Answer(0, 2, Program(82));
  Pass(3 * SlotAnswers::kAwaitedMs);
  EXPECT_EQ(Requests().size(), 3u);
  EXPECT_EQ(Declaration_Module::P3_PROG[0][2]->GetData(), Program(82).GetData());

  // The count is of the rows chosen: the three known count as read.
  progress.clear();
  SlotEdits::WhenKnown(rows, [&done] { done = true; }, "nothing was added to the library");
  EXPECT_EQ(progress, (std::vector<std::string>{"Reading U1 P 04 from the synthesizer: 3 of 5 read."}));
  Pass(1500);
  Answer(0, 3, Program(83));
  Pass(1500);
  Answer(0, 4, Program(84));
  EXPECT_TRUE(done);
  EXPECT_EQ(Requests().size(), 5u) << "only the slots not read";
  // A command on one slot shows no progress; stopped, it says where.
  progress.clear();
  events.clear();
  SlotEdits::WithSynthProgram(1, 1, [](const P3_program &) {}, "nothing was copied");
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(SlotEdits::StopWaiting());
  EXPECT_EQ(events.back(), "Reading from the synthesizer was stopped at U2 P 02: nothing was copied.");
  SlotEdits::ProgressChanged() = nullptr;
}

// A dialog's reading of a slot it names: while it is on its way the editor
// awaits it; once it and its second try went unanswered, the dialog can say
// so at once, and a command on the slot reads it again.
TEST_F(SlotReadingsTest, ADialogsReadingThatGetsNoAnswerIsToldAtOnce) {
  SlotEdits::Learn(1, 4);
  EXPECT_TRUE(SlotEdits::Awaiting(1, 4));
  Pass(SlotAnswers::kAwaitedMs + 500);
  EXPECT_TRUE(SlotEdits::Awaiting(1, 4)) << "asked once more";
  EXPECT_EQ(Requests().size(), 2u);
  EXPECT_FALSE(SlotEdits::Unanswered(1, 4));
  Pass(SlotAnswers::kAwaitedMs + 500);
  EXPECT_FALSE(SlotEdits::Awaiting(1, 4));
  EXPECT_TRUE(SlotEdits::Unanswered(1, 4));
  EXPECT_TRUE(events.empty()) << "no work waited: nothing to say";
  SlotEdits::WithSynthProgram(1, 4, [](const P3_program &) {}, "nothing was copied");
  EXPECT_EQ(Requests().size(), 3u);
}

// What the JACK server did while an answer was awaited follows the plain
// words: the server is named only when it skipped the editor's own client;
// cycles reported late are told with their condition (an asynchronous server
// can lose their MIDI, a synchronous one none), counted over both readings.
TEST_F(SlotReadingsTest, TheJackServersCyclesAreToldWithTheMissingAnswer) {
  std::uint64_t skipped = 0;
  midiServices().ServerSkippedCycles = [&skipped] { return skipped; };
  struct Case {
    const char *name;
    int late, skipped; // during each of the two readings
    std::string words;
  };
  const std::string plain = "The synthesizer did not answer for U4 P 04: nothing was copied.";
  const std::vector<Case> cases = {
      {"a quiet server", 0, 0, plain},
      {"late cycles", 2, 0,
       plain + " The JACK server reported 4 late cycles meanwhile; a JACK server that runs asynchronously, as it "
               "does by default, can lose the MIDI of such cycles: see \"MIDI on Linux\" in the README."},
      {"the editor's client skipped", 1, 1,
       plain + " The JACK server skipped the editor's MIDI client in 2 cycles meanwhile and may have lost the "
               "MIDI: see \"MIDI on Linux\" in the README."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SlotAnswers::Reset();
    SlotEdits::Reset();
    events.clear();
    SlotEdits::WithSynthProgram(3, 3, [](const P3_program &) {}, "nothing was copied");
    for (int reading = 0; reading < 2; ++reading) {
      lostCycles += std::uint64_t(c.late);
      skipped += std::uint64_t(c.skipped);
      Pass(SlotAnswers::kAwaitedMs + 500);
    }
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back(), c.words);
  }
  midiServices().ServerSkippedCycles = nullptr;
}

// When the output goes away (the JACK server ended) while work waits for a
// slot, or refuses the reading, the user is told which slot could not be read
// and what was not done.
TEST_F(SlotReadingsTest, AReadingThatCannotGoOutNamesTheSlotAndWhatWasNotDone) {
  const auto output = midiServices().Output;
  for (const bool gone : {true, false}) {
    SCOPED_TRACE(gone ? "the output gone" : "the request refused");
    SlotAnswers::Reset();
    SlotEdits::Reset();
    sent.clear();
    events.clear();
    outputOpen = true;
    midiServices().Output = output;
    SlotEdits::WriteChanged(2, 9, [](P3_program &p) { p.SetNameA("Renamed"); }, "the new name was not sent");
    ASSERT_EQ(Requests().size(), 1u);
    if (gone) outputOpen = false; // the JACK server ended
    else midiServices().Output = [](const Bytes &) { return false; };
    Pass(SlotAnswers::kAwaitedMs + 500);
    const std::string words =
        gone ? "No MIDI output is open, so U3 P 10 could not be read from the synthesizer: the new name was not "
               "sent, and the slot keeps what it held. Choose the synthesizer's port in MIDI Setup first."
             : "The request for U3 P 10 could not be sent to the synthesizer: the new name was not sent, and the "
               "slot keeps what it held.";
    EXPECT_EQ(events, (std::vector<std::string>{"busy", "not busy", words}));
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(SlotEdits::Held(), 0u);
  }
  midiServices().Output = output;
}

// The synthesizer's client ends while work waits for a slot's reading, and
// its ports go: whether the reading's time runs out before the editor's look
// at the ports (which waits for them to settle) or after it, and whether they
// go while the first reading or the one sent once more is awaited, the work
// is told that the port went away and that the editor opens it again, and
// the look still tells the ports gone.
TEST_F(SlotReadingsTest, WorkWaitingWhenThePortsGoIsToldThePortWentAway) {
  // The synthesizer's two ports, open until its client ends.
  struct Ports : Module_MIDI::BackEnd {
    bool there = true;
    void Start() override {}
    void ListPorts() override {
      MIDI_Module::MIDIPORT_OUT_COUNT = MIDI_Module::MIDIPORT_IN_COUNT = there ? 1 : 0;
      MIDI_Module::MIDIPORT_OUT_NAME[1] = MIDI_Module::MIDI_OUT_STRING;
      MIDI_Module::MIDIPORT_IN_NAME[1] = MIDI_Module::MIDI_IN_STRING;
    }
    void Open(Module_MIDI::Role) override {}
    void Close(Module_MIDI::Role) override {}
    void SaveAndCloseAll() override {}
    bool CurrentCounts(int &, int &) override { return false; }
    int OpenRow(Module_MIDI::Role role) override { return there && role != Module_MIDI::Role::Kbd ? 0 : -1; }
    bool Holds(Module_MIDI::Role role) override { return role != Module_MIDI::Role::Kbd; }
  } ports;
  Module_MIDI::SetBackEnds(&ports, &ports);
  Module_MIDI::OutputOpen() = [&ports] { return ports.OpenRow(Module_MIDI::Role::Out) >= 0; };
  MIDI_Module::MIDI_OUT_STRING = "Synth:in";
  MIDI_Module::MIDI_IN_STRING = "Synth:out";
  const auto go = [&ports, this] {
    ports.there = false;
    outputOpen = false;
  };
  struct Case {
    const char *what;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"gone as the time runs out, looked at after",
       [&] {
         Pass(SlotAnswers::kAwaitedMs + 100);
         go();
         Pass(400);
         EXPECT_NE(Module_MIDI::PortsChanged().gone, "");
       }},
      {"gone and looked at before the time runs out",
       [&] {
         go();
         EXPECT_NE(Module_MIDI::PortsChanged().gone, "");
         Pass(SlotAnswers::kAwaitedMs + 500);
       }},
      {"gone just after the reading sent once more",
       [&] {
         Pass(SlotAnswers::kAwaitedMs + 500);
         ASSERT_EQ(Requests().size(), 2u);
         go();
         EXPECT_NE(Module_MIDI::PortsChanged().gone, "");
         Pass(SlotAnswers::kAwaitedMs + 500);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SlotAnswers::Reset();
    SlotEdits::Reset();
    sent.clear();
    events.clear();
    ports.there = outputOpen = true;
    EXPECT_EQ(Module_MIDI::PortsChanged().gone, "");
    SlotEdits::WriteChanged(2, 9, [](P3_program &p) { p.SetNameA("Renamed"); }, "the new name was not sent");
    ASSERT_EQ(Requests().size(), 1u);
    c.run();
    EXPECT_EQ(events, (std::vector<std::string>{
                          "busy", "not busy",
                          "No MIDI output is open, so U3 P 10 could not be read from the synthesizer: the new name "
                          "was not sent, and the slot keeps what it held. The synthesizer's port went away: the "
                          "editor opens it again once a port of its name is there."}));
    EXPECT_EQ(Module_MIDI::PortsChanged().gone, "") << "told once";
    EXPECT_EQ(SlotEdits::Held(), 0u);
  }
}

// A dialog opened on a slot whose click's request is on its way waits for
// that answer; lost, the slot is read once more before the dialog says the
// synthesizer did not answer.
TEST_F(SlotReadingsTest, ADialogOnAClickedSlotWaitsForASecondReadingToo) {
  NL::SelectBankProgram(1, 7, true);
  SlotEdits::Learn(1, 7);
  EXPECT_EQ(Requests().size(), 1u) << "the click's request serves the dialog";
  Pass(SlotAnswers::kAwaitedMs + 100); // given up; the second reading not out yet
  EXPECT_TRUE(SlotEdits::Awaiting(1, 7));
  EXPECT_FALSE(SlotEdits::Unanswered(1, 7));
  Pass(400);
  EXPECT_EQ(Requests(), (std::vector<Bytes>{Request(1, 7), Request(1, 7)}));
  Pass(1500);
  Answer(1, 7, Program(88));
  EXPECT_FALSE(SlotEdits::Awaiting(1, 7));
  EXPECT_EQ(Declaration_Module::P3_PROG[1][7]->GetData(), Program(88).GetData());
  // The slot is the user's latest choice: the edit buffer shows it, as the
  // click's own answer would have.
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), Program(88).GetData());
}

} // namespace
