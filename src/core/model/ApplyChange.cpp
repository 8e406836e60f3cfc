/*
 * Stores a parameter change in the program and passes the value on to the views that show it.
 * SetParamChange splits by offset; SetParVoiceChange hands the 16-bit parameters and the scenes to
 * helpers that store and show by themselves, and deals with the other bytes itself. For the
 * sequence offsets SetParSeqChange only redraws, so the byte has to be stored beforehand, which
 * SetParSeqChangeNR sees to before calling it.
 */
#include "core/model/ApplyChange.h"

#include <algorithm>

#include "core/midi/ModuleNew.h"
#include "core/model/DisplaySound.h"
#include "core/midi/Call.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/params/Catalogue.h"
#include "core/params/ValueRanges.h"
#include "core/sequencer/model/SeqPolyClass.h"

namespace vez3 {

namespace {

int ParamOf(int offset) {
  const ParamDef *def = Zaz_2_Module::Par(offset);
  return def ? def->Param : 0;
}

std::int64_t ToByte(std::int64_t value) { return std::clamp<std::int64_t>(value, 0, 255); }

// The sequencer window's value strip that shows an offset of the voice panels.
bool HasStrip(int offset) { return offset == 298 || offset == 351 || offset == 64 || offset == 302; }

} // namespace

int ParamGroup(int offset) {
  const ParamDef *def = Zaz_2_Module::Par(offset);
  return def ? def->Group : 0;
}

void SetParamChange(P3_program &program, std::int64_t offset, std::int64_t value) {
  if (offset > 444)
    SetParSeqChange(program, offset, value);
  else
    SetParVoiceChange(program, offset, value);
}

void SetParVoiceChange(P3_program &program, std::int64_t offset64, std::int64_t value) {
  // Tested on the 64-bit offset, before the cast to int: a large offset cut to 32 bits could land
  // on a valid parameter.
  if (offset64 < 0 || offset64 > 444) return;
  int offset = static_cast<int>(offset64);
  auto &v = editorViews();
  if ((offset >= 3 && offset <= 8) || offset == 52) {
    set_Exception_Par(program, offset, value);
    return;
  }
  int group = ParamGroup(offset);
  // Four consecutive offsets share one envelope index: 145 gives (145 - 138) / 4 = 1, and 153
  // gives 3.
  if (offset >= 138 && offset <= 153) Call(v.EnvelopeSetValue, group, (offset - 138) / 4, value);
  if (offset >= 431 && offset <= 434) {
    set_Scene(program, offset, value);
    return;
  }
  // Clamped before it is stored, so the views called below get what the program holds: 300 is
  // stored and shown as 255.
  value = ToByte(value);
  program.SetByte(offset, value);
  Call(v.ParamSetValue, offset, value);
  ModuleNew::CurParNo = group;
  if (group >= 1 && group <= 16) {
    Call(v.GroupParSetValue, group, offset, value);
    if (HasStrip(offset) && Call(v.SeqWinOpen)) Call(v.SeqStripReload, offset);
  } else if (group == 17 && Call(v.SeqWinOpen)) {
    if (ParamOf(offset) == 77)
      Call(v.SeqUpdateTrack, offset - 358);
    else
      Call(v.SeqSettingsParSetValue, offset, value);
    if (offset == 430) Call(v.SeqUpdateSeqMode);
    if (offset == 428) Call(v.SeqSetParaSeq);
    if (offset == 390) Display_Sequencer(program);
  }
}

void set_Exception_Par(P3_program &program, std::int64_t offset, std::int64_t value) {
  // 1000 is stored as high byte 3 and low byte 232, while the views get the whole 1000.
  if (const int high = ValueRanges::HighByteOf(offset); high >= 0) {
    value = std::clamp<std::int64_t>(value, 0, 65535);
    program.SetByte(high, value / 256);
    program.SetByte(offset, value % 256);
  } else if (!(offset >= 6 && offset <= 8)) {
    return;
  }
  auto &v = editorViews();
  int o = static_cast<int>(offset);
  Call(v.ParamSetValue, o, value);
  int group = ParamGroup(o);
  ModuleNew::CurParNo = group;
  if (group > 0) Call(v.GroupParSetValue, group, o, value);
}

// The value is ignored: a change to 0 at 432 still makes 432 the active scene. Rewriting all four
// flags clears the one set before.
void set_Scene(P3_program &program, std::int64_t offset, std::int64_t) {
  auto &v = editorViews();
  for (int scene = 431; scene <= 434; ++scene) {
    int flag = scene == offset ? 1 : 0;
    program.SetByte(scene, flag);
    Call(v.ParamSetValue, scene, flag);
    if (Call(v.SeqWinOpen)) Call(v.SeqSettingsParSetValue, scene, flag);
  }
}

void SetParSeqChange(P3_program &, std::int64_t offset, std::int64_t value) {
  if (offset < 445 || offset >= P3_program::kSize) return; // no step of the sequence
  auto &v = editorViews();
  if (Call(v.SeqWinOpen)) Call(v.SeqUpdateSeqPar, static_cast<int>(offset), value);
}

void SetParSeqChangeNR(P3_program &program, std::int64_t offset, std::int64_t value) {
  // A change that was not stored must not redraw the window.
  if (!StoreReceivedSequenceChange(program, offset, value)) return;
  SetParSeqChange(program, offset, value);
}

} // namespace vez3
