#pragma once

namespace vez3 {

// Readies the main thread's heap for the start-up: the editor builds its
// pictures and panels (some ten megabytes) before its window is first
// painted, and touching that memory a page at a time costs more than building
// it. The heap is grown once, in one piece, and the kernel is asked to back it
// with large pages where it can; memory freed later stays with the process
// for the next picture instead of being handed back and faulted in again.
// A helper thread then takes the start of that memory and touches it page by
// page while the main thread connects to the display, so the pages are there
// when the panels are built. Call it first in main, before anything allocates
// much. Harmless where the C library or the kernel offers none of this.
void PrepareStartupHeap();

// Hands the memory the helper has touched back to the heap, waiting for the
// helper if it is not done yet: the next allocations are served from it. Call
// it before the window is built; at exit at the latest it happens by itself.
void StartupHeapReady();

} // namespace vez3
