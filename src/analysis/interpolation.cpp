#include "analysis/interpolation.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <string>
#include <thread>
#include <vector>

#include "common/number_text.h"
#include "analysis/point_sampling.h"
#include "analysis/polynomial_transform.h"
#include "analysis/system_solver.h"
#include "common/errors.h"

namespace zolk {

namespace {

constexpr int kMaxPoints = 32;

class PolynomialStorage {
public:
  PolynomialStorage(AnalysisResults& results, MemoryBudget& memory)
      : results_(results), memory_(memory) {}

  // One heap block, taken only while the largest free block is strictly larger.
  void Take(std::size_t bytes) {
    if (!(memory_.LargestFreeBlock() > bytes && memory_.Take(bytes))) {
      FatalError("Not enough memory for the polynomials");
    }
    results_.bytesTaken += bytes;
  }

  void Arrays(Polynomial& p, int points) {
    const std::size_t size = static_cast<std::size_t>(points) + 1;
    Take(size * sizeof(double));
    p.coefficients.assign(size, 0.0);
    Take(size * sizeof(double));
    p.imaginary.assign(size, 0.0);
  }

  void Records(std::vector<Polynomial>& records, int phases) {
    Take(static_cast<std::size_t>(phases) * sizeof(Polynomial));
    records.assign(static_cast<std::size_t>(phases) + 1, Polynomial{});
  }

private:
  AnalysisResults& results_;
  MemoryBudget& memory_;
};

void AllocateResults(const Circuit& circuit, int points, AnalysisResults& results,
                     MemoryBudget& memory) {
  const int n = circuit.equationCount;
  const int phases = circuit.phaseCount;
  results.equationCount = static_cast<short>(n);
  results.phaseCount = static_cast<short>(phases);
  results.NormalNumerators.resize(static_cast<std::size_t>(n) + 1);
  results.AdjointNumerators.resize(static_cast<std::size_t>(n) + 1);
  PolynomialStorage storage(results, memory);
  storage.Arrays(results.denominator, points);
  for (int v = 1; v <= n; ++v) {
    auto& normal = results.NormalNumerators[static_cast<std::size_t>(v)];
    auto& adjoint = results.AdjointNumerators[static_cast<std::size_t>(v)];
    storage.Records(normal, phases);
    storage.Records(adjoint, phases);
    for (int j = 1; j <= phases; ++j) {
      storage.Arrays(normal[static_cast<std::size_t>(j)], points);
      storage.Arrays(adjoint[static_cast<std::size_t>(j)], points);
    }
  }
}

void SetShifts(const SamplingPlan& plan, int phases, AnalysisResults& results) {
  for (int v = 1; v < static_cast<int>(results.NormalNumerators.size()); ++v) {
    const auto vi = static_cast<std::size_t>(v);
    for (int j = 1; j <= phases; ++j) {
      const auto ji = static_cast<std::size_t>(j);
      results.NormalNumerators[vi][ji].shift = static_cast<short>(plan.NormalShift(v, j));
      results.AdjointNumerators[vi][ji].shift = static_cast<short>(plan.AdjointShift(v, j));
    }
  }
}

int WorkerCount(int requested, int points) {
  int workers = requested > 0 ? requested : AvailableCores();
  const int count = points / 2 + 1;
  return workers < count ? workers : count;
}

void SampleNetwork(const Circuit& circuit, const AnalysisParameters& parameters,
                   AnalysisResults& results, MessageSink& log, MemoryBudget& memory) {
  const int points = InterpolationPointsFor(parameters.estimatedOrder);
  log.WriteMessage("Interpolation degree (in z): " + std::to_string(points));
  if (points > kMaxPoints) FatalError("The maximum degree is " + std::to_string(kMaxPoints - 1));

  FreeResults(results, memory);
  results.interpolationPoints = points;
  int log2Points = 0;
  while ((1 << log2Points) < points) ++log2Points;
  results.log2Points = log2Points;
  AllocateResults(circuit, points, results, memory);
  log.WriteMessage("Allocated " + std::to_string(results.bytesTaken) + " bytes (polynomials)");

  const int n = circuit.equationCount;
  const int phases = circuit.phaseCount;
  std::vector<ComplexSystem> systems(1);
  if (!AllocateSystem(systems.front(), n, phases, memory)) {
    FatalError("Not enough memory for the system of equations");
  }
  log.WriteMessage("Allocated " + std::to_string(systems.front().bytesTaken) +
                   " bytes (equations)");
  // Further workers only where the budget has room for their own system.
  const int workers = WorkerCount(parameters.threads, points);
  while (static_cast<int>(systems.size()) < workers) {
    ComplexSystem extra;
    if (!AllocateSystem(extra, n, phases, memory)) break;
    systems.push_back(std::move(extra));
  }

  const SamplingPlan plan = MakeSamplingPlan(circuit, points, parameters.radius,
                                             parameters.minimum, parameters.sensitivityNode);
  SetShifts(plan, phases, results);
  log.AppendText("Analyzing...");
  SampleAllPoints(plan, systems, results, log);
  log.WriteMessage("");
}

struct Interpolator {
  TransformTable table;
  std::vector<Extended> radiusPowers;
  CleaningParameters cleaning;
};

void InterpolateNetwork(std::vector<std::vector<Polynomial>>& numerators, const char* name,
                        int phases, const AnalysisResults& results,
                        const Interpolator& interpolator, MessageSink& log) {
  const int n = static_cast<int>(numerators.size()) - 1;
  log.AppendText("Interpolating the " + std::to_string(n * phases) + " numerators of the " +
                 name + " network");
  double normaliser = results.normaliser;
  for (int v = 1; v <= n; ++v) {
    for (int j = 1; j <= phases; ++j) {
      Polynomial& p = numerators[static_cast<std::size_t>(v)][static_cast<std::size_t>(j)];
      log.AppendText(".");
      TransformSamples(p, interpolator.table);
      CleanPolynomial(p, false, interpolator.radiusPowers, interpolator.cleaning, normaliser);
    }
  }
  log.WriteMessage("");
}

void InterpolateAll(const AnalysisParameters& parameters, AnalysisResults& results,
                    MessageSink& log) {
  const int points = results.interpolationPoints;
  const Interpolator interpolator{MakeTransformTable(points, results.log2Points),
                                  RadiusPowers(parameters.radius, points),
                                  {parameters.radius, parameters.dispersion, parameters.minimum}};
  log.WriteMessage("Interpolating the denominator");
  TransformSamples(results.denominator, interpolator.table);
  CleanPolynomial(results.denominator, true, interpolator.radiusPowers, interpolator.cleaning,
                  results.normaliser);
  log.WriteMessage("Condition number: " + RealText(results.normaliser, 10, -1));
  InterpolateNetwork(results.NormalNumerators, "normal", results.phaseCount, results,
                     interpolator, log);
  InterpolateNetwork(results.AdjointNumerators, "adjoint", results.phaseCount, results,
                     interpolator, log);
}

}  // namespace

int AvailableCores() {
#ifdef __linux__
  // The cores this process may run on (taskset, containers), not all the machine has.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
#endif
  const int count = static_cast<int>(std::thread::hardware_concurrency());
  return count > 0 ? count : 1;
}

int InterpolationPointsFor(int estimatedOrder) {
  int points = 1;
  // Past 2^16 the answer is refused anyway; stop before the doubling could overflow.
  while (points <= estimatedOrder && points < (1 << 16)) points *= 2;
  return points;
}

bool AnalyseNetwork(const Circuit& circuit, const AnalysisParameters& parameters,
                    AnalysisResults& results, MessageSink& log, MemoryBudget& memory) {
  if (circuit.equationCount < 1) {
    log.WriteMessage("* No equations to analyze");
    return false;
  }
  // The cleaning takes the logarithm of the radius.
  if (!(parameters.radius > 0)) {
    log.WriteMessage("* Interpolation circle radius must be positive");
    return false;
  }
  if (parameters.sensitivityNode < 0 || parameters.sensitivityNode > circuit.variableCount) {
    log.WriteMessage("* Invalid output node for sensitivity");
    return false;
  }
  SampleNetwork(circuit, parameters, results, log, memory);
  InterpolateAll(parameters, results, log);
  return true;
}

void FreeResults(AnalysisResults& results, MemoryBudget& memory) {
  memory.Give(results.bytesTaken);
  results = AnalysisResults{};
}

}  // namespace zolk
