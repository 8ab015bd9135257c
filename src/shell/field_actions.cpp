#include "shell/field_actions.h"

#include "shell/program.h"
#include "shell/validity.h"
#include "ui/window_stack.h"

namespace zolk {

// The actions of the parameter fields, each the change of one group of parameters or of
// one stage; what it makes stale follows from the dependency rule.
void InvalidateNumerator(Program& p) { Invalidate(p, Dependency::NumeratorChoice); }
void InvalidateAnalysis(Program& p) { Invalidate(p, Dependency::Analysis); }
void InvalidateFrequencyResponse(Program& p) { Invalidate(p, Dependency::FrequencyParameters); }
void InvalidateRoots(Program& p) { Invalidate(p, Dependency::RootParameters); }
void InvalidateTransient(Program& p) { Invalidate(p, Dependency::TransientParameters); }
void InvalidateResponses(Program& p) { Invalidate(p, Dependency::Sampling); }
void InvalidateNetlist(Program& p) { Invalidate(p, Dependency::Netlist); }

void CopySensitivityNode(Program& program) {
  // NumeratorForm shows the copied value the next time it is drawn.
  program.screen.outputNode->intValue = program.screen.sensitivityNode->intValue;
  InvalidateAnalysis(program);
}

void SensitivityChoiceAction(Program& program) {
  if (program.screen.doSensitivity->selection == 1) {
    // Deviation curves only belong to a valid curve; a curve without them must be
    // computed again to get them.
    if (!program.frequency.frequencyResponseValid) program.frequency.deviationCurvesPresent = false;
    if (!program.frequency.deviationCurvesPresent) program.frequency.frequencyResponseValid = false;
    (void)OpenWindow(program.ui, *program.screen.FrequencyForm);
  } else {
    program.frequency.deviationCurvesPresent = false;
  }
}

}  // namespace zolk
