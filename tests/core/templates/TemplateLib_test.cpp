// The template windows' operations: captions, bank loads, copy and paste
// through the clipboards, and applying a template to the edit buffer.
#include <gtest/gtest.h>

#include <memory>

#include "core/files/Seq_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/templates/TemplateLib.h"

using namespace vez3;
namespace DM = Declaration_Module;
using Int = GridModel::Int;

namespace {
// Nothing here checks raised rows, so the base class's RaiseValueChanged is left as it is.
class TestList : public ListGridModel {
public:
  explicit TestList(ListKind kind) : ListGridModel(kind) { Set_Style(); }
  Int GridWidth() const override { return 321; }
  Int GridHeight() const override { return 276; }
};

// The fill keeps bytes within 0 to 63 and repeats for seeds 64 apart: seeds 0 and 64 differ only
// in the name. The name takes bytes 321 to 340, with two leading blanks and blank padding, to show
// which captions trim it. The name and the fixed bytes must be written after the fill, which would
// overwrite them.
Bytes Image(int seed) {
  Bytes b(4096);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((i + static_cast<std::size_t>(seed)) & 0x3F);
  const std::string name = "  Tmpl " + std::to_string(seed);
  for (int i = 0; i < 20; ++i) b[321 + i] = i < int(name.size()) ? static_cast<std::uint8_t>(name[i]) : ' ';
  b[341] = 3;     // category
  b[357] = 0;     // sequencer off
  b[64] = 0;
  b[422] = 2;     // mode T
  return b;
}

// Each call makes its own object, so a SetByte on one bank slot leaves the others unchanged.
std::shared_ptr<P3_program> Program(const Bytes &b) {
  auto p = std::make_shared<P3_program>();
  p->SetData(b);
  return p;
}

class Templates : public ::testing::Test {
protected:
  void SetUp() override {
    DM::Reset();
    Seq_Module::Reset();
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) DM::P3_PROG[b][p] = Program(Image(b * 128 + p));
    // The bank programs use seeds 0 to 1023, so 9999 gives the edit buffer a name that no bank
    // program has.
    DM::EVL_EDIT = Program(Image(9999));
  }
  void TearDown() override {
    DM::Reset();
    Seq_Module::Reset();
  }
};
} // namespace

TEST_F(Templates, CaptionsOfTheTwoWindows) {
  TestList flt(ListKind::Filter), seq(ListKind::Sequencer);
  TemplateLib::AddEditBuffer(flt);
  TemplateLib::AddEditBuffer(seq);
  const std::string category = DM::EVL_EDIT->Category();
  EXPECT_EQ(TemplateLib::Caption(flt, 0, 0), "1");
  // "  Tmpl 9999" is 11 characters long, and 9 blanks fill the 20-byte name field.
  EXPECT_EQ(TemplateLib::Caption(flt, 0, 1), "  Tmpl 9999" + std::string(9, ' ')) << "the filter list keeps the blanks";
  EXPECT_EQ(TemplateLib::Caption(seq, 0, 1), "Tmpl 9999");
  EXPECT_EQ(TemplateLib::Caption(flt, 0, 2), category);
  EXPECT_EQ(TemplateLib::Caption(flt, 0, 3), "");
  EXPECT_EQ(TemplateLib::Caption(flt, 0, 4), "");
  EXPECT_EQ(TemplateLib::Caption(seq, 0, 4), DM::EVL_EDIT->Seq_DESCRIPTION());
  EXPECT_EQ(TemplateLib::Caption(seq, 5, 1), "") << "a row without a template";
}

TEST_F(Templates, ABankGivesItsFirst99ProgramsAfterTheOnesThere) {
  TestList l(ListKind::Filter);
  for (int i = 0; i < 5; ++i) TemplateLib::AddEditBuffer(l);
  TemplateLib::AddBank(l, 0);
  // Five templates were there and 99 came in, so the bank fills rows 5 to 103 and its last entry
  // is program index 98. The next bank starts at row 104.
  ASSERT_EQ(Seq_Module::FLT_COL_count, 104);
  EXPECT_EQ(Seq_Module::FLT_COL[5].Block(), DM::P3_PROG[0][0]->Block());
  EXPECT_EQ(Seq_Module::FLT_COL[103].Block(), DM::P3_PROG[0][98]->Block());
  TemplateLib::AddBank(l, 7);
  EXPECT_EQ(Seq_Module::FLT_COL[104].Block(), DM::P3_PROG[7][0]->Block());
}

// Image writes 0 to byte 357, so the first call finds nothing. Any nonzero value then counts, as 1
// and 4 show, and the finds are added in bank order, then program order.
TEST_F(Templates, ActiveSequencersOnlyFromTheFirst99OfEachBank) {
  TestList l(ListKind::Sequencer);
  TemplateLib::AddActiveSequencers(l);
  EXPECT_EQ(Seq_Module::SEQ_COL_count, 0);
  DM::P3_PROG[2][10]->SetByte(357, 1);
  DM::P3_PROG[6][98]->SetByte(357, 4);
  DM::P3_PROG[1][99]->SetByte(357, 1); // program 100: never looked at
  TemplateLib::AddActiveSequencers(l);
  ASSERT_EQ(Seq_Module::SEQ_COL_count, 2);
  EXPECT_EQ(Seq_Module::SEQ_COL[0].Block(), DM::P3_PROG[2][10]->Block());
  EXPECT_EQ(Seq_Module::SEQ_COL[1].Block(), DM::P3_PROG[6][98]->Block());
}

// Paste appends after the 99 bank programs, whatever row is selected, and leaves the clipboard
// filled, so a second Paste adds another copy at row 100. The copied row 3 stays in place.
TEST_F(Templates, CopyOnceThenPasteTwiceAppendsTwoCopies) {
  TestList l(ListKind::Filter);
  EXPECT_FALSE(TemplateLib::Paste(l)) << "nothing copied yet";
  TemplateLib::AddBank(l, 1);
  l.setVisible();
  l.Row = -1;
  EXPECT_FALSE(TemplateLib::Copy(l));
  l.Row = 3;
  ASSERT_TRUE(TemplateLib::Copy(l));
  ASSERT_TRUE(TemplateLib::Paste(l));
  ASSERT_TRUE(TemplateLib::Paste(l));
  ASSERT_EQ(Seq_Module::FLT_COL_count, 101);
  EXPECT_EQ(Seq_Module::FLT_COL[99].Block(), DM::P3_PROG[1][3]->Block());
  EXPECT_EQ(Seq_Module::FLT_COL[100].Block(), DM::P3_PROG[1][3]->Block());
  EXPECT_EQ(Seq_Module::FLT_COL[3].Block(), DM::P3_PROG[1][3]->Block());
  EXPECT_FALSE(DM::SEQ_COPY) << "the filter window keeps its own clipboard";
}

TEST_F(Templates, SequencerSendTakesTheSequencerBytesSwitchedOnAndSends) {
  TestList l(ListKind::Sequencer);
  TemplateLib::AddBank(l, 4);
  l.setVisible();
  l.Row = 2;
  // This has to be a copy, because Send changes the edit buffer that it is compared with below.
  const Bytes before = DM::EVL_EDIT->Block();
  const Bytes t = DM::P3_PROG[4][2]->Block();
  // Emptied first, so that anything found in it afterwards was put there by Send.
  DM::MIDIOutXBuffer.clear();
  ASSERT_TRUE(TemplateLib::Send(l));
  const Bytes &after = DM::EVL_EDIT->Block();
  for (int i = 0; i < 357; ++i) {
    if (i != 347) {
      ASSERT_EQ(after[i], before[i]) << i;
    }
  }
  // Neither source could supply this 0: byte 347 was 42 in the edit buffer, (347 + 9999) & 63, and
  // 29 in the template, whose seed is 4 * 128 + 2 = 514. In the same way byte 357 is 0 in the
  // template, so Send itself writes the 1.
  EXPECT_EQ(after[347], 0) << "arpeggiator off";
  EXPECT_EQ(after[357], 1) << "sequencer on";
  for (int i = 358; i < 4096; ++i) ASSERT_EQ(after[i], t[i]) << i;
  EXPECT_FALSE(DM::MIDIOutXBuffer.empty()) << "the edit buffer went out";
}

TEST_F(Templates, SendNeedsAShownListAndASelectedTemplate) {
  TestList l(ListKind::Filter);
  const Bytes before = DM::EVL_EDIT->Block();
  EXPECT_FALSE(TemplateLib::Send(l));
  TemplateLib::AddBank(l, 0);
  l.setVisible();
  // A bank gives 99 templates, rows 0 to 98, so row 99 is the first one without a template. Both
  // refused sends must leave the edit buffer as it was.
  l.Row = 99;
  EXPECT_FALSE(TemplateLib::Send(l));
  EXPECT_EQ(DM::EVL_EDIT->Block(), before);
  l.Row = 0;
  EXPECT_TRUE(TemplateLib::Send(l)) << "the filter paste of the edit buffer";
}
