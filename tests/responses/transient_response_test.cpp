// The transient run on hand-built network functions: responses worked out by hand for a
// one-pole lowpass and for partial numerators of a two-phase network, the stored points
// of each sampling mode, the limits of the shown steps, the stop on a waiting key and
// the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "roots/network_fixture.h"
#include "test_paths.h"
#include "transient_fixture.h"

namespace zolk::test {
namespace {

// One node, N = 1: D = z - 0.5 and numerator 1, so y[k] = x[k-1] + 0.5·y[k-1].
NetworkFixture OnePoleLowpass() {
  // The fixture maps the node to unknown 1 and fills every numerator with 0, so only the entries
  // set below carry a signal. Coefficients are listed from the lowest power up: {-0.5, 1} is z -
  // 0.5.
  NetworkFixture f(1, 1);
  f.results.denominator = MakePolynomial({-0.5, 1});
  f.Normal(1, 1) = MakePolynomial({1});
  return f;
}

// One node, N = 2, D = z - 0.5. Node 1 is unknown 1 in phase 1 and unknown 2 in phase 2;
// a numerator from phase j to phase p carries z^(((j - p) mod 2)/2):
//   v(p1) = [(0.3 + 0.5 z)·X1 + 0.2 z^(1/2)·X2] / D
//   v(p2) = [0.4 z^(1/2)·X1 + (0.7 + 0.1 z)·X2] / D
// The records with degree 1 and no shift are the direct paths 0.5 and 0.1.
NetworkFixture TwoPhaseNetwork() {
  // In Normal(v, j) the first index is the unknown that is read and the second the input phase.
  // Normal(2, 1) is therefore the path from phase 1 into node 1 in phase 2. The second argument of
  // MakePolynomial is the shift in half powers of z, here 1 on the two paths that cross phases.
  NetworkFixture f(1, 2);
  f.results.denominator = MakePolynomial({-0.5, 1});
  f.Normal(1, 1) = MakePolynomial({0.3, 0.5});
  f.Normal(1, 2) = MakePolynomial({0.2}, 1);
  f.Normal(2, 1) = MakePolynomial({0.4}, 1);
  f.Normal(2, 2) = MakePolynomial({0.7, 0.1});
  return f;
}

// Fields not set here keep their defaults, and the hand-made figures depend on some of them: a
// test that sets no sampling frequency expects a clock period of 1, and one that sets no amplitude
// expects an input of height 1.
TransientParameters Parameters(SamplingMode mode, TransientInput input, int steps) {
  TransientParameters p;
  p.samplingMode = mode;
  p.input = input;
  p.phaseSteps = steps;
  p.numerator.outputNode = 1;
  return p;
}

TEST(TransientRun, OnePoleStepResponseHeldAsAStaircase) {
  NetworkFixture f = OnePoleLowpass();
  TransientParameters p = Parameters(SamplingMode::SampleHold, TransientInput::Step, 6);
  p.samplingFrequency = 4;  // N = 1: Δt = 0.25
  const TransientOutcome out = RunTransientCase(p, f.circuit, f.results);
  ASSERT_TRUE(out.ran) << out.log;
  EXPECT_TRUE(out.completed);
  const double y[] = {0, 1, 1.5, 1.75, 1.875, 1.9375};
  ASSERT_EQ(out.state.lastStored, 11);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const TransientPoint& a = out.points[2 * k];
    const TransientPoint& b = out.points[2 * k + 1];
    EXPECT_DOUBLE_EQ(a.time, 0.25 * k);
    EXPECT_DOUBLE_EQ(b.time, 0.25 * (k + 1));
    EXPECT_EQ(a.input, 1);
    EXPECT_EQ(b.input, 1);
    EXPECT_DOUBLE_EQ(a.output, y[k]);
    EXPECT_DOUBLE_EQ(b.output, y[k]);
  }
  // Each step is drawn on its own, its two new points.
  ASSERT_EQ(out.drawnSteps.size(), 6u);
  EXPECT_EQ(out.drawnSteps[0], std::make_pair(0, 1));
  EXPECT_EQ(out.drawnSteps[5], std::make_pair(10, 11));
}

// The amplitude scales the whole response: with x[0] = 2, y[1] = 2, and each later value is half
// the one before, because the input is 0 from step 1 on.
TEST(TransientRun, OnePoleImpulseResponseAsSpikes) {
  NetworkFixture f = OnePoleLowpass();
  TransientParameters p = Parameters(SamplingMode::Impulse, TransientInput::Impulse, 5);
  p.amplitude = 2;
  const TransientOutcome out = RunTransientCase(p, f.circuit, f.results);
  ASSERT_TRUE(out.ran) << out.log;
  // Three points per step, so five steps end at index 5·3 - 1 = 14.
  ASSERT_EQ(out.state.lastStored, 14);
  // x = 2 at k = 0 only: y[k] = 2·0.5^(k-1) from k = 1 on.
  const double y[] = {0, 2, 1, 0.5, 0.25};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const double x = k == 0 ? 2 : 0;
    // The three points of a step draw one spike: the value at the start of the step, a return to 0
    // at the same time, then 0 along to the end of the step.
    const TransientPoint* s = &out.points[3 * k];
    EXPECT_DOUBLE_EQ(s[0].time, k);
    EXPECT_DOUBLE_EQ(s[1].time, k);
    EXPECT_DOUBLE_EQ(s[2].time, k + 1);
    EXPECT_EQ(s[0].input, x);
    EXPECT_DOUBLE_EQ(s[0].output, y[k]);
    EXPECT_EQ(s[1].output, 0);
    EXPECT_EQ(s[2].output, 0);
  }
}

TEST(TransientRun, ImpulseLastsTheFirstClockPeriod) {
  NetworkFixture f = TwoPhaseNetwork();
  const TransientOutcome out =
      RunTransientCase(Parameters(SamplingMode::SampleHold, TransientInput::Impulse, 6),
                       f.circuit, f.results);
  ASSERT_TRUE(out.ran) << out.log;
  // N = 2, fs = 1: steps at 0, 0.5, 1, ...; the input is 1 in steps 0 and 1 only.
  for (int k = 0; k < 6; ++k) {
    EXPECT_DOUBLE_EQ(out.points[2 * k].time, 0.5 * k);
    EXPECT_EQ(out.points[2 * k].input, k < 2 ? 1 : 0) << k;
  }
}

// Steps alternate between the phases, starting with phase 1 at step 0, so output phase 2 can be
// nonzero at odd steps only. Both input phases are tried because one reaches phase 2 through a
// shifted numerator and the other through an unshifted one.
TEST(TransientRun, PartialNumeratorsGiveZeroOutsideTheirOutputPhase) {
  NetworkFixture f = TwoPhaseNetwork();
  for (SamplingMode mode : {SamplingMode::SampleHold, SamplingMode::Impulse, SamplingMode::None}) {
    for (int in = 1; in <= 2; ++in) {
      SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) + " input phase " +
                   std::to_string(in));
      TransientParameters p = Parameters(mode, TransientInput::Sine, 40);
      p.numerator.type = NumeratorType::Partial;
      p.numerator.inputPhase = in;
      p.numerator.outputPhase = 2;
      const TransientOutcome out = RunTransientCase(p, f.circuit, f.results);
      ASSERT_TRUE(out.ran) << out.log;
      const int perStep = PointsPerStep(mode, p.segmentsPerPhase);
      // Without this flag a run that gave 0 everywhere would pass. It asks for one nonzero point
      // rather than all of them, since two of the three points of an impulse step are 0 by design.
      bool somethingInPhase2 = false;
      for (int i = 0; i <= out.state.lastStored; ++i) {
        // Integer division turns a point index into its step number: with three points per step,
        // points 3, 4 and 5 belong to step 1.
        const int k = i / perStep;
        if (k % 2 == 0) EXPECT_EQ(out.points[i].output, 0) << "point " << i;
        else somethingInPhase2 |= out.points[i].output != 0;
      }
      EXPECT_TRUE(somethingInPhase2);
    }
  }
}

TEST(TransientRun, PartialAndGlobalStepResponsesByHand) {
  NetworkFixture f = TwoPhaseNetwork();
  // Returns one output per step, taken from the left point, which is enough because a held step
  // has the same output at both ends. With a global numerator the two phase arguments have no
  // effect: one such run below is checked at steps of both phases.
  auto outputs = [&](NumeratorType type, int in, int out) {
    TransientParameters p = Parameters(SamplingMode::SampleHold, TransientInput::Step, 6);
    p.numerator.type = type;
    p.numerator.inputPhase = in;
    p.numerator.outputPhase = out;
    const TransientOutcome o = RunTransientCase(p, f.circuit, f.results);
    std::vector<double> y;
    for (int k = 0; k < 6; ++k) y.push_back(o.points[2 * k].output);
    return y;
  };
  // Phase 2 from phase 1: y[k] = 0.4·x[k-1] + 0.5·y[k-2] at the odd steps.
  const std::vector<double> p12 = outputs(NumeratorType::Partial, 1, 2);
  // With x = 1 throughout: y[1] = 0.4, y[3] = 0.4 + 0.5·0.4 = 0.6, y[5] = 0.4 + 0.5·0.6 = 0.7. The
  // recursion reaches back two steps because one power of z is a full clock period, which is two
  // phases.
  EXPECT_DOUBLE_EQ(p12[1], 0.4);
  EXPECT_DOUBLE_EQ(p12[3], 0.6);
  EXPECT_DOUBLE_EQ(p12[5], 0.7);
  // Phase 1 from phase 1: y[k] = 0.5·x[k] + 0.3·x[k-2] + 0.5·y[k-2] at the even steps.
  const std::vector<double> p11 = outputs(NumeratorType::Partial, 1, 1);
  // Step 0 has only the direct term 0.5, as x and y are 0 before time 0. Then y[2] = 0.5 + 0.3 +
  // 0.25 = 1.05 and y[4] = 0.8 + 0.5·1.05 = 1.325.
  EXPECT_DOUBLE_EQ(p11[0], 0.5);
  EXPECT_DOUBLE_EQ(p11[2], 1.05);
  EXPECT_DOUBLE_EQ(p11[4], 1.325);
  EXPECT_EQ(p11[1], 0);
  // Global, phase 1: also 0.2·x[k-1] from phase 2 (none before time 0).
  const std::vector<double> g = outputs(NumeratorType::Global, 1, 1);
  EXPECT_DOUBLE_EQ(g[0], 0.5);
  EXPECT_DOUBLE_EQ(g[2], 0.5 + 0.3 + 0.2 + 0.25);
  // Global, phase 2: 0.1·x[k] + 0.7·x[k-2] + 0.4·x[k-1] + 0.5·y[k-2].
  EXPECT_DOUBLE_EQ(g[1], 0.1 + 0.4);
  // The last term is half of g[1] = 0.5, so the sum is 1.45. It pairs with g[1] and not with g[2],
  // since each phase recurs on its own earlier value.
  EXPECT_DOUBLE_EQ(g[3], 0.1 + 0.7 + 0.4 + 0.25);
}

// Without sampling, the recursion fixes the output at the end of a step, and the points before it
// differ from that value only by the direct path times the change in the input. The global run
// adds up both input phases; the two partial runs separate them.
TEST(TransientRun, UnsampledPointsFollowTheDirectPathOfTheSelectedPhases) {
  NetworkFixture f = TwoPhaseNetwork();
  TransientParameters p = Parameters(SamplingMode::None, TransientInput::Sine, 8);
  p.sinFrequency = 0.2L;
  p.segmentsPerPhase = 3;
  auto run = [&](NumeratorType type, int in) {
    p.numerator.type = type;
    p.numerator.inputPhase = in;
    p.numerator.outputPhase = 2;
    return RunTransientCase(p, f.circuit, f.results);
  };
  const TransientOutcome global = run(NumeratorType::Global, 1);
  const TransientOutcome from1 = run(NumeratorType::Partial, 1);
  const TransientOutcome from2 = run(NumeratorType::Partial, 2);
  // Three segments give four points per step, so eight steps end at index 8·4 - 1 = 31.
  ASSERT_EQ(global.state.lastStored, 31);
  const double dt = 0.5;
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const double u1 = std::sin(2 * M_PI * 0.2 * (k + 1) * dt);  // the sample: end of step
    for (int r = 0; r <= 3; ++r) {
      const int i = 4 * k + r;
      const double t = (k + r / 3.0) * dt;
      const double u = std::sin(2 * M_PI * 0.2 * t);
      EXPECT_NEAR(global.points[i].time, t, 1e-15);
      EXPECT_NEAR(global.points[i].input, u, 1e-15);
      // The last point of the step is the reference: there u equals u1 and the direct term
      // vanishes. In step 0, u1 = sin(0.2π) ≈ 0.5878 and the end value is 0.5·0.5878 ≈ 0.2939; at
      // t = 0 the input is 0, so the output is 0.2939 - 0.2939 = 0.
      const double end = global.points[4 * k + 3].output;
      // Phase 1 (direct path 0.5): following the input within the step.
      // Phase 2: direct path 0.1 of input phase 2 only.
      const double b = k % 2 == 0 ? 0.5 : 0.1;
      EXPECT_NEAR(global.points[i].output, end + b * (u - u1), 1e-15);
      // From phase 1 the numerator into phase 2 is only the shifted 0.4, with no direct term, so
      // the output stays exactly constant through the step. From phase 2 the coefficient 0.1 makes
      // it follow the input.
      if (k % 2 == 1) {
        EXPECT_EQ(from1.points[i].output, from1.points[4 * k + 3].output);
        EXPECT_NEAR(from2.points[i].output, from2.points[4 * k + 3].output + 0.1 * (u - u1), 1e-15);
      }
    }
  }
}

TEST(TransientRun, AdjointNetworkUsesItsOwnMapsAndNumerators) {
  NetworkFixture f = OnePoleLowpass();
  f.Adjoint(1, 1) = MakePolynomial({3});  // y[k] = 3·x[k-1] + 0.5·y[k-1]
  TransientParameters p = Parameters(SamplingMode::SampleHold, TransientInput::Step, 3);
  // The normal numerator is still 1, so a run that ignored this selection would give 1 at step 1
  // instead of 3. Point 4 is step 2: 3 + 0.5·3 = 4.5.
  p.numerator.network = Network::Adjoint;
  const TransientOutcome out = RunTransientCase(p, f.circuit, f.results);
  ASSERT_TRUE(out.ran) << out.log;
  EXPECT_DOUBLE_EQ(out.points[2].output, 3);
  EXPECT_DOUBLE_EQ(out.points[4].output, 4.5);
  // Only the current map is cleared and the voltage map still points to unknown 1, so an output of
  // 0 shows that the adjoint output is looked up through the current map.
  f.circuit.CurrentMap[1][1] = 0;  // merged with ground: no output at all
  const TransientOutcome none = RunTransientCase(p, f.circuit, f.results);
  EXPECT_EQ(none.points[4].output, 0);
}

// The steps before the first shown one are computed but not stored. Step 4 must therefore give
// 2·(1 - 0.5^4) = 1.875, as in the full run, and not the 0 of a fresh start, while the stored
// indices still begin at 0.
TEST(TransientRun, ShownStepsContinueTheSameRecursion) {
  NetworkFixture f = OnePoleLowpass();
  TransientParameters p = Parameters(SamplingMode::SampleHold, TransientInput::Step, 3);
  p.firstPhaseStep = 4;
  const TransientOutcome out = RunTransientCase(p, f.circuit, f.results);
  ASSERT_EQ(out.state.lastStored, 5);
  for (int s = 0; s < 3; ++s) {
    const int k = 4 + s;
    EXPECT_DOUBLE_EQ(out.points[2 * s].time, k);
    EXPECT_DOUBLE_EQ(out.points[2 * s].output, 2 * (1 - std::pow(0.5, k)));
  }
}

// D = z − 2, numerator 1: y[k] = x[k−1] + 2·y[k−1], for a step y[k] = 2^k − 1. Kept as
// 8-byte reals the outputs grow to 2^1023 at step 1023; step 1024 would be 2^1024, past
// the largest 8-byte real. The run stops there: the earlier steps stay stored and drawn,
// a window that starts later holds nothing, and an input beyond the range stops it at
// once. Each says so in its one line.
TEST(TransientRun, AnUnstableRunStopsAtTheFirstSampleThatWouldNotBeFinite) {
  NetworkFixture f(1, 1);
  f.results.denominator = MakePolynomial({-2, 1});
  f.Normal(1, 1) = MakePolynomial({1});
  struct Case {
    int firstPhaseStep;
    long double amplitude;
    int storedSteps;
    const char* halt;
  };
  const Case cases[] = {
      {1000, 1, 24, "* Transient stopped at phase step 1024: the output overflows"},
      {5000, 1, 0, "* Transient stopped at phase step 1024: the output overflows"},
      {0, 1e4000L, 0, "* Transient stopped at phase step 0: the input overflows"},
      {900, 1, 79, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstPhaseStep);
    TransientParameters p = Parameters(SamplingMode::SampleHold, TransientInput::Step, 79);
    p.firstPhaseStep = c.firstPhaseStep;
    p.amplitude = c.amplitude;
    const TransientOutcome out = RunTransientCase(p, f.circuit, f.results);
    ASSERT_TRUE(out.ran) << out.log;
    EXPECT_EQ(out.halt, c.halt);
    ASSERT_EQ(out.state.lastStored, 2 * c.storedSteps - 1);
    EXPECT_EQ(out.drawnSteps.size(), static_cast<std::size_t>(c.storedSteps));
    for (const TransientPoint& point : out.points) EXPECT_TRUE(std::isfinite(point.output));
    if (c.storedSteps > 0) {
      const int k = c.firstPhaseStep + c.storedSteps - 1;
      EXPECT_EQ(out.points.back().output, std::ldexp(1.0, k)) << "2^k − 1 as an 8-byte real";
    }
  }
  // The batch route writes the line to the log.
  CurveArrays curves;
  curves.TimePoints.assign(kCurvePoints, 0);
  curves.InputCurve.assign(kCurvePoints, 0);
  curves.OutputCurve.assign(kCurvePoints, 0);
  TransientState state;
  StringSink log;
  TransientParameters p = Parameters(SamplingMode::Impulse, TransientInput::Step, 79);
  p.firstPhaseStep = 1000;
  EXPECT_TRUE(SimulateTransient(p, f.circuit, f.results, curves, state, log));
  EXPECT_EQ(log.text(), "* Transient stopped at phase step 1024: the output overflows\r\n");
  EXPECT_EQ(state.lastStored, 3 * 24 - 1);
}

TEST(TransientRun, UnsampledModeStoresSegmentsPlusOnePointsPerStep) {
  NetworkFixture f = OnePoleLowpass();
  TransientParameters p = Parameters(SamplingMode::None, TransientInput::Step, 2);
  p.segmentsPerPhase = 3;
  const TransientOutcome out = RunTransientCase(p, f.circuit, f.results);
  ASSERT_EQ(out.state.lastStored, 7);
  // The time 1 appears twice, as the end of step 0 and as the start of step 1. The second step
  // therefore begins at index 4, not 3.
  const double times[] = {0, 1.0 / 3, 2.0 / 3, 1, 1, 4.0 / 3, 5.0 / 3, 2};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out.points[i].time, times[i], 1e-15) << i;
  EXPECT_EQ(out.drawnSteps[1], std::make_pair(4, 7));
}

// The bound is 601 div (points per step) - 1, but at least 1. Sample and hold: 300 - 1 = 299;
// impulse: 200 - 1 = 199; no sampling with three segments: 150 - 1 = 149. The first step is held
// within 0..32767 and the segments to at least 1.
TEST(TransientLimits, ShownStepsFitTheStoredPoints) {
  struct Case {
    SamplingMode mode;
    int segments, steps, first;
    int wantSteps, wantFirst, wantSegments;
    bool changed;
  };
  const Case cases[] = {
      {SamplingMode::SampleHold, 3, 500, 0, 299, 0, 3, true},
      {SamplingMode::SampleHold, 3, 299, 10, 299, 10, 3, false},
      {SamplingMode::Impulse, 3, 600, 0, 199, 0, 3, true},
      {SamplingMode::None, 3, 600, 0, 149, 0, 3, true},
      {SamplingMode::None, 600, 5, 0, 1, 0, 600, true},  // 601 div 601 - 1 = 0, then 1
      {SamplingMode::SampleHold, 3, 0, -7, 1, 0, 3, true},
      {SamplingMode::None, 0, 10, 0, 10, 0, 1, true},     // written by a batch file
      {SamplingMode::SampleHold, 3, 10, 40000, 10, 32767, 3, true},
  };
  for (const Case& c : cases) {
    TransientParameters p;
    p.samplingMode = c.mode;
    p.segmentsPerPhase = c.segments;
    p.phaseSteps = c.steps;
    p.firstPhaseStep = c.first;
    // The call corrects the parameters in place and returns whether it changed any of them, so the
    // checks below it read the corrected values.
    EXPECT_EQ(LimitPhaseSteps(p), c.changed) << c.steps;
    EXPECT_EQ(p.phaseSteps, c.wantSteps) << c.steps;
    EXPECT_EQ(p.firstPhaseStep, c.wantFirst) << c.steps;
    EXPECT_EQ(p.segmentsPerPhase, c.wantSegments) << c.steps;
  }
  // At the largest number of steps every visible step is stored, up to index 600.
  NetworkFixture f = OnePoleLowpass();
  for (SamplingMode mode : {SamplingMode::SampleHold, SamplingMode::Impulse, SamplingMode::None}) {
    TransientParameters p = Parameters(mode, TransientInput::Step, 600);
    // With 599 segments a step takes 600 points, and 601 div 600 - 1 = 0 is raised to 1: one step
    // is stored, ending at index 599. The two other modes ask for 600 steps and end at indices 597
    // and 596.
    p.segmentsPerPhase = mode == SamplingMode::None ? 599 : 3;
    const TransientOutcome out = RunTransientCase(p, f.circuit, f.results);
    const int perStep = PointsPerStep(mode, p.segmentsPerPhase);
    EXPECT_EQ(out.state.lastStored + 1, std::max(1, 601 / perStep - 1) * perStep);
  }
}

// The noise sequence must start afresh in each run, otherwise the second run would go on where the
// first one stopped and the curves would differ.
TEST(TransientRun, NoiseGivesTheSameCurveEveryRun) {
  NetworkFixture f = OnePoleLowpass();
  TransientParameters p = Parameters(SamplingMode::SampleHold, TransientInput::Noise, 50);
  const TransientOutcome a = RunTransientCase(p, f.circuit, f.results);
  const TransientOutcome b = RunTransientCase(p, f.circuit, f.results);
  ASSERT_EQ(a.points.size(), b.points.size());
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    EXPECT_EQ(a.points[i].input, b.points[i].input);
    EXPECT_EQ(a.points[i].output, b.points[i].output);
  }
  // Comparing two runs would miss a changed generator that still repeats itself, so the first two
  // samples are pinned. They sit at points 0 and 2, since points 0 and 1 share the sample of step
  // 0.
  EXPECT_NEAR(a.points[0].input, 0.06275987904518843, 1e-16);
  EXPECT_NEAR(a.points[2].input, -0.27790306555107236, 1e-16);
}

TEST(TransientRun, AWaitingKeyStopsAfterTheCurrentStep) {
  NetworkFixture f = OnePoleLowpass();
  int asked = 0;
  const Progress progress{[&asked] { return ++asked == 3; }, {}};
  const TransientOutcome out = RunTransientCase(
      Parameters(SamplingMode::SampleHold, TransientInput::Step, 50), f.circuit, f.results, progress);
  EXPECT_FALSE(out.completed);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(out.state.lastStored, 5);  // steps 0, 1, 2
  EXPECT_DOUBLE_EQ(out.points[5].output, 1.5);
}

TEST(TransientRun, RefusalsStoreNothing) {
  NetworkFixture f = TwoPhaseNetwork();
  const std::string bad = test::TempPath("bad_signal.dat");
  std::ofstream(bad) << "0.5 1\n1 1\nnot a number\n";
  struct Case {
    std::function<void(TransientParameters&)> change;
    std::string message;
  };
  const Case cases[] = {
      {[](TransientParameters& p) {
         p.samplingMode = SamplingMode::None;
         p.input = TransientInput::Noise;
       },
       "* Transients with noise input and no sampling cannot be plotted"},
      {[](TransientParameters& p) { p.samplingFrequency = 0; },
       "* Transients need a sampling frequency above 0"},
      {[](TransientParameters& p) { p.samplingFrequency = -1; },
       "* Transients need a sampling frequency above 0"},
      {[](TransientParameters& p) { p.numerator.outputNode = 7; }, "* Output node outside 1..1"},
      {[](TransientParameters& p) {
         p.numerator.type = NumeratorType::Partial;
         p.numerator.outputPhase = 3;
       },
       "* Numerator phase outside 1..2"},
      {[&bad](TransientParameters& p) {
         p.input = TransientInput::File;
         p.inputFile = bad;
       },
       "* " + bad + " line 3: two numbers expected"},
  };
  for (const Case& c : cases) {
    TransientParameters p = Parameters(SamplingMode::SampleHold, TransientInput::Step, 10);
    c.change(p);
    CurveArrays curves;
    curves.TimePoints.assign(kCurvePoints, 0);
    curves.InputCurve.assign(kCurvePoints, 0);
    curves.OutputCurve.assign(kCurvePoints, 0);
    TransientState state;
    state.lastStored = 17;
    StringSink log;
    EXPECT_FALSE(SimulateTransient(p, f.circuit, f.results, curves, state, log));
    EXPECT_EQ(log.text(), c.message + "\r\n");
    EXPECT_EQ(state.lastStored, 17);
  }
}

TEST(TransientRun, FileInputIsReadAsFarAsTheRunGoes) {
  NetworkFixture f = OnePoleLowpass();
  // The bad line lies beyond every time the run asks for: the run is made.
  const std::string file = test::TempPath("signal.dat");
  // The good lines lie on the ramp value = time, so linear interpolation must give back the time
  // itself at every stored point. Twenty steps of length 1 end at time 20, between the second and
  // third lines, and the broken fourth line is not needed.
  std::ofstream(file) << "0 0\n10 10\n1000 1000\nbroken\n";
  TransientParameters p = Parameters(SamplingMode::None, TransientInput::File, 20);
  p.inputFile = file;
  // Two segments put a point in the middle of each step, so times between whole numbers are
  // interpolated as well.
  p.segmentsPerPhase = 2;
  const TransientOutcome out = RunTransientCase(p, f.circuit, f.results);
  ASSERT_TRUE(out.ran) << out.log;
  for (const TransientPoint& point : out.points) EXPECT_NEAR(point.input, point.time, 1e-12);
  // A missing file is the input 0, without a message.
  p.inputFile = test::TempPath("missing.dat");
  const TransientOutcome missing = RunTransientCase(p, f.circuit, f.results);
  ASSERT_TRUE(missing.ran);
  for (const TransientPoint& point : missing.points) EXPECT_EQ(point.input, 0);
  // Asking beyond the last good line reaches the bad one.
  std::ofstream(file) << "0 0\n10 10\nbroken\n";
  p.inputFile = file;
  // The same twenty steps now need a line after time 10, and the next one is the broken third
  // line.
  const TransientOutcome refused = RunTransientCase(p, f.circuit, f.results);
  EXPECT_FALSE(refused.ran);
  EXPECT_EQ(refused.log, "* " + file + " line 3: two numbers expected");
}

}  // namespace
}  // namespace zolk::test
