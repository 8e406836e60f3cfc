#pragma once

namespace vez3::ui {

// Fills the start-up's library step and the quit's library save, and gives
// the program library its questions, save dialog and beep.
void InstallLibrary();

} // namespace vez3::ui
