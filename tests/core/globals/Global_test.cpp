// The global settings: dump decoding and the channel coupling, the NRPNs a
// change sends, value texts and menus, and the controls' gestures.
#include <gtest/gtest.h>

#include "core/globals/Global_Module.h"
#include "core/globals/VirMainCont.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "core/params/VirContLogic.h"

#include <string>
#include <vector>

using namespace vez3;
namespace GM = vez3::Global_Module;

namespace {

// NRPN number / value as the four controller messages on a channel.
std::vector<Bytes> Nrpn(int number, int value, int channel = 0) {
  const auto st = static_cast<std::uint8_t>(0xB0 + channel);
  auto b = [](int v) { return static_cast<std::uint8_t>(v); };
  return {{st, 99, b(number / 128)}, {st, 98, b(number % 128)}, {st, 6, b(value / 128)}, {st, 38, b(value % 128)}};
}

// A global dump F0 01 31 0F, the data bytes, F7.
Bytes Dump(const std::vector<std::pair<int, int>> &set, int length = 52) {
  Bytes m{0xF0, 0x01, 0x31, 0x0F};
  Bytes data(static_cast<std::size_t>(length), 0);
  for (auto [p, v] : set) data[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(v);
  m.insert(m.end(), data.begin(), data.end());
  m.push_back(0xF7);
  return m;
}

class GlobalTest : public ::testing::Test {
protected:
  std::vector<Bytes> sent;
  std::vector<std::string> log;
  int pick = -1;                        // the value menu's answer
  std::vector<std::string> menuItems;   // the texts of the last value menu
  std::vector<int> menuTags;
  int wheel = 1, style = 1;

  static void SetUpTestSuite() { Zaz_2_Module::Load_P12_Parameters(); }

  void SetUp() override {
    Transport::ResetAll();
    GM::Reset();
    VEZ3_Module::ConstructMain();
    Transport::Connect();
    midiServices().Output = [this](const Bytes &b) {
      sent.push_back(b);
      return true;
    };
    auto &v = GM::globalViews();
    v.Display_Main = [this] { log.push_back("Display_Main"); };
    v.SetSetupChannel = [this](int c) { log.push_back("setup " + std::to_string(c)); };
    Declaration_Module::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      menuItems.clear();
      menuTags.clear();
      for (const MenuNode &n : root.children) {
        menuItems.push_back(n.text);
        menuTags.push_back(n.tag);
      }
      return pick;
    });
    VirContRules::SetPrefReader([this](int i) { return i == 0 ? wheel : style; });
  }
  void TearDown() override {
    Transport::ResetAll();
    GM::Reset();
    Declaration_Module::SetMenuPresenter(nullptr);
    VirContRules::SetPrefReader({});
  }

  VirMainCont &C(int i) { return *GM::Main(i); }
  // Shows a value on a control as a dump does, then forgets what was sent.
  VirMainCont &At(int i, int value) {
    C(i).setValue(value, false);
    sent.clear();
    return C(i);
  }
};

TEST_F(GlobalTest, DumpRestoresBitSevenOnlyAtTheCvPositions) {
  VOD_MIDI_Module::MIDIExclRec(Dump({{32, 0x02}, {34, 0x48}, {33, 0x11}, {40, 0x7F}, {41, 5}, {47, 6},
                                     {48, 0x07}, {49, 1}, {50, 2}, {51, 3}, {23, 0x55}, {2, 0x50}}));
  EXPECT_EQ(GM::MAIN_PAR[34], 200);
  EXPECT_EQ(GM::MAIN_PAR[33], 0x11); // bit 0 of the lead byte is nobody's
  EXPECT_EQ(GM::MAIN_PAR[35], 0);
  EXPECT_EQ(GM::MAIN_PAR[32], 0x02); // lead bytes keep their values
  EXPECT_EQ(GM::MAIN_PAR[41], 133);
  EXPECT_EQ(GM::MAIN_PAR[47], 134);
  EXPECT_EQ(GM::MAIN_PAR[49], 129);
  EXPECT_EQ(GM::MAIN_PAR[50], 130);
  EXPECT_EQ(GM::MAIN_PAR[51], 131);
  EXPECT_EQ(GM::MAIN_PAR[52], 0); // the closing F7 is not a value
  EXPECT_EQ(GM::MAIN_PAR[23], 0x55);
  EXPECT_EQ(GM::MAIN_PAR[2], 0x50);
  EXPECT_FALSE(Declarations::GONOT);
  EXPECT_EQ(log, std::vector<std::string>{"Display_Main"});

  // With only bit 0 set nothing changes.
  VOD_MIDI_Module::MIDIExclRec(Dump({{32, 0x01}, {33, 9}, {34, 0x48}}));
  EXPECT_EQ(GM::MAIN_PAR[33], 9);
  EXPECT_EQ(GM::MAIN_PAR[34], 0x48);
  EXPECT_TRUE(sent.empty()); // showing a dump sends nothing
}

TEST_F(GlobalTest, ShortDumpKeepsWhatItDoesNotReach) {
  VOD_MIDI_Module::MIDIExclRec(Dump({{3, 5}, {10, 1}, {34, 100}}));
  Key_Piano_Module::MIDI_CH = 7;
  VOD_MIDI_Module::MIDIExclRec(Dump({{1, 13}}, 3)); // positions 0-2 only
  EXPECT_EQ(GM::MAIN_PAR[1], 13);
  EXPECT_EQ(GM::MAIN_PAR[3], 5);
  EXPECT_EQ(GM::MAIN_PAR[10], 1);
  EXPECT_EQ(GM::MAIN_PAR[34], 100);
  EXPECT_EQ(Key_Piano_Module::MIDI_CH, 7); // position 3 did not arrive

  // A dump that runs past position 100 is refused whole.
  Bytes longer = Dump({{3, 9}}, 101);
  VOD_MIDI_Module::MIDIExclRec(longer);
  EXPECT_EQ(GM::MAIN_PAR[3], 5);
  EXPECT_FALSE(Declarations::GONOT);
  // The longest that fits: 100 data bytes and the F7 at position 100.
  VOD_MIDI_Module::MIDIExclRec(Dump({{3, 9}, {99, 77}}, 100));
  EXPECT_EQ(GM::MAIN_PAR[99], 77);
  EXPECT_EQ(GM::MAIN_PAR[100], 0);
}

TEST_F(GlobalTest, DumpSetsTheEditorsChannelAndTheSetupWindowWhileItIsOpen) {
  struct Case {
    int setting, channel;
    bool windowOpen;
    std::vector<std::string> log;
  };
  const Case cases[] = {{0, 0, true, {"setup 0", "Display_Main"}},
                        {16, 15, true, {"setup 16", "Display_Main"}},
                        {5, 4, false, {"Display_Main"}},
                        {20, 0, false, {"Display_Main"}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.setting);
    log.clear();
    Key_Piano_Module::MIDI_CH = 9;
    MIDI_Module::Win_MIDI_IO = c.windowOpen ? 1 : 0;
    VOD_MIDI_Module::MIDIExclRec(Dump({{3, c.setting}}));
    EXPECT_EQ(Key_Piano_Module::MIDI_CH, c.channel);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(GlobalTest, ChangesSendOneNrpnOnTheEditorsChannel) {
  Key_Piano_Module::MIDI_CH = 2;
  At(2, 50).MouseWheel(1); // "Fine" 50 -> 51
  EXPECT_EQ(sent, Nrpn(4096, 51, 2));
  EXPECT_EQ(C(2).xValue, 51);
  EXPECT_EQ(C(2).xCaption, "1");
  EXPECT_EQ(GM::MAIN_PAR[2], 0); // the value table follows dumps only

  // A CV value above 127 splits over controllers 6 and 38.
  At(46, 199).MouseWheel(1);
  EXPECT_EQ(sent, Nrpn(4140, 200, 2));

  // "MIDI Channel:" picked 5 from its menu: sent on the old channel, then the editor moves.
  pick = 5;
  VirMainCont &ch = At(3, 1);
  ASSERT_TRUE(ch.MouseDown(50, 10));
  ch.MouseUp(50, 10);
  EXPECT_EQ(sent, Nrpn(4098, 5, 2));
  EXPECT_EQ(Key_Piano_Module::MIDI_CH, 4);
  EXPECT_EQ(ch.xCaption, "Channel 5");

  // The set-up window's pick sends whatever GONOT holds.
  sent.clear();
  Declarations::GONOT = true;
  GM::SetMidiChan(0);
  EXPECT_EQ(sent, Nrpn(4098, 0, 4));
  EXPECT_EQ(Key_Piano_Module::MIDI_CH, 0);
  GM::SetMidiChan(16);
  EXPECT_EQ(Key_Piano_Module::MIDI_CH, 15);
}

TEST_F(GlobalTest, ProtectedShownOrUnsentChangesSendNothing) {
  // Protected: every path, the value still shows.
  for (int i : {9, 10, 11, 12}) {
    SCOPED_TRACE(i);
    VirMainCont &c = At(i, 0);
    c.SendGlobalChange(1, i, c.NRPN, 1, true);
    EXPECT_EQ(c.xValue, 1);
    c.MouseWheel(-1);
    c.setValue(1, true);
    c.SetCaption(c.Caption);
    pick = 0;
    if (c.MouseDown(5, 5)) c.MouseUp(5, 5);
    EXPECT_TRUE(sent.empty());
  }
  // While data is shown.
  Declarations::GONOT = true;
  At(1, 12).MouseWheel(1);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(C(1).xValue, 13);
  Declarations::GONOT = false;
  // Send false, and a dismissed menu.
  C(1).SendGlobalChange(1, 1, 4097, 5, false);
  EXPECT_EQ(C(1).xValue, 5);
  pick = -1;
  VirMainCont &sel = At(4, 2);
  ASSERT_TRUE(sel.MouseDown(10, 17));
  sel.MouseUp(10, 17);
  EXPECT_EQ(menuItems.size(), 5u);
  EXPECT_EQ(sel.xValue, 2);
  EXPECT_TRUE(sent.empty());
}

TEST(GlobalTexts, EveryValueText) {
  struct Case {
    int index, value;
    const char *text;
  };
  const Case cases[] = {
      {1, 0, "-12"}, {1, 12, "0"}, {1, 24, "12"}, {1, 30, "18"}, {2, 0, "-50"}, {2, 100, "50"},
      {3, 0, "All Channels"}, {3, 16, "Channel 16"}, {3, 17, ""}, {4, 4, "Slave No S/S"}, {4, 5, ""},
      {5, 1, "USB"}, {6, 0, "MIDI 1 port"}, {6, 3, "MIDI ALL"}, {6, 4, "ALL"}, {7, 2, "NRPN"},
      {9, 0, "OFF"}, {12, 0, "MIDI"}, {13, 5, "ALL"}, {13, 6, ""}, {18, 0, "All Off"}, {18, 2, "ON"},
      {19, 1, "Mono"}, {20, 1, "PassThru"}, {21, 5, "LPF Half"}, {22, 1, "Reversed"},
      {25, 0, "Normal"}, {26, 3, "Gate+Trigger"}, {27, 0, "Equal Temperam."}, {27, 16, "Arabian C"},
      {27, 17, ""}, {29, 3, "Curve 4"}, {29, 4, ""}, {30, 7, "Curve 8"}, {30, 8, ""}, {33, 0, "Off"},
      {33, 1, "Quantize"}, {10, 1, ""}, {31, 0, ""}, {34, 0, "-127"}, {41, 127, "0"}, {51, 128, "1"},
      {49, 255, "128"}, {8, 0, ""}, {23, 3, ""}, {52, 0, ""}};
  for (const Case &c : cases)
    EXPECT_EQ(GM::MainValDes(c.index, c.value), c.text) << c.index << " " << c.value;
  EXPECT_EQ(GM::MasterScale(4), "1/4 Tone Equal Temp.");
  EXPECT_EQ(GM::MasterScale(-1), "");
}

TEST_F(GlobalTest, ValueMenusListEachSelectorsRange) {
  pick = 1;
  EXPECT_EQ(GM::Main_Menu_Parameter(18, 0, 0), 1);
  EXPECT_EQ(menuItems, (std::vector<std::string>{"All Off", "ON", "ON"}));
  EXPECT_EQ(menuTags, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Declaration_Module::BaseMenu.children.size(), 3u);
  for (int i : GM::PanelControls()) {
    if (C(i).CntType != MainKind::Selector) continue;
    SCOPED_TRACE(i);
    GM::Main_Menu_Parameter(i, 0, 0);
    EXPECT_EQ(static_cast<int>(menuItems.size()), C(i).Max + 1);
  }
  pick = -1;
  EXPECT_EQ(GM::Main_Menu_Parameter(30, 0, 0), -1);
  EXPECT_EQ(menuItems.back(), "Curve 8");
  menuItems.clear();
  pick = 0;
  EXPECT_EQ(GM::Main_Menu_Parameter(10, 0, 0), -1); // a switch has no texts: no menu
  EXPECT_TRUE(menuItems.empty());
}

TEST_F(GlobalTest, KnobFramesAndValueShownHeldToTheRange) {
  EXPECT_EQ(C(34).GetValueK(0), 0);
  EXPECT_EQ(C(34).GetValueK(127), 27);
  EXPECT_EQ(C(34).GetValueK(128), 27);
  EXPECT_EQ(C(34).GetValueK(255), 54);
  EXPECT_EQ(C(1).GetValueK(12), 27);
  C(1).setValue(30, false);
  EXPECT_EQ(C(1).xValue, 24);
  EXPECT_EQ(C(1).KnobIndex, 54);
  EXPECT_EQ(C(1).xCaption, "18");
  C(4).setValue(9, false);
  EXPECT_EQ(C(4).xValue, 4);
  EXPECT_EQ(C(4).xCaption, "");
}

TEST_F(GlobalTest, CircularDragsTravel290DegreesAndNeverJumpTheGap) {
  style = 0;
  VirMainCont &k = At(34, 100); // 80 wide: centre (40, 40)
  ASSERT_TRUE(k.MouseDown(40, 40));
  k.MouseDrag(30, 60); // within 35 degrees left of straight down: the minimum
  EXPECT_EQ(k.xValue, 0);
  k.MouseDrag(50, 60); // within 35 degrees right of it: from the minimum, the upper half is refused
  EXPECT_EQ(k.xValue, 0);
  k.MouseDrag(0, 40); // straight left: 90 - 35 = 55 degrees
  EXPECT_EQ(k.xValue, static_cast<int>(255.f / 290.f * 55.f));
  k.MouseDrag(40, 0); // straight up: the middle
  EXPECT_EQ(k.xValue, static_cast<int>(255.f / 290.f * 145.f));
  k.MouseDrag(50, 60);
  EXPECT_EQ(k.xValue, 255);
  k.MouseDrag(30, 60); // from the maximum, the lower half is refused
  EXPECT_EQ(k.xValue, 255);
  k.MouseUp(0, 0);
  EXPECT_EQ(sent.size(), 4u * 4u);
  EXPECT_EQ(k.KnobImg_Turn(40, 40, 40), 0); // the centre counts as straight down
}

TEST_F(GlobalTest, LinearDragsAndTheWheel) {
  style = 1;
  VirMainCont &coarse = At(1, 5);
  ASSERT_TRUE(coarse.MouseDown(30, 30));
  coarse.MouseDrag(30, 20);
  EXPECT_EQ(coarse.xValue, 15);
  coarse.MouseDrag(30, -100); // past the range: the maximum once
  coarse.MouseDrag(30, -120);
  std::vector<Bytes> expected = Nrpn(4097, 15), last = Nrpn(4097, 24);
  expected.insert(expected.end(), last.begin(), last.end());
  EXPECT_EQ(sent, expected);
  coarse.MouseUp(30, -120);
  coarse.MouseDrag(30, 60); // no drag after the release
  EXPECT_EQ(coarse.xValue, 24);

  style = 2;
  VirMainCont &cv = At(35, 100);
  ASSERT_TRUE(cv.MouseDown(10, 10));
  cv.MouseDrag(17, 7); // up 3, right 7
  EXPECT_EQ(cv.xValue, 110);
  style = 5;
  cv.MouseDrag(50, 0); // an unknown mode does nothing
  EXPECT_EQ(cv.xValue, 110);
  cv.MouseUp(0, 0);

  // The wheel: one step per event in the preferred direction, any kind, never consumed.
  wheel = -1;
  EXPECT_FALSE(At(4, 2).MouseWheel(120));
  EXPECT_EQ(C(4).xValue, 1);
  EXPECT_TRUE(menuItems.empty());
  C(4).MouseWheel(-3);
  C(4).MouseWheel(0);
  EXPECT_EQ(C(4).xValue, 2);
  wheel = 1;
  At(14, 0).MouseWheel(1);
  EXPECT_EQ(C(14).xValue, 1);
  C(14).MouseWheel(-1);
  EXPECT_EQ(C(14).xValue, 0);
}

TEST_F(GlobalTest, PressAndReleaseByKind) {
  pick = 3;
  // Selector: the frame strip is y 0-17, for the press and for the release.
  VirMainCont &sel = At(13, 0);
  EXPECT_FALSE(sel.MouseDown(10, 18));
  sel.MouseUp(10, 17);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(sel.MouseDown(10, 17));
  sel.MouseUp(10, 18);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(sel.MouseDown(10, 17));
  sel.MouseUp(10, 17);
  EXPECT_EQ(sent, Nrpn(4106, 3));
  EXPECT_EQ(sel.xCaption, "USB");

  // Switch: the LED (x below 25) toggles at once; no drag follows.
  VirMainCont &sw = At(28, 0);
  EXPECT_FALSE(sw.MouseDown(25, 5));
  EXPECT_EQ(sw.xValue, 0);
  EXPECT_FALSE(sw.MouseDown(24, 5));
  EXPECT_EQ(sw.xValue, 1);
  EXPECT_EQ(sent, Nrpn(4123, 1));
  EXPECT_FALSE(sw.MouseDown(3, 5));
  EXPECT_EQ(sw.xValue, 0);

  // Knob: takes the press.
  EXPECT_TRUE(At(36, 0).MouseDown(1, 1));
  EXPECT_TRUE(C(36).DragOn);
  C(36).MouseUp(1, 1);
  EXPECT_FALSE(C(36).DragOn);

  // A vertical slider is prepared but takes no drag.
  VirMainCont s;
  s.InitializeMe(60, 77, "S", 0, 0, 20, 92, 0, 122, MainKind::Slider, 4111);
  EXPECT_EQ(s.Range, 2);
  EXPECT_EQ(s.THUMBSize, 31);
  EXPECT_FALSE(s.MouseDown(5, 5));
}

TEST_F(GlobalTest, PanelListHitTestAndSections) {
  const std::vector<int> list = GM::PanelControls();
  ASSERT_EQ(list.size(), 44u);
  EXPECT_EQ(list.front(), 1);
  EXPECT_EQ(list.back(), 51);
  // "Coarse" at 30, 28, 64 x 65: strictly inside its edges.
  EXPECT_EQ(GM::FindControl(list, 31, 29), 1);
  EXPECT_EQ(GM::FindControl(list, 30, 50), -1);
  EXPECT_EQ(GM::FindControl(list, 50, 28), -1);
  EXPECT_EQ(GM::FindControl(list, 94, 50), -1);
  EXPECT_EQ(GM::FindControl(list, 93, 92), 1);
  EXPECT_EQ(GM::FindControl(list, 50, 93), -1);
  EXPECT_EQ(GM::FindControl(list, 331, 39), 3);
  EXPECT_EQ(GM::FindControl(list, 5, 5), -1);
  const auto sections = GM::Sections();
  ASSERT_EQ(sections.size(), 5u);
  const std::tuple<std::string, int, int, int> expected[] = {{"MASTER TUNING", 28, 12, 138},
                                                             {"CV IN OFFSET", 28, 324, 384},
                                                             {"CV IN SCALE", 28, 424, 384},
                                                             {"CV OUT OFFSET", 448, 324, 384},
                                                             {"CV OUT SCALE", 448, 424, 384}};
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(std::make_tuple(std::string(sections[i].caption), sections[i].left, sections[i].top,
                              sections[i].width),
              expected[i]);
  // Where rectangles overlap, the lower index wins; visibility is not asked.
  C(2).Left = 60;
  C(1).Visible = false;
  EXPECT_EQ(GM::FindControl(list, 70, 50), 1);

  EXPECT_EQ(GM::ProtectedMessage("MIDI SysEx Enable"),
            "Changing MIDI SysEx Enable may affect operation of the editor. Change this settting manually.");
}

} // namespace
