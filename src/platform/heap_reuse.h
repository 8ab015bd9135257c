// How the C library's heap treats freed memory. A first touch of a fresh page costs the
// kernel a page fault (microseconds each); a short run that frees a large block and then
// takes another would pay for the same pages twice if the heap gave them back.
#pragma once
#include <cstddef>

namespace zolk {

// Freed blocks, large ones included, stay in the heap for the next request instead of
// going back to the system at once.
void KeepFreedMemoryForReuse();

// Makes the whole pages of a large block that is about to be written present in one
// system call, about half the cost of faulting them in one by one. Only a hint: where
// the system cannot, the writes fault the pages in as usual.
void PreparePagesForWriting(void* block, std::size_t bytes);

}  // namespace zolk
