// How the C library's heap treats freed memory. A first touch of a fresh page costs the
// kernel a page fault (microseconds each); a short run that frees a large block and then
// takes another would pay for the same pages twice if the heap gave them back.
#pragma once

namespace zolk {

// Freed blocks, large ones included, stay in the heap for the next request instead of
// going back to the system at once.
void KeepFreedMemoryForReuse();

}  // namespace zolk
