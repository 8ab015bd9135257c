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
  f.sweep.minimumFrequency = s.minimumFrequency->realValue;
  f.sweep.maximumFrequency = s.maximumFrequency->realValue;
  f.sweep.scale = static_cast<FrequencyScale>(s.scale->selection);
  f.sweep.unit = static_cast<FrequencyUnit>(s.frequencyUnit->selection);
  f.sweep.segments = s.segments->intValue;
  f.sweep.samplingFrequency = s.samplingFrequency->realValue;
  f.minimumGain = s.minimumGain->realValue;
  f.maximumGain = s.maximumGain->realValue;
  f.minimumDelay = s.minimumDelay->realValue;
  f.maximumDelay = s.maximumDelay->realValue;
  return f;
}

void StoreFrequencyPlotParameters(Program& p, const FrequencyPlotParameters& f) {
  ScreenObjects& s = p.screen;
  s.minimumFrequency->realValue = f.sweep.minimumFrequency;
  s.maximumFrequency->realValue = f.sweep.maximumFrequency;
  s.scale->selection = static_cast<int>(f.sweep.scale);
  s.minimumGain->realValue = f.minimumGain;
  s.maximumGain->realValue = f.maximumGain;
  s.minimumDelay->realValue = f.minimumDelay;
  s.maximumDelay->realValue = f.maximumDelay;
}

PoleZeroView CurrentPoleZeroView(const Program& p) {
  const ScreenObjects& s = p.screen;
  return {s.plotRealMinimum->realValue, s.plotImagMinimum->realValue, s.plotHeight->realValue};
}

void StorePoleZeroView(Program& p, const PoleZeroView& v) {
  ScreenObjects& s = p.screen;
  s.plotRealMinimum->realValue = v.realMinimum;
  s.plotImagMinimum->realValue = v.imagMinimum;
  s.plotHeight->realValue = v.height;
}

}  // namespace zolk
