// The deviation bands of the frequency-response plot: dotted segments at gain ± V·DevG
// and phase ± V·DevP between two neighbouring sweep points, in the band colour. A
// deterministic deviation keeps its sign and has one band; a statistical one has two.
#pragma once
#include "platform/graphics.h"
#include "plots/plot_area.h"

namespace zolk {

struct DeviationBandStyle {
  AxisMapping gain, phase;  // the window's vertical mappings
  int bottomRow = 0;        // H: band rows are clipped to 18..H, the phase band too
  double variability = 0.05;
  bool statistical = true;
  bool showPhase = true;    // the phase curve is shown, so is its band
  int colour = 7;           // PlotColours entry 3
};

// The two ends of one segment of the curves and of their deviations.
struct BandSegment {
  int x0 = 0, x1 = 0;  // columns of points i-1 and i
  double gain0 = 0, gain1 = 0, phase0 = 0, phase1 = 0;
  double devG0 = 0, devG1 = 0, devP0 = 0, devP1 = 0;
};

// Draws the bands of one segment; the line style is solid again afterwards.
void DrawDeviationBands(Graphics& g, const BandSegment& segment, const DeviationBandStyle& style);

}  // namespace zolk
