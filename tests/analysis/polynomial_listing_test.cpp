// Polynomial listings: lines written out by hand, fixtures whose every numerator record
// is different, so a wrong map, network or phase index lists the wrong coefficients.
#include <gtest/gtest.h>

#include "numerator_selection.h"

#include "analysis/polynomial_listing.h"
#include "roots/network_fixture.h"

namespace zolk {
namespace {

TEST(ListDenominator, ListsLowestPowerFirstWithPaddedExponents) {
  NetworkFixture f(1, 2);
  f.results.denominator = MakePolynomial({-0.5, 1});
  StringSink sink;
  ListDenominator(f.results, sink);
  EXPECT_EQ(sink.text(),
            "Denominator:\r\n"
            "-5.000000000000E-0001 z^(0       )\r\n"
            " 1.000000000000E+0000 z^(1       )\r\n");
}

TEST(ListPolynomial, PowersOfTheRootOfZAsMixedFractions) {
  struct Case {
    Polynomial p;
    int phases;
    const char* text;
  };
  const Case cases[] = {
      {MakePolynomial({1, 2, 3}, 1), 2,
       " 1.000000000000E+0000 z^(1/2     )\r\n"
       " 2.000000000000E+0000 z^(1 1/2   )\r\n"
       " 3.000000000000E+0000 z^(2 1/2   )\r\n"},
      {MakePolynomial({0.25}, 2), 3, " 2.500000000000E-0001 z^(2/3     )\r\n"},
      {MakePolynomial({4, -1e-3}), 1,
       " 4.000000000000E+0000 z^(0       )\r\n"
       "-1.000000000000E-0003 z^(1       )\r\n"},
      {MakePolynomial({0}), 2, " 0.000000000000E+0000 z^(0       )\r\n"},
  };
  for (const Case& c : cases) {
    StringSink sink;
    ListPolynomial(c.p, c.phases, sink);
    EXPECT_EQ(sink.text(), c.text);
  }
}

TEST(NumeratorLabel, NamesNodePhasesNetworkAndAuxiliaryVariables) {
  NetworkFixture f(4, 2, 2);  // nodes 1..4, pseudo nodes 5 and 6
  struct Case {
    NumeratorSelection s;
    const char* label;
  };
  const Case cases[] = {
      {Sel(3, 2, 1, 1, 1), "N(3)"},
      {Sel(3, 1, 1, 2, 2), "N(3,1,2)^"},
      {Sel(3, 1, 2, 1, 1), "N(3,2,1)"},
      {Sel(5, 2, 1, 1, 1), "N(5)(aux)"},
      {Sel(6, 1, 1, 1, 2), "N(6,1,1)^(aux)"},
      {Sel(4, 2, 2, 2, 2), "N(4)^"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumeratorLabel(c.s, f.circuit), c.label);
}

// What ListNumerator writes for a selection, at the default minimum 1E-10.
std::string NumeratorListing(const NumeratorSelection& s, const NetworkFixture& f) {
  StringSink sink;
  ListNumerator(s, f.circuit, f.results, 1e-10, sink);
  return sink.text();
}

// Two nodes, two phases; node 2 lies on ground in phase 2 of the voltage map only.
struct PartialFixture : NetworkFixture {
  PartialFixture() : NetworkFixture(2, 2) {
    circuit.VoltageMap[2][2] = 0;
    for (int v = 1; v <= 4; ++v)
      for (int j = 1; j <= 2; ++j) {
        Normal(v, j) = MakePolynomial({double(10 * v + j)}, j - 1);
        Adjoint(v, j) = MakePolynomial({-double(10 * v + j)});
      }
  }
};

TEST(ListNumerator, PartialNumeratorComesFromTheMapOfTheChosenNetwork) {
  PartialFixture f;
  struct Case {
    NumeratorSelection s;
    const char* text;
  };
  const Case cases[] = {
      // Output phase 2, node 1: unknown 3; input phase 1.
      {Sel(1, 1, 1, 2, 1), "Partial numerator N(1,1,2):\r\n 3.100000000000E+0001 z^(0       )\r\n"},
      // Input phase 2: record [3][2], shift 1.
      {Sel(1, 1, 2, 2, 1), "Partial numerator N(1,2,2):\r\n 3.200000000000E+0001 z^(1/2     )\r\n"},
      // Node 2 is grounded in phase 2 of the voltage map.
      {Sel(2, 1, 1, 2, 1), "Partial numerator N(2,1,2):\r\nZero\r\n"},
      // ... but not in the current map, which the adjoint network uses.
      {Sel(2, 1, 1, 2, 2), "Partial numerator N(2,1,2)^:\r\n-4.100000000000E+0001 z^(0       )\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumeratorListing(c.s, f), c.text);
}

TEST(ListNumerator, GlobalNumeratorSumsEveryPhasePairInPowersOfTheRoot) {
  NetworkFixture f(1, 2);
  // Node 1 is unknown 1 in phase 1 and unknown 2 in phase 2. By hand, in w = z^(1/2):
  // (1 + 2z) + 3w + 4z·w + 5 = 6 + 3w + 2w² + 4w³.
  f.Normal(1, 1) = MakePolynomial({1, 2});
  f.Normal(1, 2) = MakePolynomial({3}, 1);
  f.Normal(2, 1) = MakePolynomial({0, 4}, 1);
  f.Normal(2, 2) = MakePolynomial({5});
  EXPECT_EQ(NumeratorListing(Sel(1, 2, 1, 1, 1), f),
            "Global numerator N(1):\r\n"
            " 6.000000000000E+0000 z^(0       )\r\n"
            " 3.000000000000E+0000 z^(1/2     )\r\n"
            " 2.000000000000E+0000 z^(1       )\r\n"
            " 4.000000000000E+0000 z^(1 1/2   )\r\n");

  // A leading power below the minimum is trimmed; the adjoint tables stay all zero.
  f.Normal(2, 1) = MakePolynomial({0, 1e-12}, 1);
  ComposedNumerator g = ComposeNumerator(Sel(1, 2, 1, 1, 1), f.circuit, f.results, 1e-10);
  EXPECT_EQ(g.degree, 2);
  EXPECT_EQ(g.g[2], 2);
  g = ComposeNumerator(Sel(1, 2, 1, 1, 2), f.circuit, f.results, 1e-10);
  EXPECT_EQ(g.degree, 0);
  EXPECT_EQ(g.g[0], 0);
}

TEST(ListNumerator, SelectionLeftFromAnotherNetlistIsRefusedInOneLine) {
  PartialFixture f;
  struct Case {
    NumeratorSelection s;
    const char* text;
  };
  const Case cases[] = {
      {Sel(1, 1, 3, 1, 1), "* Numerator phase outside 1..2\r\n"},
      {Sel(1, 1, 1, 16, 2), "* Numerator phase outside 1..2\r\n"},
      {Sel(1, 1, 0, 1, 1), "* Numerator phase outside 1..2\r\n"},
      {Sel(3, 1, 1, 1, 1), "* Output node outside 1..2\r\n"},
      {Sel(0, 2, 1, 1, 1), "* Output node outside 1..2\r\n"},
      {Sel(200, 2, 1, 1, 2), "* Output node outside 1..2\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumeratorListing(c.s, f), c.text);
    EXPECT_EQ(ComposeNumerator(c.s, f.circuit, f.results, 1e-10).degree, 0);
  }
  // A global numerator does not use the partial phases, so stale ones do not matter.
  EXPECT_EQ(NumeratorListing(Sel(1, 2, 9, 9, 1), f).substr(0, 25), "Global numerator N(1):\r\n ");
}

}  // namespace
}  // namespace zolk
