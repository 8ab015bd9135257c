// The noise carried from phase to phase: the charges of the capacitor-only groups at the
// start of each phase, in the periodic steady state. With Q_k the noise charges of phase
// k's charge rows, M_k the signal map of phase k (settle with Q_k, take the charges of
// phase k+1) and S_k the noise a phase leaves on the next phase's charges,
//   Q_{k+1} = M_k Q_k + (noise of phase k),   Σ_{k+1} = M_k Σ_k M_kᵀ + S_k,
// and the output at the end of an output phase is f_k Q_k plus that phase's own noise.
// A group whose charge no phase can change (a union of charge rows in every phase)
// receives no noise: one of its rows is expressed by the others, so that the pole its
// charge puts on the unit circle is not part of the carried state at all.
#pragma once
#include <vector>

#include "circuit/circuit_model.h"
#include "responses/dense_matrix.h"

namespace zolk {

struct PeriodicModel {
  int phases = 0;
  int cut = 1;  // the phase with the fewest carried charges, where the period is closed
  // [k 1..N], reduced coordinates: M[k] maps phase k's charges to phase k+1's; f[k] is
  // the output row (1 × r_k) of an output phase and empty (0 × r_k) otherwise.
  std::vector<RealMatrix> M, f;
  // [k]: keep (r̃_k × r_k) picks the carried rows, expand (r_k × r̃_k) rebuilds all.
  std::vector<RealMatrix> keep, expand;
};

// keep/expand of every phase from the circuit's charge rows (ChargeRows order).
void ReduceConservedCharges(const Circuit& circuit, PeriodicModel& model);

// Sets M and f to keep·M·expand and f·expand; picks the cut.
void ApplyReduction(PeriodicModel& model);

enum class PeriodicStatus { Finite, Unbounded };

// Σ_k for k 1..N (at the start of phase k), from the injections S[k] (reduced, r̃_{k+1}
// square) of every phase.
PeriodicStatus PeriodicCovariance(const PeriodicModel& model, const std::vector<RealMatrix>& S,
                                  std::vector<RealMatrix>& sigma);

// Ω_k for k 1..N: the weight of a charge at the start of phase k on the sum, over all
// later output phases, of the output variances.
PeriodicStatus PeriodicWeights(const PeriodicModel& model, const std::vector<RealMatrix>& S,
                               std::vector<RealMatrix>& omega);

// L with S = L·Lᵀ for a symmetric positive semidefinite S (pivoted Cholesky; pivots
// below rounding are dropped): the columns are independent unit sources.
RealMatrix SourceColumns(const RealMatrix& s);

}  // namespace zolk
