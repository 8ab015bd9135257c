// The output spectrum drawn over the frequency-response plot: a vertical line from the
// bottom row up to each component's gain, and above it a box with its gain and phase.
// The input frequency's own line (k = 0, s = +1) has the phase curve's colour.
#pragma once
#include <vector>

#include "platform/graphics.h"
#include "responses/output_spectrum.h"
#include "plots/plot_area.h"
#include "responses/plot_colours.h"

namespace zolk {

struct SpectrumPlot {
  AxisMapping frequency;  // the frequency-response window's frequency-to-column mapping
  AxisMapping gain;       // its gain-to-row mapping
  int bottomRow = 0;      // H: rows are clipped to 18..H
  int rightColumn = 0;    // W: a box that would pass it goes left of its line (0: none)
};

// Draws in the current viewport (the frequency plot area's interior), later components
// over earlier ones; leaves the small font and solid lines set.
void DrawSpectrum(Graphics& g, const std::vector<SpectralComponent>& components,
                  const SpectrumPlot& plot, const PlotColourTable& colours);

}  // namespace zolk
