// The frequency response of the current network function: gain, phase and group delay
// over the sweep grid, computed point by point into the curve arrays. This header holds
// the state of the stored curve; the sweep itself has no screen in it.
#pragma once

namespace zolk {

struct FrequencyResponseState {
  bool frequencyResponseValid = false;
  int lastComputed = -1;  // highest index whose values in the arrays are valid; -1 none
  int lastIndex = 0;      // the sweep's final index: the last point the cursor may reach
  // Decided by each plot: deviations are computed and drawn for this curve.
  bool deviationsEnabled = false;
  // The stored curve carries deviation curves (DevG, DevP).
  bool deviationCurvesPresent = false;
};

}  // namespace zolk
