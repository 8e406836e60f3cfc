#pragma once
// Work that a window's first screen does not need, run once the window has
// been painted for the first time, so the window shows as soon as it can.
// Each piece runs at a turn of the event loop of its own, in the order handed
// over, so a timer or a click is served in between. A window not painted
// within two seconds of the event loop's start (started hidden) has its work
// run then; work handed over after the first paint runs at the next turn of
// the event loop. Work waiting for a window that is destroyed is dropped with
// it.
#include <functional>

class QWidget;

namespace vez3 {

void AfterFirstPaint(QWidget &window, std::function<void()> work);

// Work that waits for something outside the event loop (another thread,
// another process): from its turn on it runs once `ready` answers true,
// while the pieces after it go on. `ready` is asked at its turn and then each
// time FirstPaintAskAgain is called, never in between: nothing wakes while
// the work waits. The window's first-paint work is done only once it has run.
void AfterFirstPaintWhen(QWidget &window, std::function<bool()> ready, std::function<void()> work);

// What held work waits for may have come: every held piece is asked again at
// the event loop's next turn. Safe from any thread, also once the windows and
// the application are gone.
void FirstPaintAskAgain();

// Whether the window's first paint has come (or the two seconds passed) and
// every piece of work handed over for it has run, held ones included.
bool FirstPaintWorkDone(const QWidget &window);

// Makes the window's drawing surface now, at the window's present size, and
// has a helper thread ask the kernel for the memory behind it while the
// caller goes on building what the window shows. The first paint then writes
// into memory that is there, instead of taking it from the kernel a page at a
// time (a full-screen window's surface is some thousand pages). Call it for a
// window that has been created (from its Show) once its size is settled;
// where the platform or the kernel offer none of this, the first paint makes
// the surface as it would have.
void ReadySurface(QWidget &window);

} // namespace vez3
