// Network functions of small circuits derived by hand from charge conservation in each
// phase, against the interpolated polynomials. Phases are counted within the clock
// period; v(node, phase) is the voltage at the end of that phase.
#include <gtest/gtest.h>

#include "analysis/analysis_fixture.h"

namespace zolk {
namespace {

void ExpectPolynomial(const Polynomial& p, const std::vector<double>& coefficients, int shift,
                      const std::string& label) {
  SCOPED_TRACE(label);
  EXPECT_EQ(p.shift, shift);
  ASSERT_EQ(p.degree, static_cast<int>(coefficients.size()) - 1);
  ASSERT_GE(p.coefficients.size(), coefficients.size());
  for (std::size_t k = 0; k < coefficients.size(); ++k)
    EXPECT_NEAR(p.coefficients[k], coefficients[k], 1e-12) << "coefficient " << k;
}

void ExpectZero(const Polynomial& p, const std::string& label) {
  SCOPED_TRACE(label);
  EXPECT_EQ(p.degree, 0);
  ASSERT_FALSE(p.coefficients.empty());
  EXPECT_EQ(p.coefficients[0], 0);
}

// The analysis log with the heap byte counts, which depend on the heap, taken out.
std::string WithoutByteCounts(std::string log) {
  const std::string key = "Allocated ";
  for (std::size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
    std::size_t end = at + key.size();
    while (end < log.size() && log[end] >= '0' && log[end] <= '9') ++end;
    log.replace(at + key.size(), end - at - key.size(), "#");
  }
  return log;
}

TEST(HandDerived, ResistiveDivider) {
  // One phase, no charge: v(2) = v(1)·R2/(R1 + R2) with v(1) = 1, R1 = 1000, R2 = 3000.
  AnalysisParameters parameters = DefaultParameters();
  parameters.sensitivityNode = 2;
  Analysed a = AnalyseExample("divider.net", 1, parameters);
  ASSERT_EQ(a.fatal, "");
  ASSERT_TRUE(a.made);
  const Circuit& c = a.circuit();
  EXPECT_EQ(WithoutByteCounts(a.log),
            "Interpolation degree (in z): 1\r\n"
            "Allocated # bytes (polynomials)\r\n"
            "Allocated # bytes (equations)\r\n"
            "Analyzing...0 \r\n"
            "Interpolating the denominator\r\n"
            "Condition number: -1.3E-0003\r\n"
            "Interpolating the 2 numerators of the normal network..\r\n"
            "Interpolating the 2 numerators of the adjoint network..\r\n");
  // The determinant is -(1/R1 + 1/R2): the source row reads -v(1) = -1.
  EXPECT_NEAR(a.results.normaliser, -(1 / 1000.0 + 1 / 3000.0), 1e-18);
  ExpectPolynomial(a.results.denominator, {1}, 0, "denominator");
  ExpectPolynomial(a.Normal(c.VoltageMap[1][1], 1), {1}, 0, "v(1)");
  ExpectPolynomial(a.Normal(c.VoltageMap[1][2], 1), {0.75}, 0, "v(2)");
  // The adjoint numerator of a row is minus the output's response to a unit right-hand
  // side in that row: 0.75 per volt of the source, R1 || R2 = 750 ohms for a current
  // into node 2.
  ExpectPolynomial(a.Adjoint(c.CurrentMap[1][3], 1), {0.75}, 0, "source row");
  ExpectPolynomial(a.Adjoint(c.CurrentMap[1][2], 1), {-750}, 0, "node 2 row");
}

TEST(HandDerived, SwitchedCapacitorIntegrator) {
  // Phase 1: C1 = 1 takes v(1); C2 = 4 keeps its charge: v(4,1) of period n equals
  // v(4,2) of period n - 1. Phase 2: C1's charge moves onto C2 through the virtual
  // ground: v(4,2) = v(4,1) - (C1/C2)·v(1,1). So v(4,2)/v(1,1) = -0.25·z/(z - 1); seen
  // from the phase-1 input one phase-step earlier, z^(1/2)·(-0.25)/(z - 1).
  Analysed a = AnalyseExample("sc_integrator.net", 2);
  ASSERT_EQ(a.fatal, "");
  const Circuit& c = a.circuit();
  EXPECT_EQ(c.chargeEquationCount, 2);
  EXPECT_EQ(c.complexityOrder, 1);
  EXPECT_NE(a.log.find("Interpolation degree (in z): 2\r\n"), std::string::npos);
  EXPECT_NE(a.log.find("Analyzing...1 0 \r\n"), std::string::npos);
  EXPECT_NE(a.log.find("Condition number:  1.6E+0001\r\n"), std::string::npos);
  EXPECT_NE(a.log.find("Interpolating the 8 numerators of the normal network........\r\n"),
            std::string::npos);
  ExpectPolynomial(a.results.denominator, {-1, 1}, 0, "denominator z - 1");
  ExpectPolynomial(a.Normal(c.VoltageMap[1][4], 1), {-0.25}, 0, "v(4,1) from phase 1");
  ExpectPolynomial(a.Normal(c.VoltageMap[2][4], 1), {-0.25}, 1, "v(4,2) from phase 1");
  // The input of phase 2 meets an open switch.
  ExpectZero(a.Normal(c.VoltageMap[1][4], 2), "v(4,1) from phase 2");
  ExpectZero(a.Normal(c.VoltageMap[2][4], 2), "v(4,2) from phase 2");
  // The input node follows the source in its own phase only.
  ExpectPolynomial(a.Normal(c.VoltageMap[1][1], 1), {-1, 1}, 0, "v(1,1) from phase 1");
  ExpectPolynomial(a.Normal(c.VoltageMap[2][1], 2), {-1, 1}, 0, "v(1,2) from phase 2");
  ExpectZero(a.Normal(c.VoltageMap[2][1], 1), "v(1,2) from phase 1");
  // The virtual ground is ground in both phases.
  EXPECT_EQ(c.VoltageMap[1][3], 0);
  EXPECT_EQ(c.VoltageMap[2][3], 0);
}

TEST(HandDerived, SwitchedCurrentMemoryCell) {
  // gm = 2, gds = 0.5, load 1. Phase 1: drain and gate joined, (gm + gds)·v = i(1), so
  // v(1,1) = 0.4·i(1); the unit gate capacitance stores it. Phase 2: the gate holds
  // v(2,2) = v(1,1); drain and load share (gds + 1)·v(3,2) = i(2) - gm·v(2,2).
  ReadOutcome read = ReadExample("si_memory.net", 2);
  EXPECT_NE(read.log.find("Introduced 1 extra zeros/poles at zero in z^(1/2)\r\n"),
            std::string::npos);
  Analysed a = AnalyseRead(read, DefaultParameters());
  ASSERT_EQ(a.fatal, "");
  const Circuit& c = a.circuit();
  EXPECT_EQ(c.chargeEquationCount, 1);
  // The determinant is proportional to s; times the z^(1/2) added, it is z.
  ExpectPolynomial(a.results.denominator, {0, 1}, 0, "denominator z");
  const double k = -2.0 / (1.5 * 2.5);
  ExpectPolynomial(a.Normal(c.VoltageMap[2][3], 1), {k}, 1, "v(3,2) from phase 1: s·k/z");
  ExpectPolynomial(a.Normal(c.VoltageMap[2][3], 2), {0, 1 / 1.5}, 0, "v(3,2) from phase 2");
  ExpectPolynomial(a.Normal(c.VoltageMap[2][2], 1), {0.4}, 1, "gate held in phase 2");
  ExpectZero(a.Normal(c.VoltageMap[2][2], 2), "gate from phase 2");
  ExpectPolynomial(a.Normal(c.VoltageMap[1][1], 1), {0, 0.4}, 0, "v(1,1) from phase 1");
  ExpectZero(a.Normal(c.VoltageMap[1][1], 2), "v(1,1) from phase 2");
  ExpectZero(a.Normal(c.VoltageMap[1][3], 1), "load in phase 1");
  ExpectZero(a.Normal(c.VoltageMap[1][3], 2), "load in phase 1 from phase 2");
}

TEST(HandDerived, SwitchedCapacitorLowPass) {
  // As the integrator, with C3 = 1 taking v(4,1) in phase 1 and giving it to C2 in
  // phase 2: -C2·v(4,2) = C1·v(1,1) - C2·v(4,1) + C3·v(4,1), so
  // v(4,2) = 0.75·v(4,2 one period earlier) - 0.25·v(1,1): a pole at 0.75.
  Analysed a = AnalyseExample("sc_lowpass.net", 2);
  ASSERT_EQ(a.fatal, "");
  const Circuit& c = a.circuit();
  ExpectPolynomial(a.results.denominator, {-0.75, 1}, 0, "denominator z - 0.75");
  ExpectPolynomial(a.Normal(c.VoltageMap[1][4], 1), {-0.25}, 0, "v(4,1) from phase 1");
  ExpectPolynomial(a.Normal(c.VoltageMap[2][4], 1), {-0.25}, 1, "v(4,2) from phase 1");
  ExpectZero(a.Normal(c.VoltageMap[2][4], 2), "v(4,2) from phase 2");
  // The dc gain from the phase-1 input to v(4,2) is -C1/C3; at s = z = 1 every power of
  // z^(1/2) in the function is 1.
  const ComplexL h = NetworkFunction(a, a.Normal(c.VoltageMap[2][4], 1), 1);
  EXPECT_LT(std::abs(h - ComplexL(-1)), 1e-12);
}

TEST(HandDerived, SwitchedCurrentLossyIntegrator) {
  // Both transistors have gm = 1 and gds = 0.01; G1 = 0.9 mirrors M2's gate into node 1.
  // Phase 1: M1 diode-connected, M2's gate held from phase 2:
  //   1.01·v(1,1) + 0.9·v(4,2 one period earlier) = i(1).
  // Phase 2: M1's gate held, nodes 1, 3 and 4 joined (M2 diode-connected):
  //   v(1,1) + (0.01 + 1.01 + 0.9)·w = i(2), w = v(4,2); the load gives v(5) = -v(4).
  // So v(1,1) = i(1)/1.01 + p·v(1,1 one period earlier), p = 0.9/(1.92·1.01).
  Analysed a = AnalyseExample("si_integrator.net", 2);
  ASSERT_EQ(a.fatal, "");
  const Circuit& c = a.circuit();
  const double p = 0.9 / (1.92 * 1.01);
  ExpectPolynomial(a.results.denominator, {-p, 1}, 0, "denominator z - p");
  // v(5,2)/i(1) = z/(1.92·1.01·(z - p)), seen one phase-step after the input.
  ExpectPolynomial(a.Normal(c.VoltageMap[2][5], 1), {1 / (1.92 * 1.01)}, 1, "v(5,2) from phase 1");
  // v(5,2)/i(2) = -z/(1.92·(z - p)).
  ExpectPolynomial(a.Normal(c.VoltageMap[2][5], 2), {0, -1 / 1.92}, 0, "v(5,2) from phase 2");
  // In phase 1 the output follows the gate M2 held since phase 2.
  ExpectPolynomial(a.Normal(c.VoltageMap[1][5], 1), {1 / (1.92 * 1.01)}, 0, "v(5,1) from phase 1");
}

}  // namespace
}  // namespace zolk
