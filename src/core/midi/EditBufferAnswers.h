#pragma once
#include <functional>

#include "core/model/Bytes.h"

// The synthesizer answers the requests for its edit buffer (F0 01 31 06 F7)
// one at a time, in the order they reached it, each with what its edit
// buffer held when it came to it.
//
// Some of these requests are the editor's own, made without the user asking
// (the main window's activation, the splash's end, a program change the
// synthesizer sent): their answers keep the editor in step with the
// synthesizer. But once the editor has sent a program into the synthesizer's
// edit buffer after such a request left, its answer is the program from
// before: shown, it would put the editor out of step with the synthesizer,
// which holds the program just sent. Such an answer is not taken.
//
// The user's own requests are waited for: work given after one that must see
// its answer first (a command held while MIDI started) goes on once the
// answer is in, or once the synthesizer had the watchdog's time for it
// (Add_MIDI_Module::kDumpWatchdogMs).
namespace vez3::EditBufferAnswers {

// An edit-buffer request went out; `own` when the editor made it itself.
void Asked(bool own);
// A whole message went out: an edit-buffer dump (F0 01 31 03 ...) puts a
// program into the synthesizer's edit buffer after every request in line.
void Sent(const Bytes &message);
// A whole edit-buffer dump arrived: it answers the oldest request in line.
// False when that is one of the editor's own requests and a program went
// into the synthesizer's edit buffer after it left: the edit buffer does not
// take the answer.
bool Take();
// Whether an answer to a request of the user's is still awaited.
bool UserAwaited();
// Runs `work` once no answer to a request of the user's is awaited: on the
// event loop (Declaration_Module's After), after the answer was dealt with.
void WhenUserAnswered(std::function<void()> work);

void Reset();

} // namespace vez3::EditBufferAnswers
