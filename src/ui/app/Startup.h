#pragma once

namespace vez3::ui {
// Builds the shared state in start-up order and shows the main window.
void Startup();
} // namespace vez3::ui
