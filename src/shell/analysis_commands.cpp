// "Analyze" and the listings of its results: the denominator, the numerator chosen in
// NumeratorForm, and the poles and zeros.
#include "shell/analysis_commands.h"

#include "analysis/interpolation.h"
#include "analysis/polynomial_listing.h"
#include "roots/roots_listing.h"
#include "shell/export_commands.h"
#include "shell/form_parameters.h"
#include "shell/program.h"
#include "ui/menu.h"
#include "ui/window_stack.h"

namespace zolk {

bool CheckAnalysisMade(Program& p) {
  if (!p.stages.Has(Stage::Analysis)) p.log.WriteMessage("* No analysis made");
  return p.stages.Has(Stage::Analysis);
}

void RunAnalysis(Program& p) {
  ScreenObjects& s = p.screen;
  if (!p.stages.Has(Stage::Netlist)) {
    p.log.WriteMessage("* No netlist read");
    return;
  }
  (void)CloseWindow(p.ui, *s.AnalysisForm);
  if (!p.stages.Has(Stage::Analysis)) {
    // Between points the screen is shown (the key test presents the display at its
    // rate); a key does not stop the analysis.
    Progress progress;
    progress.present = [&p] { p.input.KeyWaiting(); };
    if (!AnalyseNetwork(p.circuit, CurrentAnalysisParameters(p), p.results, p.log,
                        p.memory, progress)) {
      // Refused with its reason (no equations, a radius that is not positive): the
      // form comes back for the correction.
      (void)OpenWindow(p.ui, *s.AnalysisForm);
      return;
    }
    p.stages.Set(Stage::Analysis);
    ExportFunction(p);
  }
  ListDenominatorCommand(p);
  (void)OpenWindow(p.ui, *s.NumeratorForm);
  if (!p.batchMode) PopUpMenu(p.ui, *s.MainMenu);
}

void ListDenominatorCommand(Program& p) {
  if (CheckAnalysisMade(p)) ListDenominator(p.results, p.log);
}

void ListNumeratorCommand(Program& p) {
  if (CheckAnalysisMade(p)) {
    ListNumerator(CurrentNumeratorSelection(p), p.circuit, p.results, CurrentMinimum(p),
                  p.log);
  }
}

void ListRootsFormCommand(Program& p) {
  if (!CheckAnalysisMade(p)) return;
  // A key waiting stops the root search; it is left for the event loop.
  ListRootsCommand(p.roots, p.stages, CurrentRootParameters(p), CurrentNumeratorSelection(p), p.circuit,
                   p.results, CurrentMinimum(p), p.log,
                   [&p] { return p.ui.pointer.KeyAvailable(); });
  ExportFunction(p);
}

}  // namespace zolk
