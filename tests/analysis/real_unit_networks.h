// Random circuits in real units: the well-posed networks of random_networks.h with
// resistors in kilo- to megohms, capacitors in pico- to nanofarads, transconductances
// and currents to match, up to 16 phases, and now and then a buffer amplifier of gain
// up to 1e6 on a node of its own. Nothing in them is singular; only the units differ
// from the normalised ones.
#pragma once
#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "analysis/random_networks.h"

namespace zolk {

struct RealUnitCircuit {
  std::string text;
  int phases = 1;
};

inline RealUnitCircuit MakeRealUnitCircuit(std::mt19937& random) {
  RandomNetwork net = MakeRandomNetwork(random);
  // More phases than the switches use: the other phases only hold the charges.
  net.phases = std::max(net.phases, 1 + static_cast<int>(random() % 16));
  std::uniform_real_distribution<double> exponent(0, 1);
  const double ohms = std::pow(10.0, 3 + 3 * exponent(random));      // 1 kOhm .. 1 MOhm
  const double farads = std::pow(10.0, -12 + 3 * exponent(random));  // 1 pF .. 1 nF
  for (RandomElement& e : net.elements) {
    switch (e.kind) {
      case 'R': e.value *= ohms; break;
      case 'G': e.value /= ohms; break;
      case 'I': e.value /= ohms; break;
      case 'C': e.value *= farads; break;
      default: break;
    }
  }
  std::string text = net.Netlist();
  if (random() % 3 == 0) {
    // A buffer: a node of its own driven from node 1 with a large gain, loaded by a
    // resistor.
    const int out = net.nodes + 1;
    const double gain = std::pow(10.0, 6 * exponent(random));
    text = std::to_string(out) + text.substr(text.find('\n'));
    char line[96];
    std::snprintf(line, sizeof line, "E90 %d 0 1 0 %.6g\nR90 %d 0 %.6g\n", out, gain, out, ohms);
    text += line;
  }
  return {text, net.phases};
}

}  // namespace zolk
