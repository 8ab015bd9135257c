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
    // Beside the line, on its left where the right side would leave the plot.
    constexpr int kBoxWidth = 55;
    const bool left = plot.rightColumn > 0 && column + kBoxWidth > plot.rightColumn;
    const int x = left ? column - kBoxWidth - 1 : column;
    g.SetFillStyle(SolidFill, colours[3]);
    g.Bar(x + 1, y, x + kBoxWidth, y + 20);
    g.SetColour(0);
    g.OutTextXY(x + 2, y, RealText(c.gain, 9, 4));
    g.OutTextXY(x + 2, y + 8, RealText(c.phase, 9, 4));
  }
}

}  // namespace zolk
