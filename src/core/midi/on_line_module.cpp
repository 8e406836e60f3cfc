/*
 * Keeps one flag for whether the synthesizer answers, and reports its changes through the
 * callbacks of midiServices().
 */
#include "core/midi/on_line_module.h"

#include "core/midi/MidiServices.h"
#include "core/model/SendPrograms.h"

namespace vez3::on_line_module {

bool ON_LINE = false;

void Answered() {
  if (ON_LINE) return;
  ON_LINE = true;
  Call(midiServices().ShowOnLine);
}

void OnLine_test() {
  ON_LINE = false;
  Call(midiServices().StartTimerONLINE);
}

void OutputLost() {
  ZZZZZ::TakeBackUnsentWrites();
  InputLost();
}

void InputLost() {
  // The flag is cleared first, so it is already false when ShowOnLine runs.
  OnLine_test();
  Call(midiServices().ShowOnLine);
  Call(midiServices().SetOffLine);
}

void Reset() { ON_LINE = false; }

} // namespace vez3::on_line_module
