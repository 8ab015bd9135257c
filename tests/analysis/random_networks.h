// Random multi-phase networks for tests, and a time-domain simulation of them that
// knows nothing of node tables or z: in each phase, nodes joined by closed switches form
// groups; a group with a resistive terminal obeys Kirchhoff's current law, a group of
// capacitors only keeps the charge it held at the end of the phase before.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "analysis/reference_solver.h"

namespace zolk {

struct RandomElement {
  char kind;            // 'R', 'C', 'G', 'I', 'S'
  int a = 0, b = 0;     // terminals (G: current i+, i-; I: i+, i-; S: the nodes joined)
  int c = 0, d = 0;     // G: controlling v+, v-
  double value = 0;
  std::vector<int> phases;  // S: closed in these phases
};

struct RandomNetwork {
  int nodes = 0;
  int phases = 0;
  std::vector<RandomElement> elements;

  std::string Netlist() const {
    std::string text = std::to_string(nodes) + "\n";
    int count = 0;
    for (const RandomElement& e : elements) {
      text += std::string(1, e.kind) + std::to_string(++count) + " " + std::to_string(e.a) + " " +
              std::to_string(e.b);
      if (e.kind == 'S') {
        for (int p : e.phases) text += " " + std::to_string(p);
      } else {
        if (e.kind == 'G') text += " " + std::to_string(e.c) + " " + std::to_string(e.d);
        char number[40];
        std::snprintf(number, sizeof number, " %.17g", e.value);
        text += number;
      }
      text += "\n";
    }
    return text;
  }
};

// Every node gets a path to ground of its own type: resistive nodes a conductance,
// capacitive nodes a capacitor; resistors, transconductor outputs and the input current
// only touch resistive nodes. Transconductances are small against the conductances to
// ground, so every phase's equations are diagonally dominant and solvable. Switches may
// still form loops; the reader refuses those and the caller draws again.
inline RandomNetwork MakeRandomNetwork(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0.5, 2.0);
  RandomNetwork net;
  net.nodes = 2 + static_cast<int>(random() % 4);
  net.phases = 1 + static_cast<int>(random() % 4);
  std::vector<int> resistive, capacitive;
  for (int n = 1; n <= net.nodes; ++n) (random() % 2 ? resistive : capacitive).push_back(n);
  if (resistive.empty()) {
    resistive.push_back(capacitive.back());
    capacitive.pop_back();
  }
  auto pick = [&](const std::vector<int>& from) {
    return from[static_cast<std::size_t>(random() % from.size())];
  };
  auto anyNode = [&] { return static_cast<int>(random() % (net.nodes + 1)); };
  for (int n : resistive) net.elements.push_back({'R', n, 0, 0, 0, unit(random), {}});
  for (int n : capacitive) net.elements.push_back({'C', n, 0, 0, 0, unit(random), {}});
  net.elements.push_back({'I', 0, pick(resistive), 0, 0, 1, {}});
  const int extras = static_cast<int>(random() % 5);
  for (int i = 0; i < extras; ++i) {
    switch (random() % 3) {
      case 0:
        net.elements.push_back({'R', pick(resistive), pick(resistive), 0, 0, unit(random), {}});
        break;
      case 1: net.elements.push_back({'C', anyNode(), anyNode(), 0, 0, unit(random), {}}); break;
      default: {
        const double gm = (random() % 2 ? 0.04 : -0.04) * unit(random);
        net.elements.push_back({'G', pick(resistive), random() % 2 ? 0 : pick(resistive),
                                anyNode(), anyNode(), gm, {}});
      }
    }
  }
  const int switches = static_cast<int>(random() % 4);
  for (int i = 0; i < switches; ++i) {
    RandomElement s{'S', anyNode(), anyNode(), 0, 0, 0, {}};
    for (int p = 1; p <= net.phases; ++p)
      if (random() % 2) s.phases.push_back(p);
    net.elements.push_back(s);
  }
  return net;
}

// Node voltages at the end of every phase of `periods` periods for a unit input in phase
// `inputPhase` of period 0 (the current sources carry their value times the input).
// Result [period][phase 1..N][node 0..nodes].
inline std::vector<std::vector<std::vector<long double>>> Simulate(const RandomNetwork& net,
                                                                   int inputPhase, int periods) {
  const int nodes = net.nodes;
  std::vector<std::vector<std::vector<long double>>> out(
      static_cast<std::size_t>(periods),
      std::vector<std::vector<long double>>(static_cast<std::size_t>(net.phases) + 1,
                                            std::vector<long double>(nodes + 1)));
  std::vector<long double> previous(static_cast<std::size_t>(nodes) + 1, 0);
  for (int period = 0; period < periods; ++period) {
    for (int k = 1; k <= net.phases; ++k) {
      const long double input = period == 0 && k == inputPhase ? 1 : 0;
      // Groups of this phase; group 0 holds ground.
      std::vector<int> group(static_cast<std::size_t>(nodes) + 1);
      for (int n = 0; n <= nodes; ++n) group[n] = n;
      auto find = [&](int n) {
        while (group[n] != n) n = group[n];
        return n;
      };
      for (const RandomElement& e : net.elements) {
        if (e.kind != 'S') continue;
        for (int p : e.phases) {
          if (p != k) continue;
          const int x = find(e.a), y = find(e.b);
          if (x != y) group[std::max(x, y)] = std::min(x, y);
        }
      }
      std::vector<int> unknown(static_cast<std::size_t>(nodes) + 1, -1);
      int count = 0;
      for (int n = 1; n <= nodes; ++n) {
        const int g = find(n);
        if (g != 0 && unknown[g] < 0) unknown[g] = count++;
      }
      auto column = [&](int n) { return unknown[find(n)]; };  // -1 for ground
      std::vector<bool> resistive(static_cast<std::size_t>(nodes) + 1, false);
      for (const RandomElement& e : net.elements) {
        if (e.kind == 'R' || e.kind == 'G' || e.kind == 'I') {
          resistive[find(e.a)] = true;
          resistive[find(e.b)] = true;
        }
      }
      MatrixL m(static_cast<std::size_t>(count), std::vector<ComplexL>(static_cast<std::size_t>(count)));
      MatrixL rhs(static_cast<std::size_t>(count), std::vector<ComplexL>(1));
      auto add = [&](int row, int node, long double v) {
        const int col = column(node);
        if (row >= 0 && col >= 0) m[row][col] += v;
      };
      for (const RandomElement& e : net.elements) {
        const int ra = column(e.a), rb = column(e.b);
        const bool charge_a = ra >= 0 && !resistive[find(e.a)];
        const bool charge_b = rb >= 0 && !resistive[find(e.b)];
        const bool current_a = ra >= 0 && resistive[find(e.a)];
        const bool current_b = rb >= 0 && resistive[find(e.b)];
        switch (e.kind) {
          case 'R': {
            // The current (v(a) - v(b))/R leaves a and enters b.
            const long double g = 1 / static_cast<long double>(e.value);
            if (current_a) { add(ra, e.a, g); add(ra, e.b, -g); }
            if (current_b) { add(rb, e.b, g); add(rb, e.a, -g); }
            break;
          }
          case 'G':
            if (current_a) { add(ra, e.c, e.value); add(ra, e.d, -e.value); }
            if (current_b) { add(rb, e.c, -e.value); add(rb, e.d, e.value); }
            break;
          case 'I':
            // The source draws its current out of a and returns it into b.
            if (current_a) rhs[ra][0] -= e.value * input;
            if (current_b) rhs[rb][0] += e.value * input;
            break;
          case 'C': {
            const long double held = e.value * (previous[e.a] - previous[e.b]);
            if (charge_a) { add(ra, e.a, e.value); add(ra, e.b, -e.value); rhs[ra][0] += held; }
            if (charge_b) { add(rb, e.b, e.value); add(rb, e.a, -e.value); rhs[rb][0] -= held; }
            break;
          }
          default: break;
        }
      }
      const ReferenceSolution solution = ReferenceSolve(m, rhs);
      for (int n = 1; n <= nodes; ++n) {
        const int col = column(n);
        previous[n] = col < 0 || solution.x.empty() ? 0 : solution.x[col][0].real();
      }
      previous[0] = 0;
      out[period][k] = previous;
    }
  }
  return out;
}

// The response to a unit impulse of z^a·num(z)/den(z), den monic of degree d:
// h[n] for n = 0..count-1, from den·h = z^a·num.
inline std::vector<long double> ImpulseResponse(const Polynomial& num, int a,
                                                const Polynomial& den, int count) {
  const int d = den.degree;
  std::vector<long double> shifted(static_cast<std::size_t>(num.degree + a) + 1, 0);
  for (int k = 0; k <= num.degree; ++k) shifted[k + a] = num.coefficients[k];
  std::vector<long double> h(static_cast<std::size_t>(count), 0);
  for (int n = 0; n < count; ++n) {
    const int e = d - n;
    long double v = e >= 0 && e < static_cast<int>(shifted.size()) ? shifted[e] : 0;
    for (int i = 0; i < d; ++i) {
      const int back = n - (d - i);
      if (back >= 0) v -= den.coefficients[i] * h[back];
    }
    h[n] = v;
  }
  return h;
}

}  // namespace zolk
