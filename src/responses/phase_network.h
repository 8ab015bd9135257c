// The continuous-time network of one clock phase, as the noise analysis sees it: every
// switch closed in the phase is a resistance, open switches are open, op-amps, sources
// and amplifiers are ideal. Its unknowns are the unknowns of the phase's own equations
// (one voltage per group of nodes that closed switches and op-amp inputs join) plus one
// offset per closed switch, the voltage of a node against its group; its rows are the
// summed current equations of the groups plus one equation per closed switch, that of a
// node on its own. A switch current is internal to its group, so the switch conductance
// appears only in the offset rows and columns: against 1/R it never enters a sum, and
// the stiff offsets (first in the order) are eliminated before the slow unknowns.
//   E·x' + G·x = (noise currents)
#pragma once
#include <vector>

#include "circuit/circuit_model.h"
#include "responses/dense_matrix.h"

namespace zolk {

// One entry of a linear form or of a row pattern, with an integer weight: forms of
// several nodes are combined in integers first, so terms that cancel cancel exactly.
struct Term {
  int index = 0;
  int weight = 0;
};

// The linear form w_a·(terms of a) − (terms of b), zero weights dropped.
std::vector<Term> Combine(const std::vector<Term>& a, const std::vector<Term>& b);

struct PhaseNetwork {
  int phase = 0;
  int offsets = 0;  // unknowns (and rows) 0..offsets-1 are offsets; then the groups
  int size = 0;
  RealMatrix E, G;  // size × size
  std::vector<int> rowIndex;     // [local row]: the row of the phase's equations; 0 offsets
  std::vector<int> columnIndex;  // [local unknown]: the unknown of the phase; 0 offsets
  // Per node 0..variableCount, local indices or -1.
  std::vector<int> groupColumn, offsetColumn, groupRow, offsetRow;

  // The node's voltage as a form over the local unknowns; `withOffsets` false gives the
  // voltage of its group, as the ideal switches of the signal analysis see it.
  std::vector<Term> Voltage(int node, bool withOffsets) const;
  // The rows a current leaving the node enters.
  std::vector<Term> Current(int node) const;
  // The local group row of a row of the phase's equations, -1 when it has none.
  int LocalRow(int row) const;
};

// False when the node tables and the switches do not describe one square network
// (which the reader never builds).
[[nodiscard]] bool BuildPhaseNetwork(const Circuit& circuit, int phase,
                                     Extended switchResistance, PhaseNetwork& net);

// The charge rows of phase q in ascending order: the rows of capacitor-only groups.
std::vector<int> ChargeRows(const Circuit& circuit, int q);

// The charges of phase q's charge rows (in ChargeRows order) as forms over the local
// unknowns of `net`: what each group would hold, were the phase to change to q now.
// Row r: Σ C·(v1 − v2) over the capacitors whose node1 lies in r, minus the same over
// those whose node2 does; a capacitor inside the group adds nothing.
RealMatrix ChargeForms(const Circuit& circuit, int q, const PhaseNetwork& net, bool withOffsets);

// The equations of the phase with ideal switches, settled: current rows from G, charge
// rows from E (their charge), over the group unknowns only.
RealMatrix SettledEquations(const Circuit& circuit, const PhaseNetwork& net);

}  // namespace zolk
