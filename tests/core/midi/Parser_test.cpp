/*
 * Checks the incoming side: raw blocks go through SysexFilter, which collects controller halves
 * into parameter changes, follows bank, program, slider and note messages, and joins SysEx pieces
 * until F7 completes them. Parser state lives in globals and lasts from one block to the next, so
 * a test can split a message wherever it likes. The fixture's log shows the lamp, keyboard and
 * request calls in order. FirePar and the bounded queue are also tested directly.
 */
#include "TransportFixture.h"

#include "core/midi/CC_Slider_Module.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/model/ReceiveDumps.h"

using namespace vez3;
namespace MM = vez3::MIDI_Module;

namespace {

class Parser : public fixture::TransportTest {
protected:
  // Each element is one block as the MIDI input would deliver it, so where the braces fall decides
  // how a message is split.
  void Feed(std::initializer_list<Bytes> blocks) {
    for (const auto &b : blocks) MM::SysexFilter(b);
  }
  Bytes EditDump(int seed) { return ZZZZZ::Format_P3_program_Edit(fixture::Program(seed)); }
  bool EditIs(int seed) { return Declaration_Module::EVL_EDIT->GetData() == fixture::Pattern(seed); }
};

TEST_F(Parser, NrpnCapturedAcrossBlocksAndChannelsAppliedWithGonotSet) {
  std::vector<bool> gonotWhileShown;
  editorViews().ParamSetValue = [&](int, std::int64_t) { gonotWhileShown.push_back(Declarations::GONOT); };
  // 357 = 2 * 128 + 101; the number arrives on channel 6, the value on channel 1.
  Bytes before = Declaration_Module::EVL_EDIT->GetData();
  Feed({{0xB5, 0x63, 0x02}, {0xB0, 0x62, 0x65}, {0xB0, 0x06, 0x00}});
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), before) << "nothing before controller 38";
  Feed({{0xB0, 0x26, 0x01}});
  EXPECT_EQ(Edit(357), 1);
  // One lamp call per block: three for the first halves and one for controller 38, which completes
  // the change.
  EXPECT_EQ(Count("in"), 4);
  EXPECT_TRUE(sent.empty()) << "a received change is never echoed";
  EXPECT_EQ(gonotWhileShown, std::vector<bool>{true});
  EXPECT_FALSE(Declarations::GONOT);
  // The queue must be empty again, or the change would still be waiting to be applied.
  EXPECT_EQ(MM::PRMC.Count, 0);
}

TEST_F(Parser, SeveralControlChangesInOneBlockLightNoLamp) {
  Feed({{0xB0, 0x63, 0x02, 0xB0, 0x62, 0x65, 0xB0, 0x06, 0x00, 0xB0, 0x26, 0x01}});
  EXPECT_EQ(Edit(357), 1);
  EXPECT_EQ(Count("in"), 0);
  // Two complete control changes and a lone status byte. The first sets the number's high half and
  // the second selects bank 1.
  Feed({{0xB0, 0x63, 0x02, 0xB0, 0x20, 0x01, 0xB0}}); // trailing part ignored
  EXPECT_EQ(MM::PAR_MSB, 2);
  EXPECT_EQ(Program_Module::Cur_SBn, 1);
  EXPECT_EQ(Count("REB"), 1);
}

TEST_F(Parser, ValueWithoutNumberIsDropped) {
  Bytes before = Declaration_Module::EVL_EDIT->GetData();
  Feed({{0xB0, 0x06, 0x05}});
  EXPECT_EQ(MM::VAL_MSB, 5);
  EXPECT_EQ(MM::PAR_ON, 0);
  // With no number received both halves still hold 255, which makes 32895. No parameter has that
  // number, so the value is dropped.
  Feed({{0xB0, 0x26, 0x10}}); // number 255 * 128 + 255
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), before);
}

TEST_F(Parser, BankSelectAndProgramChangeRequestTheEditBufferAgain) {
  Feed({{0xB3, 0x20, 0x03}});
  EXPECT_EQ(Program_Module::Cur_SBn, 3);
  Feed({{0xC0, 0x05}});
  EXPECT_EQ(Program_Module::Cur_SPr, 5);
  // The bank select and the program change each ask for the edit buffer once.
  EXPECT_EQ(Count("REB"), 2);
  // A bank the synthesizer does not have is not taken.
  Feed({{0xB0, 0x20, 0x09}});
  EXPECT_EQ(Program_Module::Cur_SBn, 3);
  EXPECT_TRUE(EditIs(3)) << "the edit buffer waits for the requested dump";
}

TEST_F(Parser, SliderControllersStartTheHandOverOnlyOnChange) {
  int started = 0;
  midiServices().StartSliderCCITimer = [&] { ++started; };
  // The repeated 40 on controller 14 starts nothing. The first 40 and the 7 on controller 16 do,
  // which gives two starts.
  Feed({{0xB0, 14, 40}, {0xB0, 14, 40}, {0xB0, 16, 7}});
  EXPECT_EQ(CC_Slider_Module::mSlider_1_Value, 40);
  EXPECT_EQ(CC_Slider_Module::mSlider_1_Pressure, 7);
  EXPECT_EQ(started, 2);
}

TEST_F(Parser, NotesOfTheGlobalChannelShowOnTheVirtualKeyboard) {
  struct Case {
    bool open;
    int channel;
    Bytes block;
    const char *shown; // "" nothing
  } cases[] = {
      {true, 0, {0x90, 0x3C, 0x64}, "on 60"},
      {true, 0, {0x80, 0x3C, 0x00}, "off 60"},
      {true, 0, {0x90, 0x3C, 0x00}, "off 60"}, // velocity 0 is a note off
      {true, 0, {0x91, 0x3C, 0x64}, ""},
      {true, 1, {0x91, 0x3C, 0x64}, "on 60"},
      {false, 0, {0x90, 0x3C, 0x64}, ""},
  };
  for (const auto &c : cases) {
    log.clear();
    Key_Piano_Module::VPiano_Win = c.open;
    // Channels count from zero, as in the low half of the status byte: 0x91 is shown only when
    // this is 1.
    Key_Piano_Module::MIDI_CH = c.channel;
    MM::SysexFilter(c.block);
    std::vector<std::string> want = {"in"};
    // The key is logged before the lamp, so it goes in front of the expected entry.
    if (*c.shown) want.insert(want.begin(), c.shown);
    EXPECT_EQ(log, want) << testing::PrintToString(c.block);
  }
}

TEST_F(Parser, RealTimeBytesLightNothing) {
  // F1 is a system common message rather than a real-time one, but it leaves the lamp dark too.
  Feed({{0xF8}, {0xFA}, {0xFC}, {0xFE}, {0xF1, 0x00}});
  EXPECT_TRUE(log.empty());
}

TEST_F(Parser, DumpInOneBlockOrSeveralIsHandedOnOnce) {
  Bytes dump = EditDump(9);
  Feed({dump});
  EXPECT_TRUE(EditIs(9));
  EXPECT_EQ(Count("in"), 1);
  EXPECT_EQ(Count("sysex-start"), 1);

  Bytes other = EditDump(11);
  Feed({Bytes(other.begin(), other.begin() + 1000)});
  EXPECT_TRUE(EditIs(9)) << "not complete yet";
  // The cuts at 1000 and 3000 fall inside the data, so the middle block has neither F0 nor F7 and
  // must simply be appended.
  Feed({Bytes(other.begin() + 1000, other.begin() + 3000), Bytes(other.begin() + 3000, other.end())});
  EXPECT_TRUE(EditIs(11));
  EXPECT_EQ(Count("in"), 2) << "only blocks that start a message light the lamp";
}

TEST_F(Parser, HandedOnMessageIsForgotten) {
  Feed({EditDump(9)});
  // The buffer is put back to seed 3, so a second delivery of the old dump would show up as seed
  // 9.
  Declaration_Module::EVL_EDIT->SetData(fixture::Pattern(3));
  // A lone F7 or stray data never sends the old message again.
  Feed({{0xF7}, {0x01, 0x02, 0xF7}});
  EXPECT_TRUE(EditIs(3));
  EXPECT_FALSE(MM::sMIDIMes.has_value());
  // Data before any start is ignored as well.
  MM::Reset();
  Feed({{0x10, 0x20}});
  EXPECT_FALSE(MM::sMIDIMes.has_value());
}

TEST_F(Parser, RealTimeBytesInsideAMessageAreLeftOut) {
  Bytes dump = EditDump(9);
  // MIDI lets real-time bytes fall between the bytes of a SysEx message. If these two were kept,
  // the dump would be two bytes too long and be refused.
  dump.insert(dump.begin() + 100, 0xF8);
  dump.insert(dump.begin() + 2000, 0xFE);
  Feed({dump});
  EXPECT_TRUE(EditIs(9));
}

TEST_F(Parser, OverlongMessageIsDropped) {
  Bytes start = {0xF0, 0x01, 0x31, 0x03};
  Feed({start});
  Bytes chunk(16 * 1024, 0x00);
  // Five chunks of 16384 bytes bring the message to 81924 bytes without an F7. It is discarded on
  // the way there, so the F7 that follows has nothing to complete.
  for (int i = 0; i < 5; ++i) Feed({chunk});
  EXPECT_FALSE(MM::sMIDIMes.has_value());
  Feed({{0xF7}});
  EXPECT_TRUE(EditIs(3));
}

TEST_F(Parser, ReceivedValuesAreHeldToTheByte) {
  // Values too large for a single byte are held at 255 instead of wrapping, so 300 becomes 255 and
  // not 44. A 16-bit value is split over two bytes: 1400 = 5 * 256 + 120.
  struct Case {
    int number, value, offset, low, high; // high -1: 8-bit
  } cases[] = {
      {20, 300, 20, 255, -1},
      {3, 1400, 3, 120, 5},      // 16-bit: low at 3, high at 6
      {52, 16383, 52, 255, 63}, // 16383 = 63 * 256 + 255
      {500, 9, 500, 9, -1},      // a sequencer byte is stored too
      {500, 999, 500, 255, -1},
  };
  for (const auto &c : cases) {
    MM::FirePar(c.number, c.value);
    EXPECT_EQ(Edit(c.offset), c.low) << c.number;
    if (c.high >= 0) {
      // The high byte does not always follow the low one: for 52 it is at 53, but for 3 it is at
      // 6.
      EXPECT_EQ(Edit(c.offset == 52 ? 53 : c.offset + 3), c.high);
    }
  }
}

TEST_F(Parser, NumbersWithoutAParameterChangeNothing) {
  int unmapped = -1;
  // A zero in the table marks a number without a parameter. The search starts at 1 because number
  // 0 is itself valid, as the last check shows.
  for (int n = 1; n < 4096 && unmapped < 0; ++n)
    if (Zaz_2_Module::PAMP[n] == 0) unmapped = n;
  ASSERT_GT(unmapped, 0);
  Bytes before = Declaration_Module::EVL_EDIT->GetData();
  // Numbers past the table's end and below zero must be turned away before they are used as an
  // index.
  MM::FirePar(4100, 1);
  MM::FirePar(unmapped, 1);
  MM::FirePar(-3, 1);
  EXPECT_EQ(Declaration_Module::EVL_EDIT->GetData(), before);
  MM::FirePar(0, 77);
  EXPECT_EQ(Edit(0), 77);
}

TEST(ColClassQueue, FirstInFirstOutAndBounded) {
  ColClass q;
  q.Add(5, 6);
  q.Add(7, 8);
  q.Remove();
  EXPECT_EQ(q.Count, 1);
  EXPECT_EQ(q.A[0], 7);
  EXPECT_EQ(q.B[0], 8);
  q.Remove();
  // This second removal meets an empty queue and must leave the count at 0, not below it.
  q.Remove();
  EXPECT_EQ(q.Count, 0);
  // The five entries beyond the capacity are dropped, so the last slot keeps the last value that
  // fitted and the older entries are not pushed out.
  for (int i = 0; i < ColClass::kSlots + 5; ++i) q.Add(i, i);
  EXPECT_EQ(q.Count, ColClass::kSlots);
  EXPECT_EQ(q.A[ColClass::kSlots - 1], ColClass::kSlots - 1);
}

} // namespace
