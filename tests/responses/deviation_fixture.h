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
