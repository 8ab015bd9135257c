// The network function chosen in the numerator form: the selection itself, its label,
// the partial numerators it names, and the composed numerator in powers of
// w = z^(1/N). A NetworkFunction value (numerator, denominator, N, sampling mode) is
// what the frequency sweep evaluates, for the current curve and for every reference.
#pragma once
#include <array>
#include <string>

#include "analysis/analysis_results.h"
#include "circuit/circuit_model.h"
#include "common/choices.h"
#include "common/extended.h"

namespace zolk {

// The fields of the numerator form, as the shell reads them.
struct NumeratorSelection {
  int outputNode = 1;                          // "Output node"
  NumeratorType type = NumeratorType::Global;  // "Type"
  int inputPhase = 1;                          // "Partial numerator input phase "
  int outputPhase = 1;                         // "Partial numerator output phase"
  Network network = Network::Normal;           // "Network"
};

// The phases a selection sums over: a partial numerator names one input and one output
// phase, a global numerator takes 1..N for both.
struct PhaseRange {
  int firstOutput = 1, lastOutput = 1;
  int firstInput = 1, lastInput = 1;
};
PhaseRange SelectedPhases(const NumeratorSelection&, int phaseCount);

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

// The selected numerator summed over its phase pairs: g[k] multiplies w^k.
// 31·16 + 15 = 511 is the highest power the analysis limits allow.
struct ComposedNumerator {
  std::array<double, 512> g{};
  short degree = 0;
};

// Rebuilds the composed numerator of the selection; trailing powers below `minimum` in
// magnitude are dropped. A selection that does not fit the circuit gives 0.
ComposedNumerator ComposeNumerator(const NumeratorSelection&, const Circuit&,
                                   const AnalysisResults&, Extended minimum);

// One network function as the sweep evaluates it. A saved reference keeps its own copy,
// so it stays the function it was when a later netlist has other phases.
struct NetworkFunction {
  ComposedNumerator numerator;  // in powers of z^(1/N)
  Polynomial denominator;       // in powers of z; its shift is not applied
  int phaseCount = 1;           // N
  SamplingMode samplingMode = SamplingMode::SampleHold;
};

}  // namespace zolk
