#include "core/midi/Transport.h"

#include "core/globals/Global_Module.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/CC_Slider_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ModuleNew.h"
#include "core/midi/on_line_module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/GroupCopy.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SendPrograms.h"
#include "core/model/UndoClass.h"
#include "core/params/VirContLogic.h"

namespace vez3::Transport {

void Connect() {
  Declaration_Module::services().SendParamChange = &ModuleNew::SendParamChange;
  midiServices().Main_Dump = &Global_Module::Main_Dump;
  // A program shown as a whole puts every byte into its parameter object as
  // the value it shows, hidden panels' objects included; visible panels then
  // reload and redraw their controls themselves.
  editorViews().ParamShowValue = [](int offset, std::int64_t value) {
    Zaz_2_Module::ShowValue(offset, static_cast<int>(value));
  };
  if (auto &undo = newUpdateModule::UNDO_PARAM) {
    undo->hooks.Send_UNDO = [](const Bytes &copy) {
      if (auto &edit = Declaration_Module::EVL_EDIT) Send_UNDO(*edit, copy);
    };
  }
}

void ResetAll() {
  Declarations::Reset();
  MIDI_Module::Reset();
  Add_MIDI_Module::Reset();
  ModuleNew::Reset();
  on_line_module::Reset();
  Key_Piano_Module::Reset();
  CC_Slider_Module::Reset();
  Program_Module::Reset();
  Extra_FunctionsModule::Reset();
  ResetMidiServices();
  ResetEditorViews();
}

} // namespace vez3::Transport
