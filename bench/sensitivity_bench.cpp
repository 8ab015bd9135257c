// Times the deviation step over a 600-segment sweep (601 points) on the switched-current
// chain: about 100 equations in 8 phases with every element selected, and about 500
// equations in 16 phases with the transconductors selected (the selection after reading),
// statistical deviations of the global numerator at the output node. The sweep's own
// numerator and denominator values are computed as the sweep does; nothing is drawn.
// Prints the time of the whole sweep and the Horner passes per point.
//
//   sensitivity_bench                 both circuits
//   sensitivity_bench EQUATIONS N     one circuit of about that size in N phases
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/interpolation.h"
#include "analysis/network_function.h"
#include "chain_netlist.h"
#include "circuit/netlist_reader.h"
#include "common/errors.h"
#include "responses/sensitivity.h"

namespace {

using namespace zolk;

// Each cell adds 2N - 2 equations; the first cell and the output add a few more. Returns
// the cell count whose circuit comes closest to the wanted size within 500 equations.
bool ReadChain(int wanted, int phases, Circuit& circuit) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zolk_sensitivity_bench_" + std::to_string(getpid()) + ".net"))
                               .string();
  StringSink log;
  int best = 0, bestEquations = 0;
  for (int cells = 2; cells <= 40; ++cells) {
    std::ofstream(path) << bench::ChainNetlist(cells, phases);
    Circuit c;
    try {
      ReadNetlist(path, phases, MosfetParameters{}, c, log);
    } catch (const std::exception&) {
      break;  // beyond the equation limit
    }
    if (best == 0 || std::abs(c.equationCount - wanted) < std::abs(bestEquations - wanted)) {
      best = cells;
      bestEquations = c.equationCount;
    }
  }
  std::ofstream(path) << bench::ChainNetlist(best, phases);
  ReadNetlist(path, phases, MosfetParameters{}, circuit, log);
  std::filesystem::remove(path);
  return best > 0;
}

bool Run(int wanted, int phases, bool everyElement) {
  Circuit circuit;
  if (!ReadChain(wanted, phases, circuit)) return false;
  const int output = circuit.nodeCount;
  AnalysisParameters parameters;
  parameters.estimatedOrder = 31;  // as the analysis benchmark: 32 points
  parameters.sensitivityNode = output;
  AnalysisResults results;
  StringSink log;
  MemoryBudget memory;
  const auto analysisStart = std::chrono::steady_clock::now();
  if (!AnalyseNetwork(circuit, parameters, results, log, memory)) return false;
  const double analysisSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - analysisStart).count();
  int selected = 0;
  for (int e = 1; e <= circuit.elementCount; ++e) {
    Element& element = circuit.elements[static_cast<std::size_t>(e)];
    if (everyElement) element.selected = true;
    selected += element.selected;
  }

  const NumeratorSelection numerator{output, NumeratorType::Global, 1, 1, Network::Normal};
  DeviationParameters deviation;
  deviation.phases = SelectedPhases(numerator, phases);
  std::vector<double> devG(601), devP(601);
  const Stages stages;  // no sensitivities stored
  StringSink sink;
  DeviationAnalysis step(deviation, circuit, results, devG, devP, stages, sink);

  const auto start = std::chrono::steady_clock::now();
  const ComposedNumerator g = ComposeNumerator(numerator, circuit, results, 1e-10L);
  const int segments = 600;
  const double fmin = 0.01, fmax = 3, fs = 1;
  double f = fmin;
  for (int i = 0; i <= segments; ++i, f += (fmax - fmin) / segments) {
    FrequencyPoint point;
    point.index = i;
    point.frequency = f;
    point.phaseCount = phases;
    point.theta = f / fs;
    point.z = {std::cos(point.theta), std::sin(point.theta)};
    point.u = {std::cos(point.theta / phases), std::sin(point.theta / phases)};
    Complex a{0, 0};
    for (int k = g.degree; k >= 0; --k)
      a = {a.re * point.u.re - a.im * point.u.im + g.g[static_cast<std::size_t>(k)],
           a.re * point.u.im + a.im * point.u.re};
    point.A = a;
    point.D = PolynomialValue(results.denominator, point.z, point.u);
    step.Evaluate(point, false);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  int records = 0, highest = 0;
  long coefficients = 0;
  for (const auto* network : {&results.NormalNumerators, &results.AdjointNumerators}) {
    for (int v = 1; v <= circuit.equationCount; ++v) {
      for (int r = 1; r <= phases; ++r) {
        const Polynomial& p = (*network)[static_cast<std::size_t>(v)][static_cast<std::size_t>(r)];
        ++records;
        coefficients += p.degree + 1;
        highest = std::max<int>(highest, p.degree);
      }
    }
  }
  std::printf("%3d equations %2d phases  %3d of %3d elements selected (%s)  D = %2d\n",
              circuit.equationCount, phases, selected, circuit.elementCount,
              everyElement ? "all" : "transconductors", results.interpolationPoints);
  std::printf("    analysis %.3f s; sweep of 601 points with deviations %.1f ms\n", analysisSeconds,
              seconds * 1000);
  std::printf("    Horner passes per point %.0f of %d records (mean degree %.1f, highest %d);"
              " DevG[300] = %.6g dB\n",
              static_cast<double>(step.HornerPasses()) / (segments + 1), records,
              static_cast<double>(coefficients) / records - 1, highest, devG[300]);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3) return Run(std::atoi(argv[1]), std::atoi(argv[2]), true) ? 0 : 1;
    bool ok = Run(100, 8, true);
    ok = Run(500, 16, false) && ok;
    ok = Run(500, 16, true) && ok;
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::printf("error: %s\n", e.what());
    return 1;
  }
}
