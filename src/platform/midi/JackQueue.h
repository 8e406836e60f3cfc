#pragma once
// The queues between a JACK process thread and the rest of the program.
#include <jack/ringbuffer.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vez3 {

// A queue whose every page is in memory from the start: locked there where
// the system allows it (the locked-memory limit is often smaller than one
// queue), and written over once either way. The process thread then never
// waits for a page to be brought in, and the program's resident memory does
// not creep up, page by page, until the queue has wrapped round once.
inline jack_ringbuffer_t *MakeResidentQueue(std::size_t bytes) {
  jack_ringbuffer_t *queue = jack_ringbuffer_create(bytes);
  if (!queue) return nullptr;
  jack_ringbuffer_mlock(queue);
  std::memset(queue->buf, 0, queue->size);
  return queue;
}

// Gives the pages of a queue that is kept but never used again back to the
// system; the queue itself stays where it is.
inline void ReleaseQueuePages(jack_ringbuffer_t *queue) {
  if (!queue || !queue->buf) return;
  const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  const auto begin = (std::uintptr_t(queue->buf) + page - 1) / page * page;
  const auto end = (std::uintptr_t(queue->buf) + queue->size) / page * page;
  if (end <= begin) return;
  munlock(reinterpret_cast<void *>(begin), end - begin);
  madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
}

} // namespace vez3
