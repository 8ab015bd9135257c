// "Read": the netlist reader wired to the forms. The reader rebuilds the circuit and
// writes its echo and summary; the shell then carries the new circuit's sizes into the
// parameter fields.
#include "shell/netlist_commands.h"

#include <algorithm>

#include "analysis/interpolation.h"
#include "circuit/netlist_reader.h"
#include "shell/report_commands.h"
#include "shell/field_actions.h"
#include "shell/form_parameters.h"
#include "shell/program.h"
#include "ui/objects.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

// Fields whose ranges follow the circuit just read.
void UpdateFormsForCircuit(Program& p) {
  ScreenObjects& s = p.screen;
  const Circuit& c = p.circuit;
  s.estimatedOrder->intValue = c.complexityOrder;
  s.inputPhase->maxValue = c.phaseCount;
  s.outputPhase->maxValue = c.phaseCount;
  // Phases left from a netlist with more phases would name no numerator.
  if (s.inputPhase->intValue > c.phaseCount) s.inputPhase->intValue = 1;
  if (s.outputPhase->intValue > c.phaseCount) s.outputPhase->intValue = 1;
  InvalidateAnalysis(p);
  s.sensitivityNode->maxValue = c.variableCount;
  // "Output node" starts at 1: without variables its range would be empty and its
  // editor would refuse every value, so the user could never leave it.
  s.outputNode->maxValue = std::max<int>(1, c.variableCount);
  if (s.outputNode->intValue > c.variableCount) s.outputNode->intValue = 1;
  if (s.sensitivityNode->intValue > c.variableCount) s.sensitivityNode->intValue = 1;
}

}  // namespace

void ReadNetlistCommand(Program& p) {
  ScreenObjects& s = p.screen;
  (void)CloseWindow(p.ui, *s.NetlistForm);
  (void)CloseWindow(p.ui, *s.DirectoryWindow);
  // The group selection area shows the elements of the circuit being replaced.
  (void)CloseWindow(p.ui, *s.SensitivityForm);
  // The reader uses the report's text channel.
  if (p.report.reportFileOpen) CloseReportFile(p);

  NetlistReadResult result = ReadNetlist(s.filename->text, s.numberOfPhases->intValue,
                                         CurrentMosfetParameters(p), p.circuit, p.log);
  if (!result.fileName.empty()) s.filename->text = result.fileName.substr(0, 60);
  p.baseName = result.baseName;
  if (!result.opened) return;

  UpdateFormsForCircuit(p);
  p.netlistRead = true;
  (void)OpenWindow(p.ui, *s.AnalysisForm);
}

}  // namespace zolk
