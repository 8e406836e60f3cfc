/*
 * Drives the edits, copies and pastes of program data through the transport fixture and checks
 * three results: the bytes in the edit buffer, the text the view hooks wrote down, and the MIDI
 * bytes handed to the output. The class fills the editor's view hooks with lambdas that append to
 * its own lists, so a test makes a change and then compares those lists. The edit buffer, the
 * clipboards and the undo history are globals shared with the code under test. Expected bytes come
 * from Pattern(seed): seed 3 is the edit buffer at the start and seed 1 the basic program image.
 */
#include "TransportFixture.h"

#include <map>
#include <set>

#include "core/midi/ModuleNew.h"
#include "core/model/ApplyChange.h"
#include "core/model/DisplaySound.h"
#include "core/model/GroupCopy.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SendPrograms.h"
#include "core/params/VirContLogic.h"

using namespace vez3;
namespace DM = vez3::Declaration_Module;

namespace {

// Records what the views were told, as text.
class ProgramEdits : public fixture::TransportTest {
protected:
  // One line of text for each panel, envelope or sequencer hook called, in call order. Comparing
  // the whole vector therefore also catches extra calls and a changed order.
  std::vector<std::string> views;
  std::map<int, std::int64_t> shown; // parameter object -> value given
  // The SeqWinOpen hook reads this at each call, so a test can open the window halfway through.
  bool seqOpen = false;
  std::set<int> visible;

  // The base SetUp has to run first: it resets the shared modules and puts Pattern(3) into
  // EVL_EDIT, which edit() dereferences.
  void SetUp() override {
    TransportTest::SetUp();
    auto &v = editorViews();
    // The hooks capture this lambda by value because it is a local of SetUp. It still holds the
    // fixture's this, so the hooks may not be called once the fixture is gone.
    auto say = [this](std::string s) { views.push_back(std::move(s)); };
    v.ParamSetValue = [this](int o, std::int64_t val) { shown[o] = val; };
    // Both value hooks write to the same map, so a test sees the last value given to an object but
    // not which of the two hooks gave it.
    v.ParamShowValue = [this](int o, std::int64_t val) { shown[o] = val; };
    v.GroupVisible = [this](int g) { return visible.count(g) > 0; };
    v.GroupReload = [say](int g) { say("reload " + std::to_string(g)); };
    v.GroupParSetValue = [say](int g, int o, std::int64_t val) {
      say("panel " + std::to_string(g) + " " + std::to_string(o) + "=" + std::to_string(val));
    };
    v.EnvelopeSetValue = [say](int g, int stage, std::int64_t val) {
      say("env " + std::to_string(g) + " stage " + std::to_string(stage) + "=" + std::to_string(val));
    };
    v.EnvelopeRefresh = [say](int g) { say("envelope " + std::to_string(g)); };
    v.SeqWinOpen = [this] { return seqOpen; };
    v.SeqStripReload = [say](int o) { say("strip " + std::to_string(o)); };
    v.SeqUpdateSeqPar = [say](int o, std::int64_t val) {
      say("step " + std::to_string(o) + "=" + std::to_string(val));
    };
    v.SeqSetValueAll = [say] { say("seq all"); };
    v.SeqReloadFlags = [say] { say("flags"); };
    v.SeqSettingsParSetValue = [say](int o, std::int64_t val) {
      say("settings " + std::to_string(o) + "=" + std::to_string(val));
    };
  }
  P3_program &edit() { return *DM::EVL_EDIT; }
};

// The two halves need not be neighbours. 1400 is 5 * 256 + 120, with the low byte at offset 3 and
// the high byte at 6, while 1023 is 3 * 256 + 255 at offsets 52 and 53. 70000 must stop at 65535,
// giving 255 and 255; plain truncation would leave 4464, which is 17 and 112.
TEST_F(ProgramEdits, SixteenBitParametersAndTheirHighBytes) {
  SetParamChange(edit(), 3, 1400);
  EXPECT_EQ(Edit(3), 120);
  EXPECT_EQ(Edit(6), 5);
  EXPECT_EQ(shown[3], 1400);
  SetParamChange(edit(), 52, 1023);
  EXPECT_EQ(Edit(52), 255);
  EXPECT_EQ(Edit(53), 3);
  SetParamChange(edit(), 52, 70000); // held to 16 bits
  EXPECT_EQ(Edit(52), 255);
  EXPECT_EQ(Edit(53), 255);

  Bytes before = edit().GetData();
  views.clear();
  // Offset 6 is the high half of the value at 3. A change addressed to it is shown but leaves the
  // program as it was, so it can't disturb the stored 16-bit value.
  SetParamChange(edit(), 6, 9);
  EXPECT_EQ(edit().GetData(), before);
  EXPECT_EQ(shown[6], 9);
  EXPECT_TRUE(views.empty()) << "offset 6 has no panel";
}

TEST_F(ProgramEdits, ByteStoresAreHeldToTheByte) {
  // A cast alone would turn 300 into 44 and -4 into 252, so these two values tell clamping from
  // wrapping.
  SetParamChange(edit(), 20, 300);
  EXPECT_EQ(Edit(20), 255);
  SetParamChange(edit(), 20, -4);
  EXPECT_EQ(Edit(20), 0);
  SetParamChange(edit(), 325, 65);
  EXPECT_EQ(Edit(325), 65);
}

TEST_F(ProgramEdits, ScenesAreExclusive) {
  // The value passed is 0, yet byte 432 ends up as 1: the offset picks the scene, and the other
  // three bytes of 431 to 434 are cleared.
  SetParamChange(edit(), 432, 0);
  EXPECT_EQ((std::vector<int>{Edit(431), Edit(432), Edit(433), Edit(434)}), (std::vector<int>{0, 1, 0, 0}));
}

TEST_F(ProgramEdits, EnvelopeStageMovesTheGraphOfItsGroup) {
  // Offset 139 is stage 0 in group 6. The envelope graph hears of the change before the panel
  // does, and CurParNo is left at the group number, not the offset.
  SetParamChange(edit(), 139, 40);
  EXPECT_EQ(Edit(139), 40);
  EXPECT_EQ(views, (std::vector<std::string>{"env 6 stage 0=40", "panel 6 139=40"}));
  EXPECT_EQ(ModuleNew::CurParNo, 6);
}

TEST_F(ProgramEdits, TempoRefreshesTheSequencerStripOnlyWhileTheWindowIsOpen) {
  SetParamChange(edit(), 298, 120);
  EXPECT_EQ(views, (std::vector<std::string>{"panel 15 298=120"}));
  views.clear();
  seqOpen = true;
  SetParamChange(edit(), 298, 121);
  EXPECT_EQ(views, (std::vector<std::string>{"panel 15 298=121", "strip 298"}));
}

TEST_F(ProgramEdits, SequencerBytes) {
  std::uint8_t before = Edit(500);
  // Pattern(3) holds 47 at offset 500, so a store of 7 would show up here.
  SetParamChange(edit(), 500, 7); // an edit: the sequence model wrote the byte
  EXPECT_EQ(Edit(500), before);
  EXPECT_TRUE(views.empty());
  seqOpen = true;
  SetParamChange(edit(), 500, 7);
  // Offsets run from 0 to 4095, so 4096 is the first one outside. The window is open at this
  // point, which means the missing view entry is due to the range and not to a closed window.
  SetParamChange(edit(), 4096, 7); // beyond the program: no step to redraw
  EXPECT_EQ(views, (std::vector<std::string>{"step 500=7"}));

  views.clear();
  // Unlike SetParamChange, this path has to store the byte itself, since no sequence model wrote
  // it beforehand.
  SetParSeqChangeNR(edit(), 500, 9); // received: stored and shown
  EXPECT_EQ(Edit(500), 9);
  EXPECT_EQ(views, (std::vector<std::string>{"step 500=9"}));
}

TEST_F(ProgramEdits, DisplaySoundShowsEveryValueAndOnlyVisibleViews) {
  edit().SetByte(3, 120);
  edit().SetByte(6, 5);
  visible = {2, 6, 7};
  // Set beforehand so that the later check proves Display_Sound clears the flag on its way out.
  Declarations::GONOT = true;
  Display_Sound(edit());
  EXPECT_EQ(shown[3], 1400);
  EXPECT_EQ(shown[6], 5);
  // One entry for each byte of the program, whether or not its group is visible. Visibility limits
  // just the reloads and envelope redraws, and of the three visible groups 6 and 7 have an
  // envelope.
  EXPECT_EQ(shown.size(), 4096u);
  EXPECT_EQ(views, (std::vector<std::string>{"reload 2", "reload 6", "reload 7", "envelope 6",
                                             "envelope 7", "flags"}));
  EXPECT_FALSE(Declarations::GONOT);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ProgramEdits, ConnectedDisplayPutsEveryByteIntoTheParameterObjects) {
  // The running editor: the transport wires the display to the catalogue's
  // objects, those of hidden panels included.
  Zaz_2_Module::BuildParObjects();
  Transport::Connect();
  edit().SetByte(3, 120);
  edit().SetByte(6, 5);
  edit().SetByte(348, 3);
  Display_Sound(edit());
  EXPECT_EQ(Zaz_2_Module::ParObj(3)->xValue, 1400);
  EXPECT_EQ(Zaz_2_Module::ParObj(6)->xValue, 5);
  EXPECT_EQ(Zaz_2_Module::ParObj(348)->xValue, 3);
  EXPECT_TRUE(sent.empty());
  // The parameter objects are global and the fixture's TearDown does not reset them, so the test
  // does it before the next one runs.
  Zaz_2_Module::ResetParObjects();
}

TEST_F(ProgramEdits, WriteProgramStoresACopyAndSendsTheDump) {
  P3_program p = fixture::Program(9);
  std::vector<int> refreshed;
  editorViews().UpdateProgramBanks = [&](int b) { refreshed.push_back(b); };
  // Banks run from 0 to 7 and programs from 0 to 127. Bank 8, program 128 and bank -1 each lie one
  // step outside, and such a call must send nothing.
  ZZZZZ::Send_Write_Program(p, 8, 0, true);
  ZZZZZ::Send_Write_Program(p, 0, 128, true);
  ZZZZZ::Send_Write_Program(p, -1, 0, true);
  EXPECT_TRUE(sent.empty());

  ZZZZZ::Send_Write_Program(p, 7, 127, false);
  // Changes the caller's program after the call. The slot must still hold 9 at offset 0, which
  // proves that it does not share data with p.
  p.SetByte(0, 1);
  ASSERT_TRUE(DM::Slot(7, 127));
  EXPECT_EQ(DM::Slot(7, 127)->GetData(), fixture::Pattern(9));
  EXPECT_TRUE(refreshed.empty());
  Bytes all = AllSent();
  ASSERT_EQ(all.size(), kProgramDumpSize);
  // Bytes 4 and 5 of the dump carry the target bank and program, straight after the four header
  // bytes.
  EXPECT_EQ(all[4], 7);
  EXPECT_EQ(all[5], 127);
  EXPECT_EQ(edit().GetData(), fixture::Pattern(3)) << "writing a slot does not select it";
}

TEST_F(ProgramEdits, EditProgramSenders) {
  newUpdateModule::UNDO_PARAM = std::make_unique<UndoClass>();
  newUpdateModule::UNDO_PARAM->Constructor();
  newUpdateModule::UNDO_PARAM->Add_Data("before");
  ASSERT_EQ(newUpdateModule::UNDO_PARAM->UndoCount(), 1u);

  P3_program p = fixture::Program(9);
  // With false the dump goes out and the edit buffer stays at Pattern(3); with true the same call
  // also stores p there. Neither form resets the undo history.
  ZZZZZ::Send_Edit_Program(p, false);
  EXPECT_EQ(AllSent(), ZZZZZ::Format_P3_program_Edit(p));
  EXPECT_EQ(edit().GetData(), fixture::Pattern(3));
  ZZZZZ::Send_Edit_Program(p, true);
  EXPECT_EQ(edit().GetData(), fixture::Pattern(9));
  EXPECT_FALSE(newUpdateModule::UNDO_PARAM->Reseted);

  P3_program q = fixture::Program(10);
  // This overload, which takes the edit program as its first argument, does reset the undo
  // history. With false it still leaves the edit buffer at Pattern(9).
  Send_Edit_Program(edit(), q, false);
  EXPECT_TRUE(newUpdateModule::UNDO_PARAM->Reseted) << "the undo history is reset";
  EXPECT_EQ(edit().GetData(), fixture::Pattern(9));

  sent.clear();
  std::size_t entries = newUpdateModule::UNDO_PARAM->UndoCount();
  Send_Edit(edit(), "");
  EXPECT_EQ(newUpdateModule::UNDO_PARAM->UndoCount(), entries) << "no caption, no entry";
  EXPECT_EQ(AllSent(), ZZZZZ::Format_P3_program_Edit(edit()));

  // A program that was given no data. It must be neither sent nor stored, even though the flag
  // asks for storing.
  P3_program incomplete;
  sent.clear();
  ZZZZZ::Send_Edit_Program(incomplete, true);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(edit().GetData(), fixture::Pattern(9));
}

TEST_F(ProgramEdits, TurnOnSequencer) {
  // Byte 347 is set first so that its clearing can be seen. The call changes the program in memory
  // and leaves sending to its caller.
  edit().SetByte(347, 1);
  TurnOn_Seq(edit());
  EXPECT_EQ(Edit(357), 1);
  EXPECT_EQ(Edit(347), 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ProgramEdits, GroupPasteCopiesItsListAndSendsOneDump) {
  Copy_Fun_Group(edit(), 4);
  Bytes copied = edit().GetData();
  // 1000 is stored as 232 at offset 52 and 3 at 53, so the paste has to bring back both halves.
  // Offset 45 is not in the list of group 4 and must keep its 99.
  SetParamChange(edit(), 52, 1000);
  SetParamChange(edit(), 45, 99);
  sent.clear();
  const Bytes block = Extra_FunctionsModule::Copy_Group[4]->GetData();
  Paste_Fun_Group(edit(), &block, 4, true, true);
  EXPECT_EQ(Edit(52), copied[52]);
  EXPECT_EQ(Edit(53), copied[53]);
  EXPECT_EQ(Edit(45), 99);
  // Slices hold three bytes here, so 1565 of them carry between 4693 and 4695 bytes, which is a
  // single dump. One dump per pasted byte would give far more.
  EXPECT_EQ(sent.size(), 1565u) << "one edit-buffer dump, in slices";
  EXPECT_EQ(AllSent(), ZZZZZ::Format_P3_program_Edit(edit()));
}

// Seeds 50 and 3 differ by 47 (mod 128) at each offset but the category, where they give 24 and 3,
// so a kept byte can't pass for a pasted one. Groups 18 and 0 paste nothing through this function
// and must then send nothing either.
TEST_F(ProgramEdits, GroupPasteLists) {
  P3_program source = fixture::Program(50);
  const Bytes block = source.GetData();
  struct Case {
    int group;
    std::vector<int> changed, kept;
  } cases[] = {
      {2, {43, 296}, {45, 46, 51}},
      {16, {18, 40}, {68}},
      {17, {298, 390, 431}, {357, 358, 373, 445, 4095}},
      {18, {}, {445, 500}},
      {0, {}, {0, 320}},
  };
  for (const auto &c : cases) {
    edit().SetData(fixture::Pattern(3));
    sent.clear();
    Paste_Fun_Group(edit(), &block, c.group, false, true);
    for (int o : c.changed) EXPECT_EQ(Edit(o), block[o]) << c.group << ":" << o;
    for (int o : c.kept) EXPECT_EQ(Edit(o), fixture::Pattern(3)[o]) << c.group << ":" << o;
    EXPECT_EQ(sent.empty(), c.changed.empty()) << c.group;
  }
  // No check follows: the call only has to return when there is no block to paste from.
  Paste_Fun_Group(edit(), nullptr, 4, true, true);
}

TEST_F(ProgramEdits, PasteArpAndFilterPasteTheirGroups) {
  P3_program source = fixture::Program(50);
  Paste_Arp(edit(), true, true);
  EXPECT_TRUE(sent.empty()) << "nothing copied yet";

  // Paste_Arp takes its data from the clipboard of group 15, so that group must be copied first.
  // Paste_Filter below is handed its source program directly.
  Copy_Fun_Group(source, 15);
  Paste_Arp(edit(), true, true);
  for (int o : PasteOffsets(15)) EXPECT_EQ(Edit(o), source.Byte(o)) << o;
  EXPECT_EQ(AllSent(), ZZZZZ::Format_P3_program_Edit(edit()));

  sent.clear();
  edit().SetData(fixture::Pattern(3));
  Paste_Filter(edit(), source, true, true, true);
  for (int o = 52; o <= 60; ++o) EXPECT_EQ(Edit(o), source.Byte(o)) << o;
  EXPECT_EQ(Edit(61), fixture::Pattern(3)[61]);
  EXPECT_EQ(AllSent(), ZZZZZ::Format_P3_program_Edit(edit()));
}

TEST_F(ProgramEdits, LayerAndSequencePastes) {
  P3_program source = fixture::Program(50);
  // Takes the bytes of the source but keeps the name and the category of the target: offset 341
  // still holds the 3 that Pattern(3) puts there.
  Fun_SetLayer(edit(), source);
  EXPECT_EQ(edit().Name(), fixture::Program(3).Name());
  EXPECT_EQ(Edit(341), 3);
  EXPECT_EQ(Edit(0), source.Byte(0));
  EXPECT_EQ(Edit(4000), source.Byte(4000));

  edit().SetData(fixture::Pattern(3));
  Fun_SetGroup(edit(), 19, source);
  EXPECT_EQ(edit().GetData(), fixture::Pattern(3));
  // Group 18 does copy here, starting at offset 445, although Paste_Fun_Group pastes nothing for
  // it. Group 19 has no effect.
  Fun_SetGroup(edit(), 18, source);
  EXPECT_EQ(Edit(445), source.Byte(445));
  EXPECT_EQ(Edit(444), fixture::Pattern(3)[444]);

  edit().SetData(fixture::Pattern(3));
  edit().SetByte(347, 1);
  // The source has 357 off, yet the paste must end with 357 at 1 and 347 at 0, as TurnOn_Seq
  // leaves them.
  source.SetByte(357, 0);
  Paste_Sequencer(edit(), source, true, true, true);
  EXPECT_EQ(Edit(357), 1);
  EXPECT_EQ(Edit(347), 0);
  EXPECT_EQ(Edit(1000), source.Byte(1000));
  // The list of sent bytes was not cleared in this test, so a single dump here also shows that the
  // layer and group calls above sent nothing.
  EXPECT_EQ(AllSent(), ZZZZZ::Format_P3_program_Edit(edit()));

  edit().SetData(fixture::Pattern(3));
  // The values come from the basic program image, Pattern(1). Offset 341 is taken from it and 342
  // kept; Initialize_Seq below keeps 356 and takes 357.
  Initialize_Voice(edit());
  EXPECT_EQ(Edit(341), fixture::Pattern(1)[341]);
  EXPECT_EQ(Edit(342), fixture::Pattern(3)[342]);
  edit().SetData(fixture::Pattern(3));
  Initialize_Seq(edit());
  EXPECT_EQ(Edit(356), fixture::Pattern(3)[356]);
  EXPECT_EQ(Edit(357), fixture::Pattern(1)[357]);
}

TEST_F(ProgramEdits, Clipboards) {
  Copy_Sequencer_Data(edit());
  ASSERT_TRUE(DM::SEQ_COPY);
  edit().SetByte(500, 1);
  EXPECT_EQ(DM::SEQ_COPY->GetData(), fixture::Pattern(3)) << "a copy, not a view";
  // The argument is a temporary that dies at the end of this statement, so the clipboard needs
  // data of its own.
  Copy_Flt_Data(fixture::Program(7));
  EXPECT_EQ(DM::FLT_COPY->GetData(), fixture::Pattern(7));
}

} // namespace
