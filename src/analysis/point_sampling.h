// The sample points of the analysis: at each of q = 0..D/2 on the circle |z| = ρ the
// system is assembled and solved once, giving the determinant sample and every normal
// and adjoint numerator sample (the other half of the circle are their conjugates).
// The points are independent, so they are solved on worker threads, each with its own
// system, and with a thread for each half a point's normal and adjoint solutions go to two
// workers; messages and results are exactly those of one thread.
#pragma once
#include <vector>

#include "analysis/analysis_results.h"
#include "analysis/system_solver.h"
#include "analysis/worker_threads.h"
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
  bool splitHalves = false;     // a point's normal and adjoint solves as separate work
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

// The pieces of work of the D/2 + 1 points: one each, or two (its normal and its adjoint
// solutions) when split.
int PiecesOfWork(int points, bool splitHalves);
// Whether splitting the points into halves pays on `threads`: it halves the longest share.
bool SplitHalvesPays(int threads, int points);

SamplingPlan MakeSamplingPlan(const Circuit& circuit, int points, Extended radius,
                              Extended minimum, int outputNode);

// Solves q = 0..D/2, appending the countdown mark "k " of each point to `log` before
// its result is taken and presenting the screen after it. The calling thread solves in
// systems[0], already made; worker t of the pool in systems[t], which it makes from
// `memory` on its first point (without room, its points go to the calling thread). An
// error of a point ends the run after
// the marks up to that point, as with one thread: the error of the first failing point
// in q order is the one rethrown; "System determinant too small" when the solver refuses.
//
// Every sample is stored times one common 2^-e, which is returned: 0 whenever all
// samples are 8-byte reals as they are; else the one that brings the determinant of the
// first point near 1 and every sample well into the range. The first point decides it
// before anything is stored; should another point lie beyond, all points are sampled
// again with one that fits them all. When none does, they are stored unscaled, and a
// sample beyond the 8-byte range is the arithmetic fault "Overflow" as it always was.
int SampleAllPoints(const SamplingPlan& plan, std::vector<ComplexSystem>& systems,
                    WorkerPool& pool, MemoryBudget& memory, AnalysisResults& results,
                    MessageSink& log, const Progress& progress);

}  // namespace zolk
