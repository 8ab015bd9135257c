/*
 * Computes the output noise of a periodically switched circuit, phase by phase. AnalyseNoise
 * checks the selection, builds a network, a charge map M and an output row f per phase, and
 * reduces them to the kept charges. Each phase's noise then becomes one covariance per element
 * over the next phase's kept charges, with the output voltage as last row in output phases. Their
 * sums are carried around the period, and rms values, element shares and unit sources are read
 * from the result. Per-phase vectors run from 1 with slot 0 unused, and a non-empty refusal string
 * stops the later steps.
 */
#include "responses/noise_analysis.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "responses/phase_network.h"
#include "responses/phase_noise.h"

namespace zolk {

namespace {

// Phases count from 1 and wrap around: with n = 3, phase 1 leads to 2 and phase 3 back to 1.
int NextPhase(int k, int n) { return k % n + 1; }

std::string SelectionRefusal(const Circuit& c, const NumeratorSelection& s, const NoiseParameters& p) {
  std::string refusal = NumeratorRefusal(s, c);
  if (!refusal.empty()) return refusal;
  if (s.network == Network::Adjoint) return "* Noise is computed for the normal network";
  if (s.outputNode > c.nodeCount) return "* Noise needs a circuit node as output";
  // Written as a negated comparison so that NaN is refused too; infinity needs its own test.
  if (!(p.switchResistance > 0) || !std::isfinite(p.switchResistance))
    return "* Switch resistance must be positive";
  if (!(p.temperature >= 0) || !(p.mosfetNoiseFactor >= 0)) return "* Noise parameters out of range";
  return "";
}

// Terms that name the same index add up, hence += on a row that starts at zero.
RealMatrix FormRow(const std::vector<Term>& terms, int size) {
  RealMatrix row(1, size);
  for (const Term& t : terms) row(0, t.index) += t.weight;
  return row;
}

// Stacks a on top of b (same column count).
RealMatrix Stack(const RealMatrix& a, const RealMatrix& b) {
  RealMatrix s(a.rows + b.rows, a.cols);
  std::copy(a.data.begin(), a.data.end(), s.data.begin());
  std::copy(b.data.begin(), b.data.end(), s.data.begin() + static_cast<std::ptrdiff_t>(a.data.size()));
  return s;
}

// The signal map of phase k: the voltages of a unit charge on each of its charge rows,
// everything else settled with ideal switches; then the next phase's charges (M) and the
// output voltage (f) of those voltages.
bool SignalMaps(const Circuit& c, const PhaseNetwork& net, int out, bool output,
                RealMatrix& m, RealMatrix& f) {
  // The settled equations are factored once and solved once per charge row; column j of units
  // holds the voltages that a unit charge on row j leaves.
  RealLu lu;
  if (!lu.Factor(SettledEquations(c, net))) return false;
  const std::vector<int> rows = ChargeRows(c, net.phase);
  RealMatrix units(net.size, static_cast<int>(rows.size()));
  for (std::size_t j = 0; j < rows.size(); ++j) {
    // The settled system leaves out the first net.offsets unknowns, so the right-hand side and the
    // solution are shifted by that count and those rows of units stay 0.
    std::vector<Extended> x(static_cast<std::size_t>(net.size - net.offsets), 0);
    x[static_cast<std::size_t>(net.LocalRow(rows[j]) - net.offsets)] = 1;
    lu.Solve(x);
    for (std::size_t i = 0; i < x.size(); ++i) units(net.offsets + static_cast<int>(i), static_cast<int>(j)) = x[i];
  }
  m = Multiply(ChargeForms(c, NextPhase(net.phase, c.phaseCount), net, false), units);
  // A phase without output gets an f of no rows but the full column count, so its width still
  // matches M.
  f = output ? Multiply(FormRow(net.Voltage(out, false), net.size), units) : RealMatrix(0, units.cols);
  return true;
}

// The reduction of a phase's noise forms: the next phase's kept charges and the output.
RealMatrix FormReduction(const PeriodicModel& m, int k, bool output) {
  // The output voltage is not reduced: a 2×3 keep becomes a 3×4 matrix in an output phase, with a
  // lone 1 in the corner that passes the last form through unchanged.
  const RealMatrix& keep = m.keep[static_cast<std::size_t>(NextPhase(k, m.phases))];
  RealMatrix t(keep.rows + (output ? 1 : 0), keep.cols + (output ? 1 : 0));
  for (int i = 0; i < keep.rows; ++i)
    for (int j = 0; j < keep.cols; ++j) t(i, j) = keep(i, j);
  if (output) t(keep.rows, keep.cols) = 1;
  return t;
}

std::string PhaseRefusal(const PhaseNoise& n, const std::vector<NoisyElement>& noisy, int k) {
  const std::string phase = IntText(k);
  // A negative culprit means that no single element is to blame, and the name stays empty.
  const std::string who = n.culprit >= 0 ? noisy[static_cast<std::size_t>(n.culprit)].name : "";
  switch (n.status) {
    case PhaseNoiseStatus::NoCapacitance:
      return "* Unbounded noise: " + who + " drives a node without capacitance in phase " + phase;
    case PhaseNoiseStatus::Unstable:
      return "* Unbounded noise: the network of phase " + phase + " does not settle";
    case PhaseNoiseStatus::Singular:
      return "* The network of phase " + phase + " with its switch resistances is singular";
    case PhaseNoiseStatus::Finite: break;
  }
  return "";
}

// Builds the networks, the signal maps and the reduced model; empty when all went well.
std::string BuildModel(const Circuit& c, const NumeratorSelection& s, const NoiseParameters& p,
                       NoiseAnalysis& a, std::vector<PhaseNetwork>& nets) {
  const int n = c.phaseCount;
  PeriodicModel& m = a.model;
  m.phases = n;
  m.M.assign(static_cast<std::size_t>(n) + 1, RealMatrix());
  m.f = m.M;
  nets.assign(static_cast<std::size_t>(n) + 1, PhaseNetwork());
  for (int k = 1; k <= n; ++k) {
    PhaseNetwork& net = nets[static_cast<std::size_t>(k)];
    if (!BuildPhaseNetwork(c, k, p.switchResistance, net)) return "* Something is wrong";
    if (!SignalMaps(c, net, s.outputNode, a.outputPhase[static_cast<std::size_t>(k)],
                    m.M[static_cast<std::size_t>(k)], m.f[static_cast<std::size_t>(k)]))
      return "* The settled equations of phase " + IntText(k) + " are singular";
  }
  // Both steps need M and f of every phase, so they follow the loop. FormReduction later reads the
  // keep matrices, so no phase noise can be reduced before this point.
  ReduceConservedCharges(c, m);
  ApplyReduction(m);
  return "";
}

// The noise one phase leaves, per element, on the forms of its end (the next phase's
// kept charges, then the output voltage of an output phase); empty on success.
std::string PhaseNoiseOf(const Circuit& c, const NumeratorSelection& s,
                         const std::vector<NoisyElement>& noisy, const PhaseNetwork& net,
                         const NoiseAnalysis& a, std::vector<RealMatrix>& perElement) {
  const int k = net.phase;
  const bool output = a.outputPhase[static_cast<std::size_t>(k)];
  RealMatrix forms = ChargeForms(c, NextPhase(k, c.phaseCount), net, true);
  if (output) forms = Stack(forms, FormRow(net.Voltage(s.outputNode, true), net.size));
  // A charge row in units of its capacitance: the iteration weighs volts against volts.
  std::vector<Extended> scale(static_cast<std::size_t>(forms.rows), 1);
  // The scale is the largest magnitude in the row: (2, −5, 0) gives 5. An all-zero row keeps 1, so
  // no scale is ever 0.
  for (int i = 0; i < forms.rows; ++i) {
    Extended big = 0;
    for (int j = 0; j < forms.cols; ++j) big = std::max(big, std::fabs(forms(i, j)));
    if (big > 0) scale[static_cast<std::size_t>(i)] = big;
  }
  const PhaseNoise noise = StationaryPhaseNoise(c, net, forms, scale, noisy);
  if (noise.status != PhaseNoiseStatus::Finite) return PhaseRefusal(noise, noisy, k);
  // The covariance e of the full forms turns into t·e·tᵀ, that of the kept charges and the output.
  const RealMatrix t = FormReduction(a.model, k, output);
  // An element silent in this phase still gets an empty matrix, because Contributions finds
  // elements by their position in noisy.
  perElement.clear();
  for (const RealMatrix& e : noise.perElement)
    perElement.push_back(e.rows ? Congruence(t, e) : RealMatrix());
  return "";
}

// The sum over the elements, and its block of the next phase's charges.
void PhaseSums(const std::vector<RealMatrix>& perElement, int size, int charges,
               RealMatrix& joint, RealMatrix& injected) {
  // The elements are independent, so their covariances simply add. The block copied to injected
  // drops the output row and column, which do not travel on to the next phase.
  joint = RealMatrix(size, size);
  for (const RealMatrix& e : perElement)
    if (e.rows) AddTo(joint, e);
  injected = RealMatrix(charges, charges);
  for (int i = 0; i < charges; ++i)
    for (int j = 0; j < charges; ++j) injected(i, j) = joint(i, j);
}

// (a): the carried charges seen through f, plus the phase's own noise on the output.
void OutputRms(NoiseAnalysis& a, const std::vector<RealMatrix>& sigma,
               const std::vector<RealMatrix>& joint) {
  for (int k = 1; k <= a.model.phases; ++k) {
    if (!a.outputPhase[static_cast<std::size_t>(k)]) continue;
    const RealMatrix& f = a.model.f[static_cast<std::size_t>(k)];
    const RealMatrix& own = joint[static_cast<std::size_t>(k)];
    // The inner product of fᵀf with sigma equals f·sigma·fᵀ, the mean square of the carried part.
    // With 3e-12 V² carried and 1e-12 V² of the phase's own, the rms is 2e-6 V.
    const Extended v = Inner(Multiply(Transpose(f), f), sigma[static_cast<std::size_t>(k)]) +
                       own(own.rows - 1, own.rows - 1);
    // Rounding can leave a tiny negative sum, which would make the square root NaN.
    a.outputs.push_back({k, std::sqrt(std::max<Extended>(v, 0))});
  }
}

// (d): what an element leaves in each phase, weighed by all it reaches later.
void Contributions(NoiseAnalysis& a, const std::vector<NoisyElement>& noisy,
                   const std::vector<std::vector<RealMatrix>>& perElement,
                   const std::vector<RealMatrix>& omega) {
  const int n = a.model.phases;
  for (std::size_t e = 0; e < noisy.size(); ++e) {
    NoiseContribution share{noisy[e].name, noisy[e].kind, 0};
    for (int k = 1; k <= n; ++k) {
      const RealMatrix& x = perElement[static_cast<std::size_t>(k)][e];
      if (x.rows == 0) continue;
      // Noise left by phase k enters as charge of the following phase, so the weight is taken
      // there; the output corner of x lies outside w and is added separately.
      const RealMatrix& w = omega[static_cast<std::size_t>(NextPhase(k, n))];
      for (int i = 0; i < w.rows; ++i)
        for (int j = 0; j < w.cols; ++j) share.meanSquare += w(i, j) * x(i, j);
      if (a.outputPhase[static_cast<std::size_t>(k)]) share.meanSquare += x(x.rows - 1, x.rows - 1);
    }
    a.contributions.push_back(share);
  }
  // Stable, so elements with equal shares keep the order of the noisy list.
  std::stable_sort(a.contributions.begin(), a.contributions.end(),
                   [](const NoiseContribution& x, const NoiseContribution& y) {
                     return x.meanSquare > y.meanSquare;
                   });
}

// (b): each phase's noise as independent unit sources.
void Sources(NoiseAnalysis& a, const std::vector<RealMatrix>& joint) {
  for (int k = 1; k <= a.model.phases; ++k) {
    const bool output = a.outputPhase[static_cast<std::size_t>(k)];
    // Charges and output sample are split into columns together, which preserves the correlation
    // between them; separate splits would lose it.
    const RealMatrix l = SourceColumns(joint[static_cast<std::size_t>(k)]);
    // In an output phase the last row is the direct part: 3 rows mean 2 charges and one output
    // sample.
    const int charges = l.rows - (output ? 1 : 0);
    for (int j = 0; j < l.cols; ++j) {
      NoiseSource src{k, {}, output ? l(l.rows - 1, j) : 0};
      for (int i = 0; i < charges; ++i) src.charge.push_back(l(i, j));
      a.sources.push_back(std::move(src));
    }
  }
}

}  // namespace

NoiseAnalysis AnalyseNoise(const Circuit& c, const NumeratorSelection& s,
                           const NoiseParameters& p, MessageSink& log) {
  NoiseAnalysis a;
  const int n = c.phaseCount;
  std::string refusal = SelectionRefusal(c, s, p);
  std::vector<PhaseNetwork> nets;
  if (refusal.empty()) {
    const PhaseRange range = SelectedPhases(s, n);
    a.outputPhase.assign(static_cast<std::size_t>(n) + 1, false);
    for (int k = range.firstOutput; k <= range.lastOutput; ++k)
      a.outputPhase[static_cast<std::size_t>(k)] = true;
    refusal = BuildModel(c, s, p, a, nets);
  }
  const std::vector<NoisyElement> noisy = NoisyElements(c, p);
  std::vector<std::vector<RealMatrix>> perElement(static_cast<std::size_t>(n) + 1);
  // Both are indexed by the phase that makes the noise, although the charge coordinates belong to
  // the phase after it.
  std::vector<RealMatrix> joint(static_cast<std::size_t>(n) + 1), injected = joint;
  for (int k = 1; k <= n && refusal.empty(); ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    refusal = PhaseNoiseOf(c, s, noisy, nets[i], a, perElement[i]);
    if (refusal.empty())
      PhaseSums(perElement[i], FormReduction(a.model, k, a.outputPhase[i]).rows,
                a.model.keep[static_cast<std::size_t>(NextPhase(k, n))].rows, joint[i], injected[i]);
  }
  std::vector<RealMatrix> sigma, omega;
  // The weights are computed only once the covariance has proved finite; either failure gives the
  // same refusal.
  if (refusal.empty() && (PeriodicCovariance(a.model, injected, sigma) != PeriodicStatus::Finite ||
                          PeriodicWeights(a.model, injected, omega) != PeriodicStatus::Finite))
    refusal = "* Unbounded noise: a pole on or outside the unit circle is excited and seen";
  // A refused analysis returns with valid still false and without outputs, contributions or
  // sources, though the model may be partly filled.
  if (!refusal.empty()) {
    a.refusal = refusal;
    log.WriteMessage(refusal);
    return a;
  }
  OutputRms(a, sigma, joint);
  Contributions(a, noisy, perElement, omega);
  Sources(a, joint);
  a.valid = true;
  return a;
}

}  // namespace zolk
