// Noise analyses of small netlists in tests: the netlist read as the program reads it,
// the noise of a numerator selection, and the thermal constants the closed forms use.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/interpolation.h"
#include "circuit/netlist_fixture.h"
#include "responses/noise_analysis.h"
#include "responses/noise_density.h"

namespace zolk::test {

constexpr long double kT300 = 1.380649e-23L * 300;

inline NumeratorSelection GlobalAt(int node) {
  NumeratorSelection s;
  s.outputNode = node;
  return s;
}

inline NumeratorSelection PartialAt(int node, int input, int output) {
  NumeratorSelection s;
  s.outputNode = node;
  s.type = NumeratorType::Partial;
  s.inputPhase = input;
  s.outputPhase = output;
  return s;
}

struct NoiseCase {
  Circuit circuit;
  NoiseAnalysis noise;
  std::string log;
};

inline NoiseCase NoiseOf(const std::string& netlist, int phases, const NumeratorSelection& s,
                         const NoiseParameters& p = {}, const MosfetParameters& mosfet = {}) {
  NoiseCase c;
  ReadOutcome read = ReadText(netlist, phases, mosfet);
  EXPECT_EQ(read.fatal, "") << netlist;
  c.circuit = read.circuit;
  StringSink log;
  c.noise = AnalyseNoise(c.circuit, s, p, log);
  c.log = log.text();
  return c;
}

// The signal's network function of a selection from an analysis of the circuit, with the
// results it refers to kept until it goes.
struct AnalysedSignal {
  MemoryBudget memory;
  AnalysisResults results;
  NetworkFunction function;

  AnalysedSignal(const Circuit& c, const NumeratorSelection& s, SamplingMode mode) {
    AnalysisParameters parameters;
    parameters.estimatedOrder = c.complexityOrder;
    StringSink log;
    EXPECT_TRUE(AnalyseNetwork(c, parameters, results, log, memory)) << log.text();
    function.numerator = ComposeNumerator(s, c, results, 1e-10L);
    function.denominator = results.denominator;
    function.phaseCount = c.phaseCount;
    function.samplingMode = mode;
  }
  AnalysedSignal(const AnalysedSignal&) = delete;
  AnalysedSignal& operator=(const AnalysedSignal&) = delete;
  ~AnalysedSignal() { FreeResults(results, memory); }
};

// The rms of output phase q, NaN when it was not computed.
inline long double RmsAt(const NoiseAnalysis& n, int q) {
  for (const OutputPhaseNoise& o : n.outputs)
    if (o.phase == q) return o.rms;
  return NAN;
}

}  // namespace zolk::test
