#include "circuit/circuit_model.h"

#include "common/errors.h"

namespace zolk {

int Circuit::PhaseOfIndex(const NodeMap& map, int v) const {
  for (int p = 1; p <= phaseCount; ++p) {
    for (int j = 1; j <= variableCount; ++j) {
      if (map[p][j] == v) return p;
    }
  }
  return 0;
}

void ResetCircuit(Circuit& circuit, int nodes, int phases) {
  // The tables hold nodes 0..kMaxVariables; a bad count must stop before they are used.
  if (nodes < 0) FatalError("Invalid number of nodes");
  if (nodes > kMaxVariables) {
    FatalError("The maximum number of variables is " + std::to_string(kMaxVariables));
  }
  // The form limits the phases to 1..16, but a batch file writes the field unchecked.
  if (phases < 1 || phases > kMaxPhases) FatalError("Invalid number of phases");
  circuit = Circuit{};
  circuit.nodeCount = static_cast<short>(nodes);
  circuit.phaseCount = static_cast<short>(phases);
  circuit.variableCount = static_cast<short>(nodes);
  circuit.equationCount = static_cast<short>(nodes * phases);
  circuit.elementCount = 0;
  circuit.elements.assign(1, Element{});
  circuit.elements.reserve(kMaxElements + 1);
  for (int p = 1; p <= phases; ++p) {
    for (int n = 1; n <= nodes; ++n) {
      const short index = static_cast<short>((p - 1) * nodes + n);
      circuit.VoltageMap[p][n] = index;
      circuit.CurrentMap[p][n] = index;
    }
  }
}

int NewElement(Circuit& circuit) {
  ++circuit.elementCount;
  if (circuit.elementCount > kMaxElements) {
    FatalError("The maximum number of effective elements is " + std::to_string(kMaxElements));
  }
  const std::size_t slot = static_cast<std::size_t>(circuit.elementCount);
  // A slot given back by a comment, switch or op-amp line is used again, cleared.
  if (circuit.elements.size() <= slot) circuit.elements.resize(slot + 1);
  circuit.elements[slot] = Element{};
  return circuit.elementCount;
}

void MergeNodes(Circuit& circuit, NodeMap& map, int phase, int a, int b,
                const std::string& echoLine) {
  const short x = map[phase][a];
  const short y = map[phase][b];
  if (x == y) FatalError(echoLine + ": Forbidden circuit");
  const short hi = x > y ? x : y;
  const short lo = x > y ? y : x;
  // Index hi disappears in every phase: its nodes join lo and the indices above it close
  // up, so each map stays numbered 1..equationCount without gaps.
  for (int q = 1; q <= circuit.phaseCount; ++q) {
    for (int j = 1; j <= circuit.variableCount; ++j) {
      short& entry = map[q][j];
      if (entry == hi) entry = lo;
      if (entry > hi) --entry;
    }
  }
}

void AddSourceVariable(Circuit& circuit, int slot, const std::string& echoLine) {
  ++circuit.variableCount;
  if (circuit.variableCount > kMaxVariables) {
    FatalError("The maximum number of variables is " + std::to_string(kMaxVariables));
  }
  Element& e = circuit.elements[static_cast<std::size_t>(slot)];
  const short pseudo = circuit.variableCount;
  e.extraVariable = pseudo;
  for (int p = 1; p <= circuit.phaseCount; ++p) {
    auto& rows = circuit.CurrentMap[p];
    const short x = rows[e.node1];
    const short y = rows[e.node2];
    if (x == y) FatalError(echoLine + ": Forbidden circuit");
    const short hi = x > y ? x : y;
    const short lo = x > y ? y : x;
    // The source current leaves one output node and enters the other, so the sum of their
    // two current equations does not contain it; the freed row takes the constraint.
    for (int j = 1; j <= circuit.variableCount; ++j) {
      if (rows[j] == hi) rows[j] = lo;
    }
    rows[pseudo] = hi;
    circuit.VoltageMap[p][pseudo] = 0;
  }
}

void CheckPhase(const Circuit& circuit, int phase, const std::string& echoLine) {
  if (phase < 1 || phase > circuit.phaseCount) FatalError(echoLine + ": Invalid phase");
}

void FinishCircuit(Circuit& circuit, MessageSink& log) {
  circuit.elements.resize(static_cast<std::size_t>(circuit.elementCount) + 1);
  for (int i = 1; i <= circuit.elementCount; ++i) {
    Element& e = circuit.elements[static_cast<std::size_t>(i)];
    e.selected = e.kind == ElementKind::Transconductor;
    e.group = '*';
  }
  log.WriteMessage("Number of effective elements: " + std::to_string(circuit.elementCount));
  log.WriteMessage("Equations in the resulting system: " +
                   std::to_string(circuit.equationCount));
  if (circuit.equationCount > kMaxEquations) {
    FatalError("The maximum number of equations is " + std::to_string(kMaxEquations));
  }
  log.WriteMessage("Number of variables: " + std::to_string(circuit.variableCount));

  // A row conserves charge when only capacitors have a current terminal in it; any
  // other element's terminal makes it an instantaneous current equation. Controlling
  // inputs (node3, node4) carry no current and leave the flag alone.
  const int n = circuit.equationCount;
  const int phases = circuit.phaseCount;
  circuit.ChargeEquation.fill(false);
  for (int r = 0; r <= n; ++r) circuit.ChargeEquation[r] = true;
  for (int i = 1; i <= circuit.elementCount; ++i) {
    const Element& e = circuit.elements[static_cast<std::size_t>(i)];
    if (e.kind == ElementKind::Capacitor) continue;
    const bool source =
        e.kind == ElementKind::VoltageSource || e.kind == ElementKind::VoltageAmplifier;
    for (int p = 1; p <= phases; ++p) {
      circuit.ChargeEquation[circuit.CurrentMap[p][e.node1]] = false;
      circuit.ChargeEquation[circuit.CurrentMap[p][e.node2]] = false;
      if (source) circuit.ChargeEquation[circuit.CurrentMap[p][e.extraVariable]] = false;
    }
  }
  int charges = 0;
  for (int r = 1; r <= n; ++r) charges += circuit.ChargeEquation[r] ? 1 : 0;
  circuit.chargeEquationCount = static_cast<short>(charges);

  // Each charge row adds at most one power of z^(1/N) to the determinant. When their
  // count is not a multiple of N the analysis multiplies the determinant by the missing
  // N - (count mod N) powers of z^(1/N) to make it a polynomial in z: those are the
  // zeros/poles at zero it announces here.
  int order = phases > 0 ? charges / phases : 0;
  if (phases > 0 && charges % phases != 0) {
    ++order;
    log.WriteMessage("Introduced " + std::to_string(phases - charges % phases) +
                     " extra zeros/poles at zero in z^(1/" + std::to_string(phases) + ")");
  }
  circuit.complexityOrder = static_cast<short>(order);
  log.WriteMessage("Maximum complexity order (in z): " + std::to_string(order));
}

}  // namespace zolk
