// Random circuits in real units: the well-posed networks of random_networks.h with
// resistors in kilo- to megohms, capacitors in pico- to nanofarads, transconductances
// and currents to match, up to 16 phases, and now and then a buffer amplifier of gain
// up to 1e6 on a node of its own. Nothing in them is singular; only the units differ
// from the normalised ones.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "analysis/analysis_fixture.h"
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

// Analyses `count` real-unit circuits drawn from `seed` and calls check(circuit, analysed)
// for each one the reader takes (a loop of switches is a "Forbidden circuit"), inside a
// trace that names the trial and shows the netlist.
template <class Check>
void ForEachRealUnitCircuit(unsigned seed, int count, Check check) {
  std::mt19937 random(seed);
  for (int trial = 0; trial < count; ++trial) {
    const RealUnitCircuit c = MakeRealUnitCircuit(random);
    SCOPED_TRACE("seed " + std::to_string(seed) + " trial " + std::to_string(trial) + ", " +
                 std::to_string(c.phases) + " phases\n" + c.text);
    const Analysed a = AnalyseText(c.text, c.phases);
    if (a.read.fatal.find("Forbidden circuit") != std::string::npos) continue;
    check(c, a);
  }
}

// The same netlist with every admittance times `factor`: resistances divided by it,
// capacitances, transconductances and currents multiplied by it. The node voltages, and
// with them the normal network functions, stay; voltage sources and gains are left.
inline std::string WithAdmittancesTimes(const std::string& text, double factor) {
  std::string out;
  std::size_t start = 0;
  for (bool first = true; start < text.size(); first = false) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    const char kind = line.empty() ? ' ' : line[0];
    const std::size_t last = line.find_last_of(' ');
    if (!first && last != std::string::npos && std::string("RCGI").find(kind) != std::string::npos) {
      const double value = std::strtod(line.c_str() + last + 1, nullptr);
      char number[40];
      std::snprintf(number, sizeof number, "%.17g", kind == 'R' ? value / factor : value * factor);
      line = line.substr(0, last + 1) + number;
    }
    out += line + "\n";
    start = end + 1;
  }
  return out;
}

}  // namespace zolk
