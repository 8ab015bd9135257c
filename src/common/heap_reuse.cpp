#include "common/heap_reuse.h"

#include <atomic>
#include <cstdlib>

#include "common/fresh_pages.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zolk {

namespace {

// Set once the heap keeps what is freed: before that, a large block would be a mapping
// of its own, given back at once with the pages just made.
std::atomic<bool> freedMemoryKept{false};

}  // namespace

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Blocks up to 32 MB (a screen, its saved backgrounds, the polynomials of a large
  // analysis) come from the heap rather than from mappings of their own, and the top of
  // the heap is kept up to 64 MB: what one stage frees, the next one reuses in place.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  freedMemoryKept.store(true, std::memory_order_relaxed);
#endif
}

void PrepareHeapForWriting(std::size_t bytes) {
  if (!freedMemoryKept.load(std::memory_order_relaxed)) return;
  void* block = std::malloc(bytes);
  if (block == nullptr) return;
  PreparePagesForWriting(block, bytes);
  std::free(block);
}

}  // namespace zolk
