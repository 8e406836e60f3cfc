#include "platform/os/StartupHeap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vez3 {

void PrepareStartupHeap() {
#if defined(__GLIBC__)
  constexpr std::size_t kHeap = 64u << 20;  // the start-up's pictures and panels, with room to spare
  constexpr std::size_t kLarge = 16u << 20; // pictures come from the heap, not each from a mapping of its own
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
#if defined(MADV_HUGEPAGE)
  // Only what the heap grew by here, from its first whole large page on (an
  // allocator of its own, as under a memory checker, leaves the heap as it was).
  const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1);
  if (top > before && top - before >= kHeap && top > from)
    madvise(reinterpret_cast<void *>(from), top - from, MADV_HUGEPAGE);
#endif
#endif
}

} // namespace vez3
