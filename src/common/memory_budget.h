// A model of the heap the program checks before every allocation: the largest free
// block and the total free memory. Ample by default; a test sets a small limit to make
// the refusal paths ("Not enough memory ...", the beep) real. Thread-safe.
#pragma once
#include <atomic>
#include <cstddef>

namespace zolk {

class MemoryBudget {
public:
  static constexpr std::size_t kAmple = std::size_t(1) << 31;  // 2 GiB
  explicit MemoryBudget(std::size_t limit = kAmple) : limit_(limit) {}

  void SetLimit(std::size_t limit) { limit_ = limit; }
  std::size_t Limit() const { return limit_; }
  std::size_t Used() const { return used_; }
  // The model has no fragmentation: the largest block is all that is free.
  std::size_t LargestFreeBlock() const { return used_ >= limit_ ? 0 : limit_ - used_; }
  std::size_t FreeTotal() const { return LargestFreeBlock(); }

  // Takes bytes when the largest free block is at least that large.
  bool Take(std::size_t bytes) {
    std::size_t u = used_.load();
    do {
      if (u > limit_ || limit_ - u < bytes) return false;
    } while (!used_.compare_exchange_weak(u, u + bytes));
    return true;
  }
  void Give(std::size_t bytes) { used_ -= bytes; }

private:
  std::atomic<std::size_t> limit_;
  std::atomic<std::size_t> used_{0};
};

}  // namespace zolk
