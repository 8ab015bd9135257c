// Circuits whose determinant lies far outside the 8-byte range, as large circuits in
// farads and ohms have: the network functions are those derived by hand, and the
// condition number is the determinant's own leading coefficient.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "analysis/analysis_fixture.h"

namespace zolk {
namespace {

std::string Value(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// The damped integrator of examples/sc_lowpass.net with its capacitors in `unit`
// farads (C1 = C3 = 1, C2 = 4), beside `spectators` capacitors of one unit that are
// grounded in phase 2 and hold their charge alone in phase 1: each adds a charge row,
// hence a factor unit·s to the determinant and to every numerator, and nothing else.
std::string LowpassWithSpectators(double unit, int spectators) {
  std::string text = std::to_string(5 + spectators) + "\n" +
                     "V1 1 0 1\nS1 1 2 1\nC1 2 0 " + Value(unit) + "\nS2 2 3 2\nC2 3 4 " +
                     Value(4 * unit) + "\nO 3 0 4\nC3 5 0 " + Value(unit) +
                     "\nS3 5 4 1\nS4 5 3 2\n";
  for (int k = 6; k < 6 + spectators; ++k) {
    const std::string n = std::to_string(k);
    text += "C" + n + " " + n + " 0 " + Value(unit) + "\nS" + n + " " + n + " 0 2\n";
  }
  return text;
}

TEST(SampleRange, DeterminantsBeyondTheEightByteRange) {
  // Charge at the virtual ground when phase 2 closes: v(4,2) = a·v(4,1) - b·v(1,1) with
  // a = 1 - C3/C2, b = C1/C2, and v(4,1) of a period is v(4,2) of the one before. From
  // the input of phase 1: v(4,1) = -b/(z - a), v(4,2) = -b·z/(s·(z - a)), s = z^(1/2).
  const long double a = 0.75L, b = 0.25L;
  struct Case {
    double unit;
    int spectators;
    // The low-pass alone has two charge rows and the leading coefficient 16 in farads;
    // every charge row multiplies it by the unit.
    const char* condition;
  };
  // With 24 spectators the determinants lie near 1e-324 (picofarads) and 1e378.
  const Case cases[] = {{1e-12, 24, " 1.6E-0311"}, {1e14, 24, " 1.6E+0365"}, {1e-12, 0, " 1.6E-0023"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.unit << " F, " << c.spectators << " spectators");
    const Analysed r = AnalyseText(LowpassWithSpectators(c.unit, c.spectators), 2);
    ASSERT_EQ(r.fatal, "");
    ASSERT_EQ(r.runTimeCode, 0);
    ASSERT_TRUE(r.made);
    const Circuit& circuit = r.circuit();
    for (const ComplexL s : {std::polar(1.0L, 0.3L), std::polar(1.0L, 2.0L), std::polar(0.8L, -1.1L)}) {
      const ComplexL z = s * s;
      const ComplexL first = NetworkFunction(r, r.Normal(circuit.VoltageMap[1][4], 1), s);
      const ComplexL second = NetworkFunction(r, r.Normal(circuit.VoltageMap[2][4], 1), s);
      EXPECT_LT(std::abs(first - (-b / (z - a))), 1e-12L) << s;
      EXPECT_LT(std::abs(second - (-b * z / (s * (z - a)))), 1e-12L) << s;
    }
    EXPECT_NE(r.log.find(std::string("Condition number: ") + c.condition + "\r\n"), std::string::npos)
        << r.log;
  }
}

}  // namespace
}  // namespace zolk
