#include "analysis/polynomial_listing.h"

#include "analysis/number_text.h"
#include "roots/root_finder.h"

namespace zolk {

namespace {

double CoefficientAt(const Polynomial& p, int k) {
  return k < static_cast<int>(p.coefficients.size()) ? p.coefficients[static_cast<std::size_t>(k)]
                                                      : 0.0;
}

// A coefficient of 13 significant digits and its power of z^(1/N) as a mixed fraction.
std::string CoefficientLine(double coefficient, int power, int phaseCount) {
  return RealText(coefficient, 21, -1) + " z^(" + ExponentText(power, phaseCount) + ")";
}

}  // namespace

std::string NumeratorLabel(const NumeratorSelection& s, const Circuit& c) {
  std::string label = "N(" + IntText(s.outputNode);
  if (s.type == kPartialNumerator)
    label += "," + IntText(s.inputPhase) + "," + IntText(s.outputPhase);
  label += ")";
  if (s.network == kAdjointNetwork) label += "^";
  // Columns above nodeCount are the pseudo nodes of sources: auxiliary variables.
  if (s.outputNode > c.nodeCount) label += "(aux)";
  return label;
}

std::string NumeratorRefusal(const NumeratorSelection& s, const Circuit& c) {
  if (s.outputNode < 1 || s.outputNode > c.variableCount)
    return "* Output node outside 1.." + IntText(c.variableCount);
  if (s.type == kPartialNumerator) {
    auto outside = [&](int phase) { return phase < 1 || phase > c.phaseCount; };
    if (outside(s.inputPhase) || outside(s.outputPhase))
      return "* Numerator phase outside 1.." + IntText(c.phaseCount);
  }
  return "";
}

const Polynomial* PartialNumerator(const NumeratorSelection& s, const Circuit& c,
                                   const AnalysisResults& r) {
  if (s.outputNode < 1 || s.outputNode > c.variableCount || s.outputNode > kMaxVariables)
    return nullptr;
  if (s.outputPhase < 1 || s.outputPhase > c.phaseCount || s.outputPhase > kMaxPhases)
    return nullptr;
  if (s.inputPhase < 1 || s.inputPhase > c.phaseCount) return nullptr;
  bool adjoint = s.network == kAdjointNetwork;
  const NodeMap& map = adjoint ? c.CurrentMap : c.VoltageMap;
  int v = map[static_cast<std::size_t>(s.outputPhase)][static_cast<std::size_t>(s.outputNode)];
  if (v == 0) return nullptr;
  const auto& table = adjoint ? r.AdjointNumerators : r.NormalNumerators;
  if (v < 0 || v >= static_cast<int>(table.size())) return nullptr;
  const auto& row = table[static_cast<std::size_t>(v)];
  if (s.inputPhase >= static_cast<int>(row.size())) return nullptr;
  return &row[static_cast<std::size_t>(s.inputPhase)];
}

void ListPolynomial(const Polynomial& p, int phaseCount, MessageSink& sink) {
  for (int k = 0; k <= p.degree; ++k)
    sink.WriteMessage(CoefficientLine(CoefficientAt(p, k), k * phaseCount + p.shift, phaseCount));
}

void ListComposed(const ComposedNumerator& g, int phaseCount, MessageSink& sink) {
  for (int k = 0; k <= g.degree; ++k)
    sink.WriteMessage(CoefficientLine(g.g[static_cast<std::size_t>(k)], k, phaseCount));
}

void ListDenominator(const AnalysisResults& r, MessageSink& sink) {
  sink.WriteMessage("Denominator:");
  ListPolynomial(r.denominator, r.phaseCount > 0 ? r.phaseCount : 1, sink);
}

void ListNumerator(const NumeratorSelection& s, const Circuit& c, const AnalysisResults& r,
                   Extended minimum, MessageSink& sink) {
  std::string refusal = NumeratorRefusal(s, c);
  if (!refusal.empty()) {
    sink.WriteMessage(refusal);
    return;
  }
  if (s.type == kPartialNumerator) {
    sink.WriteMessage("Partial numerator " + NumeratorLabel(s, c) + ":");
    const Polynomial* p = PartialNumerator(s, c, r);
    if (p == nullptr) {
      sink.WriteMessage("Zero");  // the output node lies on ground in the output phase
      return;
    }
    ListPolynomial(*p, c.phaseCount, sink);
    return;
  }
  sink.WriteMessage("Global numerator " + NumeratorLabel(s, c) + ":");
  ListComposed(ComposeNumerator(s, c, r, minimum), c.phaseCount, sink);
}

}  // namespace zolk
