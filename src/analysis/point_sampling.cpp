#include "analysis/point_sampling.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "common/number_text.h"
#include "analysis/phase_equations.h"
#include "analysis/polynomial_transform.h"
#include "common/stored_real.h"
#include "common/errors.h"
#include "analysis/worker_threads.h"

namespace zolk {

namespace {

// The sample and its conjugate on the other half of the circle; when both indices are
// the same the conjugate is the one kept.
void StoreSample(Polynomial& p, int q, int qc, Complex value) {
  p.coefficients[static_cast<std::size_t>(q)] = StoredReal(value.re);
  p.imaginary[static_cast<std::size_t>(q)] = StoredReal(value.im);
  p.coefficients[static_cast<std::size_t>(qc)] = StoredReal(value.re);
  p.imaginary[static_cast<std::size_t>(qc)] = StoredReal(-value.im);
}

// The binary exponent of the larger part of c (0 for 0): c / 2^e lies within 1..2.
int BinaryExponent(Complex c) {
  const Extended m = std::max(std::fabs(c.re), std::fabs(c.im));
  return m > 0 && std::isfinite(m) ? std::ilogb(m) : 0;
}

// z^e at the point of angle theta, with ρ^e as Power gives it.
Complex PowerOfZ(Extended radius, Extended theta, Extended e) {
  const Extended magnitude = Power(radius, e);
  return Complex{magnitude * std::cos(theta * e), magnitude * std::sin(theta * e)};
}

}  // namespace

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

int SamplePoint(const SamplingPlan& plan, int q, ComplexSystem& system,
                std::vector<short>& workingOrder, AnalysisResults& results) {
  const Circuit& c = *plan.circuit;
  const int phases = c.phaseCount;
  const int n = c.equationCount;
  const int points = plan.points;
  workingOrder.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) workingOrder[static_cast<std::size_t>(i)] = static_cast<short>(i);

  const Extended theta = kTwoPi * q / points;
  const double rootRadius = Power(plan.radius, 1 / static_cast<Extended>(phases));
  const Complex s{StoredReal(rootRadius * std::cos(theta / phases)),
                  StoredReal(rootRadius * std::sin(theta / phases))};
  AssembleSystem(c, s, plan.outputNode, system);
  if (!SolveSystem(system, workingOrder, plan.minimum)) FatalError("System determinant too small");

  // The determinant is a polynomial in s = z^(1/N) of degree up to chargeEquationCount;
  // z^(1-f) with f = frac(chargeEquationCount/N) makes its powers whole powers of z.
  Complex det = system.det;
  const Extended ratio = static_cast<Extended>(c.chargeEquationCount) / phases;
  const Extended f = ratio - std::trunc(ratio);
  if (f != 0) det = ComplexMultiply(det, PowerOfZ(plan.radius, theta, 1 - f));
  // A product of hundreds of pivots of 1e-12 (farads) or 1e3 lies beyond the 8-byte
  // range: the point's samples are kept divided by the power of two that brings its
  // determinant near 1, which is exact, and put on a common scale once every point is
  // known. The numerators below carry the same factor through det.
  const int exponent = BinaryExponent(det);
  det = {std::ldexp(det.re, -exponent), std::ldexp(det.im, -exponent)};
  const int qc = (points - q) % points;
  StoreSample(results.denominator, q, qc, det);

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
      Complex value = ComplexMultiply(x[ji], det);
      if (normalPhase != j) {
        value = ComplexMultiply(value, unshift[static_cast<std::size_t>(plan.NormalShift(v, j))]);
      }
      StoreSample(normal[ji], q, qc, value);

      value = ComplexMultiply(y[ji], det);
      if (adjointPhase != j) {
        value = ComplexMultiply(value, unshift[static_cast<std::size_t>(plan.AdjointShift(v, j))]);
      }
      // The adjoint excitation carries a factor s that only charge rows keep.
      if (!c.ChargeEquation[vi]) value = ComplexDivide(value, s);
      StoreSample(adjoint[ji], q, qc, value);
    }
  }
  return exponent;
}

void EqualiseSampleScales(const std::vector<int>& exponents, AnalysisResults& results) {
  // Determinants within 2^±600 keep their own scale, so such circuits store exactly the
  // values they always did; the numerators beside them have room up to the 8-byte limit.
  constexpr int kWithinRange = 600;
  int largest = 0;
  bool inside = true;
  for (std::size_t q = 0; q < exponents.size(); ++q) {
    largest = q == 0 ? exponents[q] : std::max(largest, exponents[q]);
    inside = inside && std::abs(exponents[q]) <= kWithinRange;
  }
  const int common = inside ? 0 : largest;
  results.sampleExponent = common;
  const int points = results.interpolationPoints;
  auto rescale = [&](Polynomial& p) {
    for (std::size_t q = 0; q < exponents.size(); ++q) {
      const int by = exponents[q] - common;
      if (by == 0) continue;
      const int index = static_cast<int>(q);
      const int conjugate = (points - index) % points;
      for (int i : {index, conjugate}) {
        const auto at = static_cast<std::size_t>(i);
        // Points far below the largest lose what lies below the 8-byte range: nothing
        // the interpolation could resolve beside the largest ones.
        p.coefficients[at] = StoredReal(std::ldexp(static_cast<Extended>(p.coefficients[at]), by));
        p.imaginary[at] = StoredReal(std::ldexp(static_cast<Extended>(p.imaginary[at]), by));
        if (conjugate == index) break;
      }
    }
  };
  rescale(results.denominator);
  for (auto* network : {&results.NormalNumerators, &results.AdjointNumerators}) {
    for (std::size_t v = 1; v < network->size(); ++v) {
      for (std::size_t j = 1; j < (*network)[v].size(); ++j) rescale((*network)[v][j]);
    }
  }
}

void SampleAllPoints(const SamplingPlan& plan, std::vector<ComplexSystem>& systems,
                     AnalysisResults& results, MessageSink& log, const Progress& progress) {
  const int count = plan.points / 2 + 1;
  auto mark = [&](int q) { log.AppendText(std::to_string(plan.points / 2 - q) + " "); };
  // Each point's scale, written by the thread that solves it before the point is settled.
  std::vector<int> exponents(static_cast<std::size_t>(count), 0);

  // Thread t (0 is this one) solves the points of block t, a run of neighbouring q: the
  // samples of a point and of the next share cache lines of every polynomial, so
  // threads that took alternate points would fight over them. This thread writes the
  // marks in q order and, at each, solves the point itself when it is of its block or
  // nobody else will, else waits for it; so the log reads as with one thread and the
  // first failing point in q order is the error that is reported. A worker that runs
  // out of memory gives the rest of its block back and stops.
  const int threads = std::max(1, std::min(static_cast<int>(systems.size()), count));
  auto blockStart = [&](int t) { return static_cast<int>(static_cast<long>(count) * t / threads); };
  enum State : char { Open, Done, Failed, GivenBack };
  std::vector<char> state(static_cast<std::size_t>(count), Open);
  std::vector<std::exception_ptr> errors(static_cast<std::size_t>(count));
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<bool> stop{false};
  std::atomic<int> firstFailure{count};
  ComplexSystem* system = systems.data();

  auto settle = [&](int q, State result) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      state[static_cast<std::size_t>(q)] = result;
    }
    finished.notify_all();
  };
  auto work = [&](int t) {
    std::vector<short> order;
    const int last = blockStart(t + 1);
    for (int q = blockStart(t); q < last; ++q) {
      // Points after a failed one are never reported; no need to solve them.
      if (stop.load() || q > firstFailure.load()) {
        settle(q, Done);
        continue;
      }
      try {
        exponents[static_cast<std::size_t>(q)] = SamplePoint(plan, q, system[t], order, results);
        settle(q, Done);
      } catch (const std::bad_alloc&) {
        for (int rest = q; rest < last; ++rest) settle(rest, GivenBack);
        return;
      } catch (...) {
        errors[static_cast<std::size_t>(q)] = std::current_exception();
        int seen = firstFailure.load();
        while (q < seen && !firstFailure.compare_exchange_weak(seen, q)) {
        }
        settle(q, Failed);
      }
    }
    // The storage of this worker's system goes back in its own thread, beside the work.
    ComplexSystem& own = system[t];
    own.work = EliminationWork{};
  };

  WorkerThreads workers;
  struct StopFirst {
    WorkerThreads& workers;
    std::atomic<bool>& stop;
    ~StopFirst() {
      stop.store(true);
      workers.Join();
    }
  } stopFirst{workers, stop};
  const int started = threads > 1 ? workers.Start(threads - 1, work) : 0;
  // The systems of workers that could not start go back at once.
  for (int t = started + 1; t < static_cast<int>(systems.size()); ++t) FreeSystem(system[t]);
  const int orphans = blockStart(started + 1);  // from here on nobody else solves

  std::vector<short> order;
  for (int q = 0; q < count; ++q) {
    mark(q);
    bool mine = q < blockStart(1) || q >= orphans;
    if (!mine) {
      std::unique_lock<std::mutex> lock(mutex);
      finished.wait(lock, [&] { return state[static_cast<std::size_t>(q)] != Open; });
      if (state[static_cast<std::size_t>(q)] == Failed) {
        std::exception_ptr error = errors[static_cast<std::size_t>(q)];
        lock.unlock();
        std::rethrow_exception(error);
      }
      mine = state[static_cast<std::size_t>(q)] == GivenBack;
    }
    if (mine) exponents[static_cast<std::size_t>(q)] = SamplePoint(plan, q, system[0], order, results);
    progress.Present();
  }
  EqualiseSampleScales(exponents, results);
}

}  // namespace zolk
