// Frequency points of an analysed circuit as the sweep hands them to the deviation step,
// the network function T = A/D computed from the polynomials, and netlists with one
// element value scaled, for sensitivities by finite differences.
#pragma once
#include <cmath>
#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "analysis/network_function.h"
#include "responses/frequency_point.h"

namespace zolk {

// A damped switched-capacitor integrator, the one-pole lowpass of the tests: C1 samples
// the input in phase 1 and hands its charge to C2 in phase 2; C3 takes the output in
// phase 1 and gives it back in phase 2. With v(n) = (1 - C3/C2) v(n-1) - (C1/C2) vin(n-1/2)
//   T = -C1·K(z) / (C2 (1 - 1/z) + C3/z), K free of the capacitors,
// so S(C1) = 1, S(C2) = -C2 (1 - 1/z) / (C2 (1 - 1/z) + C3/z), S(C3) = -1 - S(C2) and
// S(V1) = 1. Elements in this order: V1, C1, C2, C3; the output is node 4.
inline const char* const kLowpass =
    "5  damped switched-capacitor integrator\n"
    "V1 1 0 1\n"
    "S1 1 2 1\n"
    "C1 2 0 1.5\n"
    "S2 2 3 2\n"
    "C2 3 4 4\n"
    "O 3 0 4\n"
    "C3 5 0 0.5\n"
    "S3 5 4 1\n"
    "S4 5 3 2\n";
inline constexpr long double kLowpassC2 = 4, kLowpassC3 = 0.5;

// S(C2) of the lowpass at angle θ.
inline ComplexL LowpassSC2(long double theta) {
  const ComplexL zInverse = std::polar(1.0L, -theta);
  const ComplexL d = kLowpassC2 * (1.0L - zInverse) + kLowpassC3 * zInverse;
  return -kLowpassC2 * (1.0L - zInverse) / d;
}

// The analysis with its adjoint network excited at `node`.
inline AnalysisParameters ForOutput(int node) {
  AnalysisParameters p = DefaultParameters();
  p.sensitivityNode = node;
  return p;
}

inline ComplexL ToL(Complex c) { return {c.re, c.im}; }
inline Complex FromL(ComplexL c) { return {c.real(), c.imag()}; }

// The point of angle θ for the selected numerator: z, u = z^(1/N), A at u, D at z.
inline FrequencyPoint PointAt(const Analysed& a, const NumeratorSelection& selection,
                              long double theta, int index = 0) {
  const int n = a.circuit().phaseCount;
  FrequencyPoint point;
  point.index = index;
  point.phaseCount = n;
  point.theta = theta;
  const ComplexL z = std::polar(1.0L, theta), u = std::polar(1.0L, theta / n);
  point.z = FromL(z);
  point.u = FromL(u);
  const ComposedNumerator g = ComposeNumerator(selection, a.circuit(), a.results, 1e-10L);
  ComplexL numerator = 0;
  for (int k = g.degree; k >= 0; --k) numerator = numerator * u + static_cast<long double>(g.g[k]);
  point.A = FromL(numerator);
  point.D = FromL(Evaluate(a.results.denominator, z));
  return point;
}

inline ComplexL NetworkFunctionAt(const Analysed& a, const NumeratorSelection& selection,
                                  long double theta) {
  const FrequencyPoint p = PointAt(a, selection, theta);
  return ToL(p.A) / ToL(p.D);
}

// The netlist with the value field of the element line `name` multiplied by `factor`.
// `field` counts the tokens of the line from 0 (the name).
inline std::string Scaled(const std::string& netlist, const std::string& name, int field,
                          long double factor) {
  std::istringstream in(netlist);
  std::string out, line;
  bool first = true;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string w; words >> w;) tokens.push_back(w);
    if (!first && !tokens.empty() && tokens[0] == name) {
      char text[64];
      std::snprintf(text, sizeof text, "%.20Le", std::stold(tokens[field]) * factor);
      tokens[field] = text;
      line.clear();
      for (const std::string& t : tokens) line += (line.empty() ? "" : " ") + t;
    }
    first = false;
    out += line + "\n";
  }
  return out;
}

}  // namespace zolk
