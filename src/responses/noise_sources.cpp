/*
 * Lists the circuit's noise sources as white currents between two nodes, each with an intensity
 * and the phases in which it acts. Resistors and MOSFET transconductors come first, in element
 * order, then the switches; MOSFETs are recognised purely by name prefix.
 */
#include "responses/noise_sources.h"

#include <cmath>

namespace zolk {

namespace {
bool StartsWith(const std::string& s, const char* tag) { return s.rfind(tag, 0) == 0; }
}  // namespace

bool IsMosfetTransistor(const Element& e) {
  return e.kind == ElementKind::Transconductor && StartsWith(e.name, "Gm_");
}

// These resistors are left out of the noisy list, so a MOSFET's noise enters only through its
// transconductor.
bool IsMosfetDrainResistor(const Element& e) {
  return e.kind == ElementKind::Resistor && StartsWith(e.name, "Rd_");
}

std::vector<NoisyElement> NoisyElements(const Circuit& circuit, const NoiseParameters& p) {
  const Extended twoKt = 2 * kBoltzmann * p.temperature;
  const int phases = circuit.phaseCount;
  std::vector<NoisyElement> list;
  auto add = [&](const std::string& name, NoisyKind kind, int a, int b, Extended g) {
    NoisyElement n;
    n.name = name;
    n.kind = kind;
    n.node1 = a;
    n.node2 = b;
    // The magnitude keeps the intensity non-negative for negative values; at 300 K a conductance
    // of 0.001 gives about 8.28e-24.
    n.intensity = twoKt * std::fabs(g);
    n.inPhase.assign(static_cast<std::size_t>(phases) + 1, kind != NoisyKind::Switch);
    n.inPhase[0] = false;
    list.push_back(std::move(n));
  };
  for (int i = 1; i <= circuit.elementCount; ++i) {
    const Element& e = circuit.elements[static_cast<std::size_t>(i)];
    if (e.kind == ElementKind::Resistor && !IsMosfetDrainResistor(e)) {
      add(e.name, NoisyKind::Resistor, e.node1, e.node2, 1 / static_cast<Extended>(e.value));
    } else if (IsMosfetTransistor(e)) {
      add(e.name.substr(3), NoisyKind::Mosfet, e.node1, e.node2,
          p.mosfetNoiseFactor * static_cast<Extended>(e.value));
    }
  }
  for (const SwitchRecord& s : circuit.switches) {
    add(s.name, NoisyKind::Switch, s.node1, s.node2, 1 / p.switchResistance);
    // Switches start silent in every phase and are enabled only where they are closed.
    for (short phase : s.phases) list.back().inPhase[static_cast<std::size_t>(phase)] = true;
  }
  return list;
}

}  // namespace zolk
