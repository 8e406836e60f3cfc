#pragma once

namespace vez3 {

// Readies the main thread's heap for the start-up: the editor builds its
// pictures and panels (some twenty megabytes) before its window is first
// painted, and touching that memory a page at a time costs more than building
// it. The heap is grown once, in one piece, and the kernel is asked to back it
// with large pages where it can; memory freed later stays with the process
// for the next picture instead of being handed back and faulted in again.
// Call it first in main, before anything allocates much. Harmless where the
// C library or the kernel offers none of this.
void PrepareStartupHeap();

} // namespace vez3
