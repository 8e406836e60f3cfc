// The envelope graph: geometry, hit test, and drags down to the NRPN bytes.
#include "core/midi/TransportFixture.h"

#include "core/editor/EnvelopeModel.h"
#include "core/midi/ModuleNew.h"

using namespace vez3;

namespace {

// The model as the editor sets it up, counting its repaints.
class Graph : public EnvelopeModel {
public:
  int paints = 0, flatPaints = 0, redraws = 0;
  // The paint hooks only count, so the tests can tell that a repaint was asked for without drawing
  // anything.
  void PaintMeP() override { ++paints; }
  void PaintMe() override { ++flatPaints; }
  void reDraw(bool) override { ++redraws; }
};

// The four parameter numbers of the group go to both initialisers, and the drag tests later expect
// these same numbers in the outgoing messages.
void Open(Graph &g, int group) {
  g.Initialize(10, 10, 200, 58, 3, true, true);
  auto p = EnvelopeParams::Stages(group);
  g.InitializePar(p[0], p[1], p[2], p[3]);
  g.InitializeNR(p[0], p[1], p[2], p[3]);
}

// A handle's centre in canvas pixels at zoom 1.
int Cx(const Graph &g, int i) { return static_cast<int>(g.XX[i] + g.Eleft); }
int Cy(const Graph &g, int i) { return static_cast<int>(g.YY[i] + g.ETop); }

// Runs a drag through the whole loop: the graph sends a parameter change, the edit buffer takes
// it, and the view callback sets the value back on the graph. The graph's values after a drag
// therefore prove the round trip, and `sent` holds the bytes that went out.
class EnvelopeDrag : public fixture::TransportTest {
protected:
  Graph graph; // the amplifier envelope: 139, 143, 147, 151

  void SetUp() override {
    TransportTest::SetUp();
    Declaration_Module::services().SendParamChange = &ModuleNew::SendParamChange;
    // The edit buffer shows every envelope change back on its graph.
    editorViews().EnvelopeSetValue = [this](int group, int stage, std::int64_t v) {
      // Only group 6 belongs to this graph; changes of other envelopes must not move its points.
      if (group == 6) graph.SetValue(stage, v);
    };
    Open(graph, 6);
    graph.SetValueS(64, 64, 64, 64);
    // Starts each test with an empty record, so the comparisons see nothing from the setup.
    sent.clear();
  }
  void TearDown() override {
    // The callback captures this fixture, so it must not stay installed once the test object is
    // gone.
    ResetEditorViews();
    TransportTest::TearDown();
  }
  // Builds the four control changes of one NRPN on the first channel: number high and low, then
  // value high and low, each in 7 bits. Number 139 with value 67 gives 1, 11, 0, 67.
  static std::vector<Bytes> Nrpn(int number, int value) {
    return {{0xB0, 0x63, static_cast<std::uint8_t>(number / 128)},
            {0xB0, 0x62, static_cast<std::uint8_t>(number % 128)},
            {0xB0, 0x06, static_cast<std::uint8_t>(value / 128)},
            {0xB0, 0x26, static_cast<std::uint8_t>(value % 128)}};
  }
  // Keeps the order of the parts, so comparing with the result also checks which parameter was
  // sent first.
  static std::vector<Bytes> Join(std::initializer_list<std::vector<Bytes>> parts) {
    std::vector<Bytes> all;
    for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
};

} // namespace

TEST(EnvelopeParams, GroupsStagesAndOffsets) {
  // The groups are interleaved: a group's stages lie 4 apart, and 138 to 141 are the first stages
  // of groups 7, 6, 8 and 9.
  EXPECT_EQ(EnvelopeParams::Stages(6), (std::array<int, 4>{139, 143, 147, 151}));
  EXPECT_EQ(EnvelopeParams::Stages(7), (std::array<int, 4>{138, 142, 146, 150}));
  EXPECT_EQ(EnvelopeParams::Stages(8), (std::array<int, 4>{140, 144, 148, 152}));
  EXPECT_EQ(EnvelopeParams::Stages(9), (std::array<int, 4>{141, 145, 149, 153}));
  EXPECT_EQ(EnvelopeParams::Stages(5), (std::array<int, 4>{0, 0, 0, 0}));
  // The reverse lookup repeats every 4 numbers from 138, so 151, 13 places on, falls to group 6
  // like 139. Numbers outside 138 to 153 give 0.
  EXPECT_EQ(EnvelopeParams::GroupOf(138), 7);
  EXPECT_EQ(EnvelopeParams::GroupOf(151), 6);
  EXPECT_EQ(EnvelopeParams::GroupOf(153), 9);
  EXPECT_EQ(EnvelopeParams::GroupOf(154), 0);
  EXPECT_EQ(EnvelopeParams::GroupOf(137), 0);
}

TEST(EnvelopeGeometry, PointsFollowTheValues) {
  struct Case {
    int a, d, s, r;
    std::array<std::int64_t, 5> xx, yy;
  };
  const Case cases[] = {
      {127, 127, 127, 127, {0, 52, 104, 136, 188}, {55, 2, 2, 2, 55}},
      {0, 0, 0, 0, {0, 0, 0, 32, 32}, {55, 2, 55, 55, 55}},
      {64, 10, 64, 1, {0, 26, 30, 62, 62}, {55, 2, 28, 28, 55}},
      {200, 0, 0, 0, {0, 81, 81, 113, 113}, {55, 2, 55, 55, 55}}, // stored unchecked
  };
  for (const Case &c : cases) {
    Graph g;
    Open(g, 7);
    // Each time value adds its scaled width, 52 pixels for 127, and the sustain stretch between
    // points 2 and 3 is a fixed 32. For 64, 10, 64, 1 the points fall at 26, 30, 62 and 62. Y runs
    // downward, from 2 at level 127 to 55 at level 0.
    g.SetValueS(c.a, c.d, c.s, c.r);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(g.XX[i], c.xx[i]) << c.a << "/" << c.d << " point " << i;
      EXPECT_EQ(g.YY[i], c.yy[i]) << c.s << " point " << i;
    }
  }
}

TEST(EnvelopeGeometry, RejectedValuesAndRepaints) {
  Graph g;
  Open(g, 7);
  EXPECT_FLOAT_EQ(g.Scale, 52.0f / 127.0f);
  g.SetValueS(10, 20, 30, 40);
  const int before = g.paints;
  g.SetValue(2, 200); // out of range: kept, but repainted
  EXPECT_EQ(g.ValueY[2], 30);
  g.SetValue(2, -1);
  EXPECT_EQ(g.ValueY[2], 30);
  g.SetValue(9, 5); // no such stage
  // All three calls count, even the one naming a stage that does not exist.
  EXPECT_EQ(g.paints, before + 3);
  EXPECT_EQ(g.redraws, before + 3);
  g.SetValueX(0, 50);
  // Point 0 is the fixed start of the curve, so its value cannot be set.
  EXPECT_EQ(g.ValueX[0], 0);
  EXPECT_EQ(g.XX[0], 0);
  g.SetValue(2, 127);
  EXPECT_EQ(g.ValueY[3], 127); // point 3 follows the sustain level
  EXPECT_EQ(g.ValueY[1], 127);
  g.SetValueX(1, INT64_MAX); // far beyond any pixel, yet defined
  EXPECT_GT(g.XX[4], 1000);
}

TEST(EnvelopeGeometry, HitBoxesAreSixPixelsWideStrictlyAndScaleWithZoom) {
  Graph g;
  Open(g, 7);
  g.SetValueS(40, 40, 64, 40);
  const int x = Cx(g, 2), y = Cy(g, 2);
  struct Case {
    int dx, dy, hit;
  };
  const Case cases[] = {{0, 0, 2}, {5, 0, 2},  {-5, 0, 2}, {0, 5, 2}, {5, -5, 2},
                        {6, 0, -1}, {-6, 0, -1}, {0, 6, -1}, {0, -6, -1}};
  for (const Case &c : cases) EXPECT_EQ(g.HitTest(x + c.dx, y + c.dy), c.hit) << c.dx << "," << c.dy;
  EXPECT_EQ(g.HitTest(Cx(g, 0), Cy(g, 0)), -1); // the start has no handle
  EXPECT_EQ(g.HitTest(Cx(g, 3), Cy(g, 3)), -1); // nor the end of the sustain stretch

  g.ScaleWN = 2.0f;
  // Zoom 2 doubles both the centre and the reach of the box: 11 pixels off still hits, 12 does
  // not.
  EXPECT_EQ(g.HitTest(2 * x + 11, 2 * y), 2);
  EXPECT_EQ(g.HitTest(2 * x + 12, 2 * y), -1);
  EXPECT_EQ(g.HitTest(x, y), -1);
}

TEST(EnvelopeGeometry, OverlappingHandlesGoToTheFirstPoint) {
  Graph g;
  Open(g, 7);
  // Decay 0 puts point 2 at the same x as the peak, and sustain 127 at the same height.
  g.SetValueS(30, 0, 127, 40); // points 1 and 2 on each other
  EXPECT_TRUE(g.PressAt(Cx(g, 1), Cy(g, 1)));
  EXPECT_EQ(g.DownIndex, 1);
  g.ReleaseAt(0, 0);
  // Release 0 and sustain 0 put both points on the baseline at the same x.
  g.SetValueS(30, 40, 0, 0); // points 3 and 4 on each other; 3 has no handle
  EXPECT_TRUE(g.PressAt(Cx(g, 4), Cy(g, 4)));
  EXPECT_EQ(g.DownIndex, 4);
  g.ReleaseAt(0, 0);
  EXPECT_FALSE(g.PressAt(0, 0));
  EXPECT_FALSE(g.Down);
  EXPECT_FALSE(g.DragOn);
}

TEST_F(EnvelopeDrag, AttackDragSendsEachStepAndStopsAtTheLimits) {
  const int x = Cx(graph, 1), y = Cy(graph, 1);
  ASSERT_TRUE(graph.PressAt(x, y));
  EXPECT_TRUE(sent.empty()); // nothing at the press
  graph.DragTo(x + 3, y - 20); // attack has no level to drag
  // A drag changes the value by 1 per pixel, 64 + 3 = 67, although one step is drawn less than
  // half a pixel wide. The upward movement is ignored.
  EXPECT_EQ(sent, Nrpn(139, 67));
  EXPECT_EQ(Edit(139), 67);
  EXPECT_EQ(graph.ValueX[1], 67); // moved by the edit buffer's callback
  EXPECT_EQ(graph.ValueY[1], 127);
  sent.clear();
  graph.DragTo(x + 500, y);
  graph.DragTo(x + 600, y); // already at the limit: nothing more
  EXPECT_EQ(sent, Nrpn(139, 127));
  sent.clear();
  graph.DragTo(x - 500, y);
  EXPECT_EQ(sent, Nrpn(139, 0));
  EXPECT_EQ(graph.ValueText(), "0 , 127");
  graph.ReleaseAt(x - 500, y);
  EXPECT_FALSE(graph.Down);
  EXPECT_EQ(Edit(139), 0);
}

TEST_F(EnvelopeDrag, DiagonalStepSendsDecayThenSustain) {
  const int x = Cx(graph, 2), y = Cy(graph, 2);
  ASSERT_TRUE(graph.PressAt(x, y));
  graph.DragTo(x + 4, y - 6); // right and up
  // Four pixels right make decay 64 + 4 = 68 and six up make sustain 64 + 6 = 70, with decay sent
  // first.
  EXPECT_EQ(sent, Join({Nrpn(143, 68), Nrpn(147, 70)}));
  sent.clear();
  graph.DragTo(x + 4, y + 70); // straight down: sustain only, held at 0
  // From y - 6 to y + 70 is 76 pixels down, and 70 - 76 is held at 0. The x did not change, so no
  // decay message goes out.
  EXPECT_EQ(sent, Nrpn(147, 0));
  EXPECT_EQ(graph.ValueY[3], 0);
  EXPECT_EQ(Edit(143), 68);
  EXPECT_EQ(Edit(147), 0);
}

TEST_F(EnvelopeDrag, SustainStillMovesWithDecayHeldAtItsLimit) {
  graph.SetValueS(64, 127, 64, 64);
  const int x = Cx(graph, 2), y = Cy(graph, 2);
  ASSERT_TRUE(graph.PressAt(x, y));
  graph.DragTo(x + 40, y - 10);
  // Decay is already 127 and cannot grow, but that must not stop the vertical part: 64 + 10 = 74.
  EXPECT_EQ(sent, Nrpn(147, 74));
  sent.clear();
  graph.DragTo(x + 50, y - 200);
  EXPECT_EQ(sent, Nrpn(147, 127));
}

TEST_F(EnvelopeDrag, PureVerticalDragAndStillClickSendNoDecay) {
  const int x = Cx(graph, 2), y = Cy(graph, 2);
  ASSERT_TRUE(graph.PressAt(x, y));
  graph.DragTo(x, y);
  EXPECT_TRUE(sent.empty());
  graph.DragTo(x, y - 1);
  EXPECT_EQ(sent, Nrpn(147, 65));
  graph.ReleaseAt(x, y - 1);

  sent.clear();
  ASSERT_TRUE(graph.PressAt(Cx(graph, 4), Cy(graph, 4)));
  const int paints = graph.paints;
  graph.ReleaseAt(Cx(graph, 4), Cy(graph, 4));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(graph.paints, paints + 1); // the release still repaints
  EXPECT_FALSE(graph.Down);
}

TEST_F(EnvelopeDrag, FirstStepOfADragIsNeverLost) {
  // The first drag ends at mouse (x1, y1).
  const int x = Cx(graph, 2), y = Cy(graph, 2);
  ASSERT_TRUE(graph.PressAt(x, y));
  const int x1 = x + 10, y1 = y - 10;
  graph.DragTo(x1, y1);
  graph.ReleaseAt(x1, y1);
  // The next press takes the release handle; its first step lands on x1.
  sent.clear();
  const int rx = Cx(graph, 4), ry = Cy(graph, 4);
  ASSERT_TRUE(graph.PressAt(rx, ry));
  // If the handle stood at x1 there would be no movement to send, and the check below would prove
  // nothing.
  ASSERT_NE(rx, x1);
  // This is the very position where the previous drag ended. A step skipped because the mouse
  // seems not to have moved since then would lose this change.
  graph.DragTo(x1, y1);
  EXPECT_EQ(sent, Nrpn(151, 64 + (x1 - rx)));
}

TEST_F(EnvelopeDrag, NothingLeavesWhileReceivedDataIsShown) {
  Declarations::GONOT = true;
  const int x = Cx(graph, 4), y = Cy(graph, 4);
  ASSERT_TRUE(graph.PressAt(x, y));
  graph.DragTo(x + 5, y);
  EXPECT_TRUE(sent.empty());
  // The flag holds back only the outgoing bytes; the edit buffer and the graph still take 64 + 5 =
  // 69.
  EXPECT_EQ(Edit(151), 69);
  EXPECT_EQ(graph.ValueX[4], 69);
}

TEST_F(EnvelopeDrag, ValueTextShowsTheHeldPointOnABaselineOfAtLeast15) {
  graph.SetValueS(64, 64, 127, 64);
  ASSERT_TRUE(graph.PressAt(Cx(graph, 2), Cy(graph, 2)));
  EXPECT_EQ(graph.ValueText(), "64 , 127");
  // At level 127 the point lies at y 2, so the baseline is held at 15.
  EXPECT_EQ(graph.ValueTextBaseline(), 15);
  graph.ReleaseAt(0, 0);
  graph.SetValueS(64, 64, 10, 64);
  ASSERT_TRUE(graph.PressAt(Cx(graph, 4), Cy(graph, 4)));
  EXPECT_EQ(graph.ValueText(), "64 , 0");
  // The release point ends at level 0, whose y of 55 is already below the limit and is used as it
  // is.
  EXPECT_EQ(graph.ValueTextBaseline(), 55);
}
