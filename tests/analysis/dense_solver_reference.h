// The dense elimination the compact solver replaced, kept for tests: the same pivoting,
// zero skipping and summation order on full matrices, with an absolute threshold only
// for exact zeros. The compact solver must give the very same bits.
#pragma once
#include <utility>
#include <vector>

#include "analysis/complex.h"

namespace zolk {

// Solves A·x = b and the transposed Aᵀ·y = c for m right-hand sides with one factorisation.
// Callers fill A, X and Y from index 1, and DenseSolve overwrites A with its triangular factors
// and X and Y with the solutions. Elimination leaves the pivots in the lower factor and ones on
// the diagonal of the upper, so X is divided by the pivots on the way down and Y on the way up.
struct DenseSystem {
  int n = 0, m = 0;
  std::vector<std::vector<Complex>> A, X, Y;  // [0..n][0..n], [0..n][0..m]
  Complex det;

  DenseSystem(int rows, int columns)
      : n(rows), m(columns),
        A(rows + 1, std::vector<Complex>(rows + 1)),
        X(rows + 1, std::vector<Complex>(columns + 1)),
        Y(rows + 1, std::vector<Complex>(columns + 1)) {}
};

namespace dense_reference {

inline bool IsZero(const Complex& a) { return a.re == 0 && a.im == 0; }
inline Extended Norm1(const Complex& a) {
  return (a.re < 0 ? -a.re : a.re) + (a.im < 0 ? -a.im : a.im);
}
// Stricter than a test for zero: a tiny value whose squares both underflow is refused too.
inline bool CanDivideBy(const Complex& b) { return b.re * b.re + b.im * b.im > 0; }
inline void SubtractProduct(Complex& a, const Complex& b, const Complex& c) {
  a.re -= b.re * c.re - b.im * c.im;
  a.im -= b.re * c.im + b.im * c.re;
}
inline void AddProduct(Complex& sum, const Complex& b, const Complex& c) {
  const Complex p = ComplexMultiply(b, c);
  sum.re += p.re;
  sum.im += p.im;
}

}  // namespace dense_reference

// False only for a pivot or determinant that cannot be divided by.
inline bool DenseSolve(DenseSystem& system, std::vector<short>& rowPermutation) {
  using namespace dense_reference;
  const int n = system.n;
  const int m = system.m;
  auto& A = system.A;
  auto& X = system.X;
  auto& Y = system.Y;
  Complex det{1, 0};
  std::vector<int> nonZero;
  for (int k = 1; k <= n - 1; ++k) {
    int p = k;
    Complex best = A[k][k];
    Extended bestNorm = Norm1(best);
    for (int i = k + 1; i <= n; ++i) {
      const Extended norm = Norm1(A[i][k]);
      // Strictly greater, so on a tie the topmost row stays the pivot; another choice would change
      // the rounding.
      if (norm > bestNorm) {
        best = A[i][k];
        bestNorm = norm;
        p = i;
      }
    }
    if (p != k) {
      det = {-det.re, -det.im};
      // Y is not swapped: its right-hand sides belong to columns, which never move. Its solutions
      // therefore come out in pivoted row order.
      std::swap(A[k], A[p]);
      std::swap(X[k], X[p]);
      // Starting from the identity, entry i tells where original row i now stands. With n = 3,
      // swapping 1 and 3, then 2 and 3, turns 1, 2, 3 into 3, 2, 1 and then 2, 3, 1.
      for (short& entry : rowPermutation) {
        if (entry == k) {
          entry = static_cast<short>(p);
        } else if (entry == p) {
          entry = static_cast<short>(k);
        }
      }
    }
    if (!CanDivideBy(best)) return false;
    Complex* pivotRow = A[k].data();
    nonZero.clear();
    for (int j = k + 1; j <= n; ++j) {
      if (IsZero(pivotRow[j])) continue;
      pivotRow[j] = ComplexDivide(pivotRow[j], best);
      // Tested again because the division can underflow to zero.
      if (!IsZero(pivotRow[j])) nonZero.push_back(j);
    }
    if (nonZero.empty()) continue;
    for (int i = k + 1; i <= n; ++i) {
      Complex* row = A[i].data();
      // The multiplier stays in place undivided, as an entry of the lower factor.
      const Complex multiplier = row[k];
      if (IsZero(multiplier)) continue;
      for (int j : nonZero) SubtractProduct(row[j], multiplier, pivotRow[j]);
    }
  }
  // The loop above stops at n - 1, so the last pivot is checked here.
  if (!CanDivideBy(A[n][n])) return false;
  // For rows (0, 2) and (4, 2), one swap gives -1 and the pivots are 4 and 2, so the determinant
  // is -8.
  for (int k = 1; k <= n; ++k) det = ComplexMultiply(det, A[k][k]);
  system.det = det;
  if (IsZero(det)) return false;

  std::vector<std::vector<int>> lowerRow(n + 1), upperRow(n + 1), lowerColumn(n + 1),
      upperColumn(n + 1);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      if (j == i || IsZero(A[i][j])) continue;
      if (j < i) {
        lowerRow[i].push_back(j);
        lowerColumn[j].push_back(i);
      } else {
        upperRow[i].push_back(j);
        upperColumn[j].push_back(i);
      }
    }
  }
  std::vector<Complex> sumX(m + 1), sumY(m + 1);
  // X reads row i of the factors, Y column i, which is the transpose. Each sum is complete before
  // it is subtracted once, which fixes the rounding.
  auto sums = [&](int i, const std::vector<int>& xTerms, const std::vector<int>& yTerms) {
    for (int q = 1; q <= m; ++q) sumX[q] = sumY[q] = Complex{0, 0};
    for (int j : xTerms)
      for (int q = 1; q <= m; ++q) AddProduct(sumX[q], A[i][j], X[j][q]);
    for (int j : yTerms)
      for (int q = 1; q <= m; ++q) AddProduct(sumY[q], A[j][i], Y[j][q]);
  };
  for (int q = 1; q <= m; ++q) X[1][q] = ComplexDivide(X[1][q], A[1][1]);
  for (int i = 2; i <= n; ++i) {
    sums(i, lowerRow[i], upperColumn[i]);
    for (int q = 1; q <= m; ++q) {
      X[i][q] = ComplexDivide(Complex{X[i][q].re - sumX[q].re, X[i][q].im - sumX[q].im}, A[i][i]);
      Y[i][q] = Complex{Y[i][q].re - sumY[q].re, Y[i][q].im - sumY[q].im};
    }
  }
  // X[n] is already final here, since the upper factor has ones on its diagonal.
  for (int q = 1; q <= m; ++q) Y[n][q] = ComplexDivide(Y[n][q], A[n][n]);
  for (int i = n - 1; i >= 1; --i) {
    sums(i, upperRow[i], lowerColumn[i]);
    for (int q = 1; q <= m; ++q) {
      Y[i][q] = ComplexDivide(Complex{Y[i][q].re - sumY[q].re, Y[i][q].im - sumY[q].im}, A[i][i]);
      X[i][q] = Complex{X[i][q].re - sumX[q].re, X[i][q].im - sumX[q].im};
    }
  }
  return true;
}

}  // namespace zolk
