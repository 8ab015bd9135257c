// The polynomial values of a frequency point: Horner at z times u to the shift, against
// a direct sum of powers; the side-by-side passes of a row give the values of single
// passes; and the cache forgets everything at a new point.
#include <gtest/gtest.h>

#include <complex>
#include <random>

#include "responses/point_evaluator.h"
#include "roots/network_fixture.h"

namespace zolk {
namespace {

using ComplexL = std::complex<long double>;

ComplexL Direct(const Polynomial& p, ComplexL z, ComplexL u) {
  ComplexL sum = 0;
  for (int k = 0; k <= p.degree; ++k) sum += static_cast<long double>(p.coefficients[k]) * std::pow(z, k);
  return sum * std::pow(u, p.shift);
}

TEST(PolynomialValue, HornerTimesTheShift) {
  const ComplexL u = std::polar(1.0L, 0.37L), z = std::pow(u, 3);
  const Complex zc{z.real(), z.imag()}, uc{u.real(), u.imag()};
  struct Case {
    Polynomial p;
  } cases[] = {{MakePolynomial({2})}, {MakePolynomial({1, -2, 0.5}, 2)},
               {MakePolynomial({0, 0, 3, 1e-3}, 1)}};
  for (const Case& c : cases) {
    const Complex v = PolynomialValue(c.p, zc, uc);
    const ComplexL expected = Direct(c.p, z, u);
    EXPECT_NEAR(v.re, expected.real(), 1e-15L);
    EXPECT_NEAR(v.im, expected.imag(), 1e-15L);
  }
  Polynomial none = MakePolynomial({5, 5});
  none.degree = -1;
  const Complex zero = PolynomialValue(none, zc, uc);
  EXPECT_EQ(zero.re, 0);
  EXPECT_EQ(zero.im, 0);
}

TEST(PointEvaluator, RowSumsMatchSinglePassesAndForgetAtANewPoint) {
  // Five phases of random degrees and shifts: more records than the passes run side by side.
  const int phases = 5;
  NetworkFixture f(2, phases);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> value(-1, 1);
  std::uniform_int_distribution<int> degree(0, 9);
  for (int v = 1; v <= f.circuit.equationCount; ++v) {
    for (int r = 1; r <= phases; ++r) {
      std::vector<double> c(static_cast<std::size_t>(degree(random)) + 1);
      for (double& x : c) x = value(random);
      Polynomial& p = f.Normal(v, r);
      p.coefficients = c;
      p.degree = static_cast<short>(c.size() - 1);
      p.shift = static_cast<short>(r - 1);
    }
  }
  PointEvaluator values(f.results);
  for (long double theta : {0.3L, 2.1L}) {
    const ComplexL u = std::polar(1.0L, theta / phases), z = std::polar(1.0L, theta);
    values.SetPoint({z.real(), z.imag()}, {u.real(), u.imag()});
    const std::int64_t before = values.HornerPasses();
    for (int v = 1; v <= f.circuit.equationCount; ++v) {
      const Complex sum = values.NormalSum(v, 1, phases);
      ComplexL expected = 0;
      for (int r = 1; r <= phases; ++r) expected += Direct(f.Normal(v, r), z, u);
      EXPECT_NEAR(sum.re, expected.real(), 1e-15L) << v;
      EXPECT_NEAR(sum.im, expected.imag(), 1e-15L) << v;
      // The same records one by one, already known: no further pass.
      for (int r = 2; r <= 3; ++r) {
        const Complex one = values.Normal(v, r);
        const Complex single = PolynomialValue(f.Normal(v, r), {z.real(), z.imag()}, {u.real(), u.imag()});
        EXPECT_NEAR(one.re, single.re, 1e-18L);
        EXPECT_NEAR(one.im, single.im, 1e-18L);
      }
    }
    EXPECT_EQ(values.HornerPasses() - before, f.circuit.equationCount * phases);
  }
  // Ground and indices outside the results are 0 and cost nothing.
  const std::int64_t passes = values.HornerPasses();
  EXPECT_EQ(values.Normal(0, 1).re, 0);
  EXPECT_EQ(values.AdjointSum(f.circuit.equationCount + 1, 1, phases).re, 0);
  EXPECT_EQ(values.HornerPasses(), passes);
}

}  // namespace
}  // namespace zolk
