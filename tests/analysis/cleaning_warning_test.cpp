// The line that tells when the dispersion factor removed true coefficients: cascades
// whose denominators span more than the factor, against circuits where it removes only
// rounding noise.
#include <gtest/gtest.h>

#include "analysis/analysis_fixture.h"

namespace zolk {
namespace {

const char* const kDenominatorWarning =
    "* Dispersion factor removed coefficients above the noise level of the denominator; a "
    "larger factor keeps them\r\n";

// Switched-capacitor integrators in two phases, each buffered by its op-amp: C1 takes
// the input in phase 1 and gives its charge to C2 in phase 2. With a damping capacitor
// C3 (charged by the output in phase 1, emptied into the summing node in phase 2) the
// pole moves from 1 to 1 - C3/C2.
std::string Cascade(int sections, double damping) {
  const int perSection = damping > 0 ? 4 : 3;
  std::string text = std::to_string(1 + perSection * sections) + "\nV1 1 0 1\n";
  int in = 1;
  for (int i = 0; i < sections; ++i) {
    const int base = 1 + perSection * i;
    const int a = base + 1, b = base + 2, out = base + 3, c = base + 4;
    const std::string k = std::to_string(i);
    auto n = [](int node) { return std::to_string(node); };
    text += "S1" + k + " " + n(in) + " " + n(a) + " 1\nC1" + k + " " + n(a) + " 0 1\n";
    text += "S2" + k + " " + n(a) + " " + n(b) + " 2\nC2" + k + " " + n(b) + " " + n(out) + " 1\n";
    text += "O" + k + " " + n(b) + " 0 " + n(out) + "\n";
    if (damping > 0) {
      text += "C3" + k + " " + n(c) + " 0 " + std::to_string(damping) + "\n";
      text += "S3" + k + " " + n(c) + " " + n(out) + " 1\nS4" + k + " " + n(c) + " " + n(b) + " 2\n";
    }
    in = out;
  }
  return text;
}

TEST(CleaningWarning, CascadesThatLoseTrueCoefficients) {
  struct Case {
    const char* label;
    std::string text;
    Extended radius;
    int degree;            // of the true denominator
    int keptWithDefault;   // coefficients the default factor leaves
  };
  const Case cases[] = {
      // (z - 0.002)^3: the constant term 8e-9 is below a millionth of the leading 1.
      {"three sections with poles at 0.002", Cascade(3, 0.998), 1.1, 3, 3},
      // (z - 1)^23: 1 at both ends against C(23,11) = 1352078 in the middle. On the
      // circle of radius 1.1 the determinant comes as close as 0.1^23 to zero, which the
      // solver refuses; radius 2 keeps it above 1.
      {"23 integrators", Cascade(23, 0), 2, 23, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AnalysisParameters parameters = DefaultParameters();
    parameters.radius = c.radius;
    const Analysed cleaned = AnalyseText(c.text, 2, parameters);
    ASSERT_EQ(cleaned.fatal, "");
    EXPECT_NE(cleaned.log.find(std::string("Interpolating the denominator\r\n") + kDenominatorWarning +
                               "Condition number:"),
              std::string::npos)
        << cleaned.log.substr(cleaned.log.find("Interpolating the denominator"), 400);
    // The results keep every warning line of the log, in order, for the export.
    std::vector<std::string> logged;
    for (std::size_t at = cleaned.log.find("* Dispersion factor"); at != std::string::npos;
         at = cleaned.log.find("* Dispersion factor", at + 1))
      logged.push_back(cleaned.log.substr(at, cleaned.log.find("\r\n", at) - at));
    EXPECT_FALSE(logged.empty());
    EXPECT_EQ(cleaned.results.cleaningWarnings, logged);
    int kept = 0;
    for (int k = 0; k <= cleaned.results.denominator.degree; ++k)
      kept += cleaned.results.denominator.coefficients[k] != 0 ? 1 : 0;
    EXPECT_EQ(kept, c.keptWithDefault);

    // A larger factor keeps every coefficient and says nothing.
    AnalysisParameters wide = parameters;
    wide.dispersion = 1e12;
    const Analysed kept12 = AnalyseText(c.text, 2, wide);
    ASSERT_EQ(kept12.fatal, "");
    EXPECT_EQ(kept12.log.find("* Dispersion factor"), std::string::npos);
    EXPECT_TRUE(kept12.results.cleaningWarnings.empty());
    EXPECT_EQ(kept12.results.denominator.degree, c.degree);
    for (int k = 0; k <= c.degree; ++k) EXPECT_NE(kept12.results.denominator.coefficients[k], 0) << k;
  }
}

TEST(CleaningWarning, NoiseAloneIsRemovedSilently) {
  // The examples have exact small coefficients; with 32 points every coefficient above
  // their degree is rounding noise, which the factor removes without a word.
  for (const char* name : {"divider.net", "sc_integrator.net", "sc_lowpass.net", "si_integrator.net",
                           "si_memory.net"}) {
    for (int order : {kOrderOfCircuit, 31}) {
      SCOPED_TRACE(::testing::Message() << name << ", order " << order);
      AnalysisParameters parameters = DefaultParameters();
      parameters.estimatedOrder = order;
      const Analysed a = AnalyseExample(name, 2, parameters);
      ASSERT_EQ(a.fatal, "");
      EXPECT_EQ(a.log.find("* Dispersion factor"), std::string::npos) << a.log;
    }
  }
}

}  // namespace
}  // namespace zolk
