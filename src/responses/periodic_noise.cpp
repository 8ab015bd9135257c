/*
 * Finds the steady state the noise charges reach when one clock period repeats for ever.
 * ReduceConservedCharges works out which charge rows each phase has to carry; ApplyReduction then
 * shrinks the model's maps to them and sets the cut, and both solvers work in those reduced
 * coordinates. PeriodicCovariance goes forward in time and PeriodicWeights backward, by one plan:
 * a period from zero, the sum over the periods at the cut by Doubling, and a last period from that
 * sum to fill in the phases.
 */
#include "responses/periodic_noise.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "responses/phase_network.h"

namespace zolk {

namespace {

constexpr int kMaxDoublings = 64;  // 2^64 periods: beyond that a pole is on the circle
constexpr Extended kDoublingConverged = 1e-22L;

int Next(int k, int phases) { return k % phases + 1; }

RealMatrix Identity(int n) {
  RealMatrix m(n, n);
  for (int i = 0; i < n; ++i) m(i, i) = 1;
  return m;
}

// X = Σ_j A^j W (Aᵀ)^j by repeated doubling, X ← X + A X Aᵀ, A ← A², until the weight C
// no longer sees the increment. Unbounded when it never stops.
PeriodicStatus Doubling(RealMatrix a, const RealMatrix& w, const RealMatrix& c, RealMatrix& x) {
  // At the top of step j, x holds the first 2^j terms of the sum and a is A^(2^j). With the
  // scalars A = 0.5 and W = 1, x runs 1, 1.25, 1.328125 towards 1/(1 - 0.25) = 4/3.
  x = w;
  for (int j = 0; j < kMaxDoublings; ++j) {
    const RealMatrix increment = Congruence(a, x);
    const Extended seen = Inner(c, increment), total = Inner(c, x);
    if (!AllFinite(increment) || !std::isfinite(seen)) return PeriodicStatus::Unbounded;
    AddTo(x, increment);
    // Both sides are taken through C, so a part of X that C does not see cannot hold up the loop.
    // Equality counts, so that 0 against 0 ends as finite.
    if (seen <= kDoublingConverged * total) return PeriodicStatus::Finite;
    a = Multiply(a, a);
  }
  return PeriodicStatus::Unbounded;
}

// One period forward from the cut: Σ at the start of every phase.
void ForwardPeriod(const PeriodicModel& m, const std::vector<RealMatrix>& S, RealMatrix start,
                   std::vector<RealMatrix>& sigma) {
  // Slot 0 is no phase: it takes the state after the whole period, which from a zero start is the
  // noise one period injects.
  sigma.assign(static_cast<std::size_t>(m.phases) + 1, RealMatrix());
  int k = m.cut;
  for (int j = 0; j < m.phases; ++j, k = Next(k, m.phases)) {
    sigma[static_cast<std::size_t>(k)] = start;
    start = Congruence(m.M[static_cast<std::size_t>(k)], start);
    AddTo(start, S[static_cast<std::size_t>(k)]);
  }
  sigma[0] = start;  // after the whole period, back at the cut
}

// One period backward to the cut: Ω_k = f_kᵀ f_k + M_kᵀ Ω_{k+1} M_k, from Ω = end.
void BackwardPeriod(const PeriodicModel& m, RealMatrix end, std::vector<RealMatrix>& omega) {
  omega.assign(static_cast<std::size_t>(m.phases) + 1, RealMatrix());
  int k = m.cut == 1 ? m.phases : m.cut - 1;  // the phase before the cut
  for (int j = 0; j < m.phases; ++j) {
    const RealMatrix& f = m.f[static_cast<std::size_t>(k)];
    // f_k reads the charges at the start of phase k, so its term joins after the later weight has
    // been pulled back through M_k.
    end = Congruence(Transpose(m.M[static_cast<std::size_t>(k)]), end);
    AddTo(end, Multiply(Transpose(f), f));
    omega[static_cast<std::size_t>(k)] = end;
    k = k == 1 ? m.phases : k - 1;
  }
}

// Each later phase multiplies from the left: with 3 phases and the cut at 2 the product is
// M_1·M_3·M_2, square in the charges carried at the cut.
RealMatrix Monodromy(const PeriodicModel& m) {
  const int rows = m.M[static_cast<std::size_t>(m.cut)].cols;
  RealMatrix phi = Identity(rows);
  int k = m.cut;
  for (int j = 0; j < m.phases; ++j, k = Next(k, m.phases))
    phi = Multiply(m.M[static_cast<std::size_t>(k)], phi);
  return phi;
}

}  // namespace

// Joins the nodes that share a charge row in some phase; a component whose nodes stay in charge
// rows in every phase has a fixed charge. Example: nodes 1 and 2 form one charge row in phase 1
// and two in phase 2. Phase 1 then carries nothing, and phase 2 carries its second row only, with
// expand = (-1, 1).
void ReduceConservedCharges(const Circuit& c, PeriodicModel& model) {
  const int n = c.phaseCount, nodes = c.nodeCount;
  std::vector<int> parent(static_cast<std::size_t>(nodes) + 1);
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int x) {
    while (parent[static_cast<std::size_t>(x)] != x) x = parent[static_cast<std::size_t>(x)];
    return x;
  };
  std::vector<bool> changes(static_cast<std::size_t>(nodes) + 1, false);
  for (int k = 1; k <= n; ++k) {
    std::vector<int> first(static_cast<std::size_t>(c.equationCount) + 1, -1);
    for (int v = 1; v <= nodes; ++v) {
      const int r = c.CurrentMap[k][v];
      // In row 0 or a current row the node's charge can change, and one such phase opens its whole
      // component.
      if (r == 0 || !c.ChargeEquation[static_cast<std::size_t>(r)]) {
        changes[static_cast<std::size_t>(v)] = true;
        continue;
      }
      int& f = first[static_cast<std::size_t>(r)];
      if (f < 0) f = v;
      else parent[static_cast<std::size_t>(find(v))] = find(f);
    }
  }
  // Needs the finished components: a root taken inside the loop above could still be joined to
  // another.
  std::vector<bool> open(static_cast<std::size_t>(nodes) + 1, false);
  for (int v = 1; v <= nodes; ++v)
    if (changes[static_cast<std::size_t>(v)]) open[static_cast<std::size_t>(find(v))] = true;
  model.keep.assign(static_cast<std::size_t>(n) + 1, RealMatrix());
  model.expand.assign(static_cast<std::size_t>(n) + 1, RealMatrix());
  for (int k = 1; k <= n; ++k) {
    const std::vector<int> rows = ChargeRows(c, k);
    const int r = static_cast<int>(rows.size());
    std::vector<int> group(rows.size(), -1);  // the closed component of each row, or -1
    for (int v = 1; v <= nodes; ++v) {
      const auto at = std::lower_bound(rows.begin(), rows.end(), c.CurrentMap[k][v]);
      if (at == rows.end() || *at != c.CurrentMap[k][v]) continue;
      const int root = find(v);
      group[static_cast<std::size_t>(at - rows.begin())] = open[static_cast<std::size_t>(root)] ? -1 : root;
    }
    std::vector<int> kept, dropped(rows.size(), -1);  // dropped[i]: its group's root
    std::vector<int> seen;
    for (int i = 0; i < r; ++i) {
      const int g = group[static_cast<std::size_t>(i)];
      if (g >= 0 && std::find(seen.begin(), seen.end(), g) == seen.end()) {
        seen.push_back(g);
        dropped[static_cast<std::size_t>(i)] = g;
      } else {
        kept.push_back(i);
      }
    }
    RealMatrix keep(static_cast<int>(kept.size()), r), expand(r, static_cast<int>(kept.size()));
    for (std::size_t j = 0; j < kept.size(); ++j) {
      keep(static_cast<int>(j), kept[j]) = 1;
      expand(kept[j], static_cast<int>(j)) = 1;
      // The charge of a closed group stays 0 in the noise: its dropped row is minus the rest.
      const int g = group[static_cast<std::size_t>(kept[j])];
      if (g < 0) continue;
      for (int i = 0; i < r; ++i)
        if (dropped[static_cast<std::size_t>(i)] == g) expand(i, static_cast<int>(j)) = -1;
    }
    model.keep[static_cast<std::size_t>(k)] = keep;
    model.expand[static_cast<std::size_t>(k)] = expand;
  }
}

void ApplyReduction(PeriodicModel& m) {
  int best = -1;
  for (int k = 1; k <= m.phases; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    const std::size_t next = static_cast<std::size_t>(Next(k, m.phases));
    // M_k ends in the rows of the next phase, hence that phase's keep on the left and k's own
    // expand on the right. M is overwritten, so a model goes through this once.
    m.M[i] = Multiply(Multiply(m.keep[next], m.M[i]), m.expand[i]);
    m.f[i] = Multiply(m.f[i], m.expand[i]);
    // On a tie the earlier phase stays the cut: carried counts 3, 1, 1 give phase 2. The doubling
    // then works on the smallest matrices.
    if (best < 0 || m.M[i].cols < best) {
      best = m.M[i].cols;
      m.cut = k;
    }
  }
}

PeriodicStatus PeriodicCovariance(const PeriodicModel& m, const std::vector<RealMatrix>& S,
                                  std::vector<RealMatrix>& sigma) {
  const int r = m.M[static_cast<std::size_t>(m.cut)].cols;
  std::vector<RealMatrix> once;
  ForwardPeriod(m, S, RealMatrix(r, r), once);
  std::vector<RealMatrix> weights;
  // These weights only judge when the doubling has converged; they do not enter the covariance
  // itself.
  BackwardPeriod(m, RealMatrix(r, r), weights);
  RealMatrix start;
  if (Doubling(Monodromy(m), once[0], weights[static_cast<std::size_t>(m.cut)], start) !=
      PeriodicStatus::Finite)
    return PeriodicStatus::Unbounded;
  ForwardPeriod(m, S, start, sigma);
  return PeriodicStatus::Finite;
}

PeriodicStatus PeriodicWeights(const PeriodicModel& m, const std::vector<RealMatrix>& S,
                               std::vector<RealMatrix>& omega) {
  const int r = m.M[static_cast<std::size_t>(m.cut)].cols;
  std::vector<RealMatrix> once;
  BackwardPeriod(m, RealMatrix(r, r), once);
  std::vector<RealMatrix> injected;
  ForwardPeriod(m, S, RealMatrix(r, r), injected);
  RealMatrix end;
  // The mirror image of PeriodicCovariance: the transposed map sums the weights, and the injected
  // noise judges convergence.
  if (Doubling(Transpose(Monodromy(m)), once[static_cast<std::size_t>(m.cut)], injected[0], end) !=
      PeriodicStatus::Finite)
    return PeriodicStatus::Unbounded;
  BackwardPeriod(m, end, omega);
  return PeriodicStatus::Finite;
}

RealMatrix SourceColumns(const RealMatrix& s) {
  // Charges and voltages differ by orders of magnitude: factor the correlation matrix
  // (unit diagonal), so that the pivots and the rounding threshold are free of units.
  const int n = s.rows;
  std::vector<Extended> size(static_cast<std::size_t>(n), 0);
  // A diagonal that is zero or negative gets size 0, which leaves its row of L at zero.
  for (int i = 0; i < n; ++i) size[static_cast<std::size_t>(i)] = s(i, i) > 0 ? std::sqrt(s(i, i)) : 0;
  RealMatrix a(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (size[static_cast<std::size_t>(i)] > 0 && size[static_cast<std::size_t>(j)] > 0)
        a(i, j) = s(i, j) / (size[static_cast<std::size_t>(i)] * size[static_cast<std::size_t>(j)]);
  std::vector<bool> done(static_cast<std::size_t>(n), false);
  std::vector<std::vector<Extended>> columns;
  // S = ((4, 2), (2, 1)) has sizes 2 and 1 and a correlation matrix of ones. The first pivot gives
  // the column (1, 1) and leaves nothing, so the loop stops and L is the single column (2, 1).
  for (int k = 0; k < n; ++k) {
    int p = -1;
    for (int i = 0; i < n; ++i)
      if (!done[static_cast<std::size_t>(i)] && (p < 0 || a(i, i) > a(p, p))) p = i;
    // What is left is rounding of the sums of squares that built S.
    if (p < 0 || !(a(p, p) > 1e-15L)) break;
    done[static_cast<std::size_t>(p)] = true;
    const Extended d = std::sqrt(a(p, p));
    std::vector<Extended> col(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i)
      if (!done[static_cast<std::size_t>(i)] || i == p) col[static_cast<std::size_t>(i)] = a(i, p) / d;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) a(i, j) -= col[static_cast<std::size_t>(i)] * col[static_cast<std::size_t>(j)];
    columns.push_back(std::move(col));
  }
  RealMatrix l(n, static_cast<int>(columns.size()));
  for (std::size_t j = 0; j < columns.size(); ++j)
    for (int i = 0; i < n; ++i)
      l(i, static_cast<int>(j)) = size[static_cast<std::size_t>(i)] * columns[j][static_cast<std::size_t>(i)];
  return l;
}

}  // namespace zolk
