// The output spectrum: "Plot" draws its lines over the frequency response, "List" writes
// them to the message log.
#include "shell/spectrum_commands.h"

#include "platform/graphics_state_saver.h"
#include "plots/spectrum_area.h"
#include "responses/output_spectrum.h"
#include "shell/analysis_commands.h"
#include "shell/export_commands.h"
#include "shell/form_parameters.h"
#include "shell/frequency_commands.h"
#include "shell/program.h"

namespace zolk {

void SpectrumCommand(Program& p, SpectrumOutput output) {
  if (!CheckAnalysisMade(p)) return;
  const ScreenObjects& s = p.screen;
  const NumeratorSelection numerator = CurrentNumeratorSelection(p);
  if (numerator.network == Network::Adjoint) return;
  // The lines are drawn over the frequency response, which the command plots first;
  // when it refuses, there is no plot (nor mapping) to draw them on.
  const bool plotted = FrequencyResponseCommand(p, nullptr);

  SpectrumParameters parameters;
  parameters.inputFrequency = static_cast<double>(s.inputFrequency->edit.realValue);
  parameters.minimumFrequency = static_cast<double>(s.minimumFrequency->edit.realValue);
  parameters.maximumFrequency = static_cast<double>(s.maximumFrequency->edit.realValue);
  parameters.unit = static_cast<FrequencyUnit>(s.frequencyUnit->list.selection);
  parameters.samplingFrequency = static_cast<double>(s.samplingFrequency->edit.realValue);
  parameters.samplingMode = static_cast<SamplingMode>(s.samplingMode->list.selection);
  parameters.numerator = numerator;
  const SpectrumResult spectrum = OutputSpectrum(parameters, p.circuit, p.results);
  if (spectrum.refusal.empty()) ExportSpectrum(p, parameters, spectrum);

  if (output == SpectrumOutput::List) {
    if (spectrum.refusal.empty())
      ListOutputSpectrum(parameters, p.circuit, spectrum, p.log);
    else
      p.log.WriteMessage(spectrum.refusal);
    return;
  }
  if (!plotted) return;
  if (!spectrum.refusal.empty()) {
    p.log.WriteMessage(spectrum.refusal);
    return;
  }
  // The mappings the frequency-response window was just drawn with.
  const FrequencyMapping& mapping = p.frequencyWindow.mapping;
  SpectrumPlot plot;
  plot.bottomRow = mapping.H;
  plot.rightColumn = mapping.W;
  plot.gain = mapping.gain;
  plot.frequency = mapping.frequency;
  Graphics& g = p.graphics;
  GraphicsStateSaver saved(g);
  p.ui.pointer.Hide();
  g.SetViewPort(s.MainWindow->frame.clientViewport);
  DrawSpectrum(g, spectrum.components, plot, p.PlotColours);
}

}  // namespace zolk
