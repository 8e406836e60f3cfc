// The step-column geometry, the note grid's hit tests, an end move's tie
// changes, a create's lane and the note audition with its surface cells.
#include "core/midi/TransportFixture.h"

#include "core/midi/Key_Piano_Module.h"
#include "core/sequencer/controls/PolySeqClass.h"
#include "core/sequencer/controls/StepGrid.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"

using namespace vez3;
namespace DM = vez3::Declaration_Module;
namespace SG = vez3::StepGrid;

TEST(StepGrid, ColumnsAndRows) {
  struct Case {
    int width, position, left;
  };
  // 736 pixels: 24 whole columns, largest first step 40.
  for (const Case &c : {Case{736, 50, 40}, Case{736, -5, 0}, Case{736, 39, 39}, Case{1950, 3, 0}, Case{1920, 3, 0},
                        Case{1949, 3, 0}, Case{684, 50, 42}, Case{0, 70, 64}}) {
    EXPECT_EQ(SG::setLeft(c.position, c.width), c.left) << c.width << " " << c.position;
  }
  EXPECT_EQ(SG::Max_HOR(736), 40);
  EXPECT_EQ(SG::Max_HOR(1950), -1);
  EXPECT_EQ(SG::Max_HOR(1920), 0);
  EXPECT_EQ(SG::getCol(735, 40), 64) << "the plain rule does not clamp";
  EXPECT_EQ((SG::GridView{40, 0, 736, 325}.Col(735)), 63) << "the grid clamps";
  EXPECT_EQ(SG::getCol(-29, 7), 7) << "toward zero";
  EXPECT_EQ(SG::getCol(-1, 7), 7);
  EXPECT_EQ(SG::getCol(-30, 7), 6);
  // Rows at the design size 684 x 325.
  EXPECT_EQ(SG::Max_VER(325), 96);
  EXPECT_EQ(SG::getRow(0, 0), 127);
  EXPECT_EQ(SG::getRow(9, 0), 127);
  EXPECT_EQ(SG::getRow(320, 0), 95);
  EXPECT_EQ(SG::getRow(324, 0), 95);
  EXPECT_EQ(SG::getRow(319, 96), 0);
  EXPECT_EQ(SG::getRow(330, 96), 0) << "below the control: never negative";
  EXPECT_EQ(SG::setTOP(200, 325), 96);
  EXPECT_EQ(SG::setTOP(-1, 325), 0);
  EXPECT_EQ(SG::setTOP(5, 2000), 0);
}

TEST(StepGrid, NoteColours) {
  EXPECT_EQ(SG::Track_Color(true, 127), (SG::Rgb{255, 0, 1}));
  EXPECT_EQ(SG::Track_Color(false, 127), (SG::Rgb{0, 0, 255}));
  EXPECT_EQ(SG::Track_Color(true, 1), (SG::Rgb{129, 63, 253}));
  EXPECT_EQ(SG::Track_Color(false, 1), (SG::Rgb{63, 63, 129}));
  EXPECT_EQ(SG::Track_Color(true, 100), (SG::Rgb{228, 14, 55}));
}

namespace {

class NoteGrid : public fixture::TransportTest {
protected:
  void SetUp() override {
    TransportTest::SetUp();
    ResetSeqEditorState();
    DM::EVL_EDIT->SetData(Bytes(P3_program::kSize, 0)); // 16 steps
    DM::EVL_SEQ.reset();
    DM::MakeSequenceModel();
    Key_Piano_Module::Reset();
    SeqX_Module::SEQ_EDIT = {};
  }
  void TearDown() override {
    DM::EVL_SEQ.reset();
    SeqX_Module::SEQ_EDIT = {};
    TransportTest::TearDown();
  }
  SeqPolyClass &seq() { return *DM::EVL_SEQ; }
  void Note(int lane, int step, int note, int vel = 100) {
    DM::EVL_EDIT->SetByte(SeqPolyClass::offset_NOTE(lane, step), note);
    DM::EVL_EDIT->SetByte(SeqPolyClass::Offset_VEL(lane, step), vel);
  }
  void Tie(int lane, int from, int to) {
    for (int s = from; s <= to; ++s) seq().set_Track_TIE(lane, s, 1);
  }
  static constexpr SG::GridView kView{0, 0, 684, 325};
};

} // namespace

TEST_F(NoteGrid, HitTestsOfNotesAndEnds) {
  // Note 125 (row 2, top 21) from step 5 tied over 6 and 7.
  Note(0, 5, 125);
  Tie(0, 6, 7);
  Note(0, 6, 40); // a tied step's own byte is not its row
  const int colX = 150;
  struct Case {
    int x, y, note, edge;
  };
  for (const Case &c : {
           Case{colX + 1, 21, 125, -1},        // first step, own row
           Case{colX + 1, 19, 125, -1},        // one pixel above the row
           Case{colX + 1, 18, -1, -1},         // two above
           Case{colX + 1, 34, 125, -1},        // five below (top + 13)
           Case{colX + 1, 35, -1, -1},         // six below
           Case{colX, 25, -1, -1},             // the column's first pixel
           Case{colX + 61, 25, 125, -1},       // a tied step: walks back
           Case{colX + 60 + 21, 25, 125, 5},   // the right 9 pixels of the last step
           Case{colX + 60 + 20, 25, 125, -1},  // 20.8 is the edge's start
           Case{colX + 60 + 29, 21, 125, 5},   // top row of the edge
           Case{colX + 60 + 29, 20, 125, -1},  // not above it
           Case{colX + 60 + 29, 31, 125, 5},   // 10 below the top
           Case{colX + 30 + 25, 25, 125, -1},  // step 6 is not the last step
       }) {
    EXPECT_EQ(SG::FindNoteOnTrack(seq(), 0, c.x, c.y, kView), c.note) << c.x << "," << c.y;
    EXPECT_EQ(SG::FindEdgeOfNote(seq(), 0, c.x, c.y, kView), c.edge) << c.x << "," << c.y;
  }
  // Scrolled so that step 5 is out to the left: its visible steps cannot be hit.
  const SG::GridView scrolled{6, 0, 684, 325};
  EXPECT_EQ(SG::FindNoteOnTrack(seq(), 0, 1, 25, scrolled), -1);
  EXPECT_EQ(SG::FindEdgeOfNote(seq(), 0, 55, 25, scrolled), -1);
  // A root scrolled below the window's top row.
  EXPECT_EQ(SG::FindNoteOnTrack(seq(), 0, colX + 1, 21, SG::GridView{0, 3, 684, 325}), -1);
  // A note in the last 20 pixels of the control is not hit; nor after the last step.
  Note(0, 13, 60);
  EXPECT_EQ(SG::FindNoteOnTrack(seq(), 0, 13 * 30 + 5, 671, SG::GridView{0, 0, 410, 1280}), -1);
  EXPECT_EQ(SG::FindNoteOnTrack(seq(), 0, 13 * 30 + 5, 671, SG::GridView{0, 0, 412, 1280}), 60);
  Note(0, 20, 60);
  EXPECT_EQ(SG::FindNoteOnTrack(seq(), 0, 20 * 30 + 5, 671, SG::GridView{0, 0, 1920, 1280}), -1);
  Note(0, 2, 125);
  EXPECT_EQ(SG::FindNoteOnTrack(seq(), 0, 61, 25, SG::GridView{0, 0, 684, 100}), 125);
  DM::EVL_EDIT->SetByte(SeqPolyClass::Offset_VEL(0, 2), 0);
  EXPECT_EQ(SG::FindNoteOnTrack(seq(), 0, 61, 25, SG::GridView{0, 0, 684, 100}), -1) << "no velocity, no note";
}

TEST_F(NoteGrid, EndMovesTieAndUntie) {
  // Note at 4 tied to 6; a later note at 12 tied on 13.
  Note(0, 4, 60);
  Tie(0, 5, 6);
  Note(0, 12, 62);
  Tie(0, 13, 13);
  using Changes = std::vector<std::pair<int, int>>;
  EXPECT_EQ(SG::EndMoveTies(seq(), 0, 4, 9, 15), (Changes{{7, 1}, {8, 1}, {9, 1}}));
  EXPECT_EQ(SG::EndMoveTies(seq(), 0, 4, 5, 15), (Changes{{6, 0}}));
  EXPECT_EQ(SG::EndMoveTies(seq(), 0, 4, 2, 15), (Changes{{5, 0}, {6, 0}}));
  EXPECT_EQ(SG::EndMoveTies(seq(), 0, 4, 6, 15), Changes{});
  // Joining the next note: 12 becomes tied, 13 stays.
  EXPECT_EQ(SG::EndMoveTies(seq(), 0, 4, 13, 15),
            (Changes{{7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}}));
  // Beyond the last step nothing is tied.
  EXPECT_EQ(SG::EndMoveTies(seq(), 0, 12, 20, 15), (Changes{{14, 1}, {15, 1}}));
  // Across a page end in a 64-step sequence.
  DM::EVL_EDIT->SetByte(430, 1);
  DM::EVL_EDIT->SetByte(390, 64);
  EXPECT_EQ(SG::EndMoveTies(seq(), 0, 14, 17, 63), (Changes{{15, 1}, {16, 1}, {17, 1}}));
}

TEST_F(NoteGrid, CreateTakesAFreeLane) {
  EXPECT_EQ(SG::CreateLane(seq(), 0, 3, 0), 0);
  Note(0, 3, 60);
  EXPECT_EQ(SG::CreateLane(seq(), 0, 3, 0), -1) << "monophonic: no other lane";
  EXPECT_EQ(SG::CreateLane(seq(), 0, 3, 2), 1);
  EXPECT_EQ(SG::CreateLane(seq(), 2, 3, 2), 2) << "the given lane when free";
  Tie(1, 3, 3);
  Note(2, 3, 70);
  EXPECT_EQ(SG::CreateLane(seq(), 0, 3, 2), -1) << "a tied step is taken";
}

TEST_F(NoteGrid, AuditionSoundsOneNoteAtATime) {
  PolySeqClass &a = SeqX_Module::SEQ_EDIT;
  a.Play_Note_ON(60, 100);
  a.Play_Note_OFF();
  EXPECT_TRUE(AllSent().empty()) << "Play Notes off";
  a.PlayNotes_Enabled = true;
  a.Play_Note_ON(58, 90);
  sent.clear();
  a.Play_Note_ON(60, 100);
  EXPECT_EQ(AllSent(), (Bytes{0x80, 58, 0, 0x90, 60, 100}));
  sent.clear();
  a.Play_Note_ON(60, 100);
  a.Play_Note_ON(1, 100);
  EXPECT_TRUE(AllSent().empty()) << "already sounding; notes 0 and 1 never";
  a.Play_Note_OFF();
  EXPECT_EQ(AllSent(), (Bytes{0x80, 60, 0}));
  sent.clear();
  Key_Piano_Module::MIDI_CH = 15;
  a.Play_Note_ON(64, 127);
  a.Play_Note_OFF();
  EXPECT_EQ(AllSent(), (Bytes{0x9F, 64, 127, 0x8F, 64, 0}));
}

TEST_F(NoteGrid, HighestNoteOfTheSequence) {
  PolySeqClass &a = SeqX_Module::SEQ_EDIT;
  EXPECT_EQ(a.Center_it(15), 1) << "empty";
  Note(0, 20, 100);
  EXPECT_EQ(a.Center_it(15), 1) << "after the last step";
  Note(0, 2, 40);
  Note(0, 9, 72);
  Note(2, 5, 90);
  EXPECT_EQ(a.Center_it(15), 72) << "lane 2 is not in use";
  DM::EVL_EDIT->SetByte(428, 1);
  EXPECT_EQ(a.Center_it(15), 90);
}

// ---- scroll slider ----

#include "core/sequencer/controls/ScrollMath.h"

namespace SM = vez3::ScrollMath;

TEST(ScrollSlider, ThumbAndDragInSinglePrecision) {
  // The step slider: 536 long, Max 63; u = 440 / 63 as a float.
  EXPECT_FLOAT_EQ(SM::Units(536, 63), 6.984127f);
  EXPECT_EQ(SM::ThumbTop(0, 536, 63), 18);
  EXPECT_EQ(SM::ThumbTop(63, 536, 63), 458);
  struct Case {
    int c, position;
  };
  for (const Case &k : {Case{54, 0}, Case{55, 1}, Case{488, 63}, Case{48, 0}, Case{20, -4}})
    EXPECT_EQ(SM::DragPosition(k.c, 536, 63), k.position) << k.c;
  // Without steps the thumb stays at the start and nothing moves.
  for (int max : {0, -3}) {
    EXPECT_EQ(SM::ThumbTop(5, 536, max), 18);
    EXPECT_EQ(SM::DragPosition(300, 536, max), 0);
    EXPECT_EQ(SM::Increased(0, 1, max), 0);
  }
  EXPECT_EQ(SM::Increased(62, 2, 63), 63);
  EXPECT_EQ(SM::Increased(1, -2, 63), 0);
}

TEST(ScrollSlider, PressZones) {
  using Z = SM::Zone;
  struct Case {
    int c;
    Z zone;
  };
  // 536 long, thumb at 100..160.
  for (const Case &k : {Case{17, Z::Decrement}, Case{18, Z::PageBack}, Case{99, Z::PageBack}, Case{100, Z::Thumb},
                        Case{160, Z::Thumb}, Case{161, Z::PageForward}, Case{518, Z::PageForward},
                        Case{519, Z::Increment}})
    EXPECT_EQ(SM::ZoneAt(k.c, 536, 100), k.zone) << k.c;
}

TEST_F(NoteGrid, CaptionTexts) {
  // Note at 2 tied over 3 and 4, a single note at 6, a rest at 8, a note after the last step.
  Note(0, 2, 60, 90);
  Tie(0, 3, 4);
  Note(0, 6, 62, 127);
  Note(0, 20, 64);
  struct Case {
    int step;
    const char *tie, *vel;
    bool separator;
  };
  for (const Case &c : {Case{0, "--", "", false}, Case{2, ".", "90", false}, Case{3, "ON", "", false},
                        Case{4, "ON", "", false}, Case{5, "--", "", false}, Case{6, ".", "127", true},
                        Case{20, "", "", false}}) {
    EXPECT_EQ(SG::TieText(seq(), 0, c.step, 15), c.tie) << c.step;
    EXPECT_EQ(SG::VelText(seq(), 0, c.step, 15), c.vel) << c.step;
    EXPECT_EQ(SG::VelSeparator(seq(), 0, c.step, 15), c.separator) << c.step;
  }
  // The last step of a 64-step sequence closes with its separator.
  Note(0, 63, 50);
  EXPECT_TRUE(SG::VelSeparator(seq(), 0, 63, 63));
}

// ---- value lanes ----

#include "core/sequencer/controls/ValueLanes.h"

namespace VL = vez3::ValueLanes;

TEST(ValueLanes, ValuesFromThePointer) {
  struct Case {
    int y;
    float max;
    int value;
  };
  for (const Case &c : {Case{0, 127, 127}, Case{1, 127, 126}, Case{80, 127, 63}, Case{159, 127, 0}, Case{160, 127, 0},
                        Case{161, 127, 0}, Case{-4, 127, 127}, Case{0, 7, 7}, Case{1, 7, 6}, Case{80, 7, 3},
                        Case{-1, 1022, 1022}})
    EXPECT_EQ(VL::getYValue(c.y, 160, c.max), c.value) << c.y << " " << c.max;
  EXPECT_EQ(VL::getValue(10, 127), 117);
  EXPECT_EQ(VL::getValue(127, 127), 0);
  EXPECT_EQ(VL::getValue(128, 127), 0);
  EXPECT_EQ(VL::getValue(-1, 127), 127);
  EXPECT_EQ(VL::TrackMax(0, 0), 127.0f);
  EXPECT_EQ(VL::TrackMax(2, 0), 7.0f);
  for (auto [d, max] : {std::pair{0, 1022.0f}, {99, 1022.0f}, {100, 255.0f}, {107, 255.0f}, {108, 120.0f}, {200, 120.0f}})
    EXPECT_EQ(VL::TrackMax(5, d), max) << d;
}

TEST(ValueLanes, Bars) {
  using R = VL::Rect;
  EXPECT_EQ(VL::TrackBar(127, 160, 127).rect, (R{8, 1, 14, 159}));
  EXPECT_EQ(VL::TrackBar(64, 160, 127).rect, (R{8, 80, 14, 80}));
  EXPECT_FALSE(VL::TrackBar(0, 160, 127).bar);
  // 16-bit tracks: around the centre, upside turned the right way.
  EXPECT_EQ(VL::TrackBar(1022, 160, 1022).rect, (R{8, 1, 14, 79}));
  EXPECT_EQ(VL::TrackBar(1, 160, 1022).rect, (R{8, 80, 14, 79}));
  for (int v : {510, 511, 512}) {
    EXPECT_FALSE(VL::TrackBar(v, 160, 1022).bar) << v;
    EXPECT_TRUE(VL::TrackBar(v, 160, 1022).centreLine);
  }
  EXPECT_FALSE(VL::TrackBar(0, 160, 1022).centreLine);
  // Ratchets: 1 is 45 of 160 pixels, 6 and 7 fill the lane (7 cut off at the top).
  EXPECT_EQ(VL::TrackBar(1, 160, 7).rect.h, 45);
  EXPECT_EQ(VL::TrackBar(6, 160, 7).rect.h, 160);
  EXPECT_GE(VL::TrackBar(7, 160, 7).rect.h, 160);
  // Velocity: one bar over a tied note.
  EXPECT_EQ(VL::VelBar(100, 127, false, true).rect, (R{8, 27, 14, 100}));
  EXPECT_TRUE(VL::VelBar(100, 127, false, true).separator);
  EXPECT_EQ(VL::VelBar(100, 127, false, false).rect, (R{8, 27, 22, 100}));
  EXPECT_EQ(VL::VelBar(100, 127, true, false).rect, (R{0, 27, 30, 100}));
  EXPECT_EQ(VL::VelBar(100, 127, true, true).rect, (R{0, 27, 22, 100}));
  EXPECT_FALSE(VL::VelBar(0, 127, false, true).bar);
  EXPECT_FALSE(VL::VelBar(0, 127, false, true).separator);
}

// ---- track header ----

#include "core/sequencer/controls/TrackHeader.h"

TEST(TrackHeader, DestinationToParameter) {
  struct Case {
    int d, offset;
  };
  for (const Case &c : {Case{0, -1}, Case{1, 0}, Case{3, 2}, Case{4, -1}, Case{5, 3}, Case{8, -1}, Case{9, 9},
                        Case{10, 10}, Case{11, 12}, Case{16, 17}, Case{17, -1}, Case{18, 43}, Case{22, 47},
                        Case{23, 55}, Case{24, 52}, Case{25, 54}, Case{26, 58}, Case{30, 68}, Case{31, 296},
                        Case{32, 72}, Case{33, 82}, Case{38, 75}, Case{39, 85}, Case{40, 90}, Case{43, -1},
                        Case{46, 95}, Case{47, -1}, Case{51, 129}, Case{52, -1}, Case{53, 138}, Case{57, -1},
                        Case{61, 145}, Case{62, -1}, Case{66, 162}, Case{67, -1}, Case{68, 200}, Case{99, 231},
                        Case{100, -1}, Case{171, -1}})
    EXPECT_EQ(vez3::TrackHeader::DestinationParameter(c.d), c.offset) << c.d;
}
