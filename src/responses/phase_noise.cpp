#include "responses/phase_noise.h"

#include <algorithm>
#include <cmath>

namespace zolk {

namespace {

constexpr Extended kShiftRatio = 2.5L;
constexpr Extended kRateMargin = 10;
constexpr Extended kWidening = 100;     // each side, when a cycle converges slowly
constexpr int kMaxWidenings = 5;
constexpr Extended kConverged = 1e-24L;  // a cycle adds less than this of the total
constexpr int kMaxCycles = 200;
// Far above every rate: the response there is 1/a times that of the capacitances,
// unless a noise current reaches the form without one.
constexpr Extended kFar = 1e6L, kFarther = 1e10L;

std::vector<Extended> Times(const RealMatrix& m, const std::vector<Extended>& v) {
  std::vector<Extended> r(static_cast<std::size_t>(m.rows), 0);
  for (int i = 0; i < m.rows; ++i) {
    Extended s = 0;
    for (int j = 0; j < m.cols; ++j) s += m(i, j) * v[static_cast<std::size_t>(j)];
    r[static_cast<std::size_t>(i)] = s;
  }
  return r;
}

// The range of rates the unknowns suggest: the largest |G| over the largest |E| of each
// column. Modes of coupled networks can lie well outside it; a slow cycle widens it.
void RateRange(const PhaseNetwork& net, Extended& lo, Extended& hi) {
  lo = hi = 0;
  for (int j = 0; j < net.size; ++j) {
    Extended e = 0, g = 0;
    for (int i = 0; i < net.size; ++i) {
      e = std::max(e, std::fabs(net.E(i, j)));
      g = std::max(g, std::fabs(net.G(i, j)));
    }
    if (e == 0 || g == 0) continue;
    lo = lo == 0 ? g / e : std::min(lo, g / e);
    hi = std::max(hi, g / e);
  }
  if (hi == 0) lo = hi = 1;
}

// Real shifts from hi down to lo and up again: the step from one shift to the next
// multiplies a slow part of V by (λ − a_i)/(λ + a_{i+1}); after a jump from the slowest
// to the fastest shift that is a difference of nearly equal numbers, rounding only.
std::vector<Extended> Shifts(Extended lo, Extended hi) {
  std::vector<Extended> shifts;
  for (Extended a = hi; a > lo; a /= kShiftRatio) shifts.push_back(a);
  shifts.push_back(lo);
  for (std::size_t k = shifts.size() - 1; k-- > 1;) shifts.push_back(shifts[k]);
  return shifts;
}

struct ShiftedSystems {
  std::vector<Extended> shift;
  std::vector<RealLu> lu;
  RealLu far, farther;
  // The conserved charges: row r of E gives a group's charge, mode[r] the voltages of a
  // unit charge on it with everything else settled. The noise state holds no such
  // charge; removing what rounding leaves of it keeps the iteration from amplifying it
  // (its factor a_i/a_{i+1} grows without bound from fast to slow shifts).
  std::vector<int> chargeRow;
  std::vector<std::vector<Extended>> mode;

  void RemoveCharges(const PhaseNetwork& net, std::vector<Extended>& v) const {
    for (std::size_t k = 0; k < chargeRow.size(); ++k) {
      Extended q = 0;
      for (int j = 0; j < net.size; ++j) q += net.E(chargeRow[k], j) * v[static_cast<std::size_t>(j)];
      if (q == 0) continue;
      for (std::size_t j = 0; j < v.size(); ++j) v[j] -= q * mode[k][j];
    }
  }
};

bool FactorAt(const PhaseNetwork& net, Extended a, RealLu& lu) {
  RealMatrix m = net.G;
  for (std::size_t i = 0; i < m.data.size(); ++i) m.data[i] += a * net.E.data[i];
  return lu.Factor(std::move(m));
}

bool FactorShifts(const PhaseNetwork& net, Extended lo, Extended hi, ShiftedSystems& s) {
  s.shift = Shifts(lo, hi);
  s.lu.assign(s.shift.size(), RealLu());
  for (std::size_t k = 0; k < s.shift.size(); ++k)
    if (!FactorAt(net, s.shift[k], s.lu[k])) return false;
  return FactorAt(net, hi * kFar, s.far) && FactorAt(net, hi * kFarther, s.farther);
}

// The settled voltages of a unit charge on each capacitor-only group: G with the charge
// rows replaced by their charge.
bool FactorCharges(const Circuit& c, const PhaseNetwork& net, ShiftedSystems& s) {
  RealMatrix settled = net.G;
  for (int i = net.offsets; i < net.size; ++i) {
    if (!c.ChargeEquation[static_cast<std::size_t>(net.rowIndex[static_cast<std::size_t>(i)])]) continue;
    s.chargeRow.push_back(i);
    for (int j = 0; j < net.size; ++j) settled(i, j) = net.E(i, j);
  }
  if (s.chargeRow.empty()) return true;
  RealLu lu;
  if (!lu.Factor(std::move(settled))) return false;
  for (int r : s.chargeRow) {
    std::vector<Extended> unit(static_cast<std::size_t>(net.size), 0);
    unit[static_cast<std::size_t>(r)] = 1;
    lu.Solve(unit);
    s.mode.push_back(std::move(unit));
  }
  return true;
}

// Whether a form sees the noise current b without a capacitance between: its response
// far above every rate does not fall as 1/a. A form whose response is rounding (below
// 1e-12 of the sizes it is summed from) sees nothing.
bool ReachesWithoutCapacitance(const ShiftedSystems& s, const RealMatrix& forms,
                               const std::vector<Extended>& b) {
  std::vector<Extended> far = b, farther = b;
  s.far.Solve(far);
  s.farther.Solve(farther);
  for (int i = 0; i < forms.rows; ++i) {
    Extended y1 = 0, y2 = 0, size = 0;
    for (int j = 0; j < forms.cols; ++j) {
      y1 += forms(i, j) * far[static_cast<std::size_t>(j)];
      y2 += forms(i, j) * farther[static_cast<std::size_t>(j)];
      size += std::fabs(forms(i, j) * farther[static_cast<std::size_t>(j)]);
    }
    if (std::fabs(y2) > 1e-12L * size && std::fabs(y2) > 1e-2L * std::fabs(y1)) return true;
  }
  return false;
}

enum class Outcome { Settled, Slow, Grows };

// One element's covariance of the forms by the low-rank iteration over the shifts.
Outcome ElementNoise(const PhaseNetwork& net, const ShiftedSystems& s, const RealMatrix& forms,
                     const std::vector<Extended>& scale, std::vector<Extended> b, Extended q,
                     RealMatrix& sigma) {
  const int r = forms.rows;
  sigma = RealMatrix(r, r);
  const std::size_t shifts = s.shift.size();
  s.lu[0].Solve(b);
  for (Extended& x : b) x = -x;
  s.RemoveCharges(net, b);
  auto unit = [&](int i) { return scale[static_cast<std::size_t>(i)] * scale[static_cast<std::size_t>(i)]; };
  Extended previous = 0;
  for (int cycle = 0;; ++cycle) {
    if (cycle == kMaxCycles) return Outcome::Slow;
    Extended added = 0;
    for (std::size_t k = 0; k < shifts; ++k) {
      const Extended a = s.shift[k];
      const std::vector<Extended> y = Times(forms, b);
      const Extended w = 2 * a * q;
      for (int i = 0; i < r; ++i) {
        const Extended yi = y[static_cast<std::size_t>(i)];
        added += w * yi * yi / unit(i);
        for (int j = 0; j <= i; ++j) sigma(i, j) += w * yi * y[static_cast<std::size_t>(j)];
      }
      const std::size_t next = (k + 1) % shifts;
      std::vector<Extended> ev = Times(net.E, b);
      s.lu[next].Solve(ev);
      const Extended factor = s.shift[next] + a;
      for (std::size_t i = 0; i < b.size(); ++i) b[i] -= factor * ev[i];
      s.RemoveCharges(net, b);
    }
    Extended total = 0;
    for (int i = 0; i < r; ++i) total += sigma(i, i) / unit(i);
    if (!std::isfinite(total) || !std::isfinite(added)) return Outcome::Grows;
    if (added <= kConverged * total) break;
    // A mode outside the shifts converges slowly (its part can even grow for a few
    // cycles); one that grows at all grows under every positive shift: both show as a
    // cycle that adds more than half of what the one before added.
    if (cycle >= 3 && added > 0.5L * previous) return Outcome::Slow;
    previous = added;
  }
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < i; ++j) sigma(j, i) = sigma(i, j);
  return Outcome::Settled;
}

std::vector<Extended> Injection(const PhaseNetwork& net, const NoisyElement& n) {
  std::vector<Extended> b(static_cast<std::size_t>(net.size), 0);
  for (const Term& t : Combine(net.Current(n.node1), net.Current(n.node2)))
    b[static_cast<std::size_t>(t.index)] = t.weight;
  return b;
}

bool AllZero(const std::vector<Extended>& v) {
  return std::all_of(v.begin(), v.end(), [](Extended x) { return x == 0; });
}

}  // namespace

PhaseNoise StationaryPhaseNoise(const Circuit& circuit, const PhaseNetwork& net,
                                const RealMatrix& forms, const std::vector<Extended>& scale,
                                const std::vector<NoisyElement>& noisy) {
  PhaseNoise out;
  out.perElement.assign(noisy.size(), RealMatrix());
  Extended lo, hi;
  RateRange(net, lo, hi);
  lo /= kRateMargin;
  hi *= kRateMargin;
  ShiftedSystems s;
  if (!FactorShifts(net, lo, hi, s) || !FactorCharges(circuit, net, s)) {
    out.status = PhaseNoiseStatus::Singular;
    return out;
  }
  for (std::size_t e = 0; e < noisy.size(); ++e) {
    const NoisyElement& n = noisy[e];
    if (!n.inPhase[static_cast<std::size_t>(net.phase)] || forms.rows == 0) continue;
    const std::vector<Extended> b = Injection(net, n);
    if (AllZero(b)) continue;
    out.culprit = static_cast<int>(e);
    if (ReachesWithoutCapacitance(s, forms, b)) {
      out.status = PhaseNoiseStatus::NoCapacitance;
      return out;
    }
    Outcome o = ElementNoise(net, s, forms, scale, b, n.intensity, out.perElement[e]);
    for (int widened = 0; o == Outcome::Slow && widened < kMaxWidenings; ++widened) {
      lo /= kWidening;
      hi *= kWidening;
      if (!FactorShifts(net, lo, hi, s)) {
        out.status = PhaseNoiseStatus::Singular;
        return out;
      }
      o = ElementNoise(net, s, forms, scale, b, n.intensity, out.perElement[e]);
    }
    if (o != Outcome::Settled) {
      out.status = PhaseNoiseStatus::Unstable;
      return out;
    }
  }
  out.culprit = -1;
  return out;
}

}  // namespace zolk
