/*
 * Checks the outgoing side: a changed parameter is written to the edit buffer and then sent as
 * four control changes, and a command code becomes a call on one of the editor's services. Sent
 * blocks are collected and compared in order, because the receiver puts number and value together
 * from separate messages. The GONOT flag holds back the sending but not the storing.
 */
#include "TransportFixture.h"

#include "core/midi/MIDI_Module.h"
#include "core/midi/ModuleNew.h"

using namespace vez3;
namespace MN = vez3::ModuleNew;

namespace {

class ParamSender : public fixture::TransportTest {
protected:
  // Number and value are each split into two seven-bit halves, high half first, and the number
  // precedes the value. Number 357 gives 2 and 101, since 2 * 128 + 101 = 357.
  static std::vector<Bytes> Nrpn(int number, int value) {
    return {{0xB0, 0x63, static_cast<std::uint8_t>(number / 128)},
            {0xB0, 0x62, static_cast<std::uint8_t>(number % 128)},
            {0xB0, 0x06, static_cast<std::uint8_t>(value / 128)},
            {0xB0, 0x26, static_cast<std::uint8_t>(value % 128)}};
  }
  static std::vector<Bytes> Join(std::vector<Bytes> a, const std::vector<Bytes> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(ParamSender, EditIsStoredThenSentUnlessGonot) {
  MN::SendParamChange(1, 20, 0, 20, 64, true);
  EXPECT_EQ(Edit(20), 64);
  EXPECT_EQ(sent, Nrpn(20, 64));

  sent.clear();
  Declarations::GONOT = true;
  MN::SendParamChange(1, 21, 0, 21, 65, true);
  EXPECT_EQ(Edit(21), 65);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ParamSender, SwitchingOneOfArpeggiatorAndSequencerOnSwitchesTheOtherOff) {
  auto &edit = *Declaration_Module::EVL_EDIT;
  edit.SetByte(357, 1);
  MN::SendParamChange(1, 347, 0, 347, 1, true);
  // The sequencer's off goes out before the arpeggiator's on, so the receiver is not told to run
  // both.
  EXPECT_EQ(sent, Join(Nrpn(357, 0), Nrpn(347, 1)));
  EXPECT_EQ(Edit(357), 0);
  EXPECT_EQ(Edit(347), 1);

  sent.clear();
  MN::SendParamChange(1, 347, 0, 347, 0, true); // off touches only itself
  EXPECT_EQ(sent, Nrpn(347, 0));

  sent.clear();
  edit.SetByte(347, 1);
  MN::SendParamChange(1, 357, 0, 357, 1, true);
  EXPECT_EQ(sent, Join(Nrpn(347, 0), Nrpn(357, 1)));

  sent.clear();
  edit.SetByte(347, 1);
  edit.SetByte(357, 0);
  // With sending held back the exclusion is skipped too: the value is stored as it came and both
  // switches stay on.
  Declarations::GONOT = true;
  MN::SendParamChange(1, 357, 0, 357, 1, true);
  EXPECT_EQ(Edit(357), 1);
  EXPECT_EQ(Edit(347), 1);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ParamSender, ValueMenu) {
  int asked = -1;
  MN::SendParamChange(99, 30, 12, 30, 55, true); // no menu at all: dismissed
  EXPECT_TRUE(sent.empty());
  midiServices().Menu_Parameter = [&](int list) {
    asked = list;
    // A negative result means the menu was dismissed, which leaves both the buffer and the line
    // untouched.
    return -1;
  };
  std::uint8_t before = Edit(30);
  MN::SendParamChange(99, 30, 12, 30, 55, true);
  EXPECT_EQ(asked, 12);
  EXPECT_EQ(Edit(30), before);
  EXPECT_TRUE(sent.empty());
  midiServices().Menu_Parameter = [](int) { return 3; };
  // The menu's choice, 3, replaces the 55 passed in; the third argument, 12, picks the list to
  // show.
  MN::SendParamChange(99, 30, 12, 30, 55, true);
  EXPECT_EQ(Edit(30), 3);
  EXPECT_EQ(sent, Nrpn(30, 3));
}

TEST_F(ParamSender, CommandCodes) {
  std::vector<std::string> ran;
  auto &s = midiServices();
  s.ShowSequencer = [&] { ran.push_back("seq"); };
  s.EditorsListMenu = [&](const std::string &w) { ran.push_back(w); };
  s.AccessPRO = [&](int c) { ran.push_back("pro " + std::to_string(c)); };
  s.LastChanged = [&] { ran.push_back("last"); };
  s.ArrangeMe = [&](int v) { ran.push_back("view " + std::to_string(v)); };
  s.ShowMidiSetup = [&] { ran.push_back("setup"); };
  // The first sixteen codes each cause one call, and the last six none. View codes are offset by
  // 1000, so 1020 gives view 20 while 1021 is already outside. Code 504 does nothing although 503
  // and 505 do.
  for (int code : {67, 70, 71, 99, 104, 106, 200, 503, 505, 508, 776, 800, 1000, 1003, 1020, 1061,
                   1021, 76, 500, 504, 520, 0})
    MN::SendCommandMessage(0, code, 0, 0);
  EXPECT_EQ(ran, (std::vector<std::string>{"seq", "Send", "Receive", "Banks", "Write", "Global",
                                           "Piano", "pro 503", "pro 505", "pro 508", "last",
                                           "pro 800", "view 0", "view 3", "view 20", "setup"}));
}

} // namespace
