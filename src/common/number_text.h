// Number texts shared by fields, echo lines, listings and read-outs, and the
// text-to-real conversion of the field editor and the file readers.
#pragma once
#include <string>

#include "common/extended.h"

namespace zolk {

// Compact text of a field value: fixed between 1E-6 and 1E6 in magnitude with trailing
// zeros removed (0.01, 3, -80), exponent form outside (1E-11, 1E+6, -2.5E+7, 0).
// Digits are rounded half up; the fixed form shows at most 18 significant digits.
// NaN and infinities end the program as an arithmetic fault (RunTimeError), as in RealText.
std::string FormatReal(Extended value);

// Text to real. Returns the 1-based position of the first character that cannot be
// used (1 for an empty text), or 0 when the whole text is a valid number. On error
// the value is 0. Leading blanks are skipped; "5." and ".5" are numbers, and so is a
// lone point (0); exponent at most 4999 in magnitude; a result outside the extended
// range is an error, placed at the last character.
int ParseReal(const std::string& text, Extended& value);

// a^b as exp(b·ln a), rounded to an 8-byte real; for a > 0.
double Power(Extended a, Extended b);

// Decimal text of a 32-bit integer, no padding.
std::string IntText(long i);

// Listing format of an 8-byte real: decimals < 0 gives scientific notation with
// max(width - 8, 2) significant digits (at most 18) and four exponent digits;
// decimals >= 0 gives fixed notation (1E36 and above in the 18-digit exponent form).
// Rounded half up at the last digit shown. Padded on the left to width, never cut.
// NaN throws RunTimeError(InvalidNumericalOperation), an infinity FloatingOverflow.
std::string RealText(double x, int width, int decimals);

// RealText of an extended intermediate that need not fit an 8-byte real (a polynomial
// magnitude far from the roots); the exponent keeps four digits up to 1E+4932.
std::string ExtendedRealText(Extended x, int width, int decimals);

// A power of z^(1/b) as a mixed fraction: "2 1/3", "1/2", "0", padded to 8 characters.
std::string ExponentText(int a, int b);

}  // namespace zolk
