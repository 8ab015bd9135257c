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
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (memory == MAP_FAILED) return false;
  data_ = static_cast<double*>(memory);
  bytes_ = bytes;
  return true;
}

void SampleBlock::Release() {
  if (data_ != nullptr) munmap(data_, bytes_);
  data_ = nullptr;
  bytes_ = 0;
}

}  // namespace zolk
