/*
 * Checks the sequencer model against the raw bytes of the edit buffer: where each step's data
 * lies, how flags and values are packed, which NRPNs an edit sends and what a received NRPN
 * changes. Tests write bytes with Put, act through the model and then compare the bytes, the NRPNs
 * decoded by Sent and the view updates gathered in views. Tie and rest flags are also cached in
 * the model, so a test that writes their bytes directly calls ReloadFlags before it reads them.
 * The last test covers note names alone.
 */
#include "core/midi/TransportFixture.h"

#include <utility>

#include "core/keyboard/CaptionModule.h"
#include "core/midi/MIDI_Module.h"
#include "core/model/ApplyChange.h"
#include "core/params/MenuTree.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"

using namespace vez3;
namespace DM = vez3::Declaration_Module;

namespace {

using Nrpn = std::pair<int, int>; // number, value

// Each test starts from an edit buffer of zeros and a newly made model, with the sequencer window
// reported as open so that view updates can be recorded.
class SeqModel : public fixture::TransportTest {
protected:
  std::vector<std::string> views;

  void SetUp() override {
    TransportTest::SetUp();
    ResetSeqEditorState();
    // Zeros make expected bytes easy to work out, and they also mean a 16-step sequence until a
    // test sets 430 and 390.
    DM::EVL_EDIT->SetData(Bytes(P3_program::kSize, 0));
    DM::EVL_SEQ.reset();
    DM::MakeSequenceModel();
    editorViews().SeqWinOpen = [] { return true; };
    editorViews().SeqUpdateSeqPar = [this](int o, std::int64_t v) {
      views.push_back(std::to_string(o) + "=" + std::to_string(v));
    };
  }
  void TearDown() override {
    DM::EVL_SEQ.reset();
    ResetSeqEditorState();
    TransportTest::TearDown();
  }
  SeqPolyClass &seq() { return *DM::EVL_SEQ; }
  void Put(int offset, int value) { DM::EVL_EDIT->SetByte(offset, value); }

  // The NRPNs sent, decoded from the four controllers of each.
  std::vector<Nrpn> Sent() const {
    // An NRPN takes four 3-byte controller messages, 12 bytes in all: number high and low, then
    // value high and low, 7 bits each. Number 861 with value 138 has the data bytes 6, 93, 1 and
    // 10, as 6 * 128 + 93 = 861 and 128 + 10 = 138.
    std::vector<Nrpn> out;
    Bytes all = AllSent();
    for (std::size_t i = 0; i + 11 < all.size(); i += 12) {
      // Checking the first and last controller of each group shows when the stream has slipped out
      // of step with the 12-byte grouping.
      EXPECT_EQ(all[i + 1], 99);
      EXPECT_EQ(all[i + 10], 38);
      out.emplace_back(all[i + 2] * 128 + all[i + 5], all[i + 8] * 128 + all[i + 11]);
    }
    return out;
  }
  // A received NRPN through the MIDI input parser.
  void Receive(int number, int value) {
    // The number goes before the value, and both must stay below 16384 so that each part fits in 7
    // bits. 1406 goes out as 10 and 126.
    MIDI_Module::SysexFilter({0xB0, 99, static_cast<std::uint8_t>(number / 128)});
    MIDI_Module::SysexFilter({0xB0, 98, static_cast<std::uint8_t>(number % 128)});
    MIDI_Module::SysexFilter({0xB0, 6, static_cast<std::uint8_t>(value / 128)});
    MIDI_Module::SysexFilter({0xB0, 38, static_cast<std::uint8_t>(value % 128)});
  }
};

// A page holds 16 steps and pages lie 912 bytes apart. Lane 2, step 63 is page 3, step 15, so its
// note is at 589 + 2 * 16 + 15 + 3 * 912 = 3372. Its velocity lies 256 bytes further and its
// duration 512.
TEST_F(SeqModel, OffsetsOfEveryRowAndPage) {
  EXPECT_EQ(SeqPolyClass::offset_NOTE(0, 0), 589);
  EXPECT_EQ(SeqPolyClass::offset_NOTE(0, 16), 1501);
  EXPECT_EQ(SeqPolyClass::offset_NOTE(2, 63), 3372);
  EXPECT_EQ(SeqPolyClass::Offset_VEL(2, 63), 3628);
  EXPECT_EQ(SeqPolyClass::offset_DUR(2, 63), 3884);
  EXPECT_EQ(SeqPolyClass::offset_DUR(1, 17), 2030);
  EXPECT_EQ(SeqPolyClass::offset_RAT(1, 17), 1486);
  EXPECT_EQ(SeqPolyClass::offset_RAT(2, 5), -1) << "lane 2 has no ratchet row";
  // Tracks 3 to 15 continue the note rows, 16 bytes each: track 3 starts at 589 + 48 = 637, with
  // its high byte 512 further on.
  EXPECT_EQ(SeqPolyClass::offset_Track_LSB(3, 0), 637);
  EXPECT_EQ(SeqPolyClass::offset_Track_MSB(3, 0), 1149);
  EXPECT_EQ(SeqPolyClass::offset_Track_LSB(15, 63), 3580);
  EXPECT_EQ(SeqPolyClass::offset_Track_MSB(15, 63), 4092);
  for (int step = 0; step < 48; ++step)
    EXPECT_EQ(SeqPolyClass::offset_NOTE(1, step + 16) - SeqPolyClass::offset_NOTE(1, step), 912);
}

// Runs the offset arithmetic backwards, from a byte to its kind, page, lane and step. Kind 0 is a
// note, 1 a duration, 2 a ratchet, 3 to 15 a parameter track and 16 a velocity; -1 stands for the
// rest.
TEST_F(SeqModel, DecoderOverEveryRowKindAndPage) {
  struct Row {
    int base, kind, lane;
  };
  const std::vector<Row> rows = {{557, 2, 0},  {573, 2, 1},  {589, 0, 0},  {605, 0, 1},
                                 {621, 0, 2},  {845, 16, 0}, {861, 16, 1}, {877, 16, 2},
                                 {1101, 1, 0}, {1117, 1, 1}, {1133, 1, 2}};
  // Steps 0, 7 and 15 try both ends and the middle of each row, where a wrong row limit would
  // show.
  for (int page = 0; page < 4; ++page)
    for (int s : {0, 7, 15}) {
      for (const Row &r : rows) {
        SeqTrackNo t = SeqPolyClass::get_TrackNo(r.base + 912 * page + s);
        EXPECT_EQ((std::vector<int>{t.kind, t.page, t.lane, t.step}),
                  (std::vector<int>{r.kind, page, r.lane, 16 * page + s}))
            << "offset " << r.base + 912 * page + s;
      }
      for (int track = 3; track <= 15; ++track) {
        SeqTrackNo t = SeqPolyClass::get_TrackNo(589 + 16 * track + 912 * page + s);
        EXPECT_EQ((std::vector<int>{t.kind, t.page, t.lane, t.step}),
                  (std::vector<int>{track, page, 0, 16 * page + s}));
      }
      // Reset, rest, tie and gate rows, velocity rows 3-15, high bytes: no change kind.
      for (int base : {445, 461, 477, 493, 509, 525, 541, 893, 1149, 1341})
        EXPECT_EQ(SeqPolyClass::get_TrackNo(base + 912 * page + s).kind, -1) << base + 912 * page + s;
    }
  // 844 is the last byte of track 15 on page 0 (589 + 15 * 16 + 15); the velocity rows start right
  // after it.
  EXPECT_EQ(SeqPolyClass::get_TrackNo(844).kind, 15);
  EXPECT_EQ(SeqPolyClass::get_TrackNo(844).step, 15);
  for (int o : {4093, 4095, 444, 0, 4096}) EXPECT_EQ(SeqPolyClass::get_TrackNo(o).kind, -1) << o;
  // 4093 is the first byte after the four pages, 445 + 4 * 912. It still reports page 3, so
  // callers have to test kind and not page.
  EXPECT_EQ(SeqPolyClass::get_TrackNo(4093).page, 3);
}

// Notes and velocities use the low seven bits, and bit 7 is a separate flag: 200 reads as note 72,
// and 128 as velocity 0.
TEST_F(SeqModel, NoteAndVelocityWritersKeepSetOrClearBitSeven) {
  Put(589, 200);
  EXPECT_EQ(seq().get_Value_Note(0, 0), 72);
  Put(845, 128);
  EXPECT_EQ(seq().get_Value_Vel(0, 0), 0);
  EXPECT_FALSE(seq().is_Note(0, 0)) << "velocity 0 with bit 7 is no note";

  Put(589, 130);
  // The plain writer keeps the flag it finds: over 130 note 60 becomes 128 + 60 = 188, over 5 it
  // stays 60.
  seq().set_Value_Note(0, 0, 60);
  EXPECT_EQ(Edit(589), 188);
  Put(589, 5);
  seq().set_Value_Note(0, 0, 60);
  EXPECT_EQ(Edit(589), 60);
  Put(861, 200);
  seq().set_Value_Vel(1, 0, 10);
  EXPECT_EQ(Edit(861), 138);
  // The third argument is the new state of bit 7 and the fourth says whether to send.
  seq().set_Value_HiVel(1, 0, false, false);
  EXPECT_EQ(Edit(861), 10);
  EXPECT_TRUE(sent.empty()) << "the plain writers send nothing";
  seq().set_Value_HiVel(1, 0, true, true);
  EXPECT_EQ(Edit(861), 138);

  // The byte stands at 60 with bit 7 clear, yet 188 is expected: the sender raises the bit where
  // set_Value_Note would keep it clear.
  seq().Send_Sequencer_Note(0, 0, 60);
  EXPECT_EQ(Edit(589), 188);
  Put(1757, 140); // lane 0 step 16 velocity, bit 7 kept
  seq().Send_Sequencer_Velocity(0, 16, 99);
  EXPECT_EQ(Edit(1757), 227);
  // The first entry comes from the set_Value_HiVel call above that had sending switched on.
  EXPECT_EQ(Sent(), (std::vector<Nrpn>{{861, 138}, {589, 188}, {1757, 227}}));
  EXPECT_EQ(views, (std::vector<std::string>{"861=138", "589=188", "1757=227"}))
      << "each send reaches the open window with its offset";
}

TEST_F(SeqModel, CreateAndDeleteNotes) {
  struct Case {
    int velBefore, velAfter, remembered;
  };
  // A velocity of 0 would leave the new note silent, so it becomes 100 with bit 7 set, 228. An
  // existing 218 stays as it is, and its 90 is what mNoteVelocity remembers.
  for (Case c : {Case{0, 228, 100}, Case{218, 218, 90}}) {
    sent.clear();
    Put(845, c.velBefore);
    Put(589, 0);
    seq().Note_xCreate(0, 0, 60);
    EXPECT_EQ(Edit(589), 60);
    EXPECT_EQ(Edit(845), c.velAfter);
    EXPECT_EQ(seq().mNoteVelocity, c.remembered);
    EXPECT_EQ(Sent(), (std::vector<Nrpn>{{589, 60}, {845, c.velAfter}})) << "note byte first";
  }
  // Deleting zeroes the velocity and keeps bit 7, so 228 becomes 128. The note byte stays at 77
  // and is not sent, and a step that is already empty still sends its velocity.
  for (auto [before, after] : {std::pair{228, 128}, std::pair{90, 0}, std::pair{0, 0}}) {
    sent.clear();
    Put(845, before);
    Put(589, 77);
    seq().Note_xDelete(0, 0);
    EXPECT_EQ(Edit(845), after);
    EXPECT_EQ(Edit(589), 77);
    EXPECT_EQ(Sent(), (std::vector<Nrpn>{{845, after}}));
  }
}

TEST_F(SeqModel, NoteTestFollowsTheSequenceLength) {
  // Step 16 has velocity 50, so only the sequence length can make is_Note false here.
  Put(1757, 50);
  EXPECT_FALSE(seq().is_Note(0, 16)) << "a 16-step sequence without the extended mode";
  Put(430, 1);
  Put(390, 64);
  // 3596 is the velocity of lane 0, step 63. 128 means velocity 0 with the flag set, and 129 is
  // the smallest flagged velocity that counts as a note.
  Put(3596, 128);
  EXPECT_FALSE(seq().is_Note(0, 63));
  Put(3596, 129);
  EXPECT_TRUE(seq().is_Note(0, 63));
  // Length 63 covers steps 0 to 62, so step 63 drops out although its velocity is unchanged.
  Put(390, 63);
  EXPECT_FALSE(seq().is_Note(0, 63));
}

TEST_F(SeqModel, LengthIsStoredByTheSenderAndSent) {
  // Both callbacks write to one list, which fixes their order: the single setting first, then the
  // full refresh.
  std::vector<std::string> order;
  editorViews().SeqSetValueAll = [&] { order.push_back("all"); };
  editorViews().SeqSettingsParSetValue = [&](int o, std::int64_t v) {
    order.push_back(std::to_string(o) + "=" + std::to_string(v));
  };
  seq().Send_Sequencer_Length(64);
  EXPECT_EQ(Edit(390), 64);
  EXPECT_EQ(Sent(), (std::vector<Nrpn>{{390, 64}}));
  EXPECT_EQ(order, (std::vector<std::string>{"390=64", "all"}));
}

// Each lane has two tie bytes per page, 8 bytes or 64 flags over four pages, and its rest bytes
// lie 32 lower. Ties count k from 1 and rests count steps from 0, so tie k 1 and rest step 0 are
// both bit 0 of their first byte.
TEST_F(SeqModel, TieRowsUnpackAndPackSparingOtherLanes) {
  const int lane0[] = {493, 509, 1405, 1421, 2317, 2333, 3229, 3245};
  for (int i = 0; i < 8; ++i)
    for (int lane = 0; lane < 3; ++lane) Put(lane0[i] + lane, (37 * i + 11 * lane + 1) & 0xFF);
  for (int i = 0; i < 8; ++i) Put(lane0[i] - 32, 0x5A + i); // rest bytes of lane 0
  Bytes before = DM::EVL_EDIT->GetData();
  // Put changes only the buffer, so the cached flags have to be unpacked before they are read or
  // packed again.
  seq().ReloadFlags();
  EXPECT_EQ(seq().is_Tie(0, 1), (Edit(493) & 1) != 0);
  EXPECT_EQ(seq().is_Tie(1, 64), (Edit(3246) & 0x80) != 0);
  EXPECT_EQ(seq().is_Rest(0, 0), (0x5A & 1) != 0);
  EXPECT_EQ(seq().is_Rest(0, 63), ((0x5A + 7) & 0x80) != 0);
  for (int lane = 0; lane < 3; ++lane) {
    seq().make_Track_Ties(lane);
    seq().make_Track_Rests(lane);
  }
  EXPECT_EQ(DM::EVL_EDIT->GetData(), before) << "pack(unpack) gives back every byte";

  // One edit of lane 1 changes only lane 1's bytes.
  seq().set_Track_TIE(1, 20, 7);
  // The 7 passed in is stored as a plain 1. Tie k 20 is bit 19, which is page 1, bit 3, so byte
  // 1406 gains the value 8.
  EXPECT_EQ(seq().is_Tie_Value(1, 20), 1);
  Bytes after = DM::EVL_EDIT->GetData();
  for (int i = 0; i < P3_program::kSize; ++i)
    if (i != 1406) {
      EXPECT_EQ(after[i], before[i]) << i;
    }
  EXPECT_EQ(after[1406], before[1406] | 8);
  EXPECT_TRUE(sent.empty());
}

// A page's 16 tie flags go out as one word under the offset of the first byte, low byte plus 256
// times the second. An NRPN value has 14 bits, so bits 14 and 15 are lost from the word and need a
// message for the second byte.
TEST_F(SeqModel, TieEditsSendThePageWord) {
  struct Case {
    int lane, k, on;
    int byte, byteValue;
    std::vector<Nrpn> nrpns;
  };
  // For lane 2, k 12 is bit 11: the second byte, 511, becomes 8 and the word is 8 * 256 = 2048.
  // For k 16 the word 32768 wraps to 0, so byte 509 follows with 128.
  const std::vector<Case> cases = {
      {0, 5, 1, 493, 16, {{493, 16}}},
      {2, 12, 1, 511, 8, {{495, 2048}}},
      {1, 20, 1, 1406, 8, {{1406, 8}}},
      {0, 16, 1, 509, 128, {{493, 128 * 256 % 16384}, {509, 128}}}, // step 15: bit 15 needs the second byte
      {1, 15, 1, 510, 64, {{494, 64 * 256 % 16384}, {510, 64}}},    // step 14: bit 14
      {2, 17, 1, 1407, 1, {{1407, 1}}},
      {0, 64, 1, 3245, 128, {{3229, 0}, {3245, 128}}},
      {0, 0, 1, 493, 0, {{493, 0}}}, // k 0 changes nothing and sends page 0's word
  };
  for (const Case &c : cases) {
    // Clearing the bytes and then reloading the flags keeps one case's ties out of the next.
    DM::EVL_EDIT->SetData(Bytes(P3_program::kSize, 0));
    seq().ReloadFlags();
    sent.clear();
    seq().Send_Sequencer_Tie(c.lane, c.k, c.on);
    EXPECT_EQ(Edit(c.byte), c.byteValue) << "lane " << c.lane << " k " << c.k;
    EXPECT_EQ(Sent(), c.nrpns) << "lane " << c.lane << " k " << c.k;
  }
  // Positions just outside the ranges, k 0 and 65 for ties and step 64 for rests, read as false.
  EXPECT_FALSE(seq().is_Tie(0, 0));
  EXPECT_FALSE(seq().is_Tie(0, 65));
  EXPECT_FALSE(seq().is_Rest(0, 64));
}

TEST_F(SeqModel, StaleCacheNeverWritesOldFlagsOverOtherPages) {
  seq().ReloadFlags();
  Put(2317, 0xFF); // page 2 changed without an unpacking
  // The cache still holds page 2 as empty, so packing the whole lane here would wipe the 0xFF.
  // Only the bytes of the edited page may be written; k 3 is bit 2, value 4.
  seq().Send_Sequencer_Tie(0, 3, 1);
  EXPECT_EQ(Edit(2317), 0xFF);
  EXPECT_EQ(Edit(493), 4);
}

TEST_F(SeqModel, WalksOverTiedNotes) {
  auto &t = seq().TITS[0];
  // 64 flags, with k at index k - 1, plus an end byte that stays 0.
  t.assign(65, 0);
  t[2] = t[3] = t[4] = 1; // k 3-5: steps 3, 4 and 5 continue the note before
  // The walk goes back from step 5 over the set flags for k 5, 4 and 3 and stops at step 2, whose
  // own flag is clear.
  EXPECT_EQ(seq().find_TieRoot(0, 5), 2);
  EXPECT_EQ(seq().find_TieRoot(0, 0), -1);
  // The lengths match a count of set flags from index step + 1 up to the first 0: indexes 2 to 4
  // give 3 for step 1, and indexes 3 and 4 give 2 for step 2.
  EXPECT_EQ(seq().get_NoteLength(0, 1), 3);
  EXPECT_EQ(seq().get_NoteLength(0, 2), 2);
  EXPECT_EQ(seq().get_NoteLength(0, 0), 0);
  t.assign(65, 1);
  t[64] = 0;
  EXPECT_EQ(seq().find_TieRoot(0, 63), 0) << "all tied: the walk gives up at 0";
  EXPECT_EQ(seq().get_NoteLength(0, 0), 63) << "the end byte stops the walk";
  EXPECT_EQ(seq().get_NoteLength(0, 63), 0);
}

TEST_F(SeqModel, ParameterTracksByDestinationClass) {
  struct Case {
    int destination, value;
    int low, high; // -1: left as it was (0x55)
    int readBack;
    std::string caption;
  };
  // The track's destination decides the storage. 0 and 50 take two bytes, so 1022 is 254 + 3 *
  // 256; 100 and 107 take one plain byte; 120 and above take seven bits with bit 7 set, so 60 is
  // stored as 188. Captions can be offset: 1022 - 511 = 511 for destination 50, and 0 - 127 = -127
  // for 100.
  const std::vector<Case> cases = {
      {50, 1022, 254, 3, 1022, "511"}, {50, 511, 255, 1, 511, "0"},   {50, 0, 0, 0, 0, "-511"},
      {0, 700, 188, 2, 700, ""},       {100, 0, 0, -1, 0, "-127"},    {107, 255, 255, -1, 255, "128"},
      {120, 60, 188, -1, 60, "C5"},    {139, 0, 128, -1, 0, "C0"},    {150, 120, 248, -1, 120, "120"},
      {255, 7, 135, -1, 7, "7"},
  };
  for (const Case &c : cases) {
    sent.clear();
    // Each track's destination is the byte at 358 plus the track number.
    Put(358 + 9, c.destination);
    int low = SeqPolyClass::offset_Track_LSB(9, 40), high = SeqPolyClass::offset_Track_MSB(9, 40);
    // The marker 0x55 shows whether a one-byte destination leaves the high byte alone.
    Put(high, 0x55);
    seq().Send_Sequencer_Track(0, 9, 40, c.value);
    EXPECT_EQ(Edit(low), c.low) << "destination " << c.destination;
    EXPECT_EQ(Edit(high), c.high < 0 ? 0x55 : c.high) << "destination " << c.destination;
    // Sending, reading and captioning use lanes 0, 2 and 1 on purpose: a parameter track gives the
    // same result whichever lane is passed.
    EXPECT_EQ(seq().get_Value_Track(2, 9, 40), c.readBack) << "destination " << c.destination;
    EXPECT_EQ(seq().get_Caption_Track(1, 9, 40), c.caption) << "destination " << c.destination;
    EXPECT_EQ(Sent(), (std::vector<Nrpn>{{low, c.value}})) << "the value itself, under the low byte";
  }
  EXPECT_EQ(seq().get_SeqDestination(9), 255);
  // Track 16 is past the last parameter track and reads as 0.
  EXPECT_EQ(seq().get_Value_Track(0, 16, 3), 0);
  sent.clear();
  seq().Send_Sequencer_Track(0, 2, 0, 5); // not a parameter track
  EXPECT_TRUE(sent.empty());
}

// Tracks 0, 1 and 2 are the lane's notes, durations and ratchets, so the lane matters here.
TEST_F(SeqModel, DurationsRatchetsAndNotesAsTracks) {
  seq().Send_Sequencer_DUR(1, 17, 255);
  seq().Send_Sequencer_RAT(1, 17, 7);
  EXPECT_EQ(Edit(2030), 255);
  EXPECT_EQ(Edit(1486), 7);
  EXPECT_EQ(seq().get_Caption_Track(1, 1, 17), "100%");
  EXPECT_EQ(seq().get_Caption_Track(1, 2, 17), "8");
  // The percentage is v * 100 / 255 cut to a whole number: 254 gives 99.6 and shows 99%, and 1
  // shows 0%. Ratchet captions are one above the stored value.
  for (auto [v, text] : {std::pair{254, "99%"}, std::pair{128, "50%"}, std::pair{1, "0%"}}) {
    seq().set_Value_Track(0, 1, 0, v);
    EXPECT_EQ(seq().get_Caption_Track(0, 1, 0), text);
  }
  seq().set_Value_Track(0, 2, 0, 0);
  EXPECT_EQ(seq().get_Caption_Track(0, 2, 0), "1");
  // Only the two Send calls appear; set_Value_Track stores without sending.
  EXPECT_EQ(Sent(), (std::vector<Nrpn>{{2030, 255}, {1486, 7}}));

  // Lane 2 has no ratchet: nothing written or sent, lane 0's notes stay.
  Bytes before = DM::EVL_EDIT->GetData();
  sent.clear();
  seq().Send_Sequencer_RAT(2, 3, 5);
  seq().set_Value_Track(2, 2, 3, 5);
  EXPECT_EQ(DM::EVL_EDIT->GetData(), before);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(seq().get_Value_Track(2, 2, 3), 0);
  EXPECT_EQ(seq().get_Caption_Track(2, 2, 3), "");

  Put(SeqPolyClass::offset_NOTE(1, 4), 128 + 61);
  EXPECT_EQ(seq().get_Value_Track(1, 0, 4), 61);
  EXPECT_EQ(seq().get_Caption_Track(1, 0, 4), "C#5");
  // The byte was 189, so the new note 62 keeps bit 7 and is stored as 190.
  seq().set_Value_Track(1, 0, 4, 62);
  EXPECT_EQ(Edit(SeqPolyClass::offset_NOTE(1, 4)), 190);
}

TEST_F(SeqModel, StepRangeIsClampedAndShownOnlyThroughTheOpenWindow) {
  int shown = 0;
  seq().SeqFunStart = 20;
  // The sequence has 16 steps, so 70 is cut to 15. The start, at 20, is pulled down with it so
  // that it never passes the end.
  seq().Fun_set_Range_R(0, 70);
  EXPECT_EQ(seq().SeqFunEnd, 15);
  EXPECT_EQ(seq().SeqFunStart, 15);
  seq().Fun_set_Range_L(0, -3);
  EXPECT_EQ(seq().SeqFunStart, 0);
  EXPECT_EQ(shown, 0) << "no window registered: nothing is created";
  seqWindowHooks().ShowStepRange = [&] { ++shown; };
  Put(430, 1);
  Put(390, 64);
  // With 64 steps 40 is allowed, and now the end is pushed up from 15 to meet the start. The
  // window is told once although both ends moved.
  seq().Fun_set_Range_L(0, 40);
  EXPECT_EQ(seq().SeqFunStart, 40);
  EXPECT_EQ(seq().SeqFunEnd, 40);
  EXPECT_EQ(shown, 1);
}

TEST_F(SeqModel, EditorState) {
  EXPECT_EQ(Seq_Vez3_Module::Draw_Seq_Mode, 1);
  EXPECT_EQ(Seq_Vez3_Module::SeqPE_Height, 191);
  EXPECT_FALSE(Sequen_Module::SeqWin_ON);
  // Any value of byte 428 other than 0 counts as on, and the result is the last lane's number, 2,
  // rather than a count.
  for (auto [flag, lanes] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{200, 2}}) {
    Put(428, flag);
    EXPECT_EQ(Seq_Vez3_Module::Num_Of_Track_Notes(), lanes);
    EXPECT_EQ(Seq_Vez3_Module::is_PataSeq(), lanes == 2);
  }

  std::vector<std::string> calls;
  Sequen_Module::SetCurTrack(2);
  EXPECT_EQ(Seq_Vez3_Module::Cur_NTK, 2);
  seqWindowHooks().SetCurTrackButtons = [&] { calls.push_back("buttons"); };
  seqWindowHooks().SetTracks = [&] { calls.push_back("tracks"); };
  // Choosing the lane that is already current still updates the buttons, then the tracks.
  Sequen_Module::SetCurTrack(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"buttons", "tracks"}));

  // The drawing-mode pop-up: "Free Pen" checked at start; a dismissed menu changes nothing.
  int answer = -1;
  std::vector<MenuNode> shownMenus;
  // Stands in for the user: it records the menu and returns answer as the chosen tag, with -1 for
  // a dismissed menu.
  DM::SetMenuPresenter([&](const MenuNode &root, const PopupPlace &) {
    shownMenus.push_back(root);
    return answer;
  });
  Seq_Vez3_Module::PopSeqDrawMode();
  ASSERT_EQ(shownMenus.size(), 1u);
  ASSERT_EQ(shownMenus[0].children.size(), 2u);
  EXPECT_EQ(shownMenus[0].children[0].text, "Slider");
  EXPECT_EQ(shownMenus[0].children[0].tag, 10);
  EXPECT_FALSE(shownMenus[0].children[0].checked);
  EXPECT_EQ(shownMenus[0].children[1].text, "Free Pen");
  EXPECT_TRUE(shownMenus[0].children[1].checked);
  EXPECT_EQ(Seq_Vez3_Module::Draw_Seq_Mode, 1);
  // The new mode is the tag less 10: 10 selects mode 0, "Slider", and 11 selects mode 1, "Free
  // Pen".
  answer = 10;
  Seq_Vez3_Module::PopSeqDrawMode();
  EXPECT_EQ(Seq_Vez3_Module::Draw_Seq_Mode, 0);
  answer = 11;
  Seq_Vez3_Module::PopSeqDrawMode();
  EXPECT_EQ(Seq_Vez3_Module::Draw_Seq_Mode, 1);
  // The presenter refers to local variables of this test, so it must be removed before they go out
  // of scope.
  DM::SetMenuPresenter(nullptr);
}

TEST_F(SeqModel, ReceivedChangesUseTheByteMap) {
  seq().ReloadFlags();
  // A tie word sets both tie bytes of its page and reloads the lane's flags.
  Receive(1406, 0x2A0 | 3);
  // The word 0x2A3 splits into 0xA3 for byte 1406 and 0x02 for byte 1422, 16 further on. Its bits
  // 0 and 9 are ties k 17 and 26 of page 1.
  EXPECT_EQ(Edit(1406), 0xA3);
  EXPECT_EQ(Edit(1422), 0x02);
  EXPECT_TRUE(seq().is_Tie(1, 17));
  EXPECT_TRUE(seq().is_Tie(1, 26));
  // Bits 14 and 15 arrive as the second byte on its own.
  Receive(1422, 0xC2);
  // Bit 7 of the second byte is bit 15 of the page, so k 32; the first byte has to stay as it was.
  EXPECT_TRUE(seq().is_Tie(1, 32));
  EXPECT_EQ(Edit(1406), 0xA3);
  // A rest byte of lane 2 reloads its rest flags.
  Receive(477 + 2, 0x81);
  // 477 starts the second rest row of page 0, steps 8 to 15, so bits 0 and 7 of 0x81 are steps 8
  // and 15.
  EXPECT_TRUE(seq().is_Rest(2, 8));
  EXPECT_TRUE(seq().is_Rest(2, 15));
  // One-byte values as they come, held to a byte.
  Receive(589, 188);
  Receive(845, 1000);
  EXPECT_EQ(Edit(589), 188);
  EXPECT_EQ(Edit(845), 255);
  // Parameter-track values split by their destination.
  int low = SeqPolyClass::offset_Track_LSB(4, 5), high = SeqPolyClass::offset_Track_MSB(4, 5);
  // Byte 362 is track 4's destination. The same low byte takes 700 as 188 with high byte 2, then
  // 60 as 60 + 128 with the high byte left alone, and for destination 104 holds 300 to 255.
  Put(362, 10);
  Receive(low, 700);
  EXPECT_EQ(Edit(low), 188);
  EXPECT_EQ(Edit(high), 2);
  EXPECT_EQ(seq().get_Value_Track(0, 4, 5), 700);
  Put(362, 120);
  Receive(low, 60);
  EXPECT_EQ(Edit(low), 188);
  EXPECT_EQ(Edit(high), 2);
  Put(362, 104);
  Receive(low, 300);
  EXPECT_EQ(Edit(low), 255);
  EXPECT_TRUE(sent.empty()) << "received changes are not echoed";
  EXPECT_FALSE(Declarations::GONOT);
  EXPECT_EQ(views.size(), 8u) << "each change reaches the open window";
}

// The octave is the note number divided by 12, with no shift: 60 / 12 gives C5, and 127 = 10 * 12
// + 7 gives G10.
TEST(CaptionModule, NoteNames) {
  EXPECT_EQ(CaptionModule::KeyListCol(0), "C0");
  EXPECT_EQ(CaptionModule::KeyListCol(60), "C5");
  EXPECT_EQ(CaptionModule::KeyListCol(61), "C#5");
  EXPECT_EQ(CaptionModule::KeyListCol(120), "C10");
  EXPECT_EQ(CaptionModule::KeyListCol(127), "G10");
}

} // namespace
