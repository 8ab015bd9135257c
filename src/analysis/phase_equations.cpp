#include "analysis/phase_equations.h"

#include <algorithm>

#include "common/errors.h"

namespace zolk {

namespace {

class Stamper {
public:
  Stamper(const Circuit& circuit, ComplexSystem& system) : c_(circuit), A_(system.A) {}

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

  void Add(int row, int column, Complex v) {
    Complex& entry = A_[row][column];
    entry.re += v.re;
    entry.im += v.im;
  }
  void Subtract(int row, int column, Complex v) {
    Complex& entry = A_[row][column];
    entry.re -= v.re;
    entry.im -= v.im;
  }

  bool stampAll = true;

private:
  const Circuit& c_;
  std::vector<std::vector<Complex>>& A_;
};

}  // namespace

void AssembleSystem(const Circuit& circuit, Complex s, int outputNode, ComplexSystem& system) {
  const int n = system.n;
  const int phases = circuit.phaseCount;
  for (int i = 0; i <= n; ++i) {
    std::fill(system.A[i].begin(), system.A[i].end(), Complex{0, 0});
    std::fill(system.X[i].begin(), system.X[i].end(), Complex{0, 0});
    std::fill(system.Y[i].begin(), system.Y[i].end(), Complex{0, 0});
  }
  // Y belongs to the transposed system, so its rows are unknowns.
  for (int k = 1; k <= phases; ++k) {
    system.Y[circuit.VoltageMap[k][outputNode]][k] = Complex{-s.re, -s.im};
  }

  Stamper stamper(circuit, system);
  auto& X = system.X;
  auto& A = system.A;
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
          X[circuit.CurrentMap[k][e.node1]][k].re -= e.value;
          X[circuit.CurrentMap[k][e.node2]][k].re += e.value;
          break;
        case ElementKind::VoltageSource: {
          const int r = circuit.CurrentMap[k][e.extraVariable];
          X[r][k].re -= e.value;
          A[r][circuit.VoltageMap[k][e.node1]].re -= 1;
          A[r][circuit.VoltageMap[k][e.node2]].re += 1;
          break;
        }
        case ElementKind::VoltageAmplifier: {
          const int r = circuit.CurrentMap[k][e.extraVariable];
          const Extended g = 1 / static_cast<Extended>(e.value);
          A[r][circuit.VoltageMap[k][e.node1]].re -= g;
          A[r][circuit.VoltageMap[k][e.node2]].re += g;
          A[r][circuit.VoltageMap[k][e.node3]].re += 1;
          A[r][circuit.VoltageMap[k][e.node4]].re -= 1;
          break;
        }
        default: FatalError("Something is wrong");
      }
    }
  }
}

}  // namespace zolk
