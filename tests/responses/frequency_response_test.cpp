// The frequency response against hand-derived network functions: the guarded quotient,
// gain and phase, the three sampling-mode factors in closed form, the damped
// switched-capacitor integrator of examples/sc_lowpass.net (gain, phase and group
// delay from H by hand), the grid, references, list-only points and the sweep that a
// key stops and the next drawing resumes.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "analysis/interpolation.h"
#include "circuit/netlist_fixture.h"
#include "responses/curve_arrays.h"
#include "responses/frequency_response.h"

namespace zolk {
namespace {

using C = std::complex<long double>;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

C Of(Complex c) { return {c.re, c.im}; }
long double Degrees(long double radians) { return radians * 180 / kPi; }

// The phase difference a − b brought into −180..180.
long double PhaseDistance(long double a, long double b) {
  long double d = std::fmod(a - b, 360.0L);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

NetworkFunction Function(std::vector<double> numerator, std::vector<double> denominator,
                         int phases, SamplingMode mode) {
  NetworkFunction f;
  for (std::size_t k = 0; k < numerator.size(); ++k) f.numerator.g[k] = numerator[k];
  f.numerator.degree = static_cast<short>(numerator.size() - 1);
  f.denominator.coefficients = denominator;
  f.denominator.degree = static_cast<short>(denominator.size() - 1);
  f.phaseCount = phases;
  f.samplingMode = mode;
  return f;
}

// The value of Σ c_k x^k, the plain way.
C Polynomial(const std::vector<double>& c, C x) {
  C sum = 0, power = 1;
  for (double ck : c) {
    sum += static_cast<long double>(ck) * power;
    power *= x;
  }
  return sum;
}

// The three factors as the sampling modes define them, x = θ/N:
// sample/hold (1 − e^(−jx))/(jxN), impulse 1/N, none (T − b)(e^(jx) − 1)/(jxN) + b/N.
C Sampled(C t, SamplingMode mode, long double theta, int n, long double b) {
  const long double x = theta / n;
  const C j(0, 1);
  switch (mode) {
    case SamplingMode::SampleHold:
      return x == 0 ? t / static_cast<long double>(n) : t * (1.0L - std::exp(-j * x)) / (j * x * static_cast<long double>(n));
    case SamplingMode::Impulse: return t / static_cast<long double>(n);
    case SamplingMode::None:
      return (t - b) * (std::exp(j * x) - 1.0L) / (j * x * static_cast<long double>(n)) + b / n;
  }
  return t;
}

TEST(FrequencyArithmetic, QuotientIsAConjugateProductOverTheSquaredNorm) {
  struct Case {
    Complex a, b;
  };
  for (const Case& c : {Case{{1, 2}, {3, -4}}, Case{{-0.5L, 7}, {1e-3L, 2e3L}},
                        Case{{1, 1}, {0, 2}}, Case{{1, 1}, {-3, 0}}, Case{{2, -1}, {1e150L, 1e-150L}}}) {
    const C expected = Of(c.a) / Of(c.b);
    const C got = Of(ComplexQuotient(c.a, c.b));
    EXPECT_NEAR(static_cast<double>(got.real() / std::abs(expected)),
                static_cast<double>(expected.real() / std::abs(expected)), 1e-17)
        << c.b.re << " " << c.b.im;
    EXPECT_NEAR(static_cast<double>(got.imag() / std::abs(expected)),
                static_cast<double>(expected.imag() / std::abs(expected)), 1e-17);
  }
  // A zero divisor: the squared norm becomes 1e-20, so the quotient stays finite.
  const Complex guarded = ComplexQuotient({2, 3}, {0, 0});
  EXPECT_EQ(guarded.re, 0);
  EXPECT_EQ(guarded.im, 0);
}

TEST(FrequencyArithmetic, GainAndPhaseInEachQuadrant) {
  struct Case {
    Extended re, im;
    double phase;
  };
  for (const Case& c : {Case{1, 0, 0}, Case{0.1L, 0, 0}, Case{10, 10, 45}, Case{1, -1, -45},
                        Case{-1, 1, 135}, Case{-1, -1, -135}, Case{-1, 0, -180}, Case{-2, 1e-9L, 180}}) {
    const GainPhase g = GainAndPhase(c.re, c.im);
    const double dB = 10 * std::log10(static_cast<double>(c.re * c.re + c.im * c.im));
    EXPECT_NEAR(static_cast<double>(g.gain), dB, 1e-8) << c.re << " " << c.im;
    EXPECT_NEAR(static_cast<double>(g.phase), c.phase, 1e-6) << c.re << " " << c.im;
  }
}

TEST(FrequencyArithmetic, PhaseStepIsReducedBy180UntilWithin170) {
  struct Case {
    double d, reduced;
  };
  for (const Case& c : {Case{-355, 5}, Case{-350, -170}, Case{180, 0}, Case{-180, 0},
                        Case{170, 170}, Case{171, -9}, Case{355, -5}, Case{-3, -3}}) {
    EXPECT_DOUBLE_EQ(static_cast<double>(ReducedPhaseStep(c.d)), c.reduced) << c.d;
  }
}

TEST(FrequencyArithmetic, AngleInHertzAndInRadiansPerSecond) {
  SweepParameters s;
  s.samplingFrequency = 1;
  s.unit = FrequencyUnit::Hertz;
  EXPECT_NEAR(static_cast<double>(AngleOf(0.25, s)), kPi / 2, 1e-15);
  s.unit = FrequencyUnit::RadPerSecond;
  EXPECT_EQ(AngleOf(0.25, s), 0.25L);
  s.samplingFrequency = 2;
  EXPECT_EQ(AngleOf(0.25, s), 0.125L);
}

TEST(SamplingModes, SampleAndHoldAtZeroFrequencyIsExactlyOneOverN) {
  for (int n : {1, 3, 7}) {
    const NetworkFunction f = Function({1}, {1}, n, SamplingMode::SampleHold);
    FrequencyPoint point;
    point.theta = 0;
    const Complex t = NetworkValue(f, point);
    EXPECT_EQ(t.re, 1.0L / n) << n;
    EXPECT_EQ(t.im, 0) << n;
  }
}

TEST(SamplingModes, EachModeMatchesItsFactor) {
  // Numerator 0.1 − 0.3 w + 0.5 w² in w = z^(1/2), denominator z − 0.5: degree 1 times
  // N = 2 equals the numerator's degree, so "none" passes b = 0.5 directly; with the
  // last power dropped, b = 0.
  struct Case {
    std::vector<double> numerator;
    long double b;
  };
  for (const Case& c : {Case{{0.1, -0.3, 0.5}, 0.5L}, Case{{0.1, -0.3}, 0}}) {
    for (SamplingMode mode : {SamplingMode::SampleHold, SamplingMode::Impulse, SamplingMode::None}) {
      const NetworkFunction f = Function(c.numerator, {-0.5, 1}, 2, mode);
      for (long double theta : {0.3L, 1.7L, 3.0L}) {
        FrequencyPoint point;
        point.theta = theta;
        const C w = std::polar(1.0L, theta / 2), z = std::polar(1.0L, theta);
        const C expected =
            Sampled(Polynomial(c.numerator, w) / Polynomial({-0.5, 1}, z), mode, theta, 2, c.b);
        const C got = Of(NetworkValue(f, point));
        EXPECT_LT(std::abs(got - expected), 1e-17L) << static_cast<int>(mode) << " " << theta;
        EXPECT_LT(std::abs(Of(point.u) - w), 1e-18L);
        EXPECT_LT(std::abs(Of(point.D) - Polynomial({-0.5, 1}, z)), 1e-18L);
      }
    }
  }
}

TEST(SamplingModes, ZeroResponseIsGuarded) {
  // A zero numerator: Im T becomes 1e-11 and Re T 1e-22, so the logarithm and the
  // arctangent stay defined (about −220 dB at almost 90 degrees).
  FrequencyPoint point;
  point.theta = 0.5;
  const Complex t = NetworkValue(Function({0}, {-0.5, 1}, 1, SamplingMode::Impulse), point);
  EXPECT_EQ(t.im, 1e-11L);
  EXPECT_EQ(t.re, 1e-22L);
  const GainPhase g = GainAndPhase(t.re, t.im);
  EXPECT_NEAR(static_cast<double>(g.gain), -220, 1e-3);
  EXPECT_NEAR(static_cast<double>(g.phase), 90, 1e-6);
}

// 1/(z − 1), the integrator, swept from f = 0 where its pole lies on the unit circle:
// the denominator vanishes exactly there and the gain is unbounded, not the −220 dB the
// quotient guard would leave; beside it |H| = 1/(2 sin(θ/2)). A zero on the unit circle
// (z − 1)/z keeps its guarded −220 dB: the response there is truly 0.
TEST(UnitCircle, APoleOnItGivesAnUnboundedGainAZeroTheGuardedOne) {
  SweepParameters s;
  s.minimumFrequency = 0;
  s.maximumFrequency = 1;
  s.segments = 4;
  std::vector<double> freq(kCurvePoints), gain(kCurvePoints), phase(kCurvePoints), delay(kCurvePoints);
  for (const SamplingMode mode : {SamplingMode::Impulse, SamplingMode::SampleHold, SamplingMode::None}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const NetworkFunction pole = Function({1}, {-1, 1}, 1, mode);
    FrequencyResponseState state;
    SweepContext c = MakeSweepContext(s, freq.data());
    RunFrequencySweep(c, {}, {&pole, gain.data(), phase.data(), delay.data(), {}}, false, state, {});
    EXPECT_TRUE(IsUnboundedGain(gain[0]));
    for (int i = 1; i <= 4; ++i) {
      const long double theta = freq[i];
      const C t = Sampled(1.0L / (std::polar(1.0L, theta) - 1.0L), mode, theta, 1, 0);
      EXPECT_FALSE(IsUnboundedGain(gain[i])) << i;
      EXPECT_NEAR(gain[i], static_cast<double>(20 * std::log10(std::abs(t))), 1e-9) << i;
      EXPECT_TRUE(std::isfinite(delay[i])) << i;
    }
  }
  const NetworkFunction zero = Function({-1, 1}, {0, 1}, 1, SamplingMode::Impulse);
  FrequencyResponseState state;
  SweepContext c = MakeSweepContext(s, freq.data());
  RunFrequencySweep(c, {}, {&zero, gain.data(), phase.data(), delay.data(), {}}, false, state, {});
  EXPECT_NEAR(gain[0], -220, 1e-3);
  EXPECT_EQ(GainText(kUnboundedGain, 10, 4), " unbounded");
  EXPECT_EQ(GainText(-2.5, 10, 4), "   -2.5000");
}

// Records the sweep's drawing calls: which curve, which index.
struct RecordingDrawing : SweepDrawing {
  std::vector<std::pair<const double*, int>> segments;
  std::vector<int> bands;
  void DrawSegments(int i, const SweptCurve& curve) override { segments.push_back({curve.gain, i}); }
  void DrawDeviationBands(int i) override { bands.push_back(i); }
};

// Counts the points the deviation step is run for, and what it was given.
struct CountingStep : DeviationStep {
  std::vector<int> indices;
  std::vector<bool> listOnly;
  std::vector<double> frequencies;
  void Evaluate(const FrequencyPoint& point, bool list) override {
    indices.push_back(point.index);
    listOnly.push_back(list);
    frequencies.push_back(point.frequency);
  }
};

struct Curve {
  std::vector<double> gain = std::vector<double>(kCurvePoints),
                      phase = std::vector<double>(kCurvePoints),
                      delay = std::vector<double>(kCurvePoints);
  SweptCurve Of(const NetworkFunction& f) { return {&f, gain.data(), phase.data(), delay.data(), {}}; }
};

// The damped integrator of examples/sc_lowpass.net: phase 1 samples C1·vin and C3·vout,
// phase 2 dumps both into C2 = 4 at the virtual ground, so
//   vout(phase 2) = (1 − C3/C2) vout(phase 1) − (C1/C2) vin(phase 1),
// and the output held from phase 2 into the next phase 1. With w = z^(1/2):
//   N(4) = −0.25 − 0.25 w over z − 0.75.
// Sample/hold multiplies by (1 − e^(−jθ/2))/(jθ), whose phase −θ/4 cancels the +θ/4 of
// the numerator −0.5 e^(jθ/4) cos(θ/4), so the group delay is that of the pole alone:
//   τ = (1 − 0.75 cos θ)/(1.5625 − 1.5 cos θ) / fs;  impulse sampling adds −0.25/fs.
struct ScLowpass : ::testing::Test {
  ReadOutcome read = ReadExample("sc_lowpass.net", 2);
  AnalysisResults results;
  NetworkFunction function;
  std::vector<double> freq = std::vector<double>(kCurvePoints);
  Curve curve;
  FrequencyResponseState state;

  void SetUp() override {
    ASSERT_EQ(read.fatal, "");
    StringSink log;
    MemoryBudget memory;
    AnalysisParameters parameters;
    parameters.estimatedOrder = read.circuit.complexityOrder;
    ASSERT_TRUE(AnalyseNetwork(read.circuit, parameters, results, log, memory));
    NumeratorSelection selection;
    selection.outputNode = 4;
    function.numerator = ComposeNumerator(selection, read.circuit, results, 1e-10L);
    function.denominator = results.denominator;
    function.phaseCount = 2;
  }
  static C Expected(long double theta, SamplingMode mode) {
    const C w = std::polar(1.0L, theta / 2);
    return Sampled((-0.25L - 0.25L * w) / (w * w - 0.75L), mode, theta, 2, 0);
  }
  static long double Delay(long double theta, SamplingMode mode, long double fs) {
    const long double c = std::cos(theta);
    const long double pole = (1 - 0.75L * c) / (1.5625L - 1.5L * c);
    return (mode == SamplingMode::Impulse ? pole - 0.25L : pole) / fs;
  }
  void Sweep(const SweepParameters& s, SweepDrawing* drawing = nullptr) {
    SweepContext c = MakeSweepContext(s, freq.data());
    c.drawing = drawing;
    RunFrequencySweep(c, {}, curve.Of(function), false, state, {});
  }
};

TEST_F(ScLowpass, GainPhaseAndDelayFollowTheHandDerivedFunction) {
  struct Case {
    SamplingMode mode;
    FrequencyScale scale;
    FrequencyUnit unit;
    long double fmin, fmax, fs;
    int segments;
  };
  for (const Case& c :
       {Case{SamplingMode::SampleHold, FrequencyScale::Linear, FrequencyUnit::RadPerSecond, 0.01L, 3, 1, 150},
        Case{SamplingMode::Impulse, FrequencyScale::Log, FrequencyUnit::Hertz, 0.01L, 3.5L, 8, 600},
        Case{SamplingMode::SampleHold, FrequencyScale::Log, FrequencyUnit::RadPerSecond, 0.002L, 6, 1, 300}}) {
    function.samplingMode = c.mode;
    SweepParameters s;
    s.minimumFrequency = c.fmin;
    s.maximumFrequency = c.fmax;
    s.scale = c.scale;
    s.unit = c.unit;
    s.segments = c.segments;
    s.samplingFrequency = c.fs;
    state = {};
    Sweep(s);
    ASSERT_EQ(state.lastComputed, c.segments);
    ASSERT_EQ(state.lastIndex, c.segments);
    const long double perHertz = c.unit == FrequencyUnit::Hertz ? 2 * kPi : 1;
    EXPECT_NEAR(freq[c.segments], static_cast<double>(c.fmax), 1e-12 * static_cast<double>(c.fmax));
    EXPECT_EQ(curve.delay[0], 0);
    for (int i = 0; i <= c.segments; ++i) {
      const long double theta = freq[i] * perHertz / c.fs;
      const C t = Expected(theta, c.mode);
      const std::string where = "mode " + std::to_string(static_cast<int>(c.mode)) + " i " + std::to_string(i);
      EXPECT_NEAR(curve.gain[i], static_cast<double>(20 * std::log10(std::abs(t))), 1e-8) << where;
      // 57.29577951, the program's 180/π, is 5e-11 short: 1e-8 at 180 degrees.
      EXPECT_NEAR(static_cast<double>(PhaseDistance(curve.phase[i], Degrees(std::arg(t)))), 0, 2e-8) << where;
      EXPECT_LE(std::fabs(curve.phase[i]), 180.0);
      if (i == 0) continue;
      // The stored delay is the phase step over the frequency step; the derivative at
      // the middle of the step agrees to the second order of the step.
      const long double step = PhaseDistance(Degrees(std::arg(Expected(freq[i - 1] * perHertz / c.fs, c.mode))),
                                             Degrees(std::arg(t)));
      const long double quotient = step * kPi / 180 / ((freq[i] - freq[i - 1]) * perHertz);
      // Across a wrap the step takes 360 degrees, where the phase constant errs by 2e-8.
      const long double wrapError = 3e-8L * kPi / 180 / ((freq[i] - freq[i - 1]) * perHertz);
      EXPECT_NEAR(curve.delay[i], static_cast<double>(quotient),
                  static_cast<double>(1e-9L * std::fabs(quotient) + wrapError)) << where;
      const long double middle = (freq[i] + freq[i - 1]) / 2 * perHertz / c.fs;
      const long double exact = Delay(middle, c.mode, c.fs);
      const long double dtheta = (freq[i] - freq[i - 1]) * perHertz / c.fs;
      // The midpoint rule errs by τ''·Δθ²/24; |τ''| stays below 100 here.
      EXPECT_NEAR(curve.delay[i], static_cast<double>(exact),
                  static_cast<double>(5 * dtheta * dtheta / c.fs + 1e-9L * std::fabs(exact))) << where;
    }
  }
}

TEST_F(ScLowpass, KeyStopsTheSweepAndTheNextOneResumesAfterTheLastValidPoint) {
  SweepParameters s;  // 0.01..3 rad/s, 150 segments
  RecordingDrawing drawing;
  CountingStep step;
  // The key arrives while point 40 is computed.
  Progress progress{[&] { return !step.indices.empty() && step.indices.back() == 40; }, {}};
  SweepContext c = MakeSweepContext(s, freq.data());
  c.drawing = &drawing;
  c.deviationStep = &step;
  RunFrequencySweep(c, {}, curve.Of(function), true, state, progress);
  EXPECT_EQ(state.lastComputed, 40);
  EXPECT_EQ(state.lastIndex, 40);
  ASSERT_EQ(step.indices.size(), 41u);
  EXPECT_EQ(drawing.segments.size(), 40u);
  EXPECT_EQ(drawing.bands.size(), 40u);
  const std::vector<double> firstGains(curve.gain.begin(), curve.gain.begin() + 41);

  // The network doubles: points 0..40 are only redrawn, 41..150 computed anew.
  for (double& g : function.numerator.g) g *= 2;
  step.indices.clear();
  drawing.segments.clear();
  c = MakeSweepContext(s, freq.data());
  c.drawing = &drawing;
  c.deviationStep = &step;
  RunFrequencySweep(c, {}, curve.Of(function), true, state, {});
  EXPECT_EQ(state.lastComputed, 150);
  EXPECT_EQ(state.lastIndex, 150);
  ASSERT_EQ(step.indices.size(), 110u);
  EXPECT_EQ(step.indices.front(), 41);
  EXPECT_EQ(drawing.segments.size(), 150u);
  for (int i = 0; i <= 40; ++i) EXPECT_EQ(curve.gain[i], firstGains[i]) << i;
  const C t = Expected(freq[41], SamplingMode::SampleHold) * 2.0L;
  EXPECT_NEAR(curve.gain[41], static_cast<double>(20 * std::log10(std::abs(t))), 1e-8);

  // An invalid curve starts over: the program sets lastComputed to -1 for it.
  state.lastComputed = -1;
  step.indices.clear();
  c = MakeSweepContext(s, freq.data());
  c.deviationStep = &step;
  RunFrequencySweep(c, {}, curve.Of(function), true, state, {});
  EXPECT_EQ(step.indices.size(), 151u);
}

TEST_F(ScLowpass, ReferencesAreEvaluatedFirstWithTheirOwnPhasesAndMode) {
  // A one-phase reference 1/(z − 0.5), impulse sampled: T = 1/(e^(jθ) − 0.5).
  const NetworkFunction reference = Function({1}, {-0.5, 1}, 1, SamplingMode::Impulse);
  Curve referenceCurve;
  SweptCurve r = referenceCurve.Of(reference);
  SweepParameters s;
  s.segments = 20;
  RecordingDrawing drawing;
  SweepContext c = MakeSweepContext(s, freq.data());
  c.drawing = &drawing;
  RunFrequencySweep(c, {r}, curve.Of(function), false, state, {});
  ASSERT_EQ(drawing.segments.size(), 40u);
  for (int i = 1; i <= 20; ++i) {
    const std::pair<const double*, int> first{referenceCurve.gain.data(), i}, second{curve.gain.data(), i};
    EXPECT_EQ(drawing.segments[2 * (i - 1)], first);
    EXPECT_EQ(drawing.segments[2 * i - 1], second);
  }
  for (int i = 0; i <= 20; ++i) {
    const C t = 1.0L / (std::polar(1.0L, static_cast<long double>(freq[i])) - 0.5L);
    EXPECT_NEAR(referenceCurve.gain[i], static_cast<double>(20 * std::log10(std::abs(t))), 1e-8) << i;
    EXPECT_NEAR(curve.gain[i], static_cast<double>(20 * std::log10(std::abs(Expected(freq[i], SamplingMode::SampleHold)))), 1e-8);
  }
}

TEST_F(ScLowpass, ListOnlyComputesThePointWithoutStoringOrDrawing) {
  SweepParameters s;
  Sweep(s);
  const std::vector<double> gains = curve.gain, delays = curve.delay, frequencies = freq;
  RecordingDrawing drawing;
  CountingStep step;
  SweepContext c = MakeSweepContext(s, freq.data());
  c.drawing = &drawing;
  c.deviationStep = &step;
  c.lastComputed = 150;
  c.i = 75;
  c.f = freq[75];
  EvaluateFrequencyPoint(c, curve.Of(function), true, true);
  EXPECT_EQ(step.indices, std::vector<int>{75});
  EXPECT_EQ(step.listOnly, std::vector<bool>{true});
  EXPECT_EQ(step.frequencies, std::vector<double>{freq[75]});
  EXPECT_TRUE(drawing.segments.empty());
  EXPECT_EQ(curve.gain, gains);
  EXPECT_EQ(curve.delay, delays);
  EXPECT_EQ(freq, frequencies);
  // The point's values are there for the listing.
  const C w = std::polar(1.0L, static_cast<long double>(freq[75]) / 2);
  EXPECT_LT(std::abs(Of(c.point.A) - (-0.25L - 0.25L * w)), 1e-15L);
  EXPECT_LT(std::abs(Of(c.point.D) - (w * w - 0.75L)), 1e-15L);
}

TEST_F(ScLowpass, DeviationsWithoutAStepAreZero) {
  std::vector<double> devG(kCurvePoints, 7), devP(kCurvePoints, 7);
  SweepParameters s;
  s.segments = 10;
  SweepContext c = MakeSweepContext(s, freq.data());
  c.deviationGain = devG.data();
  c.deviationPhase = devP.data();
  RunFrequencySweep(c, {}, curve.Of(function), true, state, {});
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(devG[i], 0);
    EXPECT_EQ(devP[i], 0);
  }
  EXPECT_EQ(devG[11], 7);
}

TEST(FrequencyGridTest, LogAndLinearGridsAccumulateFromTheMinimum) {
  SweepParameters s;
  s.minimumFrequency = 0.01L;
  s.maximumFrequency = 3;
  s.segments = 150;
  s.scale = FrequencyScale::Log;
  FrequencyGrid grid = GridOf(s);
  double f = 0.01;
  for (int i = 1; i <= 150; ++i) f = grid.Next(f);
  EXPECT_NEAR(f, 3, 1e-12);
  EXPECT_NEAR(static_cast<double>(grid.factor), std::pow(300.0, 1.0 / 150), 1e-15);
  s.scale = FrequencyScale::Linear;
  grid = GridOf(s);
  EXPECT_NEAR(static_cast<double>(grid.step), 2.99 / 150, 1e-17);
  // fmin · fmax <= 0 cannot be logarithmic.
  s.minimumFrequency = 0;
  EXPECT_TRUE(NeedsLinearScale(s));
  s.minimumFrequency = -1;
  EXPECT_TRUE(NeedsLinearScale(s));
  s.minimumFrequency = 1e-3L;
  EXPECT_FALSE(NeedsLinearScale(s));
}

TEST(SweepRefusalTest, RangesThatDivideByZeroAreRefused) {
  struct Case {
    long double fmin, fmax, fs;
    FrequencyScale scale;
    int segments;
    const char* refusal;
  };
  for (const Case& c : {
           Case{0.01L, 3, 1, FrequencyScale::Linear, 150, ""},
           Case{0.01L, 3, 0, FrequencyScale::Linear, 150, "* Sampling frequency (Hz) must not be 0"},
           Case{2, 2, 1, FrequencyScale::Linear, 150, "* Minimum frequency must differ from Maximum frequency"},
           Case{2, 2, 1, FrequencyScale::Log, 150, "* Minimum frequency must differ from Maximum frequency"},
           // A step below the resolution of the frequencies does not move them either.
           Case{1e20L, 1e20L + 1000, 1, FrequencyScale::Linear, 600, "* Minimum frequency must differ from Maximum frequency"},
           Case{1, 1e400L, 1, FrequencyScale::Log, 150, "* Maximum frequency out of range"},
           Case{0.01L, 3, 1, FrequencyScale::Linear, 0, "* Segments outside 1..600"},
           Case{0.01L, 3, 1, FrequencyScale::Linear, 601, "* Segments outside 1..600"},
           Case{3, 0.01L, 1, FrequencyScale::Log, 150, ""},  // a reversed range is drawn
       }) {
    SweepParameters s;
    s.minimumFrequency = c.fmin;
    s.maximumFrequency = c.fmax;
    s.samplingFrequency = c.fs;
    s.scale = c.scale;
    s.segments = c.segments;
    EXPECT_EQ(SweepRefusal(s), c.refusal) << static_cast<double>(c.fmin) << ".." << static_cast<double>(c.fmax);
  }
}

}  // namespace
}  // namespace zolk
