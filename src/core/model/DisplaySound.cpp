/*
 * Pushes the whole program into the registered view callbacks, asking each panel and the sequencer
 * window first whether it is showing. Display_Sound goes from single values to panels to the
 * sequencer and ends with Display_Sequencer, which can also be called alone.
 */
#include "core/model/DisplaySound.h"

#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/midi/Call.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/ValueRanges.h"

namespace vez3 {

void Display_Sound(P3_program &program) {
  Declarations::Busy busy;
  auto &v = editorViews();
  // An incomplete block shows nothing, since Byte throws outside the block.
  if (program.Size() != P3_program::kSize) return;

  if (v.ParamShowValue) {
    for (int i = 0; i < P3_program::kSize; ++i) v.ParamShowValue(i, program.Byte(i));
    // Runs after the byte loop to replace what it showed at each low offset: low byte 44 with high
    // byte 1 shows 300.
    for (auto [low, high] : ValueRanges::kWideValues)
      v.ParamShowValue(low, program.Byte(low) + 256 * program.Byte(high));
  }
  Call(v.SetLCD, P3_program::NameText(program.Name()), program.Category(),
     Declaration_Module::FormatPrg(Program_Module::Cur_SBn, Program_Module::Cur_SPr));

  for (int group = 1; group <= 16; ++group)
    if (Call(v.GroupVisible, group)) Call(v.GroupReload, group);
  for (int group : {6, 8, 9, 7})
    if (Call(v.GroupVisible, group)) Call(v.EnvelopeRefresh, group);

  if (Call(v.SeqWinOpen)) {
    Call(v.SeqUpdateSeqMode);
    Call(v.SeqSettingsReload);
    for (int offset : {298, 351, 64, 302}) Call(v.SeqStripReload, offset);
  }
  Display_Sequencer(program);
}

void Display_Sequencer(P3_program &) {
  auto &v = editorViews();
  Call(v.SeqReloadFlags);
  if (Call(v.SeqWinOpen)) Call(v.SeqSetValueAll);
}

} // namespace vez3
