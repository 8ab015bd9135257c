// Listings of the analysis results in the message log: the denominator, one partial
// numerator or the global numerator, one coefficient a line with its power of z^(1/N),
// and the short label of the numerator chosen in the numerator form.
#pragma once
#include <string>

#include "analysis/analysis_results.h"
#include "circuit/circuit_model.h"
#include "common/extended.h"
#include "common/message_sink.h"

namespace zolk {

struct ComposedNumerator;

// The fields of the numerator form, as the shell reads them.
struct NumeratorSelection {
  int outputNode = 1;   // "Output node"
  int type = 2;         // "Type": 1 "Partial", 2 "Global"
  int inputPhase = 1;   // "Partial numerator input phase "
  int outputPhase = 1;  // "Partial numerator output phase"
  int network = 1;      // "Network": 1 "normal", 2 "adjoint"
};

constexpr int kPartialNumerator = 1;
constexpr int kAdjointNetwork = 2;

// N(3), N(3,1,2)^, N(5)(aux).
std::string NumeratorLabel(const NumeratorSelection&, const Circuit&);

// Empty when the selection fits the circuit; otherwise the one "* " line that refuses it.
// The form keeps values chosen for an earlier netlist, so an output node above
// variableCount or a partial phase above N can reach the commands.
std::string NumeratorRefusal(const NumeratorSelection&, const Circuit&);

// The partial numerator of the selection (ignoring its type), or nullptr when the output
// node is merged with ground in the output phase (map entry 0) or the selection does not
// fit the circuit.
const Polynomial* PartialNumerator(const NumeratorSelection&, const Circuit&,
                                   const AnalysisResults&);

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
