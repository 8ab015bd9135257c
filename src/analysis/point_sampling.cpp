#include "analysis/point_sampling.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "common/number_text.h"
#include "analysis/phase_equations.h"
#include "analysis/polynomial_transform.h"
#include "common/stored_real.h"
#include "common/errors.h"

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

void SamplePoint(const SamplingPlan& plan, int q, ComplexSystem& system,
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
}

void SampleAllPoints(const SamplingPlan& plan, std::vector<ComplexSystem>& systems,
                     AnalysisResults& results, MessageSink& log) {
  const int count = plan.points / 2 + 1;
  auto mark = [&](int q) { log.AppendText(std::to_string(plan.points / 2 - q) + " "); };
  const int workers = std::min<int>(static_cast<int>(systems.size()), count);
  if (workers <= 1) {
    std::vector<short> order;
    for (int q = 0; q < count; ++q) {
      mark(q);
      SamplePoint(plan, q, systems.front(), order, results);
    }
    return;
  }

  // Workers take the points in increasing q; the calling thread writes the marks in q
  // order and waits for each point before the next mark, so the log reads as with one
  // thread and the first failing point in q order is the error that is reported.
  std::vector<std::exception_ptr> errors(static_cast<std::size_t>(count));
  std::vector<char> done(static_cast<std::size_t>(count), 0);
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<int> next{0};
  std::atomic<int> firstFailure{count};

  auto work = [&](int w) {
    std::vector<short> order;
    for (;;) {
      const int q = next.fetch_add(1);
      if (q >= count) return;
      // Points after a failed one are never reported; no need to solve them.
      if (q < firstFailure.load()) {
        try {
          SamplePoint(plan, q, systems[static_cast<std::size_t>(w)], order, results);
        } catch (...) {
          errors[static_cast<std::size_t>(q)] = std::current_exception();
          int seen = firstFailure.load();
          while (q < seen && !firstFailure.compare_exchange_weak(seen, q)) {
          }
        }
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        done[static_cast<std::size_t>(q)] = 1;
      }
      finished.notify_all();
    }
  };

  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(workers));
  struct Joiner {
    std::vector<std::thread>& threads;
    std::atomic<int>& next;
    int count;
    ~Joiner() {
      next.store(count);  // stop taking points
      for (auto& t : threads) t.join();
    }
  } joiner{threads, next, count};
  for (int w = 0; w < workers; ++w) threads.emplace_back(work, w);

  for (int q = 0; q < count; ++q) {
    mark(q);
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [&] { return done[static_cast<std::size_t>(q)] != 0; });
    if (errors[static_cast<std::size_t>(q)]) {
      std::exception_ptr error = errors[static_cast<std::size_t>(q)];
      lock.unlock();
      std::rethrow_exception(error);
    }
  }
}

}  // namespace zolk
