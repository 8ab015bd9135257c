#include "analysis/sample_array.h"

#include <sys/mman.h>

#include <utility>

namespace zolk {

SampleBlock& SampleBlock::operator=(SampleBlock&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

bool SampleBlock::Allocate(std::size_t count) {
  Release();
  if (count == 0) return true;
  const std::size_t bytes = count * sizeof(double);
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return false;
  data_ = static_cast<double*>(memory);
  bytes_ = bytes;
  return true;
}

// The system makes the pages of a range in one call where it can, which costs less
// than a fault for each; else a zero written to the first byte of each page (the value
// it already reads as) makes it without changing any double.
void SampleBlock::Populate(int part, int parts) {
  constexpr std::size_t kPage = 4096;
  const std::size_t pages = (bytes_ + kPage - 1) / kPage;
  const std::size_t first = pages * static_cast<std::size_t>(part) / static_cast<std::size_t>(parts);
  const std::size_t last = pages * static_cast<std::size_t>(part + 1) / static_cast<std::size_t>(parts);
  if (first >= last) return;
  char* bytes = reinterpret_cast<char*>(data_);
#ifdef MADV_POPULATE_WRITE
  if (madvise(bytes + first * kPage, (last - first) * kPage, MADV_POPULATE_WRITE) == 0) return;
#endif
  volatile char* touched = bytes;
  for (std::size_t page = first; page < last; ++page) touched[page * kPage] = 0;
}

void SampleBlock::Release() {
  if (data_ != nullptr) munmap(data_, bytes_);
  data_ = nullptr;
  bytes_ = 0;
}

}  // namespace zolk
