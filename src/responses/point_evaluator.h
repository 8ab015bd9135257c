// The analysis polynomials evaluated at one frequency point. Every partial numerator of
// the normal and the adjoint network, and the denominator, costs one Horner pass at z and
// `shift` multiplications by u = z^(1/N), done at most once per point: the values are kept
// here until the point changes, so the many elements that share a node reuse them. The
// polynomial records themselves are never written.
#pragma once
#include <cstdint>
#include <vector>

#include "analysis/analysis_results.h"
#include "analysis/complex.h"

namespace zolk {

// z^(shift/N)·p(z): Horner's rule at z (a negative degree gives 0), then `shift`
// multiplications by u (none for a shift of 0 or below).
Complex PolynomialValue(const Polynomial& p, Complex z, Complex u);

class PointEvaluator {
public:
  // The results must outlive the evaluator and keep their sizes.
  explicit PointEvaluator(const AnalysisResults& results);

  // A new point z = e^(jθ), u = e^(jθ/N): every value is forgotten.
  void SetPoint(Complex z, Complex u);
  Complex z() const { return z_; }
  Complex u() const { return u_; }

  // PolynomialValue of NormalNumerators[v][r] / AdjointNumerators[v][r]; an index outside
  // the results (v = 0 stands for ground) gives 0.
  Complex Normal(int v, int r) { return Value(normal_, v, r); }
  Complex Adjoint(int v, int r) { return Value(adjoint_, v, r); }
  // Σ over r = first..last, kept for the point like the values: the records not yet
  // known are evaluated side by side.
  Complex NormalSum(int v, int first, int last) { return Sum(normal_, v, first, last); }
  Complex AdjointSum(int v, int first, int last) { return Sum(adjoint_, v, first, last); }
  Complex Denominator();

  // Horner passes since construction. The zero polynomial needs none.
  std::int64_t HornerPasses() const { return passes_; }

private:
  // What a pass needs of one record, in one flat table per network.
  struct Record {
    const double* coefficients = nullptr;
    int top = -1;  // highest coefficient used; -1: the value is 0
    int shift = 0;
  };
  struct Network {
    int unknowns = 0;                   // records exist for v = 1..unknowns
    int phases = 0;                     // and r = 1..phases
    std::vector<Record> records;        // [v * (phases + 1) + r]
    std::vector<Complex> values;        // likewise
    std::vector<std::uint32_t> stamps;  // point the value belongs to
    // The last row sum of each unknown, with its point and phase range.
    struct RowSum {
      Complex value;
      std::uint32_t stamp = 0;
      int first = 0, last = 0;
    };
    std::vector<RowSum> sums;  // [v]
  };
  static void Prepare(Network& network, const std::vector<std::vector<Polynomial>>& records);
  Complex Value(Network& network, int v, int r);
  Complex Sum(Network& network, int v, int first, int last);
  Complex Shifted(Complex value, int shift) const;

  const AnalysisResults& results_;
  Network normal_, adjoint_;
  Complex z_{1, 0}, u_{1, 0};
  std::vector<Complex> uPowers_;  // u^0 .. u^(phases - 1)
  std::uint32_t point_ = 1;
  std::uint32_t denominatorStamp_ = 0;
  Complex denominator_;
  std::int64_t passes_ = 0;
};

}  // namespace zolk
