// Listing texts of many random reals against a second route: the exact decimal expansion
// (glibc prints every digit of a binary value when asked for enough of them), rounded
// half up by hand and laid out here. The seed is printed so that a failure can be rerun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "common/number_text.h"

namespace zolk {
namespace {

// Adds one unit at the last digit of a digit string; returns true when it grew a digit.
bool IncrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

std::string Padded(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// Fixed form: 250 decimals hold every digit of the magnitudes drawn here exactly.
std::string ExactFixed(long double x, int width, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.250Lf", std::fabs(x));
  std::string all = buffer;
  const std::size_t point = all.find('.');
  std::string kept = all.substr(0, point) + all.substr(point + 1, static_cast<std::size_t>(decimals));
  if (all[point + 1 + static_cast<std::size_t>(decimals)] >= '5') IncrementDigits(kept);
  std::string integer = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
  std::string text = integer + (decimals > 0 ? "." + kept.substr(integer.size()) : "");
  return Padded((x < 0 ? "-" : "") + text, width);
}

// Scientific form " d.dddE+xxxx" with `significant` digits, from 300 exact digits.
std::string ExactScientific(long double x, int width, int significant) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.300Le", std::fabs(x));
  std::string all = buffer;
  const std::size_t e = all.find('e');
  int exponent = std::atoi(all.c_str() + e + 1);
  const std::string digits = all.substr(0, 1) + all.substr(2, e - 2);
  std::string kept = digits.substr(0, static_cast<std::size_t>(significant));
  if (digits[static_cast<std::size_t>(significant)] >= '5' && IncrementDigits(kept)) {
    kept.pop_back();
    ++exponent;
  }
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  const std::string text = std::string(1, x < 0 ? '-' : ' ') + kept.substr(0, 1) + "." + kept.substr(1) + tail;
  return Padded(text, width);
}

// A real of random sign and magnitude 1e-20..1e40: a double, an extended real, or a
// value with few binary digits (halves, quarters ...), where decimal ties are exact.
long double RandomReal(std::mt19937_64& random) {
  std::uniform_real_distribution<double> decade(-20, 40);
  const double magnitude = std::pow(10.0, decade(random));
  long double x = 0;
  switch (random() % 3) {
    case 0: x = magnitude; break;
    case 1: x = static_cast<long double>(magnitude) * (1 + std::ldexp(static_cast<long double>(random() % 2048), -63)); break;
    default: x = std::ldexp(static_cast<long double>(random() % 4096), -static_cast<int>(random() % 12)); break;
  }
  return random() % 2 ? -x : x;
}

TEST(RealTextRandom, EveryWidthAndPlaceMatchesTheExactExpansionRoundedHalfUp) {
  const std::uint64_t seed = std::random_device{}();
  std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
  std::mt19937_64 random(seed);
  for (int n = 0; n < 40000; ++n) {
    const long double x = RandomReal(random);
    const int width = static_cast<int>(random() % 30);
    const int decimals = static_cast<int>(random() % 21) - 2;  // below 0: scientific
    std::string expected;
    if (decimals < 0 || std::fabs(x) >= 1E36L) {
      const int significant = decimals < 0 ? std::clamp(width - 8, 2, 18) : 18;
      expected = ExactScientific(x, width, significant);
    } else {
      expected = ExactFixed(x, width, decimals);
    }
    ASSERT_EQ(ExtendedRealText(x, width, decimals), expected)
        << "seed " << seed << " value " << static_cast<double>(x) << " width " << width << " decimals " << decimals;
    if (static_cast<double>(x) == x) {
      ASSERT_EQ(RealText(static_cast<double>(x), width, decimals), expected) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace zolk
