// A hand-built circuit model and analysis result for listing and root tests: maps as the
// circuit reader leaves them before any merge, and polynomials set case by case.
#pragma once
#include <initializer_list>
#include <vector>

#include "analysis/analysis_results.h"
#include "circuit/circuit_model.h"
#include "numerator_table.h"

namespace zolk {

inline Polynomial MakePolynomial(std::initializer_list<double> coefficients, int shift = 0) {
  Polynomial p;
  p.coefficients = coefficients;
  p.imaginary.assign(p.coefficients.size(), 0.0);
  p.degree = static_cast<short>(p.coefficients.size() - 1);
  p.shift = static_cast<short>(shift);
  return p;
}

struct NetworkFixture {
  Circuit circuit;
  AnalysisResults results;

  // Node n of phase p has unknown and equation (p - 1)·nodes + n; every numerator is 0.
  NetworkFixture(int nodes, int phases, int pseudoNodes = 0) {
    circuit.nodeCount = static_cast<short>(nodes);
    circuit.variableCount = static_cast<short>(nodes + pseudoNodes);
    circuit.phaseCount = static_cast<short>(phases);
    circuit.equationCount = static_cast<short>((nodes + pseudoNodes) * phases);
    for (int p = 1; p <= phases; ++p)
      for (int n = 1; n <= nodes + pseudoNodes; ++n)
        circuit.VoltageMap[p][n] = circuit.CurrentMap[p][n] =
            static_cast<short>((p - 1) * (nodes + pseudoNodes) + n);
    results.phaseCount = static_cast<short>(phases);
    results.equationCount = circuit.equationCount;
    results.denominator = MakePolynomial({1});
    std::vector<Polynomial> row(static_cast<std::size_t>(phases + 1), MakePolynomial({0}));
    results.NormalNumerators.assign(static_cast<std::size_t>(circuit.equationCount + 1), row);
    results.AdjointNumerators = results.NormalNumerators;
  }

  Polynomial& Normal(int v, int j) {
    return test::NumeratorEntry(results.NormalNumerators, v, j, "normal");
  }
  Polynomial& Adjoint(int v, int j) {
    return test::NumeratorEntry(results.AdjointNumerators, v, j, "adjoint");
  }
};

}  // namespace zolk
