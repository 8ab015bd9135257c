// The noise analysis: the thermal and kT/C noise of the circuit at the selected output,
// once it is periodic-stationary. Each phase is a continuous-time network (closed switches
// are resistances) that settles completely: what decays is replaced by the phase's
// stationary noise, the charges of capacitor-only groups carry their noise on through
// the signal's charge map. The result gives the rms at the end of each selected output
// phase, the share of each noisy element, and the sources the densities are built from;
// a circuit whose output noise would be unbounded is refused with the cause.
#pragma once
#include <string>
#include <vector>

#include "analysis/network_function.h"
#include "circuit/circuit_model.h"
#include "common/message_sink.h"
#include "responses/noise_parameters.h"
#include "responses/noise_sources.h"
#include "responses/periodic_noise.h"

namespace zolk {

struct OutputPhaseNoise {
  int phase = 1;
  Extended rms = 0;  // V
};

struct NoiseContribution {
  std::string name;
  NoisyKind kind = NoisyKind::Resistor;
  // Its part of the sum, over the selected output phases, of the mean squares (V²).
  Extended meanSquare = 0;
};

// An independent white source of unit variance per period, entering at the end of its
// phase: `charge` adds to the carried charges of the next phase (reduced coordinates),
// `direct` to the output sample of its own phase (0 unless that is an output phase).
struct NoiseSource {
  int phase = 1;
  std::vector<Extended> charge;
  Extended direct = 0;
};

struct NoiseAnalysis {
  bool valid = false;
  std::string refusal;  // the "* " line that refused the circuit
  std::vector<OutputPhaseNoise> outputs;          // every selected output phase, in order
  std::vector<NoiseContribution> contributions;   // largest first
  PeriodicModel model;                            // the carried charges
  std::vector<NoiseSource> sources;
  std::vector<bool> outputPhase;                  // [1..N]
};

// The noise at the output node of `selection` (partial: its output phase; global: every
// phase). A refusal is written to `log` and returned in `refusal`.
NoiseAnalysis AnalyseNoise(const Circuit& circuit, const NumeratorSelection& selection,
                           const NoiseParameters& parameters, MessageSink& log);

}  // namespace zolk
