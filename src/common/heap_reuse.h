// How the C library's heap treats freed memory. A first touch of a fresh page costs the
// kernel a page fault (microseconds each); a short run that frees a large block and then
// takes another would pay for the same pages twice if the heap gave them back.
#pragma once
#include <cstddef>

namespace zolk {

// Freed blocks, large ones included, stay in the heap for the next request instead of
// going back to the system at once.
void KeepFreedMemoryForReuse();

// Grows the calling thread's heap by about `bytes` whose pages are made present at once,
// for the many small blocks about to be made and written there (one system call in place
// of a fault per page). Nothing unless freed memory is kept, as above: otherwise the
// block would go back to the system with its pages.
void PrepareHeapForWriting(std::size_t bytes);

}  // namespace zolk
