#include "responses/phase_noise.h"

#include <algorithm>
#include <cmath>

namespace zolk {

namespace {

constexpr Extended kShiftRatio = 2.5L;
constexpr Extended kRateMargin = 100;
constexpr Extended kConverged = 1e-24L;  // a cycle adds less than this of the total
constexpr int kMaxCycles = 200;

// Real shifts from above the fastest to below the slowest rate the unknowns suggest
// (the largest |G| over the largest |E| of each column), with a wide margin: a shift
// outside the spectrum costs one step, a mode outside the shifts converges slowly.
std::vector<Extended> Shifts(const PhaseNetwork& net) {
  Extended lo = 0, hi = 0;
  for (int j = 0; j < net.size; ++j) {
    Extended e = 0, g = 0;
    for (int i = 0; i < net.size; ++i) {
      e = std::max(e, std::fabs(net.E(i, j)));
      g = std::max(g, std::fabs(net.G(i, j)));
    }
    if (e == 0 || g == 0) continue;
    const Extended rate = g / e;
    lo = lo == 0 ? rate : std::min(lo, rate);
    hi = std::max(hi, rate);
  }
  if (hi == 0) lo = hi = 1;
  std::vector<Extended> shifts;
  for (Extended a = hi * kRateMargin; a > lo / kRateMargin; a /= kShiftRatio) shifts.push_back(a);
  shifts.push_back(lo / kRateMargin);
  // Down and up again: the step from one shift to the next multiplies a slow part of V
  // by (λ − a_i)/(λ + a_{i+1}); after a jump from the slowest to the fastest shift that
  // is a difference of nearly equal numbers, rounding only.
  for (std::size_t k = shifts.size() - 1; k-- > 1;) shifts.push_back(shifts[k]);
  return shifts;
}

std::vector<Extended> Times(const RealMatrix& m, const std::vector<Extended>& v) {
  std::vector<Extended> r(static_cast<std::size_t>(m.rows), 0);
  for (int i = 0; i < m.rows; ++i) {
    Extended s = 0;
    for (int j = 0; j < m.cols; ++j) s += m(i, j) * v[static_cast<std::size_t>(j)];
    r[static_cast<std::size_t>(i)] = s;
  }
  return r;
}

struct ShiftedSystems {
  std::vector<Extended> shift;
  std::vector<RealLu> lu;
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

bool FactorShifts(const PhaseNetwork& net, ShiftedSystems& s) {
  s.shift = Shifts(net);
  s.lu.resize(s.shift.size());
  for (std::size_t k = 0; k < s.shift.size(); ++k) {
    RealMatrix m = net.G;
    for (std::size_t i = 0; i < m.data.size(); ++i) m.data[i] += s.shift[k] * net.E.data[i];
    if (!s.lu[k].Factor(std::move(m))) return false;
  }
  return true;
}

// One element's covariance of the forms; the status says whether the iteration settled.
PhaseNoiseStatus ElementNoise(const PhaseNetwork& net, const ShiftedSystems& s,
                              const RealMatrix& forms, const std::vector<Extended>& scale,
                              std::vector<Extended> b, Extended q, RealMatrix& sigma) {
  const int r = forms.rows;
  sigma = RealMatrix(r, r);
  const std::size_t shifts = s.shift.size();
  s.lu[0].Solve(b);
  for (Extended& x : b) x = -x;
  s.RemoveCharges(net, b);
  Extended previous = 0;
  for (int cycle = 0; cycle < kMaxCycles; ++cycle) {
    Extended added = 0;
    for (std::size_t k = 0; k < shifts; ++k) {
      const Extended a = s.shift[k];
      const std::vector<Extended> y = Times(forms, b);
      const Extended w = 2 * a * q;
      for (int i = 0; i < r; ++i) {
        const Extended yi = y[static_cast<std::size_t>(i)];
        added += w * yi * yi / (scale[static_cast<std::size_t>(i)] * scale[static_cast<std::size_t>(i)]);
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
    for (int i = 0; i < r; ++i) total += sigma(i, i) / (scale[static_cast<std::size_t>(i)] * scale[static_cast<std::size_t>(i)]);
    if (!std::isfinite(total) || !std::isfinite(added)) return PhaseNoiseStatus::Unstable;

    if (added <= kConverged * total) break;
    // What no shift reduces stays the same from cycle to cycle; a growing mode grows.
    if (cycle >= 2 && added > 0.9L * previous) {
      return added > 1.5L * previous ? PhaseNoiseStatus::Unstable : PhaseNoiseStatus::NoCapacitance;
    }
    if (cycle == kMaxCycles - 1) return PhaseNoiseStatus::NoCapacitance;
    previous = added;
  }
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < i; ++j) sigma(j, i) = sigma(i, j);
  return PhaseNoiseStatus::Finite;
}

}  // namespace

PhaseNoise StationaryPhaseNoise(const Circuit& circuit, const PhaseNetwork& net,
                                const RealMatrix& forms,
                                const std::vector<Extended>& scale,
                                const std::vector<NoisyElement>& noisy) {
  PhaseNoise out;
  out.perElement.resize(noisy.size());
  ShiftedSystems systems;
  if (!FactorShifts(net, systems) || !FactorCharges(circuit, net, systems)) {
    out.status = PhaseNoiseStatus::Singular;
    return out;
  }
  for (std::size_t e = 0; e < noisy.size(); ++e) {
    const NoisyElement& n = noisy[e];
    if (!n.inPhase[static_cast<std::size_t>(net.phase)] || forms.rows == 0) continue;
    std::vector<Extended> b(static_cast<std::size_t>(net.size), 0);
    bool any = false;
    for (const Term& t : Combine(net.Current(n.node1), net.Current(n.node2))) {
      b[static_cast<std::size_t>(t.index)] = t.weight;
      any = true;
    }
    if (!any) continue;
    const PhaseNoiseStatus status =
        ElementNoise(net, systems, forms, scale, std::move(b), n.intensity, out.perElement[e]);
    if (status != PhaseNoiseStatus::Finite) {
      out.status = status;
      out.culprit = static_cast<int>(e);
      return out;
    }
  }
  return out;
}

}  // namespace zolk
