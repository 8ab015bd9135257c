// Times a 600-segment frequency sweep drawn into the framebuffer as the window draws it:
// the frame with its grid, then every segment of gain, phase and delay as it is
// computed, in the plot area of the full-screen main window (629 x 452).
#include "platform/graphics.h"
#include "plots/frequency_window.h"
#include "sweep_setup.h"

using namespace zolk;
using namespace zolk::bench;

int main() {
  std::vector<BenchFunction> functions = BenchFunctions();
  if (functions.empty()) return 1;
  Graphics g;
  if (g.Start(0, 0) != GraphicsOk) return 1;
  g.SetViewPort(6, 23, 634, 474, true);
  CurveArrays curves;
  MemoryBudget memory;
  AllocateCurveArrays(curves, memory);
  FrequencyPlotStyle style;
  style.areaWidth = 629;
  style.areaHeight = 452;
  style.colours = {0, 15, 14, 7, 10, 11, 12};
  FrequencyPlotParameters parameters;
  parameters.sweep = BenchSweep();
  for (BenchFunction& b : functions) {
    std::printf("%s (%d equations): numerator degree %d in z^(1/%d)\n", b.name.c_str(),
                b.equations, b.function.numerator.degree, b.function.phaseCount);
    const SweptCurve curve{&b.function, curves.GainCurve.data(), curves.PhaseCurve.data(),
                           curves.DelayCurve.data(), {15, 14, 11}};
    FrequencyWindowState window;
    bool grid = true;
    auto plot = [&](bool valid) {
      FrequencyResponseState state;
      state.lastComputed = valid ? 600 : -1;
      DrawFrequencyFrame(g, style, parameters, window, "chain N(33)", "", grid);
      FrequencyPlotDrawing drawing(g, window, 7, {});
      SweepContext c = MakeSweepContext(parameters.sweep, curves.FrequencyPoints.data());
      c.drawing = &drawing;
      RunFrequencySweep(c, {}, curve, false, state, {});
    };
    Time("frame and sweep, computed", 100, [&] { plot(false); });
    Time("frame and sweep, redrawn from arrays", 100, [&] { plot(true); });
  }
  PrintPeakMemory();
  return 0;
}
