// Fresh memory about to be written whole. A first touch of a page costs the kernel a page
// fault, microseconds each on a virtual machine; asking for all the pages of a block at
// once costs about half as much, and threads that fault at the same time contend less.
#pragma once
#include <cstddef>

namespace zolk {

// Makes the whole pages of a large block that is about to be written present in one
// system call. Only a hint: where the system cannot, the writes fault the pages in as
// usual.
void PreparePagesForWriting(void* block, std::size_t bytes);

}  // namespace zolk
