#pragma once
// The editor's main window over the simulated Vez 3 of an end-to-end rig: the
// catalogue, the edit buffer, the transport wired to the rig, the window shown,
// and the edit-buffer request of its opening answered.
#include <string>

#include "support/SimVez3Rig.h"

namespace vez3::ui {
class EditXWindow;
}

namespace vez3::sim {

// Starts the rig and opens the main window on it; nullptr with the reason in
// `error` when the rig or the window did not come up.
ui::EditXWindow *OpenEditor(SimVez3Rig &rig, std::string &error);

// Sends the editor's edit buffer to the synthesizer and waits (5 s at most)
// until the synthesizer holds it; false when it did not arrive.
bool SendEditBuffer(SimVez3Rig &rig);

} // namespace vez3::sim
