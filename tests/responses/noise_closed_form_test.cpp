// The noise analysis against closed forms: kT/C of a track-and-hold in both phases,
// equipartition in passive networks whatever their resistances, a diode-connected MOSFET
// memory cell and the damped switched-capacitor integrator derived by hand, and the
// refusals of circuits whose output noise is unbounded.
#include <gtest/gtest.h>

#include "common/number_text.h"
#include "noise_fixture.h"

namespace zolk::test {
namespace {

// A source through a switch onto C, held in phase 2.
const char* kTrackAndHold =
    "2\n"
    "V1 1 0 1\n"
    "S1 1 2 1\n"
    "C1 2 0 2E-12\n";

TEST(NoiseClosedForm, TrackAndHoldGivesKtOverCInBothPhasesWhateverTheSwitchResistance) {
  const long double expected = std::sqrt(kT300 / 2e-12L);
  for (long double ron : {1e-3L, 1.0L, 1e3L, 1e6L}) {
    NoiseParameters p;
    p.switchResistance = ron;
    const NoiseCase c = NoiseOf(kTrackAndHold, 2, GlobalAt(2), p);
    ASSERT_TRUE(c.noise.valid) << c.log;
    EXPECT_NEAR(RmsAt(c.noise, 1) / expected, 1, 1e-15L) << "Ron " << ron;
    EXPECT_NEAR(RmsAt(c.noise, 2) / expected, 1, 1e-15L) << "Ron " << ron;
    // All of it comes from the switch.
    ASSERT_EQ(c.noise.contributions.size(), 1u);
    EXPECT_EQ(c.noise.contributions[0].name, "S1");
    EXPECT_NEAR(c.noise.contributions[0].meanSquare / (2 * expected * expected), 1, 1e-15L);
  }
}

TEST(NoiseClosedForm, TemperatureScalesTheMeanSquare) {
  NoiseParameters p;
  p.temperature = 77;
  const NoiseCase c = NoiseOf(kTrackAndHold, 2, PartialAt(2, 1, 2), p);
  ASSERT_TRUE(c.noise.valid) << c.log;
  ASSERT_EQ(c.noise.outputs.size(), 1u);
  EXPECT_NEAR(RmsAt(c.noise, 2) / std::sqrt(1.380649e-23L * 77 / 2e-12L), 1, 1e-15L);
}

// Two capacitive node pairs, resistors to ground and switches in three phases: a charge
// row in every phase, none conserved for ever. Passive and reciprocal, so at the end of
// every phase the node voltages are in equipartition, kT times the inverse of the node
// capacitance matrix, whatever the resistances: blocks {1,2} = [[1.5,-0.5],[-0.5,2.5]] pF
// and {3,4} = [[4,-1],[-1,2.5]] pF.
std::string PassiveNetwork(long double rScale) {
  auto r = [&](long double v) { return FormatReal(v * rScale); };
  return "4\n"
         "C1 1 0 1E-12\nC2 2 0 2E-12\nC3 1 2 0.5E-12\nC4 3 0 3E-12\nC5 3 4 1E-12\n"
         "C6 4 0 1.5E-12\n"
         "R1 1 0 " + r(1e6L) + "\nR2 3 0 " + r(2e5L) + "\n"
         "S1 2 3 1\nS2 4 0 2\nS3 1 4 3\n";
}

TEST(NoiseClosedForm, PassiveNetworkIsInEquipartitionAndTheResistancesDoNotMatter) {
  const long double inverse[5] = {0, 2.5L / 3.5L, 1.5L / 3.5L, 2.5L / 9, 4.0L / 9};  // 1/pF
  for (int node = 1; node <= 4; ++node) {
    const long double expected = std::sqrt(kT300 * inverse[node] / 1e-12L);
    long double first = 0;
    for (long double rScale : {1.0L, 1e6L, 1e-3L}) {
      const NoiseCase c = NoiseOf(PassiveNetwork(rScale), 3, GlobalAt(node));
      ASSERT_TRUE(c.noise.valid) << c.log;
      for (int q = 1; q <= 3; ++q)
        EXPECT_NEAR(RmsAt(c.noise, q) / expected, 1, 1e-12L) << "node " << node << " phase " << q;
      // The switch resistance beside megohms (and beside 1e12 ohms) moves nothing.
      if (rScale == 1) first = RmsAt(c.noise, 2);
      else EXPECT_NEAR(RmsAt(c.noise, 2) / first, 1, 1e-15L) << "R scaled by " << rScale;
    }
  }
}

// Two floating capacitors that share their charge through S1 in phase 1 and are never
// connected to anything else: their total charge is conserved for ever (a pole at z = 1
// that no noise reaches); the switch noise moves charge between them only. With the total
// held, v3 has the energy ½·C3·(1 + C3/C4)·v3²: kT·C4/(C3·(C3 + C4)) in both phases.
const char* kFloatingPair =
    "4\n"
    "V1 1 0 1\nS9 1 2 1\nC9 2 0 1E-12\n"
    "C3 3 0 1E-12\nC4 4 0 3E-12\nS1 3 4 1\n";

TEST(NoiseClosedForm, ConservedChargeIsNoiseFreeAndItsPoleDividesNothing) {
  const NoiseCase c = NoiseOf(kFloatingPair, 2, GlobalAt(3));
  ASSERT_TRUE(c.noise.valid) << c.log;
  const long double expected = std::sqrt(kT300 * 3e-12L / (1e-12L * 4e-12L));
  EXPECT_NEAR(RmsAt(c.noise, 1) / expected, 1, 1e-13L);
  EXPECT_NEAR(RmsAt(c.noise, 2) / expected, 1, 1e-13L);
  for (long double theta : {0.0L, 1e-9L, 1.0L, 3.0L}) {
    const long double n = OutputNoiseDensity(c.noise, theta, 1, SamplingMode::Impulse);
    EXPECT_TRUE(std::isfinite(n)) << theta;
  }
}

// The inverting SC integrator seen at the top of its sampling capacitor (node 2): the
// integrator's pole at z = 1 takes the noise but node 2 never sees it. C1 is at kT/C1 at
// the end of both phases (to the source, then through S2 to the virtual ground) and each
// phase forgets the one before, so the output sequence is white: Σ|H|² = (K1 + K2)/4 for
// both phases, K1/4 for phase 1 alone, in every mode at θ = 0 (|F| = 1/2). The pole sits
// at θ = 0, 2π: the density there is that value, not a gap.
TEST(NoiseClosedForm, PoleTheOutputDoesNotSeeLeavesTheDensityWhiteOnIt) {
  const char* integrator = "4\nV1 1 0 1\nS1 1 2 1\nC1 2 0 1E-12\nS2 2 3 2\nC2 3 4 4E-12\nO 3 0 4\n";
  const long double k = kT300 / 1e-12L;
  struct Case {
    NumeratorSelection selection;
    long double squares;  // Σ|H|²
  } cases[] = {{GlobalAt(2), k / 2}, {PartialAt(2, 1, 1), k / 4}};
  for (const Case& c : cases) {
    const NoiseCase n = NoiseOf(integrator, 2, c.selection);
    ASSERT_TRUE(n.noise.valid) << n.log;
    EXPECT_NEAR(RmsAt(n.noise, 1) / std::sqrt(k), 1, 1e-12L);
    for (long double theta : {0.0L, 1e-9L, 2 * 3.14159265358979323846L})
      for (SamplingMode mode : {SamplingMode::Impulse, SamplingMode::SampleHold, SamplingMode::None}) {
        const long double d = OutputNoiseDensity(n.noise, theta, 1, mode);
        // The hold at θ/N = π: |F| = 1/π, 2/π of its value at 0.
        const long double hold = mode == SamplingMode::SampleHold && theta > 1 ? 2 / 3.14159265358979323846L : 1;
        const long double expected = hold * std::sqrt(2 * c.squares);
        EXPECT_NEAR(d, expected, 1e-9L * std::sqrt(2 * c.squares)) << theta << " mode " << int(mode);
      }
  }
}

// A diode-connected MOSFET memory cell: S1 joins drain and gate in phase 1, the unit Cgs
// holds the gate in phase 2. The drain has no capacitance: by its node equation it is
// v_d = ((1/Ron − gm)·v_g + i_ch + i_on)/(gds + 1/Ron), which leaves on the gate
//   var(v_g) = (kT/Cgs)·(γ·gm + Ron·gds²) / ((1 + Ron·gds)·(gm + gds)).
const char* kMemoryCell =
    "2\n"
    "I1 0 1 1\n"
    "M1 1 2 0 1 0.01\n"
    "S1 1 2 1\n";

TEST(NoiseClosedForm, MemoryCellGateNoiseDependsOnTheSwitchResistanceAsDerived) {
  const long double gm = 1, gds = 0.01L, gamma = 0.6667L;
  for (long double ron : {1e-3L, 1.0L, 30.0L}) {
    NoiseParameters p;
    p.switchResistance = ron;
    const NoiseCase c = NoiseOf(kMemoryCell, 2, GlobalAt(2), p);
    ASSERT_TRUE(c.noise.valid) << c.log;
    const long double v = kT300 * (gamma * gm + ron * gds * gds) / ((1 + ron * gds) * (gm + gds));
    EXPECT_NEAR(RmsAt(c.noise, 1) / std::sqrt(v), 1, 1e-13L) << "Ron " << ron;
    EXPECT_NEAR(RmsAt(c.noise, 2) / std::sqrt(v), 1, 1e-13L) << "Ron " << ron;
    ASSERT_EQ(c.noise.contributions.size(), 2u);
    const long double channel = kT300 * gamma * gm / ((1 + ron * gds) * (gm + gds));
    const NoiseContribution& m1 = c.noise.contributions[0].name == "M1"
                                      ? c.noise.contributions[0] : c.noise.contributions[1];
    EXPECT_EQ(m1.kind, NoisyKind::Mosfet);
    EXPECT_NEAR(m1.meanSquare / (2 * channel), 1, 1e-13L);
  }
}

// An RC line of 40 sections closed by one resistor to ground: its slowest mode lies three
// decades below any rate a single node suggests. Passive, so every node still has kT/C.
TEST(NoiseClosedForm, LongRcLineReachesEquipartitionThroughItsSlowestMode) {
  std::string netlist = "40\nR0 40 0 1\n";
  for (int i = 1; i <= 40; ++i) {
    netlist += "C" + std::to_string(i) + " " + std::to_string(i) + " 0 1E-12\n";
    if (i < 40) netlist += "R" + std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) + " 1\n";
  }
  for (int node : {1, 40}) {
    const NoiseCase c = NoiseOf(netlist, 1, GlobalAt(node));
    ASSERT_TRUE(c.noise.valid) << c.log;
    EXPECT_NEAR(RmsAt(c.noise, 1) / std::sqrt(kT300 / 1e-12L), 1, 1e-12L) << node;
  }
}

TEST(NoiseClosedForm, UnboundedNoiseIsRefusedWithItsCause) {
  struct Case {
    const char* netlist;
    int phases;
    int output;
    const char* refusal;
  } cases[] = {
      // The drain of the memory cell has no capacitance: even in phase 1, behind the
      // switch resistance, its channel noise reaches it unfiltered.
      {kMemoryCell, 2, 1, "* Unbounded noise: M1 drives a node without capacitance in phase 1"},
      // A resistive node.
      {"2\nR1 1 0 1E3\nR2 1 2 5\nC1 2 0 1\n", 1, 1,
       "* Unbounded noise: R1 drives a node without capacitance in phase 1"},
      // The lossless integrator: its pole at z = 1 is excited by every switch.
      {"5\nV1 1 0 1\nS1 1 2 1\nS2 3 0 1\nS3 2 0 2\nS4 3 4 2\nC1 2 3 1\nO1 4 0 5\nC2 4 5 2\n",
       2, 5, "* Unbounded noise: a pole on or outside the unit circle is excited and seen"},
      // A transconductor that feeds a node with more than its resistor takes away.
      {"1\nC1 1 0 1\nR1 1 0 1\nG1 0 1 1 0 2\n", 1, 1,
       "* Unbounded noise: the network of phase 1 does not settle"},
  };
  for (const Case& k : cases) {
    const NoiseCase c = NoiseOf(k.netlist, k.phases, GlobalAt(k.output));
    EXPECT_FALSE(c.noise.valid) << k.netlist;
    EXPECT_EQ(c.noise.refusal, k.refusal) << k.netlist;
    EXPECT_EQ(c.log, std::string(k.refusal) + "\r\n");
    EXPECT_TRUE(c.noise.outputs.empty());
  }
}

}  // namespace
}  // namespace zolk::test
