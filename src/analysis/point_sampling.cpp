#include "analysis/point_sampling.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <string>

#include "common/number_text.h"
#include "analysis/phase_equations.h"
#include "analysis/polynomial_transform.h"
#include "common/stored_real.h"
#include "common/errors.h"
#include "analysis/sample_scale.h"
#include "analysis/worker_threads.h"

namespace zolk {

namespace {

// The sample and its conjugate on the other half of the circle, times `factor` (a power
// of two, so exact); when both indices are the same the conjugate is the one kept. A
// part beyond the 8-byte range is stored as 0 and sets `overflow`.
inline void StoreSample(Polynomial& p, int q, int qc, Complex value, Extended factor,
                        bool& overflow) {
  auto stored = [&overflow](Extended x) {
    if (std::isnan(x)) RunTimeError(InvalidNumericalOperation);
    const double d = static_cast<double>(x);
    if (std::isinf(d)) {
      overflow = true;
      return 0.0;
    }
    return d;
  };
  const double re = stored(value.re * factor);
  const double im = stored(value.im * factor);
  p.coefficients[static_cast<std::size_t>(q)] = re;
  p.imaginary[static_cast<std::size_t>(q)] = im;
  p.coefficients[static_cast<std::size_t>(qc)] = re;
  p.imaginary[static_cast<std::size_t>(qc)] = -im;
}

// z^e at the point of angle theta, with ρ^e as Power gives it.
Complex PowerOfZ(Extended radius, Extended theta, Extended e) {
  const Extended magnitude = Power(radius, e);
  return Complex{magnitude * std::cos(theta * e), magnitude * std::sin(theta * e)};
}

Extended Theta(const SamplingPlan& plan, int q) { return kTwoPi * q / plan.points; }

// The current point s = ρ^(1/N)·e^(jθ/N), kept as two 8-byte reals.
Complex PointOf(const SamplingPlan& plan, int q) {
  const int phases = plan.circuit->phaseCount;
  const Extended theta = Theta(plan, q);
  const double rootRadius = Power(plan.radius, 1 / static_cast<Extended>(phases));
  return Complex{StoredReal(rootRadius * std::cos(theta / phases)),
                 StoredReal(rootRadius * std::sin(theta / phases))};
}

// Which solutions of a point a piece of work takes: both, or one network's. Each half
// factors the point itself (the factorisation is a small part of the cost, and the same
// on every thread), so the halves of a point can go to different workers.
enum class Half { Both, Normal, Adjoint, None };

bool HasNormal(Half half) { return half == Half::Both || half == Half::Normal; }
bool HasAdjoint(Half half) { return half == Half::Both || half == Half::Adjoint; }

void SolvePoint(const SamplingPlan& plan, int q, Half half, ComplexSystem& system,
                std::vector<short>& workingOrder) {
  const int n = plan.circuit->equationCount;
  workingOrder.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) workingOrder[static_cast<std::size_t>(i)] = static_cast<short>(i);
  AssembleSystem(*plan.circuit, PointOf(plan, q), plan.outputNode, system);
  if (!FactorSystem(system, workingOrder, plan.minimum)) FatalError("System determinant too small");
  if (HasNormal(half)) SolveNormal(system);
  if (HasAdjoint(half)) SolveAdjoint(system);
}

// The samples of the solved point q that `half` has, unscaled: the determinant sample
// with the denominator (for either half), then each numerator sample with its record, as
// determinant(Polynomial&, Complex) and numerator(Polynomial&, Complex).
template <class Determinant, class Numerator>
void ForEachSample(const SamplingPlan& plan, int q, Half half, const ComplexSystem& system,
                   const std::vector<short>& workingOrder, AnalysisResults& results,
                   Determinant determinant, Numerator numerator) {
  const Circuit& c = *plan.circuit;
  const int phases = c.phaseCount;
  const int n = c.equationCount;
  const Extended theta = Theta(plan, q);
  const Complex s = PointOf(plan, q);

  // The determinant is a polynomial in s = z^(1/N) of degree up to chargeEquationCount;
  // z^(1-f) with f = frac(chargeEquationCount/N) makes its powers whole powers of z.
  Complex det = system.det;
  const Extended ratio = static_cast<Extended>(c.chargeEquationCount) / phases;
  const Extended f = ratio - std::trunc(ratio);
  if (f != 0) det = ComplexMultiply(det, PowerOfZ(plan.radius, theta, 1 - f));
  determinant(results.denominator, det);

  // z^(-shift/N) for every shift a numerator can have.
  std::vector<Complex> unshift(static_cast<std::size_t>(phases));
  for (int shift = 1; shift < phases; ++shift) {
    unshift[static_cast<std::size_t>(shift)] =
        PowerOfZ(plan.radius, theta, static_cast<Extended>(-shift) / phases);
  }

  // Cramer's rule: each solution times the determinant is a numerator.
  for (int v = 1; v <= n; ++v) {
    const auto vi = static_cast<std::size_t>(v);
    const int normalPhase = plan.normalPhase[vi];
    const int adjointPhase = plan.adjointPhase[vi];
    const Complex* x = system.X(v);
    const Complex* y = system.Y(workingOrder[vi]);
    auto& normal = results.NormalNumerators[vi];
    auto& adjoint = results.AdjointNumerators[vi];
    for (int j = 1; j <= phases; ++j) {
      const auto ji = static_cast<std::size_t>(j);
      if (HasNormal(half)) {
        Complex value = ComplexMultiply(x[ji], det);
        if (normalPhase != j) {
          value = ComplexMultiply(value, unshift[static_cast<std::size_t>(plan.NormalShift(v, j))]);
        }
        numerator(normal[ji], value);
      }
      if (!HasAdjoint(half)) continue;
      Complex value = ComplexMultiply(y[ji], det);
      if (adjointPhase != j) {
        value = ComplexMultiply(value, unshift[static_cast<std::size_t>(plan.AdjointShift(v, j))]);
      }
      // The adjoint excitation carries a factor s that only charge rows keep.
      if (!c.ChargeEquation[vi]) value = ComplexDivide(value, s);
      numerator(adjoint[ji], value);
    }
  }
}

// What the samples of some points were: their sizes before scaling, and whether one was
// beyond the 8-byte range as stored.
struct SampleTally {
  SampleRange range;
  bool overflow = false;

  void Add(const SampleTally& other) {
    range.Add(other.range);
    overflow = overflow || other.overflow;
  }
};

// Stores the samples of `half` of the solved point q times 2^-exponent; the
// denominator goes with the normal half.
SampleTally StorePoint(const SamplingPlan& plan, int q, Half half, const ComplexSystem& system,
                       const std::vector<short>& workingOrder, int exponent,
                       AnalysisResults& results) {
  SampleTally tally;
  const Extended factor = ScaleFactor(exponent);
  const int qc = (plan.points - q) % plan.points;
  ForEachSample(
      plan, q, half, system, workingOrder, results,
      [&](Polynomial& p, const Complex& det) {
        tally.range.AddDeterminant(det);
        if (HasNormal(half)) StoreSample(p, q, qc, det, factor, tally.overflow);
      },
      [&](Polynomial& p, const Complex& value) {
        tally.range.Add(value);
        StoreSample(p, q, qc, value, factor, tally.overflow);
      });
  return tally;
}

// The exponent the first point asks for: 0 when its samples are 8-byte reals as they
// are, else the one that brings its determinant nearest to 1 with every sample well in
// range (0 again when no single factor can). `preferred` gets the determinant's exponent.
int FirstPointExponent(const SamplingPlan& plan, const ComplexSystem& system,
                       const std::vector<short>& workingOrder, AnalysisResults& results,
                       int& preferred) {
  SampleRange range;
  ForEachSample(
      plan, 0, Half::Both, system, workingOrder, results,
      [&](Polynomial&, const Complex& det) {
        range.AddDeterminant(det);
        preferred = BinaryExponent(SampleRange::Size(det));
      },
      [&](Polynomial&, const Complex& value) { range.Add(value); });
  if (Representable(range, 0)) return 0;
  return FittingExponent(range, preferred, StorageMargin(plan.radius, plan.points)).value_or(0);
}

// The exponent of one pass over the points: fixed beforehand, or decided by point 0,
// which the other points wait for before they store anything.
class ExponentGate {
public:
  explicit ExponentGate(std::optional<int> fixed)
      : state_(fixed ? Decided : Open), exponent_(fixed.value_or(0)) {}

  bool Undecided() {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == Open;
  }
  void Decide(int exponent) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      exponent_ = exponent;
      state_ = Decided;
    }
    changed_.notify_all();
  }
  // The pass ends before point 0 decided: nobody waits any longer.
  void Abandon() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (state_ == Open) state_ = Abandoned;
    }
    changed_.notify_all();
  }
  // The exponent, once decided; none when the pass was abandoned.
  std::optional<int> Await() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return state_ != Open; });
    if (state_ == Abandoned) return std::nullopt;
    return exponent_;
  }

private:
  enum State { Open, Decided, Abandoned };
  std::mutex mutex_;
  std::condition_variable changed_;
  State state_;
  int exponent_;
};

struct PassOutcome {
  int exponent = 0;   // the samples were stored times 2^-exponent
  int preferred = 0;  // the binary exponent of the first point's determinant
  SampleTally tally;  // of every point
};

// One pass over q = 0..D/2 with the systems given, system t for worker t of the pool
// (0 is the calling thread), writing the countdown marks into `marks` unless it is null.
PassOutcome SamplePass(const SamplingPlan& plan, std::vector<ComplexSystem>& systems,
                       WorkerPool& pool, MemoryBudget& memory, AnalysisResults& results,
                       MessageSink* marks, const Progress& progress,
                       std::optional<int> fixedExponent) {
  // Each worker solves a run of neighbouring q: the samples of a point and of the next
  // share cache lines of every polynomial, so threads that took alternate points would
  // fight over them. Point 0, always the calling thread's first, decides the exponent;
  // the others solve meanwhile and wait for it only to store.
  const int workers = std::min(static_cast<int>(systems.size()), pool.Size());
  ExponentGate gate(fixedExponent);
  PassOutcome outcome;
  std::vector<SampleTally> tallies(static_cast<std::size_t>(workers));
  std::vector<std::vector<short>> orders(static_cast<std::size_t>(workers));

  // Split, point q is the pieces 2q and 2q + 1, its normal and its adjoint half; point 0
  // stays whole in piece 0, as it decides the exponent, and piece 1 is empty, so that
  // every piece but that one costs half a point.
  const bool split = plan.splitHalves;
  OrderedLoop loop;
  loop.count = PiecesOfWork(plan.points, split);
  auto pointOf = [&](int i) { return split ? i / 2 : i; };
  auto halfOf = [&](int i) {
    if (!split) return Half::Both;
    if (i < 2) return i == 0 ? Half::Both : Half::None;
    return i % 2 == 0 ? Half::Normal : Half::Adjoint;
  };
  loop.body = [&](int i, int t) {
    const int q = pointOf(i);
    const Half half = halfOf(i);
    if (half == Half::None) return;
    ComplexSystem& system = systems[static_cast<std::size_t>(t)];
    // A worker without room for a system gives its points back to the calling thread.
    if (system.memory == nullptr) {
      // The elimination's lists take about 128 bytes for each unknown and side.
      const int n = plan.circuit->equationCount, m = plan.circuit->phaseCount;
      if (t != 0) ReserveThreadHeap(std::min<std::size_t>(128u * n * (m + 1), 1u << 20));
      if (!AllocateSystem(system, n, m, memory)) throw std::bad_alloc();
    }
    std::vector<short>& order = orders[static_cast<std::size_t>(t)];
    SolvePoint(plan, q, half, system, order);
    std::optional<int> exponent;
    if (q == 0 && gate.Undecided()) {
      outcome.exponent = FirstPointExponent(plan, system, order, results, outcome.preferred);
      gate.Decide(outcome.exponent);
      exponent = outcome.exponent;
    } else {
      exponent = gate.Await();
    }
    // An abandoned pass is one whose samples nobody reads.
    if (exponent) {
      tallies[static_cast<std::size_t>(t)].Add(StorePoint(plan, q, half, system, order, *exponent, results));
    }
  };
  // A point's mark comes before its first piece, the screen after its last.
  loop.before = [&](int i) {
    if (marks != nullptr && (!split || i % 2 == 0)) {
      marks->AppendText(std::to_string(plan.points / 2 - pointOf(i)) + " ");
    }
  };
  loop.after = [&](int i) {
    if (!split || i % 2 == 1) progress.Present();
  };
  loop.abandon = [&] { gate.Abandon(); };
  RunOrdered(pool, workers, loop);
  for (const SampleTally& tally : tallies) outcome.tally.Add(tally);
  return outcome;
}

}  // namespace

int PiecesOfWork(int points, bool splitHalves) {
  const int count = points / 2 + 1;
  return splitHalves ? 2 * count : count;
}

bool SplitHalvesPays(int threads, int points) {
  const int count = points / 2 + 1;
  // In half points: the longest share of one thread, whole points against halves.
  auto longest = [threads](int pieces, int cost) {
    const int used = std::min(threads, pieces);
    return (pieces + used - 1) / used * cost;
  };
  // Each half factors the point again, and every further thread makes its own system
  // and heap before its first piece, at the cost of about half a point: measured on the
  // largest circuits, splitting pays only where it halves the longest share, that is
  // with a thread for each half.
  return 2 * longest(2 * count, 1) <= longest(count, 2);
}

SamplingPlan MakeSamplingPlan(const Circuit& circuit, int points, Extended radius,
                              Extended minimum, int outputNode) {
  SamplingPlan plan;
  plan.circuit = &circuit;
  plan.points = points;
  plan.radius = radius;
  plan.minimum = minimum;
  plan.outputNode = outputNode;
  const int n = circuit.equationCount;
  plan.normalPhase.assign(static_cast<std::size_t>(n) + 1, 0);
  plan.adjointPhase.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int v = 1; v <= n; ++v) {
    plan.normalPhase[static_cast<std::size_t>(v)] = circuit.PhaseOfIndex(circuit.VoltageMap, v);
    plan.adjointPhase[static_cast<std::size_t>(v)] = circuit.PhaseOfIndex(circuit.CurrentMap, v);
  }
  return plan;
}

int SampleAllPoints(const SamplingPlan& plan, std::vector<ComplexSystem>& systems,
                    WorkerPool& pool, MemoryBudget& memory, AnalysisResults& results,
                    MessageSink& log, const Progress& progress) {
  const PassOutcome first =
      SamplePass(plan, systems, pool, memory, results, &log, progress, std::nullopt);
  if (Representable(first.tally.range, first.exponent)) return first.exponent;

  // Some point lies beyond what the first one promised: sample again with an exponent
  // that fits every point, or unscaled when none does.
  const int exponent =
      FittingExponent(first.tally.range, first.preferred, StorageMargin(plan.radius, plan.points))
          .value_or(0);
  bool overflow = first.tally.overflow;
  if (exponent != first.exponent) {
    overflow =
        SamplePass(plan, systems, pool, memory, results, nullptr, progress, exponent).tally.overflow;
  }
  if (overflow) RunTimeError(FloatingOverflow);
  return exponent;
}

}  // namespace zolk
