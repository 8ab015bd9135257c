// The transient response: the difference equation of the network function driven by one
// of five inputs, one step per clock phase, into the stored time points. The numerators
// and the monic denominator D(z) give, for the output of phase p,
//     y[k] = Σ_j Σ_i c_ji · x[k + i·N + s_j − dD·N]  −  Σ_{i<dD} d_i · y[k + i·N − dD·N],
// over the selected input phases j (numerator c_j with shift s_j); samples before time 0
// count as 0. The run has no screen: it hands every step's new points to a callback.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "analysis/analysis_results.h"
#include "analysis/network_function.h"
#include "circuit/circuit_model.h"
#include "common/choices.h"
#include "common/extended.h"
#include "common/message_sink.h"
#include "common/progress.h"
#include "responses/curve_arrays.h"
#include "responses/transient_input.h"

namespace zolk {

// The window's view of the stored points, kept from drawing to the cursor events:
// column = ax·t + bx and row = ay·v + by inside the plot area.
struct TransientView {
  double ax = 1, bx = 0, ay = 1, by = 0;
  int W = 0, H = 0;          // right column and bottom row of the plot
  int pointsPerStep = 2;     // P
  int phaseCount = 1;        // N
  int firstPhaseStep = 0;
  double stepsPerSecond = 1;  // fs·N
  int cursorIndex = 0;
  int cursorColumn = -10;  // off the plot until the cursor first moves
};

// Whether the run's points are valid is the program's Stage::Transient.
struct TransientState {
  int lastStored = -1;  // index of the last stored point; -1 none
  TransientView view;
};

// The fields the run reads: the transient form, the sampling parameters and the
// numerator selection.
struct TransientParameters {
  int firstPhaseStep = 0;    // "First phase step"
  int phaseSteps = 79;       // "Phase steps"
  int segmentsPerPhase = 3;  // "Segments/phase"
  TransientInput input = TransientInput::Step;
  std::string inputFile = "signal.dat";
  Extended amplitude = 1;
  Extended sinFrequency = 0.1L;  // Hz
  Extended sinPhase = 0;         // degrees
  Extended samplingFrequency = 1;  // fs, Hz
  SamplingMode samplingMode = SamplingMode::SampleHold;
  NumeratorSelection numerator;
};

// P: the points stored per phase step: 2 (sample/hold), 3 (impulse) or
// "Segments/phase" + 1 (none).
int PointsPerStep(SamplingMode mode, int segmentsPerPhase);

// The visible steps must fit into the 601 stored points: "Phase steps" is limited to
// 1 .. 601 div P − 1 and "First phase step" to 0 and above. Returns whether a value changed.
bool LimitPhaseSteps(TransientParameters& parameters);

// The new points of one step, first..last, are stored in the curve arrays.
using TransientStepDrawn = std::function<void(int first, int last)>;

// One run, prepared and checked before anything is drawn. Construction applies the
// limits (read them back with Parameters()), builds the recursion of every phase and,
// for a file input, reads the file as far as the run will need it.
class TransientRun {
public:
  TransientRun(const TransientParameters& parameters, const Circuit& circuit,
               const AnalysisResults& results);

  // The "* " line that refuses the run, empty when it can be made.
  const std::string& Refusal() const { return refusal_; }
  // A "* " line the run goes on after (an input file that could not be opened), or empty.
  const std::string& Notice() const { return signal_.Notice(); }
  const TransientParameters& Parameters() const { return parameters_; }
  Extended PhaseStep() const { return dt_; }  // Δt = 1/(N·fs)
  int PointsPerStep() const { return pointsPerStep_; }
  int PhaseCount() const { return phaseCount_; }
  // The "* " line of a run that overflowed, empty otherwise.
  const std::string& Halt() const { return halt_; }

  // Simulates steps 0 .. first + steps − 1, stores the visible ones into `curves` and
  // state.lastStored, calls `drawn` after each stored step and stops after the current
  // step when a key is waiting. The points are valid afterwards, also when a key ended
  // the run. Returns false when a key stopped it. Must not be called when refused. A step
  // whose input or output would not be finite as an 8-byte real (an unstable network over
  // a late window) ends the run before it is stored; Halt() then says so in one line.
  bool Simulate(CurveArrays& curves, TransientState& state, const Progress& progress,
                const TransientStepDrawn& drawn);

private:
  struct Term {
    int offset;  // the sample k + offset of the step k being computed; offset <= 0
    double coefficient;
  };
  struct PhaseRecursion {
    bool active = false;       // the selection has an output in this phase
    std::vector<Term> input;   // numerator terms over the selected input phases
    Extended direct = 0;       // how the current input sample enters y (mode "none")
  };
  std::string Check(const Circuit& circuit) const;
  void BuildRecursion(const Circuit& circuit, const AnalysisResults& results);
  Extended LatestInputTime() const;
  void Input(Extended t, long k, Extended& value);
  Extended Output(long k, int ring, const std::vector<double>& xh, const std::vector<double>& yh) const;
  struct StepPoints;
  // The points step k stores when `room` more fit; false when they do not.
  bool StepPointsOf(long k, Extended t, Extended y, Extended held, int room, StepPoints& points);

  TransientParameters parameters_;
  std::string refusal_;
  std::string halt_;
  int phaseCount_ = 1;
  int pointsPerStep_ = 2;
  Extended dt_ = 1;
  std::vector<PhaseRecursion> phases_;  // [p - 1]
  std::vector<Term> denominator_;
  InputSignal signal_;
};

// Prepare and simulate in one: the batch runs and the tests use it. Writes the refusal
// to `log` and returns false when the run cannot be made (nothing is stored then).
bool SimulateTransient(const TransientParameters& parameters, const Circuit& circuit,
                       const AnalysisResults& results, CurveArrays& curves,
                       TransientState& state, MessageSink& log, const Progress& progress = {},
                       const TransientStepDrawn& drawn = {});

}  // namespace zolk
