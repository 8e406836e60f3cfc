#pragma once

namespace vez3::QuitSignals {

// SIGTERM and SIGHUP (a log-out, a shutdown, the terminal closed) end the
// editor at any moment, saving what there is to save.
//
// Install catches both, once, and returns a descriptor that a quit signal
// makes readable: the event loop reads it and takes the quit (the event loop
// that runs next, when the signal comes during the start-up). Where the main
// thread does not take it because it waits for something that does not come
// (another program, another thread), a watcher thread ends the process: once
// the main thread has waited 5 s without running, or at the latest 30 s
// after the signal, whatever it does meanwhile. Once the quit has saved
// everything (Saved), a quit signal ends the process at once.
//
// -1 where no descriptor could be made: the signals then end the process as
// they do by default. Call it from the main thread, first in main, before
// any other thread starts.
int Install();

// The event loop runs: from now on what the session changes is the user's.
void Running();
// A quit is under way (the event loop took the quit signal, or the user's
// quit saves): it saves and ends the editor, however long its saving takes.
void Taken();
// Everything is saved and the event loop has ended.
void Saved();

} // namespace vez3::QuitSignals
