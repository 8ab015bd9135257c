// The frequency response of a network function: gain, phase and group delay over the
// sweep grid, computed point by point into the curve arrays, for the current curve and
// for every saved reference. No screen in here: the drawing of each new segment goes to
// a SweepDrawing the caller passes in (the window, or nothing in tests and reports).
#pragma once
#include <limits>
#include <string>
#include <vector>

#include "analysis/complex.h"
#include "analysis/network_function.h"
#include "common/choices.h"
#include "common/extended.h"
#include "common/progress.h"
#include "responses/frequency_point.h"

namespace zolk {

// Whether the curve is valid is the program's Stage::FrequencyResponse.
struct FrequencyResponseState {
  int lastComputed = -1;  // highest index whose values in the arrays are valid; -1 none
  int lastIndex = 0;      // the sweep's final index: the last point the cursor may reach
  // Decided by each plot: deviations are computed and drawn for this curve.
  bool deviationsEnabled = false;
  // The stored curve carries deviation curves (DevG, DevP).
  bool deviationCurvesPresent = false;
  // The network function of the current curve as the last plot composed it; a saved
  // reference copies it.
  NetworkFunction function;
};

// The sweep fields of the frequency-response and sampling forms.
struct SweepParameters {
  Extended minimumFrequency = 0.01L;  // fmin
  Extended maximumFrequency = 3;      // fmax
  FrequencyScale scale = FrequencyScale::Linear;
  FrequencyUnit unit = FrequencyUnit::RadPerSecond;
  int segments = 150;                 // S, 1..600
  Extended samplingFrequency = 1;     // fs, in Hz
};

// A logarithmic grid needs fmin and fmax of one sign: fmin·fmax <= 0 forces "linear".
bool NeedsLinearScale(const SweepParameters&);

// Empty when the sweep can run; otherwise the one "* " line that refuses it: a zero
// sampling frequency, a range end beyond the 8-byte range, or a range whose grid step
// does not move the frequency (fmin = fmax, a log ratio of 1).
std::string SweepRefusal(const SweepParameters&);

// a / b as a·conj(b) / |b|², guarded: when Re b or Im b is exactly 0 the direct form with
// |b|² replaced by 1e-20 when it is 0; otherwise the scaled form, which keeps the squares
// of large or small parts from overflowing.
Complex ComplexQuotient(Complex a, Complex b);

struct GainPhase {
  Extended gain = 0;   // dB
  Extended phase = 0;  // degrees, principal value in -180..180
};
// 180/π to ten digits, the program's factor from radians to degrees.
constexpr Extended kDegreesPerRadian = 57.29577951L;

// gain = 10/ln 10 · ln(re² + im²), phase = 180/π · arctan(im/re) moved into the left
// half-plane when re < 0. Not unwrapped.
GainPhase GainAndPhase(Extended re, Extended im);

// The gain stored where the denominator vanishes exactly on the unit circle (a pole on
// it, the SC integrator at f = 0) while the numerator does not: the gain is unbounded
// there, and plots, read-outs and reports say so instead of showing a guarded number.
constexpr double kUnboundedGain = std::numeric_limits<double>::infinity();
bool IsUnboundedGain(double gain);
// The gain in dB as RealText writes it, or "unbounded" right-aligned in the width.
std::string GainText(double gain, int width, int decimals);

// A response of exactly 0 (a zero on the unit circle) would leave the logarithm and the
// arctangent undefined: Im becomes 1e-11 where it is 0, and Re 1e-11·Im.
Complex GuardZeroResponse(Complex t);

// The angle ωT of z on the unit circle at frequency f: f / fs, times 2π for "Hertz".
Extended AngleOf(double f, const SweepParameters&);

// Fills N, u = e^(jθ/N) and z = e^(jθ) of a point whose angle θ is set.
void SetPointAngle(FrequencyPoint& point, int phaseCount);

// A response t (a ratio of z^(1/N)-polynomials at the point) in a sampling mode:
// "sample/hold" t·(1 − e^(−jx))/(jxN) with x = θ/N (1/N at x = 0); "impulse" t/N; "none"
// (t − b)·(that hold factor)·e^(jx) + b/N, where b, the immediate response (the value at
// z = ∞), reaches the output without being held. The point's angle must be set.
Complex SampledResponse(Complex t, Extended direct, const FrequencyPoint& point, SamplingMode mode);

// The value of the network function at the angle point.theta, with the factor of its
// sampling mode and the zero-response guard. Fills z, u, A and D of the point.
Complex NetworkValue(const NetworkFunction&, FrequencyPoint& point);

// The phase step between neighbouring points, brought into -170..170 by steps of 180:
// a jump of 180 at a zero on the unit circle counts as 0.
Extended ReducedPhaseStep(Extended d);

// The frequencies of the sweep: S + 1 points from fmin, each the previous one times the
// factor (log) or plus the step (linear), so the last equals fmax only up to rounding.
struct FrequencyGrid {
  bool logarithmic = false;
  Extended factor = 1;  // log: (fmax/fmin)^(1/S)
  Extended step = 0;    // linear: (fmax − fmin)/S
  double Next(double f) const;
};
FrequencyGrid GridOf(const SweepParameters&);

struct CurveColours {
  int gain = 15, phase = 14, delay = 11;
};

// One curve the sweep fills: its network function and its three arrays of kCurvePoints.
struct SweptCurve {
  const NetworkFunction* function = nullptr;
  double* gain = nullptr;
  double* phase = nullptr;
  double* delay = nullptr;
  CurveColours colours;
};

// Where the sweep draws: the segments from point i−1 to point i of a curve, and after
// those of the current curve its deviation bands.
class SweepDrawing {
public:
  virtual ~SweepDrawing() = default;
  virtual void DrawSegments(int i, const SweptCurve& curve) = 0;
  virtual void DrawDeviationBands(int i) = 0;
};

// The sweep in progress: the grid, the shared frequency array, the current index and
// frequency, and the values of the point just computed (kept for the deviation step).
struct SweepContext {
  SweepParameters parameters;
  FrequencyGrid grid;
  double* frequencies = nullptr;  // FrequencyPoints, shared by every curve
  // Deviations of the current curve: the step, and DevG/DevP, which are set to 0 at the
  // computed points when there is no step (nothing selected to deviate).
  DeviationStep* deviationStep = nullptr;
  double* deviationGain = nullptr;
  double* deviationPhase = nullptr;
  SweepDrawing* drawing = nullptr;  // nullptr: nothing is drawn
  int lastComputed = -1;            // points up to here are only redrawn
  int i = 0;                        // the current point index
  double f = 0;                     // its frequency, in the chosen unit
  FrequencyPoint point;
};

// The context of a sweep over `frequencies` (parameters already accepted by
// SweepRefusal, the scale already forced to linear where needed).
SweepContext MakeSweepContext(const SweepParameters&, double* frequencies);

// One point of one curve at the context's index and frequency. Computes it when the
// index lies beyond lastComputed or listOnly is set: stores gain, phase, delay and the
// frequency (not in listOnly mode), and runs the deviation step when withDeviations.
// Then, unless listOnly and for i > 0, draws the segments (and the deviation bands).
void EvaluateFrequencyPoint(SweepContext&, const SweptCurve&, bool withDeviations,
                            bool listOnly);

// The whole sweep: at every point each reference first, then the current curve. Starts
// over when lastComputed is −1 (the caller sets it so for a curve that is not valid),
// otherwise resumes after the last valid point and only redraws the points before. A
// waiting key stops it after the point in progress (the key is left for the event loop).
// Sets lastComputed and lastIndex (the final index); the curve is valid afterwards.
void RunFrequencySweep(SweepContext&, const std::vector<SweptCurve>& references,
                       const SweptCurve& current, bool withDeviations,
                       FrequencyResponseState&, const Progress&);

}  // namespace zolk
