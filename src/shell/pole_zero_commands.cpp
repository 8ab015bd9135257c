// The pole-zero plot: "Plot" of the poles-and-zeros form, the draw and event procedures
// of its area.
#include "shell/pole_zero_commands.h"

#include "plots/pole_zero_window.h"
#include "shell/analysis_commands.h"
#include "shell/export_commands.h"
#include "shell/form_parameters.h"
#include "shell/plot_parameters.h"
#include "shell/program.h"
#include "ui/events.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

PoleZeroPlot PoleZeroPlotOf(Program& p) {
  PoleZeroPlot plot;
  static_cast<PlotSurface&>(plot) = PlotSurfaceOf(p, *p.screen.PoleZeroPlotArea);
  plot.title = PlotTitle(p, CurrentNumeratorSelection(p));
  plot.roots = &p.roots;
  plot.stages = p.stages;
  plot.aspectRatio = p.aspectRatio;
  return plot;
}

}  // namespace

void PlotRootsCommand(Program& p) {
  if (!CheckAnalysisMade(p)) return;
  // The window's own drawing would refuse the view without a word.
  if (const std::string refusal = PoleZeroViewRefusal(CurrentPoleZeroView(p)); !refusal.empty()) {
    p.log.WriteMessage(refusal);
    return;
  }
  ScreenObjects& s = p.screen;
  (void)CloseWindow(p.ui, *s.PoleZeroForm);
  // A key waiting stops the root search; it is left for the event loop.
  ComputeRoots(p.roots, p.stages, CurrentRootParameters(p), CurrentNumeratorSelection(p),
               p.circuit, p.results, CurrentMinimum(p), p.log,
               [&p] { return p.ui.pointer.KeyAvailable(); });
  if (s.PoleZeroWindow->frame.isOpen) {
    if (OpenWindow(p.ui, *s.PoleZeroWindow)) DrawPoleZeroArea(p, nullptr);
  } else {
    (void)OpenWindow(p.ui, *s.PoleZeroWindow);  // its drawing draws the plot
  }
  ExportPoleZero(p);
}

void DrawPoleZeroArea(Program& p, UiObject* caller) {
  ScreenObjects& s = p.screen;
  const bool itself = caller == s.PoleZeroPlotArea;
  if (!p.stages.Has(Stage::Analysis) || !(p.stages.Has(Stage::Poles) || p.stages.Has(Stage::Zeros))) {
    if (!itself) p.log.WriteMessage("* No roots computed");
    return;
  }
  const PoleZeroView view = CurrentPoleZeroView(p);
  const std::string refusal = PoleZeroViewRefusal(view);
  if (!refusal.empty()) {
    if (!itself) p.log.WriteMessage(refusal);
    return;
  }
  if (s.PoleZeroForm->frame.isOpen) (void)CloseWindow(p.ui, *s.PoleZeroForm);
  if (p.ui.topWindow != s.PoleZeroWindow) return;  // it would paint over the windows above
  p.graphics.SetViewPort(s.PoleZeroWindow->frame.clientViewport);
  DrawPoleZeroPlot(p.graphics, PoleZeroPlotOf(p), view, p.poleZeroWindow, p.plotGrid);
}

void PoleZeroAreaEvents(Program& p) {
  const UiEvent event = CurrentEvent(p.ui);
  PoleZeroView view = CurrentPoleZeroView(p);
  if (PoleZeroEvents(p.graphics, event, PoleZeroPlotOf(p), view, p.poleZeroWindow,
                     p.plotGrid) != PoleZeroEffect::Redraw)
    return;
  StorePoleZeroView(p, view);
  DrawPoleZeroArea(p, nullptr);
}

}  // namespace zolk
