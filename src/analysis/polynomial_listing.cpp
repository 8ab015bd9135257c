/*
 * Turns analysis results into message lines: the public calls pick a polynomial and its heading,
 * and both coefficient loops format through CoefficientLine, which takes powers counted in steps
 * of z^(1/N).
 */
#include "analysis/polynomial_listing.h"

#include "common/number_text.h"

namespace zolk {

namespace {

// Coefficients past the stored end read as 0; k must not be negative, as only the upper end is
// checked.
double CoefficientAt(const Polynomial& p, int k) {
  return k < static_cast<int>(p.coefficients.size()) ? p.coefficients[static_cast<std::size_t>(k)]
                                                      : 0.0;
}

// A coefficient of 13 significant digits and its power of z^(1/N) as a mixed fraction.
std::string CoefficientLine(double coefficient, int power, int phaseCount) {
  return RealText(coefficient, 21, -1) + " z^(" + ExponentText(power, phaseCount) + ")";
}

}  // namespace

void ListPolynomial(const Polynomial& p, int phaseCount, MessageSink& sink) {
  // Whole powers of z lie phaseCount steps apart: with 4 phases and shift 3, k = 2 gives 11, that
  // is z^(2+3/4). Degree 0 still prints one line.
  for (int k = 0; k <= p.degree; ++k)
    sink.WriteMessage(CoefficientLine(CoefficientAt(p, k), k * phaseCount + p.shift, phaseCount));
}

void ListComposed(const ComposedNumerator& g, int phaseCount, MessageSink& sink) {
  // Here k already counts steps of z^(1/N), so it is not multiplied; g must hold degree + 1
  // entries.
  for (int k = 0; k <= g.degree; ++k)
    sink.WriteMessage(CoefficientLine(g.g[static_cast<std::size_t>(k)], k, phaseCount));
}

void ListDenominator(const AnalysisResults& r, MessageSink& sink) {
  sink.WriteMessage("Denominator:");
  // A phase count of 0 or less becomes 1, so powers count in whole z.
  ListPolynomial(r.denominator, r.phaseCount > 0 ? r.phaseCount : 1, sink);
}

void ListNumerator(const NumeratorSelection& s, const Circuit& c, const AnalysisResults& r,
                   Extended minimum, MessageSink& sink) {
  // Tested before any heading, so a refusal is the only line written.
  std::string refusal = NumeratorRefusal(s, c);
  if (!refusal.empty()) {
    sink.WriteMessage(refusal);
    return;
  }
  if (s.type == NumeratorType::Partial) {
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
  // Only this branch uses `minimum`; a partial numerator is listed as stored.
  ListComposed(ComposeNumerator(s, c, r, minimum), c.phaseCount, sink);
}

}  // namespace zolk
