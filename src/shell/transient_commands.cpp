// The transient-response plot: "Plot" of TransientForm, and the draw and event
// procedures of TransientPlotArea, between the form's fields and the transient window.

#include "shell/transient_commands.h"

#include "plots/transient_window.h"
#include "shell/analysis_commands.h"
#include "shell/export_commands.h"
#include "shell/form_parameters.h"
#include "shell/program.h"
#include "shell/validity.h"
#include "ui/events.h"
#include "ui/objects.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

TransientPlot CurrentTransientPlot(const Program& p, const NumeratorSelection& numerator) {
  const ScreenObjects& s = p.screen;
  TransientPlot plot;
  plot.minimumVoltage = static_cast<double>(s.minimumVoltage->edit.realValue);
  plot.maximumVoltage = static_cast<double>(s.maximumVoltage->edit.realValue);
  plot.plotInput = s.plotInput->list.selection == static_cast<int>(YesNo::Yes);
  plot.title = PlotTitle(p, numerator);
  for (const TransientReference& r : p.references.transient)
    plot.references.push_back({r.lastIndex, r.time.data(), r.output.data()});
  plot.colours = p.PlotColours;
  return plot;
}

// A refused run leaves nothing valid to save or to point at.
void Refuse(Program& p, const std::string& reason) {
  Invalidate(p, Dependency::Transient);
  p.log.WriteMessage(reason);
}

}  // namespace

void TransientCommand(Program& p) {
  if (!CheckAnalysisMade(p)) return;
  ScreenObjects& s = p.screen;
  (void)CloseWindow(p.ui, *s.TransientForm);
  UiObject& window = *s.TransientWindow;
  if (!window.frame.isOpen) {
    (void)OpenWindow(p.ui, window);  // drawing the window runs the simulation
    return;
  }
  if (OpenWindow(p.ui, window)) RedrawObject(p.ui, *s.TransientPlotArea);
}

void RunTransient(Program& p, UiObject& area) {
  if (!p.stages.Has(Stage::Analysis)) return;
  ScreenObjects& s = p.screen;
  const TransientParameters asked = CurrentTransientParameters(p);
  const TransientPlot plot = CurrentTransientPlot(p, asked.numerator);
  if (const std::string refusal = TransientPlotRefusal(plot); !refusal.empty()) {
    Refuse(p, refusal);
    return;
  }
  TransientRun run(asked, p.circuit, p.results);
  if (!run.Notice().empty()) p.log.WriteMessage(run.Notice());
  if (!run.Refusal().empty()) {
    Refuse(p, run.Refusal());
    return;
  }
  if (s.TransientForm->frame.isOpen) {
    (void)CloseWindow(p.ui, *s.TransientForm);
    // Closing puts the viewport on the window on top; the plot goes into the area.
    p.graphics.SetViewPort(s.TransientWindow->frame.clientViewport);
  }
  // The corrected limits are what the form shows next time.
  const TransientParameters& used = run.Parameters();
  s.firstPhaseStep->edit.intValue = used.firstPhaseStep;
  s.phaseSteps->edit.intValue = used.phaseSteps;
  s.segmentsPerPhase->edit.intValue = used.segmentsPerPhase;
  // A key waiting stops the run after its step; the event loop reads it afterwards.
  const Progress progress{[&p] { return p.ui.pointer.KeyAvailable(); }, {}};
  DrawTransient(p.graphics, area, plot, run, p.curves, p.transient, p.plotGrid, progress);
  p.stages.Set(Stage::Transient);  // also when a key stopped the run: the points drawn stay
  if (!run.Halt().empty()) p.log.WriteMessage(run.Halt());
  ExportTransient(p);
}

void TransientEvents(Program& p) {
  TransientState& state = p.transient;
  if (!p.stages.Has(Stage::Transient)) return;
  ScreenObjects& s = p.screen;
  const UiEvent event = CurrentEvent(p.ui);
  if (event.IsPointer()) {
    if (event.buttons != kMiddleButton || state.lastStored < 0) return;
    MoveTransientCursor(p.graphics, *s.TransientPlotArea, p.curves, state, p.PlotColours,
                        p.ui.scheme.activeFace,
                        CursorIndexAt(state.view, event.x, state.lastStored));
    return;
  }
  TransientLimits limits;
  limits.firstPhaseStep = s.firstPhaseStep->edit.intValue;
  limits.phaseSteps = s.phaseSteps->edit.intValue;
  limits.minimumVoltage = s.minimumVoltage->edit.realValue;
  limits.maximumVoltage = s.maximumVoltage->edit.realValue;
  limits.grid = p.plotGrid;
  switch (ApplyTransientKey(event, limits, state)) {
    case TransientKeyEffect::None: return;
    case TransientKeyEffect::MoveCursor:
      MoveTransientCursor(p.graphics, *s.TransientPlotArea, p.curves, state, p.PlotColours,
                          p.ui.scheme.activeFace, state.view.cursorIndex);
      return;
    case TransientKeyEffect::NewTimeWindow:
      s.firstPhaseStep->edit.intValue = limits.firstPhaseStep;
      s.phaseSteps->edit.intValue = limits.phaseSteps;
      Invalidate(p, Dependency::Transient);
      break;
    case TransientKeyEffect::Redraw: {
      // A range the plot cannot draw (collapsed, or beyond the 8-byte reals) is not
      // taken: the plot stays as it is.
      TransientPlot changed;
      changed.minimumVoltage = static_cast<double>(limits.minimumVoltage);
      changed.maximumVoltage = static_cast<double>(limits.maximumVoltage);
      if (!TransientPlotRefusal(changed).empty()) return;
      s.minimumVoltage->edit.realValue = limits.minimumVoltage;
      s.maximumVoltage->edit.realValue = limits.maximumVoltage;
      p.plotGrid = limits.grid;
      break;
    }
  }
  RedrawObject(p.ui, *s.TransientPlotArea);
}

}  // namespace zolk
