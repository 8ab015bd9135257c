// The sample points of the analysis: at each of q = 0..D/2 on the circle |z| = ρ the
// system is assembled and solved once, giving the determinant sample and every normal
// and adjoint numerator sample (the other half of the circle are their conjugates).
// The points are independent, so they are solved on worker threads, each with its own
// system; messages and results are exactly those of one thread.
#pragma once
#include <vector>

#include "analysis/analysis_results.h"
#include "analysis/system_solver.h"
#include "circuit/circuit_model.h"
#include "common/extended.h"
#include "common/message_sink.h"
#include "common/progress.h"

namespace zolk {

struct SamplingPlan {
  const Circuit* circuit = nullptr;
  int points = 1;               // D
  Extended radius = 1.1;        // ρ
  Extended minimum = 1e-10;     // pivot and determinant threshold
  int outputNode = 1;           // adjoint excitation
  std::vector<int> normalPhase;   // [v]: phase of unknown v in VoltageMap
  std::vector<int> adjointPhase;  // [v]: phase of row v in CurrentMap

  // The power of z^(1/N) that numerator [v][j] stands beside: an input in phase j seen
  // in the phase of unknown v, and the reverse for the adjoint network.
  int NormalShift(int v, int j) const {
    const int phases = circuit->phaseCount;
    return (j - normalPhase[static_cast<std::size_t>(v)] + phases) % phases;
  }
  int AdjointShift(int v, int j) const {
    const int phases = circuit->phaseCount;
    return (adjointPhase[static_cast<std::size_t>(v)] - j + phases) % phases;
  }
};

SamplingPlan MakeSamplingPlan(const Circuit& circuit, int points, Extended radius,
                              Extended minimum, int outputNode);

// Solves point q in `system` and stores its samples (q and its conjugate index) in the
// result storage, all divided by 2^e, e being the binary exponent of the point's
// determinant, which is returned. Fatal "System determinant too small" when the solver
// refuses.
int SamplePoint(const SamplingPlan& plan, int q, ComplexSystem& system,
                std::vector<short>& workingOrder, AnalysisResults& results);

// Brings the samples of every point, stored divided by 2^exponents[q], to one common
// scale 2^results.sampleExponent: 1 (exactly the values themselves) while every
// determinant lies well inside the 8-byte range, else that of the largest determinant.
void EqualiseSampleScales(const std::vector<int>& exponents, AnalysisResults& results);

// Solves q = 0..D/2, appending the countdown mark "k " of each point to `log` before
// its result is taken and presenting the screen after it. The calling thread solves in
// systems[0]; each further system gets a worker thread if one can be started (the
// systems of workers that could not are freed). An error of a point ends the run after
// the marks up to that point, as with one thread: the error of the first failing point
// in q order is the one rethrown. The samples end at the common scale of
// EqualiseSampleScales.
void SampleAllPoints(const SamplingPlan& plan, std::vector<ComplexSystem>& systems,
                     AnalysisResults& results, MessageSink& log, const Progress& progress);

}  // namespace zolk
