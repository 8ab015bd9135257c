// The assembled equations of small circuits, written out by hand from the physics:
// current equations, charge conservation between phases, source and amplifier rows.
#include <gtest/gtest.h>

#include "analysis/phase_equations.h"
#include "analysis/reference_solver.h"
#include "circuit/netlist_fixture.h"

namespace zolk {
namespace {

struct Assembled {
  Circuit circuit;
  MemoryBudget memory;
  ComplexSystem system;
  Assembled(const std::string& text, int phases, ComplexL s, int output = 1) {
    ReadOutcome out = ReadText(text, phases);
    EXPECT_EQ(out.fatal, "");
    circuit = out.circuit;
    EXPECT_TRUE(AllocateSystem(system, circuit.equationCount, phases, memory));
    AssembleSystem(circuit, Complex{s.real(), s.imag()}, output, system);
  }
  MatrixL A() const { return MatrixA(system); }
  MatrixL X() const { return MatrixX(system); }
  MatrixL Y() const { return MatrixX(system, true); }
};

void ExpectMatrix(const MatrixL& actual, const MatrixL& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    for (std::size_t j = 0; j < actual[i].size(); ++j)
      EXPECT_LT(std::abs(actual[i][j] - expected[i][j]), 1e-15)
          << "[" << i + 1 << "][" << j + 1 << "] is " << actual[i][j] << ", expected "
          << expected[i][j];
}

const ComplexL kS(0.8, 0.3);

TEST(PhaseEquations, CapacitorNextToAResistorDoesNotStamp) {
  Assembled a("1\nC1 1 0 2\nR1 1 0 4\n", 1, kS);
  ExpectMatrix(a.A(), {{0.25}});
}

TEST(PhaseEquations, LoneCapacitorConservesItsChargeOverOnePhase) {
  Assembled a("1\nC1 1 0 2\n", 1, kS);
  ExpectMatrix(a.A(), {{2.0L * kS - 2.0L}});
}

TEST(PhaseEquations, ChargeRowInOnePhaseOnly) {
  // Node 1 holds C1 and joins the resistive node 2 in phase 2. Rows and columns:
  // 1 = node 1 in phase 1, 2 = node 2 in phase 1, 3 = nodes 1 and 2 in phase 2.
  Assembled a("2\nC1 1 0 2\nR1 2 0 4\nS1 1 2 2\n", 2, kS);
  ExpectMatrix(a.A(), {{2.0L * kS, 0, -2}, {0, 0.25, 0}, {0, 0, 0.25}});
}

TEST(PhaseEquations, ResistiveElementsAndSourcesInEveryPhase) {
  // Nodes 1..3 in two phases, and the pseudo nodes 4 (V1) and 5 (E1). V1 sums the
  // equations of nodes 1 and 0 (node 1's row is dropped) and takes that row; E1 sums
  // those of nodes 3 and 0.
  Assembled a("3\nV1 1 0 2\nR1 1 2 4\nG1 2 0 1 3 0.5\nE1 3 0 2 0 10\nI1 0 2 3\n", 2, kS, 2);
  const Circuit& c = a.circuit;
  ASSERT_EQ(c.equationCount, 6);
  MatrixL expected(6, std::vector<ComplexL>(6));
  MatrixL rhs(6, std::vector<ComplexL>(2));
  MatrixL adjoint(6, std::vector<ComplexL>(2));
  for (int k = 1; k <= 2; ++k) {
    auto at = [&](int row, int column) -> ComplexL& { return expected[row - 1][column - 1]; };
    const int v1 = c.VoltageMap[k][1], v2 = c.VoltageMap[k][2], v3 = c.VoltageMap[k][3];
    const int node2 = c.CurrentMap[k][2];
    const int source = c.CurrentMap[k][4], amplifier = c.CurrentMap[k][5];
    // v(1) - v(0) = 2.
    at(source, v1) -= 1;
    rhs[source - 1][k - 1] = -2;
    // Node 2: (v2 - v1)/4 + 0.5·(v1 - v3) = 3 (the current source feeds node 2).
    at(node2, v2) += 0.25;
    at(node2, v1) -= 0.25;
    at(node2, v1) += 0.5;
    at(node2, v3) -= 0.5;
    rhs[node2 - 1][k - 1] = 3;
    // v(2) - v(3)/10 = 0.
    at(amplifier, v3) -= 0.1;
    at(amplifier, v2) += 1;
    // The adjoint network is driven at node 2 in each phase.
    adjoint[v2 - 1][k - 1] = -kS;
  }
  ExpectMatrix(a.A(), expected);
  ExpectMatrix(a.X(), rhs);
  ExpectMatrix(a.Y(), adjoint);
}

TEST(PhaseEquations, SwitchedCapacitorIntegrator) {
  // Rows: 1 source (phase 1), 2 node 3 (phase 1), 3 source (phase 2), 4 nodes 2 and 3
  // (phase 2). Columns: 1 v(1) = v(2) in phase 1, 2 v(4) in phase 1, 3 v(1) in phase 2,
  // 4 v(4) in phase 2; node 3 is the virtual ground, node 2 is grounded through it in
  // phase 2.
  //   row 2: C2·(0 - v4) now against C2·(0 - v4) in phase 2 before:  -4s·v4' + 4·v4'' = 0
  //   row 4: C1·(0) + C2·(0 - v4'') now against C1·v1' + C2·(0 - v4'): -v1' + 4v4' - 4s·v4'' = 0
  Assembled a(std::string("4\nV1 1 0 1\nS1 1 2 1\nC1 2 0 1\nS2 2 3 2\nC2 3 4 4\nO 3 0 4\n"), 2, kS);
  const ComplexL s = kS;
  ExpectMatrix(a.A(), {{-1, 0, 0, 0}, {0, -4.0L * s, 0, 4}, {0, 0, -1, 0}, {-1, 4, 0, -4.0L * s}});
  ExpectMatrix(a.X(), {{-1, 0}, {0, 0}, {0, -1}, {0, 0}});
  ExpectMatrix(a.Y(), {{-s, 0}, {0, 0}, {0, -s}, {0, 0}});
  // Its determinant, 16·(s² - 1), from the independent elimination.
  EXPECT_LT(std::abs(ReferenceSolve(a.A(), {}).det - 16.0L * (s * s - 1.0L)), 1e-15);
}

TEST(PhaseEquations, GroundedTerminalsStayOutOfTheSystem) {
  // Every element between node 1 and ground: only row and column 1 are touched, and the
  // adjoint excitation of a pseudo node or of ground goes nowhere.
  Assembled a("1\nR1 1 0 2\nR2 0 1 2\nC1 1 0 5\nG1 1 0 1 0 3\nG2 0 1 0 1 1\nI1 1 0 7\n", 1, kS, 0);
  ExpectMatrix(a.A(), {{0.5 + 0.5 + 3 + 1}});
  ExpectMatrix(a.X(), {{-7}});
  ExpectMatrix(a.Y(), {{0}});
  Assembled pseudo("1\nV1 1 0 1\n", 2, kS, 2);
  ExpectMatrix(pseudo.Y(), {{0, 0}, {0, 0}});
}

}  // namespace
}  // namespace zolk
