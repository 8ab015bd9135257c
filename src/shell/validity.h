// One rule for what a change makes stale. Results form a chain of stages (netlist ->
// analysis -> roots, frequency response, transient, stored sensitivities); each stage
// depends on earlier stages and on some groups of parameters. A change clears every
// stage that depends on it, directly or through another stage, and nothing else.
#pragma once
#include "common/stages.h"

namespace zolk {

struct Program;

// What a change can reach: a stage of Program::stages (the first seven, in the order of
// Stage) or a group of parameters.
enum class Dependency {
  Netlist,
  Analysis,
  Poles,
  Zeros,
  FrequencyResponse,
  Transient,
  Sensitivities,
  // Parameter groups: no flag of their own.
  NumeratorChoice,       // the numerator form
  RootParameters,        // the root finder's fields
  FrequencyParameters,   // the sweep and the deviation kind
  TransientParameters,   // the transient form
  Sampling,              // "Sampling mode" and "Sampling frequency (Hz)": both responses
};

// Clears `changed` (when it is a stage) and every stage that depends on it.
void Invalidate(Program& program, Dependency changed);

// Whether stage `stage` depends on `on`, directly or through other stages; a stage does
// not depend on itself. For tests and for commands that ask what a change reaches.
bool DependsOn(Dependency stage, Dependency on);

}  // namespace zolk
