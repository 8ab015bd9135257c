#include "platform/heap_reuse.h"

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

}  // namespace zolk
