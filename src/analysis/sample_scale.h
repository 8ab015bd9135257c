// The common power of two the samples of one analysis are stored with. A determinant in
// real units (ohms, farads, many phases) can lie far outside the range of the 8-byte
// samples; every sample times the same 2^-e keeps every ratio numerator/denominator, and
// since the normalisation divides by the denominator's leading coefficient, every
// normalised coefficient, exactly: the factor only moves binary exponents.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/complex.h"
#include "common/extended.h"

namespace zolk {

// Numerator samples this many binary orders below the determinant of their point stand
// far below any coefficient the normalisation keeps: neither their loss nor their
// range decides the factor.
constexpr int kNegligibleOrders = 512;

// The sizes of a set of samples before scaling: the size of a sample is the larger of
// |re| and |im|, since a part far below the other is lost in it anyway. The samples of
// a point are added determinant first.
struct SampleRange {
  Extended low = std::numeric_limits<Extended>::infinity();  // smallest size that counts
  Extended high = 0;                                          // largest size
  Extended floor = 0;  // of the point being added: sizes below it do not count for low

  static Extended Size(const Complex& v) { return std::max(std::fabs(v.re), std::fabs(v.im)); }

  void AddDeterminant(const Complex& det) {
    floor = std::ldexp(Size(det), -kNegligibleOrders);
    Add(det);
  }
  void Add(const Complex& v) {
    const Extended size = Size(v);
    high = std::max(high, size);
    if (size != 0 && size >= floor && size < low) low = size;
  }
  void Add(const SampleRange& other) {
    high = std::max(high, other.high);
    low = std::min(low, other.low);
  }
};

// 2^-exponent as an extended factor: multiplying by it is exact.
inline Extended ScaleFactor(int exponent) { return std::ldexp(Extended{1}, -exponent); }

// True when every sample of the range, times 2^-exponent, is an 8-byte real without loss:
// none beyond the range, none that counts below the smallest normal size.
bool Representable(const SampleRange& range, int exponent);

// The exponent closest to `preferred` that leaves `margin` binary orders on either side
// of the scaled range within the normal 8-byte range; none when the range is too wide
// for one factor.
std::optional<int> FittingExponent(const SampleRange& range, int preferred, int margin);

// The room the transform and the cleaning need around the samples: the transform adds
// up to 2D, dividing by ρ^k moves a coefficient by up to ρ^±(D-1), and a coefficient may
// lie well below the samples it comes from.
int StorageMargin(Extended radius, int points);

// The binary exponent of a nonzero size: 2^e <= size < 2^(e+1).
inline int BinaryExponent(Extended size) { return std::ilogb(size); }

}  // namespace zolk
