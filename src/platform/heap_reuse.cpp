#include "platform/heap_reuse.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zolk {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Blocks up to 32 MB (a screen, its saved backgrounds, the polynomials of a large
  // analysis) come from the heap rather than from mappings of their own, and the top of
  // the heap is kept up to 64 MB: what one stage frees, the next one reuses in place.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

void PreparePagesForWriting(void* block, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  constexpr std::size_t kWorthACall = 64 * 1024;
  if (bytes < kWorthACall) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  if (end > first) (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)bytes;
#endif
}

}  // namespace zolk
