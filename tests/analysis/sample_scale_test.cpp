// Circuits whose determinant or numerators lie beyond the range of the 8-byte samples
// (real units, many phases) analyse: their network functions are those of the same
// circuit in normalised units, and the condition number is the circuit's own. Circuits
// whose samples are 8-byte reals as they are keep them unscaled.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/analysis_fixture.h"
#include "analysis/real_unit_networks.h"
#include "analysis/sample_scale.h"
#include "common/number_text.h"

namespace zolk {
namespace {

constexpr long double kDoubleMin = std::numeric_limits<double>::min();
constexpr long double kDoubleMax = std::numeric_limits<double>::max();

long double TwoTo(long double e) { return std::exp2(e); }

// The denominator's leading coefficient in the circuit's own units.
long double Normaliser(const Analysed& a) {
  return std::ldexp(static_cast<long double>(a.results.normaliser), a.results.sampleExponent);
}

TEST(SampleScale, EdgesOfTheEightByteRange) {
  struct Case {
    const char* label;
    long double low, high;
    int exponent;
    bool representable;
  };
  const Case cases[] = {
      {"ordinary sizes", 1e-300L, 1e300L, 0, true},
      {"the smallest normal size", kDoubleMin, 1, 0, true},
      {"half of it, which is subnormal", kDoubleMin / 2, 1, 0, false},
      {"half of it times 2", kDoubleMin / 2, 1, -1, true},
      {"the largest 8-byte real", 1, kDoubleMax, 0, true},
      // Half-way between the largest real and 2^1024 rounds to the even one: infinity.
      {"half-way to 2^1024", 1, TwoTo(1024) - TwoTo(970), 0, false},
      {"just below half-way", 1, TwoTo(1024) - TwoTo(970) - TwoTo(960), 0, true},
      {"a determinant in real units", TwoTo(-1900), TwoTo(-1850), 0, false},
      {"the same times 2^1900", TwoTo(-1900), TwoTo(-1850), -1900, true},
  };
  for (const Case& c : cases) {
    SampleRange range;
    range.low = c.low;
    range.high = c.high;
    EXPECT_EQ(Representable(range, c.exponent), c.representable) << c.label;
  }

  // With a margin of 128 orders the scaled range must lie in [2^-894, 2^895].
  SampleRange realUnits;
  realUnits.low = TwoTo(-1900);
  realUnits.high = TwoTo(-1850);
  EXPECT_EQ(FittingExponent(realUnits, -1900, 128), -1900);  // the determinant near 1
  SampleRange tall;
  tall.low = 1;
  tall.high = TwoTo(1000);
  EXPECT_EQ(FittingExponent(tall, 0, 128), 105);  // 2^(1000-105) = 2^895
  SampleRange wide;
  wide.low = TwoTo(-1000);
  wide.high = TwoTo(1000);
  EXPECT_EQ(FittingExponent(wide, 0, 128), std::nullopt);

  // A numerator 2^-600 below its point's determinant is negligible; one 2^-500 below
  // counts.
  SampleRange point;
  point.AddDeterminant(Complex{0, 1});
  point.Add(Complex{TwoTo(-600), 0});
  EXPECT_EQ(point.low, 1);
  point.Add(Complex{0, -TwoTo(-500)});
  EXPECT_EQ(point.low, TwoTo(-500));
  EXPECT_EQ(point.high, 1);
}

// The rows of the constraints of voltage sources and amplifiers: their entries are
// pure numbers, which no change of admittance units scales.
std::vector<bool> ConstraintRows(const Circuit& c) {
  std::vector<bool> rows(static_cast<std::size_t>(c.equationCount) + 1, false);
  for (std::size_t e = 1; e < c.elements.size(); ++e) {
    const Element& element = c.elements[e];
    if (element.kind != ElementKind::VoltageSource && element.kind != ElementKind::VoltageAmplifier)
      continue;
    for (int p = 1; p <= c.phaseCount; ++p) rows[c.CurrentMap[p][element.extraVariable]] = true;
  }
  rows[0] = false;
  return rows;
}

// `scaled` is the circuit of `a` with every admittance times `factor`. Its normal
// network functions are those of `a`; an adjoint one is 1/factor times that of `a`
// (the transposed rows are scaled), except in the rows of constraints. Each function
// is compared at one point, to rounding: of its own value, and of the largest function
// of its network and input phase there (a function at the noise level of the
// elimination may be kept in one unit and fall below the minimum in the other).
void ExpectSameNetworkFunctions(const Analysed& a, const Analysed& scaled, long double factor) {
  const Circuit& c = a.circuit();
  const std::vector<bool> constraint = ConstraintRows(c);
  const ComplexL s = std::polar(0.93L, 0.7L);
  for (int network = 0; network < 2; ++network) {
    for (int j = 1; j <= c.phaseCount; ++j) {
      std::vector<ComplexL> expected(static_cast<std::size_t>(c.equationCount) + 1);
      long double largest = 0;
      for (int v = 1; v <= c.equationCount; ++v) {
        const Polynomial& p = network == 0 ? scaled.Normal(v, j) : scaled.Adjoint(v, j);
        const long double back = network == 0 || constraint[v] ? 1 : factor;
        expected[v] = NetworkFunction(scaled, p, s) * back;
        largest = std::max(largest, std::abs(expected[v]));
      }
      for (int v = 1; v <= c.equationCount; ++v) {
        const Polynomial& p = network == 0 ? a.Normal(v, j) : a.Adjoint(v, j);
        const ComplexL got = NetworkFunction(a, p, s);
        EXPECT_LE(std::abs(got - expected[v]), 1e-9L * std::abs(expected[v]) + 1e-12L * largest)
            << (network == 0 ? "normal" : "adjoint") << " v " << v << " j " << j << ": " << got
            << " against " << expected[v];
      }
    }
  }
}

// A factor 10^m that brings the determinant near 1, for a circuit whose determinant
// is near 2^log2Det: it scales each row that holds admittances.
long double NormalisingFactor(const Analysed& a, long double log2Det) {
  const Circuit& c = a.circuit();
  const std::vector<bool> constraint = ConstraintRows(c);
  int rows = 0;
  for (int v = 1; v <= c.equationCount; ++v) rows += constraint[v] ? 0 : 1;
  return std::pow(10.0L, std::nearbyint(-log2Det * std::log10(2.0L) / rows));
}

TEST(SampleScale, RealUnitCircuitsAnalyseAsInNormalisedUnits) {
  int readable = 0, beyond = 0, threadChecks = 0;
  ForEachRealUnitCircuit(2024, 340, [&](const RealUnitCircuit& c, const Analysed& a) {
    ++readable;
    ASSERT_EQ(a.fatal, "");
    ASSERT_EQ(a.runTimeCode, 0);
    ASSERT_TRUE(a.made);
    const int exponent = a.results.sampleExponent;
    beyond += exponent != 0 ? 1 : 0;

    const long double factor = NormalisingFactor(a, std::log2(std::fabs(Normaliser(a))));
    const Analysed normalised = AnalyseText(WithAdmittancesTimes(c.text, double(factor)), c.phases);
    ASSERT_TRUE(normalised.made) << normalised.fatal << " factor " << double(factor);
    // The second route is the one of circuits in ordinary units: unscaled samples.
    ASSERT_EQ(normalised.results.sampleExponent, 0) << "factor " << double(factor);
    ExpectSameNetworkFunctions(a, normalised, factor);

    if (exponent != 0 && threadChecks < 6) {
      ++threadChecks;
      AnalysisParameters parameters = DefaultParameters();
      parameters.threads = 1;
      const Analysed one = AnalyseText(c.text, c.phases, parameters);
      for (int threads : {2, 3, 16}) {
        parameters.threads = threads;
        ExpectIdentical(one, AnalyseText(c.text, c.phases, parameters));
      }
    }
  });
  EXPECT_GT(readable, 200);
  EXPECT_GT(beyond, 50);  // the determinant of one in five lies beyond the 8-byte range
}

TEST(SampleScale, DividerBeyondTheRange) {
  // -v(1) = -1 and (v(2) - v(1))/R + v(2)/R = 0 in every phase: the determinant is
  // (-2/R)^N up to its sign, which the same divider with R = 1 shows.
  auto divider = [](const char* ohms) {
    return std::string("2\nV1 1 0 1\nR1 1 2 ") + ohms + "\nR2 2 0 " + ohms + "\n";
  };
  for (int phases : {2, 3, 5, 16}) {
    const Analysed unit = AnalyseText(divider("1"), phases);
    ASSERT_TRUE(unit.made) << unit.fatal;
    for (const char* ohms : {"1e-200", "1e200"}) {
      SCOPED_TRACE(::testing::Message() << phases << " phases, " << ohms << " ohms");
      const Analysed a = AnalyseText(divider(ohms), phases);
      ASSERT_EQ(a.fatal, "");
      ASSERT_EQ(a.runTimeCode, 0);
      const long double det = Normaliser(unit) * std::pow(std::strtold(ohms, nullptr), -phases);
      EXPECT_NEAR(Normaliser(a) / det, 1, 1e-14);
      EXPECT_NE(a.log.find("Condition number: " + ExtendedRealText(det, 10, -1) + "\r\n"),
                std::string::npos)
          << a.log;
      const ComplexL s = std::polar(0.93L, 0.7L);
      for (int j = 1; j <= phases; ++j) {
        const int v = a.circuit().VoltageMap[j][2];
        EXPECT_LT(std::abs(NetworkFunction(a, a.Normal(v, j), s) - 0.5L), 1e-15) << "phase " << j;
      }
    }
  }
}

TEST(SampleScale, EveryPointDecidesWhetherSamplesAreScaled) {
  // One phase; node 1 holds charge only, node 2 takes the input. With every admittance
  // k = 2^x: det = 2k²(z - 1), and the samples are, by Cramer's rule and the transposed
  // system (the output for sensitivity is node 1): k²(z - 1) and 2k²(z - 1) for the
  // normal network, -s·k for the charge row and -k(z - 1) for node 2's row (whose
  // adjoint sample is divided by s) for the adjoint one. The two points are z = 1.1,
  // where |z - 1| = 0.1, and z = -1.1, where it is 2.1: near 2^1024 the second point
  // overflows while the first does not.
  const std::string base = "2\nC1 1 0 1\nC2 1 2 1\nR1 2 0 1\nI1 0 2 1\n";
  const long double rho = 1.1L;
  int decidedLater = 0;
  for (long double x = -515; x <= 520; x += 0.125L) {
    if (x == -505) x = 505;  // the two edges only
    SCOPED_TRACE(::testing::Message() << "admittances 2^" << double(x));
    const long double k = TwoTo(x);
    const std::string text = WithAdmittancesTimes(base, double(k));
    AnalysisParameters parameters = DefaultParameters();
    parameters.threads = 1;
    const Analysed a = AnalyseText(text, 1, parameters);
    ASSERT_EQ(a.fatal, "");
    ASSERT_EQ(a.runTimeCode, 0);
    ASSERT_EQ(a.results.interpolationPoints, 2);
    parameters.threads = 2;
    ExpectIdentical(a, AnalyseText(text, 1, parameters));

    auto fits = [](long double size) {
      return size >= kDoubleMin && !std::isinf(static_cast<double>(size));
    };
    bool firstFits = true, allFit = true;
    for (long double distance : {rho - 1, rho + 1}) {  // |z - 1| at the two points
      const long double sizes[] = {2 * k * k * distance, k * k * distance, 2 * k * k * distance,
                                   rho * k, k * distance};
      bool fit = true;
      for (long double size : sizes) fit = fit && fits(size);
      if (distance == rho - 1) firstFits = fit;
      allFit = allFit && fit;
    }
    EXPECT_EQ(a.results.sampleExponent == 0, allFit);
    decidedLater += firstFits && !allFit ? 1 : 0;

    EXPECT_NEAR(Normaliser(a) / (2 * k * k), 1, 1e-15);
    const Circuit& c = a.circuit();
    const ComplexL s = std::polar(0.93L, 0.7L);
    const int node1 = c.VoltageMap[1][1], node2 = c.VoltageMap[1][2];
    EXPECT_LT(std::abs(NetworkFunction(a, a.Normal(node1, 1), s) - 0.5L), 1e-15);
    EXPECT_LT(std::abs(NetworkFunction(a, a.Normal(node2, 1), s) - 1.0L), 1e-15);
    // The adjoint functions, -s/(2k(s - 1)) and -1/(2k), have numerators led by -1/(2k):
    // below the minimum non zero value they are the zero polynomial.
    const ComplexL adjoint[] = {-s / (2 * k * (s - 1.0L)), -1 / (2 * k)};
    for (int node : {1, 2}) {
      const Polynomial& p = a.Adjoint(c.CurrentMap[1][node], 1);
      if (1 / (2 * k) < 1e-10L) {
        EXPECT_TRUE(p.degree == 0 && p.coefficients[0] == 0) << "adjoint, node " << node;
      } else {
        EXPECT_LT(std::abs(NetworkFunction(a, p, s) / adjoint[node - 1] - 1.0L), 1e-14)
            << "adjoint, node " << node;
      }
    }
  }
  EXPECT_GT(decidedLater, 8);  // the first point fits, the second does not: sampled again
}

TEST(SampleScale, NumeratorsFarFromTheDeterminant) {
  // A chain of amplifiers of gain g: v(k + 1) = g^k for v(1) = 1, and the determinant
  // is ±(1/g)^stages times 1/R of every further node, which has a resistor only.
  auto chain = [](int stages, const char* gain, int heavyNodes) {
    std::string text = std::to_string(stages + 1 + heavyNodes) + "\nV1 1 0 1\n";
    for (int k = 1; k <= stages; ++k) {
      const std::string in = std::to_string(k), out = std::to_string(k + 1);
      text += "E" + in + " " + out + " 0 " + in + " 0 " + gain + "\nR" + out + " " + out + " 0 1\n";
    }
    for (int n = stages + 2; n < stages + 2 + heavyNodes; ++n)
      text += "R" + std::to_string(n) + " " + std::to_string(n) + " 0 1e-300\n";
    return text;
  };
  // Attenuators: a determinant of 1e600 with numerators 1e-300 and 1e-600 times smaller,
  // functions below any kept coefficient. They do not stand in the way of the factor.
  const Analysed attenuators = AnalyseText(chain(2, "1e-300", 0), 1);
  ASSERT_EQ(attenuators.fatal, "");
  ASSERT_EQ(attenuators.runTimeCode, 0);
  const Circuit& c = attenuators.circuit();
  const ComplexL s = std::polar(0.93L, 0.7L);
  EXPECT_LT(std::abs(NetworkFunction(attenuators, attenuators.Normal(c.VoltageMap[1][1], 1), s) - 1.0L), 1e-15);
  for (int node : {2, 3}) {
    const Polynomial& p = attenuators.Normal(c.VoltageMap[1][node], 1);
    EXPECT_TRUE(p.degree == 0 && p.coefficients[0] == 0) << "node " << node;
  }

  // Amplifiers: the last numerator lies 2^1993 above the determinant, more than any one
  // factor brings into the 8-byte range with room for the transform. (The determinant
  // is so small beside the rows that the minimum must be lowered for the solver to take
  // it.) Such a circuit ends as it always did: a determinant that underflows is no
  // denominator, one that overflows (with four conductances of 1e300 more) is the
  // arithmetic fault.
  AnalysisParameters parameters = DefaultParameters();
  parameters.minimum = 1e-700L;
  const Analysed amplifiers = AnalyseText(chain(2, "1e300", 0), 1, parameters);
  EXPECT_EQ(amplifiers.fatal, "Zero denominator");
  const Analysed heavy = AnalyseText(chain(2, "1e300", 4), 1, parameters);
  EXPECT_EQ(heavy.fatal, "");
  EXPECT_EQ(heavy.runTimeCode, FloatingOverflow);
}

}  // namespace
}  // namespace zolk
