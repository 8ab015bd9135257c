// Number texts: every expected string below is written out by hand from the decimal
// value, so a rounding or padding fault shows up as a differing digit.
#include <gtest/gtest.h>
#include "program_ending.h"

#include <cmath>
#include <limits>

#include "common/number_text.h"
#include "common/errors.h"

namespace zolk {
namespace {

struct FormatCase {
  Extended value;
  const char* text;
};

TEST(FormatReal, FixedInsideTheMillionBandExponentOutside) {
  const FormatCase cases[] = {
      {999999.5L, "999999.5"},
      {1E6L, "1E+6"},
      {-1E6L, "-1E+6"},
      {0.0000015L, "0.0000015"},
      {1E-6L, "1E-6"},  // the band is open at both ends
      {1E-7L, "1E-7"},
      {0.01L, "0.01"},
      {3, "3"},
      {-80, "-80"},
      {1.1L, "1.1"},
      {1E-11L, "1E-11"},
      {0, "0"},
      {-0.0L, "0"},
      {-2.5E7L, "-2.5E+7"},
      {1.5E-7L, "1.5E-7"},
      {0.1L, "0.1"},
      {123456.789L, "123456.789"},
      // 15 decimals, rounded half up at the last one.
      {1.0L / 3, "0.333333333333333"},
      {2.0L / 3, "0.666666666666667"},
      {-2.0L / 3, "-0.666666666666667"},
      // Above 1000 the 18 significant digits of an extended real run out before the 15th
      // decimal: a typed value comes back as typed, not with binary noise.
      {99999.1L, "99999.1"},
      {100000.0L / 3, "33333.3333333333333"},
      {999999.9999999999999L, "1000000"},
      // Exponent form: 15 significant digits, leading exponent zeros dropped.
      {1.23456789012345678E-300L, "1.23456789012346E-300"},
      {1E4000L, "1E+4000"},
      {-9.999999999999999999E+20L, "-1E+21"},
      {1234567.0L, "1.234567E+6"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatReal(c.value), c.text) << (double)c.value;
}

struct RealCase {
  double x;
  int width;
  int decimals;
  const char* text;
};

TEST(RealText, ScientificDigitsFollowTheWidth) {
  const RealCase cases[] = {
      {1, 21, -1, " 1.000000000000E+0000"},
      {-0.5, 21, -1, "-5.000000000000E-0001"},
      {0, 21, -1, " 0.000000000000E+0000"},
      {-0.0, 21, -1, " 0.000000000000E+0000"},
      {1234.5, 10, -1, " 1.2E+0003"},
      {1e-300, 21, -1, " 1.000000000000E-0300"},
      {1.7976931348623157e308, 21, -1, " 1.797693134862E+0308"},
      {4.9406564584124654e-324, 21, -1, " 4.940656458412E-0324"},
      // Width 8 or less still gives two digits, and the text is never cut.
      {1.5, 5, -1, " 1.5E+0000"},
      // At most 18 digits; the rest of the width is padding.
      {1, 30, -1, "     1.00000000000000000E+0000"},
      // Half up at the last digit: 0.125 is exact, so a half-even rounding would give 1.2.
      {0.125, 10, -1, " 1.3E-0001"},
      {-0.125, 10, -1, "-1.3E-0001"},
      {0.124999, 10, -1, " 1.2E-0001"},
      // A carry through every digit moves the exponent.
      {0.99999999999999, 21, -1, " 1.000000000000E+0000"},
      {9.96, 10, -1, " 1.0E+0001"},
  };
  for (const RealCase& c : cases)
    EXPECT_EQ(RealText(c.x, c.width, c.decimals), c.text) << c.x << " " << c.width;
}

TEST(RealText, FixedRoundsTheExactBinaryValueHalfUp) {
  const RealCase cases[] = {
      {123.456, 0, 2, "123.46"},
      {0.125, 0, 2, "0.13"},    // exact tie: up
      {1.005, 0, 2, "1.00"},    // the double is 1.00499999999999989...: down
      {2.5, 0, 0, "3"},
      {0.5, 0, 0, "1"},         // rounding lifts a value below 1 to the units digit
      {0.05, 0, 0, "0"},
      {-0.5, 0, 0, "-1"},
      {-1e-7, 8, 5, "-0.00000"},  // negative values keep their sign
      {2.0 / 3, 8, 5, " 0.66667"},
      {-2.0 / 3, 21, 15, "   -0.666666666666667"},
      {0, 6, 3, " 0.000"},
      {999.9996, 0, 3, "1000.000"},
      {12345678, 4, 0, "12345678"},
      {9.99e35, 0, 0, "998999999999999954276567040607125504"},
      // From 1E36 on, the 18-digit exponent form (the doubles are 1.000000000000000042e36
      // and -2.5000000000000000155e40).
      {1e36, 0, 2, " 1.00000000000000004E+0036"},
      {-2.5e40, 30, 0, "    -2.50000000000000002E+0040"},
  };
  for (const RealCase& c : cases)
    EXPECT_EQ(RealText(c.x, c.width, c.decimals), c.text) << c.x << " " << c.decimals;
}

TEST(RealText, NonFiniteValuesEndLikeAnArithmeticFault) {
  EXPECT_EQ(test::EndingOf([] { RealText(std::numeric_limits<double>::quiet_NaN(), 21, -1); })
                .runTimeCode,
            InvalidNumericalOperation);
  EXPECT_EQ(test::EndingOf([] { FormatReal(-std::numeric_limits<Extended>::infinity()); })
                .runTimeCode,
            FloatingOverflow);
}

struct ParseCase {
  const char* text;
  int error;
  Extended value;
};

TEST(ParseReal, AcceptsTheNumberFormAndPointsAtTheFirstBadCharacter) {
  const ParseCase cases[] = {
      {"1,5", 2, 0},
      {"12 ", 3, 0},
      {"1E", 3, 0},
      {"1e+", 4, 0},
      {"", 1, 0},
      {"   ", 4, 0},
      {"+", 2, 0},
      {"-", 2, 0},
      {"E5", 1, 0},
      {"1.5.3", 4, 0},
      {"0x10", 2, 0},
      {"inf", 1, 0},
      {"nan", 1, 0},
      {"1 2", 2, 0},
      {"--1", 2, 0},
      {"1E5000", 6, 0},     // exponent above 4999
      {"1E-05000", 8, 0},
      {"1E4999", 6, 0},     // beyond the extended range
      {"-1E4933", 7, 0},
      {"150", 0, 150},
      {"  -12.5e+3", 0, -12500},
      {".5", 0, 0.5L},
      {"5.", 0, 5},
      {".", 0, 0},
      {"-.", 0, 0},
      {"+.25E1", 0, 2.5L},
      {"0.1", 0, 0.1L},
      {"1E-11", 0, 1E-11L},
      {"1.1E4932", 0, 1.1E4932L},
      {"1E-4999", 0, 0},    // underflow is not an error
      {"00012", 0, 12},
      {"1e6", 0, 1000000},
  };
  for (const ParseCase& c : cases) {
    Extended value = 12345;
    EXPECT_EQ(ParseReal(c.text, value), c.error) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

TEST(ParseReal, TypedValuesSurviveTheRoundTripThroughFormatReal) {
  const char* texts[] = {"0.1", "99999.1", "123456.789012345", "1E-11", "-2.5E+7",
                         "0.0000015", "3.14159265358979", "1.1", "-987654.321098765432"};
  for (const char* text : texts) {
    Extended value = 0;
    ASSERT_EQ(ParseReal(text, value), 0) << text;
    Extended again = 0;
    ASSERT_EQ(ParseReal(FormatReal(value), again), 0) << text;
    EXPECT_EQ(again, value) << text << " -> " << FormatReal(value);
  }
}

TEST(Power, IsTheRealPowerRoundedToADouble) {
  EXPECT_DOUBLE_EQ(Power(2, 0.5L), std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(Power(8, 1.0L / 3), 2.0);
  EXPECT_DOUBLE_EQ(Power(1.1L, 1.0L / 2), std::sqrt(1.1));
  EXPECT_DOUBLE_EQ(Power(10, -3), 0.001);
  EXPECT_EQ(Power(5, 0), 1.0);
}

TEST(IntText, SignedDecimalWithoutPadding) {
  EXPECT_EQ(IntText(0), "0");
  EXPECT_EQ(IntText(-5), "-5");
  EXPECT_EQ(IntText(2147483647L), "2147483647");
  EXPECT_EQ(IntText(-2147483647L - 1), "-2147483648");
}

TEST(ExponentText, MixedFractionsPaddedToEight) {
  struct Case {
    int a, b;
    const char* text;
  };
  const Case cases[] = {
      {5, 2, "2 1/2   "}, {2, 3, "2/3     "}, {0, 1, "0       "}, {0, 3, "0       "},
      {6, 3, "2       "}, {1, 2, "1/2     "}, {10, 1, "10      "}, {511, 16, "31 15/16"},
      {1, 1, "1       "},
  };
  for (const Case& c : cases) EXPECT_EQ(ExponentText(c.a, c.b), c.text) << c.a << "/" << c.b;
}

}  // namespace
}  // namespace zolk
