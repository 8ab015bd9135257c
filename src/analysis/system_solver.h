// The complex system of equations of one sample point and its solver: an LU elimination
// with partial pivoting that yields, from one factorisation, the determinant, the
// solutions of A x = b for every normal right-hand side and of A^T y = r for every
// adjoint right-hand side.
#pragma once
#include <cstddef>
#include <vector>

#include "analysis/complex.h"
#include "common/extended.h"
#include "common/memory_budget.h"

namespace zolk {

// Rows and columns 0..n exist: index 0 is ground and absorbs the stamps of grounded
// terminals; the solver never reads it. Rows are exchanged by swapping row storage.
struct ComplexSystem {
  int n = 0;                              // equations and unknowns, 1..n
  int m = 0;                              // right-hand-side columns, 1..m
  std::vector<std::vector<Complex>> A;    // [0..n][0..n]
  std::vector<std::vector<Complex>> X;    // [0..n][0..m]: normal sides, then x
  std::vector<std::vector<Complex>> Y;    // [0..n][0..m]: adjoint sides, then v (permuted)
  Complex det;                            // after a successful SolveSystem
  std::size_t bytesTaken = 0;             // from the memory budget, given back by FreeSystem
  MemoryBudget* memory = nullptr;

  // Working lists of the nonzero entries of the factors, kept between points.
  std::vector<int> nonZero;
  std::vector<std::vector<int>> lowerRow, upperRow, lowerColumn, upperColumn;

  ComplexSystem() = default;
  ComplexSystem(const ComplexSystem&) = delete;
  ComplexSystem& operator=(const ComplexSystem&) = delete;
  ComplexSystem(ComplexSystem&& other) noexcept;
  ComplexSystem& operator=(ComplexSystem&&) = delete;
  ~ComplexSystem();
};

// Takes the real and imaginary parts of A (n by n), then of X and Y (n by m), from the
// budget, each matrix as a row-pointer array followed by its rows 0..n, every request
// only while the largest free block is strictly larger. If a row cannot be had, that
// matrix's blocks are given back and the result is false; matrices taken before stay
// taken until FreeSystem.
bool AllocateSystem(ComplexSystem& system, int n, int m, MemoryBudget& memory);

// Gives back everything AllocateSystem took and drops the matrices.
void FreeSystem(ComplexSystem& system);

// Eliminates with partial pivoting on |re| + |im| (ties keep the upper row), then solves
// every column of X and Y. A row exchange flips det, swaps the rows of A and X (never Y)
// and swaps the values k and p in rowPermutation, so that y_i = Y[rowPermutation[i]]
// when rowPermutation started as the identity. False when a pivot or the determinant
// is below `minimum`, or is so close to 0 that dividing by it is impossible; then the
// contents are undefined.
bool SolveSystem(ComplexSystem& system, std::vector<short>& rowPermutation, Extended minimum);

}  // namespace zolk
