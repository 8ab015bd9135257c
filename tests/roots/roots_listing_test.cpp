// The roots listing, and the command that computes what is stale before it lists.
#include <gtest/gtest.h>

#include "numerator_selection.h"

#include "roots/network_fixture.h"
#include "roots/roots_listing.h"

namespace zolk {
namespace {

// The root tables with the stages that say which of them are complete.
struct Roots : RootsState {
  Stages stages;
};

TEST(ListRoots, ImaginaryPartsAppearOnlyAboveTheTolerance) {
  RootTable t;
  const double re[] = {0, 0.5, 0, -0.25, 1, 3};
  const double im[] = {0, 0, 1e-12, 2e-11, -1, 1e-11};
  t.count = 5;
  for (int i = 1; i <= 5; ++i) {
    t.re[i] = re[i];
    t.im[i] = im[i];
  }
  StringSink sink;
  ListRoots(t, "N(3)", 2, 1e-11L, sink);
  EXPECT_EQ(sink.text(),
            "N(3) roots in the z^(1/2) domain:\r\n"
            "z(1): 5.000000000000E-0001\r\n"
            "z(2): 0.000000000000E+0000\r\n"
            "z(3):-2.500000000000E-0001  2.000000000000E-0011j\r\n"
            "z(4): 1.000000000000E+0000 -1.000000000000E+0000j\r\n"
            "z(5): 3.000000000000E+0000\r\n");  // exactly at the tolerance: not above it
}

struct ListingFixture : NetworkFixture {
  ListingFixture() : NetworkFixture(1, 2) {
    results.denominator = MakePolynomial({-0.25, 1});  // z = 0.25: w = ±0.5
    Normal(1, 1) = MakePolynomial({-4, 1}, 1);        // w·(z - 4): w = 0, ±2
  }
  std::string Run(Roots& state, std::function<bool()> interrupted = [] { return false; }) {
    StringSink sink;
    ListRootsCommand(state, state.stages, {}, Sel(1, 1, 1, 1, 1), circuit, results, 1e-10, sink, interrupted);
    return sink.text();
  }
};

TEST(ListRootsCommand, ComputesThenListsPolesAndZerosInTheRootPlane) {
  ListingFixture f;
  Roots state;
  // -0.5 comes out of cos and sin of π in extended precision: its imaginary part is
  // about 6e-20, far below the tolerance.
  EXPECT_EQ(f.Run(state),
            "Computing roots of denominator\r\n"
            "Computing...1 \r\n"
            "Computing roots of N(1,1,1)\r\n"
            "Computing...1 \r\n"
            "Denominator roots in the z^(1/2) domain:\r\n"
            "z(1): 5.000000000000E-0001\r\n"
            "z(2):-5.000000000000E-0001\r\n"
            "N(1,1,1) roots in the z^(1/2) domain:\r\n"
            "z(1): 0.000000000000E+0000\r\n"
            "z(2): 2.000000000000E+0000\r\n"
            "z(3):-2.000000000000E+0000\r\n");
  // Both tables current: the second listing computes nothing.
  EXPECT_EQ(f.Run(state).substr(0, 41), "Denominator roots in the z^(1/2) domain:\r");
}

TEST(ListRootsCommand, ListsOnlyTheTablesThatAreCurrent) {
  ListingFixture f;
  f.circuit.VoltageMap[1][1] = 0;  // no partial numerator
  Roots state;
  EXPECT_EQ(f.Run(state),
            "Computing roots of denominator\r\n"
            "Computing...1 \r\n"
            "Computing roots of N(1,1,1)\r\n"
            "* No roots to compute\r\n"
            "Denominator roots in the z^(1/2) domain:\r\n"
            "z(1): 5.000000000000E-0001\r\n"
            "z(2):-5.000000000000E-0001\r\n");

  Roots interrupted;
  EXPECT_EQ(f.Run(interrupted, [] { return true; }),
            "Computing roots of denominator\r\n"
            "Computing...\r\n* Interrupted\r\n"
            "Computing roots of N(1,1,1)\r\n"
            "* No roots to compute\r\n");
}

}  // namespace
}  // namespace zolk
