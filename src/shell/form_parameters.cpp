#include "shell/form_parameters.h"

#include "shell/program.h"

namespace zolk {

namespace {

// The selected option of a choice as the enum its options stand for.
template <typename Enum>
Enum Option(const UiObject* choice) {
  return static_cast<Enum>(choice->selection);
}

}  // namespace

MosfetParameters CurrentMosfetParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  return {.capacitances = s.cgsCgd->selection, .cgsPerGm = s.cgsPerGm->realValue,
          .cgdPerGm = s.cgdPerGm->realValue, .drainConductance = s.gds->selection,
          .gdsPerGm = s.gdsPerGm->realValue};
}

AnalysisParameters CurrentAnalysisParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  return {.radius = s.circleRadius->realValue, .dispersion = s.dispersionFactor->realValue,
          .minimum = s.minimumNonZero->realValue, .estimatedOrder = s.estimatedOrder->intValue,
          .sensitivityNode = s.sensitivityNode->intValue};
}

NumeratorSelection CurrentNumeratorSelection(const Program& p) {
  const ScreenObjects& s = p.screen;
  return {.outputNode = s.outputNode->intValue, .type = Option<NumeratorType>(s.numeratorType),
          .inputPhase = s.inputPhase->intValue, .outputPhase = s.outputPhase->intValue,
          .network = Option<Network>(s.network)};
}

RootParameters CurrentRootParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  return {.errorTolerance = s.errorTolerance->realValue,
          .magnitudeTolerance = s.magnitudeTolerance->realValue,
          .realApprox = s.realApprox->realValue, .imagApprox = s.imagApprox->realValue};
}

TransientParameters CurrentTransientParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  return {.firstPhaseStep = s.firstPhaseStep->intValue, .phaseSteps = s.phaseSteps->intValue,
          .segmentsPerPhase = s.segmentsPerPhase->intValue,
          .input = Option<TransientInput>(s.input), .inputFile = s.inputFile->text,
          .amplitude = s.amplitude->realValue, .sinFrequency = s.sinFrequency->realValue,
          .sinPhase = s.sinPhase->realValue, .samplingFrequency = s.samplingFrequency->realValue,
          .samplingMode = Option<SamplingMode>(s.samplingMode),
          .numerator = CurrentNumeratorSelection(p)};
}

std::string PlotTitle(const Program& p, const NumeratorSelection& numerator) {
  return CircuitTitle(p.baseName) + " " + NumeratorLabel(numerator, p.circuit);
}

bool DeviationsEnabledFor(const Program& p, const NumeratorSelection& numerator) {
  const ScreenObjects& s = p.screen;
  return s.doSensitivity->selection == static_cast<int>(YesNo::Yes) &&
         numerator.network == Network::Normal &&
         s.samplingMode->selection != static_cast<int>(SamplingMode::None) &&
         s.sensitivityNode->intValue == numerator.outputNode;
}

Extended CurrentMinimum(const Program& p) { return p.screen.minimumNonZero->realValue; }

}  // namespace zolk
