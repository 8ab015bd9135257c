/*
 * Finds the stored numerators that a selection names and sums them into one polynomial in powers
 * of z^(1/N). ComposeNumerator first asks NumeratorRefusal whether the selection fits, then takes
 * the phase ranges from SelectedPhases and looks up each phase pair through PartialNumerator. The
 * functions keep no state and change neither circuit nor results.
 */
#include "analysis/network_function.h"

#include <cmath>

#include "common/number_text.h"

namespace zolk {

namespace {
// The last index of ComposedNumerator's array; the two must change together.
constexpr int kMaxPower = 511;
}  // namespace

PhaseRange SelectedPhases(const NumeratorSelection& s, int phaseCount) {
  if (s.type == NumeratorType::Partial)
    return {s.outputPhase, s.outputPhase, s.inputPhase, s.inputPhase};
  // The output range comes first, then the input range, following the member order of PhaseRange.
  return {1, phaseCount, 1, phaseCount};
}

std::string NumeratorLabel(const NumeratorSelection& s, const Circuit& c) {
  std::string label = "N(" + IntText(s.outputNode);
  if (s.type == NumeratorType::Partial)
    label += "," + IntText(s.inputPhase) + "," + IntText(s.outputPhase);
  label += ")";
  if (s.network == Network::Adjoint) label += "^";
  // Columns above nodeCount are the pseudo nodes of sources: auxiliary variables.
  if (s.outputNode > c.nodeCount) label += "(aux)";
  return label;
}

std::string NumeratorRefusal(const NumeratorSelection& s, const Circuit& c) {
  if (s.outputNode < 1 || s.outputNode > c.variableCount)
    return "* Output node outside 1.." + IntText(c.variableCount);
  // A global selection ignores its phase fields, so stale values there are not refused.
  if (s.type == NumeratorType::Partial) {
    auto outside = [&](int phase) { return phase < 1 || phase > c.phaseCount; };
    if (outside(s.inputPhase) || outside(s.outputPhase))
      return "* Numerator phase outside 1.." + IntText(c.phaseCount);
  }
  return "";
}

const Polynomial* PartialNumerator(const NumeratorSelection& s, const Circuit& c,
                                   const AnalysisResults& r) {
  // The limits are tested before the map is indexed, as callers may come here without
  // NumeratorRefusal.
  if (s.outputNode < 1 || s.outputNode > c.variableCount || s.outputNode > kMaxVariables)
    return nullptr;
  if (s.outputPhase < 1 || s.outputPhase > c.phaseCount || s.outputPhase > kMaxPhases)
    return nullptr;
  if (s.inputPhase < 1 || s.inputPhase > c.phaseCount) return nullptr;
  bool adjoint = s.network == Network::Adjoint;
  const NodeMap& map = adjoint ? c.CurrentMap : c.VoltageMap;
  int v = map[static_cast<std::size_t>(s.outputPhase)][static_cast<std::size_t>(s.outputNode)];
  if (v == 0) return nullptr;
  const auto& table = adjoint ? r.AdjointNumerators : r.NormalNumerators;
  // Also catches results that are empty or were made for a smaller circuit.
  if (v < 0 || v >= static_cast<int>(table.size())) return nullptr;
  const auto& row = table[static_cast<std::size_t>(v)];
  if (s.inputPhase >= static_cast<int>(row.size())) return nullptr;
  // Points into the results, so it must not be used after they are freed or rebuilt.
  return &row[static_cast<std::size_t>(s.inputPhase)];
}

ComposedNumerator ComposeNumerator(const NumeratorSelection& s, const Circuit& c,
                                   const AnalysisResults& r, Extended minimum) {
  ComposedNumerator g;
  // The untouched value is the zero polynomial of degree 0.
  if (!NumeratorRefusal(s, c).empty()) return g;
  const int n = c.phaseCount;
  const PhaseRange range = SelectedPhases(s, n);
  for (int i = range.firstOutput; i <= range.lastOutput; ++i) {
    for (int j = range.firstInput; j <= range.lastInput; ++j) {
      NumeratorSelection one = s;
      one.outputPhase = i;
      one.inputPhase = j;
      const Polynomial* p = PartialNumerator(one, c, r);
      if (p == nullptr) continue;
      for (int k = 0; k <= p->degree; ++k) {
        // Coefficient k belongs to z^k, which is N steps of z^(1/N) per power: with N = 2 and
        // shift 1, k = 3 lands at power 7.
        int power = k * n + p->shift;
        if (power < 0 || power > kMaxPower) continue;
        double coefficient =
            k < static_cast<int>(p->coefficients.size()) ? p->coefficients[static_cast<std::size_t>(k)] : 0;
        g.g[static_cast<std::size_t>(power)] += coefficient;
        // The degree grows for zero coefficients too, so it is an upper bound until the trimming
        // below.
        if (power > g.degree) g.degree = static_cast<short>(power);
      }
    }
  }
  // Stops at the first coefficient that is large enough, so small inner ones stay: 1, 0, 2, 1e-12
  // with minimum 1e-10 ends at degree 2. The constant term is never dropped.
  while (g.degree > 0 && std::fabs(static_cast<Extended>(g.g[static_cast<std::size_t>(g.degree)])) < minimum)
    --g.degree;
  return g;
}

}  // namespace zolk
