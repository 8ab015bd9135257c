// Sensitivities by the adjoint-network method, checked against closed forms of a one-pole
// switched-capacitor lowpass and against finite differences of the network function,
// each perturbed value analysed again from the start; then the ways they combine into
// deviations, the listing, the gain discount and the points where T or D is zero.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "deviation_fixture.h"
#include "responses/sensitivity.h"

namespace zolk {
namespace {

NumeratorSelection Global(int node) { return {node, NumeratorType::Global, 1, 1, Network::Normal}; }
NumeratorSelection Partial(int node, int in, int out) {
  return {node, NumeratorType::Partial, in, out, Network::Normal};
}

struct Deviations {
  std::vector<double> devG = std::vector<double>(601), devP = std::vector<double>(601);
  Stages stages;  // Stage::Sensitivities: an [s] listing has stored the values
  StringSink log;
};

DeviationParameters ParametersFor(const Analysed& a, const NumeratorSelection& selection,
                                  DeviationKind kind = DeviationKind::Statistic) {
  DeviationParameters p;
  p.kind = kind;
  p.phases = SelectedPhases(selection, a.circuit().phaseCount);
  return p;
}

int ElementNamed(const Circuit& c, const std::string& name) {
  for (int e = 1; e <= c.elementCount; ++e)
    if (c.elements[e].name == name) return e;
  ADD_FAILURE() << "no element " << name;
  return 1;
}

TEST(Sensitivity, OnePoleLowpassAgainstClosedForms) {
  Analysed a = AnalyseText(kLowpass, 2, ForOutput(4));
  ASSERT_TRUE(a.made) << a.fatal << a.log;
  Circuit& c = a.read.circuit;
  for (const NumeratorSelection& selection : {Global(4), Partial(4, 1, 2), Partial(4, 1, 1)}) {
    Deviations d;
    DeviationAnalysis analysis(ParametersFor(a, selection), c, a.results, d.devG, d.devP,
                               d.stages, d.log);
    for (long double theta : {0.0L, 0.3L, 1.7L, 3.0L}) {
      analysis.SetPoint(PointAt(a, selection, theta));
      // Written out apart from the relation S(C3) = -1 - S(C2) the fixture's form uses.
      const ComplexL zInverse = std::polar(1.0L, -theta);
      const ComplexL dn = kLowpassC2 * (1.0L - zInverse) + kLowpassC3 * zInverse;
      const std::map<std::string, ComplexL> expected = {
          {"C1", 1.0L},
          {"C2", -kLowpassC2 * (1.0L - zInverse) / dn},
          {"C3", -kLowpassC3 * zInverse / dn},
          {"V1", 1.0L},
      };
      for (const auto& [name, s] : expected) {
        const ElementSensitivity got = analysis.Sensitivity(ElementNamed(c, name));
        EXPECT_TRUE(got.defined);
        EXPECT_NEAR(got.value.re, s.real(), 1e-12) << name << " at " << theta;
        EXPECT_NEAR(got.value.im, s.imag(), 1e-12) << name << " at " << theta;
      }
    }
  }
}

// dLnT/dLn(x) from the network functions of two analyses, x·(1 ± h).
ComplexL FiniteDifference(const ComplexL& plus, const ComplexL& minus, long double h) {
  return std::log(plus / minus) / std::log((1 + h) / (1 - h));
}

TEST(Sensitivity, LowpassAgainstReanalysedNetlists) {
  // The second route starts from the text: the netlist with one value changed is read
  // and analysed again, and T = A/D compared at the same point.
  const Analysed a = AnalyseText(kLowpass, 2, ForOutput(4));
  ASSERT_TRUE(a.made);
  Circuit c = a.circuit();
  const NumeratorSelection selection = Global(4);
  Deviations d;
  DeviationAnalysis analysis(ParametersFor(a, selection), c, a.results, d.devG, d.devP, d.stages,
                             d.log);
  const long double h = 1e-4L, theta = 0.9L;
  analysis.SetPoint(PointAt(a, selection, theta));
  for (const char* name : {"V1", "C1", "C2", "C3"}) {
    const Analysed up = AnalyseText(Scaled(kLowpass, name, 3, 1 + h), 2, ForOutput(4));
    const Analysed down = AnalyseText(Scaled(kLowpass, name, 3, 1 - h), 2, ForOutput(4));
    ASSERT_TRUE(up.made && down.made) << name;
    const ComplexL expected = FiniteDifference(NetworkFunctionAt(up, selection, theta),
                                               NetworkFunctionAt(down, selection, theta), h);
    const Complex got = analysis.Sensitivity(ElementNamed(c, name)).value;
    EXPECT_NEAR(got.re, expected.real(), 1e-7) << name;
    EXPECT_NEAR(got.im, expected.imag(), 1e-7) << name;
  }
}

// A two-phase switched-current integrator (MOSFET parts: transconductors, drain
// resistors, gate capacitors), and a three-phase switched-capacitor stage with a voltage
// amplifier, a single-ended amplifier, a second source and a transconductor.
const char* const kCurrentIntegrator =
    "5  lossy switched-current integrator\n"
    "I1 0 1 1\n"
    "M1 1 2 0 1 0.01\n"
    "S1 1 2 1\n"
    "S2 1 3 2\n"
    "M2 3 4 0 1.2 0.02\n"
    "S3 3 4 2\n"
    "G1 1 0 4 0 0.9\n"
    "G2 5 0 4 0 1\n"
    "R1 5 0 1\n";
const char* const kThreePhase =
    "7  three-phase stage\n"
    "V1 1 0 1\n"
    "S1 1 2 1\n"
    "C1 2 0 1\n"
    "S2 2 3 2\n"
    "S3 2 0 3\n"
    "C2 3 4 2\n"
    "O 3 0 4\n"
    "C4 3 4 0.25\n"
    "E1 5 0 4 0 2\n"
    "R1 5 6 1\n"
    "R2 6 0 2\n"
    "I2 6 0 0.1\n"
    "G1 6 0 4 0 0.3\n"
    "A1 0 6 7 10\n"
    "R3 7 0 1\n";

struct FiniteDifferenceCase {
  const char* what;
  const char* netlist;
  int phases, output;
  NumeratorSelection selection;
  long double theta;
};

TEST(Sensitivity, EveryElementKindAgainstFiniteDifferences) {
  const FiniteDifferenceCase cases[] = {
      {"current integrator, global", kCurrentIntegrator, 2, 5, Global(5), 0.7L},
      {"current integrator, partial 2->1", kCurrentIntegrator, 2, 5, Partial(5, 2, 1), 2.2L},
      {"three phases, global", kThreePhase, 3, 7, Global(7), 0.4L},
      {"three phases, partial 1->3", kThreePhase, 3, 7, Partial(7, 1, 3), 1.3L},
      {"three phases, output at the integrator", kThreePhase, 3, 4, Global(4), 2.9L},
  };
  const long double h = 1e-4L;
  for (const FiniteDifferenceCase& fc : cases) {
    const Analysed a = AnalyseText(fc.netlist, fc.phases, ForOutput(fc.output));
    ASSERT_TRUE(a.made) << fc.what << ": " << a.fatal << a.log;
    Circuit c = a.circuit();
    Deviations d;
    DeviationAnalysis analysis(ParametersFor(a, fc.selection), c, a.results, d.devG, d.devP,
                               d.stages, d.log);
    analysis.SetPoint(PointAt(a, fc.selection, fc.theta));
    for (int e = 1; e <= c.elementCount; ++e) {
      // The perturbed circuit is analysed from its model again, element values only
      // changed: derived MOSFET parts have no value field of their own in the text.
      auto analysed = [&](long double factor) {
        ReadOutcome read = a.read;
        read.circuit.elements[e].value = static_cast<double>(read.circuit.elements[e].value * factor);
        return AnalyseRead(read, ForOutput(fc.output));
      };
      const Analysed up = analysed(1 + h), down = analysed(1 - h);
      ASSERT_TRUE(up.made && down.made);
      const ComplexL expected = FiniteDifference(NetworkFunctionAt(up, fc.selection, fc.theta),
                                                 NetworkFunctionAt(down, fc.selection, fc.theta), h);
      const Complex got = analysis.Sensitivity(e).value;
      const long double tolerance = 1e-6L * std::max(1.0L, std::abs(expected));
      EXPECT_NEAR(got.re, expected.real(), tolerance) << fc.what << ", " << c.elements[e].name;
      EXPECT_NEAR(got.im, expected.imag(), tolerance) << fc.what << ", " << c.elements[e].name;
    }
  }
}

}  // namespace
}  // namespace zolk
