#pragma once

namespace vez3 {

// The system's font configuration (its settings files and the caches of every
// installed font) is read by a helper thread while the main thread connects
// to the display and the session bus, instead of at the first text measured.
// Harmless where the editor is built without the font configuration library.
void StartFontWarmup();

// Waits for the helper, if it is not done yet. Call it before any text is
// measured; at exit at the latest it happens by itself.
void FontWarmupDone();

} // namespace vez3
