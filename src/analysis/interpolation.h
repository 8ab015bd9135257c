// The interpolation analysis: the network functions of the circuit as polynomials.
// The determinant and every normal and adjoint numerator are sampled at D points of
// the circle |z| = ρ, corrected into polynomials in z, and recovered by an FFT, then
// cleaned and divided by the denominator's leading coefficient.
#pragma once
#include "analysis/analysis_results.h"
#include "circuit/circuit_model.h"
#include "common/extended.h"
#include "common/memory_budget.h"
#include "common/message_sink.h"
#include "common/progress.h"

namespace zolk {

struct AnalysisParameters {
  Extended radius = 1.1, dispersion = 1e6, minimum = 1e-10;
  int estimatedOrder = 0;   // "Estimated complexity order"
  int sensitivityNode = 1;  // "Output node for sensitivity"
  int threads = 0;          // the most threads to use; 0 = all cores
  // The least work (equations · (phases + 1) · points solved) worth a thread of its own:
  // a small circuit is analysed on the calling thread alone, where starting threads
  // would cost more than they save. 0 uses every thread `threads` allows.
  long minimumWorkPerThread = 3000;
};

// The cores the analysis may use when `threads` is 0.
int AvailableCores();

// D: the smallest power of two above the estimated order.
int InterpolationPointsFor(int estimatedOrder);

// SampleNetwork + InterpolateAll: frees earlier storage in `results` first, writes every
// message and progress mark of the analysis into `log`, presents the screen through
// `progress` after each point (a key does not stop it); fatal errors through FatalError.
// Worker threads that cannot be started or given memory only make it slower.
// Returns false, after one "* " line and without touching `results`, when the analysis
// cannot be made: a circuit without equations, a circle radius that is not positive, an
// output node for sensitivity outside 0..variableCount.
bool AnalyseNetwork(const Circuit& circuit, const AnalysisParameters& parameters,
                    AnalysisResults& results, MessageSink& log, MemoryBudget& memory,
                    const Progress& progress = Progress{});

// The condition number the log shows: the denominator's leading coefficient before
// normalisation, in the circuit's own units (it need not fit an 8-byte real).
Extended ConditionNumber(const AnalysisResults& results);

// Gives the result storage back to the budget and empties it.
void FreeResults(AnalysisResults& results, MemoryBudget& memory);

}  // namespace zolk
