#include "shell/form_parameters.h"

#include "shell/program.h"

namespace zolk {

MosfetParameters CurrentMosfetParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  MosfetParameters m;
  m.capacitances = s.cgsCgd->selection;
  m.cgsPerGm = s.cgsPerGm->realValue;
  m.cgdPerGm = s.cgdPerGm->realValue;
  m.drainConductance = s.gds->selection;
  m.gdsPerGm = s.gdsPerGm->realValue;
  return m;
}

AnalysisParameters CurrentAnalysisParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  AnalysisParameters a;
  a.radius = s.circleRadius->realValue;
  a.dispersion = s.dispersionFactor->realValue;
  a.minimum = s.minimumNonZero->realValue;
  a.estimatedOrder = s.estimatedOrder->intValue;
  a.sensitivityNode = s.sensitivityNode->intValue;
  return a;
}

NumeratorSelection CurrentNumeratorSelection(const Program& p) {
  const ScreenObjects& s = p.screen;
  NumeratorSelection n;
  n.outputNode = s.outputNode->intValue;
  n.type = static_cast<NumeratorType>(s.numeratorType->selection);
  n.inputPhase = s.inputPhase->intValue;
  n.outputPhase = s.outputPhase->intValue;
  n.network = static_cast<Network>(s.network->selection);
  return n;
}

RootParameters CurrentRootParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  RootParameters r;
  r.errorTolerance = s.errorTolerance->realValue;
  r.magnitudeTolerance = s.magnitudeTolerance->realValue;
  r.realApprox = s.realApprox->realValue;
  r.imagApprox = s.imagApprox->realValue;
  return r;
}

TransientParameters CurrentTransientParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  TransientParameters t;
  t.firstPhaseStep = s.firstPhaseStep->intValue;
  t.phaseSteps = s.phaseSteps->intValue;
  t.segmentsPerPhase = s.segmentsPerPhase->intValue;
  t.input = static_cast<TransientInput>(s.input->selection);
  t.inputFile = s.inputFile->text;
  t.amplitude = s.amplitude->realValue;
  t.sinFrequency = s.sinFrequency->realValue;
  t.sinPhase = s.sinPhase->realValue;
  t.samplingFrequency = s.samplingFrequency->realValue;
  t.samplingMode = static_cast<SamplingMode>(s.samplingMode->selection);
  t.numerator = CurrentNumeratorSelection(p);
  return t;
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
