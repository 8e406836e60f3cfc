/*
 * Exercises the undo and redo lists of UndoClass against an edit buffer held in the global
 * Declaration_Module state. Recording copies the buffer as it stands before an edit. Undo puts the
 * newest copy back and moves the state it replaces to the redo list, and redo reverses that. The
 * tests read markers straight out of the raw DATA_U and DATA_R bytes to see which state went
 * where, while the menu hooks write to a log so that captions and their order can be checked too.
 */
#include <gtest/gtest.h>

#include "core/model/Declaration_Module.h"
#include "core/model/UndoClass.h"
#include "core/params/Catalogue.h"

using namespace vez3;
namespace DM = vez3::Declaration_Module;

namespace {

// The edit buffer carries a marker in its first two bytes, so each copy in the
// history can be told apart.
class Undo : public ::testing::Test {
protected:
  UndoClass u;
  std::vector<std::string> log; // "U:<caption>" and "R:<caption>" in order

  void SetUp() override {
    DM::Reset();
    DM::EVL_EDIT = std::make_shared<P3_program>();
    // The buffer needs its full size here: with a shorter one nothing is recorded, as the last
    // test of this fixture shows.
    DM::EVL_EDIT->SetData(Bytes(P3_program::kSize, 0));
    u.Constructor();
    u.hooks.SetMenu_Undo = [this](const std::string &t) { log.push_back("U:" + t); };
    u.hooks.SetMenu_Redo = [this](const std::string &t) { log.push_back("R:" + t); };
  }
  void TearDown() override { DM::Reset(); }

  void Mark(int m) {
    // Low byte first: marker 300 is stored as 44 and 1, and Marker() and CopyMarker() join the two
    // again.
    DM::EVL_EDIT->SetByte(0, m & 0xFF);
    DM::EVL_EDIT->SetByte(1, m >> 8);
  }
  int Marker() const { return DM::EVL_EDIT->Byte(0) | DM::EVL_EDIT->Byte(1) << 8; }
  // Copies lie back to back, kCopy bytes each, so copy i starts at i * kCopy.
  int CopyMarker(const Bytes &list, std::size_t i) const {
    return list[i * UndoClass::kCopy] | list[i * UndoClass::kCopy + 1] << 8;
  }
  // Records "edit m": the edit buffer holds marker m before the edit, m + 1 after.
  void Edit(int m) {
    // The order matters: the copy must be taken while the buffer still holds m, the state an undo
    // returns to.
    Mark(m);
    u.Add_mParams(0, "E" + std::to_string(m));
    Mark(m + 1);
  }
};

} // namespace

TEST_F(Undo, RecordingReportsTheUndoCaption) {
  u.Add_mParams(7, "Delete Note");
  u.Add_Data("Note Tie");
  EXPECT_EQ(u.UndoCount(), 2u);
  EXPECT_EQ(u.Description[0], "Delete Note");
  EXPECT_EQ(u.Description[1], "Note Tie");
  EXPECT_EQ(log, (std::vector<std::string>{"U:Undo Delete Note", "U:Undo Note Tie"}));
}

TEST_F(Undo, AboveHundredCopiesTheOldestTenGo) {
  for (int i = 0; i < 101; ++i) Edit(i);
  EXPECT_EQ(u.UndoCount(), 101u);
  EXPECT_EQ(CopyMarker(u.DATA_U, 0), 0);

  // The 102nd recording drops the ten oldest copies: 101 + 1 - 10 = 92, and marker 10 moves to the
  // front. The descriptions must shift along with the copies.
  Edit(101);
  ASSERT_EQ(u.UndoCount(), 92u);
  for (std::size_t i = 0; i < 92; ++i) {
    EXPECT_EQ(CopyMarker(u.DATA_U, i), static_cast<int>(i + 10));
    EXPECT_EQ(u.Description[i], "E" + std::to_string(i + 10));
  }
  // The next trimming comes ten recordings later.
  for (int i = 102; i < 111; ++i) Edit(i);
  EXPECT_EQ(u.UndoCount(), 101u);
  Edit(111);
  EXPECT_EQ(u.UndoCount(), 92u);
  EXPECT_EQ(CopyMarker(u.DATA_U, 0), 20);
}

TEST_F(Undo, RepeatedParameterOrIdentifierRecordsOnce) {
  Zaz_2_Module::Load_P12_Parameters();
  u.Add_Param(5);
  u.Add_Param(5);
  EXPECT_EQ(u.UndoCount(), 1u);
  ASSERT_FALSE(Zaz_2_Module::ParV[5].Caption.empty());
  EXPECT_EQ(u.Description[0], Zaz_2_Module::ParV[5].Caption); // the parameter's caption
  // Just the latest parameter number is remembered, so 5 records again once 6 has come between.
  u.Add_Param(6);
  u.Add_Param(5);
  EXPECT_EQ(u.UndoCount(), 3u);

  u.Add_Once(1, "first");
  u.Add_Once(1, "second");
  EXPECT_EQ(u.UndoCount(), 4u);
  EXPECT_EQ(u.Description[3], "first");
  // The two remembered values do not clear each other.
  u.Add_Param(5);
  u.Add_Once(1, "third");
  EXPECT_EQ(u.UndoCount(), 4u);
}

TEST_F(Undo, UndoOfTheOnlyCopy) {
  Edit(10);
  log.clear();
  u.Function_Undo();
  EXPECT_EQ(Marker(), 10);
  EXPECT_EQ(u.UndoCount(), 0u);
  EXPECT_EQ(u.RedoCount(), 1u);
  // The state that was undone, marker 11, is what a redo would bring back.
  EXPECT_EQ(CopyMarker(u.DATA_R, 0), 11);
  EXPECT_EQ(log, (std::vector<std::string>{"U:Undo ", "R:Redo E10"}));
  EXPECT_EQ(u.previous_Desc, -1);
}

TEST_F(Undo, UndoRedoUndoComesBackToTheSameState) {
  Edit(10);
  Edit(20);
  log.clear();
  u.Function_Undo();
  EXPECT_EQ(Marker(), 20);
  EXPECT_EQ(log, (std::vector<std::string>{"U:Undo E10", "R:Redo E20"}));
  // Kept by value for the comparison below: the undo list holds marker 10, the redo list marker
  // 21.
  Bytes undoList = u.DATA_U, redoList = u.DATA_R;

  log.clear();
  u.Function_Redo();
  EXPECT_EQ(Marker(), 21);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(u.UndoCount(), 2u);
  EXPECT_EQ(u.RedoCount(), 0u);

  u.Function_Undo();
  EXPECT_EQ(Marker(), 20);
  EXPECT_EQ(u.DATA_U, undoList);
  EXPECT_EQ(u.DATA_R, redoList);
}

TEST_F(Undo, EmptyListsDoNothing) {
  Mark(3);
  u.Function_Undo();
  u.Function_Redo();
  EXPECT_EQ(Marker(), 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(Undo, NewRecordingEndsEveryRedo) {
  Edit(1);
  log.clear();
  Edit(2); // redo list empty: nothing said about redo
  EXPECT_EQ(log, (std::vector<std::string>{"U:Undo E2"}));
  u.Function_Undo();
  log.clear();
  Edit(5);
  EXPECT_EQ(u.RedoCount(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"R:Can't Redo", "U:Undo E5"}));
}

TEST_F(Undo, ResetsActOnceBetweenRecordings) {
  Edit(1);
  log.clear();
  u.ResetTotal();
  // The second call finds the lists already reset and adds nothing to the log.
  u.ResetTotal();
  EXPECT_EQ(log, (std::vector<std::string>{"U:Can't Undo ", "R:Can't Redo "}));
  EXPECT_EQ(u.UndoCount(), 1u); // the lists keep their copies

  log.clear();
  u.Reset(); // still reset: nothing happens
  EXPECT_TRUE(log.empty());

  u.Add_Param(4); // clears the reset state
  log.clear();
  // Unlike ResetTotal(), this empties the undo list, and it reports redo before undo.
  u.Reset();
  EXPECT_EQ(log, (std::vector<std::string>{"R:Redo", "U:Undo"}));
  EXPECT_EQ(u.UndoCount(), 0u);
  EXPECT_EQ(u.previous_ParNo, -1);
}

TEST_F(Undo, UndoGoesThroughTheEditBufferSender) {
  std::vector<Bytes> sent;
  u.hooks.Send_UNDO = [&](const Bytes &copy) { sent.push_back(copy); };
  Edit(7);
  u.Function_Undo();
  ASSERT_EQ(sent.size(), 1u);
  // The hook receives the restored copy, so the marker is 7, not the 8 that was undone.
  EXPECT_EQ(sent[0][0], 7);
}

TEST_F(Undo, IncompleteEditBufferRecordsNothing) {
  DM::EVL_EDIT->SetData(Bytes(10, 0));
  u.Add_Data("x");
  EXPECT_EQ(u.UndoCount(), 0u);
  EXPECT_TRUE(log.empty());
}
