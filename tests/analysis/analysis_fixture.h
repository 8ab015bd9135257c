// Reading a netlist and analysing it in one step, keeping the log and any error, and
// the network functions the results stand for.
#pragma once
#include <cstring>

#include "analysis/interpolation.h"
#include "analysis/reference_solver.h"
#include "circuit/netlist_fixture.h"
#include "numerator_table.h"

namespace zolk {

constexpr int kOrderOfCircuit = -1;

struct Analysed {
  ReadOutcome read;
  AnalysisResults results;
  std::string log;     // of the analysis alone
  std::string fatal;   // the message of a fatal error, empty when none
  int runTimeCode = 0;
  bool made = false;

  const Circuit& circuit() const { return read.circuit; }
  // A missing entry is a failure of the test, not a crash.
  const Polynomial& Normal(int v, int j) const {
    return test::NumeratorEntry(results.NormalNumerators, v, j, "normal");
  }
  const Polynomial& Adjoint(int v, int j) const {
    return test::NumeratorEntry(results.AdjointNumerators, v, j, "adjoint");
  }
};

// The estimated order is the circuit's own unless the parameters give one.
inline Analysed AnalyseRead(ReadOutcome read, AnalysisParameters parameters,
                            MemoryBudget* budget = nullptr) {
  Analysed a;
  a.read = std::move(read);
  if (!a.read.fatal.empty() || a.read.runTimeCode != 0 || !a.read.result.opened) {
    const bool missing = !a.read.result.opened && a.read.fatal.empty();
    a.fatal = "reading: " + (missing ? a.read.log : a.read.fatal);
    if (a.read.runTimeCode != 0) a.fatal += "run-time error " + std::to_string(a.read.runTimeCode);
    return a;
  }
  if (parameters.estimatedOrder == kOrderOfCircuit) {
    parameters.estimatedOrder = a.read.circuit.complexityOrder;
  }
  MemoryBudget ample;
  StringSink sink;
  const test::Ending ending = test::EndingOf([&] {
    a.made = AnalyseNetwork(a.read.circuit, parameters, a.results, sink, budget ? *budget : ample);
  });
  a.fatal = ending.fatal;
  a.runTimeCode = ending.runTimeCode;
  a.log = sink.text();
  return a;
}

inline AnalysisParameters DefaultParameters() {
  AnalysisParameters p;
  p.estimatedOrder = kOrderOfCircuit;
  p.minimumWorkPerThread = 0;  // the threads a test asks for, however small its circuit
  return p;
}

inline Analysed AnalyseText(const std::string& text, int phases,
                            AnalysisParameters parameters = DefaultParameters()) {
  return AnalyseRead(ReadText(text, phases), parameters);
}

inline Analysed AnalyseExample(const std::string& name, int phases,
                               AnalysisParameters parameters = DefaultParameters()) {
  return AnalyseRead(ReadExample(name, phases), parameters);
}

// The value of z^(shift/N)·p(z)/denominator(z) at s = z^(1/N).
inline ComplexL NetworkFunction(const Analysed& a, const Polynomial& p, ComplexL s) {
  const int phases = a.circuit().phaseCount;
  const ComplexL z = IntegerPower(s, phases);
  return IntegerPower(s, p.shift) * Evaluate(p, z) / Evaluate(a.results.denominator, z);
}

inline bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Two analyses of one circuit ended alike and gave the very same bits.
inline void ExpectIdentical(const Analysed& one, const Analysed& other) {
  EXPECT_EQ(one.log, other.log);
  EXPECT_EQ(one.fatal, other.fatal);
  EXPECT_TRUE(SameBits(one.results.denominator.coefficients, other.results.denominator.coefficients));
  EXPECT_EQ(std::memcmp(&one.results.normaliser, &other.results.normaliser, sizeof(double)), 0);
  EXPECT_EQ(one.results.sampleExponent, other.results.sampleExponent);
  for (std::size_t v = 1; v < one.results.NormalNumerators.size(); ++v) {
    for (std::size_t j = 1; j < one.results.NormalNumerators[v].size(); ++j) {
      EXPECT_TRUE(SameBits(one.results.NormalNumerators[v][j].coefficients,
                           other.results.NormalNumerators[v][j].coefficients));
      EXPECT_TRUE(SameBits(one.results.AdjointNumerators[v][j].coefficients,
                           other.results.AdjointNumerators[v][j].coefficients));
      EXPECT_TRUE(SameBits(one.results.AdjointNumerators[v][j].imaginary,
                           other.results.AdjointNumerators[v][j].imaginary));
      EXPECT_EQ(one.results.NormalNumerators[v][j].degree,
                other.results.NormalNumerators[v][j].degree);
    }
  }
}

}  // namespace zolk
