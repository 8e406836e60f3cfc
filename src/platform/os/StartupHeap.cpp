#include "platform/os/StartupHeap.h"

#include "platform/os/StartupHelper.h"

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace vez3 {

namespace {

// The memory the helper touches, held by the heap's owner until it is handed
// back: nothing else writes to it meanwhile.
class Prefault {
public:
  ~Prefault() { Ready(); }

  void Start(std::size_t size) {
    block_ = static_cast<char *>(std::malloc(size));
    if (!block_) return;
    // Without a helper the pages are faulted in where they are first used.
    helper_.Start([block = block_, size] {
      const long page = sysconf(_SC_PAGESIZE);
      const std::size_t step = page > 0 ? static_cast<std::size_t>(page) : 4096;
      for (std::size_t at = 0; at < size; at += step) static_cast<volatile char *>(block)[at] = 0;
    });
  }

  void Ready() {
    helper_.Wait();
    std::free(block_);
    block_ = nullptr;
  }

private:
  char *block_ = nullptr;
  StartupHelper helper_;
};

Prefault &StartupPrefault() {
  static Prefault prefault;
  return prefault;
}

} // namespace

void PrepareStartupHeap() {
#if defined(__GLIBC__)
  constexpr std::size_t kHeap = 64u << 20;     // the start-up's pictures and panels, with room to spare
  constexpr std::size_t kLarge = 16u << 20;    // pictures come from the heap, not each from a mapping of its own
  constexpr std::size_t kPrefault = 12u << 20; // what the start-up fills up to the first paint
  constexpr std::uintptr_t kHugePage = 2u << 20;
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLarge));
  mallopt(M_TOP_PAD, static_cast<int>(kHeap));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kHeap));
  // An allocation larger than what the heap has free makes it grow by the
  // whole pad at once (written through, so the compiler keeps the pair).
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  auto *volatile probe = static_cast<char *>(std::malloc(1u << 20));
  if (probe) probe[0] = 0;
  std::free(probe);
  // Only what the heap grew by here (an allocator of its own, as under a
  // memory checker, leaves the heap as it was and gets neither).
  const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (top <= before || top - before < kHeap) return;
#if defined(MADV_HUGEPAGE)
  // From the heap's first whole large page on.
  const std::uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1);
  if (top > from) madvise(reinterpret_cast<void *>(from), top - from, MADV_HUGEPAGE);
#endif
  // The block comes from the fresh top of the heap; once handed back, the
  // start-up's allocations are carved from it.
  StartupPrefault().Start(kPrefault);
#endif
}

void StartupHeapReady() { StartupPrefault().Ready(); }

} // namespace vez3
