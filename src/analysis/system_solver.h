// The complex system of equations of one sample point and its solver: an LU elimination
// with partial pivoting that yields, from one factorisation, the determinant, the
// solutions of A x = b for every normal right-hand side and of A^T y = r for every
// adjoint right-hand side. The matrix is kept compact (the nonzero entries of each row);
// the elimination does, entry by entry, exactly what the dense elimination would.
#pragma once
#include <cstddef>
#include <vector>

#include "analysis/complex.h"
#include "common/extended.h"
#include "common/memory_budget.h"

namespace zolk {

// One row of a compact matrix: ascending columns with their values; entries before
// `head` are no longer part of the row.
struct CompactRow {
  std::vector<int> columns;
  std::vector<Complex> values;
  std::size_t head = 0;

  void Clear() {
    columns.clear();
    values.clear();
    head = 0;
  }
};

// A list of factor entries: the index (row or column) and the value.
struct FactorList {
  std::vector<int> index;
  std::vector<Complex> value;

  void Clear() {
    index.clear();
    value.clear();
  }
  void Add(int i, const Complex& v) {
    index.push_back(i);
    value.push_back(v);
  }
};

// What one elimination works in, kept between points so that its storage is reused.
struct EliminationWork {
  std::vector<CompactRow> rows;         // [physical row]: the active part of each row
  std::vector<std::vector<int>> inColumn;  // [column]: physical rows with an entry there
  std::vector<int> position, rowAt;     // physical row <-> row position
  std::vector<int> valueAt;             // where each value of the row permutation sits
  std::vector<FactorList> lower;        // [physical row]: multipliers, ascending column
  std::vector<FactorList> upper;        // [position]: U right of the diagonal
  std::vector<Complex> pivot;           // [position]
  std::vector<FactorList> lowerColumn;  // [column]: L below the diagonal, ascending row
  std::vector<FactorList> upperColumn;  // [column]: U above the diagonal, ascending row
  std::vector<int> candidates;
  CompactRow merged;
  std::vector<Complex> sumX, sumY;
};

// Rows and columns 1..n are the equations and unknowns. The matrix A is assembled into
// `assembled` (entries of row or column 0, ground, are dropped: the solver never reads
// them); X and Y keep rows 0..n and columns 0..m. A row exchange moves X's rows, never Y's.
struct ComplexSystem {
  int n = 0;                              // equations and unknowns, 1..n
  int m = 0;                              // right-hand-side columns, 1..m
  std::vector<CompactRow> assembled;      // [0..n]: A as stamped
  std::vector<Complex> x;                 // [(n+1)·(m+1)]: normal sides, then x
  std::vector<Complex> y;                 // [(n+1)·(m+1)]: adjoint sides, then v (permuted)
  Complex det;                            // after a successful SolveSystem
  std::size_t bytesTaken = 0;             // from the memory budget, given back by FreeSystem
  MemoryBudget* memory = nullptr;
  EliminationWork work;

  Complex* X(int i) { return x.data() + static_cast<std::size_t>(i) * (m + 1); }
  const Complex* X(int i) const { return x.data() + static_cast<std::size_t>(i) * (m + 1); }
  Complex* Y(int i) { return y.data() + static_cast<std::size_t>(i) * (m + 1); }
  const Complex* Y(int i) const { return y.data() + static_cast<std::size_t>(i) * (m + 1); }

  // The entry A[i][j], made when absent (i, j in 1..n).
  Complex& At(int i, int j);
  // A[i][j] as assembled; 0 when absent.
  Complex Entry(int i, int j) const;
  // Every entry of A to 0, keeping the pattern of the last assembly; X and Y to 0.
  void Clear();

  ComplexSystem() = default;
  ComplexSystem(const ComplexSystem&) = delete;
  ComplexSystem& operator=(const ComplexSystem&) = delete;
  ComplexSystem(ComplexSystem&& other) noexcept;
  ComplexSystem& operator=(ComplexSystem&&) = delete;
  ~ComplexSystem();
};

// Takes A's real and imaginary parts (n by n), then those of X and Y (n by m), from the
// budget, each as a row-pointer array followed by its rows 0..n, every request only
// while the largest free block is strictly larger: the compact A can fill up to that
// size. If a row cannot be had, that matrix's blocks are given back and the result is
// false; matrices taken before stay taken until FreeSystem. X and Y are then really
// allocated; when the heap refuses them, everything taken goes back and the result is
// false.
bool AllocateSystem(ComplexSystem& system, int n, int m, MemoryBudget& memory);

// Gives back everything AllocateSystem took and drops the matrices.
void FreeSystem(ComplexSystem& system);

// Eliminates with partial pivoting on |re| + |im| (ties keep the upper row), then solves
// every column of X and Y: FactorSystem, then SolveNormal and SolveAdjoint. A row
// exchange flips det, swaps the rows of A and X (never Y) and swaps the values k and p in
// rowPermutation (a permutation of 0..n), so that y_i = Y[rowPermutation[i]] when
// rowPermutation started as the identity.
// False, with the contents undefined, when a pivot (the last one included) is below
// `minimum` times the magnitude of the terms that cancelled to make it, its entry of
// |A| + |L|·|U| over the steps before; when a pivot is so close to 0 that dividing by it
// is impossible; or when the determinant underflows to 0. Every term scales as its pivot
// does, so the decision is free of units: the scale of neither an equation (a row) nor
// an unknown (a column) decides, only how much of a pivot the elimination cancelled.
// Pivot choice and every computed value do not depend on `minimum`. The assembled A is
// kept.
bool SolveSystem(ComplexSystem& system, std::vector<short>& rowPermutation, Extended minimum);

// P·A = L·U and the determinant, with the row exchanges and the refusal of SolveSystem;
// n must be at least 1. After it, SolveNormal gives x for every column of X and
// SolveAdjoint v for every column of Y; the two read the factors only, so they may run
// at the same time on different threads.
bool FactorSystem(ComplexSystem& system, std::vector<short>& rowPermutation, Extended minimum);
void SolveNormal(ComplexSystem& system);
void SolveAdjoint(ComplexSystem& system);

}  // namespace zolk
