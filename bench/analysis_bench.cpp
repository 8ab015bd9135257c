// Times reading and analysing a switched-current filter at the size limits: a chain of
// memory cells in 16 phases with feedback transconductors, about 100 to 500 equations,
// analysed at 32 points (estimated order 31). Prints wall time and peak memory.
//
//   analysis_bench                   every size, with one thread and with all cores, each
//                                    in a process of its own so that its peak is its own
//   analysis_bench EQUATIONS THREADS one size
//   analysis_bench dense             one point of a 496-equation system without zeros,
//                                    the case where elimination fills the whole matrix
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "analysis/interpolation.h"
#include "analysis/system_solver.h"
#include "circuit/netlist_reader.h"
#include "common/errors.h"
#include "chain_circuit.h"

namespace {

using namespace zolk;
using namespace zolk::bench;

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

bool Run(int wanted, int threads) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zolk_bench_" + std::to_string(getpid()) + ".net"))
                               .string();
  std::ofstream(path) << ChainNetlist(CellsFor(wanted));
  StringSink log;
  MemoryBudget memory;
  Circuit circuit;
  AnalysisResults results;
  const auto start = std::chrono::steady_clock::now();
  try {
    ReadNetlist(path, kPhases, MosfetParameters{}, circuit, log);
    AnalysisParameters parameters;
    parameters.estimatedOrder = 31;
    parameters.threads = threads;
    AnalyseNetwork(circuit, parameters, results, log, memory);
  } catch (const std::exception& e) {
    std::printf("error: %s\n", e.what());
    std::filesystem::remove(path);
    return false;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove(path);
  const int used = threads > 0 ? threads : AvailableCores();
  std::printf("%4d equations  %2d phases  %2d points  %2d thread%s  %8.3f s  peak %7.1f MB  order %d\n",
              circuit.equationCount, circuit.phaseCount, results.interpolationPoints, used,
              used == 1 ? " " : "s", seconds, PeakKilobytes() / 1024.0, circuit.complexityOrder);
  return true;
}

bool RunDense() {
  const int n = 496;
  MemoryBudget memory;
  ComplexSystem system;
  if (!AllocateSystem(system, n, kPhases, memory)) return false;
  std::mt19937 random(1);
  std::uniform_real_distribution<double> value(-1, 1);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) system.A[i][j] = {value(random), value(random)};
    for (int q = 1; q <= kPhases; ++q) system.X[i][q] = system.Y[i][q] = {value(random), value(random)};
  }
  std::vector<short> order(n + 1);
  for (int i = 0; i <= n; ++i) order[i] = static_cast<short>(i);
  const auto start = std::chrono::steady_clock::now();
  const bool solved = SolveSystem(system, order, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("dense %d equations, %d right-hand sides each side, one point: %.3f s%s\n", n,
              kPhases, seconds, solved ? "" : " (refused)");
  return solved;
}

// Runs one configuration in a child process and waits for it.
bool RunApart(int equations, int threads) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const bool ok = Run(equations, threads);
    std::fflush(stdout);
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "dense") return RunDense() ? 0 : 1;
  if (argc == 3) return Run(std::atoi(argv[1]), std::atoi(argv[2])) ? 0 : 1;
  bool ok = true;
  for (int equations : {100, 200, 400, 500}) {
    for (int threads : {1, 0}) ok = RunApart(equations, threads) && ok;
  }
  return ok ? 0 : 1;
}
