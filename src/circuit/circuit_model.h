// The circuit as the netlist reader builds it: the element list and, per clock phase,
// the tables that give each node its unknown (column) and its equation (row). Switches,
// ideal op-amps and voltage sources are not elements: they merge table entries.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/message_sink.h"

namespace zolk {

constexpr int kMaxElements = 400;
constexpr int kMaxVariables = 200;
constexpr int kMaxEquations = 500;
constexpr int kMaxPhases = 16;

enum class ElementKind : unsigned char {
  Resistor = 0,
  CurrentSource = 2,
  VoltageSource = 3,
  Capacitor = 4,
  Transconductor = 6,
  VoltageAmplifier = 7,
};

struct Element {
  std::string name;         // up to 8 characters, upper case
  short node1 = 0;          // a, i+, v+, vo+, d
  short node2 = 0;          // b, i-, v-, vo-
  bool selected = false;    // in the sensitivity and deviation analysis
  char group = '*';         // 'a'..'z' correlated groups, '*' uncorrelated
  double sensitivityValue = 0;
  ElementKind kind = ElementKind::Resistor;
  short extraVariable = 0;  // pseudo node of voltage sources and amplifiers
  short node3 = 0;          // v+ / vi+ of transconductors and amplifiers
  short node4 = 0;          // v- / vi-
  double value = 0;         // ohms, amperes, volts, capacitance, Gm, or amplifier gain
};

// A switch as read: not an element of the equations (it merges table entries), but kept
// for the analyses that see it as a resistance in the phases it is closed in.
struct SwitchRecord {
  std::string name;
  short node1 = 0, node2 = 0;
  std::vector<short> phases;  // as listed, each 1..phaseCount
};

// An ideal op-amp as read: in1 and in2 held at one voltage, the output current free.
struct OpAmpRecord {
  std::string name;
  short in1 = 0, in2 = 0, out = 0;
};

// [phase 1..16][node 0..200]; index 0 of the phase is unused.
using NodeMap = std::array<std::array<short, kMaxVariables + 1>, kMaxPhases + 1>;

struct Circuit {
  short nodeCount = 0;
  short phaseCount = 0;
  short variableCount = 0;
  short equationCount = 0;
  short elementCount = 0;
  short chargeEquationCount = 0;
  short complexityOrder = 0;
  std::vector<Element> elements;  // 1-based: elements[0] is unused
  std::vector<SwitchRecord> switches;  // in netlist order
  std::vector<OpAmpRecord> opAmps;     // in netlist order
  NodeMap VoltageMap{};
  NodeMap CurrentMap{};
  std::array<bool, kMaxEquations + 1> ChargeEquation{};

  // The first phase (from 1) whose map holds index v at a node column 1..variableCount;
  // 0 when none does.
  int PhaseOfIndex(const NodeMap& map, int v) const;
};

// The operations the netlist reader builds a circuit with. Every structural error is
// fatal (FatalError); messages about one element start with its echo line.

// Empties the circuit for `nodes` nodes in `phases` phases: phase p owns the block of
// rows and columns (p-1)*nodes+1 .. p*nodes. Fatal for a negative count or more than
// kMaxVariables nodes, or phases outside 1..kMaxPhases, before any table is touched.
void ResetCircuit(Circuit& circuit, int nodes, int phases);

// Counts one more element (fatal above kMaxElements) and returns its slot, cleared.
int NewElement(Circuit& circuit);

// Gives nodes a and b one index in `phase` of `map` (a closed switch, a virtual short,
// an op-amp output dropped to ground) and closes the gap in the numbering. Fatal
// "Forbidden circuit" when they already share one. The caller counts the equation less.
void MergeNodes(Circuit& circuit, NodeMap& map, int phase, int a, int b,
                const std::string& echoLine);

// Gives the voltage source or amplifier in `slot` its pseudo node, which takes over the
// row freed by summing the current equations of its two output nodes.
void AddSourceVariable(Circuit& circuit, int slot, const std::string& echoLine);

// Fatal echoLine + ": Invalid phase" unless 1 <= phase <= phaseCount.
void CheckPhase(const Circuit& circuit, int phase, const std::string& echoLine);

// After the file: selection defaults, the summary lines, the equation limit, the
// charge-equation flags and the complexity order.
void FinishCircuit(Circuit& circuit, MessageSink& log);

}  // namespace zolk
