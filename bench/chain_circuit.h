// The benchmark circuit at the size limits: a chain of switched-current memory cells in
// 16 phases with feedback transconductors, about 30 equations a cell, up to 496.
#pragma once
#include <cstdlib>
#include <string>

namespace zolk::bench {

inline constexpr int kPhases = 16;

// Cell i samples in phase a = i mod 16 + 1: its transistor is diode-connected and takes
// the drain current of cell i-1, which holds its gate since phase a-1. Every cell has a
// load conductance; the gate of each cell feeds a fraction of its current back to the
// drain two cells earlier, and the last gate to the first drain. Each cell adds 30
// equations (2 nodes in 16 phases, minus the two switch closings).
inline std::string ChainNetlist(int cells) {
  const int nodes = 2 * cells + 1;
  std::string text = std::to_string(nodes) + "  chain of switched-current memory cells\n";
  auto drain = [](int i) { return 2 * i + 1; };
  auto gate = [](int i) { return 2 * i + 2; };
  text += "I1 0 1 1\n";
  for (int i = 0; i < cells; ++i) {
    const int phase = i % kPhases + 1;
    const std::string d = std::to_string(drain(i)), g = std::to_string(gate(i));
    const std::string gm = std::to_string(1.0 + 0.05 * (i % 7));
    text += "M" + std::to_string(i) + " " + d + " " + g + " 0 " + gm + " 0.01\n";
    text += "R" + std::to_string(i) + " " + d + " 0 1\n";
    text += "S" + std::to_string(i) + " " + d + " " + g + " " + std::to_string(phase) + "\n";
    if (i > 0) {
      text += "S" + std::to_string(100 + i) + " " + std::to_string(drain(i - 1)) + " " + d + " " +
              std::to_string(phase) + "\n";
    }
    if (i >= 2) {
      text += "G" + std::to_string(i) + " " + std::to_string(drain(i - 2)) + " 0 " + g + " 0 -0.1\n";
    }
  }
  // A loop around the whole chain, as in a filter: the last gate feeds the first drain.
  text += "GFB 1 0 " + std::to_string(gate(cells - 1)) + " 0 -0.2\n";
  // The last cell hands its current to a resistive output node in the phase after.
  const int out = nodes;
  text += "S999 " + std::to_string(drain(cells - 1)) + " " + std::to_string(out) + " " +
          std::to_string(cells % kPhases + 1) + "\n";
  text += "ROUT " + std::to_string(out) + " 0 1\n";
  return text;
}

// The number of cells whose chain (30 equations a cell, 16 more for the first cell and
// the output) comes closest to the wanted number of equations, within the limit of 500.
inline int CellsFor(int equations) {
  int best = 1;
  for (int cells = 1; 30 * cells + 16 <= 500; ++cells) {
    if (std::abs(30 * cells + 16 - equations) < std::abs(30 * best + 16 - equations)) best = cells;
  }
  return best;
}

}  // namespace zolk::bench
