// The frequency-response plot: its command, the draw and event procedures of its area,
// and what the plot keys ask of the program.
#include <memory>

#include "common/number_text.h"
#include "shell/export_commands.h"
#include "shell/frequency_commands.h"
#include "shell/form_parameters.h"
#include "shell/plot_parameters.h"
#include "shell/program.h"
#include "shell/sensitivity_commands.h"
#include "shell/analysis_commands.h"
#include "shell/noise_commands.h"
#include "shell/validity.h"
#include "shell/spectrum_commands.h"
#include "ui/events.h"
#include "ui/objects.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

bool StatisticalDeviation(const Program& p) {
  return p.screen.deviation->list.selection == static_cast<int>(DeviationKind::Statistic);
}

SweptCurve CurrentCurve(Program& p) {
  CurveArrays& c = p.curves;
  const PlotColourTable& colours = p.PlotColours;
  return {&p.frequency.function, c.GainCurve.data(), c.PhaseCurve.data(), c.DelayCurve.data(),
          {colours[1], colours[2], colours[5]}};
}

// Reference r is drawn in entry 7 − r, all three of its curves.
std::vector<SweptCurve> ReferenceCurves(Program& p) {
  std::vector<SweptCurve> curves;
  int r = 0;
  for (FrequencyReference& reference : p.references.frequency) {
    const int colour = p.PlotColours[static_cast<std::size_t>(std::max(1, 7 - ++r))];
    curves.push_back({&reference.function, reference.gain.data(), reference.phase.data(),
                      reference.delay.data(), {colour, colour, colour}});
  }
  return curves;
}

// The noise curve takes the one entry no curve of its own uses (the third reference's).
int NoiseColour(const Program& p) { return p.PlotColours[4]; }

Progress SweepProgress(Program& p) {
  // A waiting key stops the sweep; it is left for the event loop.
  return {[&p] { return p.ui.pointer.KeyAvailable(); }, {}};
}

// The plot, once its parameters are accepted: MainWindow brought to the top, the frame
// unless retain is on, the sweep drawing every point as it is computed, and the noise
// curve when it is on (`quiet`: a refusal of the noise goes unsaid).
bool PlotFrequencyResponse(Program& p, const FrequencyPlotParameters& parameters,
                           const NumeratorSelection& selection, bool quiet) {
  ScreenObjects& s = p.screen;
  FrequencyResponseState& response = p.frequency;
  FrequencyWindowState& window = p.frequencyWindow;
  Graphics& g = p.graphics;
  const bool deviations = DeviationsEnabledFor(p, selection);
  // Bands need deviation curves: a curve stored without them is computed again.
  if (deviations && !response.deviationCurvesPresent)
    Invalidate(p, Dependency::FrequencyResponse);
  KeepRetainedCurve(p);
  if (!p.stages.Has(Stage::FrequencyResponse)) {
    response.lastComputed = -1;
    response.deviationCurvesPresent = deviations;
  }
  response.function.numerator =
      ComposeNumerator(selection, p.circuit, p.results, CurrentMinimum(p));
  response.function.denominator = p.results.denominator;
  response.function.phaseCount = p.circuit.phaseCount;
  response.function.samplingMode = static_cast<SamplingMode>(s.samplingMode->list.selection);

  UiObject& main = *s.MainWindow;
  if (!main.frame.isOpen) (void)OpenWindow(p.ui, main);
  // A closed window's action may open others (MOSFET Parameters opens two); the bound
  // only guards against a loop that never ends.
  for (int n = 0; n < 1000 && p.ui.topWindow != nullptr && p.ui.topWindow != &main; ++n)
    (void)CloseWindow(p.ui, *p.ui.topWindow);
  if (p.ui.topWindow != &main) return false;
  SetTitle(p.ui, main, "Frequency Response");
  g.SetViewPort(main.frame.clientViewport);
  response.deviationsEnabled = deviations;

  const FrequencyPlotStyle style = PlotSurfaceOf(p, *p.screen.FrequencyPlotArea);
  const std::string deviationTitle =
      std::string(deviations ? (StatisticalDeviation(p) ? "+stat dev" : "+det dev") : "") +
      (window.showNoiseCurve ? "+noise" : "");
  DrawFrequencyFrame(g, style, parameters, window,
                     PlotTitle(p, selection), deviationTitle,
                     p.plotGrid);

  CurveArrays& curves = p.curves;
  const std::unique_ptr<DeviationStep> step = deviations ? CurrentDeviationStep(p) : nullptr;
  DeviationBands bands;
  bands.statistical = StatisticalDeviation(p);
  bands.variability = static_cast<double>(s.variability->edit.realValue);
  bands.deviationGain = curves.DevG.data();
  bands.deviationPhase = curves.DevP.data();
  bands.gain = curves.GainCurve.data();
  bands.phase = curves.PhaseCurve.data();
  FrequencyPlotDrawing drawing(g, window, p.PlotColours[3], bands);

  SweepContext sweep = MakeSweepContext(parameters.sweep, curves.FrequencyPoints.data());
  sweep.deviationStep = step.get();
  sweep.deviationGain = curves.DevG.data();
  sweep.deviationPhase = curves.DevP.data();
  sweep.drawing = &drawing;
  RunFrequencySweep(sweep, ReferenceCurves(p), CurrentCurve(p), deviations, response,
                    SweepProgress(p));
  p.stages.Set(Stage::FrequencyResponse);
  p.noiseCurveLast = -1;
  if (window.showNoiseCurve) {
    ComputeNoiseCurve(p, quiet);
    DrawNoiseCurve(g, window, p.noiseCurve.data(), p.noiseCurveLast, NoiseColour(p));
  }
  // A zoom box being dragged stays visible over the new picture.
  if (window.zoom.dragging && !window.retain) window.zoom.Toggle(g, style.activeFace);
  return true;
}

void MoveCursor(Program& p) {
  ScreenObjects& s = p.screen;
  FrequencyWindowState& window = p.frequencyWindow;
  const double frequency = p.curves.FrequencyPoints[static_cast<std::size_t>(window.cursor)];
  // The output spectrum is taken at the cursor.
  if (s.SpectrumForm->frame.isOpen) (void)CloseWindow(p.ui, *s.SpectrumForm);
  s.inputFrequency->edit.realValue = frequency;
  FrequencyReadout readout;
  readout.deviations = p.frequency.deviationsEnabled;
  readout.variability = static_cast<double>(s.variability->edit.realValue);
  readout.discounted = s.gainDiscount->list.selection == static_cast<int>(GainDiscount::On) &&
                       p.stages.Has(Stage::Sensitivities);
  if (window.showNoiseCurve && window.cursor <= p.noiseCurveLast) {
    readout.noise = p.noiseCurve.data();
    readout.noiseColour = NoiseColour(p);
  }
  MoveFrequencyCursor(p.graphics, PlotSurfaceOf(p, *p.screen.FrequencyPlotArea), window, window.cursor, p.curves, readout);
}

// [s]: the sensitivities of the current curve at the cursor frequency, listed by the
// deviation step; with the gain discount the curve is then computed again.
void ListSensitivities(Program& p) {
  SensitivityListing listing;
  const std::unique_ptr<DeviationStep> step = CurrentDeviationStep(p, &listing);
  if (!step) {
    MoveCursor(p);
    return;
  }
  ScreenObjects& s = p.screen;
  FrequencyPlotParameters parameters = CurrentFrequencyPlotParameters(p);
  if (NeedsLinearScale(parameters.sweep)) parameters.sweep.scale = FrequencyScale::Linear;
  p.stages.Clear(Stage::Sensitivities);
  const int cursor = p.frequencyWindow.cursor;
  SweepContext sweep = MakeSweepContext(parameters.sweep, p.curves.FrequencyPoints.data());
  sweep.i = cursor;
  sweep.f = p.curves.FrequencyPoints[static_cast<std::size_t>(cursor)];
  sweep.deviationStep = step.get();
  p.log.WriteMessage("Selected sensitivities dLnT(jw)/dLn(x):\r\nFrequency:" +
                     RealText(sweep.f, 13, 6) + " " + UnitText(parameters.sweep.unit));
  EvaluateFrequencyPoint(sweep, CurrentCurve(p), true, true);
  p.stages.Set(Stage::Sensitivities);
  ExportSensitivities(p, listing);
  if (s.gainDiscount->list.selection != static_cast<int>(GainDiscount::On)) return;
  p.log.WriteMessage("The gain sensitivities above will be discounted");
  // The stored curve carries the undiscounted deviations: it is computed again.
  Invalidate(p, Dependency::FrequencyResponse);
  SensitivityChoiceAction(p);
  FrequencyResponseCommand(p, nullptr);
}

// I: ink and paper of the three plot areas swapped, every plot colour e -> max − e.
void InvertPlotColours(Program& p) {
  ScreenObjects& s = p.screen;
  for (UiObject* area : {s.FrequencyPlotArea, s.TransientPlotArea, s.PoleZeroPlotArea})
    std::swap(area->ink, area->paper);
  const int largest = p.graphics.MaxColour();
  FrequencyWindowState& window = p.frequencyWindow;
  for (int e = 1; e <= 6; ++e) {
    int& colour = p.PlotColours[static_cast<std::size_t>(e)];
    colour = largest - colour;
    // The colours C puts back must suit the new paper too.
    int& kept = window.keptColours[static_cast<std::size_t>(e)];
    if (window.coloursKept) kept = largest - kept;
  }
}

}  // namespace

bool FrequencyResponseCommand(Program& p, UiObject* caller) {
  ScreenObjects& s = p.screen;
  // The area's own drawing stays silent: it runs whenever MainWindow is drawn.
  const bool itself = caller == s.FrequencyPlotArea;
  auto refuse = [&](const std::string& text) {
    if (!itself) p.log.WriteMessage(text);
  };
  if (!p.stages.Has(Stage::Analysis)) {
    refuse("* No analysis made");
    return false;
  }
  const NumeratorSelection selection = CurrentNumeratorSelection(p);
  if (const std::string r = NumeratorRefusal(selection, p.circuit); !r.empty()) {
    refuse(r);
    return false;
  }
  FrequencyPlotParameters parameters = CurrentFrequencyPlotParameters(p);
  if (const std::string r = FrequencyPlotRefusal(parameters); !r.empty()) {
    refuse(r);
    return false;
  }
  // A logarithmic axis needs fmin and fmax of one sign; the form shows the change.
  if (NeedsLinearScale(parameters.sweep)) {
    parameters.sweep.scale = FrequencyScale::Linear;
    s.scale->list.selection = static_cast<int>(FrequencyScale::Linear);
  }
  if (!PlotFrequencyResponse(p, parameters, selection, itself)) return false;
  // Redrawn as a window below another closes, the curve is the one exported already.
  if (!itself) ExportFrequencyResponse(p);
  return true;
}

void FrequencyAreaEvents(Program& p) {
  const UiEvent event = CurrentEvent(p.ui);
  FrequencyPlotParameters parameters = CurrentFrequencyPlotParameters(p);
  FrequencyEventContext context{parameters,
                                p.PlotColours,
                                p.plotGrid,
                                p.frequency,
                                p.curves,
                                p.frequency.deviationsEnabled,
                                p.stages.Has(Stage::FrequencyResponse)};
  const FrequencyEffect effect =
      FrequencyEvents(p.graphics, event, PlotSurfaceOf(p, *p.screen.FrequencyPlotArea), p.frequencyWindow, context);
  switch (effect) {
    case FrequencyEffect::Nothing: break;
    case FrequencyEffect::Recompute:
      StoreFrequencyPlotParameters(p, parameters);
      Invalidate(p, Dependency::FrequencyParameters);
      FrequencyResponseCommand(p, nullptr);
      break;
    case FrequencyEffect::Redraw:
      StoreFrequencyPlotParameters(p, parameters);
      FrequencyResponseCommand(p, nullptr);
      break;
    case FrequencyEffect::MoveCursor: MoveCursor(p); break;
    case FrequencyEffect::ToggleRetain:
      p.log.WriteMessage(p.frequencyWindow.retain ? "New plot retains old plot"
                                                  : "New plot erases old plot");
      break;
    case FrequencyEffect::InvertColours:
      InvertPlotColours(p);
      FrequencyResponseCommand(p, nullptr);
      break;
    case FrequencyEffect::Sensitivities: ListSensitivities(p); break;
    case FrequencyEffect::Spectrum: SpectrumCommand(p, SpectrumOutput::Plot); break;
    case FrequencyEffect::SpectrumList: SpectrumCommand(p, SpectrumOutput::List); break;
  }
}

}  // namespace zolk
