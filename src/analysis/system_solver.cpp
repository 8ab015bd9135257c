#include "analysis/system_solver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "common/assert.h"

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
// per row, each taken only while the largest free block is strictly larger, and all
// given back when one is refused. Every block is taken exactly when the free memory
// before the first exceeds the whole matrix (the last block's test is the strictest),
// so the matrix is taken in one step: threads making their systems at once would
// otherwise contend for the budget thousands of times each.
bool TakeMatrix(MemoryBudget& memory, int rows, int columns, std::size_t& taken) {
  const std::size_t pointerBlock = static_cast<std::size_t>(rows + 1) * sizeof(void*);
  const std::size_t rowBlock = static_cast<std::size_t>(columns + 1) * sizeof(Extended);
  const std::size_t whole = pointerBlock + static_cast<std::size_t>(rows + 1) * rowBlock;
  if (!(memory.LargestFreeBlock() > whole && memory.Take(whole))) return false;
  taken += whole;
  return true;
}

// Where column j stands, or would stand, in the active part of a row.
std::size_t PlaceOf(const CompactRow& row, int j) {
  const auto begin = row.columns.begin() + static_cast<std::ptrdiff_t>(row.head);
  return static_cast<std::size_t>(std::lower_bound(begin, row.columns.end(), j) -
                                  row.columns.begin());
}

bool Holds(const CompactRow& row, std::size_t index, int j) {
  return index < row.columns.size() && row.columns[index] == j;
}

// row -= multiplier · (pivot row right of the diagonal), in ascending column order as the
// dense loop; a column the row does not hold yet starts at an exact 0, as it would there.
void UpdateRow(EliminationWork& w, int r, const Complex& multiplier, const FactorList& u) {
  CompactRow& row = w.rows[static_cast<std::size_t>(r)];
  const int* columns = row.columns.data();
  const std::size_t end = row.columns.size();
  const std::size_t count = u.index.size();
  bool fills = false;
  for (std::size_t t = 0, i = row.head; t < count; ++t) {
    const int c = u.index[t];
    while (i < end && columns[i] < c) ++i;
    if (i == end || columns[i] != c) {
      fills = true;
      break;
    }
  }
  if (!fills) {
    Complex* values = row.values.data();
    for (std::size_t t = 0, i = row.head; t < count; ++t) {
      const int c = u.index[t];
      while (columns[i] < c) ++i;
      SubtractProduct(values[i], multiplier, u.value[t]);
    }
    return;
  }
  CompactRow& out = w.merged;
  out.Clear();
  std::size_t i = row.head, t = 0;
  while (i < end || t < count) {
    if (t == count || (i < end && columns[i] < u.index[t])) {
      out.columns.push_back(columns[i]);
      out.values.push_back(row.values[i]);
      ++i;
      continue;
    }
    const int c = u.index[t];
    Complex v{0, 0};
    if (i < end && columns[i] == c) {
      v = row.values[i];
      ++i;
    } else {
      w.inColumn[static_cast<std::size_t>(c)].push_back(r);
    }
    SubtractProduct(v, multiplier, u.value[t]);
    out.columns.push_back(c);
    out.values.push_back(v);
    ++t;
  }
  std::swap(row.columns, out.columns);
  std::swap(row.values, out.values);
  row.head = 0;
}

// The working copy of A and the column lists the pivot search reads.
void StartElimination(const ComplexSystem& system, EliminationWork& w) {
  const int n = system.n;
  const std::size_t size = static_cast<std::size_t>(n) + 1;
  w.rows.resize(size);
  w.inColumn.resize(size);
  w.position.resize(size);
  w.rowAt.resize(size);
  w.lower.resize(size);
  w.upper.resize(size);
  w.pivot.assign(size, Complex{0, 0});
  w.lowerColumn.resize(size);
  w.upperColumn.resize(size);
  for (std::size_t c = 1; c < size; ++c) w.inColumn[c].clear();
  for (int r = 1; r <= n; ++r) {
    const auto ri = static_cast<std::size_t>(r);
    const CompactRow& a = system.assembled[ri];
    CompactRow& row = w.rows[ri];
    row.columns.assign(a.columns.begin() + static_cast<std::ptrdiff_t>(a.head), a.columns.end());
    row.values.assign(a.values.begin() + static_cast<std::ptrdiff_t>(a.head), a.values.end());
    row.head = 0;
    for (int c : row.columns) w.inColumn[static_cast<std::size_t>(c)].push_back(r);
    w.position[ri] = r;
    w.rowAt[ri] = r;
    w.lower[ri].Clear();
    w.upper[ri].Clear();
  }
}

// Too small for a pivot: too close to 0 to divide by, or below `minimum` times the
// magnitude of the terms that cancelled to make it, |a| + Σ |l||u| over the steps before
// (the entry of |L|·|U| that bounds its rounding error). Each term scales as the entry
// does, so neither the unit of an equation (a row) nor that of an unknown (a column, a
// gain of 1e10 in it) decides: only how much of the entry the elimination cancelled.
bool TooSmall(const ComplexSystem& system, int pivotRow, int k, const Complex& value,
              Extended minimum) {
  if (!CanDivideBy(value)) return true;
  if (!(minimum > 0)) return false;
  const EliminationWork& w = system.work;
  Extended terms = Norm1(system.Entry(pivotRow, k));
  const FactorList& l = w.lower[static_cast<std::size_t>(pivotRow)];
  for (std::size_t t = 0; t < l.index.size(); ++t) {
    const FactorList& u = w.upper[static_cast<std::size_t>(l.index[t])];
    const auto at = std::lower_bound(u.index.begin(), u.index.end(), k);
    if (at == u.index.end() || *at != k) continue;
    terms += Norm1(l.value[t]) * Norm1(u.value[static_cast<std::size_t>(at - u.index.begin())]);
  }
  return Norm1(value) < minimum * terms;
}

}  // namespace

Complex& ComplexSystem::At(int i, int j) {
  CompactRow& row = assembled[static_cast<std::size_t>(i)];
  const std::size_t index = PlaceOf(row, j);
  if (!Holds(row, index, j)) {
    row.columns.insert(row.columns.begin() + static_cast<std::ptrdiff_t>(index), j);
    row.values.insert(row.values.begin() + static_cast<std::ptrdiff_t>(index), Complex{0, 0});
  }
  return row.values[index];
}

Complex ComplexSystem::Entry(int i, int j) const {
  const CompactRow& row = assembled[static_cast<std::size_t>(i)];
  const std::size_t index = PlaceOf(row, j);
  return Holds(row, index, j) ? row.values[index] : Complex{0, 0};
}

void ComplexSystem::Clear() {
  // +0.0L is the all-zero bit pattern.
  for (CompactRow& row : assembled) {
    if (!row.values.empty())
      std::memset(static_cast<void*>(row.values.data()), 0, row.values.size() * sizeof(Complex));
  }
  if (!x.empty()) std::memset(static_cast<void*>(x.data()), 0, x.size() * sizeof(Complex));
  if (!y.empty()) std::memset(static_cast<void*>(y.data()), 0, y.size() * sizeof(Complex));
}

ComplexSystem::ComplexSystem(ComplexSystem&& other) noexcept
    : n(other.n), m(other.m), assembled(std::move(other.assembled)), x(std::move(other.x)),
      y(std::move(other.y)), det(other.det), bytesTaken(other.bytesTaken),
      memory(other.memory), work(std::move(other.work)) {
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
  try {
    const std::size_t sides = (static_cast<std::size_t>(n) + 1) * (static_cast<std::size_t>(m) + 1);
    system.assembled.assign(static_cast<std::size_t>(n) + 1, CompactRow{});
    system.x.assign(sides, Complex{0, 0});
    system.y.assign(sides, Complex{0, 0});
  } catch (const std::bad_alloc&) {
    FreeSystem(system);
    return false;
  }
  return true;
}

void FreeSystem(ComplexSystem& system) {
  if (system.memory != nullptr) system.memory->Give(system.bytesTaken);
  system.bytesTaken = 0;
  system.memory = nullptr;
  system.assembled = {};
  system.x = {};
  system.y = {};
  system.work = EliminationWork{};
}

namespace {

// The row, at or below position k, of the largest |re| + |im| in column k (ties keep the
// upper row; the row at position k wins unless beaten). `candidates` gets the rows at or
// below k that hold column k, in position order: the others hold an exact 0 there,
// which never wins the search nor changes another row.
int FindPivot(EliminationWork& w, int k, Complex& best) {
  auto headValue = [&w](int r) -> Complex& {
    CompactRow& row = w.rows[static_cast<std::size_t>(r)];
    return row.values[row.head];
  };
  std::vector<int>& candidates = w.candidates;
  candidates.clear();
  for (int r : w.inColumn[static_cast<std::size_t>(k)]) {
    if (w.position[static_cast<std::size_t>(r)] >= k) candidates.push_back(r);
  }
  std::sort(candidates.begin(), candidates.end(), [&w](int a, int b) {
    return w.position[static_cast<std::size_t>(a)] < w.position[static_cast<std::size_t>(b)];
  });
  int pivotRow = w.rowAt[static_cast<std::size_t>(k)];
  best = Complex{0, 0};
  if (!candidates.empty() && candidates.front() == pivotRow) best = headValue(pivotRow);
  Extended bestNorm = Norm1(best);
  for (int r : candidates) {
    if (w.position[static_cast<std::size_t>(r)] == k) continue;
    const Extended norm = Norm1(headValue(r));
    if (norm > bestNorm) {
      best = headValue(r);
      bestNorm = norm;
      pivotRow = r;
    }
  }
  return pivotRow;
}

// Brings `pivotRow` to position k: the determinant changes sign, X's rows follow, and
// the values k and p of the row permutation swap.
void ExchangeRows(ComplexSystem& system, int k, int pivotRow, std::vector<short>& rowPermutation,
                  Complex& det) {
  EliminationWork& w = system.work;
  const int p = w.position[static_cast<std::size_t>(pivotRow)];
  if (p == k) return;
  det = {-det.re, -det.im};
  const int other = w.rowAt[static_cast<std::size_t>(k)];
  w.rowAt[static_cast<std::size_t>(k)] = pivotRow;
  w.rowAt[static_cast<std::size_t>(p)] = other;
  w.position[static_cast<std::size_t>(pivotRow)] = k;
  w.position[static_cast<std::size_t>(other)] = p;
  std::swap_ranges(system.X(k), system.X(k) + system.m + 1, system.X(p));
  int& atK = w.valueAt[static_cast<std::size_t>(k)];
  int& atP = w.valueAt[static_cast<std::size_t>(p)];
  if (atK >= 0) rowPermutation[static_cast<std::size_t>(atK)] = static_cast<short>(p);
  if (atP >= 0) rowPermutation[static_cast<std::size_t>(atP)] = static_cast<short>(k);
  std::swap(atK, atP);
}

// Step k of the elimination with the pivot found: U gets a unit diagonal, the pivot kept
// apart as part of L. Only the nonzero entries of the pivot row can change other rows:
// an exact zero subtracts nothing.
void EliminateColumn(EliminationWork& w, int k, int pivotRow, const Complex& pivot) {
  w.pivot[static_cast<std::size_t>(k)] = pivot;
  CompactRow& pivotEntries = w.rows[static_cast<std::size_t>(pivotRow)];
  if (Holds(pivotEntries, pivotEntries.head, k)) ++pivotEntries.head;
  FactorList& u = w.upper[static_cast<std::size_t>(k)];
  u.Clear();
  for (std::size_t t = pivotEntries.head; t < pivotEntries.columns.size(); ++t) {
    Complex& v = pivotEntries.values[t];
    if (IsZero(v)) continue;
    v = ComplexDivide(v, pivot);
    if (!IsZero(v)) u.Add(pivotEntries.columns[t], v);
  }
  for (int r : w.candidates) {
    if (r == pivotRow) continue;
    CompactRow& row = w.rows[static_cast<std::size_t>(r)];
    const Complex multiplier = row.values[row.head];
    ++row.head;
    if (IsZero(multiplier)) continue;
    w.lower[static_cast<std::size_t>(r)].Add(k, multiplier);
    if (!u.index.empty()) UpdateRow(w, r, multiplier, u);
  }
}

// P·A = L·U with partial pivoting; the sign of P in `det`. False when a pivot is too small.
bool Factorize(ComplexSystem& system, std::vector<short>& rowPermutation, Extended minimum,
               Complex& det) {
  const int n = system.n;
  EliminationWork& w = system.work;
  StartElimination(system, w);
  w.valueAt.assign(static_cast<std::size_t>(n) + 1, -1);
  for (std::size_t i = 0; i < rowPermutation.size(); ++i) {
    const int v = rowPermutation[i];
    if (v >= 0 && v <= n) w.valueAt[static_cast<std::size_t>(v)] = static_cast<int>(i);
  }
  for (int k = 1; k <= n - 1; ++k) {
    Complex best;
    const int pivotRow = FindPivot(w, k, best);
    ExchangeRows(system, k, pivotRow, rowPermutation, det);
    if (TooSmall(system, pivotRow, k, best, minimum)) return false;
    EliminateColumn(w, k, pivotRow, best);
  }
  // The last pivot is what is left of the row at position n.
  const int lastRow = w.rowAt[static_cast<std::size_t>(n)];
  const CompactRow& row = w.rows[static_cast<std::size_t>(lastRow)];
  Complex last{0, 0};
  if (Holds(row, row.head, n)) last = row.values[row.head];
  w.pivot[static_cast<std::size_t>(n)] = last;
  w.upper[static_cast<std::size_t>(n)].Clear();
  return !TooSmall(system, lastRow, n, last, minimum);
}

// det(A) = sign(P) · Π pivots. Every pivot has passed against the terms that made it, so
// no factor of the determinant is rounding noise: that is the test of the determinant
// free of units. (Against minimum itself it would refuse any large system: 500 rows with
// pivots of 0.8 of their row size give 1e-48.) What is left to refuse is a product that
// underflowed to 0.
bool Determinant(ComplexSystem& system, Complex sign) {
  for (int k = 1; k <= system.n; ++k)
    sign = ComplexMultiply(sign, system.work.pivot[static_cast<std::size_t>(k)]);
  system.det = sign;
  return !IsZero(sign);
}

// The factors by columns, in ascending row order, so that every sum of the adjoint
// solves adds its terms in index order as the dense loops would.
void FactorColumns(EliminationWork& w, int n) {
  for (int c = 1; c <= n; ++c) {
    w.lowerColumn[static_cast<std::size_t>(c)].Clear();
    w.upperColumn[static_cast<std::size_t>(c)].Clear();
  }
  for (int j = 1; j <= n; ++j) {
    const FactorList& l = w.lower[static_cast<std::size_t>(w.rowAt[static_cast<std::size_t>(j)])];
    for (std::size_t t = 0; t < l.index.size(); ++t)
      w.lowerColumn[static_cast<std::size_t>(l.index[t])].Add(j, l.value[t]);
    const FactorList& u = w.upper[static_cast<std::size_t>(j)];
    for (std::size_t t = 0; t < u.index.size(); ++t)
      w.upperColumn[static_cast<std::size_t>(u.index[t])].Add(j, u.value[t]);
  }
}

// sum[q] = Σ a·side(j)[q] over the entries (j, a) of `terms`, q = 1..m, from +0.
template <class Side>
void SumTerms(const FactorList& terms, Side side, int m, std::vector<Complex>& sum) {
  sum.resize(static_cast<std::size_t>(m) + 1);
  // +0.0L is the all-zero bit pattern: clearing in bulk gives the same sums.
  std::memset(static_cast<void*>(sum.data()), 0, sum.size() * sizeof(Complex));
  for (std::size_t t = 0; t < terms.index.size(); ++t) {
    const Complex a = terms.value[t];
    const Complex* xj = side(terms.index[t]);
    for (int q = 1; q <= m; ++q) AddProduct(sum[static_cast<std::size_t>(q)], a, xj[q]);
  }
}

// x_i = (x_i - sum) / d when d is given, else x_i - sum, for q = 1..m.
void Settle(Complex* xi, const std::vector<Complex>& sum, int m, const Complex* d) {
  for (int q = 1; q <= m; ++q) {
    const Complex v{xi[q].re - sum[static_cast<std::size_t>(q)].re,
                    xi[q].im - sum[static_cast<std::size_t>(q)].im};
    xi[q] = d != nullptr ? ComplexDivide(v, *d) : v;
  }
}

}  // namespace

void SolveNormal(ComplexSystem& system) {
  EliminationWork& w = system.work;
  const int n = system.n, m = system.m;
  auto side = [&system](int j) { return system.X(j); };
  // L·w = P·b, then U·x = w (unit diagonal).
  for (int q = 1; q <= m; ++q) system.X(1)[q] = ComplexDivide(system.X(1)[q], w.pivot[1]);
  for (int i = 2; i <= n; ++i) {
    SumTerms(w.lower[static_cast<std::size_t>(w.rowAt[static_cast<std::size_t>(i)])], side, m, w.sumX);
    Settle(system.X(i), w.sumX, m, &w.pivot[static_cast<std::size_t>(i)]);
  }
  for (int i = n - 1; i >= 1; --i) {
    SumTerms(w.upper[static_cast<std::size_t>(i)], side, m, w.sumX);
    Settle(system.X(i), w.sumX, m, nullptr);
  }
}

void SolveAdjoint(ComplexSystem& system) {
  EliminationWork& w = system.work;
  const int n = system.n, m = system.m;
  auto side = [&system](int j) { return system.Y(j); };
  // U^T·w = r (unit diagonal), then L^T·v = w.
  for (int i = 2; i <= n; ++i) {
    SumTerms(w.upperColumn[static_cast<std::size_t>(i)], side, m, w.sumY);
    Settle(system.Y(i), w.sumY, m, nullptr);
  }
  for (int q = 1; q <= m; ++q) {
    system.Y(n)[q] = ComplexDivide(system.Y(n)[q], w.pivot[static_cast<std::size_t>(n)]);
  }
  for (int i = n - 1; i >= 1; --i) {
    SumTerms(w.lowerColumn[static_cast<std::size_t>(i)], side, m, w.sumY);
    Settle(system.Y(i), w.sumY, m, &w.pivot[static_cast<std::size_t>(i)]);
  }
}

bool FactorSystem(ComplexSystem& system, std::vector<short>& rowPermutation, Extended minimum) {
  ZOLK_ASSERT(system.n >= 1, "a system of equations needs at least one unknown");
  if (system.n < 1) return false;  // only reached with the checks compiled out
  Complex sign{1, 0};
  if (!Factorize(system, rowPermutation, minimum, sign)) return false;
  if (!Determinant(system, sign)) return false;
  FactorColumns(system.work, system.n);
  return true;
}

bool SolveSystem(ComplexSystem& system, std::vector<short>& rowPermutation, Extended minimum) {
  if (!FactorSystem(system, rowPermutation, minimum)) return false;
  SolveNormal(system);
  SolveAdjoint(system);
  return true;
}

}  // namespace zolk
