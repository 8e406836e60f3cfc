#pragma once
#include <array>

namespace vez3 {

// One note cell of the surface model: a lane's step as last read.
struct NoteSmClass {
  int TRACK = 0;
  int STP = 0;
  int noteValue = 0;
  int Velocity = 0;
  bool ON = false;
  void initialize(int lane, int step) {
    TRACK = lane;
    STP = step;
  }
  // Reads the cell's step from the edit buffer's sequence.
  void setNote();
};

// The note cells of lanes 0-2 for steps 0-63.
struct SeqSurf_Class {
  std::array<std::array<NoteSmClass, 64>, 3> NOTE_SM{};
  SeqSurf_Class() { Initialise_SURF(); }
  void Initialise_SURF();
  // Every cell of the lanes in use, steps 0 to last, reads its step afresh.
  void SETNOTES(int last);
  // The highest note with a velocity in steps 0 to last of the lanes in use, at least 1.
  int Center_it(int last);
};

// The note editor's audition: while a note is transposed on the grid with
// "Play Notes" on, its pitch sounds on the keyboard's MIDI channel; at most
// one audition note sounds at a time.
class PolySeqClass {
public:
  std::array<bool, 128> NotesPlayed{};
  bool PlayNotes_Enabled = false;
  SeqSurf_Class Seq_S;

  // Silences what sounded and sounds the note (notes 0 and 1 never; a note
  // already sounding is left alone).
  void Play_Note_ON(int note, int velocity);
  // Note-off for every audition note sounding.
  void Play_Note_OFF();
  int Center_it(int last) { return Seq_S.Center_it(last); }
};

namespace SeqX_Module {
// The one audition object of the note editor.
extern PolySeqClass SEQ_EDIT;
} // namespace SeqX_Module

} // namespace vez3
