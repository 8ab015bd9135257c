#include "common/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/decimal_digits.h"
#include "common/errors.h"

namespace zolk {

namespace {

// At most 1201 digits are printed (PrintedPrecision), and a rounded digit string is never
// longer than the digits it came from.
constexpr int kMostPrinted = 1200;

// The decimal digits of a magnitude, most significant first, and the power of ten of
// the first digit: value = 0.d1d2d3... * 10^(exponent + 1). Held in place, so that a
// text costs no allocation but its own.
struct Digits {
  char digits[kMostPrinted + 1];
  int count = 0;
  int exponent = 0;
  bool zero = true;
};

// Reals that cannot be written end the program the way an arithmetic fault would; a
// listing never shows "nan" or "inf".
void RefuseNonFinite(long double v) {
  if (std::isfinite(v)) return;
  RunTimeError(std::isnan(v) ? InvalidNumericalOperation : FloatingOverflow);
}

// At least 50 significant digits of |v| != 0, printed (and so rounded at the last). A
// 64-bit mantissa lies at least about 1e-39 (relative) away from any decimal tie of 19
// digits or fewer, so 50 printed digits decide every rounding of up to 19 digits exactly
// as the exact expansion would. Digits printed after the first for `wanted` significant
// digits: 20 beyond them, and never fewer than 49.
int PrintedPrecision(int wanted) {
  const int precision = wanted + 20 > 49 ? wanted + 20 : 49;
  return precision > kMostPrinted ? kMostPrinted : precision;
}

void PrintedDigits(long double v, int wanted, Digits& d) {
  const int precision = PrintedPrecision(wanted);
  std::string buffer(static_cast<std::size_t>(precision) + 32, '\0');
  int n = std::snprintf(buffer.data(), buffer.size(), "%.*Le", precision, std::fabs(v));
  buffer.resize(static_cast<std::size_t>(n));
  std::size_t e = buffer.find('e');
  d.digits[0] = buffer[0];
  buffer.copy(d.digits + 1, e - 2, 2);
  d.count = static_cast<int>(e) - 1;
  d.exponent = std::atoi(buffer.c_str() + e + 1);
  d.zero = false;
}

// Enough significant digits of |v| to round it half up to `wanted` of them: the first
// wanted + 1 exactly truncated, so that the last says whether the rest reaches half a unit;
// or, where 128-bit arithmetic cannot give them, the printed digits.
void SignificantDigits(long double v, int wanted, Digits& d) {
  d.zero = v == 0;
  d.exponent = 0;
  d.count = 0;
  if (d.zero) return;
  UInt128 q = 0;
  if (LeadingDecimalDigits(v, (wanted > 0 ? wanted : 0) + 1, q, d.exponent)) {
    d.count = WriteDecimalDigits(q, d.digits);
  } else {
    PrintedDigits(v, wanted, d);
  }
}

// The digits of |v| from the first down to the place 10^-(decimals + 1), for rounding at
// the place 10^-decimals: floor(|v| · 10^(decimals + 1)) exactly, or the significant
// digits as far. A magnitude below that place has none and reads as zero.
void DigitsToPlace(long double v, int decimals, Digits& d) {
  UInt128 q = 0;
  if (!ScaledDecimalFloor(v, decimals + 1, q)) {
    SignificantDigits(v, 0, d);
    SignificantDigits(v, d.exponent + 1 + decimals, d);
    return;
  }
  d.zero = q == 0;
  d.count = d.zero ? 0 : WriteDecimalDigits(q, d.digits);
  d.exponent = d.zero ? 0 : d.count - 2 - decimals;
}

// Rounds to `keep` significant digits, half up on the magnitude. keep <= 0 rounds at a
// place above the first digit: the result is 0 or one unit of that place.
void RoundHalfUp(Digits& d, int keep) {
  if (keep <= 0) {
    // The place kept is 10^(exponent - keep + 1); only keep = 0 can round up to it.
    const bool up = !d.zero && keep == 0 && d.digits[0] >= '5';
    d.digits[0] = up ? '1' : '0';
    d.count = 1;
    d.exponent = up ? d.exponent + 1 : 0;
    d.zero = d.zero || !up;
    return;
  }
  if (keep > kMostPrinted) keep = kMostPrinted;  // beyond every digit printed: zeros
  const bool up = !d.zero && keep < d.count && d.digits[keep] >= '5';
  for (int i = d.zero ? 0 : d.count; i < keep; ++i) d.digits[i] = '0';
  d.count = keep;
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    // 99.9 -> 100: one more leading digit, same count kept.
    d.digits[0] = '1';
    ++d.exponent;
  }
}

// A text of `length` characters laid out by `fill` at the right end of `width` blanks.
template <class Fill>
std::string PaddedLeft(int length, int width, Fill fill) {
  std::string text(static_cast<std::size_t>(length < width ? width : length), ' ');
  fill(text.data() + text.size() - static_cast<std::size_t>(length));
  return text;
}

// " d.ddddE+xxxx" with `significant` digits and four exponent digits, padded to `width`;
// the leading blank stands for the sign.
std::string Scientific(long double v, int significant, int width) {
  Digits d;
  SignificantDigits(v, significant, d);
  RoundHalfUp(d, significant);
  const int exponent = d.zero ? 0 : d.exponent;
  return PaddedLeft(significant + 8, width, [&](char* out) {
    *out++ = v < 0 ? '-' : ' ';
    *out++ = d.digits[0];
    *out++ = '.';
    std::memcpy(out, d.digits + 1, static_cast<std::size_t>(significant - 1));
    out += significant - 1;
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    int magnitude = exponent < 0 ? -exponent : exponent;  // below 10^4 for any extended real
    for (int i = 3; i >= 0; --i, magnitude /= 10) out[i] = static_cast<char>('0' + magnitude % 10);
  });
}

// A sign when negative, the integer digits ("0" below 1), then '.' and `decimals` digits
// when decimals > 0, padded to `width`. The places from the first integer digit down to
// 10^-decimals are zeros where no digit falls; digit i has the place 10^(exponent - i).
std::string Fixed(const Digits& d, int decimals, bool negative, int width) {
  const int integerDigits = d.zero || d.exponent < 0 ? 1 : d.exponent + 1;
  const int places = integerDigits + decimals;
  const int length = (negative ? 1 : 0) + places + (decimals > 0 ? 1 : 0);
  return PaddedLeft(length, width, [&](char* out) {
    if (negative) *out++ = '-';
    std::memset(out, '0', static_cast<std::size_t>(places));
    const int first = integerDigits - 1 - d.exponent;  // where digit 0 falls
    const int copied = d.zero ? 0 : std::min(d.count, places - first);
    if (copied > 0) std::memcpy(out + first, d.digits, static_cast<std::size_t>(copied));
    if (decimals > 0) {
      std::memmove(out + integerDigits + 1, out + integerDigits, static_cast<std::size_t>(decimals));
      out[integerDigits] = '.';
    }
  });
}

void StripTrailingZeros(std::string& mantissa) {
  while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
  if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatReal(Extended value) {
  RefuseNonFinite(value);
  Extended magnitude = std::fabs(value);
  if (magnitude > 1E-6L && magnitude < 1E6L) {
    // Fixed with 15 decimals, but never more than the 18 significant digits an extended
    // real carries: a typed value comes back as typed, without binary noise.
    Digits d;
    SignificantDigits(value, 18, d);
    RoundHalfUp(d, d.exponent + 16 < 18 ? d.exponent + 16 : 18);
    std::string text = Fixed(d, 15, value < 0, 0);
    StripTrailingZeros(text);
    return text;
  }
  // "-d.dddddddddddddddE+xxxx" less the blank sign, the trailing zeros of the mantissa and
  // the leading zeros of the exponent; no exponent at all when it is 0. Edited in place.
  std::string text = Scientific(value, 15, 0);
  const std::size_t e = text.find('E');
  std::size_t end = e;  // of the mantissa
  while (text[end - 1] == '0') --end;
  if (text[end - 1] == '.') --end;
  std::size_t digit = e + 2;  // first significant exponent digit
  while (digit < text.size() && text[digit] == '0') ++digit;
  if (digit == text.size()) {
    text.resize(end);
  } else {
    text[end] = 'E';
    text[end + 1] = text[e + 1];
    text.erase(end + 2, digit - end - 2);
  }
  if (text[0] == ' ') text.erase(0, 1);
  return text;
}

int ParseReal(const std::string& text, Extended& value) {
  value = 0;
  const int length = static_cast<int>(text.size());
  int i = 0;
  while (i < length && text[static_cast<std::size_t>(i)] == ' ') ++i;
  std::string number;
  auto at = [&](int k) { return k < length ? text[static_cast<std::size_t>(k)] : '\0'; };
  if (at(i) == '+' || at(i) == '-') number.push_back(text[static_cast<std::size_t>(i++)]);
  bool mantissaSeen = false;
  while (IsDigit(at(i))) {
    number.push_back(at(i++));
    mantissaSeen = true;
  }
  if (at(i) == '.') {
    // "5." and ".5" are numbers; so is a lone point, which stands for 0.
    number.push_back(at(i++));
    mantissaSeen = true;
    while (IsDigit(at(i))) number.push_back(at(i++));
  }
  if (!mantissaSeen) return i + 1;
  // strtold wants a digit next to the point.
  number.insert(number.find_first_of("0123456789."), "0");
  if (at(i) == 'E' || at(i) == 'e') {
    number.push_back('E');
    ++i;
    if (at(i) == '+' || at(i) == '-') number.push_back(at(i++));
    if (!IsDigit(at(i))) return i + 1;
    int exponent = 0;
    while (IsDigit(at(i))) {
      exponent = exponent * 10 + (at(i) - '0');
      if (exponent > 4999) return i + 1;
      number.push_back(at(i++));
    }
  }
  if (i < length) return i + 1;
  Extended result = std::strtold(number.c_str(), nullptr);
  if (std::isinf(result)) return length;  // beyond the extended range: at the last character
  value = result;
  return 0;
}

double Power(Extended a, Extended b) { return static_cast<double>(std::exp(b * std::log(a))); }

std::string IntText(long i) { return std::to_string(i); }

std::string RealText(double x, int width, int decimals) {
  return ExtendedRealText(x, width, decimals);
}

std::string ExtendedRealText(Extended x, int width, int decimals) {
  RefuseNonFinite(x);
  if (decimals < 0 || std::fabs(x) >= 1E36L) {
    int significant = decimals < 0 ? width - 8 : 18;
    if (significant < 2) significant = 2;
    if (significant > 18) significant = 18;
    return Scientific(x, significant, width);
  }
  Digits d;
  DigitsToPlace(x, decimals, d);
  RoundHalfUp(d, d.exponent + 1 + decimals);
  return Fixed(d, decimals, x < 0, width);
}

std::string ExponentText(int a, int b) {
  int q = a / b;
  int r = a % b;
  std::string text;
  if (q > 0 && r > 0) {
    text = IntText(q) + " " + IntText(r) + "/" + IntText(b);
  } else if (r > 0) {
    text = IntText(r) + "/" + IntText(b);
  } else {
    text = IntText(q);
  }
  while (text.size() < 8) text.push_back(' ');
  return text;
}

}  // namespace zolk
