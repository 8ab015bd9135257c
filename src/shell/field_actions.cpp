#include "shell/field_actions.h"

#include "shell/program_state.h"
#include "ui/window_stack.h"

namespace zolk {

void InvalidateNumerator(Program& program) {
  program.roots.zerosComputed = false;
  program.frequencyResponseValid = false;
  program.transientValid = false;
}

void InvalidateAnalysis(Program& program) {
  program.analysisMade = false;
  program.roots.polesComputed = false;
  program.roots.zerosComputed = false;
  program.frequencyResponseValid = false;
  program.transientValid = false;
  program.sensitivitiesStored = false;
}

void InvalidateFrequencyResponse(Program& program) { program.frequencyResponseValid = false; }

void InvalidateRoots(Program& program) {
  program.roots.polesComputed = false;
  program.roots.zerosComputed = false;
}

void InvalidateTransient(Program& program) { program.transientValid = false; }

void InvalidateResponses(Program& program) {
  program.frequencyResponseValid = false;
  program.transientValid = false;
}

void InvalidateNetlist(Program& program) {
  program.netlistRead = false;
  InvalidateAnalysis(program);
}

void CopySensitivityNode(Program& program) {
  // NumeratorForm shows the copied value the next time it is drawn.
  program.screen.outputNode->intValue = program.screen.sensitivityNode->intValue;
  InvalidateAnalysis(program);
}

void SensitivityChoiceAction(Program& program) {
  if (program.screen.doSensitivity->selection == 1) {
    // Deviation curves only belong to a valid curve; a curve without them must be
    // computed again to get them.
    if (!program.frequencyResponseValid) program.deviationCurvesPresent = false;
    if (!program.deviationCurvesPresent) program.frequencyResponseValid = false;
    OpenWindow(program.ui, *program.screen.FrequencyForm);
  } else {
    program.deviationCurvesPresent = false;
  }
}

}  // namespace zolk
