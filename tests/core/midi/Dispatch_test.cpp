/*
 * Feeds complete SysEx messages to the dispatcher and checks where each kind ends up: edit buffer,
 * bank slot, play lists, global dump handler, status line or notice. Lambdas stand in for the
 * views and services and record their calls, so effects are read from lists and their order can be
 * compared. Payloads are built from a seed, and the same seed's pattern is then expected in the
 * edit buffer or slot. The second fixture puts a bank receive on top and plays the synthesizer,
 * answering a request and then firing the pause timer by hand. Routing depends on global flags,
 * which a test sets before it feeds a message.
 */
#include "TransportFixture.h"

#include <memory>

#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "core/model/ReceiveDumps.h"
#include "core/transfer/BankReceive.h"

using namespace vez3;
namespace VM = vez3::VOD_MIDI_Module;
namespace PM = vez3::Program_Module;
namespace DM = vez3::Declaration_Module;

namespace {

class Dispatch : public fixture::TransportTest {
protected:
  // Bank and program count from zero and travel inside the dump, so the receiver takes the slot
  // from the message itself.
  Bytes ProgramDump(int seed, int bank, int program) {
    return ZZZZZ::Format_P3_program(fixture::Program(seed), bank, program);
  }
  Bytes EditDump(int seed) { return ZZZZZ::Format_P3_program_Edit(fixture::Program(seed)); }
  bool EditIs(int seed) { return DM::EVL_EDIT->GetData() == fixture::Pattern(seed); }
  // An unfilled or nonexistent slot comes back as null, so the pointer is tested before its data
  // is compared.
  bool SlotIs(int bank, int program, int seed) {
    auto p = DM::Slot(bank, program);
    return p && p->GetData() == fixture::Pattern(seed);
  }
};

TEST_F(Dispatch, EditBufferDumpIsShownWithGonotSetAndMarksOnLine) {
  std::vector<bool> gonot;
  // The flag is sampled inside the callback because it is set only while the dump is being
  // handled; a check afterwards would see it clear again.
  editorViews().SetLCD = [&](const std::string &, const std::string &, const std::string &) {
    gonot.push_back(Declarations::GONOT);
  };
  VM::MIDIExclRec(EditDump(9));
  EXPECT_TRUE(EditIs(9));
  EXPECT_EQ(gonot, std::vector<bool>{true});
  EXPECT_FALSE(Declarations::GONOT);
  EXPECT_TRUE(on_line_module::ON_LINE);
}

TEST_F(Dispatch, ForeignOrBrokenMessagesAreIgnored) {
  Bytes dump = EditDump(9);
  Bytes otherMaker = dump;
  otherMaker[1] = 0x41;
  Bytes longer = dump;
  // The extra byte goes in before the final F7, so the framing stays intact and only the length is
  // wrong.
  longer.insert(longer.end() - 1, 0x00);
  // Seed 3 is the program held before the message arrives, so finding it again proves that nothing
  // was written. The empty and two-byte messages also require the length to be checked before
  // header bytes are read.
  for (const Bytes &m : {otherMaker, longer, Bytes{0xF0, 0x01}, Bytes{},
                         Bytes{0xF0, 0x7F, 0x00, 0x06, 0x02, 0xF7}, Bytes{0xF0, 0x01, 0x31, 0x44, 0xF7}}) {
    VM::MIDIExclRec(m);
    EXPECT_TRUE(EditIs(3));
    EXPECT_FALSE(Declarations::GONOT);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(Dispatch, GonotEndsClearWhenAReceiverThrows) {
  editorViews().SetLCD = [](const std::string &, const std::string &, const std::string &) {
    throw std::runtime_error("view failed");
  };
  // The exception reaches the caller, yet the flag must be cleared on the way out. If it stayed
  // set, later edits would be stored but no longer sent.
  EXPECT_THROW(VM::MIDIExclRec(EditDump(9)), std::runtime_error);
  EXPECT_FALSE(Declarations::GONOT);
}

TEST_F(Dispatch, IdentityReply) {
  Bytes vez = {0xF0, 0x7E, 0x00, 0x06, 0x02, 0x01, 0x31, 0x00, 0x00, 0x00, 0x01, 0x06, 0, 0, 0xF7};
  VM::MIDIExclRec(vez);
  // The version text 1.6 matches the bytes 0x01 and 0x06 at offsets 10 and 11 of the reply.
  EXPECT_EQ(log, std::vector<std::string>{std::string("status:") + VM::kVezIdentity + "1.6"});
  EXPECT_TRUE(on_line_module::ON_LINE);

  log.clear();
  // The first reply set this flag, so it is cleared here to show that an unknown device does not
  // set it.
  on_line_module::ON_LINE = false;
  Bytes other = vez;
  other[6] = 0x20;
  VM::MIDIExclRec(other);
  EXPECT_EQ(log, std::vector<std::string>{std::string("status:") + VM::kUnknownDevice});
  EXPECT_FALSE(on_line_module::ON_LINE);

  log.clear();
  VM::MIDIExclRec(MIDI_Module::kIdentityRequest); // our own request echoed back
  EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, PlayListDumpGoesToEachListAndLeavesOnLineAlone) {
  std::vector<std::pair<int, Bytes>> loaded;
  int redraws = 0;
  midiServices().PlayListLoad = [&](int j, const Bytes &b) { loaded.emplace_back(j, b); };
  midiServices().PlayListDisplay = [&] { ++redraws; };
  Bytes m = {0xF0, 0x01, 0x31, 0x5C};
  // The remainder keeps each value within the seven bits a MIDI data byte may have. With four
  // header bytes and F7 the message is 325 bytes long.
  for (int i = 0; i < 320; ++i) m.push_back(static_cast<std::uint8_t>(i % 128));
  m.push_back(0xF7);
  VM::MIDIExclRec(m);
  ASSERT_EQ(loaded.size(), 4u);
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(loaded[j].first, j);
    // The lists get only the 320 payload bytes, offsets 4 to 323, without header or F7, and all
    // four get the same ones.
    EXPECT_EQ(loaded[j].second, Bytes(m.begin() + 4, m.begin() + 324));
  }
  EXPECT_EQ(redraws, 1);
  EXPECT_FALSE(on_line_module::ON_LINE);
  m.pop_back(); // short: refused
  VM::MIDIExclRec(m);
  EXPECT_EQ(loaded.size(), 4u);
}

TEST_F(Dispatch, GlobalDumpIsHandedOnWhole) {
  Bytes got;
  midiServices().Main_Dump = [&](const Bytes &m) { got = m; };
  Bytes m = {0xF0, 0x01, 0x31, 0x0F};
  // The resize pads to 56 bytes, header included, and F7 makes 57. Unlike the play list data, this
  // dump is passed on with its header and end byte.
  m.resize(56, 0x05);
  m.push_back(0xF7);
  VM::MIDIExclRec(m);
  EXPECT_EQ(got, m);
  EXPECT_TRUE(on_line_module::ON_LINE);
}

TEST_F(Dispatch, HexText) {
  // Values below 0x10 have no leading zero, and no space follows the last byte.
  EXPECT_EQ(VM::Display_Excl({0xF0, 0x00, 0x0A, 0x7F, 0xF7}), "F0 0 A 7F F7");
  EXPECT_EQ(VM::Display_Excl({}), "");
}

TEST_F(Dispatch, ShortDumpIsReported) {
  Bytes m = {0xF0, 0x01, 0x31, 0x02, 0, 0, 0, 0, 0, 0, 0, 0xF7};
  VM::MIDIExclRec(m);
  // The notice gives the length, 12, and then the whole message in hex.
  EXPECT_EQ(messages, std::vector<std::string>{std::string(PM::kShortDump) + "12) F0 1 31 2 0 0 0 0 0 0 0 F7"});
  // A second box while one is open is not stacked on top of it.
  messages.clear();
  int boxes = 0;
  DM::services().ShowNotice = [&](const std::string &) {
    ++boxes;
    // Only the first box feeds another short dump, from inside its own callback, so the later call
    // cannot nest.
    if (boxes == 1) VM::MIDIExclRec({0xF0, 0x01, 0x31, 0x03, 0xF7});
  };
  VM::MIDIExclRec(m);
  EXPECT_EQ(boxes, 1);
  // The block on further boxes ends when the first one returns, so this dump is reported again.
  VM::MIDIExclRec(m);
  EXPECT_EQ(boxes, 2);
}

TEST_F(Dispatch, ProgramDumpOutsideABankReceiveSelectsTheSlot) {
  std::vector<int> refreshed;
  editorViews().UpdateProgramBanks = [&](int b) { refreshed.push_back(b); };
  std::string lcd;
  editorViews().SetLCD = [&](const std::string &, const std::string &, const std::string &label) {
    lcd = label;
  };
  VM::MIDIExclRec(ProgramDump(9, 2, 17));
  EXPECT_EQ(PM::Cur_SBn, 2);
  EXPECT_EQ(PM::Cur_SPr, 17);
  EXPECT_TRUE(EditIs(9));
  EXPECT_TRUE(SlotIs(2, 17, 9));
  EXPECT_EQ(refreshed, std::vector<int>{2});
  // The display counts from one: bank 2 and program 17 read as U3 and P 18.
  EXPECT_EQ(lcd, "U3 P 18");

  // Banks run from 0 to 7, so 8 is refused, as is a dump with a byte above 0x7F in its body. Both
  // carry seed 5, so the surviving seed 9 shows that neither was taken.
  for (const Bytes &bad : {ProgramDump(5, 8, 0), [&] {
         Bytes b = ProgramDump(5, 1, 1);
         b[5] = 0x80;
         return b;
       }()}) {
    VM::MIDIExclRec(bad);
    EXPECT_TRUE(EditIs(9));
    EXPECT_EQ(PM::Cur_SBn, 2);
  }
  EXPECT_FALSE(DM::Slot(8, 0));
}

// The bank receive of an open Receive window: its progress bar, status line
// and close noted in order, the pause before each next request run at once.
class BankReceive : public Dispatch, public vez3::BankReceive::View {
protected:
  std::vector<std::string> steps;
  std::unique_ptr<vez3::BankReceive> receive;
  // The timer request is only noted here. Answer runs the timer after the dispatcher has returned,
  // so requests do not nest inside the handling of a dump.
  bool pause = false;
  void set_SType(const std::string &) override {}
  void set_Stat(const std::string &s) override { steps.push_back(s); }
  void set_PBar(std::int64_t n) override { steps.push_back("bar " + std::to_string(n)); }
  void set_PBarMaximum(std::int64_t) override {}
  void set_Slider(std::int64_t) override {}
  void set_Pause(const std::string &) override {}
  void StartTimer1(std::int64_t) override { pause = true; }
  void StartTimerREC(std::int64_t) override {}
  void StopTimerREC() override {}
  int AskRetry(const std::string &) override { return 0; }
  void Close() override { steps.push_back("close"); }

  void SetUp() override {
    Dispatch::SetUp();
    receive = std::make_unique<vez3::BankReceive>(*this);
    editorViews().UpdateProgramBanks = [this](int b) { steps.push_back("banks " + std::to_string(b)); };
    // With this set, a program dump goes to the bank receive instead of selecting its slot and
    // replacing the edit buffer.
    PM::Receive_ON = true;
  }
  void TearDown() override {
    // The receive holds this fixture as its view, so it goes before the base fixture is taken
    // down.
    receive.reset();
    Dispatch::TearDown();
  }
  void Answer(int bank, int program) {
    // The seed is the program's running number over all banks, so bank 2, program 17 gets 273 and
    // a dump stored in the wrong slot can be noticed.
    VM::MIDIExclRec(ProgramDump(bank * 128 + program, bank, program));
    // No pause means the dump was not taken or was the last one wanted; either way no request
    // follows.
    if (!pause) return;
    pause = false;
    steps.push_back("req " + std::to_string(receive->FireHH) + "," + std::to_string(receive->FireLL));
    receive->Timer1_Action();
  }
};

TEST_F(BankReceive, EachDumpFillsItsSlotAndAsksForTheNext) {
  MIDI_Module::Receive_TYPE = 3;
  VOD_MIDI_Module::Dump_Request(5, 2, 17);
  // These differ from the dump's bank and program, so finding them unchanged shows that a receive
  // leaves the user's selection alone.
  PM::Cur_SBn = 1;
  PM::Cur_SPr = 1;
  Answer(2, 17);
  EXPECT_TRUE(SlotIs(2, 17, 2 * 128 + 17));
  EXPECT_TRUE(EditIs(3));
  EXPECT_EQ(PM::Cur_SBn, 1);
  EXPECT_EQ(PM::Cur_SPr, 1);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0], "bar 18");
  // rfind from position 0 tests the prefix only; the rest of the status line is left open.
  EXPECT_EQ(steps[1].rfind("Receiving Program: U3 P 18 ", 0), 0u) << steps[1];
  EXPECT_EQ(steps[2], "req 2,18");
}

TEST_F(BankReceive, OnlyTheAnswerToTheOutstandingRequestIsTaken) {
  MIDI_Module::Receive_TYPE = 1;
  VOD_MIDI_Module::Dump_Request(5, 0, 4);
  Answer(0, 9); // played on the instrument meanwhile
  EXPECT_FALSE(DM::Slot(0, 9));
  EXPECT_TRUE(steps.empty());
  Answer(0, 4);
  EXPECT_TRUE(SlotIs(0, 4, 4));
}

TEST_F(BankReceive, OneBankAndAllBanks) {
  MIDI_Module::Receive_TYPE = 1;
  VOD_MIDI_Module::Dump_Request(5, 0, 0);
  // The receive closes by itself after program 127, once the bank display has been refreshed.
  for (int p = 0; p < 128; ++p) Answer(0, p);
  EXPECT_EQ(steps.back(), "close");
  EXPECT_EQ(steps[steps.size() - 2], "banks 0");
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "close"), 1);

  steps.clear();
  sent.clear();
  MIDI_Module::Receive_TYPE = 10;
  VOD_MIDI_Module::Dump_Request(5, 0, 0);
  for (int b = 0; b < 8; ++b)
    for (int p = 0; p < 128; ++p) Answer(b, p);
  for (int b = 0; b < 8; ++b)
    for (int p : {0, 77, 127}) EXPECT_TRUE(SlotIs(b, p, b * 128 + p)) << b << "," << p;
  auto at = std::find(steps.begin(), steps.end(), "banks 3");
  ASSERT_NE(at, steps.end());
  // Program 127 of bank 3 is followed by program 0 of bank 4, and the finished bank is redrawn
  // before that request.
  EXPECT_EQ(*(at + 1), "req 4,0");
  EXPECT_EQ(steps[steps.size() - 2], PM::kBankReceived);
  EXPECT_EQ(steps.back(), "close");
  // The first request is sent by Dump_Request and 1023 follow from the answers, since the last of
  // the 1024 programs asks for nothing more.
  EXPECT_EQ(sent.size(), 1u + 8 * 128 - 1) << "one request per program";
}

TEST_F(Dispatch, EditBufferDumpServesEveryWaitingDestinationInOrder) {
  using namespace Add_MIDI_Module;
  std::vector<std::string> served;
  auto &v = editorViews();
  v.AddToLibrary = [&](const Bytes &data, std::int64_t cat) {
    served.push_back("lib " + std::to_string(cat));
    EXPECT_FALSE(WRITE_ADD_toLIB) << "cleared before it acts";
    EXPECT_EQ(data, fixture::Pattern(9));
  };
  v.PhantomAddCurrentProg = [&](const std::string &, std::int64_t, bool ask) {
    served.push_back(ask ? "phantom ask" : "phantom");
  };
  v.ShowWriteDialog = [&] { served.push_back("write"); };
  v.CopyToLibraryClipboard = [&](const P3_program &p) {
    served.push_back("copy");
    EXPECT_EQ(p.GetData(), fixture::Pattern(9));
  };
  v.SaveSingleProgramAs = [&](const Bytes &m, const std::string &) {
    served.push_back("save");
    // Saving gets the raw message, while the library gets the unpacked program data.
    EXPECT_EQ(m, EditDump(9));
  };
  v.SetLCD = [&](const std::string &, const std::string &, const std::string &) {
    served.push_back("shown");
  };
  // All the flags are up at once, so the order in the list is the dispatcher's own. The program is
  // shown last, after each destination has been served.
  WRITE_ADD_toSAVE = WRITE_ADD_toCOPY = WRITE_ADD_toWRITE = WRITE_ADD_toPHAN = WRITE_ADD_toLIB = true;
  VM::MIDIExclRec(EditDump(9));
  EXPECT_EQ(served, (std::vector<std::string>{"lib 9", "phantom ask", "write", "copy", "save", "shown"}));
  EXPECT_FALSE(WRITE_ADD_toLIB || WRITE_ADD_toPHAN || WRITE_ADD_toWRITE || WRITE_ADD_toCOPY ||
               WRITE_ADD_toSAVE);

  // A dump of the wrong length leaves the flags waiting.
  served.clear();
  WRITE_ADD_toLIB = true;
  Bytes wrong = EditDump(9);
  // Without its F7 the dump is one byte short. The flag must survive this so that the next proper
  // dump can still serve the library.
  wrong.pop_back();
  VM::MIDIExclRec(wrong);
  EXPECT_TRUE(WRITE_ADD_toLIB);
  EXPECT_TRUE(served.empty());
}

TEST_F(Dispatch, ProgBankLen) { EXPECT_EQ(PM::ProgBankLen(), 524288); }

} // namespace
