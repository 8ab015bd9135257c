// From samples to coefficients: the FFT against a direct evaluation of the DFT sum, and
// the cleaning on samples of polynomials known in advance.
#include <gtest/gtest.h>
#include "program_ending.h"
#include "test_seed.h"

#include <cmath>
#include <random>

#include "analysis/polynomial_transform.h"
#include "analysis/reference_solver.h"
#include "common/errors.h"

namespace zolk {
namespace {

Polynomial Samples(const std::vector<ComplexL>& x) {
  Polynomial p;
  for (const ComplexL& v : x) {
    p.coefficients.push_back(static_cast<double>(v.real()));
    p.imaginary.push_back(static_cast<double>(v.imag()));
  }
  p.coefficients.push_back(0);  // the arrays hold D + 1 entries
  p.imaginary.push_back(0);
  return p;
}

// Samples of Σ c_k z^k at z_q = ρ·e^(j2πq/D), as the analysis takes them.
Polynomial SamplesOf(const std::vector<double>& c, int points, long double radius) {
  std::vector<ComplexL> x;
  for (int q = 0; q < points; ++q) {
    const ComplexL z = std::polar(radius, 2 * 3.14159265358979323846L * q / points);
    ComplexL sum = 0;
    for (std::size_t k = c.size(); k-- > 0;) sum = sum * z + static_cast<long double>(c[k]);
    x.push_back(sum);
  }
  return Samples(x);
}

TEST(PolynomialTransform, BitReverse) {
  EXPECT_EQ(BitReverse(0, 1), 0);
  EXPECT_EQ(BitReverse(1, 2), 1);
  const int eight[] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(BitReverse(i, 8), eight[i]);
  EXPECT_EQ(BitReverse(1, 32), 16);
  EXPECT_EQ(BitReverse(6, 32), 12);
  EXPECT_EQ(BitReverse(31, 32), 31);
}

TEST(PolynomialTransform, FftMatchesTheDftSum) {
  const unsigned seed = test::TestSeed(99);
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(-3, 3);
  for (int log2 = 0; log2 <= 5; ++log2) {
    const int points = 1 << log2;
    std::vector<ComplexL> x;
    for (int q = 0; q < points; ++q) x.emplace_back(value(random), value(random));
    Polynomial p = Samples(x);
    TransformSamples(p, points, log2);
    for (int k = 0; k < points; ++k) {
      ComplexL sum = 0;
      for (int q = 0; q < points; ++q)
        sum += x[q] * std::polar(1.0L, -2 * 3.14159265358979323846L * q * k / points);
      sum /= static_cast<long double>(points);
      EXPECT_LT(std::abs(ComplexL(p.coefficients[k], p.imaginary[k]) - sum), 1e-14)
          << "D = " << points << ", k = " << k;
    }
  }
}

TEST(PolynomialTransform, CleaningRecoversTheCoefficients) {
  struct Case {
    const char* label;
    std::vector<double> coefficients;  // of z^0, z^1, ...
    int points;
    std::vector<double> expected;      // after cleaning, up to the degree
    double normaliser;
  };
  const Case cases[] = {
      {"monic from 2z - 1", {-1, 2}, 2, {-0.5, 1}, 2},
      {"degree below D - 1", {3, 0, -6}, 8, {-0.5, 0, 1}, -6},
      // 1e-7 of the largest coefficient is below the dispersion threshold of 1e6.
      {"dispersion drops tiny coefficients", {1, 1e-7, 4, 2e-7}, 4, {0.25, 0, 1}, 4},
      {"constant", {5}, 1, {1}, 5},
  };
  const CleaningParameters parameters{1.1, 1e6, 1e-10};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int log2 = 0;
    while ((1 << log2) < c.points) ++log2;
    Polynomial p = SamplesOf(c.coefficients, c.points, 1.1L);
    TransformSamples(p, c.points, log2);
    double normaliser = 0;
    CleanPolynomial(p, true, c.points, parameters, normaliser);
    EXPECT_NEAR(normaliser, c.normaliser, 1e-13 * std::fabs(c.normaliser));
    ASSERT_EQ(p.degree, static_cast<int>(c.expected.size()) - 1);
    for (std::size_t k = 0; k < c.expected.size(); ++k)
      EXPECT_NEAR(p.coefficients[k], c.expected[k], 1e-14) << "k = " << k;
  }
}

TEST(PolynomialTransform, NumeratorsShareTheDenominatorsNormaliser) {
  const CleaningParameters parameters{1.1, 1e6, 1e-10};
  Polynomial p = SamplesOf({4, 8}, 2, 1.1L);
  TransformSamples(p, 2, 1);
  double normaliser = 4;
  CleanPolynomial(p, false, 2, parameters, normaliser);
  EXPECT_EQ(normaliser, 4);
  ASSERT_EQ(p.degree, 1);
  EXPECT_NEAR(p.coefficients[0], 1, 1e-15);
  EXPECT_NEAR(p.coefficients[1], 2, 1e-15);

  // A leading coefficient below the minimum after the division: the zero polynomial.
  Polynomial small = SamplesOf({1e-11, 2e-11}, 2, 1.1L);
  TransformSamples(small, 2, 1);
  CleanPolynomial(small, false, 2, parameters, normaliser);
  EXPECT_EQ(small.degree, 0);
  EXPECT_EQ(small.coefficients[0], 0);
}

TEST(PolynomialTransform, ZeroDenominatorIsFatal) {
  const CleaningParameters parameters{1.1, 1e6, 1e-10};
  Polynomial zero = SamplesOf({0, 0, 0, 0}, 4, 1.1L);
  TransformSamples(zero, 4, 2);
  double normaliser = 7;
  EXPECT_EQ(test::EndingOf([&] { CleanPolynomial(zero, true, 4, parameters, normaliser); }).fatal,
            "Zero denominator");
  // A minimum above 1 would leave the monic denominator as the zero polynomial.
  Polynomial monic = SamplesOf({1, 1}, 2, 1.1L);
  TransformSamples(monic, 2, 1);
  const CleaningParameters huge{1.1, 1e6, 2};
  EXPECT_THROW(CleanPolynomial(monic, true, 2, huge, normaliser), FatalErrorException);
}

}  // namespace
}  // namespace zolk
