// The circuit as the netlist reader builds it: the element list and, per clock phase,
// the tables that give each node its unknown (column) and its equation (row). Switches,
// ideal op-amps and voltage sources are not elements: they merge table entries.
#pragma once
#include <array>
#include <string>
#include <vector>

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
  NodeMap VoltageMap{};
  NodeMap CurrentMap{};
  std::array<bool, kMaxEquations + 1> ChargeEquation{};

  // The first phase (from 1) whose map holds index v at a node column 1..variableCount;
  // 0 when none does.
  int PhaseOfIndex(const NodeMap& map, int v) const;
};

}  // namespace zolk
