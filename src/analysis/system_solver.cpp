#include "analysis/system_solver.h"

#include <utility>

namespace zolk {

namespace {

bool IsZero(const Complex& a) { return a.re == 0 && a.im == 0; }

Extended Norm1(const Complex& a) {
  return (a.re < 0 ? -a.re : a.re) + (a.im < 0 ? -a.im : a.im);
}

// A divisor whose squared magnitude is not 0: an exact zero, or one so small that its
// square underflows, would turn the quotients into infinities.
bool CanDivideBy(const Complex& b) { return b.re * b.re + b.im * b.im > 0; }

// a - b·c with b and c known to be nonzero: the product of ComplexMultiply.
inline void SubtractProduct(Complex& a, const Complex& b, const Complex& c) {
  a.re -= b.re * c.re - b.im * c.im;
  a.im -= b.re * c.im + b.im * c.re;
}

inline void AddProduct(Complex& sum, const Complex& b, const Complex& c) {
  const Complex p = ComplexMultiply(b, c);
  sum.re += p.re;
  sum.im += p.im;
}

// The memory of one matrix as the heap sees it: a block of row pointers, then one block
// per row, each taken only while the largest free block is strictly larger.
bool TakeMatrix(MemoryBudget& memory, int rows, int columns, std::size_t& taken) {
  const std::size_t pointerBlock = static_cast<std::size_t>(rows + 1) * sizeof(void*);
  const std::size_t rowBlock = static_cast<std::size_t>(columns + 1) * sizeof(Extended);
  auto take = [&memory](std::size_t bytes) {
    return memory.LargestFreeBlock() > bytes && memory.Take(bytes);
  };
  if (!take(pointerBlock)) return false;
  for (int r = 0; r <= rows; ++r) {
    if (!take(rowBlock)) {
      // Rows already taken go back from the last down to row 0, then the pointers.
      for (int back = r - 1; back >= 0; --back) memory.Give(rowBlock);
      memory.Give(pointerBlock);
      return false;
    }
  }
  taken += pointerBlock + static_cast<std::size_t>(rows + 1) * rowBlock;
  return true;
}

void Resize(std::vector<std::vector<Complex>>& matrix, int rows, int columns) {
  matrix.assign(static_cast<std::size_t>(rows) + 1,
                std::vector<Complex>(static_cast<std::size_t>(columns) + 1));
}

}  // namespace

ComplexSystem::ComplexSystem(ComplexSystem&& other) noexcept
    : n(other.n), m(other.m), A(std::move(other.A)), X(std::move(other.X)),
      Y(std::move(other.Y)), det(other.det), bytesTaken(other.bytesTaken),
      memory(other.memory) {
  other.bytesTaken = 0;
  other.memory = nullptr;
}

ComplexSystem::~ComplexSystem() { FreeSystem(*this); }

bool AllocateSystem(ComplexSystem& system, int n, int m, MemoryBudget& memory) {
  FreeSystem(system);
  system.n = n;
  system.m = m;
  system.memory = &memory;
  // A_re, A_im, X_re, X_im, Y_re, Y_im, in this order.
  const int columns[6] = {n, n, m, m, m, m};
  for (int c : columns) {
    if (!TakeMatrix(memory, n, c, system.bytesTaken)) return false;
  }
  Resize(system.A, n, n);
  Resize(system.X, n, m);
  Resize(system.Y, n, m);
  return true;
}

void FreeSystem(ComplexSystem& system) {
  if (system.memory != nullptr) system.memory->Give(system.bytesTaken);
  system.bytesTaken = 0;
  system.memory = nullptr;
  system.A.clear();
  system.X.clear();
  system.Y.clear();
}

bool SolveSystem(ComplexSystem& system, std::vector<short>& rowPermutation, Extended minimum) {
  const int n = system.n;
  const int m = system.m;
  if (n < 1) return false;
  auto& A = system.A;
  auto& X = system.X;
  auto& Y = system.Y;
  Complex det{1, 0};
  std::vector<int>& nonZero = system.nonZero;
  nonZero.clear();
  nonZero.reserve(static_cast<std::size_t>(n));

  for (int k = 1; k <= n - 1; ++k) {
    int p = k;
    Complex best = A[k][k];
    Extended bestNorm = Norm1(best);
    for (int i = k + 1; i <= n; ++i) {
      const Extended norm = Norm1(A[i][k]);
      if (norm > bestNorm) {
        best = A[i][k];
        bestNorm = norm;
        p = i;
      }
    }
    if (p != k) {
      det = {-det.re, -det.im};
      std::swap(A[k], A[p]);
      std::swap(X[k], X[p]);
      for (short& entry : rowPermutation) {
        if (entry == k) {
          entry = static_cast<short>(p);
        } else if (entry == p) {
          entry = static_cast<short>(k);
        }
      }
    }
    if (bestNorm < minimum || !CanDivideBy(best)) return false;

    // U gets a unit diagonal; the pivot stays in A[k][k] as part of L. Only the nonzero
    // entries of the pivot row can change other rows: an exact zero subtracts nothing.
    Complex* pivotRow = A[k].data();
    nonZero.clear();
    for (int j = k + 1; j <= n; ++j) {
      if (IsZero(pivotRow[j])) continue;
      pivotRow[j] = ComplexDivide(pivotRow[j], best);
      if (!IsZero(pivotRow[j])) nonZero.push_back(j);
    }
    if (nonZero.empty()) continue;
    for (int i = k + 1; i <= n; ++i) {
      Complex* row = A[i].data();
      const Complex multiplier = row[k];
      if (IsZero(multiplier)) continue;
      for (int j : nonZero) SubtractProduct(row[j], multiplier, pivotRow[j]);
    }
  }

  // The last pivot is met only through the determinant, but it is a divisor as well.
  if (!CanDivideBy(A[n][n])) return false;
  for (int k = 1; k <= n; ++k) det = ComplexMultiply(det, A[k][k]);
  system.det = det;
  if (Norm1(det) < minimum || IsZero(det)) return false;

  // The nonzero pattern of the factors, by rows and by columns, in ascending order, so
  // that every sum below adds its terms in index order as the dense loops would.
  auto resetLists = [n](std::vector<std::vector<int>>& lists) {
    lists.resize(static_cast<std::size_t>(n) + 1);
    for (auto& l : lists) l.clear();
  };
  resetLists(system.lowerRow);
  resetLists(system.upperRow);
  resetLists(system.lowerColumn);
  resetLists(system.upperColumn);
  for (int i = 1; i <= n; ++i) {
    const Complex* row = A[i].data();
    for (int j = 1; j <= n; ++j) {
      if (j == i || IsZero(row[j])) continue;
      if (j < i) {
        system.lowerRow[i].push_back(j);
        system.lowerColumn[j].push_back(i);
      } else {
        system.upperRow[i].push_back(j);
        system.upperColumn[j].push_back(i);
      }
    }
  }

  // Forward: L·w = P·b for X; U^T·w = r for Y (unit diagonal). Backward: U·x = w for X;
  // L^T·v = w for Y.
  std::vector<Complex> sumX(static_cast<std::size_t>(m) + 1), sumY(static_cast<std::size_t>(m) + 1);
  // For every column q: sumX = Σ A[i][j]·X[j][q] over the columns j in xTerms, and
  // sumY = Σ A[j][i]·Y[j][q] over the rows j in yTerms (the transposed factor).
  auto sums = [&](int i, const std::vector<int>& xTerms, const std::vector<int>& yTerms) {
    for (int q = 1; q <= m; ++q) sumX[q] = sumY[q] = Complex{0, 0};
    for (int j : xTerms) {
      const Complex a = A[i][j];
      const Complex* xj = X[j].data();
      for (int q = 1; q <= m; ++q) AddProduct(sumX[q], a, xj[q]);
    }
    for (int j : yTerms) {
      const Complex a = A[j][i];
      const Complex* yj = Y[j].data();
      for (int q = 1; q <= m; ++q) AddProduct(sumY[q], a, yj[q]);
    }
  };
  for (int q = 1; q <= m; ++q) X[1][q] = ComplexDivide(X[1][q], A[1][1]);
  for (int i = 2; i <= n; ++i) {
    sums(i, system.lowerRow[i], system.upperColumn[i]);
    Complex* xi = X[i].data();
    Complex* yi = Y[i].data();
    for (int q = 1; q <= m; ++q) {
      xi[q] = ComplexDivide(Complex{xi[q].re - sumX[q].re, xi[q].im - sumX[q].im}, A[i][i]);
      yi[q] = Complex{yi[q].re - sumY[q].re, yi[q].im - sumY[q].im};
    }
  }
  for (int q = 1; q <= m; ++q) Y[n][q] = ComplexDivide(Y[n][q], A[n][n]);
  for (int i = n - 1; i >= 1; --i) {
    sums(i, system.upperRow[i], system.lowerColumn[i]);
    Complex* xi = X[i].data();
    Complex* yi = Y[i].data();
    for (int q = 1; q <= m; ++q) {
      yi[q] = ComplexDivide(Complex{yi[q].re - sumY[q].re, yi[q].im - sumY[q].im}, A[i][i]);
      xi[q] = Complex{xi[q].re - sumX[q].re, xi[q].im - sumX[q].im};
    }
  }
  return true;
}

}  // namespace zolk
