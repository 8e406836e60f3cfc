#pragma once

namespace vez3::ui {

// Wires the computer-keyboard notes and the V-Piano: the key hook and the
// release poll of the main window, the status window, the mirrored notes of
// the MIDI input, and the "Piano" command's window.
void InstallKeyboard();

} // namespace vez3::ui
