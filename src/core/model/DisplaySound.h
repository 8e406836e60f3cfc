#pragma once

namespace vez3 {

class P3_program;

// Shows the program (the edit buffer) in every view: parameter objects, the
// program display, the visible group panels and their envelope graphs, the
// sequencer window and the raw sequencer list while they are open. GONOT is
// set while it runs and clear when it returns. Nothing is sent or changed.
void Display_Sound(P3_program &program);
// Reloads the sequence model's tie and rest flags and redraws the open
// sequencer window.
void Display_Sequencer(P3_program &program);

} // namespace vez3
