// Times the transient run without drawing: 600 phase steps of the benchmark chain of
// switched-current cells (16 phases, analysed at 32 points), of the largest network the
// limits allow (16 phases, denominator degree 31, every numerator at full degree), and
// of the longest run the form allows (first phase step 30000); and a file input of
// 100,000 lines against the time of reading that file once.
//
//   transient_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "analysis/interpolation.h"
#include "circuit/netlist_reader.h"
#include "common/errors.h"
#include "responses/transient_response.h"

#include "chain_netlist.h"

namespace {

using namespace zolk;
using Clock = std::chrono::steady_clock;

// The median of `runs` timings of f, in milliseconds.
double MedianMs(int runs, const std::function<void()>& f) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    f();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

struct BenchNetwork {
  Circuit circuit;
  AnalysisResults results;
  int outputNode = 1;
};

bool AnalysedChain(BenchNetwork& n) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "zolk_transient_bench.net").string();
  std::ofstream(path) << bench::ChainNetlist(bench::CellsFor(500));
  StringSink log;
  MemoryBudget memory;
  try {
    ReadNetlist(path, bench::kChainPhases, MosfetParameters{}, n.circuit, log);
    AnalysisParameters parameters;
    parameters.estimatedOrder = 31;
    AnalyseNetwork(n.circuit, parameters, n.results, log, memory);
  } catch (const std::exception& e) {
    std::printf("error: %s\n", e.what());
    std::filesystem::remove(path);
    return false;
  }
  std::filesystem::remove(path);
  n.outputNode = n.circuit.nodeCount;  // the resistive output node
  return true;
}

// One node in 16 phases: D of degree 31 with small coefficients (so the run stays
// bounded) and every numerator as long as causality allows: degree 31 without shift,
// 30 with one.
BenchNetwork LargestNetwork() {
  BenchNetwork n;
  const int phases = 16, degree = 31;
  n.circuit.nodeCount = n.circuit.variableCount = 1;
  n.circuit.phaseCount = phases;
  n.circuit.equationCount = phases;
  for (int p = 1; p <= phases; ++p) n.circuit.VoltageMap[p][1] = static_cast<short>(p);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-1, 1);
  auto polynomial = [&](int d, int shift, double scale) {
    Polynomial p;
    p.coefficients.resize(33);
    for (int i = 0; i <= d; ++i) p.coefficients[static_cast<std::size_t>(i)] = scale * value(random);
    p.imaginary.assign(33, 0.0);
    p.degree = static_cast<short>(d);
    p.shift = static_cast<short>(shift);
    return p;
  };
  n.results.phaseCount = phases;
  n.results.equationCount = phases;
  n.results.denominator = polynomial(degree, 0, 0.03);
  n.results.denominator.coefficients[degree] = 1;
  n.results.NormalNumerators.assign(phases + 1, std::vector<Polynomial>(phases + 1));
  for (int v = 1; v <= phases; ++v)
    for (int j = 1; j <= phases; ++j) {
      const int shift = (j - v + phases) % phases;
      n.results.NormalNumerators[v][j] = polynomial(shift == 0 ? degree : degree - 1, shift, 1);
    }
  n.results.AdjointNumerators = n.results.NormalNumerators;
  return n;
}

CurveArrays Curves() {
  CurveArrays c;
  c.TimePoints.assign(kCurvePoints, 0);
  c.InputCurve.assign(kCurvePoints, 0);
  c.OutputCurve.assign(kCurvePoints, 0);
  return c;
}

// Steps 0..599 in sample/hold, the last 299 of them stored.
TransientParameters SixHundredSteps(const BenchNetwork& n, TransientInput input) {
  TransientParameters p;
  p.firstPhaseStep = 301;
  p.phaseSteps = 299;
  p.input = input;
  p.numerator.outputNode = n.outputNode;
  p.numerator.type = NumeratorType::Global;
  return p;
}

double RunMs(const BenchNetwork& n, const TransientParameters& p, int runs) {
  CurveArrays curves = Curves();
  return MedianMs(runs, [&] {
    TransientState state;
    StringSink log;
    if (!SimulateTransient(p, n.circuit, n.results, curves, state, log))
      std::printf("refused: %s", log.text().c_str());
  });
}

void Report(const char* what, const BenchNetwork& n, const TransientParameters& p, int runs) {
  std::printf("%-44s N=%2d dD=%2d  %8.3f ms\n", what, n.circuit.phaseCount,
              n.results.denominator.degree, RunMs(n, p, runs));
}

}  // namespace

int main() {
  BenchNetwork chain;
  if (!AnalysedChain(chain)) return 1;
  const BenchNetwork largest = LargestNetwork();

  Report("chain, 600 steps, step input", chain, SixHundredSteps(chain, TransientInput::Step), 200);
  Report("largest, 600 steps, step input", largest,
         SixHundredSteps(largest, TransientInput::Step), 200);
  TransientParameters sine = SixHundredSteps(largest, TransientInput::Sine);
  sine.samplingMode = SamplingMode::None;
  sine.firstPhaseStep = 451;
  sine.phaseSteps = 149;  // segments/phase 3: four points a step
  Report("largest, 600 steps, sine, no sampling", largest, sine, 200);
  TransientParameters longest = SixHundredSteps(largest, TransientInput::Step);
  longest.firstPhaseStep = 30000;
  Report("largest, 30299 steps (first step 30000)", largest, longest, 5);

  // A file of 100,000 lines covering the 600 steps (Δt = 1/16 s).
  const std::string path =
      (std::filesystem::temp_directory_path() / "zolk_transient_bench.dat").string();
  {
    std::ofstream out(path);
    for (int i = 0; i < 100000; ++i) out << i * 0.0004 << ' ' << (i % 100) * 0.01 << '\n';
  }
  const double readOnce = MedianMs(20, [&] {
    InputFileTable table = InputFileTable::Open(path);
    Extended v = 0;
    table.ValueAt(1e9, v);
    if (table.LinesRead() != 100000) std::printf("read %zu lines\n", table.LinesRead());
  });
  TransientParameters file = SixHundredSteps(largest, TransientInput::File);
  file.inputFile = path;
  const double withFile = RunMs(largest, file, 20);
  const double withStep = RunMs(largest, SixHundredSteps(largest, TransientInput::Step), 20);
  std::printf("file of 100000 lines: read once %.3f ms; run %.3f ms with it, %.3f ms with a "
              "step: %.3f ms more\n",
              readOnce, withFile, withStep, withFile - withStep);
  std::filesystem::remove(path);
  return 0;
}
