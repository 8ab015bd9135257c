// Listings of the analysis results in the message log: the denominator, one partial
// numerator or the global numerator, one coefficient a line with its power of z^(1/N).
#pragma once
#include <string>

#include "analysis/analysis_results.h"
#include "analysis/network_function.h"
#include "circuit/circuit_model.h"
#include "common/extended.h"
#include "common/message_sink.h"

namespace zolk {

// One line per coefficient, lowest power first: " 1.000000000000E+0000 z^(1       )".
void ListPolynomial(const Polynomial&, int phaseCount, MessageSink&);
void ListComposed(const ComposedNumerator&, int phaseCount, MessageSink&);

// "Denominator:" and its coefficients; the caller has checked that an analysis exists.
void ListDenominator(const AnalysisResults&, MessageSink&);

// The "List" action of the numerator form, after the caller's analysis check: a partial
// numerator (or "Zero") or the global numerator composed in powers of z^(1/N).
void ListNumerator(const NumeratorSelection&, const Circuit&, const AnalysisResults&,
                   Extended minimum, MessageSink&);

}  // namespace zolk
