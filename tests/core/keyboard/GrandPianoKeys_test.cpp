#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "core/keyboard/GrandPianoKeys.h"

using namespace vez3;
namespace GK = vez3::GrandPianoKeys;

namespace {

TEST(PianoZone, FindsTheKeyUnderAPoint) {
  struct Case {
    int x, y, key;
  } cases[] = {
      {12, 62, 1}, {12, 63, 0}, {10, 5, 1},  {9, 5, 0},    {31, 5, 2},   {32, 5, 3},
      {42, 5, 3},  {43, 5, 4},  {0, 95, 0},  {17, 95, 0},  {18, 95, 2},  {125, 95, 11},
      {126, 5, 12}, {809, 5, 76}, {104, 0, 10}, {114, 62, 10}, {115, 62, 11}, {-1, 5, -1},
  };
  for (const Case &c : cases) EXPECT_EQ(GK::PianoZone(c.x, c.y), c.key) << c.x << "," << c.y;
  // Every white key's zone lies over its own column, every black key left of 126.
  for (int key = 0; key < 128; ++key) {
    const int probeY = GK::IsBlack(GK::kIndex(key)) ? 5 : 80;
    EXPECT_EQ(GK::PianoZone(GK::kLeft(key) + 2, probeY), key) << key;
  }
}

// A piano 810 pixels wide recording its events and drawings in one log.
class Piano : public ::testing::Test {
protected:
  GK::Gesture g;
  std::vector<std::string> log;
  void SetUp() override {
    g.Key_ON = [this](int k) { log.push_back("on " + std::to_string(k)); };
    g.Key_OFF = [this](int k) { log.push_back("off " + std::to_string(k)); };
    g.DrawKey = [this](int k, bool down, bool refresh) {
      log.push_back(std::string(down ? "dn " : "up ") + std::to_string(k) + (refresh ? " r" : ""));
    };
    g.reDraw = [this] { log.push_back("redraw"); };
  }
};

TEST_F(Piano, AGlissandoStrikesEachNewKeyAndTheReleaseEndsThemAll) {
  EXPECT_TRUE(g.MouseDown(5, 80, 810));     // C
  g.MouseDrag(5, 70, 810);                 // same x: ignored
  g.MouseDrag(20, 80, 810);                // D
  g.MouseDrag(40, 80, 810);                // E
  g.MouseDrag(20, 80, 810);                // back onto D: struck again
  g.MouseDrag(2000, 80, 810);              // outside: ignored
  g.MouseUp();
  EXPECT_EQ(log, (std::vector<std::string>{"on 0", "dn 0 r", "on 2", "dn 2 r", "on 4", "dn 4 r", "on 2", "dn 2 r",
                                           "up 0", "off 0", "up 2", "off 2", "up 4", "off 4", "redraw"}));
  EXPECT_EQ(g.xqx, -1);
}

TEST_F(Piano, PressesOutsideOrOnTheLastKeyShownStrikeNothing) {
  EXPECT_FALSE(g.MouseDown(-1, 5, 810));
  EXPECT_FALSE(g.MouseDown(810, 5, 810));
  EXPECT_FALSE(g.MouseDown(5, 96, 810));
  EXPECT_FALSE(g.MouseDown(2030, 5, 2100)); // key 193: beyond 127
  EXPECT_TRUE(log.empty());
  g.PaintKeyDN(40, true); // a mirrored note
  log.clear();
  const int x = GK::kLeft(40) + 2;
  EXPECT_TRUE(g.MouseDown(x, 80, 810)); // accepted, nothing struck
  EXPECT_TRUE(log.empty());
  g.MouseUp(); // the mirrored key is released and reported too
  EXPECT_EQ(log, (std::vector<std::string>{"up 40", "off 40", "redraw"}));
}

TEST_F(Piano, DragsAreIgnoredWithoutDragMeAndKeysAbove127AreNeverDrawn) {
  g.DragMe = false;
  EXPECT_TRUE(g.MouseDown(5, 80, 810));
  g.MouseDrag(40, 80, 810);
  g.PaintKeyDN(128, true);
  g.PaintKeyUP(200, true);
  EXPECT_EQ(log, (std::vector<std::string>{"on 0", "dn 0 r"}));
}

TEST(Wheel, DragMapsHeightToValueAtBothEnds) {
  for (int kind : {30, 31}) {
    WheelValue w;
    w.CntType = kind;
    w.Open(90, 14);
    EXPECT_EQ(w.Value, kind == 31 ? 64 : 0);
    EXPECT_EQ(w.mValue, kind == 31 ? 64 : -99);
    EXPECT_FLOAT_EQ(w.Range, 127.0f / 76.0f);
    EXPECT_TRUE(w.Drag(0));
    EXPECT_EQ(w.Value, 127);
    EXPECT_FALSE(w.Drag(10)); // still 127: no change, no event
    EXPECT_TRUE(w.Drag(11));
    EXPECT_EQ(w.Value, 127 - 1); // floor(1 * 1.67)
    // The lowest pixel of the travel: Min, or Min + 1 where single precision
    // leaves the product just under the span.
    w.Drag(10 + 76);
    EXPECT_EQ(w.Value, std::floor(76 * static_cast<double>(w.Range)) < 127 ? 1 : 0);
    w.Drag(10 + 77);
    EXPECT_EQ(w.Value, 0);
    EXPECT_TRUE(w.Drag(500) == false && w.Value == 0);
    EXPECT_DOUBLE_EQ(w.ThumbTop(), 127 / static_cast<double>(w.Range));
  }
}

TEST(Wheel, SetValueRedrawsOnlyNewValuesAndAnEmptyTravelNeverDivides) {
  WheelValue w;
  w.CntType = 31;
  w.Open(90, 14);
  EXPECT_FALSE(w.SetValue(64)); // already shown
  EXPECT_TRUE(w.SetValue(10));
  EXPECT_FALSE(w.SetValue(-3)); // kept, not drawn
  EXPECT_EQ(w.Value, -3);
  EXPECT_EQ(w.mValue, 10);
  WheelValue flat;
  flat.Open(14, 14);
  EXPECT_EQ(flat.Range, 0.0f);
  EXPECT_TRUE(flat.Drag(50));
  EXPECT_EQ(flat.Value, 127);
  EXPECT_EQ(flat.ThumbTop(), 0.0);
}

} // namespace
