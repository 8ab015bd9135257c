/*
 * Translates between the edit and list fields of the forms and the parameter structures the plots
 * work with. The fields are the only store: each Current function reads them afresh, and each
 * Store function writes values back without redrawing. A caller that changes a view must therefore
 * store it first and draw afterwards, as the drawing reads the fields again.
 */
#include "shell/plot_parameters.h"

#include "shell/program.h"

namespace zolk {

PlotSurface PlotSurfaceOf(const Program& p, const UiObject& area) {
  return {.areaWidth = area.width, .areaHeight = area.height, .paper = area.paper,
          .ink = area.ink, .activeFace = p.ui.scheme.activeFace, .colours = p.PlotColours};
}

FrequencyPlotParameters CurrentFrequencyPlotParameters(const Program& p) {
  const ScreenObjects& s = p.screen;
  FrequencyPlotParameters f;
  f.sweep.minimumFrequency = s.minimumFrequency->edit.realValue;
  f.sweep.maximumFrequency = s.maximumFrequency->edit.realValue;
  // The list selection is cast directly, so the order of the list's entries must match the
  // enumerator values.
  f.sweep.scale = static_cast<FrequencyScale>(s.scale->list.selection);
  f.sweep.unit = static_cast<FrequencyUnit>(s.frequencyUnit->list.selection);
  f.sweep.segments = s.segments->edit.intValue;
  f.sweep.samplingFrequency = s.samplingFrequency->edit.realValue;
  f.minimumGain = s.minimumGain->edit.realValue;
  f.maximumGain = s.maximumGain->edit.realValue;
  f.minimumDelay = s.minimumDelay->edit.realValue;
  f.maximumDelay = s.maximumDelay->edit.realValue;
  return f;
}

// Unit, segments and sampling frequency are not written back, so changes to them in f are lost.
void StoreFrequencyPlotParameters(Program& p, const FrequencyPlotParameters& f) {
  ScreenObjects& s = p.screen;
  s.minimumFrequency->edit.realValue = f.sweep.minimumFrequency;
  s.maximumFrequency->edit.realValue = f.sweep.maximumFrequency;
  s.scale->list.selection = static_cast<int>(f.sweep.scale);
  s.minimumGain->edit.realValue = f.minimumGain;
  s.maximumGain->edit.realValue = f.maximumGain;
  s.minimumDelay->edit.realValue = f.minimumDelay;
  s.maximumDelay->edit.realValue = f.maximumDelay;
}

PoleZeroView CurrentPoleZeroView(const Program& p) {
  const ScreenObjects& s = p.screen;
  // Filled by position with three doubles, so swapping two would still compile.
  return {s.plotRealMinimum->edit.realValue, s.plotImagMinimum->edit.realValue, s.plotHeight->edit.realValue};
}

void StorePoleZeroView(Program& p, const PoleZeroView& v) {
  ScreenObjects& s = p.screen;
  s.plotRealMinimum->edit.realValue = v.realMinimum;
  s.plotImagMinimum->edit.realValue = v.imagMinimum;
  s.plotHeight->edit.realValue = v.height;
}

}  // namespace zolk
