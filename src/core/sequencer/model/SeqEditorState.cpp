/*
 * Holds the sequencer editor's run-time state as plain globals, together with the hook table
 * through which it reaches an open window. A lane change is stored first and then announced
 * through the hooks, so redraw code sees the new lane. Byte 428 is read afresh from the edit
 * buffer on each query and needs no update call.
 */
#include "core/sequencer/model/SeqEditorState.h"

#include "core/app/Hooks.h"
#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"
#include "core/params/MenuTree.h"

namespace vez3 {

namespace {

SeqWindowHooks gHooks;

std::int64_t ParaphonicByte() {
  const auto &edit = Declaration_Module::EVL_EDIT;
  // A missing or wrongly sized buffer counts as 0, which leaves one note lane.
  if (!edit || edit->Size() != P3_program::kSize) return 0;
  return edit->Byte(428);
}

} // namespace

namespace Seq_Vez3_Module {

std::int64_t Cur_NTK = 0;
std::int64_t Draw_Seq_Mode = 1;
std::int64_t SeqPE_Height = 191;

std::int64_t Num_Of_Track_Notes() { return ParaphonicByte() != 0 ? 2 : 0; }

bool is_PataSeq() { return ParaphonicByte() != 0; }

void PopSeqDrawMode() {
  MenuNode root;
  root.children.push_back(MenuNode::Item("Slider", 10));
  root.children.push_back(MenuNode::Item("Free Pen", 11));
  // Another mode would index past the two items, so neither is checked then.
  if (Draw_Seq_Mode == 0 || Draw_Seq_Mode == 1)
    root.children[static_cast<std::size_t>(Draw_Seq_Mode)].checked = true;
  int tag = Declaration_Module::PopUp(root, PopupPlace{});
  if (tag == 10) Draw_Seq_Mode = 0;
  if (tag == 11) Draw_Seq_Mode = 1;
}

} // namespace Seq_Vez3_Module

namespace Sequen_Module {

std::array<bool, 65> step_Selected{};
bool SeqWin_ON = false;

void SetCurTrack(std::int64_t lane) {
  Seq_Vez3_Module::Cur_NTK = lane;
  Call(gHooks.SetCurTrackButtons);
  Call(gHooks.SetTracks);
}

} // namespace Sequen_Module

namespace SeqVez3_Module {
bool SeqL_ON = false;
}

SeqWindowHooks &seqWindowHooks() { return gHooks; }
VEZ3_REGISTER_HOOKS("SeqWindowHooks", seqWindowHooks());

void ResetSeqEditorState() {
  Seq_Vez3_Module::Cur_NTK = 0;
  Seq_Vez3_Module::Draw_Seq_Mode = 1;
  Seq_Vez3_Module::SeqPE_Height = 191;
  Sequen_Module::step_Selected.fill(false);
  Sequen_Module::SeqWin_ON = false;
  SeqVez3_Module::SeqL_ON = false;
  // Drops the registered callbacks too, so a window must register again afterwards.
  gHooks = SeqWindowHooks{};
}

} // namespace vez3
