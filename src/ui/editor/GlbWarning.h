#pragma once

namespace vez3::ui {

// The warning shown when the global settings view is left: the modal dialog
// "Global Settings" with its text, the box "Don't show this again" and "OK".
// Returns true when the box was ticked.
bool ShowGlbWarning();

} // namespace vez3::ui
