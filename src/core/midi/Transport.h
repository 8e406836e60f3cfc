#pragma once

namespace vez3::Transport {

// Connects the program model to the MIDI transport: the model's parameter
// sender becomes ModuleNew::SendParamChange, a program shown as a whole sets
// the shown value of every parameter object, and the undo history puts its
// copies back through Send_UNDO; a received global dump goes to
// Global_Module::Main_Dump. The start-up calls it once after the edit
// buffer and the undo history exist.
void Connect();

// Every module of the transport back to its state at load time (tests).
void ResetAll();

} // namespace vez3::Transport
