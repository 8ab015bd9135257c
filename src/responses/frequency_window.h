// The frequency-response window: the plot area of MainWindow that draws the curves as
// the sweep computes them, with the cursor read-out, the plot keys and the zoom box.
// This header holds the window's view state, kept by the program between drawings.
#pragma once
#include "ui/rubber_band.h"

namespace zolk {

struct FrequencyWindowState {
  bool showPhaseCurve = true;
  bool showDelayCurve = true;
  bool retain = false;  // a new plot is drawn over the old one instead of clearing it
  RubberBand zoom;
};

}  // namespace zolk
