/*
 * Copies form fields into plain parameter structs at the moment of the call, so later edits do not
 * reach a struct already returned. Values are passed on as the fields hold them, without range
 * checks. The forms must be built first, because the functions follow the screen's object
 * pointers. The numerator selection is shared: the transient parameters embed it, and the title
 * and deviation functions take it as an argument.
 */
#include "shell/form_parameters.h"

#include "shell/program.h"

namespace zolk {

namespace {

// The selected option of a choice as the enum its options stand for.
template <typename Enum>
Enum Option(const UiObject* choice) {
  // The list index becomes the enum value, so the options must stand in the order of the
  // enumerators: selection 1 gives the enumerator with value 1.
  return static_cast<Enum>(choice->list.selection);
}

}  // namespace

MosfetParameters CurrentMosfetParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  // The two choices are handed over as plain list indexes, not as enums.
  return {.capacitances = s.cgsCgd->list.selection, .cgsPerGm = s.cgsPerGm->edit.realValue,
          .cgdPerGm = s.cgdPerGm->edit.realValue, .drainConductance = s.gds->list.selection,
          .gdsPerGm = s.gdsPerGm->edit.realValue};
}

AnalysisParameters CurrentAnalysisParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  return {.radius = s.circleRadius->edit.realValue, .dispersion = s.dispersionFactor->edit.realValue,
          .minimum = s.minimumNonZero->edit.realValue, .estimatedOrder = s.estimatedOrder->edit.intValue,
          .sensitivityNode = s.sensitivityNode->edit.intValue};
}

NumeratorSelection CurrentNumeratorSelection(const Program& p) {
  const ScreenObjects& s = p.screen;
  return {.outputNode = s.outputNode->edit.intValue, .type = Option<NumeratorType>(s.numeratorType),
          .inputPhase = s.inputPhase->edit.intValue, .outputPhase = s.outputPhase->edit.intValue,
          .network = Option<Network>(s.network)};
}

RootParameters CurrentRootParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  return {.errorTolerance = s.errorTolerance->edit.realValue,
          .magnitudeTolerance = s.magnitudeTolerance->edit.realValue,
          .realApprox = s.realApprox->edit.realValue, .imagApprox = s.imagApprox->edit.realValue};
}

TransientParameters CurrentTransientParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  // The input file and the sine values are copied whichever input is chosen; the input member
  // tells which kind it is.
  return {.firstPhaseStep = s.firstPhaseStep->edit.intValue, .phaseSteps = s.phaseSteps->edit.intValue,
          .segmentsPerPhase = s.segmentsPerPhase->edit.intValue,
          .input = Option<TransientInput>(s.input), .inputFile = s.inputFile->edit.text,
          .amplitude = s.amplitude->edit.realValue, .sinFrequency = s.sinFrequency->edit.realValue,
          .sinPhase = s.sinPhase->edit.realValue, .samplingFrequency = s.samplingFrequency->edit.realValue,
          .samplingMode = Option<SamplingMode>(s.samplingMode),
          .numerator = CurrentNumeratorSelection(p)};
}

std::string PlotTitle(const Program& p, const NumeratorSelection& numerator) {
  return CircuitTitle(p.baseName) + " " + NumeratorLabel(numerator, p.circuit);
}

bool DeviationsEnabledFor(const Program& p, const NumeratorSelection& numerator) {
  const ScreenObjects& s = p.screen;
  // All four conditions must hold, the last because the analysis covers one sensitivity node: with
  // node 3 there and output node 4 in the numerator, the result is false.
  return s.doSensitivity->list.selection == static_cast<int>(YesNo::Yes) &&
         numerator.network == Network::Normal &&
         s.samplingMode->list.selection != static_cast<int>(SamplingMode::None) &&
         s.sensitivityNode->edit.intValue == numerator.outputNode;
}

// Reads the same field as the minimum in AnalysisParameters, for callers that need only this
// value.
Extended CurrentMinimum(const Program& p) { return p.screen.minimumNonZero->edit.realValue; }

NoiseParameters CurrentNoiseParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  // These values are matched by position, so their order must follow the members of
  // NoiseParameters.
  return {s.temperature->edit.realValue, s.switchResistance->edit.realValue,
          s.mosfetNoiseFactor->edit.realValue};
}

}  // namespace zolk
