// The stationary noise at the end of one phase: what the white current noise of each
// noisy element leaves on chosen linear forms of the phase's unknowns (the charges the
// next phase takes over, the output voltage), once everything that decays in the phase
// has settled. The conserved charges of capacitor-only groups receive no noise.
//
// Per element, with E x' + G x = b·w (w white of two-sided density q):
//   Σ = q ∫ L e^{At} E⁻¹b bᵀE⁻ᵀ e^{Aᵀt} Lᵀ dt,   A = −E⁻¹G,
// by the low-rank ADI iteration with real shifts a_i over the phase's rates, which needs
// only solves with G + a_i·E (E may be singular):
//   V_1 = −(G + a_1E)⁻¹ b,  V_{i+1} = V_i − (a_{i+1} + a_i)(G + a_{i+1}E)⁻¹E·V_i,
//   Σ = q Σ_i 2a_i (L V_i)(L V_i)ᵀ.
// Each term is a positive square: nothing cancels. A noise current that reaches a form
// without a capacitance to limit its bandwidth is found first, by the response far above
// every rate, which then does not fall as 1/a; a cycle of shifts that converges slowly
// widens their range, and a phase that still does not settle (a mode that grows) is
// refused.
#pragma once
#include <vector>

#include "responses/dense_matrix.h"
#include "responses/noise_sources.h"
#include "responses/phase_network.h"

namespace zolk {

enum class PhaseNoiseStatus { Finite, NoCapacitance, Unstable, Singular };

struct PhaseNoise {
  PhaseNoiseStatus status = PhaseNoiseStatus::Finite;
  int culprit = -1;  // the element (index into the noisy list) that showed it
  // [element]: its covariance of the forms; empty for elements silent in the phase.
  std::vector<RealMatrix> perElement;
};

// `forms`: rows are the linear forms over the network's unknowns; `scale`: the size of
// each form's unit (a charge row's capacitance), so that convergence weighs them alike.
PhaseNoise StationaryPhaseNoise(const Circuit& circuit, const PhaseNetwork& net,
                                const RealMatrix& forms,
                                const std::vector<Extended>& scale,
                                const std::vector<NoisyElement>& noisy);

}  // namespace zolk
