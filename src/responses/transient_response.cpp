#include "responses/transient_response.h"

#include <algorithm>

#include "common/stored_real.h"

namespace zolk {

namespace {

// The histories of inputs and outputs: the recursion reaches back at most dD·N <= 496
// steps, so rings of 600 samples always hold what it needs.
constexpr int kRing = 600;
constexpr int kLastPoint = kCurvePoints - 1;
constexpr int kMaxSegments = 600;
constexpr int kMaxFirstStep = 32767;  // the field holds a 16-bit integer

InputSettings SettingsOf(const TransientParameters& p, int phaseCount) {
  InputSettings s;
  s.kind = p.input;
  s.amplitude = p.amplitude;
  s.sinFrequency = p.sinFrequency;
  s.sinPhase = p.sinPhase;
  s.file = p.inputFile;
  s.phaseCount = phaseCount;
  return s;
}

int PhaseCountOf(const Circuit& circuit) { return std::max<int>(1, circuit.phaseCount); }

// The last index the curve arrays can take (600 when they have their full size).
int LastStorable(const CurveArrays& c) {
  const std::size_t n = std::min({c.TimePoints.size(), c.InputCurve.size(), c.OutputCurve.size(),
                                  static_cast<std::size_t>(kCurvePoints)});
  return static_cast<int>(n) - 1;
}

}  // namespace

int PointsPerStep(SamplingMode mode, int segmentsPerPhase) {
  switch (mode) {
    case SamplingMode::SampleHold: return 2;
    case SamplingMode::Impulse: return 3;
    case SamplingMode::None: break;
  }
  return segmentsPerPhase + 1;
}

bool LimitPhaseSteps(TransientParameters& p) {
  const TransientParameters before = p;
  // Program code (a batch file) writes the fields without their limits.
  p.segmentsPerPhase = std::clamp(p.segmentsPerPhase, 1, kMaxSegments);
  const int largest = kCurvePoints / PointsPerStep(p.samplingMode, p.segmentsPerPhase) - 1;
  if (p.phaseSteps > largest) p.phaseSteps = largest;
  if (p.phaseSteps < 1) p.phaseSteps = 1;
  p.firstPhaseStep = std::clamp(p.firstPhaseStep, 0, kMaxFirstStep);
  return p.segmentsPerPhase != before.segmentsPerPhase || p.phaseSteps != before.phaseSteps ||
         p.firstPhaseStep != before.firstPhaseStep;
}

TransientRun::TransientRun(const TransientParameters& parameters, const Circuit& circuit,
                           const AnalysisResults& results)
    : parameters_(parameters),
      phaseCount_(PhaseCountOf(circuit)),
      signal_(SettingsOf(parameters, PhaseCountOf(circuit))) {
  LimitPhaseSteps(parameters_);
  pointsPerStep_ = zolk::PointsPerStep(parameters_.samplingMode, parameters_.segmentsPerPhase);
  refusal_ = Check(circuit);
  if (!refusal_.empty()) return;
  dt_ = 1 / (phaseCount_ * parameters_.samplingFrequency);
  BuildRecursion(circuit, results);
  // A bad line of the input file refuses the whole run before anything is drawn, exactly
  // when reading the file for every sample would have reached it.
  if (!signal_.Reaches(LatestInputTime())) refusal_ = signal_.Error();
}

std::string TransientRun::Check(const Circuit& circuit) const {
  if (parameters_.samplingMode == SamplingMode::None && parameters_.input == TransientInput::Noise)
    return "* Transients with noise input and no sampling cannot be plotted";
  if (!(parameters_.samplingFrequency > 0)) return "* Transients need a sampling frequency above 0";
  return NumeratorRefusal(parameters_.numerator, circuit);
}

void TransientRun::BuildRecursion(const Circuit& circuit, const AnalysisResults& results) {
  const int n = phaseCount_;
  const Polynomial& d = results.denominator;
  const int dD = d.degree;
  const int dN = dD * n;
  denominator_.clear();
  for (int i = 0; i < dD && i < static_cast<int>(d.coefficients.size()); ++i) {
    const int offset = i * n - dN;
    if (-offset < kRing) denominator_.push_back({offset, d.coefficients[static_cast<std::size_t>(i)]});
  }

  const NumeratorSelection& s = parameters_.numerator;
  const bool adjoint = s.network == Network::Adjoint;
  const NodeMap& map = adjoint ? circuit.CurrentMap : circuit.VoltageMap;
  const auto& table = adjoint ? results.AdjointNumerators : results.NormalNumerators;
  const PhaseRange range = SelectedPhases(s, n);
  phases_.assign(static_cast<std::size_t>(n), PhaseRecursion{});
  for (int p = 1; p <= n && p <= kMaxPhases; ++p) {
    PhaseRecursion& r = phases_[static_cast<std::size_t>(p - 1)];
    const int e = map[static_cast<std::size_t>(p)][static_cast<std::size_t>(s.outputNode)];
    if (e <= 0 || e >= static_cast<int>(table.size())) continue;
    if (s.type == NumeratorType::Partial && p != s.outputPhase) continue;
    r.active = true;
    const auto& row = table[static_cast<std::size_t>(e)];
    for (int j = range.firstInput; j <= range.lastInput && j < static_cast<int>(row.size()); ++j) {
      const Polynomial& c = row[static_cast<std::size_t>(j)];
      for (int i = 0; i <= c.degree && i < static_cast<int>(c.coefficients.size()); ++i) {
        const double coefficient = c.coefficients[static_cast<std::size_t>(i)];
        const int offset = i * n - dN + c.shift;
        // A later sample is not known yet; a causal network has none.
        if (coefficient == 0 || offset > 0 || -offset >= kRing) continue;
        r.input.push_back({offset, coefficient});
        // The sample of the step itself: in mode "none" the output follows the input
        // through this direct path within the step. Only the selected input phases
        // have one, so a partial numerator from another phase stays flat.
        if (offset == 0) r.direct += coefficient;
      }
    }
  }
}

Extended TransientRun::LatestInputTime() const {
  const bool none = parameters_.samplingMode == SamplingMode::None;
  const long steps = static_cast<long>(parameters_.firstPhaseStep) + parameters_.phaseSteps;
  // The times as the run computes them: t accumulates Δt, the points of mode "none"
  // lie at (k + τ)·Δt up to τ = 1.
  Extended t = 0, latest = 0;
  for (long k = 0; k < steps; ++k) {
    latest = std::max(latest, none ? t + dt_ : t);
    if (none) latest = std::max(latest, (k + 1) * dt_);
    t = t + dt_;
  }
  return latest;
}

void TransientRun::Input(Extended t, long k, Extended& value) {
  // Reaches() has read the file as far as the run goes, so no sample fails here (a
  // failing one would give 0).
  signal_.Value(t, k, value);
}

Extended TransientRun::Output(long k, int ring, const std::vector<double>& xh,
                              const std::vector<double>& yh) const {
  const PhaseRecursion& r = phases_[static_cast<std::size_t>(k % phaseCount_)];
  if (!r.active) return 0;
  // The sample k + offset of a history ring; terms reaching before time 0 are left out.
  auto at = [ring](const std::vector<double>& history, int offset) {
    const int q = ring + offset;
    return static_cast<Extended>(history[static_cast<std::size_t>(q < 0 ? q + kRing : q)]);
  };
  Extended y = 0;
  for (const Term& term : r.input)
    if (k + term.offset >= 0) y += term.coefficient * at(xh, term.offset);
  for (const Term& term : denominator_)
    if (k + term.offset >= 0) y -= term.coefficient * at(yh, term.offset);
  return y;
}

// The points of one step before they are stored: at most "Segments/phase" + 1.
struct TransientRun::StepPoints {
  std::vector<Extended> time, input, output;
  void Clear() {
    time.clear();
    input.clear();
    output.clear();
  }
  void Add(Extended t, Extended x, Extended y) {
    time.push_back(t);
    input.push_back(x);
    output.push_back(y);
  }
  // Every value can be kept as an 8-byte real (an unstable network outgrows them).
  bool Fit() const {
    for (std::size_t i = 0; i < time.size(); ++i)
      if (!FitsStoredReal(time[i]) || !FitsStoredReal(input[i]) || !FitsStoredReal(output[i]))
        return false;
    return true;
  }
};

namespace {

std::string OverflowMessage(long k, const char* what) {
  return "* Transient stopped at phase step " + std::to_string(k) + ": the " + what + " overflows";
}

}  // namespace

bool TransientRun::StepPointsOf(long k, Extended t, Extended y, Extended held, int room,
                                StepPoints& points) {
  switch (parameters_.samplingMode) {
    case SamplingMode::SampleHold:
      // The held output: a staircase.
      if (room < 2) return false;
      points.Add(t, held, y);
      points.Add(t + dt_, held, y);
      return true;
    case SamplingMode::Impulse:
      // A spike at t, zero until the next step.
      if (room < 3) return false;
      points.Add(t, held, y);
      points.Add(t, held, 0);
      points.Add(t + dt_, held, 0);
      return true;
    case SamplingMode::None: {
      // Within the step the output follows the input through the direct path and
      // reaches y at its end.
      const int segments = parameters_.segmentsPerPhase;
      if (room < segments + 1) return false;
      const Extended b = phases_[static_cast<std::size_t>(k % phaseCount_)].direct;
      for (int r = 0; r <= segments; ++r) {
        const Extended tau = static_cast<Extended>(r) / segments;
        const Extended time = (k + tau) * dt_;
        Extended u = 0;
        Input(time, k, u);
        points.Add(time, u, (u - held) * b + y);
      }
      return true;
    }
  }
  return false;
}

bool TransientRun::Simulate(CurveArrays& curves, TransientState& state, const Progress& progress,
                            const TransientStepDrawn& drawn) {
  const TransientParameters& p = parameters_;
  const SamplingMode mode = p.samplingMode;
  const int last = std::min(LastStorable(curves), kLastPoint);
  std::vector<double> xh(kRing, 0.0), yh(kRing, 0.0);
  halt_.clear();
  StepPoints points;  // one buffer for every step: no allocation per step
  state.lastStored = -1;
  bool completed = true;
  Extended t = 0;
  long k = 0;
  for (long m = -p.firstPhaseStep; m < p.phaseSteps; ++m) {
    const int ring = static_cast<int>(k % kRing);
    Extended x = 0;
    Input(mode == SamplingMode::None ? t + dt_ : t, k, x);
    // The run ends at the first sample that would not be finite: the histories and the
    // stored points are 8-byte reals, and an overflowing one would poison all after it.
    if (!FitsStoredReal(x)) {
      halt_ = OverflowMessage(k, "input");
      break;
    }
    xh[static_cast<std::size_t>(ring)] = static_cast<double>(x);
    const Extended y = Output(k, ring, xh, yh);
    if (!FitsStoredReal(y)) {
      halt_ = OverflowMessage(k, "output");
      break;
    }
    yh[static_cast<std::size_t>(ring)] = static_cast<double>(y);

    if (m >= 0) {
      points.Clear();
      if (StepPointsOf(k, t, y, xh[static_cast<std::size_t>(ring)], last - state.lastStored, points)) {
        if (!points.Fit()) {
          halt_ = OverflowMessage(k, "output");
          break;
        }
        const int first = state.lastStored + 1;
        for (std::size_t i = 0; i < points.time.size(); ++i) {
          const auto n = static_cast<std::size_t>(++state.lastStored);
          curves.TimePoints[n] = static_cast<double>(points.time[i]);
          curves.InputCurve[n] = static_cast<double>(points.input[i]);
          curves.OutputCurve[n] = static_cast<double>(points.output[i]);
        }
        if (drawn) drawn(first, state.lastStored);
      }
    }
    if (progress.KeyWaiting()) {
      completed = false;
      break;
    }
    t = t + dt_;
    ++k;
  }
  return completed;
}

bool SimulateTransient(const TransientParameters& parameters, const Circuit& circuit,
                       const AnalysisResults& results, CurveArrays& curves,
                       TransientState& state, MessageSink& log, const Progress& progress,
                       const TransientStepDrawn& drawn) {
  TransientRun run(parameters, circuit, results);
  if (!run.Notice().empty()) log.WriteMessage(run.Notice());
  if (!run.Refusal().empty()) {
    log.WriteMessage(run.Refusal());
    return false;
  }
  run.Simulate(curves, state, progress, drawn);
  if (!run.Halt().empty()) log.WriteMessage(run.Halt());
  return true;
}

}  // namespace zolk
