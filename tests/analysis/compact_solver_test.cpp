// The compact solver against the dense elimination it replaced: on assembled random
// circuits and on random matrices full of exact zeros, ties and cancellations, the
// determinant, both solutions and the row permutation must be the same bits.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "analysis/dense_solver_reference.h"
#include "analysis/phase_equations.h"
#include "analysis/random_networks.h"
#include "analysis/system_solver.h"
#include "circuit/netlist_fixture.h"

namespace zolk {
namespace {

// The 80 bits of an extended real, without the padding of its storage.
bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }
bool SameBits(const Complex& a, const Complex& b) { return SameBits(a.re, b.re) && SameBits(a.im, b.im); }

DenseSystem DenseCopy(const ComplexSystem& s) {
  DenseSystem d(s.n, s.m);
  for (int i = 1; i <= s.n; ++i) {
    for (int j = 1; j <= s.n; ++j) d.A[i][j] = s.Entry(i, j);
    for (int q = 0; q <= s.m; ++q) {
      d.X[i][q] = s.X(i)[q];
      d.Y[i][q] = s.Y(i)[q];
    }
  }
  return d;
}

// Solves `system` (minimum 0: only what cannot be divided by is refused) and its dense
// copy, and compares everything the callers read.
void ExpectSameSolution(ComplexSystem& system) {
  DenseSystem dense = DenseCopy(system);
  const int n = system.n;
  std::vector<short> order, denseOrder;
  for (int i = 0; i <= n; ++i) order.push_back(static_cast<short>(i));
  denseOrder = order;
  const bool solved = SolveSystem(system, order, 0);
  const bool denseSolved = DenseSolve(dense, denseOrder);
  ASSERT_EQ(solved, denseSolved);
  if (!solved) return;
  EXPECT_TRUE(SameBits(system.det, dense.det));
  EXPECT_EQ(order, denseOrder);
  for (int i = 1; i <= n; ++i) {
    for (int q = 1; q <= system.m; ++q) {
      ASSERT_TRUE(SameBits(system.X(i)[q], dense.X[i][q])) << "X row " << i << " column " << q;
      ASSERT_TRUE(SameBits(system.Y(i)[q], dense.Y[i][q])) << "Y row " << i << " column " << q;
    }
  }
}

TEST(CompactSolver, AssembledCircuitsGiveTheBitsOfTheDenseElimination) {
  const unsigned seed = 31337;
  std::mt19937 random(seed);
  int compared = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const RandomNetwork net = MakeRandomNetwork(random);
    std::string text = net.Netlist();
    if (random() % 2) text += "V90 " + std::to_string(1 + random() % net.nodes) + " 0 1.5\n";
    if (random() % 3 == 0) text += "M93 1 2 0 0.7 0.2\n";
    SCOPED_TRACE("seed " + std::to_string(seed) + " trial " + std::to_string(trial) + "\n" + text);
    ReadOutcome read = ReadText(text, net.phases);
    if (!read.fatal.empty() || read.circuit.equationCount == 0) continue;
    const Circuit& c = read.circuit;
    MemoryBudget memory;
    ComplexSystem system;
    ASSERT_TRUE(AllocateSystem(system, c.equationCount, c.phaseCount, memory));
    // Two points on the same system: the second reuses the pattern of the first.
    for (double angle : {0.0, 2.1}) {
      const Complex s{1.02 * std::cos(angle), 1.02 * std::sin(angle)};
      AssembleSystem(c, s, 1, system);
      ExpectSameSolution(system);
    }
    ++compared;
  }
  EXPECT_GT(compared, 150);
}

TEST(CompactSolver, MatricesWithTiesZerosAndCancellations) {
  const unsigned seed = 99;
  std::mt19937 random(seed);
  // Small integers make equal pivot candidates and entries that cancel to exact zeros.
  const Complex palette[] = {{1, 0}, {-1, 0}, {2, 0}, {0, 1}, {1, 1}, {-2, 1}, {0.5, 0}};
  for (int trial = 0; trial < 400; ++trial) {
    const int n = 1 + static_cast<int>(random() % 24);
    const int m = 1 + static_cast<int>(random() % 4);
    const unsigned density = 1 + random() % 6;  // one entry in `density` is set
    SCOPED_TRACE("seed " + std::to_string(seed) + " trial " + std::to_string(trial));
    MemoryBudget memory;
    ComplexSystem system;
    ASSERT_TRUE(AllocateSystem(system, n, m, memory));
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        if (random() % density == 0) system.At(i, j) = palette[random() % 7];
      }
      // A stored entry that holds an exact zero must count as none.
      if (random() % 4 == 0) system.At(i, 1 + static_cast<int>(random() % n));
      for (int q = 1; q <= m; ++q) {
        system.X(i)[q] = palette[random() % 7];
        system.Y(i)[q] = random() % 3 ? Complex{0, 0} : palette[random() % 7];
      }
    }
    ExpectSameSolution(system);
  }
}

TEST(CompactSolver, FullMatrix) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-1, 1);
  const int n = 60, m = 3;
  MemoryBudget memory;
  ComplexSystem system;
  ASSERT_TRUE(AllocateSystem(system, n, m, memory));
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) system.At(i, j) = {value(random), value(random)};
    for (int q = 1; q <= m; ++q) system.X(i)[q] = system.Y(i)[q] = {value(random), value(random)};
  }
  ExpectSameSolution(system);
}

}  // namespace
}  // namespace zolk
