#pragma once
#include <functional>

namespace vez3::ui {
// The process start: the application's version data and quit paths, the
// shared state built in start-up order, the services of the main window, then
// the main window shown.
void Startup();

// Work the first screen does not need (the records of the stores, MIDI): run
// on the event loop once the main window has been drawn for the first time,
// each piece at a turn of its own, so the window shows as soon with full
// stores as with empty ones and a JACK server's start costs it nothing. When
// the window has been drawn already, the work runs at the next turn of the
// event loop.
void AfterFirstPaint(std::function<void()> work);

// MIDI's start (`start`), once the main window has been drawn: a helper
// thread opens the JACK client, and the start runs on the event loop once
// that thread has returned, taking the client it opened (or the reason it did
// not open). A JACK server slow to take a new client holds up nothing else,
// and the window's first-paint work is done only once MIDI has started. The
// start also waits for the main window to stand on the screen (a window
// manager slow to put it there), so that what it says stands over it.
void StartMidiAfterFirstPaint(std::function<void()> start);
} // namespace vez3::ui
