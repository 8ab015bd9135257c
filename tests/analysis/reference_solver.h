// A second route to the quantities the analysis computes, for tests only: a plain dense
// Gaussian elimination on std::complex (pivoting on the modulus, not on |re| + |im|),
// and polynomial evaluation by Horner's scheme.
#pragma once
#include <complex>
#include <utility>
#include <vector>

#include "analysis/analysis_results.h"
#include "analysis/system_solver.h"

namespace zolk {

using ComplexL = std::complex<long double>;
using MatrixL = std::vector<std::vector<ComplexL>>;  // 0-based

struct ReferenceSolution {
  ComplexL det;
  MatrixL x;  // [row][column], 0-based
};

// Solves a·x = b for every column of b, and gives det(a).
inline ReferenceSolution ReferenceSolve(MatrixL a, MatrixL b) {
  const std::size_t n = a.size();
  const std::size_t m = b.empty() ? 0 : b[0].size();
  ComplexL det = 1;
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t p = k;
    for (std::size_t i = k + 1; i < n; ++i) {
      if (std::abs(a[i][k]) > std::abs(a[p][k])) p = i;
    }
    if (p != k) {
      std::swap(a[p], a[k]);
      if (!b.empty()) std::swap(b[p], b[k]);
      det = -det;
    }
    det *= a[k][k];
    if (a[k][k] == ComplexL(0)) return {0, {}};
    for (std::size_t i = k + 1; i < n; ++i) {
      const ComplexL f = a[i][k] / a[k][k];
      if (f == ComplexL(0)) continue;
      for (std::size_t j = k; j < n; ++j) a[i][j] -= f * a[k][j];
      for (std::size_t q = 0; q < m; ++q) b[i][q] -= f * b[k][q];
    }
  }
  for (std::size_t q = 0; q < m; ++q) {
    for (std::size_t i = n; i-- > 0;) {
      ComplexL s = b[i][q];
      for (std::size_t j = i + 1; j < n; ++j) s -= a[i][j] * b[j][q];
      b[i][q] = s / a[i][i];
    }
  }
  return {det, b};
}

// The 1..n part of a system's matrices, 0-based.
inline MatrixL MatrixOf(const std::vector<std::vector<Complex>>& rows, int n, int columns) {
  MatrixL out(static_cast<std::size_t>(n), std::vector<ComplexL>(static_cast<std::size_t>(columns)));
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= columns; ++j) out[i - 1][j - 1] = {rows[i][j].re, rows[i][j].im};
  return out;
}
inline MatrixL MatrixA(const ComplexSystem& s) {
  MatrixL out(static_cast<std::size_t>(s.n), std::vector<ComplexL>(static_cast<std::size_t>(s.n)));
  for (int i = 1; i <= s.n; ++i)
    for (int j = 1; j <= s.n; ++j) out[i - 1][j - 1] = {s.Entry(i, j).re, s.Entry(i, j).im};
  return out;
}
// X (or Y) of a system, rows 1..n and columns 1..m, 0-based.
inline MatrixL MatrixX(const ComplexSystem& s, bool adjoint = false) {
  MatrixL out(static_cast<std::size_t>(s.n), std::vector<ComplexL>(static_cast<std::size_t>(s.m)));
  for (int i = 1; i <= s.n; ++i) {
    const Complex* row = adjoint ? s.Y(i) : s.X(i);
    for (int j = 1; j <= s.m; ++j) out[i - 1][j - 1] = {row[j].re, row[j].im};
  }
  return out;
}

inline MatrixL Transposed(const MatrixL& a) {
  MatrixL t(a.empty() ? 0 : a[0].size(), std::vector<ComplexL>(a.size()));
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < a[i].size(); ++j) t[j][i] = a[i][j];
  return t;
}

// Σ c_k z^k over the kept coefficients.
inline ComplexL Evaluate(const Polynomial& p, ComplexL z) {
  ComplexL sum = 0;
  for (int k = p.degree; k >= 0; --k) sum = sum * z + static_cast<long double>(p.coefficients[k]);
  return sum;
}

inline ComplexL IntegerPower(ComplexL s, int e) {
  ComplexL r = 1;
  for (int i = 0; i < e; ++i) r *= s;
  for (int i = 0; i > e; --i) r /= s;
  return r;
}

}  // namespace zolk
