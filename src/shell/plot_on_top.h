// Which plot the plot menu acts on: the frequency response when MainWindow is on top,
// the transient response when TransientWindow is, nothing of its own otherwise.
#pragma once
#include "shell/program.h"

namespace zolk {

enum class PlotOnTop { Frequency, Transient, Other };

inline PlotOnTop WhichPlot(const Program& p) {
  if (p.ui.topWindow == p.screen.MainWindow) return PlotOnTop::Frequency;
  if (p.ui.topWindow == p.screen.TransientWindow) return PlotOnTop::Transient;
  return PlotOnTop::Other;
}

}  // namespace zolk
