#include "analysis/interpolation.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "common/number_text.h"
#include "analysis/network_function.h"
#include "analysis/point_sampling.h"
#include "analysis/polynomial_transform.h"
#include "analysis/system_solver.h"
#include "analysis/worker_threads.h"
#include "common/errors.h"
#include "common/heap_reuse.h"

namespace zolk {

namespace {

// The point count is a power of two, so an estimated order of 31 gives 32 points and passes, while
// 32 gives 64 and is refused.
constexpr int kMaxPoints = 32;

class PolynomialStorage {
public:
  PolynomialStorage(AnalysisResults& results, MemoryBudget& memory)
      : results_(results), memory_(memory) {}

  // Every block of the analysis at once, when the free memory exceeds their sum: each
  // block on its own would then be taken too (the last one's test is the strictest).
  // Otherwise they are taken one by one and the first refused ends the run.
  void TakeAllAtOnce(std::size_t bytes) {
    if (memory_.LargestFreeBlock() > bytes && memory_.Take(bytes)) {
      results_.bytesTaken += bytes;
      prepaid_ = true;
    }
  }

  // One heap block, taken only while the largest free block is strictly larger.
  void Take(std::size_t bytes) {
    if (prepaid_) return;
    if (!(memory_.LargestFreeBlock() > bytes && memory_.Take(bytes))) {
      FatalError("Not enough memory for the polynomials");
    }
    results_.bytesTaken += bytes;
  }

  // The heap block of every array at once: `arrays` of points + 1 values each.
  void Block(std::size_t arrays, int points) {
    if (!results_.sampleBlock.Allocate(arrays * (static_cast<std::size_t>(points) + 1))) {
      FatalError("Not enough memory for the polynomials");
    }
    next_ = results_.sampleBlock.data();
  }

  // Each array is accounted as the heap block it would be on its own.
  void Arrays(Polynomial& p, int points) {
    const std::size_t size = static_cast<std::size_t>(points) + 1;
    Take(size * sizeof(double));
    p.coefficients.Bind(next_, size);
    next_ += size;
    Take(size * sizeof(double));
    p.imaginary.Bind(next_, size);
    next_ += size;
  }

  // Index 0 is a filler so that phases count from 1; the charge covers the phases only.
  void Records(std::vector<Polynomial>& records, int phases) {
    Take(static_cast<std::size_t>(phases) * sizeof(Polynomial));
    records.assign(static_cast<std::size_t>(phases) + 1, Polynomial{});
  }

private:
  AnalysisResults& results_;
  MemoryBudget& memory_;
  double* next_ = nullptr;
  bool prepaid_ = false;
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
  const std::size_t arrays = 2 * (1 + 2 * static_cast<std::size_t>(n) * phases);
  const std::size_t records = 2 * static_cast<std::size_t>(n);
  storage.TakeAllAtOnce(arrays * (static_cast<std::size_t>(points) + 1) * sizeof(double) +
                        records * static_cast<std::size_t>(phases) * sizeof(Polynomial));
  storage.Block(arrays, points);
  storage.Arrays(results.denominator, points);
  // The records are `records` small blocks of phases + 1 polynomials each, written as
  // they are made; a block's own bookkeeping takes a few words more.
  constexpr std::size_t kBlockOverhead = 4 * sizeof(void*);
  PrepareHeapForWriting(records * ((static_cast<std::size_t>(phases) + 1) * sizeof(Polynomial) + kBlockOverhead));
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

// Needs the records made by AllocateResults. The shift is the offset in powers of z^(1/N) that
// ComposeNumerator later adds to each power.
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

// The result is at least 1, which SamplingThreads needs because it divides by it.
int ThreadsWanted(int requested) { return requested > 0 ? requested : AvailableCores(); }

// The threads worth having for D points of a system of n equations and m phases: none
// whose share of the work would cost less than starting and feeding it (a point costs
// about n·(m + 1) entries solved), and of those as many as do the pieces of work (whole
// or half points) in the fewest rounds.
int ThreadsForWork(int wanted, int n, int m, int points, long minimumWork) {
  const int count = points / 2 + 1;
  int threads = wanted;
  if (minimumWork > 0) {
    const long work = static_cast<long>(n) * (m + 1) * count;
    threads = static_cast<int>(std::clamp<long>(work / minimumWork, 1, wanted));
  }
  const int pieces = PiecesOfWork(points, SplitHalvesPays(threads, points));
  threads = std::min(threads, pieces);
  const int rounds = (pieces + threads - 1) / threads;
  return (pieces + rounds - 1) / rounds;
}

// Samples every point on the pool; returns the number of threads the interpolation may
// use: the whole pool, unless memory for the systems already fell short.
int SampleNetwork(const Circuit& circuit, const AnalysisParameters& parameters,
                  AnalysisResults& results, MessageSink& log, MemoryBudget& memory,
                  WorkerPool& pool, const Progress& progress) {
  const int points = results.interpolationPoints;
  const int phases = circuit.phaseCount;
  // The calling thread's system is fatal when it cannot be had; each worker makes its
  // own where the budget and the heap have room for it, in its own thread.
  std::vector<ComplexSystem> systems(static_cast<std::size_t>(pool.Size()));
  if (!AllocateSystem(systems.front(), circuit.equationCount, phases, memory)) {
    FatalError("Not enough memory for the system of equations");
  }
  log.WriteMessage("Allocated " + std::to_string(systems.front().bytesTaken) +
                   " bytes (equations)");
  SamplingPlan plan = MakeSamplingPlan(circuit, points, parameters.radius, parameters.minimum,
                                       parameters.sensitivityNode);
  plan.splitHalves = SplitHalvesPays(pool.Size(), points);
  SetShifts(plan, phases, results);
  log.AppendText("Analyzing...");
  results.sampleExponent = SampleAllPoints(plan, systems, pool, memory, results, log, progress);
  log.WriteMessage("");
  int made = 0;
  for (const ComplexSystem& system : systems) made += system.memory != nullptr ? 1 : 0;
  // Each system goes back in the thread that made it, all at once: thousands of small
  // blocks each, which the calling thread alone would give back one by one.
  pool.Run(pool.Size(), [&](int t) { FreeSystem(systems[static_cast<std::size_t>(t)]); });
  return made;
}

// The polynomials and the number of points, before anything is sampled.
int PrepareResults(const Circuit& circuit, const AnalysisParameters& parameters,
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
  return points;
}

// Built once for the denominator and then shared by the threads, which only read it.
struct Interpolator {
  TransformTable table;
  std::vector<Extended> radiusPowers;
  CleaningParameters cleaning;
};

// With 25 affected numerators in a network, 10 are named and one last line reports the other 15.
constexpr int kNoiseLinesPerNetwork = 10;

void WriteNoiseWarning(const std::string& label, AnalysisResults& results, MessageSink& log) {
  const std::string warning = "* Dispersion factor removed coefficients above the noise level of " +
                              label + "; a larger factor keeps them";
  log.WriteMessage(warning);
  results.cleaningWarnings.push_back(warning);
}

// The label of numerator [v][j] in the listings: N(node,j,p), ^ for the adjoint network,
// with the first node that stands for unknown (or row) v in its phase p.
std::string NumeratorLabelOf(const Circuit& circuit, bool adjoint, int v, int j) {
  // Uses the same map per network as PartialNumerator, so the label names a selection that leads
  // back to this numerator.
  const NodeMap& map = adjoint ? circuit.CurrentMap : circuit.VoltageMap;
  const int p = circuit.PhaseOfIndex(map, v);
  NumeratorSelection selection;
  selection.type = NumeratorType::Partial;
  selection.inputPhase = j;
  selection.outputPhase = p;
  selection.network = adjoint ? Network::Adjoint : Network::Normal;
  for (int node = 1; node <= circuit.variableCount; ++node) {
    // The phase test guards the map index. If no node matches, the selection keeps its default
    // output node.
    if (p >= 1 && map[static_cast<std::size_t>(p)][static_cast<std::size_t>(node)] == v) {
      selection.outputNode = node;
      break;
    }
  }
  return NumeratorLabel(selection, circuit);
}

// Transforms and cleans every numerator of both networks, on `threads` threads (the
// calling one among them), then writes their log lines in order: as with one thread, the
// error of the first failing numerator ends the run after the dots up to it.
void InterpolateNumerators(const Circuit& circuit, AnalysisResults& results,
                           const Interpolator& interpolator, WorkerPool& pool, int threads,
                           MessageSink& log) {
  const int n = static_cast<int>(results.NormalNumerators.size()) - 1;
  const int phases = results.phaseCount;
  const int perNetwork = n * phases;
  const int count = 2 * perNetwork;
  std::vector<char> removed(static_cast<std::size_t>(count), 0);
  std::vector<std::exception_ptr> errors(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  std::atomic<int> firstFailure{count};
  const double normaliser = results.normaliser;
  constexpr int kChunk = 64;

  auto work = [&](int) {
    for (;;) {
      const int first = next.fetch_add(kChunk);
      if (first >= count) return;
      for (int i = first; i < std::min(count, first + kChunk); ++i) {
        if (i > firstFailure.load()) return;
        const int inNetwork = i % perNetwork;
        auto& table = i < perNetwork ? results.NormalNumerators : results.AdjointNumerators;
        Polynomial& p = table[static_cast<std::size_t>(inNetwork / phases + 1)]
                             [static_cast<std::size_t>(inNetwork % phases + 1)];
        try {
          TransformSamples(p, interpolator.table);
          double unused = normaliser;
          removed[static_cast<std::size_t>(i)] =
              CleanPolynomial(p, false, interpolator.radiusPowers, interpolator.cleaning, unused);
        } catch (...) {
          errors[static_cast<std::size_t>(i)] = std::current_exception();
          int seen = firstFailure.load();
          while (i < seen && !firstFailure.compare_exchange_weak(seen, i)) {
          }
          return;
        }
      }
    }
  };
  pool.Run(threads, work);

  const char* names[2] = {"normal", "adjoint"};
  for (int network = 0; network < 2; ++network) {
    log.AppendText("Interpolating the " + std::to_string(perNetwork) + " numerators of the " +
                   names[network] + " network");
    std::vector<std::string> lines;
    int unlisted = 0;
    for (int k = 0; k < perNetwork; ++k) {
      const int i = network * perNetwork + k;
      log.AppendText(".");
      if (errors[static_cast<std::size_t>(i)]) std::rethrow_exception(errors[static_cast<std::size_t>(i)]);
      if (!removed[static_cast<std::size_t>(i)]) continue;
      if (static_cast<int>(lines.size()) < kNoiseLinesPerNetwork) {
        lines.push_back(NumeratorLabelOf(circuit, network == 1, k / phases + 1, k % phases + 1));
      } else {
        ++unlisted;
      }
    }
    log.WriteMessage("");
    for (const std::string& label : lines) WriteNoiseWarning(label, results, log);
    if (unlisted > 0) {
      WriteNoiseWarning(std::to_string(unlisted) + " more numerators of the " + names[network] +
                            " network",
                        results, log);
    }
  }
}

void InterpolateAll(const Circuit& circuit, const AnalysisParameters& parameters,
                    AnalysisResults& results, WorkerPool& pool, int threads, MessageSink& log) {
  const int points = results.interpolationPoints;
  CleaningParameters cleaning{parameters.radius, parameters.dispersion, parameters.minimum,
                              std::min<int>(circuit.complexityOrder, points - 1)};
  const Interpolator interpolator{MakeTransformTable(points, results.log2Points),
                                  RadiusPowers(parameters.radius, points), cleaning};
  log.WriteMessage("Interpolating the denominator");
  TransformSamples(results.denominator, interpolator.table);
  if (CleanPolynomial(results.denominator, true, interpolator.radiusPowers,
                      interpolator.cleaning, results.normaliser)) {
    WriteNoiseWarning("the denominator", results, log);
  }
  log.WriteMessage("Condition number: " + ExtendedRealText(ConditionNumber(results), 10, -1));
  InterpolateNumerators(circuit, results, interpolator, pool, threads, log);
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
  // hardware_concurrency returns 0 when the number is unknown.
  return count > 0 ? count : 1;
}

// Strictly above the order, because a polynomial of degree 8 has 9 coefficients: 8 gives 16, 7
// gives 8, and 0 or less gives 1.
int InterpolationPointsFor(int estimatedOrder) {
  int points = 1;
  // Past 2^16 the answer is refused anyway; stop before the doubling could overflow.
  while (points <= estimatedOrder && points < (1 << 16)) points *= 2;
  return points;
}

bool AnalyseNetwork(const Circuit& circuit, const AnalysisParameters& parameters,
                    AnalysisResults& results, MessageSink& log, MemoryBudget& memory,
                    const Progress& progress) {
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
  const int points = PrepareResults(circuit, parameters, results, log, memory);
  WorkerPool pool(ThreadsForWork(ThreadsWanted(parameters.threads), circuit.equationCount,
                                 circuit.phaseCount, points, parameters.minimumWorkPerThread));
  pool.Run(pool.Size(), [&](int t) { results.sampleBlock.Populate(t, pool.Size()); });
  const int threads = SampleNetwork(circuit, parameters, results, log, memory, pool, progress);
  InterpolateAll(circuit, parameters, results, pool, threads, log);
  return true;
}

Extended ConditionNumber(const AnalysisResults& results) {
  return std::ldexp(static_cast<Extended>(results.normaliser), results.sampleExponent);
}

void FreeResults(AnalysisResults& results, MemoryBudget& memory) {
  // Must come before the reset, which clears the byte count.
  memory.Give(results.bytesTaken);
  results = AnalysisResults{};
}

}  // namespace zolk
