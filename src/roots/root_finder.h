// Poles and zeros: the Newton search with deflation that fills the pole and zero tables
// in the w = z^(1/N) plane.
#pragma once
#include <array>
#include <functional>

#include "analysis/analysis_results.h"
#include "analysis/network_function.h"
#include "circuit/circuit_model.h"
#include "common/extended.h"
#include "common/message_sink.h"
#include "common/stages.h"

namespace zolk {

// Roots at indices 1..count; index 0 is unused.
struct RootTable {
  short count = 0;
  std::array<double, 512> re{}, im{};
};

// The fields of the poles-and-zeros form.
struct RootParameters {
  Extended errorTolerance = 1e-11;      // "Error tolerance"
  Extended magnitudeTolerance = 1e-11;  // "Magnitude tol. "
  Extended realApprox = 0.9;            // "Real approx."
  Extended imagApprox = 0.1;            // "Imag approx."
};

// The tables; which of them are complete is the program's Stage::Poles and Stage::Zeros.
struct RootsState {
  RootTable poles, zeros;
};

// The root search on a polynomial in z (its roots are spread into the w plane with its
// shift) or on the composed numerator (already in w). Writes "Computing..." and the
// progress marks; returns true when the table is complete. denominatorMode: the input is
// already monic. `interrupted` is polled once per iteration; the key is never read.
bool FindRoots(const Polynomial&, int phaseCount, bool denominatorMode, RootTable&,
               const RootParameters&, MessageSink&, const std::function<bool()>& interrupted);
bool FindRoots(const ComposedNumerator&, RootTable&, const RootParameters&, MessageSink&,
               const std::function<bool()>& interrupted);

// Every root r in z becomes the N roots of r^(1/N) in w, after `shift` roots at 0.
void SpreadRoots(RootTable&, int shift, int phaseCount);

// The command: the poles unless they are current, then the zeros of the selection unless
// they are current (Stage::Poles, Stage::Zeros, set on success only). The caller has
// checked that an analysis exists.
void ComputeRoots(RootsState&, Stages&, const RootParameters&, const NumeratorSelection&,
                  const Circuit&, const AnalysisResults&, Extended minimum, MessageSink&,
                  const std::function<bool()>& interrupted);

}  // namespace zolk
