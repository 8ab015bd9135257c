// The decision "System determinant too small" does not depend on units: ordinary
// circuits in ohms and farads, with any number of phases, analyse; the same circuit in
// other units gives the same network functions; a truly singular circuit is refused at
// every scale.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/analysis_fixture.h"
#include "analysis/random_networks.h"
#include "analysis/real_unit_networks.h"

namespace zolk {
namespace {

std::string Number(long double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17Lg", v);
  return text;
}

TEST(Singularity, DividerInAnyUnitsAndPhases) {
  for (int phases = 1; phases <= 16; ++phases) {
    for (long double ohms = 1e-15L; ohms <= 1e15L; ohms *= 1e5L) {
      SCOPED_TRACE(::testing::Message() << phases << " phases, " << double(ohms) << " ohms");
      const std::string text =
          "2\nV1 1 0 1\nR1 1 2 " + Number(ohms) + "\nR2 2 0 " + Number(ohms) + "\n";
      const Analysed a = AnalyseText(text, phases);
      ASSERT_EQ(a.fatal, "");
      ASSERT_TRUE(a.made);
      // An input in phase j divides in halves in phase j and nowhere else.
      const ComplexL s = std::polar(0.93L, 0.7L);
      for (int j = 1; j <= phases; ++j) {
        const int v = a.circuit().VoltageMap[j][2];
        EXPECT_LT(std::abs(NetworkFunction(a, a.Normal(v, j), s) - 0.5L), 1e-12) << "phase " << j;
      }
    }
  }
}

// The same network with every conductance, transconductance, capacitance and current
// multiplied by `factor`: node voltages, hence the normal network functions, stay.
std::string Scaled(RandomNetwork net, double factor) {
  for (RandomElement& e : net.elements) {
    if (e.kind == 'R') e.value /= factor;
    if (e.kind == 'G' || e.kind == 'C' || e.kind == 'I') e.value *= factor;
  }
  return net.Netlist();
}

TEST(Singularity, ScaledCircuitsGiveTheSamePolynomials) {
  const unsigned seed = 606;
  std::mt19937 random(seed);
  int compared = 0;
  for (int trial = 0; trial < 80; ++trial) {
    const RandomNetwork net = MakeRandomNetwork(random);
    SCOPED_TRACE("seed " + std::to_string(seed) + " trial " + std::to_string(trial) + "\n" +
                 net.Netlist());
    const Analysed unit = AnalyseText(net.Netlist(), net.phases);
    if (unit.read.fatal.find("Forbidden circuit") != std::string::npos) continue;
    ASSERT_EQ(unit.fatal, "");
    // 1e±100 puts the determinant, about factor^equations, beyond the 8-byte range.
    for (double factor : {1e6, 1e-6, 1e100, 1e-100}) {
      const Analysed other = AnalyseText(Scaled(net, factor), net.phases);
      ASSERT_EQ(other.fatal, "") << "factor " << factor;
      const Polynomial& d1 = unit.results.denominator;
      const Polynomial& d2 = other.results.denominator;
      ASSERT_EQ(d1.degree, d2.degree);
      for (int k = 0; k <= d1.degree; ++k)
        EXPECT_NEAR(d1.coefficients[k], d2.coefficients[k], 1e-11 * (1 + std::fabs(d1.coefficients[k])));
      for (int v = 1; v <= unit.circuit().equationCount; ++v) {
        for (int j = 1; j <= net.phases; ++j) {
          const Polynomial& p1 = unit.Normal(v, j);
          const Polynomial& p2 = other.Normal(v, j);
          for (int k = 0; k <= std::max(p1.degree, p2.degree); ++k) {
            const double c1 = k <= p1.degree ? p1.coefficients[k] : 0;
            const double c2 = k <= p2.degree ? p2.coefficients[k] : 0;
            EXPECT_NEAR(c1, c2, 1e-9 * (1 + std::fabs(c1))) << "v " << v << " j " << j << " k " << k;
          }
        }
      }
    }
    ++compared;
  }
  EXPECT_GT(compared, 40);
}

TEST(Singularity, TrulySingularCircuitsAreRefusedAtEveryScale) {
  struct Case {
    const char* label;
    const char* text;  // %s stands for the scaled values
  };
  const Case cases[] = {
      // Node 2 is touched only by the controlling input of G1.
      {"floating node", "2\nG1 1 0 2 0 %s\nR1 1 0 %s\n"},
      // The two charge rows of a capacitor whose nodes touch nothing else cancel.
      {"floating capacitor", "3\nC1 1 2 %s\nR1 3 0 %s\nI1 0 3 1\n"},
      // Nodes 1 and 2 only talk to each other: their rows sum to zero.
      {"resistive island", "3\nR1 1 2 %s\nR2 3 0 %s\nI1 0 3 1\n"},
  };
  for (const Case& c : cases) {
    for (int phases : {1, 3, 16}) {
      for (long double value = 1e-12L; value <= 1e12L; value *= 1e6L) {
        SCOPED_TRACE(::testing::Message() << c.label << ", " << phases << " phases, " << double(value));
        std::string text = c.text;
        for (std::size_t at; (at = text.find("%s")) != std::string::npos;) text.replace(at, 2, Number(value));
        const Analysed a = AnalyseText(text, phases);
        EXPECT_EQ(a.fatal, "System determinant too small");
      }
    }
  }
}

// Three voltage amplifiers in cascade, loaded by resistors: v(4) = gain^3 v(1). Partial
// pivoting moves the gains of all three stages into the last pivot (gain^-3 beside
// pivots of 1), so a test of pivot sizes, even on a balanced matrix, refuses the chain
// once the gain is high enough; nothing cancels, and the chain analyses at every gain
// and with its loads in any unit.
TEST(Singularity, CascadedHighGainAmplifiersAnalyseAtAnyGain) {
  for (long double gain : {1e-2L, 1e4L, 1e5L, 1e10L}) {
    for (long double ohms : {1e3L, 1e-3L, 1e9L}) {
      for (int phases : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "gain " << double(gain) << ", " << double(ohms)
                                          << " ohms, " << phases << " phases");
        const std::string g = Number(gain), r = Number(ohms);
        const std::string text = "4\nV1 1 0 1\nE1 2 0 1 0 " + g + "\nE2 3 0 2 0 " + g +
                                 "\nE3 4 0 3 0 " + g + "\nR1 2 0 " + r + "\nR2 3 0 " + r +
                                 "\nR3 4 0 " + r + "\n";
        const Analysed a = AnalyseText(text, phases);
        ASSERT_EQ(a.fatal, "");
        ASSERT_TRUE(a.made);
        const ComplexL s = std::polar(0.93L, 0.7L);
        for (int j = 1; j <= phases; ++j) {
          const int v = a.circuit().VoltageMap[j][4];
          const ComplexL h = NetworkFunction(a, a.Normal(v, j), s);
          EXPECT_LT(std::abs(h / (gain * gain * gain) - 1.0L), 1e-12) << "phase " << j;
        }
      }
    }
  }
}

// Random circuits in real units with a chain of one to four amplifiers of gain 1e2 to
// 1e8 (either sign) hanging from one of their nodes, each stage loaded by a resistor:
// all well posed, all analyse. With two nodes more that only talk to each other (a
// resistive or capacitive island, or a node seen only by a controlling input), each
// is singular, and refused, whatever the values.
TEST(Singularity, AmplifierChainsAnalyseAndIslandsAreRefused) {
  std::mt19937 random(99);
  std::uniform_real_distribution<double> unit(0, 1);
  int chains = 0, islands = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const RealUnitCircuit c = MakeRealUnitCircuit(random);
    const int nodes = std::stoi(c.text.substr(0, c.text.find('\n')));
    const std::string body = c.text.substr(c.text.find('\n'));
    const bool island = trial % 2 == 1;
    std::string extra;
    char line[160];
    int added = 0;
    if (island) {
      const double v = std::pow(10.0, -12 + 24 * unit(random));
      const int a = nodes + 1, b = nodes + 2;
      const char* forms[] = {"R80 %d %d %.6g\nC80 %d %d %.6g\n", "C80 %d %d %.6g\nC81 %d %d %.6g\n"};
      if (trial % 6 == 5) {
        std::snprintf(line, sizeof line, "G80 1 0 %d 0 %.6g\nR80 %d %d %.6g\n", a, v, b, a, v);
      } else {
        std::snprintf(line, sizeof line, forms[trial % 6 == 1 ? 0 : 1], a, b, v, b, a, 3 * v);
      }
      extra = line;
      added = 2;
    } else {
      int from = 1 + static_cast<int>(random() % static_cast<unsigned>(nodes));
      for (added = 0; added < 1 + static_cast<int>(random() % 4); ++added) {
        const int out = nodes + 1 + added;
        const double gain = std::pow(10.0, 2 + 6 * unit(random)) * (random() % 2 ? 1 : -1);
        std::snprintf(line, sizeof line, "E%d %d 0 %d 0 %.6g\nR%d %d 0 %.6g\n", 70 + added, out,
                      from, gain, 70 + added, out, std::pow(10.0, 3 + 3 * unit(random)));
        extra += line;
        from = out;
      }
    }
    const std::string text = std::to_string(nodes + added) + body + extra;
    SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(c.phases) + " phases\n" + text);
    const Analysed a = AnalyseText(text, c.phases);
    if (a.read.fatal.find("Forbidden circuit") != std::string::npos) continue;
    if (island) {
      EXPECT_EQ(a.fatal, "System determinant too small");
      ++islands;
    } else {
      EXPECT_EQ(a.fatal, "");
      chains += a.made ? 1 : 0;
    }
  }
  EXPECT_GT(chains, 120);
  EXPECT_GT(islands, 120);
}

TEST(Singularity, OrdinaryCircuitsInRealUnitsAnalyse) {
  int analysed = 0;
  ForEachRealUnitCircuit(2024, 340, [&](const RealUnitCircuit&, const Analysed& a) {
    EXPECT_NE(a.fatal, "System determinant too small");
    analysed += a.made ? 1 : 0;
  });
  EXPECT_GT(analysed, 150);
}

}  // namespace
}  // namespace zolk
