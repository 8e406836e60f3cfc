#pragma once

namespace vez3::on_line_module {

// True when the synthesizer has answered since the last request that cleared it.
extern bool ON_LINE;

// An answer of the synthesizer arrived: ON_LINE := true. When that puts the
// synthesizer back on line, the indicator shows it now: an answer that comes
// after the one-second check has drawn "OFF-LINE" (a synthesizer slow to
// answer) is not left unseen.
void Answered();
// Before a request that expects an answer: ON_LINE := false and the top strip's
// one-second timer starts anew; when it fires the indicator shows the state.
void OnLine_test();
// The output is gone: the synthesizer cannot be reached, and the top strip and
// the MIDI set-up window say so.
void OutputLost();
// The synthesizer's input is gone: no answer can come, and the top strip and
// the MIDI set-up window say so.
void InputLost();
void Reset();

} // namespace vez3::on_line_module
