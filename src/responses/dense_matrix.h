// Small dense real matrices in extended precision and their LU factorisation with
// partial pivoting, for the per-phase networks of the noise analysis (tens of unknowns,
// where the compact solver of the analysis would only add bookkeeping).
#pragma once
#include <cstddef>
#include <vector>

#include "analysis/complex.h"
#include "common/extended.h"

namespace zolk {

struct RealMatrix {
  int rows = 0, cols = 0;
  std::vector<Extended> data;  // row-major

  RealMatrix() = default;
  RealMatrix(int r, int c) : rows(r), cols(c), data(static_cast<std::size_t>(r) * c, 0) {}
  Extended& operator()(int i, int j) { return data[static_cast<std::size_t>(i) * cols + j]; }
  Extended operator()(int i, int j) const {
    return data[static_cast<std::size_t>(i) * cols + j];
  }
};

RealMatrix Multiply(const RealMatrix& a, const RealMatrix& b);
RealMatrix Transpose(const RealMatrix& a);
// a · x · aᵀ for a symmetric x.
RealMatrix Congruence(const RealMatrix& a, const RealMatrix& x);
void AddTo(RealMatrix& sum, const RealMatrix& x);
// Σ a_ij·b_ij: trace(aᵀ b).
Extended Inner(const RealMatrix& a, const RealMatrix& b);
bool AllFinite(const RealMatrix& a);

// P·A = L·U with rows exchanged for the largest |pivot| of each column. The caller orders
// the unknowns so that the stiff ones (large entries) come first: their rows then pivot
// before the small ones are touched, and the Schur complement left for the small
// unknowns is formed without adding large numbers to small ones.
class RealLu {
public:
  // False when a pivot is exactly 0 or not finite: the matrix is singular.
  [[nodiscard]] bool Factor(RealMatrix a);
  // x = A⁻¹·b in place (b of the matrix's size).
  void Solve(std::vector<Extended>& b) const;

private:
  RealMatrix lu_;
  std::vector<int> pivot_;
};

// The same for small complex matrices (one per frequency point).
class ComplexLu {
public:
  [[nodiscard]] bool Factor(int n, std::vector<Complex> a);  // row-major n·n
  // xᵀ·A = bᵀ: the transposed system, which the adjoint sweep solves.
  void SolveTransposed(std::vector<Complex>& b) const;

private:
  int n_ = 0;
  std::vector<Complex> lu_;
  std::vector<int> pivot_;
};

}  // namespace zolk
