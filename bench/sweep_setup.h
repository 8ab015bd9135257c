// The network functions the sweep benchmarks evaluate: the global numerator at the
// output of the 496-equation benchmark chain, and the largest function the limits
// allow (a numerator of degree 511 in z^(1/16) over a denominator of degree 31).
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

#include "analysis/interpolation.h"
#include "analysis/network_function.h"
#include "chain_netlist.h"
#include "circuit/netlist_reader.h"
#include "responses/frequency_response.h"

namespace zolk::bench {

struct BenchFunction {
  std::string name;
  NetworkFunction function;
  int equations = 0;
};

inline bool ChainFunction(BenchFunction& out) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zolk_sweep_bench_" + std::to_string(getpid()) + ".net"))
                               .string();
  std::ofstream(path) << ChainNetlist(CellsFor(500));
  StringSink log;
  MemoryBudget memory;
  Circuit circuit;
  AnalysisResults results;
  bool made = false;
  try {
    ReadNetlist(path, kChainPhases, MosfetParameters{}, circuit, log);
    AnalysisParameters parameters;
    parameters.estimatedOrder = 31;
    made = AnalyseNetwork(circuit, parameters, results, log, memory);
  } catch (const std::exception& e) {
    std::printf("error: %s\n", e.what());
  }
  std::filesystem::remove(path);
  if (!made) return false;
  NumeratorSelection selection;
  selection.outputNode = circuit.nodeCount;  // the resistive output node
  out.name = "benchmark chain";
  out.equations = circuit.equationCount;
  out.function.numerator = ComposeNumerator(selection, circuit, results, 1e-10L);
  out.function.denominator = results.denominator;
  out.function.phaseCount = circuit.phaseCount;
  return true;
}

inline BenchFunction LargestFunction() {
  BenchFunction out;
  out.name = "largest function, no circuit";
  std::mt19937 random(1);
  std::uniform_real_distribution<double> value(-1, 1);
  for (double& g : out.function.numerator.g) g = value(random);
  out.function.numerator.degree = 511;
  out.function.denominator.coefficients.resize(32);
  for (double& d : out.function.denominator.coefficients) d = 0.01 * value(random);
  out.function.denominator.coefficients[31] = 1;
  out.function.denominator.degree = 31;
  out.function.phaseCount = 16;
  return out;
}

// The chain's function, then the largest one; empty when the chain cannot be analysed.
inline std::vector<BenchFunction> BenchFunctions() {
  BenchFunction chain;
  if (!ChainFunction(chain)) return {};
  return {chain, LargestFunction()};
}

// 600 segments, log scale 0.001..3 rad/s, sampling frequency 1 Hz.
inline SweepParameters BenchSweep() {
  SweepParameters s;
  s.minimumFrequency = 0.001L;
  s.maximumFrequency = 3;
  s.scale = FrequencyScale::Log;
  s.segments = 600;
  return s;
}

// Minimum and median of `runs` timings of f(), in milliseconds.
template <class F>
void Time(const char* what, int runs, F f) {
  std::vector<double> ms;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    f();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("  %-38s min %7.3f ms  median %7.3f ms  (%d runs)\n", what, ms.front(), ms[ms.size() / 2], runs);
}

inline void PrintPeakMemory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory %.1f MB (the analysis of the chain included)\n", usage.ru_maxrss / 1024.0);
}

}  // namespace zolk::bench
