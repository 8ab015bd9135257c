// Extended precision for every network quantity: the x87 80-bit format.
#pragma once
#include <limits>

namespace zolk {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "ZOLK needs the 80-bit extended format (64-bit mantissa), as on x86-64");

// The program's 2π, as the angles of frequencies and samples use it.
constexpr Extended kTwoPi = 6.283185307179586L;

}  // namespace zolk
