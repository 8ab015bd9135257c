/*
 * Prefaults the whole pages inside a large block with one madvise call, where the system headers
 * offer it.
 */
#include "common/fresh_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace zolk {

void PreparePagesForWriting(void* block, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  constexpr std::size_t kWorthACall = 16 * 1024;
  if (bytes < kWorthACall) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  // Rounding inward leaves out partly covered pages: with 4096-byte pages, 20000 bytes from
  // address 5000 give 8192 to 24576.
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  if (end > first) (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)bytes;
#endif
}

}  // namespace zolk
