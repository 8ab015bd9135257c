#include "common/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/decimal_digits.h"
#include "common/errors.h"

namespace zolk {

namespace {

// The decimal digits of a magnitude, most significant first, and the power of ten of
// the first digit: value = 0.d1d2d3... * 10^(exponent + 1).
struct Digits {
  std::string digits;
  int exponent = 0;
  bool zero = true;
};

// Reals that cannot be written end the program the way an arithmetic fault would; a
// listing never shows "nan" or "inf".
void RefuseNonFinite(long double v) {
  if (std::isnan(v)) RunTimeError(InvalidNumericalOperation);
  if (std::isinf(v)) RunTimeError(FloatingOverflow);
}

// The first 50 significant digits of |v| != 0, printed (and so rounded at the last). A
// 64-bit mantissa lies at least about 1e-39 (relative) away from any decimal tie of 19
// digits or fewer, so 50 printed digits decide every rounding of up to 19 digits exactly
// as the exact expansion would. Digits printed after the first for `wanted` significant
// digits: 20 beyond them, and never fewer than 49.
int PrintedPrecision(int wanted) {
  const int precision = wanted + 20 > 49 ? wanted + 20 : 49;
  return precision > 1200 ? 1200 : precision;
}

Digits PrintedDigits(long double v, int wanted) {
  Digits d;
  const int precision = PrintedPrecision(wanted);
  std::string buffer(static_cast<std::size_t>(precision) + 32, '\0');
  int n = std::snprintf(buffer.data(), buffer.size(), "%.*Le", precision, std::fabs(v));
  buffer.resize(static_cast<std::size_t>(n));
  std::size_t e = buffer.find('e');
  d.digits.push_back(buffer[0]);
  d.digits.append(buffer, 2, e - 2);
  d.exponent = std::atoi(buffer.c_str() + e + 1);
  d.zero = false;
  return d;
}

// Enough significant digits of |v| to round it half up to `wanted` of them: the first
// wanted + 1 exactly truncated, so that the last says whether the rest reaches half a unit;
// or, where 128-bit arithmetic cannot give them, the printed digits.
Digits SignificantDigits(long double v, int wanted) {
  Digits d;
  if (v == 0) {
    d.digits.assign(static_cast<std::size_t>(wanted > 0 ? wanted : 1), '0');
    return d;
  }
  UInt128 q = 0;
  if (!LeadingDecimalDigits(v, (wanted > 0 ? wanted : 0) + 1, q, d.exponent))
    return PrintedDigits(v, wanted);
  d.digits = DecimalText(q);
  d.zero = false;
  return d;
}

// The digits of |v| from the first down to the place 10^-(decimals + 1), for rounding at
// the place 10^-decimals: floor(|v| · 10^(decimals + 1)) exactly, or the significant
// digits as far. A magnitude below that place has none and reads as zero.
Digits DigitsToPlace(long double v, int decimals) {
  UInt128 q = 0;
  if (!ScaledDecimalFloor(v, decimals + 1, q)) {
    const int first = SignificantDigits(v, 0).exponent;
    return SignificantDigits(v, first + 1 + decimals);
  }
  Digits d;
  if (q == 0) return d;
  d.digits = DecimalText(q);
  d.exponent = static_cast<int>(d.digits.size()) - 2 - decimals;
  d.zero = false;
  return d;
}

// Rounds to `keep` significant digits, half up on the magnitude. keep <= 0 rounds at a
// place above the first digit: the result is 0 or one unit of that place.
Digits RoundHalfUp(const Digits& in, int keep) {
  Digits out;
  out.exponent = in.exponent;
  if (in.zero) {
    out.digits.assign(static_cast<std::size_t>(keep > 0 ? keep : 1), '0');
    return out;
  }
  if (keep <= 0) {
    // The place kept is 10^(exponent - keep + 1); only keep = 0 can round up to it.
    if (keep == 0 && in.digits[0] >= '5') {
      out.digits = "1";
      out.exponent = in.exponent + 1;
      out.zero = false;
    } else {
      out.digits = "0";
      out.exponent = 0;
    }
    return out;
  }
  std::string digits = in.digits.substr(0, static_cast<std::size_t>(keep));
  while (static_cast<int>(digits.size()) < keep) digits.push_back('0');
  bool up = static_cast<std::size_t>(keep) < in.digits.size() &&
            in.digits[static_cast<std::size_t>(keep)] >= '5';
  if (up) {
    int i = keep - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
      digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++digits[static_cast<std::size_t>(i)];
    } else {
      // 99.9 -> 100: one more leading digit, same count kept.
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++out.exponent;
    }
  }
  out.digits = digits;
  out.zero = false;
  return out;
}

// The digit of the place 10^power in a rounded digit string.
char DigitAt(const Digits& d, int power) {
  if (d.zero) return '0';
  int index = d.exponent - power;
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(index)];
}

// Exponent digits, at least `width` of them, with their sign.
std::string ExponentDigits(int exponent, int width) {
  std::string text = std::to_string(exponent < 0 ? -exponent : exponent);
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), '0');
  return std::string(1, exponent < 0 ? '-' : '+') + text;
}

// " d.ddddE+xxxx" with `significant` digits; the leading blank stands for the sign.
std::string Scientific(long double v, int significant) {
  Digits d = RoundHalfUp(SignificantDigits(v, significant), significant);
  std::string text(1, v < 0 ? '-' : ' ');
  text.push_back(d.digits[0]);
  text.push_back('.');
  text.append(d.digits, 1, std::string::npos);
  text += "E" + ExponentDigits(d.zero ? 0 : d.exponent, 4);
  return text;
}

// Integer digits ("0" below 1), then '.' and `decimals` digits when decimals > 0.
std::string Fixed(const Digits& d, int decimals) {
  std::string text;
  if (d.zero || d.exponent < 0) {
    text = "0";
  } else {
    for (int p = d.exponent; p >= 0; --p) text.push_back(DigitAt(d, p));
  }
  if (decimals > 0) {
    text.push_back('.');
    for (int p = -1; p >= -decimals; --p) text.push_back(DigitAt(d, p));
  }
  return text;
}

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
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
    Digits raw = SignificantDigits(value, 18);
    int keep = raw.exponent + 16;
    if (keep > 18) keep = 18;
    std::string text = Fixed(RoundHalfUp(raw, keep), 15);
    StripTrailingZeros(text);
    return value < 0 ? "-" + text : text;
  }
  std::string text = Scientific(value, 15);  // " d.dddddddddddddddE+xxxx", 23 characters
  if (text[0] == ' ') text.erase(0, 1);
  std::size_t p = text.find('E');
  std::string mantissa = text.substr(0, p);
  std::size_t i = p + 2;
  while (i < text.size() && text[i] == '0') ++i;
  StripTrailingZeros(mantissa);
  if (i == text.size()) return mantissa;
  return mantissa + text.substr(p, 2) + text.substr(i);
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
    return PadLeft(Scientific(x, significant), width);
  }
  const Digits raw = DigitsToPlace(x, decimals);
  std::string text = Fixed(RoundHalfUp(raw, raw.exponent + 1 + decimals), decimals);
  if (x < 0) text.insert(text.begin(), '-');
  return PadLeft(text, width);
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
