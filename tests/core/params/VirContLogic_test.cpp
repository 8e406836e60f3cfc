// The parameter object's value rules and gestures, without pictures.
#include <gtest/gtest.h>

#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/params/Catalogue.h"
#include "core/params/ValueTexts.h"
#include "core/params/VirContLogic.h"

#include <vector>

using namespace vez3;

namespace {

// One recorded call to SendParamChange, without its final bool. Kind 1 carries a value change and
// kind 99 a menu request. The defaulted comparison lets a whole vector of calls be checked at
// once, order included.
struct Sent {
    std::int64_t kind, offset, id, nrpn, value;
    bool operator==(const Sent &) const = default;
};

// Records what the parameter sender is asked to do. Like the real edit
// buffer, it shows a sent value on the object at once (setValue without sending).
class VirContTest : public ::testing::Test {
protected:
    std::vector<Sent> sent;
    VirContLogic obj;
    // When false, a sent value is recorded but not shown on obj, so the object keeps the value it
    // had before the gesture.
    bool display = true;
    // prefWheel -1 reverses the wheel. prefStyle chooses how knobs drag: 0 circular, 1 vertical, 2
    // vertical and horizontal together.
    int prefWheel = 1, prefStyle = 1;

    void SetUp() override {
        Declaration_Module::Reset();
        Declaration_Module::services().SendParamChange =
            [this](std::int64_t kind, std::int64_t offset, std::int64_t id, std::int64_t nrpn,
                   std::int64_t value, bool) {
                // Recorded before it is shown. The echo below passes false to setValue, because
                // sending again from here would re-enter this callback without end.
                sent.push_back({kind, offset, id, nrpn, value});
                if (display && kind == 1)
                    obj.setValue(static_cast<int>(value), false);
            };
        // The reader looks at the members when it is called, so a test can assign prefStyle or
        // prefWheel after SetUp and still have it take effect.
        VirContRules::SetPrefReader([this](int i) { return i == 0 ? prefWheel : prefStyle; });
    }
    // Both callbacks capture this fixture, so they must be removed before it is destroyed.
    void TearDown() override {
        Declaration_Module::Reset();
        VirContRules::SetPrefReader({});
    }

    // A control of the given kind and range at offset 10 (NRPN 110), shown at value.
    void Make(int kind, int min, int max, int value, int width = 80, int height = 80) {
        // The 16 passed as top becomes Top 0, as InitializeMe takes 16 off, so the control's
        // rectangle starts at 0, 0.
        obj.InitializeMe(10, 4, "CAP", 0, 16, width, height, min, max, kind, 0, 110);
        obj.setValue(value, false);
        // Empties the record, so a test that calls Make several times sees only what the latest
        // gestures sent.
        sent.clear();
    }
    // The values sent, kind 1 only.
    std::vector<std::int64_t> Values() const {
        std::vector<std::int64_t> v;
        for (const Sent &s : sent)
            if (s.kind == 1) v.push_back(s.value);
        return v;
    }
    using V = std::vector<std::int64_t>;
};

TEST_F(VirContTest, DefinitionsPlaceTheControlAndCopyTheSource) {
    obj.InitializeMe(52, 4, "CUTOFF", 30, 66, 80, 100, 0, 255, CntKind::Knob, 0, 52);
    // InitializeMe stores the given top less 16: 66 becomes 50. InitializeVir below takes its 66
    // unchanged, so the two must not be given the same kind of coordinate.
    EXPECT_EQ(obj.Top, 50);
    EXPECT_EQ(obj.mTop, 50.f);
    EXPECT_EQ(obj.Range, 255);
    EXPECT_TRUE(obj.Visible);

    VirContLogic copy;
    copy.InitializeVir(obj, 18, 5, 66, 60, 70);
    EXPECT_EQ(copy.Top, 66);
    EXPECT_EQ(copy.mTop, 66.f);
    EXPECT_EQ(copy.Group, 18);
    EXPECT_EQ(copy.xIndex, 52);
    EXPECT_EQ(copy.Caption, "CUTOFF");
    EXPECT_EQ(copy.NRPN, 52);
    EXPECT_EQ(copy.Max, 255);
    EXPECT_EQ(copy.Range, 255);

    VirContLogic reserved;
    reserved.Reserved(321, 100, "Name Char 1", 20, 127);
    EXPECT_EQ(reserved.CntType, CntKind::None);
    EXPECT_FALSE(reserved.Visible);

    // ScaleMe returns to the definition's rectangle.
    obj.Left = 500;
    obj.Width = 3;
    obj.ScaleMe();
    EXPECT_EQ(obj.Left, 30);
    EXPECT_EQ(obj.Width, 80);
    EXPECT_EQ(obj.Top, 50);
}

TEST_F(VirContTest, SetValueLimitsTheValueButNamesTheValueGiven) {
    obj.InitializeMe(10, 4, "K", 0, 16, 80, 80, 0, 127, CntKind::Knob, 410, 110);
    obj.setValue(200, false);
    EXPECT_EQ(obj.xValue, 127);
    EXPECT_EQ(obj.KnobIndex, 54);
    // The caption is looked up with the 200 passed in, while xValue and the knob frame use the
    // limited 127.
    EXPECT_EQ(obj.xCaption, Zaz_2_Module::SndValDes(410, 200));
    obj.setValue(5, false);
    EXPECT_EQ(obj.xCaption, "4T");
    EXPECT_TRUE(sent.empty());

    // Sending repeats even an unchanged value, with the shown (limited) value.
    obj.setValue(127, true);
    obj.setValue(300, true);
    EXPECT_EQ(sent, (std::vector<Sent>{{1, 10, 410, 110, 127}, {1, 10, 410, 110, 127}}));

    // Min above Max keeps every value at Min.
    obj.changeMinMax(9, 3, 0);
    // 5 is below Min and above Max at once; the expected 9 means that the lower limit has the last
    // word.
    obj.setValue(5, false);
    EXPECT_EQ(obj.xValue, 9);
}

// This object never gets a range, so xValue stays 0, yet the full 37 must go out. The message also
// carries the offset 500 where other controls send their NRPN; the 4000 set here must not appear.
TEST_F(VirContTest, SequencerBytesSendTheUnlimitedValueUnderTheirOffset) {
    obj.xIndex = 500;
    obj.Group = ParGroup::SeqSteps;
    obj.NRPN = 4000;
    obj.Param = 3;
    obj.setValue(37, true);
    EXPECT_EQ(obj.xValue, 0);
    EXPECT_EQ(obj.xCaption, "");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Sent{1, 500, 3, 500, 37}));
}

// Only a control showing its minimum goes to the maximum; from anywhere else it goes to the
// minimum. With 0 to 2, showing 1 therefore gives 0, not 2.
TEST_F(VirContTest, ToggleValueSwitchesBetweenTheEnds) {
    struct Case { int min, max, shown; std::int64_t expect; };
    for (Case c : {Case{0, 1, 0, 1}, Case{0, 1, 1, 0}, Case{0, 2, 1, 0}, Case{0, 2, 0, 2}}) {
        Make(CntKind::LedH, c.min, c.max, c.shown);
        obj.ToggleValue();
        EXPECT_EQ(Values(), V{c.expect}) << c.max << " showing " << c.shown;
    }
}

TEST_F(VirContTest, ChangeMinMaxNarrowsTheShownValueWithoutSending) {
    Make(CntKind::Knob, 0, 127, 50);
    // The third argument replaces the text rule as well. 50 is cut to 10, the new top, so the knob
    // moves to its last frame, 54, and rule 410 names the 10 as "1".
    obj.changeMinMax(0, 10, 410);
    EXPECT_EQ(obj.xValue, 10);
    EXPECT_EQ(obj.KnobIndex, 54);
    EXPECT_EQ(obj.Range, 10);
    EXPECT_EQ(obj.xCaption, "1");
    EXPECT_TRUE(sent.empty());

    // A raised minimum lifts the shown value too.
    Make(CntKind::Knob, 0, 127, 2);
    obj.changeMinMax(5, 127, 0);
    EXPECT_EQ(obj.xValue, 5);
    EXPECT_EQ(obj.KnobIndex, 0);
}

// Frames run from 0 to 54 and depend on the distance from the minimum: 0 in -64 to 63 and 64 in 0
// to 127 both lie 64 above it and give frame 27. Equal or reversed limits give frame 0.
TEST(KnobFrame, FramesAtTheEndsAndTheMiddleInSinglePrecision) {
    struct Case { int min, max, v, frame; };
    const Case cases[] = {
        {0, 127, 0, 0},   {0, 127, 64, 27}, {0, 127, 127, 54}, {0, 10, 0, 0},
        {0, 10, 5, 27},   {0, 10, 10, 54},  {0, 255, 128, 27}, {-64, 63, 0, 27},
        {-64, 63, 63, 54},
        {0, 100, 53, 28}, // 29 in double precision
        {0, 1, 1, 54},    {5, 5, 5, 0},     {9, 3, 9, 0},      // no range: no division
    };
    for (const Case &c : cases) {
        VirContLogic k;
        k.InitializeMe(1, 1, "", 0, 16, 80, 80, c.min, c.max, CntKind::Knob, 0, 1);
        EXPECT_EQ(k.GetValueK(c.v), c.frame) << c.min << ".." << c.max << " at " << c.v;
    }
}

// In vertical style, with a range of 127, one pixel is one step: the press at y 50 showed 64, so y
// 40 gives 64 + 10 = 74 and y 45 gives 69.
TEST_F(VirContTest, VerticalDragsMeasureFromTheMouseDown) {
    Make(CntKind::Knob, 0, 127, 64);
    ASSERT_TRUE(obj.MouseDown(40, 50));
    obj.MouseDrag(40, 40);
    obj.MouseDrag(40, 45);
    obj.MouseDrag(40, 50);
    obj.MouseDrag(40, 50); // the value shown: nothing more
    EXPECT_EQ(Values(), (V{74, 69, 64}));
    obj.MouseUp(40, 50);
    EXPECT_FALSE(obj.DragOn);
    obj.MouseDrag(40, 0); // no drag without a mouse-down
    EXPECT_EQ(Values().size(), 3u);

    // Short ranges take 15 pixels a step; limits hold at the ends.
    Make(CntKind::Knob, 0, 7, 3);
    obj.MouseDown(40, 50);
    // 14 pixels up is still short of a step, and 15 make the first, 3 to 4. The move to -100 is
    // 150 pixels, ten steps, and stops at 7.
    obj.MouseDrag(40, 36);
    EXPECT_TRUE(sent.empty());
    obj.MouseDrag(40, 35);
    obj.MouseDrag(40, -100);
    EXPECT_EQ(Values(), (V{4, 7}));

    // Vertical and horizontal: right raises, down lowers.
    prefStyle = 2;
    Make(CntKind::Knob, 0, 127, 64);
    obj.MouseDown(40, 50);
    // 10 right and 10 down cancel out, so nothing is sent. The next point is 20 right and 5 down
    // from the press: 64 + 15 = 79.
    obj.MouseDrag(50, 60);
    EXPECT_TRUE(sent.empty());
    obj.MouseDrag(60, 55);
    EXPECT_EQ(Values(), V{79});

    // The rotary selector drags vertically in every style.
    Make(CntKind::Rotary, 0, 4, 2, 82, 90);
    ASSERT_TRUE(obj.MouseDown(40, 40));
    obj.MouseDrag(45, 10);
    EXPECT_EQ(Values(), V{4});
}

// Angles start at the bottom and grow clockwise, so left is 90, top 180 and right 270 degrees. The
// value rises by 19 or 20 for each 45 degrees between lower left and right: 4, 24, 43, 63, 83,
// 102. Just left of the bottom gives 0, just right of it 127, and the exact centre 0.
TEST_F(VirContTest, CircularAnglesAtTheCompassPoints) {
    Make(CntKind::Knob, 0, 127, 0);
    struct Case { int x, y, value; };
    for (Case c : {Case{40, 70, 0}, Case{10, 40, 24}, Case{40, 10, 63}, Case{70, 40, 102},
                   Case{45, 75, 127}, Case{40, 40, 0}, Case{35, 75, 0}, Case{10, 70, 4},
                   Case{10, 10, 43}, Case{70, 10, 83}})
        EXPECT_EQ(obj.KnobImg_Turn(c.x, c.y, 40), c.value) << c.x << "," << c.y;
    EXPECT_NEAR(VirContRules::MouseAngle(10, 70, 40), 45.0, 1e-3);
    EXPECT_NEAR(VirContRules::MouseAngle(70, 70, 40), 315.0, 1e-3);
}

TEST_F(VirContTest, CircularDragNeverJumpsAcrossTheGap) {
    prefStyle = 0;
    Make(CntKind::Knob, 0, 127, 127);
    // The press alone sends nothing. While the knob shows 127, a point worth about 22 is ignored;
    // 70, 40 then brings it down to 102, and from there 10, 40 is accepted as 24.
    obj.MouseDown(70, 40);
    obj.MouseDrag(10, 45); // lower half, about 22: stays at the maximum
    EXPECT_TRUE(sent.empty());
    obj.MouseDrag(70, 40); // back through the upper half
    obj.MouseDrag(10, 40);
    EXPECT_EQ(Values(), (V{102, 24}));

    Make(CntKind::Knob, 0, 127, 0);
    obj.MouseDown(40, 70);
    // This point is worth 102, which from 0 would be a leap over the gap at the bottom.
    obj.MouseDrag(70, 40); // upper half from the minimum
    EXPECT_TRUE(sent.empty());

    // A knob whose value a program load changed follows from the value shown,
    // not from the minimum it last asked for.
    Make(CntKind::Knob, 0, 127, 100);
    // The previous drag on this same object was never released, so a limit remembered from it
    // would still be in force here and block the 102.
    obj.MouseDown(40, 10);
    obj.MouseDrag(70, 40);
    EXPECT_EQ(Values(), V{102});
}

// With so few values, a press steps to the next one and wraps from the maximum to the minimum: 1,
// 2, 0, 1. MouseDown returns false because no drag follows.
TEST_F(VirContTest, ClickKnobsDecideByTheValueShown) {
    Make(CntKind::Knob, 0, 2, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(obj.MouseDown(40, 40));
    EXPECT_EQ(Values(), (V{1, 2, 0, 1}));

    // A 0-1 knob clicked on to 1, then set back to 0 by a program load:
    // the next click acts on the 0 shown.
    Make(CntKind::Knob, 0, 1, 0);
    obj.MouseDown(40, 40);
    obj.setValue(0, false);
    sent.clear();
    obj.MouseDown(40, 40);
    EXPECT_EQ(Values(), V{1});
}

TEST_F(VirContTest, RotarySelectorClicks) {
    // value is the position the click selects, or -1 where it selects none; drags is the expected
    // result of MouseDown. The rows in pairs, such as x 35 and 36 or 51 and 52, pin the borders
    // between neighbouring positions.
    struct Case { int x, y; std::int64_t value; bool drags; };
    const Case cases[] = {
        {40, 10, 2, false}, {70, 30, 4, false}, {10, 30, 0, true}, {40, 30, -1, true},
        {9, 0, 0, false},   {10, 0, 1, false},  {35, 22, 1, false}, {36, 22, 2, false},
        {51, 5, 2, false},  {52, 5, 3, false},  {67, 5, 3, false},  {68, 5, 4, false},
        {17, 23, -1, true}, {65, 23, -1, true}, {66, 23, 4, false},
    };
    for (const Case &c : cases) {
        Make(CntKind::Rotary, 0, 4, 1, 82, 90);
        // Ends a drag that the preceding row may have started, so that DragOn below reflects this
        // row's press alone.
        obj.MouseUp(0, 100);
        display = false; // every click starts from 1
        EXPECT_EQ(obj.MouseDown(c.x, c.y), c.drags) << c.x << "," << c.y;
        EXPECT_EQ(obj.DragOn, c.drags);
        // Selecting 1 sends nothing, since 1 is already shown.
        const V expect = (c.value < 0 || c.value == 1) ? V{} : V{c.value};
        EXPECT_EQ(Values(), expect) << c.x << "," << c.y;
        display = true;
    }
}

// A press only arms the box; the release acts, and only if both lie on its upper part, where y 19
// still counts and 20 does not. A 0 to 1 box toggles, while a longer range sends kind 99 with its
// Max, here 171, as the value.
TEST_F(VirContTest, ValueBoxesToggleOrAskForTheMenuOnRelease) {
    Make(CntKind::Label, 0, 1, 0, 100, 40);
    EXPECT_TRUE(obj.MouseDown(50, 10));
    EXPECT_TRUE(sent.empty());
    obj.MouseUp(50, 19);
    EXPECT_EQ(Values(), V{1});
    EXPECT_FALSE(obj.DownOn);

    Make(CntKind::Label, 0, 171, 3, 100, 40);
    obj.MouseDown(50, 10);
    obj.MouseUp(50, 10);
    EXPECT_EQ(sent, (std::vector<Sent>{{99, 10, 0, 110, 171}}));

    sent.clear();
    obj.MouseDown(50, 10);
    obj.MouseUp(50, 25); // released below the box
    EXPECT_FALSE(obj.MouseDown(50, 20));
    obj.MouseUp(50, 5); // pressed below the box
    EXPECT_TRUE(sent.empty());
}

// An expect of -1 means nothing is sent. LedH reacts left of x 25. LedV reacts less than 10 pixels
// from the middle of its width: 21 to 39 at width 60, but 21 to 40 at width 61, whose middle is
// 30.5. ABM has two fields, x 20 to 40 for value 1 and 64 to 84 for value 2, both above y 15;
// clicking the field already shown returns to 0.
TEST_F(VirContTest, LedAndSwitchClicksDecideByPositionAndValueShown) {
    struct Case { int kind, max, width, shown, x, y; std::int64_t expect; };
    const Case cases[] = {
        {CntKind::LedH, 1, 100, 0, 10, 10, 1},  {CntKind::LedH, 1, 100, 1, 24, 10, 0},
        {CntKind::LedH, 1, 100, 0, 25, 10, -1}, {CntKind::LedH, 3, 100, 2, 0, 10, 0},
        {CntKind::LedH, 3, 100, 0, 0, 10, 3},
        {CntKind::LedV, 1, 60, 0, 20, 5, -1},   {CntKind::LedV, 1, 60, 0, 21, 5, 1},
        {CntKind::LedV, 1, 60, 1, 39, 5, 0},    {CntKind::LedV, 1, 60, 0, 40, 5, -1},
        {CntKind::LedV, 1, 61, 0, 40, 5, 1},    {CntKind::LedV, 1, 61, 0, 20, 5, -1},
        {CntKind::ABM, 2, 100, 0, 20, 5, 1},    {CntKind::ABM, 2, 100, 1, 40, 14, 0},
        {CntKind::ABM, 2, 100, 2, 30, 0, 1},    {CntKind::ABM, 2, 100, 0, 64, 5, 2},
        {CntKind::ABM, 2, 100, 1, 84, 5, 2},    {CntKind::ABM, 2, 100, 2, 70, 5, 0},
        {CntKind::ABM, 2, 100, 0, 19, 5, -1},   {CntKind::ABM, 2, 100, 0, 30, 15, -1},
        {CntKind::ABM, 2, 100, 0, 85, 5, -1},   {CntKind::ABM, 2, 100, 0, 50, 5, -1},
        {CntKind::Toggle, 1, 100, 0, 50, 50, 1}, {CntKind::Toggle, 1, 100, 1, 0, 0, 0},
        {CntKind::Split, 5, 100, 0, 10, 5, -1},
    };
    for (const Case &c : cases) {
        Make(c.kind, 0, c.max, c.shown, c.width, 40);
        EXPECT_FALSE(obj.MouseDown(c.x, c.y));
        EXPECT_EQ(Values(), c.expect < 0 ? V{} : V{c.expect})
            << "kind " << c.kind << " showing " << c.shown << " at " << c.x << "," << c.y;
    }
}

// Only the sign of the movement counts, so 360 moves one step just as 1 does, and 0 moves none.
// With prefWheel -1 the direction turns: 360 takes 64 down to 63.
TEST_F(VirContTest, WheelStepsOncePerEventWithinTheRange) {
    Make(CntKind::LedH, 0, 1, 0);
    EXPECT_FALSE(obj.MouseWheel(120));
    EXPECT_FALSE(obj.MouseWheel(1));  // at the top: nothing
    EXPECT_FALSE(obj.MouseWheel(0));
    EXPECT_FALSE(obj.MouseWheel(-3));
    EXPECT_FALSE(obj.MouseWheel(-1)); // at the bottom: nothing
    EXPECT_EQ(Values(), (V{1, 0}));

    prefWheel = -1;
    Make(CntKind::Knob, 0, 127, 64);
    obj.MouseWheel(360);
    obj.MouseWheel(-1);
    obj.MouseWheel(-1);
    EXPECT_EQ(Values(), (V{63, 64, 65}));
}

TEST_F(VirContTest, SlidersDragAndSurviveASpanWithoutRange) {
    Make(CntKind::Slider, 0, 127, 0, 20, 92);
    // For a slider, Range is the value change per pixel, not Max minus Min. The 31-pixel thumb
    // leaves 61 of the 92 pixels, and 127 / 61 is 2 in whole numbers.
    EXPECT_EQ(obj.Range, 2);
    EXPECT_EQ(obj.THUMBSize, 31);
    EXPECT_TRUE(obj.MouseDown(10, 40)); // the drag must follow
    obj.MouseDrag(10, 76);              // 127 - trunc(76 - 15.5) x 2
    EXPECT_EQ(Values(), V{7});

    Make(CntKind::Slider, 0, 60, 30, 20, 92);
    // 60 values over 61 pixels come to 0 in whole numbers, so the thumb position cannot be found
    // by dividing by Range; it stays at 1, also after the limits change.
    EXPECT_EQ(obj.Range, 0);
    EXPECT_EQ(obj.ThumbPosition, 1);
    obj.changeMinMax(0, 10, 0);
    EXPECT_EQ(obj.ThumbPosition, 1);
}

TEST(ParObjects, TheLiveObjectsHoldTheCatalogueDefinitions) {
    Zaz_2_Module::Load_P12_Parameters();
    // The order matters: the objects are built from the definitions that the call before loads.
    Zaz_2_Module::BuildParObjects();
    VirContLogic *cutoff = Zaz_2_Module::ParObj(52);
    ASSERT_NE(cutoff, nullptr);
    const ParamDef *def = Zaz_2_Module::Par(52);
    EXPECT_EQ(cutoff->Caption, def->Caption);
    EXPECT_EQ(cutoff->Top, def->Top);
    EXPECT_EQ(cutoff->mTop, static_cast<float>(def->Top));
    EXPECT_EQ(cutoff->CntType, CntKind::Knob);
    EXPECT_EQ(cutoff->Range, def->Max - def->Min);
    // The caption of a sequencer object is compared through getCaption, which must agree with
    // Seq_Track_Cap for the same index.
    EXPECT_EQ(Zaz_2_Module::ParObj(600)->getCaption(), VEZ3_Module::Seq_Track_Cap(600));
    EXPECT_EQ(Zaz_2_Module::ParObj(4096), nullptr);
    EXPECT_EQ(Zaz_2_Module::ParObj(-1), nullptr);

    // The edit buffer's display reaches the object without sending.
    std::vector<std::int64_t> sends;
    Declaration_Module::services().SendParamChange = [&](auto, auto, auto, auto, auto v, bool) {
        sends.push_back(v);
    };
    editorViews().ParamSetValue(52, 100);
    EXPECT_EQ(cutoff->xValue, 100);
    EXPECT_TRUE(sends.empty());
    // No fixture cleans up here, so the test does it itself: the callback refers to the local
    // sends and must be gone before that vector is. After ResetParObjects, the cutoff pointer must
    // no longer be used.
    Declaration_Module::Reset();
    ResetEditorViews();
    Zaz_2_Module::ResetParObjects();
    EXPECT_EQ(Zaz_2_Module::ParObj(52), nullptr);
}

} // namespace
