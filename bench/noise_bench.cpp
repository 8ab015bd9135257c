// Times the noise analysis with its output density over a 600-segment sweep: a
// switched-capacitor ladder of about 100 equations in 8 phases and one of 500 equations
// in 16 phases (the largest circuit the limits allow). Every node has a capacitance to
// ground, half of them a resistor; switches join neighbours in turn, transconductors feed
// back two nodes down the ladder into the resistive nodes. Prints the time of the analysis and of the densities,
// the sizes, and the peak memory.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "responses/noise_analysis.h"
#include "responses/noise_density.h"
#include "sweep_setup.h"

using namespace zolk;

namespace {

// `nodes` nodes in `phases` phases, with closings = nodes·phases − equations switch
// closings spread over the neighbour pairs, so that the system has `equations` rows.
std::string LadderNetlist(int nodes, int phases, int equations) {
  std::string t = std::to_string(nodes) + "  switched-capacitor ladder\n";
  for (int i = 1; i <= nodes; ++i) {
    t += "C" + std::to_string(i) + " " + std::to_string(i) + " 0 " + std::to_string(1 + 0.1 * (i % 3)) + "\n";
    if (i % 2 == 0) t += "R" + std::to_string(i) + " " + std::to_string(i) + " 0 " + std::to_string(1 + 0.2 * (i % 5)) + "\n";
    // Into a node with a resistor, which gives its voltage when the phase has settled.
    if (i % 2 == 0 && i + 2 <= nodes)
      t += "G" + std::to_string(i) + " " + std::to_string(i) + " 0 " + std::to_string(i + 2) + " 0 0.1\n";
  }
  // One closing for each neighbour pair in turn, from the output end, as long as
  // closings are left; a second round gives some pairs a second phase.
  const int closings = nodes * phases - equations;
  std::vector<std::string> pairs(static_cast<std::size_t>(nodes));
  for (int k = 0; k < closings; ++k) {
    const int i = nodes - 1 - k % (nodes - 1);  // pair (i, i+1)
    const int round = k / (nodes - 1);  // a different phase in every round
    pairs[static_cast<std::size_t>(i)] += " " + std::to_string((i + round * (phases / 2 + 1)) % phases + 1);
  }
  for (int i = 1; i < nodes; ++i)
    if (!pairs[static_cast<std::size_t>(i)].empty())
      t += "S" + std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) +
           pairs[static_cast<std::size_t>(i)] + "\n";
  return t;
}

bool Read(const std::string& text, int phases, Circuit& circuit) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zolk_noise_bench_" + std::to_string(getpid()) + ".net")).string();
  std::ofstream(path) << text;
  StringSink log;
  bool ok = true;
  try {
    ReadNetlist(path, phases, MosfetParameters{}, circuit, log);
  } catch (const std::exception& e) {
    std::printf("error: %s\n", e.what());
    ok = false;
  }
  std::filesystem::remove(path);
  return ok;
}

void Bench(int nodes, int phases, int equations, int runs) {
  Circuit circuit;
  if (!Read(LadderNetlist(nodes, phases, equations), phases, circuit)) return;
  NumeratorSelection selection;
  selection.outputNode = nodes;
  StringSink log;
  const NoiseAnalysis probe = AnalyseNoise(circuit, selection, NoiseParameters{}, log);
  std::printf("ladder: %d equations, %d phases, %d charge rows, %zu noise sources%s\n",
              circuit.equationCount, phases, circuit.chargeEquationCount, probe.sources.size(),
              probe.valid ? "" : (" REFUSED: " + probe.refusal).c_str());
  if (!probe.valid) return;
  SweepParameters sweep = bench::BenchSweep();
  std::vector<double> frequencies(601);
  FrequencyGrid grid = GridOf(sweep);
  double f = static_cast<double>(sweep.minimumFrequency);
  for (double& x : frequencies) {
    x = f;
    f = grid.Next(f);
  }
  bench::Time("analysis", runs, [&] {
    StringSink sink;
    (void)AnalyseNoise(circuit, selection, NoiseParameters{}, sink);
  });
  bench::Time("density at 601 points, sample/hold", runs, [&] {
    (void)OutputNoiseDensities(probe, frequencies.data(), 601, sweep, SamplingMode::SampleHold);
  });
  bench::Time("both", runs, [&] {
    StringSink sink;
    const NoiseAnalysis n = AnalyseNoise(circuit, selection, NoiseParameters{}, sink);
    (void)OutputNoiseDensities(n, frequencies.data(), 601, sweep, SamplingMode::SampleHold);
  });
}

}  // namespace

int main() {
  Bench(16, 8, 100, 20);
  Bench(40, 16, 500, 5);
  bench::PrintPeakMemory();
  return 0;
}
