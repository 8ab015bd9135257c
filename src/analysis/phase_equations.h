// The equations of all clock phases at one point s = z^(1/N): a current equation per
// row touched by resistive elements or sources, a charge-conservation equation per
// capacitor-only row (coupling each phase to the one before it), a constraint row per
// voltage source and amplifier; and the right-hand sides of the normal network (an input
// in one phase) and of the adjoint network (the output observed in one phase).
#pragma once
#include "analysis/complex.h"
#include "analysis/system_solver.h"
#include "circuit/circuit_model.h"

namespace zolk {

// Clears and fills A, X and Y of `system` (n = equationCount, m = phaseCount) for the
// point s. `outputNode` is the node whose voltage drives the adjoint network; ground or
// a pseudo node gives it no excitation. It must lie in 0..variableCount.
void AssembleSystem(const Circuit& circuit, Complex s, int outputNode, ComplexSystem& system);

}  // namespace zolk
