// Exact decimal digits of an extended real from its 64-bit mantissa and binary exponent,
// with 128-bit integer arithmetic: the fast route of the number texts. Each function says
// when it cannot be exact; the caller then prints the value the slow way.
#pragma once
#include "common/extended.h"

namespace zolk {

using UInt128 = unsigned __int128;

// floor(|v| · 10^scale), exactly. False where 128-bit arithmetic cannot hold it: |scale|
// above 55, a result of 2^128 or more, or for a negative scale |v| · 2^scale of 2^128 or more.
[[nodiscard]] bool ScaledDecimalFloor(Extended v, int scale, UInt128& q);

// The first `count` (1..37) significant decimal digits of |v| != 0, truncated, as the
// integer 10^(count-1) <= q < 10^count, and the power of ten of the first digit:
// 10^exponent <= |v| < 10^(exponent+1). False when ScaledDecimalFloor cannot give them.
[[nodiscard]] bool LeadingDecimalDigits(Extended v, int count, UInt128& q, int& exponent);

// Writes the decimal digits of q (no padding, "0" for 0) to `out`, which holds at least
// kUInt128Digits characters, and returns their count.
constexpr int kUInt128Digits = 39;
int WriteDecimalDigits(UInt128 q, char* out);

}  // namespace zolk
