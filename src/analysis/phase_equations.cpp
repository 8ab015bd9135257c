#include "analysis/phase_equations.h"

#include <algorithm>

#include "common/assert.h"

namespace zolk {

namespace {

class Stamper {
public:
  Stamper(const Circuit& circuit, ComplexSystem& system) : c_(circuit), system_(system) {}

  // The current value·(v(e) - v(f)) of phase colPhase leaves node a and enters node b in
  // the rows of rowPhase. Outside capacitor stamping every row takes it; a capacitor's
  // charge only enters rows that conserve charge.
  void StampPair(int a, int b, int e, int f, int rowPhase, int colPhase, Complex v) {
    const int rowPlus = c_.CurrentMap[rowPhase][a];
    const int rowMinus = c_.CurrentMap[rowPhase][b];
    const int columnPlus = c_.VoltageMap[colPhase][e];
    const int columnMinus = c_.VoltageMap[colPhase][f];
    if (stampAll || c_.ChargeEquation[rowPlus]) {
      Add(rowPlus, columnPlus, v);
      Subtract(rowPlus, columnMinus, v);
    }
    if (stampAll || c_.ChargeEquation[rowMinus]) {
      Add(rowMinus, columnMinus, v);
      Subtract(rowMinus, columnPlus, v);
    }
  }

  // Row and column 0 are ground: what lands there is never read.
  void Add(int row, int column, Complex v) {
    if (row == 0 || column == 0) return;
    Complex& entry = system_.At(row, column);
    entry.re += v.re;
    entry.im += v.im;
  }
  void Subtract(int row, int column, Complex v) {
    if (row == 0 || column == 0) return;
    Complex& entry = system_.At(row, column);
    entry.re -= v.re;
    entry.im -= v.im;
  }

  // A real stamp touches the real part only.
  void AddReal(int row, int column, Extended v) {
    if (row != 0 && column != 0) system_.At(row, column).re += v;
  }

  bool stampAll = true;

private:
  const Circuit& c_;
  ComplexSystem& system_;
};

}  // namespace

void AssembleSystem(const Circuit& circuit, Complex s, int outputNode, ComplexSystem& system) {
  const int phases = circuit.phaseCount;
  // The pattern of the last point stays: the same circuit stamps the same entries.
  system.Clear();
  // Y belongs to the transposed system, so its rows are unknowns.
  for (int k = 1; k <= phases; ++k) {
    system.Y(circuit.VoltageMap[k][outputNode])[k] = Complex{-s.re, -s.im};
  }

  Stamper stamper(circuit, system);
  auto X = [&system](int row) { return system.X(row); };
  for (int i = 1; i <= circuit.elementCount; ++i) {
    const Element& e = circuit.elements[static_cast<std::size_t>(i)];
    for (int k = 1; k <= phases; ++k) {
      switch (e.kind) {
        case ElementKind::Resistor:
          stamper.StampPair(e.node1, e.node2, e.node1, e.node2, k, k,
                            Complex{1 / static_cast<Extended>(e.value), 0});
          break;
        case ElementKind::Transconductor:
          stamper.StampPair(e.node1, e.node2, e.node3, e.node4, k, k, Complex{e.value, 0});
          break;
        case ElementKind::Capacitor: {
          // Charge at the end of phase k, value·s·v(k), against the charge one phase-step
          // earlier, value·v(k), in the rows of the next phase (phase N is followed by 1).
          stamper.stampAll = false;
          const Extended value = e.value;
          stamper.StampPair(e.node1, e.node2, e.node1, e.node2, k, k,
                            Complex{value * s.re, value * s.im});
          stamper.StampPair(e.node1, e.node2, e.node1, e.node2, k % phases + 1, k,
                            Complex{-value, 0});
          stamper.stampAll = true;
          break;
        }
        case ElementKind::CurrentSource:
          X(circuit.CurrentMap[k][e.node1])[k].re -= e.value;
          X(circuit.CurrentMap[k][e.node2])[k].re += e.value;
          break;
        case ElementKind::VoltageSource: {
          const int r = circuit.CurrentMap[k][e.extraVariable];
          X(r)[k].re -= e.value;
          stamper.AddReal(r, circuit.VoltageMap[k][e.node1], -1);
          stamper.AddReal(r, circuit.VoltageMap[k][e.node2], 1);
          break;
        }
        case ElementKind::VoltageAmplifier: {
          const int r = circuit.CurrentMap[k][e.extraVariable];
          const Extended g = 1 / static_cast<Extended>(e.value);
          stamper.AddReal(r, circuit.VoltageMap[k][e.node1], -g);
          stamper.AddReal(r, circuit.VoltageMap[k][e.node2], g);
          stamper.AddReal(r, circuit.VoltageMap[k][e.node3], 1);
          stamper.AddReal(r, circuit.VoltageMap[k][e.node4], -1);
          break;
        }
        default: ZOLK_ASSERT(false, "an element kind the netlist reader never makes");
      }
    }
  }
}

}  // namespace zolk
