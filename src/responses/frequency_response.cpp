/*
 * Computes gain, phase and delay over a frequency grid. For each new point the sweep turns the
 * frequency into an angle, evaluates numerator and denominator on the unit circle, applies the
 * sampling mode and stores the curve values. The sweep context carries the current point between
 * these steps, and the delay reads the previous point's stored phase and frequency, so points must
 * be computed in ascending order. Points up to lastComputed are not recomputed but only drawn
 * again, which lets an interrupted sweep continue. SweepRefusal should accept the parameters
 * first.
 */
#include "responses/frequency_response.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "common/stored_real.h"
#include "responses/curve_arrays.h"

namespace zolk {

namespace {

constexpr Extended kDegree = 0.017453292519943295L;  // π/180
constexpr Extended kDecibelsPerLn = 4.342944819L;     // 10/ln 10
constexpr Extended kQuotientGuard = 1e-20L;
constexpr Extended kZeroGuard = 1e-11L;



// The degree is capped by the number of stored coefficients, and an empty polynomial yields 0.
Complex DenominatorValue(const Polynomial& p, Complex z) {
  const int degree = std::min<int>(p.degree, static_cast<int>(p.coefficients.size()) - 1);
  if (degree < 0) return {0, 0};
  return Horner(p.coefficients.data(), degree, z);
}

// (1 − e^(−jx))/(jxN): a hold of one phase length, divided by N; 1/N at x = 0.
Complex HoldFactor(Extended x, Complex u, int n) {
  if (x == 0) return {1.0L / n, 0};
  const Extended xn = x * n;
  // With u = cos x + j·sin x the quotient splits into sin x / (xN) and (cos x - 1) / (xN). At x =
  // π and N = 1 this gives about -0.637j.
  return {u.im / xn, (u.re - 1) / xn};
}

}  // namespace

// A zero limit or limits of opposite sign leave no positive ratio for a logarithmic grid.
bool NeedsLinearScale(const SweepParameters& s) {
  return s.minimumFrequency * s.maximumFrequency <= 0;
}

// Returns the first refusal found, or an empty string when the sweep can run. The zero test for
// the sampling frequency protects the division in AngleOf.
std::string SweepRefusal(const SweepParameters& s) {
  if (s.samplingFrequency == 0) return "* Sampling frequency (Hz) must not be 0";
  if (!FitsStoredReal(s.minimumFrequency)) return "* Minimum frequency out of range";
  if (!FitsStoredReal(s.maximumFrequency)) return "* Maximum frequency out of range";
  // The field's limits keep S in range; a batch file writes it without them.
  if (s.segments < 1 || s.segments > kCurvePoints - 1) return "* Segments outside 1..600";
  const FrequencyGrid grid = GridOf(s);
  // The grid must move at both ends: otherwise the mappings and the delay quotient
  // divide by zero (fmin = fmax, a log ratio of 1, or a step below the resolution).
  const double first = static_cast<double>(s.minimumFrequency);
  const double last = static_cast<double>(s.maximumFrequency);
  // Both ends are tested because the spacing of doubles grows with magnitude: near 1e9 they lie
  // about 1.2e-7 apart, so a step of 1e-8 would leave the frequency unchanged there.
  const bool still = grid.logarithmic
                         ? s.maximumFrequency / s.minimumFrequency == 1 ||
                               grid.Next(first) == first ||
                               static_cast<double>(last / grid.factor) == last
                         : grid.Next(first) == first ||
                               static_cast<double>(last - grid.step) == last;
  if (still || !std::isfinite(grid.Next(first)))
    return "* Minimum frequency must differ from Maximum frequency";
  return "";
}

Complex ComplexQuotient(Complex a, Complex b) {
  if (b.re == 0 || b.im == 0) {
    Extended d = b.re * b.re + b.im * b.im;
    // A zero denominator also makes both numerators below 0, so for finite a the quotient is 0
    // instead of NaN.
    if (d == 0) d = kQuotientGuard;
    return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
  }
  // Numerator and denominator are both divided by b.re·b.im, which avoids squaring b. For (1 +
  // 2j)/(1 + j), q is 2 and the result is 1.5 + 0.5j.
  const Extended q = b.re / b.im + b.im / b.re;
  return {(a.re / b.im + a.im / b.re) / q, (a.im / b.im - a.re / b.re) / q};
}

// The logarithm is of the squared magnitude, so a factor of 10/ln 10 suffices. Needs a nonzero re,
// which GuardZeroResponse provides.
GainPhase GainAndPhase(Extended re, Extended im) {
  GainPhase g;
  g.gain = kDecibelsPerLn * std::log(re * re + im * im);
  g.phase = kDegreesPerRadian * std::atan(im / re);
  // atan covers only -90 to 90 degrees, so the left half-plane is shifted by a half turn: (-1, 1)
  // gives -45 + 180 = 135. A negative real value gives -180.
  if (re < 0) g.phase += im > 0 ? 180 : -180;
  return g;
}

bool IsUnboundedGain(double gain) { return gain == kUnboundedGain; }

std::string GainText(double gain, int width, int decimals) {
  if (!IsUnboundedGain(gain)) return RealText(gain, width, decimals);
  const std::string word = "unbounded";
  // Right-aligned like a number; a field narrower than the word is exceeded rather than cutting
  // it.
  const int pad = width - static_cast<int>(word.size());
  return pad > 0 ? std::string(static_cast<std::size_t>(pad), ' ') + word : word;
}

Complex GuardZeroResponse(Complex t) {
  if (t.re == 0) {
    if (t.im == 0) t.im = kZeroGuard;
    // Giving re the sign of im keeps the phase right: a positive im reads about 90 degrees, a
    // negative one about -90.
    t.re = kZeroGuard * t.im;
  }
  return t;
}

// In hertz, 1000 at a sampling frequency of 8000 gives 0.125·2π = π/4. Other units are taken as
// angular already.
Extended AngleOf(double f, const SweepParameters& s) {
  Extended theta = f / s.samplingFrequency;
  if (s.unit == FrequencyUnit::Hertz) theta *= kTwoPi;
  return theta;
}

// Reads point.theta, which must be set beforehand.
void SetPointAngle(FrequencyPoint& point, int phaseCount) {
  const int n = std::max(1, phaseCount);
  const Extended x = point.theta / n;
  point.phaseCount = n;
  point.u = {std::cos(x), std::sin(x)};
  point.z = {std::cos(point.theta), std::sin(point.theta)};
}

Complex SampledResponse(Complex t, Extended direct, const FrequencyPoint& point,
                        SamplingMode mode) {
  const int n = point.phaseCount;
  const Extended x = point.theta / n;
  switch (mode) {
    case SamplingMode::SampleHold:
      return ComplexMultiply(t, HoldFactor(x, point.u, n));
    case SamplingMode::Impulse:
      return {t.re / n, t.im / n};
    case SamplingMode::None: {
      // Without sampling the input reaches the output also directly: that part passes
      // unheld, the rest is held as the samples are.
      const Complex f = ComplexMultiply(HoldFactor(x, point.u, n), point.u);
      // At angle 0 the factor f is 1/N, so the held and direct parts add up to t/N whatever the
      // size of direct.
      Complex r = ComplexMultiply({t.re - direct, t.im}, f);
      r.re += direct / n;
      return r;
    }
  }
  return t;
}

// Leaves u, z, A and D in the point for the deviation step. The numerator is a polynomial in u and
// the denominator in z = u^N, so degrees are compared after multiplying by N: with N = 2,
// denominator degree 3 matches numerator degree 6.
Complex NetworkValue(const NetworkFunction& fn, FrequencyPoint& point) {
  SetPointAngle(point, fn.phaseCount);
  const int n = point.phaseCount;
  const ComposedNumerator& g = fn.numerator;
  const int degree = std::clamp<int>(g.degree, 0, static_cast<int>(g.g.size()) - 1);
  point.A = Horner(g.g.data(), degree, point.u);
  point.D = DenominatorValue(fn.denominator, point.z);
  const Complex t = ComplexQuotient(point.A, point.D);
  // The part of the numerator of the denominator's degree is the immediate response.
  const Extended b = fn.denominator.degree * n == degree ? g.g[degree] : 0;
  return GuardZeroResponse(SampledResponse(t, b, point, fn.samplingMode));
}

Extended ReducedPhaseStep(Extended d) {
  // An infinite step would never leave the loops below. They remove half turns, not only full
  // ones, so 175 becomes -5 and the 180 degree jump of a sign change counts as 0.
  if (!std::isfinite(d)) return d;
  while (d > 170) d -= 180;
  while (d < -170) d += 180;
  return d;
}

// Each result is rounded to double, and SweepRefusal tests the grid with this same rounding.
double FrequencyGrid::Next(double f) const {
  return static_cast<double>(logarithmic ? f * factor : f + step);
}

FrequencyGrid GridOf(const SweepParameters& s) {
  FrequencyGrid grid;
  const int segments = std::max(1, s.segments);
  grid.logarithmic = s.scale == FrequencyScale::Log;
  // From 100 to 10000 in 2 segments the factor is 10, giving 100, 1000 and 10000.
  if (grid.logarithmic)
    grid.factor = Power(s.maximumFrequency / s.minimumFrequency, 1.0L / segments);
  else
    grid.step = (s.maximumFrequency - s.minimumFrequency) / segments;
  return grid;
}

SweepContext MakeSweepContext(const SweepParameters& s, double* frequencies) {
  SweepContext c;
  c.parameters = s;
  c.grid = GridOf(s);
  // The array is borrowed, so it must outlive the context and hold every point index swept.
  c.frequencies = frequencies;
  c.f = static_cast<double>(s.minimumFrequency);
  return c;
}

void EvaluateFrequencyPoint(SweepContext& c, const SweptCurve& curve, bool withDeviations,
                            bool listOnly) {
  const int i = c.i;
  // List-only mode evaluates the point regardless of lastComputed, but stores no curve values and
  // draws nothing.
  if (i > c.lastComputed || listOnly) {
    FrequencyPoint& p = c.point;
    p.index = i;
    p.frequency = c.f;
    p.theta = AngleOf(c.f, c.parameters);
    const Complex t = NetworkValue(*curve.function, p);
    if (!listOnly) {
      const GainPhase gp = GainAndPhase(t.re, t.im);
      // At D = 0 the quotient guard makes T vanish: the gain would read about -220 dB
      // where it is in truth unbounded. The phase keeps its guarded value.
      const bool pole = p.D.re == 0 && p.D.im == 0 && (p.A.re != 0 || p.A.im != 0);
      curve.gain[i] = pole ? kUnboundedGain : static_cast<double>(gp.gain);
      curve.phase[i] = static_cast<double>(gp.phase);
      if (i == 0) {
        curve.delay[0] = 0;
      } else {
        const Extended d =
            ReducedPhaseStep(static_cast<Extended>(curve.phase[i - 1]) - curve.phase[i]);
        // Delay is the phase drop in radians over the step in angular frequency: from -10 to -46
        // degrees across 100 Hz gives 0.628 / 100 / 2π = 0.001 s.
        Extended delay = kDegree * d / (static_cast<Extended>(c.f) - c.frequencies[i - 1]);
        if (c.parameters.unit == FrequencyUnit::Hertz) delay /= kTwoPi;
        curve.delay[i] = static_cast<double>(delay);
      }
      c.frequencies[i] = c.f;
    }
    // Must run before another curve is evaluated, since that overwrites the shared point.
    if (withDeviations) {
      if (c.deviationStep != nullptr) {
        c.deviationStep->Evaluate(p, listOnly);
      } else if (!listOnly && c.deviationGain != nullptr && c.deviationPhase != nullptr) {
        c.deviationGain[i] = 0;
        c.deviationPhase[i] = 0;
      }
    }
  }
  // A segment needs a previous point, so drawing starts at index 1. Points skipped above still
  // reach it.
  if (listOnly || i == 0 || c.drawing == nullptr) return;
  c.drawing->DrawSegments(i, curve);
  if (withDeviations) c.drawing->DrawDeviationBands(i);
}

void RunFrequencySweep(SweepContext& c, const std::vector<SweptCurve>& references,
                       const SweptCurve& current, bool withDeviations,
                       FrequencyResponseState& state, const Progress& progress) {
  // Stays fixed during the loop so that every curve at an index makes the same decision. Point 0
  // is computed only if this is negative.
  c.lastComputed = state.lastComputed;
  // The upper limit keeps the index within the 601-element curve arrays.
  const int segments = std::clamp(c.parameters.segments, 1, kCurvePoints - 1);
  c.f = static_cast<double>(c.parameters.minimumFrequency);
  c.i = 0;
  for (;;) {
    for (const SweptCurve& reference : references)
      EvaluateFrequencyPoint(c, reference, false, false);
    EvaluateFrequencyPoint(c, current, withDeviations, false);
    if (progress.KeyWaiting()) {
      // The key is checked after all curves at this index are done, so the point is complete. The
      // maximum matters when the key comes while earlier points are only being redrawn.
      state.lastComputed = std::max(state.lastComputed, c.i);
      break;
    }
    c.f = c.grid.Next(c.f);
    if (++c.i > segments) {
      c.i = segments;
      state.lastComputed = segments;
      break;
    }
  }
  state.lastIndex = c.i;
  c.lastComputed = state.lastComputed;
}

}  // namespace zolk
