/*
 * Copies the edit sequence's steps into note cells to find their highest note, and sends audition
 * notes over MIDI. The cells are snapshots, so Center_it refreshes them before it searches.
 * NotesPlayed carries the sounding pitch from Play_Note_ON to Play_Note_OFF.
 */
#include "core/sequencer/controls/PolySeqClass.h"

#include <algorithm>

#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"

namespace vez3 {

namespace SeqX_Module {
PolySeqClass SEQ_EDIT;
}

void NoteSmClass::setNote() {
  ON = false;
  noteValue = 0;
  const auto &edit = Declaration_Module::EVL_EDIT;
  const auto &seq = Declaration_Module::EVL_SEQ;
  // SequencerLen() serves as the last step's index: at 15, step 15 is still read. Past it Velocity
  // keeps its earlier value, so test ON first.
  if (!edit || !seq || STP > edit->SequencerLen()) return;
  noteValue = static_cast<int>(seq->get_Value_Note(TRACK, STP));
  Velocity = static_cast<int>(seq->get_Value_Vel(TRACK, STP));
  ON = Velocity > 0;
}

void SeqSurf_Class::Initialise_SURF() {
  for (int step = 0; step < 64; ++step)
    for (int lane = 0; lane < 3; ++lane) NOTE_SM[lane][step].initialize(lane, step);
}

void SeqSurf_Class::SETNOTES(int last) {
  const int lanes = static_cast<int>(Seq_Vez3_Module::Num_Of_Track_Notes());
  // The lane bound is inclusive, so lanes must not exceed 2.
  for (int step = 0; step <= std::min(last, 63); ++step)
    for (int lane = 0; lane <= lanes; ++lane) NOTE_SM[lane][step].setNote();
}

int SeqSurf_Class::Center_it(int last) {
  SETNOTES(last);
  int result = 1;
  const int lanes = static_cast<int>(Seq_Vez3_Module::Num_Of_Track_Notes());
  for (int step = 0; step <= std::min(last, 63); ++step)
    for (int lane = 0; lane <= lanes; ++lane) {
      const NoteSmClass &c = NOTE_SM[lane][step];
      if (c.ON && c.noteValue > result) result = c.noteValue;
    }
  return result;
}

void PolySeqClass::Play_Note_ON(int note, int velocity) {
  // A pitch already sounding leaves before the note-off, so it isn't struck again.
  if (!PlayNotes_Enabled || note < 2 || note > 127 || NotesPlayed[note]) return;
  Play_Note_OFF();
  NotesPlayed[note] = true;
  MIDI_Module::Send_CC(0x90 + Key_Piano_Module::MIDI_CH, note, velocity);
}

void PolySeqClass::Play_Note_OFF() {
  // Call this before clearing PlayNotes_Enabled, or the sounding note gets no note-off.
  if (!PlayNotes_Enabled) return;
  for (int note = 0; note < 128; ++note)
    if (NotesPlayed[note]) {
      MIDI_Module::Send_CC(0x80 + Key_Piano_Module::MIDI_CH, note, 0);
      NotesPlayed[note] = false;
    }
}

} // namespace vez3
