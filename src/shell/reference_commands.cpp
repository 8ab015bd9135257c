// "save as reference" and "delete reference" of the plot menu: the window on top says
// which store is meant, MainWindow the frequency-response references and
// TransientWindow the transient references.
#include "shell/reference_commands.h"

#include "reports/reference_store.h"
#include "shell/frequency_commands.h"
#include "shell/transient_commands.h"
#include "shell/form_parameters.h"
#include "shell/plot_on_top.h"
#include "shell/program.h"

namespace zolk {

namespace {

// The function of the plotted curve; the numerator and sampling fields have not changed
// since the plot, or the curve would no longer be valid.
NetworkFunction CurrentNetworkFunction(const Program& p) {
  NetworkFunction f;
  f.numerator = ComposeNumerator(CurrentNumeratorSelection(p), p.circuit, p.results,
                                 CurrentMinimum(p));
  f.denominator = p.results.denominator;
  f.phaseCount = p.circuit.phaseCount;
  f.samplingMode = static_cast<SamplingMode>(p.screen.samplingMode->list.selection);
  return f;
}

}  // namespace

void SaveReference(Program& p) {
  ReferenceOutcome outcome;
  switch (WhichPlot(p)) {
    case PlotOnTop::Frequency: {
      const bool valid = p.stages.Has(Stage::FrequencyResponse);
      outcome = SaveFrequencyReference(p.references, valid,
                                       valid ? CurrentNetworkFunction(p) : NetworkFunction{},
                                       p.curves, p.memory);
      break;
    }
    case PlotOnTop::Transient:
      outcome = SaveTransientReference(p.references, p.stages.Has(Stage::Transient),
                                       p.transient.lastStored, p.curves, p.memory);
      break;
    case PlotOnTop::Other: outcome.message = "* Not implemented"; break;
  }
  p.log.WriteMessage(outcome.message);
}

void DeleteReference(Program& p) {
  ReferenceOutcome outcome;
  switch (WhichPlot(p)) {
    case PlotOnTop::Frequency:
      outcome = DeleteFrequencyReference(p.references, p.memory);
      if (outcome.changed) {
        FrequencyResponseCommand(p, nullptr);
        p.graphics.SetLineStyle(LineStyle::Solid);
      }
      break;
    case PlotOnTop::Transient:
      outcome = DeleteTransientReference(p.references, p.memory);
      if (outcome.changed) TransientCommand(p);
      break;
    case PlotOnTop::Other: outcome.message = "* Not implemented"; break;
  }
  p.log.WriteMessage(outcome.message);
}

}  // namespace zolk
