// Exact decimal digits from the binary mantissa, and the number texts built on them,
// against a second route: glibc prints the exact expansion of a binary value correctly
// rounded in the current rounding mode, so under rounding toward zero it prints the
// expansion truncated. Values are drawn across the whole extended range, with decimal
// ties, powers of ten and their neighbours, integers, subnormals and doubles; the seed is
// printed so that a failure can be rerun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "common/decimal_digits.h"
#include "common/number_text.h"

namespace zolk {
namespace {

// What glibc prints of `magnitude` in `format` ("%.*Le" or "%.*Lf") with `precision`
// digits after the point, rounded toward zero: the exact expansion truncated there.
std::string Truncated(const char* format, int precision, long double magnitude) {
  static char buffer[6000];  // the integer digits of the largest extended real, and more
  const int mode = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  std::snprintf(buffer, sizeof buffer, format, precision, magnitude);
  std::fesetround(mode);
  return buffer;
}

// The first `count` significant digits of |v| != 0, truncated, and the power of ten of
// the first one.
std::string ReferenceLeading(long double v, int count, int& exponent) {
  const std::string t = Truncated("%.*Le", count - 1, std::fabs(v));
  const std::size_t e = t.find('e');
  exponent = std::atoi(t.c_str() + e + 1);
  return count > 1 ? t.substr(0, 1) + t.substr(2, e - 2) : t.substr(0, 1);
}

// floor(|v| · 10^scale) in decimal, without leading zeros.
std::string ReferenceScaledFloor(long double v, int scale) {
  std::string t = Truncated("%.*Lf", std::max(scale, 0), std::fabs(v));
  t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
  if (scale < 0) t.resize(t.size() > static_cast<std::size_t>(-scale) ? t.size() + scale : 0);
  const std::size_t first = t.find_first_not_of('0');
  return first == std::string::npos ? "0" : t.substr(first);
}

std::string Text(UInt128 q) {
  char digits[kUInt128Digits];
  return std::string(digits, static_cast<std::size_t>(WriteDecimalDigits(q, digits)));
}

// ---- Values -------------------------------------------------------------------------

long double FullMantissa(std::mt19937_64& random) {
  return static_cast<long double>(random() | (std::uint64_t{1} << 63));  // exact: 64 bits
}

int Uniform(std::mt19937_64& random, int low, int high) {
  return low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
}

// A magnitude of one of the kinds where exact digits are hard to get right.
long double DrawMagnitude(std::mt19937_64& random) {
  switch (random() % 9) {
    case 0:  // 64 random bits, where the 128-bit route works: about 1e-56 .. 1e85
      return std::ldexp(FullMantissa(random), Uniform(random, -250, 220));
    case 1:  // 64 random bits anywhere, subnormals rounded
      return std::ldexp(FullMantissa(random), Uniform(random, -16508, 16319));
    case 2: {  // odd / 2^k: the exact expansion ends in a 5, a tie one place above it
      const int bits = Uniform(random, 1, 64);
      return std::ldexp(static_cast<long double>((random() >> (64 - bits)) | 1), -Uniform(random, 1, 90));
    }
    case 3: {  // powers of ten and the reals next to them
      long double v = std::strtold(("1E" + std::to_string(Uniform(random, -60, 60))).c_str(), nullptr);
      if (random() % 8 == 0)
        v = std::strtold(("1E" + std::to_string(Uniform(random, -4950, 4931))).c_str(), nullptr);
      for (int steps = Uniform(random, -3, 3); steps != 0; steps += steps < 0 ? 1 : -1)
        v = std::nextafter(v, steps < 0 ? 0.0L : std::numeric_limits<long double>::infinity());
      return v;
    }
    case 4: {  // integers up to 2^64, and beyond it
      const int bits = Uniform(random, 1, 64);
      const long double n = static_cast<long double>(random() >> (64 - bits));
      return random() % 2 ? n : std::ldexp(n, Uniform(random, 1, 80));
    }
    case 5:  // subnormals: m · 2^-16445 with m below 2^63
      return std::ldexp(static_cast<long double>((random() >> Uniform(random, 1, 63)) | 1), -16445);
    case 6: {  // doubles of any bit pattern, as the listings hold them
      const std::uint64_t bits = random();
      double d = 0;
      std::memcpy(&d, &bits, sizeof d);
      return std::isfinite(d) ? std::fabs(static_cast<long double>(d)) : 1.0L;
    }
    case 7:  // few binary digits: halves, quarters ..., decimal ties of few digits
      return std::ldexp(static_cast<long double>(random() % 4096), -Uniform(random, 0, 12));
    default: {  // next to the bounds of the fixed form and of the compact field text
      const long double bounds[] = {1E36L, 1E-6L, 1E6L, 1E21L, 1E19L, 0.5L, 1, 10, 9.5L};
      long double v = bounds[random() % 9];
      for (int steps = Uniform(random, -3, 3); steps != 0; steps += steps < 0 ? 1 : -1)
        v = std::nextafter(v, steps < 0 ? 0.0L : std::numeric_limits<long double>::infinity());
      return v;
    }
  }
}

long double DrawReal(std::mt19937_64& random) {
  const long double v = DrawMagnitude(random);
  return random() % 2 ? -v : v;
}

std::uint64_t Seed() {
  const std::uint64_t seed = std::random_device{}();
  std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
  return seed;
}

std::string Describe(long double v) {
  char text[80];
  std::snprintf(text, sizeof text, "%.25Le (%La)", v, v);
  return text;
}

// ---- The digits ---------------------------------------------------------------------

TEST(DecimalDigits, LeadingDigitsAreTheExactExpansionTruncated) {
  const std::uint64_t seed = Seed();
  std::mt19937_64 random(seed);
  for (int n = 0; n < 600000; ++n) {
    const long double v = DrawReal(random);
    if (v == 0) continue;
    const int count = random() % 2 ? Uniform(random, 1, 20) : Uniform(random, 1, 37);
    UInt128 q = 0;
    int exponent = 0;
    if (!LeadingDecimalDigits(v, count, q, exponent)) {
      // Only where the products pass 128 bits; a text of up to 18 digits never prints there
      // between 1e-35 and 1e45.
      ASSERT_FALSE(count <= 19 && std::fabs(v) >= 1E-35L && std::fabs(v) < 1E45L)
          << "seed " << seed << " value " << Describe(v) << " count " << count;
      continue;
    }
    int expectedExponent = 0;
    const std::string expected = ReferenceLeading(v, count, expectedExponent);
    ASSERT_EQ(Text(q), expected) << "seed " << seed << " value " << Describe(v) << " count " << count;
    ASSERT_EQ(exponent, expectedExponent) << "seed " << seed << " value " << Describe(v);
  }
}

TEST(DecimalDigits, ScaledFloorIsTheExactExpansionTruncated) {
  const std::uint64_t seed = Seed();
  std::mt19937_64 random(seed);
  for (int n = 0; n < 400000; ++n) {
    const long double v = DrawReal(random);
    const int scale = Uniform(random, -60, 60);
    UInt128 q = 0;
    if (!ScaledDecimalFloor(v, scale, q)) {
      // A fixed text (scale = decimals + 1 > 0) whose digits fit 128 bits never prints.
      ASSERT_FALSE(scale >= 0 && scale <= 55 && std::fabs(v) < std::pow(10.0L, 38 - scale))
          << "seed " << seed << " value " << Describe(v) << " scale " << scale;
      continue;
    }
    ASSERT_EQ(Text(q), ReferenceScaledFloor(v, scale))
        << "seed " << seed << " value " << Describe(v) << " scale " << scale;
  }
}

TEST(DecimalDigits, ExtremesAndTiesByHand) {
  struct Case {
    long double v;
    int scale;
    const char* floor;
  };
  const Case cases[] = {
      {0, 20, "0"},
      {0.5L, 0, "0"},
      {0.5L, 1, "5"},
      {2.5L, 0, "2"},
      {1.125L, 3, "1125"},
      {1.125L, 2, "112"},
      {-0.25L, 2, "25"},
      {18446744073709551615.0L, -1, "1844674407370955161"},  // 2^64 - 1
      {18446744073709551616.0L, 0, "18446744073709551616"},
      {1E27L, 11, "100000000000000000000000000000000000000"},  // 10^38 < 2^128
      {std::numeric_limits<long double>::denorm_min(), 55, "0"},
  };
  for (const Case& c : cases) {
    UInt128 q = 0;
    ASSERT_TRUE(ScaledDecimalFloor(c.v, c.scale, q)) << Describe(c.v);
    EXPECT_EQ(Text(q), c.floor) << Describe(c.v) << " scale " << c.scale;
  }
  UInt128 q = 0;
  EXPECT_FALSE(ScaledDecimalFloor(1E40L, 0, q));  // beyond 2^128
  EXPECT_FALSE(ScaledDecimalFloor(1, 56, q));     // 5^56 passes 128 bits
  EXPECT_EQ(Text(~UInt128{0}), "340282366920938463463374607431768211455");
}

// ---- The texts ----------------------------------------------------------------------

// Adds one unit at the last digit of a digit string.
void Increment(std::string& digits) {
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[i - 1];
  }
}

std::string Padded(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// Fixed form: the expansion truncated one decimal further, rounded half up by that digit.
std::string ExpectedFixed(long double x, int width, int decimals) {
  std::string t = Truncated("%.*Lf", decimals + 1, std::fabs(x));
  t.erase(t.find('.'), 1);
  const bool up = t.back() >= '5';
  t.pop_back();
  if (up) Increment(t);
  while (t.size() > static_cast<std::size_t>(decimals) + 1 && t[0] == '0') t.erase(0, 1);
  if (decimals > 0) t.insert(t.size() - static_cast<std::size_t>(decimals), ".");
  return Padded((x < 0 ? "-" : "") + t, width);
}

// " d.dddE+xxxx" with `significant` digits: the expansion truncated one digit further,
// rounded half up by that digit.
std::string ExpectedScientific(long double x, int width, int significant) {
  int exponent = 0;
  std::string digits = x == 0 ? std::string(static_cast<std::size_t>(significant) + 1, '0')
                              : ReferenceLeading(x, significant + 1, exponent);
  const bool up = digits.back() >= '5';
  digits.pop_back();
  if (up) Increment(digits);
  if (digits.size() > static_cast<std::size_t>(significant)) {  // 9.99 -> 10.0
    digits.pop_back();
    ++exponent;
  }
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return Padded(std::string(1, x < 0 ? '-' : ' ') + digits[0] + "." + digits.substr(1) + tail, width);
}

void StripZeros(std::string& mantissa) {
  while (mantissa.back() == '0') mantissa.pop_back();
  if (mantissa.back() == '.') mantissa.pop_back();
}

// Fixed between 1e-6 and 1e6 with 15 decimals but at most 18 significant digits; else 15
// significant digits; trailing zeros, the blank sign and the exponent's zeros dropped.
std::string ExpectedFormatReal(long double x) {
  if (std::fabs(x) > 1E-6L && std::fabs(x) < 1E6L) {
    int exponent = 0;
    ReferenceLeading(x, 1, exponent);
    std::string text = ExpectedFixed(x, 0, std::min(15, 17 - exponent));
    StripZeros(text);
    return text;
  }
  const std::string s = ExpectedScientific(x, 0, 15);
  const std::size_t e = s.find('E');
  std::string mantissa = s.substr(s[0] == ' ' ? 1 : 0, s[0] == ' ' ? e - 1 : e);
  StripZeros(mantissa);
  const int exponent = std::atoi(s.c_str() + e + 1);
  return exponent == 0 ? mantissa : mantissa + "E" + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

std::string Expected(long double x, int width, int decimals) {
  if (decimals < 0 || std::fabs(x) >= 1E36L) {
    const int significant = decimals < 0 ? std::clamp(width - 8, 2, 18) : 18;
    return ExpectedScientific(x, width, significant);
  }
  return ExpectedFixed(x, width, decimals);
}

struct Layout {
  int width;
  int decimals;
};

// The layouts the report, the listings and the read-outs use.
constexpr Layout kReportLayouts[] = {{21, 15}, {20, -1}, {21, -1}, {10, -1}, {9, 4}, {10, 4},
                                     {9, 6},   {8, 5},   {7, 4},   {13, 6},  {2, 0}, {0, 2}};

void ExpectText(long double x, int width, int decimals, std::uint64_t seed) {
  const std::string expected = Expected(x, width, decimals);
  ASSERT_EQ(ExtendedRealText(x, width, decimals), expected)
      << "seed " << seed << " value " << Describe(x) << " width " << width << " decimals " << decimals;
  if (static_cast<double>(x) == x) {
    ASSERT_EQ(RealText(static_cast<double>(x), width, decimals), expected) << "seed " << seed << " " << Describe(x);
  }
}

TEST(NumberTextExact, EveryLayoutOfValuesAcrossTheWholeRange) {
  const std::uint64_t seed = Seed();
  std::mt19937_64 random(seed);
  for (int n = 0; n < 15000; ++n) {
    const long double x = DrawReal(random);
    for (const Layout& l : kReportLayouts) ExpectText(x, l.width, l.decimals, seed);
    ExpectText(x, Uniform(random, 0, 29), Uniform(random, -2, 20), seed);
    ASSERT_EQ(FormatReal(x), ExpectedFormatReal(x)) << "seed " << seed << " value " << Describe(x);
  }
}

// odd / 2^(d+1) ends in a 5 at the decimal d + 1: a tie for d decimals, and with as many
// significant digits as that expansion has, less one, a tie for the exponent form too.
TEST(NumberTextExact, DecimalTiesAndTheirNeighboursRoundHalfUp) {
  const std::uint64_t seed = Seed();
  std::mt19937_64 random(seed);
  for (int n = 0; n < 15000; ++n) {
    const int decimals = Uniform(random, 0, 20);
    const int bits = Uniform(random, 1, 64);
    long double x = std::ldexp(static_cast<long double>((random() >> (64 - bits)) | 1), -(decimals + 1));
    const std::string expansion = Truncated("%.*Le", 60, x);
    const int length = static_cast<int>(expansion.find_last_not_of('0', expansion.find('e') - 1));  // digits and point
    for (int step = -1; step <= 1; ++step) {
      const long double y = step == 0 ? x : std::nextafter(x, step * std::numeric_limits<long double>::infinity());
      const long double v = random() % 2 ? -y : y;
      ExpectText(v, 0, decimals, seed);
      if (length - 1 >= 2 && length - 1 <= 18) ExpectText(v, length - 1 + 8, -1, seed);
      ASSERT_EQ(FormatReal(v), ExpectedFormatReal(v)) << "seed " << seed << " value " << Describe(v);
    }
  }
}

}  // namespace
}  // namespace zolk
