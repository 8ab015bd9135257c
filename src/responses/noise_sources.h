// The noisy elements of a circuit: every resistor and every closed switch a thermal
// current noise of one-sided density 4kT/R, every MOSFET a channel current noise
// 4kT·gamma·gm between drain and source. The parts a MOSFET expands into carry no noise
// of their own; capacitors, sources, amplifiers and transconductors are noiseless.
#pragma once
#include <string>
#include <vector>

#include "circuit/circuit_model.h"
#include "common/extended.h"
#include "responses/noise_parameters.h"

namespace zolk {

enum class NoisyKind { Resistor, Switch, Mosfet };

struct NoisyElement {
  std::string name;  // as read; a MOSFET by its own name ("M1"), not its parts'
  NoisyKind kind = NoisyKind::Resistor;
  int node1 = 0, node2 = 0;  // the noise current flows between these nodes
  // The two-sided density of the current, 2kT·g (half the one-sided 4kT·g), in A²s.
  Extended intensity = 0;
  std::vector<bool> inPhase;  // [1..N]: noisy in this phase (a switch only while closed)
};

// The parts the reader derives from an M line are named with a lower-case tag that no
// netlist name can have ("Gm_M1", "Rd_M1"): the transistor and its drain resistor.
bool IsMosfetTransistor(const Element& e);
bool IsMosfetDrainResistor(const Element& e);

// In the order resistors and MOSFETs of the element list, then the switches as read.
std::vector<NoisyElement> NoisyElements(const Circuit& circuit, const NoiseParameters& p);

}  // namespace zolk
