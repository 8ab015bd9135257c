/*
 * Draws one segment's deviation bands by shifting both curve ends by variability times deviation
 * and mapping the results to clipped rows. Phase comes first, then gain.
 */
#include "plots/deviation_band_area.h"

namespace zolk {

namespace {

void Band(Graphics& g, const BandSegment& s, const AxisMapping& map, double y0, double y1, int h) {
  g.Line(s.x0, ClipRow(map(y0), h), s.x1, ClipRow(map(y1), h));
}

}  // namespace

void DrawDeviationBands(Graphics& g, const BandSegment& s, const DeviationBandStyle& style) {
  g.SetColour(style.colour);
  g.SetLineStyle(LineStyle::Dotted);
  const double v = style.variability;
  const int h = style.bottomRow;
  if (style.showPhase) {
    Band(g, s, style.phase, s.phase0 + v * s.devP0, s.phase1 + v * s.devP1, h);
    if (style.statistical) Band(g, s, style.phase, s.phase0 - v * s.devP0, s.phase1 - v * s.devP1, h);
  }
  // A gain of 10 with a deviation of 20 and v = 0.05 gives 11 here and 9 for the lower line.
  Band(g, s, style.gain, s.gain0 + v * s.devG0, s.gain1 + v * s.devG1, h);
  if (style.statistical) Band(g, s, style.gain, s.gain0 - v * s.devG0, s.gain1 - v * s.devG1, h);
  g.SetLineStyle(LineStyle::Solid);
}

}  // namespace zolk
