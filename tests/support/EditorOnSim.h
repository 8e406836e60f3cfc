#pragma once
// The editor's main window over the simulated Vez 3 of an end-to-end rig: the
// catalogue, the edit buffer, the transport wired to the rig, the window shown,
// and the edit-buffer request of its opening answered; and the steps the
// end-to-end tests share on both sides of the cable.
#include <QStringList>
#include <functional>
#include <string>

#include "core/model/Bytes.h"

#include "support/SimVez3Rig.h"

namespace vez3::ui {
class EditXWindow;
}

namespace vez3::sim {

// Starts the rig and opens the main window on it; nullptr with the reason in
// `error` when the rig or the window did not come up.
ui::EditXWindow *OpenEditor(SimVez3Rig &rig, std::string &error);
// The same, with every message box and dialog answered at once (OK, no path)
// and kept in `shown` as "kind: text".
ui::EditXWindow *OpenEditorKeepingBoxes(SimVez3Rig &rig, QStringList &shown, std::string &error);
// Every message box and dialog from now on answered at once and kept in `shown`.
void KeepBoxes(QStringList &shown);

// The synthesizer's ports (the JACK client `client`) chosen in MIDI Setup at
// the last quit: the MIDI settings file holds them for the editor's start.
// False when it could not be written.
bool ChosenAtLastQuit(const std::string &client);

// Sends the editor's edit buffer to the synthesizer and waits (5 s at most)
// until the synthesizer holds it; false when it did not arrive.
bool SendEditBuffer(SimVez3Rig &rig);

Bytes ToBytes(const Program &p);
// A program as the synthesizer holds one: every value the parameter catalogue
// gives a range within it (drawn from `seed`), named `name`. The simulated
// synthesizer's own samples are patterns of bytes that the editor's readers
// take for no program.
Program HeldProgram(int seed, const std::string &name);
// The editor's copy of a bank slot (empty when it holds none).
Bytes EditorSlot(int bank, int program);
// Puts a program into the editor's bank store.
void PutInEditorStore(int bank, int program, const Program &p);
// The synthesizer's copy of a bank slot.
Program SynthSlot(SimVez3Rig &rig, int bank, int program);
// Puts a program into a bank slot of the synthesizer (as made on the instrument).
void PutInSynth(SimVez3Rig &rig, int bank, int program, const Program &p);

// Forgets the system-exclusive and channel messages the synthesizer logged.
void ClearSynthLogs(SimVez3Rig &rig);
// The channel messages the synthesizer logged, in order.
std::vector<Message> ChannelLogged(SimVez3Rig &rig);
// How many program dumps (F0 01 31 03 ...) the synthesizer logged.
int ProgramDumpsLogged(SimVez3Rig &rig);
// The note ons and note offs the synthesizer logged on channel 1, in order,
// as "on N" / "off N" (a note on at velocity 0 is a note off).
QStringList NotesLogged(SimVez3Rig &rig);

// Presses a "Write" button through `press`: the editor asks the synthesizer
// for its edit buffer once, and the answer, now the editor's edit buffer,
// opens the Write Program dialog once with its name and no write left
// pending. Written there into slot (bank, program), it reaches that slot of
// the synthesizer and of the editor's bank store. A check that fails fails
// the calling test.
void ExpectWriteReachesTheSlot(SimVez3Rig &rig, const std::function<void()> &press, int bank, int program);

} // namespace vez3::sim
