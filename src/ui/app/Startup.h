#pragma once

namespace vez3::ui {
// The process start: the application's version data and quit paths, the
// shared state built in start-up order, the services of the main window, then
// the main window shown.
void Startup();
} // namespace vez3::ui
