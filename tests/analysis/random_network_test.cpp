// Random networks: the interpolated network functions against a time-domain simulation
// of the same circuit, and against a direct solve of the equations at a point off the
// interpolation circle.
#include <gtest/gtest.h>
#include "test_seed.h"

#include <cmath>

#include "analysis/analysis_fixture.h"
#include "analysis/phase_equations.h"
#include "analysis/random_networks.h"

namespace zolk {
namespace {

// What a failure of one random trial shows: how to repeat it and the netlist it read.
std::string TrialLabel(unsigned seed, int trial, int phases, const std::string& netlist) {
  // One generator serves all trials, so repeating a trial means starting from the seed and drawing
  // every earlier one first.
  return "seed " + std::to_string(seed) + " trial " + std::to_string(trial) + ", " +
         std::to_string(phases) + " phases\n" + netlist;
}

// Wide enough that no true coefficient is dropped, small enough that rounding noise is.
AnalysisParameters ExactParameters() {
  AnalysisParameters p = DefaultParameters();
  p.dispersion = 1e13;
  p.minimum = 1e-14;
  return p;
}

// Each quotient num/den is expanded in powers of 1/z and compared sample by sample with the
// simulated node voltages, for every pair of input phase and output phase.
TEST(RandomNetworks, ImpulseResponsesMatchATimeSimulation) {
  const unsigned seed = test::TestSeed(4242);
  std::mt19937 random(seed);
  int analysed = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const RandomNetwork net = MakeRandomNetwork(random);
    const std::string text = net.Netlist();
    SCOPED_TRACE(TrialLabel(seed, trial, net.phases, text));
    ReadOutcome read = ReadText(text, net.phases);
    // Only a loop of switches is skipped here.
    if (read.fatal.find("Forbidden circuit") != std::string::npos) continue;
    Analysed a = AnalyseRead(read, ExactParameters());
    ASSERT_EQ(a.fatal, "");
    ASSERT_EQ(a.runTimeCode, 0);
    ++analysed;
    const Circuit& c = a.circuit();
    // From sample degree + 1 on, the response follows the denominator's recurrence alone, so this
    // length tests the poles as well as the numerator. Degree 2 gives 12 periods.
    const int periods = 3 * a.results.denominator.degree + 6;
    for (int j = 1; j <= net.phases; ++j) {
      const auto simulated = Simulate(net, j, periods);
      for (int p = 1; p <= net.phases; ++p) {
        for (int node = 1; node <= net.nodes; ++node) {
          const int v = c.VoltageMap[p][node];
          std::vector<long double> h(static_cast<std::size_t>(periods), 0);
          // Index 0 means no unknown belongs to this node in this phase: h stays zero, and the
          // simulation must give zero too.
          if (v != 0) {
            const Polynomial& num = a.Normal(v, j);
            // v(p)/u(j) in the per-phase z transforms is z^((p - j + shift)/N)·num/den.
            const int lead = (p - j + num.shift) / net.phases;
            // The division above truncates, so the power of z is right only when it leaves no
            // remainder. With 2 phases, p = 2, j = 1 and shift 1 give lead 1.
            ASSERT_EQ((p - j + num.shift) % net.phases, 0);
            const bool zero = num.degree == 0 && num.coefficients[0] == 0;
            // A power of z above the denominator's degree would be output before the input.
            // ImpulseResponse reads no such power, so it would go unnoticed without this check.
            // The zero polynomial has no power to test.
            EXPECT_TRUE(zero || num.degree + lead <= a.results.denominator.degree)
                << "not causal: node " << node << " phase " << p << " input phase " << j << " degree " << num.degree << " lead " << lead;
            h = ImpulseResponse(num, lead, a.results.denominator, periods);
          }
          // The floor of 1 makes the tolerance absolute for small responses; growing ones are
          // measured against their peak.
          long double scale = 1;
          for (int n = 0; n < periods; ++n) scale = std::max(scale, std::fabs(simulated[n][p][node]));
          for (int n = 0; n < periods; ++n) {
            EXPECT_NEAR(static_cast<double>(h[n]), static_cast<double>(simulated[n][p][node]),
                        1e-9 * static_cast<double>(scale))
                << "node " << node << " phase " << p << " input phase " << j << " period " << n;
          }
        }
      }
    }
  }
  // Skipped trials pass silently, so a minimum count keeps the test from passing on almost
  // nothing.
  EXPECT_GT(analysed, 100);
}

// Extra lines with sources, amplifiers, op-amps and MOSFETs; they may make a network
// singular, which the analysis then refuses.
std::string RichLines(std::mt19937& random, int nodes) {
  // Node 0, ground, is drawn as well.
  auto node = [&] { return std::to_string(random() % (nodes + 1)); };
  std::string text;
  const int count = static_cast<int>(random() % 3);
  for (int i = 0; i < count; ++i) {
    switch (random() % 4) {
      case 0: text += "V90 " + node() + " " + node() + " 1.5\n"; break;
      case 1: text += "E91 " + node() + " " + node() + " " + node() + " " + node() + " -3\n"; break;
      case 2: text += "O92 " + node() + " " + node() + " " + node() + "\n"; break;
      default: text += "M93 " + node() + " " + node() + " " + node() + " 0.7 0.2\n";
    }
  }
  return text;
}

TEST(RandomNetworks, PolynomialsMatchADirectSolveOffTheCircle) {
  const unsigned seed = test::TestSeed(1717);
  std::mt19937 random(seed);
  int analysed = 0;
  for (int trial = 0; trial < 250; ++trial) {
    const RandomNetwork net = MakeRandomNetwork(random);
    const std::string text = net.Netlist() + RichLines(random, net.nodes);
    AnalysisParameters parameters = ExactParameters();
    // Ground is left out. The same node goes to AssembleSystem below, so both routes solve for the
    // same adjoint excitation.
    parameters.sensitivityNode = 1 + static_cast<int>(random() % net.nodes);
    SCOPED_TRACE(TrialLabel(seed, trial, net.phases, text));
    ReadOutcome read = ReadText(text, net.phases);
    if (!read.fatal.empty()) continue;
    Analysed a = AnalyseRead(read, parameters);
    if (a.fatal == "System determinant too small" || !a.made) continue;
    ASSERT_EQ(a.fatal, "");
    ASSERT_EQ(a.runTimeCode, 0);
    ++analysed;

    const Circuit& c = a.circuit();
    const int n = c.equationCount;
    const int phases = c.phaseCount;
    // s stands for one phase and z for a whole period: with 4 phases, z has modulus 0.9^4 = 0.6561
    // and angle 1.6.
    const ComplexL s = std::polar(0.9L, 0.4L);
    const ComplexL z = IntegerPower(s, phases);
    MemoryBudget memory;
    ComplexSystem system;
    ASSERT_TRUE(AllocateSystem(system, n, phases, memory));
    AssembleSystem(c, Complex{s.real(), s.imag()}, parameters.sensitivityNode, system);
    const MatrixL matrix = MatrixA(system);
    const ReferenceSolution normal = ReferenceSolve(matrix, MatrixX(system));
    const ReferenceSolution adjoint = ReferenceSolve(Transposed(matrix), MatrixX(system, true));
    // ReferenceSolve returns an empty x for a zero pivot, which the indexing below could not take.
    ASSERT_FALSE(normal.x.empty());

    // The determinant times z^(1 - f) is normaliser·denominator(z).
    const int rest = c.chargeEquationCount % phases;
    // Each charge equation brings a factor s, and the missing ones are added to reach a whole
    // power of z. With 3 phases and 5 charge equations, rest is 2 and one more s makes s^6 = z^2.
    const ComplexL det = normal.det * IntegerPower(s, rest == 0 ? 0 : phases - rest);
    const long double normaliser = a.results.normaliser;
    const ComplexL den = normaliser * Evaluate(a.results.denominator, z);
    EXPECT_LT(std::abs(den - det), 1e-10 * std::abs(det));

    // Solutions are compared after multiplying by the determinant, as numerators, and against the
    // largest magnitude of all, so entries that should be zero need no relative test.
    long double scale = std::abs(det);
    std::vector<std::pair<ComplexL, ComplexL>> pairs;  // (interpolated, direct)
    for (int v = 1; v <= n; ++v) {
      for (int j = 1; j <= phases; ++j) {
        const Polynomial& pn = a.Normal(v, j);
        const ComplexL directNormal = normal.x[v - 1][j - 1] * det;
        pairs.emplace_back(normaliser * IntegerPower(s, pn.shift) * Evaluate(pn, z), directNormal);
        const Polynomial& pa = a.Adjoint(v, j);
        ComplexL directAdjoint = adjoint.x[v - 1][j - 1] * det;
        // For equations other than charge equations, the adjoint polynomial and its shift describe
        // the direct value divided by s.
        if (!c.ChargeEquation[v]) directAdjoint /= s;
        pairs.emplace_back(normaliser * IntegerPower(s, pa.shift) * Evaluate(pa, z), directAdjoint);
        scale = std::max({scale, std::abs(directNormal), std::abs(directAdjoint)});
      }
    }
    // The comparison waits until scale is final. Pairs alternate normal and adjoint, with j
    // running fastest: for 3 phases, i = 9 is the adjoint of v = 2, j = 2.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      EXPECT_LT(std::abs(pairs[i].first - pairs[i].second), 1e-10 * scale)
          << (i % 2 ? "adjoint" : "normal") << " v = " << i / 2 / phases + 1
          << " j = " << i / 2 % phases + 1 << ": " << pairs[i].first << " vs " << pairs[i].second;
    }
  }
  EXPECT_GT(analysed, 100);
}

}  // namespace
}  // namespace zolk
