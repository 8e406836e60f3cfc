#include "core/midi/Add_MIDI_Module.h"

#include "core/midi/MidiServices.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"

namespace vez3::Add_MIDI_Module {

bool WRITE_ADD_toLIB = false, WRITE_ADD_toPHAN = false, WRITE_ADD_toWRITE = false,
     WRITE_ADD_toCOPY = false, WRITE_ADD_toSAVE = false;

namespace {
void Request(bool &flag) {
  flag = true;
  VOD_MIDI_Module::Dump_Request(6, 0, 0);
  Call(midiServices().StartTimerED);
}
} // namespace

void req_DUMP_toCOPY() { Request(WRITE_ADD_toCOPY); }
void req_DUMP_toLIB() { Request(WRITE_ADD_toLIB); }
void req_DUMP_toPHAN() { Request(WRITE_ADD_toPHAN); }
void req_DUMP_toSAVE() { Request(WRITE_ADD_toSAVE); }
// The write starts with the synthesizer's edit buffer and ends in a bank slot
// of both: without an output it does not start.
void req_DUMP_toWRITE() {
  if (Module_MIDI::OutputOpenOrSay()) Request(WRITE_ADD_toWRITE);
}

void TimerED_Action() {
  bool first = WRITE_ADD_toLIB || WRITE_ADD_toPHAN || WRITE_ADD_toCOPY;
  bool second = WRITE_ADD_toSAVE || WRITE_ADD_toWRITE;
  bool write = WRITE_ADD_toWRITE;
  // Cleared before the boxes: a dump that arrives while a box is open finds
  // nothing left to serve twice.
  Reset();
  auto &message = Declaration_Module::services().ShowMessage;
  if (first && message) message(kCheckConnection);
  if (second && message) message(kCheckConnection);
  if (write) Call(editorViews().ShowWriteDialog);
}

void Reset() {
  WRITE_ADD_toLIB = WRITE_ADD_toPHAN = WRITE_ADD_toWRITE = WRITE_ADD_toCOPY = WRITE_ADD_toSAVE =
      false;
}

} // namespace vez3::Add_MIDI_Module
