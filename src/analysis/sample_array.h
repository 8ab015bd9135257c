// The values of one polynomial (its samples, then its coefficients) as a small array
// that either owns its storage or is a window of one block shared by every polynomial
// of an analysis: tens of thousands of polynomials then cost one allocation, not one
// or two each. A copy always owns its values; changing the size of a window first
// makes it own them.
#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace zolk {

class SampleArray {
public:
  SampleArray() = default;
  SampleArray(std::initializer_list<double> values) : own_(values) { Own(); }
  SampleArray(const std::vector<double>& values) : own_(values) { Own(); }  // NOLINT: as a vector
  SampleArray(const SampleArray& other) : own_(other.begin(), other.end()) { Own(); }
  SampleArray(SampleArray&& other) noexcept { *this = std::move(other); }
  SampleArray& operator=(const SampleArray& other) {
    if (this != &other) {
      own_.assign(other.begin(), other.end());
      Own();
    }
    return *this;
  }
  SampleArray& operator=(SampleArray&& other) noexcept {
    if (this == &other) return *this;
    const bool window = other.data_ != other.own_.data();
    own_ = std::move(other.own_);
    data_ = window ? other.data_ : own_.data();
    size_ = other.size_;
    other.own_.clear();
    other.data_ = nullptr;
    other.size_ = 0;
    return *this;
  }
  operator std::vector<double>() const { return {begin(), end()}; }  // NOLINT: as a vector

  // A window of `count` values at `block`, which outlives it and holds them.
  void Bind(double* block, std::size_t count) {
    own_.clear();
    own_.shrink_to_fit();
    data_ = block;
    size_ = count;
  }

  friend bool operator==(const SampleArray& a, const SampleArray& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  double* data() { return data_; }
  const double* data() const { return data_; }
  double& operator[](std::size_t i) { return data_[i]; }
  const double& operator[](std::size_t i) const { return data_[i]; }
  double* begin() { return data_; }
  double* end() { return data_ + size_; }
  const double* begin() const { return data_; }
  const double* end() const { return data_ + size_; }

  void assign(std::size_t count, double value) {
    own_.assign(count, value);
    Own();
  }
  template <class Iterator>
  void assign(Iterator first, Iterator last) {
    own_.assign(first, last);
    Own();
  }
  void resize(std::size_t count, double value = 0) {
    Owned().resize(count, value);
    Own();
  }
  void push_back(double value) {
    Owned().push_back(value);
    Own();
  }

private:
  void Own() {
    data_ = own_.data();
    size_ = own_.size();
  }
  // The values as owned storage, copied out of a window first.
  std::vector<double>& Owned() {
    if (data_ != own_.data()) own_.assign(begin(), end());
    return own_;
  }

  std::vector<double> own_;
  double* data_ = nullptr;
  std::size_t size_ = 0;
};

// The one block of an analysis's polynomials: zeroed memory straight from the system.
// Its pages are made by Populate, shared out over the worker threads, before sampling:
// otherwise the first sample point, which writes to every polynomial, would take a
// fault for each page while the others wait. A copy is empty: the copies of the
// polynomials own their values.
class SampleBlock {
public:
  SampleBlock() = default;
  SampleBlock(const SampleBlock&) {}
  SampleBlock& operator=(const SampleBlock& other) {
    if (this != &other) Release();
    return *this;
  }
  SampleBlock(SampleBlock&& other) noexcept { *this = std::move(other); }
  SampleBlock& operator=(SampleBlock&& other) noexcept;
  ~SampleBlock() { Release(); }

  // `count` doubles, all +0; false when the memory cannot be had.
  bool Allocate(std::size_t count);
  // Makes the pages of part `part` of `parts` equal parts; the values stay +0.
  void Populate(int part, int parts);
  double* data() { return data_; }

private:
  void Release();

  double* data_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace zolk
