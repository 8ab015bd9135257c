// Storing an extended real as an 8-byte real, as element values, samples and
// coefficients are kept. A value beyond the 8-byte range is the arithmetic fault
// "Overflow" (not an infinity carried on); one that is not a number is an invalid
// operation. Values below the range become 0, as underflow does.
#pragma once
#include <cmath>

#include "common/errors.h"
#include "common/extended.h"

namespace zolk {

// Whether x can be kept as an 8-byte real: finite there (a parameter the user typed may
// lie beyond that range).
inline bool FitsStoredReal(Extended x) { return std::isfinite(static_cast<double>(x)); }

inline double StoredReal(Extended x) {
  if (std::isnan(x)) RunTimeError(InvalidNumericalOperation);
  const double d = static_cast<double>(x);
  if (std::isinf(d)) RunTimeError(FloatingOverflow);
  return d;
}

}  // namespace zolk
