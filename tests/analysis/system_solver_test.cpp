// The LU solver: determinant and both solutions against a cofactor expansion and the
// residuals of A x = b and A^T y = r, the pivoting rules, the refusals, and the heap
// model of its matrices.
#include <gtest/gtest.h>
#include "test_seed.h"

#include <cmath>
#include <random>

#include "analysis/system_solver.h"
#include "analysis/reference_solver.h"

namespace zolk {
namespace {

// det by expansion along the first row: no elimination at all.
ComplexL CofactorDet(const MatrixL& a) {
  const std::size_t n = a.size();
  if (n == 1) return a[0][0];
  ComplexL sum = 0;
  for (std::size_t c = 0; c < n; ++c) {
    if (a[0][c] == ComplexL(0)) continue;
    MatrixL minor;
    for (std::size_t i = 1; i < n; ++i) {
      std::vector<ComplexL> row;
      for (std::size_t j = 0; j < n; ++j)
        if (j != c) row.push_back(a[i][j]);
      minor.push_back(row);
    }
    sum += (c % 2 ? -1.0L : 1.0L) * a[0][c] * CofactorDet(minor);
  }
  return sum;
}

struct Loaded {
  MemoryBudget memory;
  ComplexSystem system;
  std::vector<short> order;
  // A, X and Y from 0-based tables; the order starts as the identity.
  Loaded(const MatrixL& a, const MatrixL& x, const MatrixL& y) {
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(x[0].size());
    EXPECT_TRUE(AllocateSystem(system, n, m, memory));
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        if (a[i - 1][j - 1] != ComplexL(0)) system.At(i, j) = {a[i - 1][j - 1].real(), a[i - 1][j - 1].imag()};
      }
      for (int q = 1; q <= m; ++q) {
        system.X(i)[q] = {x[i - 1][q - 1].real(), x[i - 1][q - 1].imag()};
        system.Y(i)[q] = {y[i - 1][q - 1].real(), y[i - 1][q - 1].imag()};
      }
    }
    for (int i = 0; i <= n; ++i) order.push_back(static_cast<short>(i));
  }
  bool Solve(Extended minimum = 1e-10) { return SolveSystem(system, order, minimum); }
  ComplexL Det() const { return {system.det.re, system.det.im}; }
  ComplexL X(int i, int q) const { return {system.X(i)[q].re, system.X(i)[q].im}; }
  // The transposed solution, read through the row permutation.
  ComplexL TransposedSolution(int i, int q) const {
    const Complex& v = system.Y(order[i])[q];
    return {v.re, v.im};
  }
};

TEST(SystemSolver, OneEquation) {
  Loaded s({{{2, 1}}}, {{{3, 0}, {0, 5}}}, {{{4, 0}, {1, 1}}});
  ASSERT_TRUE(s.Solve());
  EXPECT_EQ(s.Det(), ComplexL(2, 1));
  const ComplexL a(2, 1);
  EXPECT_LT(std::abs(s.X(1, 1) - ComplexL(3, 0) / a), 1e-18);
  EXPECT_LT(std::abs(s.X(1, 2) - ComplexL(0, 5) / a), 1e-18);
  EXPECT_LT(std::abs(s.TransposedSolution(1, 1) - ComplexL(4, 0) / a), 1e-18);
  EXPECT_LT(std::abs(s.TransposedSolution(1, 2) - ComplexL(1, 1) / a), 1e-18);
}

TEST(SystemSolver, RandomSystemsAgreeWithCofactorsAndResiduals) {
  const unsigned seed = test::TestSeed(777);
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(-2, 2);
  for (int trial = 0; trial < 60; ++trial) {
    const int n = 1 + trial % 7;
    const int m = 1 + trial % 3;
    MatrixL a(n, std::vector<ComplexL>(n)), x(n, std::vector<ComplexL>(m)), y = x;
    for (auto& row : a)
      for (auto& e : row)
        // About a third of the entries exactly zero, so exchanges and skips happen.
        e = random() % 3 == 0 ? ComplexL(0) : ComplexL(value(random), trial % 2 ? value(random) : 0);
    for (int i = 0; i < n; ++i)
      for (int q = 0; q < m; ++q) {
        x[i][q] = {value(random), value(random)};
        y[i][q] = {value(random), value(random)};
      }
    const ComplexL expectedDet = CofactorDet(a);
    SCOPED_TRACE("seed " + std::to_string(seed) + " trial " + std::to_string(trial));
    Loaded s(a, x, y);
    if (std::abs(expectedDet) < 1e-6) continue;
    ASSERT_TRUE(s.Solve());
    EXPECT_LT(std::abs(s.Det() - expectedDet), 1e-15 * (1 + std::abs(expectedDet)));
    for (int q = 0; q < m; ++q) {
      for (int i = 0; i < n; ++i) {
        ComplexL ax = 0, aty = 0;
        for (int j = 0; j < n; ++j) {
          ax += a[i][j] * s.X(j + 1, q + 1);
          aty += a[j][i] * s.TransposedSolution(j + 1, q + 1);
        }
        EXPECT_LT(std::abs(ax - x[i][q]), 1e-13) << "row " << i;
        EXPECT_LT(std::abs(aty - y[i][q]), 1e-13) << "row " << i;
      }
    }
  }
}

TEST(SystemSolver, PivotingRules) {
  struct Case {
    const char* label;
    MatrixL a;
    ComplexL det;
    std::vector<short> order;  // the permutation after the elimination
  };
  const Case cases[] = {
      // |1+j| = |2| in |re|+|im|: the upper row stays the pivot and det keeps its sign.
      {"tie keeps the upper row", {{{1, 1}, {1, 0}}, {{2, 0}, {3, 0}}}, {1, 3}, {0, 1, 2}},
      {"one exchange flips det", {{{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}}, {-1, 0}, {0, 2, 1}},
      {"two exchanges keep it",
       {{{0, 0}, {1, 0}, {0, 0}}, {{0, 0}, {0, 0}, {1, 0}}, {{1, 0}, {0, 0}, {0, 0}}},
       {1, 0},
       {0, 2, 3, 1}},
      {"larger |re|+|im| below wins", {{{1, 0}, {1, 0}}, {{0.5, -0.6}, {0, 0}}}, {-0.5, 0.6}, {0, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const int n = static_cast<int>(c.a.size());
    MatrixL rhs(n, std::vector<ComplexL>(1));
    for (int i = 0; i < n; ++i) rhs[i][0] = ComplexL(i + 1, 0);
    Loaded s(c.a, rhs, rhs);
    ASSERT_TRUE(s.Solve());
    EXPECT_LT(std::abs(s.Det() - c.det), 1e-18);
    EXPECT_EQ(s.order, c.order);
    // Y keeps its rows where they were: row i of Y holds v[i], and y_i = v[order[i]].
    for (int i = 0; i < n; ++i) {
      ComplexL aty = 0;
      for (int j = 0; j < n; ++j) aty += c.a[j][i] * s.TransposedSolution(j + 1, 1);
      EXPECT_LT(std::abs(aty - rhs[i][0]), 1e-15);
    }
  }
}

TEST(SystemSolver, SingularSystemsAreRefusedAtEveryScale) {
  struct Case {
    const char* label;
    MatrixL a;
    Extended minimum;
  };
  const long double e = 1e-6L;
  const Case cases[] = {
      {"singular 2 by 2", {{{1, 0}, {2, 0}}, {{2, 0}, {4, 0}}}, 1e-10},
      {"singular 2 by 2, minimum 0", {{{1, 0}, {2, 0}}, {{2, 0}, {4, 0}}}, 0},
      {"zero column, minimum 0", {{{0, 0}, {1, 0}}, {{0, 0}, {2, 0}}}, 0},
      {"last pivot zero, minimum 0", {{{1, 0}, {0, 0}}, {{0, 0}, {0, 0}}}, 0},
      {"one equation, zero", {{{0, 0}}}, 0},
      // The square of the pivot underflows: dividing by it would give infinities.
      {"pivot too small to divide by", {{{1e-3000L, 0}, {0, 0}}, {{0, 0}, {1, 0}}}, 0},
      // Rows that differ by 1e-12 of their size: the second pivot is rounding noise.
      {"pivot small against its row", {{{1, 0}, {1, 0}}, {{1, 0}, {1 + 1e-12L, 0}}}, 1e-10},
      {"last pivot small against its row", {{{1, 0}, {1, 0}}, {{1, 0}, {1 + 1e-9L, 0}}}, 1e-8},
      // Pivots 1, e, e with e = 1e-6 of their rows: the last is below a minimum of 1e-5.
      {"pivots small against their rows",
       {{{1, 0}, {1, 0}, {1, 0}}, {{1, 0}, {1 + e, 0}, {1, 0}}, {{1, 0}, {1, 0}, {1 + e, 0}}},
       1e-5},
  };
  // Every entry times `scale`, then each row and each column by its own power of two
  // (none in the first round; exact, so that a zero stays a zero): the decision depends
  // on neither.
  const unsigned seed = test::TestSeed(4242);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> exponent(-130, 130);
  auto scaled = [&](MatrixL a, long double scale, bool apart) {
    const std::size_t n = a.size();
    std::vector<long double> row(n, 1), column(n, 1);
    for (std::size_t i = 0; apart && i < n; ++i) {
      row[i] = std::ldexp(1.0L, exponent(random));
      column[i] = std::ldexp(1.0L, exponent(random));
    }
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) a[i][j] *= scale * row[i] * column[j];
    return a;
  };
  // Accepted: the size of a pivot does not count, only how much of it cancelled.
  const MatrixL accepted[] = {
      {{{1e-11L, 0}, {0, 0}}, {{0, 0}, {1, 0}}},
      {{{1e-6L, 0}, {0, 0}}, {{0, 0}, {1e-6L, 0}}},
      {{{1, 0}, {1, 0}}, {{1, 0}, {1 + 1e-9L, 0}}},
      // A chain of gains 1e10: pivoting gathers them into a last pivot of 1e-30.
      {{{-1, 0}, {0, 0}, {0, 0}, {0, 0}},
       {{1, 0}, {-1e-10L, 0}, {0, 0}, {0, 0}},
       {{0, 0}, {1, 0}, {-1e-10L, 0}, {0, 0}},
       {{0, 0}, {0, 0}, {1, 0}, {-1e-10L, 0}}},
  };
  for (bool apart : {false, true}) {
    for (long double scale : {1e-300L, 1e-12L, 1.0L, 1e12L, 1e300L}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.label << ", every entry times " << double(scale)
                                          << (apart ? ", rows and columns apart" : ""));
        const int n = static_cast<int>(c.a.size());
        MatrixL rhs(n, std::vector<ComplexL>(1, ComplexL(1, 0)));
        Loaded s(scaled(c.a, scale, apart), rhs, rhs);
        EXPECT_FALSE(s.Solve(c.minimum));
      }
      for (const MatrixL& a : accepted) {
        SCOPED_TRACE(::testing::Message() << "accepted, times " << double(scale)
                                          << (apart ? ", rows and columns apart" : ""));
        const int n = static_cast<int>(a.size());
        MatrixL rhs(n, std::vector<ComplexL>(1, ComplexL(1, 0)));
        Loaded s(scaled(a, scale, apart), rhs, rhs);
        EXPECT_TRUE(s.Solve(1e-10));
      }
    }
  }
}

TEST(SystemSolver, MatricesAreTakenRowByRowFromTheBudget) {
  // What a system takes is whatever an ample budget lends it; it must be given back whole,
  // and a budget one byte short of it must refuse without keeping the refused rows.
  MemoryBudget ample;
  ComplexSystem system;
  ASSERT_TRUE(AllocateSystem(system, 3, 2, ample));
  const std::size_t total = ample.Used();
  EXPECT_GT(total, 6 * 3 * 3 * sizeof(Extended)) << "six matrices of at least 3 x 3";
  EXPECT_EQ(system.bytesTaken, total);
  FreeSystem(system);
  EXPECT_EQ(ample.Used(), 0u);

  // The last row needs a free block strictly larger than itself.
  MemoryBudget exact(total);
  ComplexSystem refused;
  EXPECT_FALSE(AllocateSystem(refused, 3, 2, exact));
  // The matrices before the last stay taken; the last one's rows went back.
  EXPECT_GT(exact.Used(), 0u);
  EXPECT_LT(exact.Used(), total);
  FreeSystem(refused);
  EXPECT_EQ(exact.Used(), 0u);

  MemoryBudget enough(total + 1);
  ComplexSystem accepted;
  EXPECT_TRUE(AllocateSystem(accepted, 3, 2, enough));

  // A system gives its memory back when it goes.
  MemoryBudget local;
  {
    ComplexSystem scoped;
    ASSERT_TRUE(AllocateSystem(scoped, 2, 1, local));
    EXPECT_GT(local.Used(), 0u);
  }
  EXPECT_EQ(local.Used(), 0u);
}

}  // namespace
}  // namespace zolk
