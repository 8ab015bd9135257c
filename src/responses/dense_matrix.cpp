/*
 * Provides small dense matrix arithmetic and two LU factorisations, one real and one complex.
 * Factor works on its own copy of the matrix and stores both triangles in one array: U on and
 * above the diagonal, the multipliers of L below it, with L's unit diagonal implied. The solvers
 * overwrite the right-hand side with the solution and need a preceding Factor that returned true.
 * Sizes must already match.
 */
#include "responses/dense_matrix.h"

#include <cmath>
#include <utility>

namespace zolk {

// The j loop is innermost so that rows of b and c are walked in storage order. Needs a.cols equal
// to b.rows.
RealMatrix Multiply(const RealMatrix& a, const RealMatrix& b) {
  RealMatrix c(a.rows, b.cols);
  for (int i = 0; i < a.rows; ++i)
    for (int k = 0; k < a.cols; ++k) {
      const Extended x = a(i, k);
      if (x == 0) continue;
      for (int j = 0; j < b.cols; ++j) c(i, j) += x * b(k, j);
    }
  return c;
}

RealMatrix Transpose(const RealMatrix& a) {
  RealMatrix t(a.cols, a.rows);
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) t(j, i) = a(i, j);
  return t;
}

RealMatrix Congruence(const RealMatrix& a, const RealMatrix& x) {
  RealMatrix c = Multiply(Multiply(a, x), Transpose(a));
  // Exactly symmetric, whatever the order of the sums did.
  for (int i = 0; i < c.rows; ++i)
    for (int j = i + 1; j < c.cols; ++j) c(i, j) = c(j, i) = (c(i, j) + c(j, i)) / 2;
  return c;
}

void AddTo(RealMatrix& sum, const RealMatrix& x) {
  for (std::size_t k = 0; k < sum.data.size(); ++k) sum.data[k] += x.data[k];
}

// Sums products element by element, which gives the trace without forming the matrix product.
Extended Inner(const RealMatrix& a, const RealMatrix& b) {
  Extended s = 0;
  for (std::size_t k = 0; k < a.data.size(); ++k) s += a.data[k] * b.data[k];
  return s;
}

bool AllFinite(const RealMatrix& a) {
  for (Extended x : a.data)
    if (!std::isfinite(x)) return false;
  return true;
}

// For rows (2, 1) and (4, 6) the rows are exchanged, the multiplier is 0.5 and the stored result
// is (4, 6) and (0.5, -2), with pivot_ {1, 1}. After a failure pivot_ is already overwritten while
// lu_ is not, so the object must not be used for solving.
bool RealLu::Factor(RealMatrix a) {
  const int n = a.rows;
  pivot_.assign(static_cast<std::size_t>(n), 0);
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(a(i, k)) > std::fabs(a(p, k))) p = i;
    // Records the row exchanged at step k, not a finished permutation, so the exchanges must be
    // replayed in order.
    pivot_[static_cast<std::size_t>(k)] = p;
    // Whole rows are exchanged, including the multipliers already stored left of column k.
    if (p != k)
      for (int j = 0; j < n; ++j) std::swap(a(k, j), a(p, j));
    const Extended d = a(k, k);
    if (d == 0 || !std::isfinite(d)) return false;
    for (int i = k + 1; i < n; ++i) {
      const Extended m = a(i, k) / d;
      a(i, k) = m;
      if (m == 0) continue;
      for (int j = k + 1; j < n; ++j) a(i, j) -= m * a(k, j);
    }
  }
  lu_ = std::move(a);
  return true;
}

void RealLu::Solve(std::vector<Extended>& b) const {
  const int n = lu_.rows;
  // The rows of L were exchanged with every later pivot: all exchanges come first.
  for (int k = 0; k < n; ++k)
    std::swap(b[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(pivot_[static_cast<std::size_t>(k)])]);
  // Forward substitution with L needs no division because its diagonal is 1. With the matrix from
  // Factor's example, b = (4, 16) is exchanged to (16, 4), becomes (16, -4) here and ends as x =
  // (1, 2).
  for (int k = 0; k < n; ++k) {
    const Extended x = b[static_cast<std::size_t>(k)];
    if (x == 0) continue;
    for (int i = k + 1; i < n; ++i) b[static_cast<std::size_t>(i)] -= lu_(i, k) * x;
  }
  for (int k = n - 1; k >= 0; --k) {
    Extended s = b[static_cast<std::size_t>(k)];
    for (int j = k + 1; j < n; ++j) s -= lu_(k, j) * b[static_cast<std::size_t>(j)];
    b[static_cast<std::size_t>(k)] = s / lu_(k, k);
  }
}

bool ComplexLu::Factor(int n, std::vector<Complex> a) {
  n_ = n;
  pivot_.assign(static_cast<std::size_t>(n), 0);
  auto at = [&](int i, int j) -> Complex& { return a[static_cast<std::size_t>(i) * n + j]; };
  // The sum of absolute parts ranks pivots without a square root and is 0 only for a zero entry.
  auto size = [](Complex c) { return std::fabs(c.re) + std::fabs(c.im); };
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int i = k + 1; i < n; ++i)
      if (size(at(i, k)) > size(at(p, k))) p = i;
    pivot_[static_cast<std::size_t>(k)] = p;
    if (p != k)
      for (int j = 0; j < n; ++j) std::swap(at(k, j), at(p, j));
    const Complex d = at(k, k);
    if (size(d) == 0 || !std::isfinite(size(d))) return false;
    for (int i = k + 1; i < n; ++i) {
      const Complex m = ComplexDivide(at(i, k), d);
      at(i, k) = m;
      for (int j = k + 1; j < n; ++j) at(i, j) = ComplexSubtract(at(i, j), ComplexMultiply(m, at(k, j)));
    }
  }
  lu_ = std::move(a);
  return true;
}

void ComplexLu::SolveTransposed(std::vector<Complex>& b) const {
  // Aᵀ = Uᵀ·Lᵀ·P: solve Uᵀ w = b, then Lᵀ v = w, then x = Pᵀ v.
  const int n = n_;
  auto at = [&](int i, int j) { return lu_[static_cast<std::size_t>(i) * n + j]; };
  // Uᵀ is lower triangular, so this runs forward, reading column k of U and dividing by its
  // diagonal.
  for (int k = 0; k < n; ++k) {
    Complex s = b[static_cast<std::size_t>(k)];
    for (int j = 0; j < k; ++j) s = ComplexSubtract(s, ComplexMultiply(at(j, k), b[static_cast<std::size_t>(j)]));
    b[static_cast<std::size_t>(k)] = ComplexDivide(s, at(k, k));
  }
  for (int k = n - 1; k >= 0; --k) {
    Complex s = b[static_cast<std::size_t>(k)];
    for (int j = k + 1; j < n; ++j) s = ComplexSubtract(s, ComplexMultiply(at(j, k), b[static_cast<std::size_t>(j)]));
    b[static_cast<std::size_t>(k)] = s;
  }
  // Pᵀ undoes the exchanges, so they run from last to first; the forward order would give a
  // different permutation.
  for (int k = n - 1; k >= 0; --k)
    std::swap(b[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(pivot_[static_cast<std::size_t>(k)])]);
}

}  // namespace zolk
