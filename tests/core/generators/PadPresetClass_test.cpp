/*
 * Checks, with GoogleTest, the preset list behind an XY pad and the drag logic that turns pad
 * positions into parameter values. The first group builds 100-byte records, feeds them to
 * PadPresetClass and compares what the getters, the record writer and the text export give back.
 * Adding a record also selects it, so those checks read the new entry through the current-preset
 * getters. The second group uses a fixture whose Sink callbacks supply parameter ranges and log
 * what is sent, so a drag is judged mainly by that log.
 */
#include "core/generators/engine/PadLogic.h"
#include "core/generators/engine/PadPresetClass.h"

#include <gtest/gtest.h>

#include <map>

#include "core/params/MenuTree.h"

using namespace vez3;

namespace {

// The name fills bytes 0 to 59, zero padded; four 16-bit values follow, high byte first, at 60,
// 70, 80 and 90. An axis of 300 becomes 0x01, 0x2C. The axes are passed as XA, YA, XB, YB, while
// the getters are compared as XA, XB, YA, YB, so the middle two trade places between input and
// expectation.
Bytes Record(const std::string &name, std::array<int, 4> xa_ya_xb_yb) {
  Bytes r(100, 0);
  for (std::size_t i = 0; i < name.size() && i < 60; ++i) r[i] = static_cast<std::uint8_t>(name[i]);
  const int at[4] = {60, 70, 80, 90};
  for (int k = 0; k < 4; ++k) r[at[k]] = (xa_ya_xb_yb[k] >> 8) & 0xFF, r[at[k] + 1] = xa_ya_xb_yb[k] & 0xFF;
  return r;
}

TEST(PadPresets, FactoryPresets) {
  PadPresetClass p;
  // Size() is the highest index, not a count: seven presets give 6.
  EXPECT_EQ(p.Size(), 6);
  EXPECT_EQ(p.PST_Factory_Size, 6);
  EXPECT_EQ(p.Cur_Pad, 0);
  EXPECT_EQ(p.get_Pad_Name(), "Osc 1-2 Shaping");
  EXPECT_EQ(p.CollectXYPresets(), "");
  struct Case {
    const char *name;
    int xa, xb, ya, yb;
  } cases[] = {{"Osc 1-2 Shaping", 14, 27, 15, 26}, {"Osc 3-4 Shaping", 16, 29, 17, 28},
               {"Osc Levels", 0, 1, 2, 3},           {"Arp", 239, -1, -1, 240},
               {"Character Girth", 116, -1, -1, 119}, {"Character Air Girth", 115, 116, -1, 119},
               {"Envelope Amt", 74, -1, 97, 104}};
  for (int i = 0; i < 7; ++i) {
    p.set_CurPad(i);
    EXPECT_EQ(p.get_Pad_Name(), cases[i].name);
    EXPECT_EQ(std::vector<std::int64_t>({p.get_Pad_XA(), p.get_Pad_XB(), p.get_Pad_YA(), p.get_Pad_YB()}),
              std::vector<std::int64_t>({cases[i].xa, cases[i].xb, cases[i].ya, cases[i].yb}));
  }
  // get_Pad_XA and its siblings return a table row, the Par_ calls the parameter behind that row:
  // row 0 gives 43, row 239 gives 350, and an unassigned -1 stays -1.
  p.set_CurPad(2);
  EXPECT_EQ(p.Par_Pad_XA(), 43);
  EXPECT_EQ(p.Par_Pad_YB(), 46);
  p.set_CurPad(3);
  EXPECT_EQ(p.Par_Pad_XA(), 350);
  EXPECT_EQ(p.Par_Pad_XB(), -1);
}

TEST(PadPresets, RecordWritesAxesInRecordOrder) {
  PadPresetClass p;
  p.set_CurPad(3); // "Arp"
  Bytes expected(100, 0);
  expected[0] = 'A', expected[1] = 'r', expected[2] = 'p';
  // Row 239 is 0x00EF and row 240 is 0x00F0; an unassigned axis is written as 0xFFFF.
  expected[60] = 0x00, expected[61] = 0xEF;
  expected[70] = expected[71] = 0xFF;
  expected[80] = expected[81] = 0xFF;
  expected[90] = 0x00, expected[91] = 0xF0;
  EXPECT_EQ(p.Pad_Collect(), expected);
  // A long name is cut to 60 bytes.
  p.PST_Name[3] = std::string(75, 'n');
  Bytes r = p.Pad_Collect();
  EXPECT_EQ(std::string(r.begin(), r.begin() + 60), std::string(60, 'n'));
  // Byte 60 is the high byte of XA, here 239, so a zero shows that the cut name did not run into
  // the axes.
  EXPECT_EQ(r[60], 0x00);
}

TEST(PadPresets, ReadingRules) {
  PadPresetClass p;
  // Values up to 10000 are kept and larger ones read as -1: 0x2710 is 10000 and survives, 0x2711
  // and 0xFFFF do not.
  struct Case {
    std::array<int, 4> axes; // as stored: XA, YA, XB, YB
    std::array<std::int64_t, 4> read; // XA, XB, YA, YB
  } cases[] = {
      {{0xFFFF, 0x2710, 0x2711, 5}, {-1, 0x2711 > 10000 ? -1 : 0, 10000, 5}},
      {{300, 0, 286, 9999}, {300, 286, 0, 9999}},
  };
  for (const Case &c : cases) {
    p.Pad_Add(Record("x", c.axes));
    EXPECT_EQ(p.Cur_Pad, p.Size());
    EXPECT_EQ(std::vector<std::int64_t>({p.get_Pad_XA(), p.get_Pad_XB(), p.get_Pad_YA(), p.get_Pad_YB()}),
              std::vector<std::int64_t>(c.read.begin(), c.read.end()));
  }
  // A zero byte inside the name stays, trailing ones go; an all-zero field is an empty name.
  Bytes r = Record(std::string("a\0b", 3), {1, 2, 3, 4});
  p.Pad_Add(r);
  EXPECT_EQ(p.get_Pad_Name(), std::string("a\0b", 3));
  p.Pad_Add(Record("", {1, 2, 3, 4}));
  EXPECT_EQ(p.get_Pad_Name(), "");
  // 150 bytes: the first 100 are read; 99 bytes: nothing changes.
  Bytes longer = Record("long", {1, 2, 3, 4});
  longer.resize(150, 0x7F);
  p.Pad_Add(longer);
  EXPECT_EQ(p.get_Pad_Name(), "long");
  const auto size = p.Size();
  const auto cur = p.Cur_Pad;
  p.Pad_Add(Bytes(99, 1));
  p.Pad_Apply(Bytes(99, 1), 0);
  EXPECT_EQ(p.Size(), size);
  EXPECT_EQ(p.Cur_Pad, cur);
  // Apply overwrites preset n and keeps the current one.
  p.Pad_Apply(Record("zz", {7, 8, 9, 10}), 0);
  EXPECT_EQ(p.PST_Name[0], "zz");
  EXPECT_EQ(p.PST_XA[0], 7);
  EXPECT_EQ(p.PST_YA[0], 8);
  EXPECT_EQ(p.PST_XB[0], 9);
  EXPECT_EQ(p.PST_YB[0], 10);
  EXPECT_EQ(p.Cur_Pad, cur);
}

TEST(PadPresets, CollectThenAddMakesAnExactCopy) {
  PadPresetClass p;
  // The bound is fixed at 6 because Size() grows with each copy; the copies land from index 7 on
  // and leave the factory entries in place.
  for (int i = 0; i <= 6; ++i) {
    p.set_CurPad(i);
    // Name and axes are taken before Pad_Add, since that call moves the selection and the same
    // getters then read the copy.
    const std::string name = p.get_Pad_Name();
    const auto axes = std::vector<std::int64_t>{p.get_Pad_XA(), p.get_Pad_XB(), p.get_Pad_YA(), p.get_Pad_YB()};
    p.Pad_Add(p.Pad_Collect());
    EXPECT_EQ(p.get_Pad_Name(), name);
    EXPECT_EQ(std::vector<std::int64_t>({p.get_Pad_XA(), p.get_Pad_XB(), p.get_Pad_YA(), p.get_Pad_YB()}), axes);
  }
}

TEST(PadPresets, RowsOutsideTheTableCountAsUnassigned) {
  PadPresetClass p;
  // In record order: XA 287, YA 10000, XB 266, YB unassigned. Only row 266 leads to a parameter.
  // 287 is 1 * 256 + 31, hence the two bytes checked last.
  p.Pad_Add(Record("far", {287, 10000, 266, 0xFFFF}));
  EXPECT_EQ(p.get_Pad_XA(), 287); // kept as stored
  EXPECT_EQ(p.Par_Pad_XA(), -1);
  EXPECT_EQ(p.Par_Pad_YA(), -1);
  EXPECT_EQ(p.Par_Pad_XB(), 434);
  EXPECT_EQ(p.Par_Pad_YB(), -1);
  EXPECT_EQ(p.Pad_Collect()[60], 1); // and written back as it came
  EXPECT_EQ(p.Pad_Collect()[61], 31);
}

TEST(PadPresets, CollectXYPresetsListsTheAddedOnes) {
  PadPresetClass p;
  p.Pad_Add(Record("Mine", {3, 0xFFFF, 12, 40}));
  const std::string one = p.CollectXYPresets();
  ASSERT_EQ(one.size(), 300u);
  EXPECT_EQ(one.substr(0, 100), "Mine" + std::string(96, ' '));
  // The text order is XA 3, XB 12, YA -1, YB 40, each padded to four digits. The minus sign is
  // extra, so this block has 17 characters instead of 16 and YB starts one place later; the space
  // padding still brings the entry to 300.
  EXPECT_EQ(one.substr(100, 17), "00030012-00010040");
  EXPECT_EQ(one.substr(117), std::string(183, ' '));
  p.Pad_Add(Record(std::string(60, 'L'), {1, 2, 3, 4}));
  const std::string two = p.CollectXYPresets();
  ASSERT_EQ(two.size(), 600u);
  EXPECT_EQ(two.substr(0, 300), one);
  EXPECT_EQ(two.substr(400, 16), "0001000300020004");
  p.PST_Clear();
  EXPECT_EQ(p.Size(), -1);
  EXPECT_EQ(p.PST_Factory_Size, 6);
}

TEST(PadPresets, SelectPresetPopsUpTheNamesInOrder) {
  PadPresetClass p;
  p.Pad_Add(Record("Added", {0, 0, 0, 0}));
  std::vector<std::pair<std::string, int>> shown;
  PopupPlace where;
  int answer = 3;
  // The lambda refers to locals of this test, so the presenter has to be reset before they go out
  // of scope.
  Declaration_Module::SetMenuPresenter([&](const MenuNode &root, const PopupPlace &place) {
    for (const MenuNode &n : root.children) shown.emplace_back(n.text, n.tag);
    where = place;
    return answer;
  });
  EXPECT_EQ(p.Select_Preset(400, 300), 3);
  ASSERT_EQ(shown.size(), 8u);
  EXPECT_EQ(shown[0], std::make_pair(std::string("Osc 1-2 Shaping"), 0));
  EXPECT_EQ(shown[7], std::make_pair(std::string("Added"), 7));
  EXPECT_FALSE(where.atMouse);
  EXPECT_EQ(where.x, 400);
  EXPECT_EQ(where.y, 300);
  EXPECT_EQ(p.Cur_Pad, 7); // choosing does not select
  answer = -1;
  EXPECT_EQ(p.Select_Preset(0, 0), -1);
  Declaration_Module::SetMenuPresenter(nullptr);
}

TEST(PadPresets, PadFileReading) {
  Bytes rec;
  EXPECT_FALSE(PadFile::Read(Bytes(99, 1), rec));
  EXPECT_TRUE(rec.empty());
  Bytes file(130, 2);
  ASSERT_TRUE(PadFile::Read(file, rec));
  EXPECT_EQ(rec, Bytes(100, 2));
}

// ------------------------------------------------------------------ the pad's drag

class PadDrag : public ::testing::Test {
protected:
  void SetUp() override {
    // maxOf is looked up at call time, so a test can fill it after SetUp; a parameter without an
    // entry gets 127.
    pad.Sink.Max = [this](std::int64_t n) { return maxOf.count(n) ? maxOf[n] : 127; };
    pad.Sink.SetValue = [this](std::int64_t n, std::int64_t v) { sent.emplace_back(n, v); };
  }
  // Assigns rows whose parameters are those of the current preset.
  void Axes(std::int64_t xa, std::int64_t xb, std::int64_t ya, std::int64_t yb) {
    pad.PadPC.set_Pad_XA(xa), pad.PadPC.set_Pad_XB(xb), pad.PadPC.set_Pad_YA(ya), pad.PadPC.set_Pad_YB(yb);
  }
  PadLogic pad;
  std::map<std::int64_t, std::int64_t> maxOf;
  std::vector<std::pair<std::int64_t, std::int64_t>> sent;
  using Sent = std::vector<std::pair<std::int64_t, std::int64_t>>;
};

TEST_F(PadDrag, EdgesGiveTheRangeEndsThroughTheSingleFactor) {
  Axes(0, 1, 2, 3); // parameters 43, 44, 45, 46
  maxOf = {{43, 127}, {44, 253}, {45, 255}, {46, 1}};
  EXPECT_TRUE(pad.Pad_Drag(170, 0));
  // The top edge, y = 0, gives the Y maximum. 252 is what a single-precision factor of 253 / 170
  // yields: it rounds down, so times 170 it lands just under 253 and is truncated.
  EXPECT_EQ(sent, (Sent{{43, 127}, {44, 252}, {45, 255}, {46, 1}}));
  sent.clear();
  EXPECT_TRUE(pad.Pad_Drag(2, 169));
  // Fractions are cut off: 2 * 253 / 170 is 2.98 and gives 2. Y counts from the bottom, so 169
  // leaves one step: 255 / 170 is 1.5 and gives 1.
  EXPECT_EQ(sent, (Sent{{43, 1}, {44, 2}, {45, 1}, {46, 0}}));
  EXPECT_EQ(pad.Pad_X, 2);
  EXPECT_EQ(pad.Pad_Y, 169);
  // The same A values again: nothing sent, no redraw, the position kept.
  sent.clear();
  EXPECT_FALSE(pad.Pad_Drag(2, 169));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(PadLogic::ClampPad(-5), 0);
  EXPECT_EQ(PadLogic::ClampPad(400), 170);
}

TEST_F(PadDrag, TheAValueGatesEachPair) {
  Axes(0, 1, 2, 3);
  maxOf = {{43, 1}, {44, 127}};
  // A-X of range 0..1: B-X goes only when A-X flips.
  for (int x = 0; x <= 170; x += 10) pad.Pad_Drag(x, 170);
  Sent xs;
  for (auto &s : sent)
    if (s.first == 43 || s.first == 44) xs.push_back(s);
  EXPECT_EQ(xs, (Sent{{43, 1}, {44, 127}}));
  // Moving vertically sends only the Y pair.
  sent.clear();
  pad.Pad_Drag(170, 100);
  for (auto &s : sent) EXPECT_TRUE(s.first == 45 || s.first == 46);
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(PadDrag, AnUnassignedAAxisOpensAtEveryPixel) {
  Axes(-1, 1, -1, -1);
  pad.Pad_Drag(10, 170);
  pad.Pad_Drag(11, 170);
  pad.Pad_Drag(12, 170);
  EXPECT_EQ(sent.size(), 3u);
  // Without an A parameter the gate value is the negated position, which differs at each new
  // pixel, so B-X is sent every time.
  EXPECT_EQ(pad.Pad_ValueX, -12);
  for (auto &s : sent) EXPECT_EQ(s.first, 44);
  // Rows beyond the table send nothing.
  sent.clear();
  Axes(300, 5000, -1, -1);
  pad.Pad_Drag(100, 170);
  EXPECT_TRUE(sent.empty());
}

TEST_F(PadDrag, DescriptionsAndWheelLimits) {
  EXPECT_EQ(pad.Get_ParDescription(-1), "NONE");
  EXPECT_EQ(pad.Get_ParDescription(287), "NONE");
  EXPECT_EQ(pad.Get_ParDescription(0), "Osc 1 Level");
  // Negative rows pass through unchanged, while a row past the table becomes -1.
  EXPECT_EQ(pad.Get_GenPar_Inx(-5), -5);
  EXPECT_EQ(pad.Get_GenPar_Inx(287), -1);
  EXPECT_EQ(pad.Get_GenPar_Inx(0), 43);
  // The wheel can step below row 0 to -1, which means unassigned; upward it stops at 266, and a
  // row already beyond that is pulled back to it.
  EXPECT_EQ(pad.WheelRow(0, -120), -1);
  EXPECT_EQ(pad.WheelRow(-1, -120), -1);
  EXPECT_EQ(pad.WheelRow(266, 120), 266);
  EXPECT_EQ(pad.WheelRow(5000, 120), 266);
  EXPECT_EQ(pad.WheelPreset(0, -1), -1);
  EXPECT_EQ(pad.WheelPreset(6, 1), 6);
  EXPECT_EQ(pad.WheelPreset(3, 1), 4);
}

} // namespace
