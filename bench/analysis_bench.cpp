// Times reading and analysing a switched-current filter at the size limits: a chain of
// memory cells in 16 phases with feedback transconductors, about 100 to 500 equations,
// analysed at 32 points (estimated order 31). Prints wall time and peak memory.
//
//   analysis_bench                   every size, with one thread and with all cores, each
//                                    in a process of its own so that its peak is its own
//   analysis_bench EQUATIONS THREADS one size
//   analysis_bench netlist EQUATIONS the netlist of one size, to standard output
//   analysis_bench dense             one point of a 496-equation system without zeros,
//                                    the case where elimination fills the whole matrix,
//                                    against the cost of one cached multiply-add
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
#include "chain_netlist.h"
#include "circuit/netlist_reader.h"
#include "common/errors.h"
#include "common/heap_reuse.h"

namespace {

using namespace zolk;

using bench::CellsFor;
using bench::ChainNetlist;
constexpr int kPhases = bench::kChainPhases;

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

bool Run(int wanted, int threads) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zolk_bench_" + std::to_string(getpid()) + ".net"))
                               .string();
  std::ofstream(path) << bench::ChainNetlist(CellsFor(wanted), kPhases);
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
  std::printf("%4d equations  %2d phases  %2d points  at most %2d thread%s  read + analysis "
              "%8.3f ms  peak %7.1f MB  order %d\n",
              circuit.equationCount, circuit.phaseCount, results.interpolationPoints, used,
              used == 1 ? " " : "s", seconds * 1e3, PeakKilobytes() / 1024.0, circuit.complexityOrder);
  return true;
}

// The cost of one complex multiply-subtract a -= b·c on extended reals whose operands
// stay in the first-level cache: the bound of the elimination's inner loop.
double MultiplyAddNanoseconds() {
  constexpr int kEntries = 64;
  std::vector<Complex> a(kEntries, Complex{0.5, 0.25}), c(kEntries, Complex{0.75, -0.5});
  const Complex b{1e-3L, 2e-3L};
  const int rounds = 200000;
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < kEntries; ++i) {
      a[i].re -= b.re * c[i].re - b.im * c[i].im;
      a[i].im -= b.re * c[i].im + b.im * c[i].re;
    }
    asm volatile("" : : "r"(a.data()) : "memory");
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return seconds * 1e9 / (static_cast<double>(rounds) * kEntries);
}

bool RunDense() {
  const int n = 496;
  MemoryBudget memory;
  ComplexSystem system;
  if (!AllocateSystem(system, n, kPhases, memory)) return false;
  std::mt19937 random(1);
  std::uniform_real_distribution<double> value(-1, 1);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) system.At(i, j) = {value(random), value(random)};
    for (int q = 1; q <= kPhases; ++q) system.X(i)[q] = system.Y(i)[q] = {value(random), value(random)};
  }
  std::vector<short> order(n + 1);
  for (int i = 0; i <= n; ++i) order[i] = static_cast<short>(i);
  const auto start = std::chrono::steady_clock::now();
  const bool solved = SolveSystem(system, order, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Σ (n-k)² updates over the steps k = 1..n-1.
  double updates = 0;
  for (int k = 1; k < n; ++k) updates += static_cast<double>(n - k) * (n - k);
  const double bound = MultiplyAddNanoseconds();
  std::printf("dense %d equations, %d right-hand sides each side, one point: %.3f s%s\n", n,
              kPhases, seconds, solved ? "" : " (refused)");
  std::printf("  %.2f ns per elimination update (including the solves), %.2f ns per cached "
              "multiply-add: %.2fx\n",
              seconds * 1e9 / updates, bound, seconds * 1e9 / updates / bound);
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
  // The program's heap settings: what one stage frees, the next reuses.
  KeepFreedMemoryForReuse();
  if (argc == 2 && std::string(argv[1]) == "dense") return RunDense() ? 0 : 1;
  if (argc == 3 && std::string(argv[1]) == "netlist") {
    std::fputs(ChainNetlist(CellsFor(std::atoi(argv[2]))).c_str(), stdout);
    return 0;
  }
  if (argc == 3) return Run(std::atoi(argv[1]), std::atoi(argv[2])) ? 0 : 1;
  bool ok = true;
  for (int equations : {100, 200, 400, 500}) {
    for (int threads : {1, 0}) ok = RunApart(equations, threads) && ok;
  }
  return ok ? 0 : 1;
}
