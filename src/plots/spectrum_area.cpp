#include "plots/spectrum_area.h"

#include "common/number_text.h"

namespace zolk {

void DrawSpectrum(Graphics& g, const std::vector<SpectralComponent>& components,
                  const SpectrumPlot& plot, const PlotColourTable& colours) {
  g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
  g.SetLineStyle(LineStyle::Solid);
  const int h = plot.bottomRow;
  for (const SpectralComponent& c : components) {
    const int column = Round(plot.frequency(c.frequency));
    const bool input = c.k == 0 && c.sign == 1;
    g.SetColour(colours[input ? 2 : 6]);
    const int y = ClipRow(plot.gain(c.gain), h);
    g.Line(column, h, column, y);
    // A line that ends on the bottom row has no label.
    if (y >= h) continue;
    g.SetFillStyle(SolidFill, colours[3]);
    g.Bar(column + 1, y, column + 55, y + 20);
    g.SetColour(0);
    g.OutTextXY(column + 2, y, RealText(c.gain, 9, 4));
    g.OutTextXY(column + 2, y + 8, RealText(c.phase, 9, 4));
  }
}

}  // namespace zolk
