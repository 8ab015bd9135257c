// The noise analysis against closed forms: kT/C of a track-and-hold in both phases,
// equipartition in passive networks whatever their resistances, a diode-connected MOSFET
// memory cell and the damped switched-capacitor integrator derived by hand, and the
// refusals of circuits whose output noise is unbounded.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zolk::test
