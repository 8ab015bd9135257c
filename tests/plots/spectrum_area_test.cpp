// Spectral lines over the frequency plot: a line from the bottom row up to the gain's
// row, a label box beside its top, the input frequency in its own colour, and no box for
// a line whose gain lies below the plot.
#include <gtest/gtest.h>

#include "plots/spectrum_area.h"

namespace zolk {
namespace {

const PlotColourTable kColours{0, 15, 14, 7, 10, 11, 12};

TEST(SpectrumArea, LinesAndLabels) {
  Graphics g;
  ASSERT_EQ(g.Start(0, 0), GraphicsOk);
  g.SetViewPort(0, 0, 400, 300, true);
  SpectrumPlot plot;
  plot.bottomRow = 289;
  // 0..10 Hz over columns 40..398; -80..0 dB over rows 289..18.
  plot.frequency = HorizontalMapping(0, 10, 398, false);
  plot.gain = VerticalMapping(-80, 0, 289);
  std::vector<SpectralComponent> components = {
      {0, 1, 2.5, -40, 30},    // column 129.5 -> 130 (half to even), row 153.5 -> 154
      {1, -1, 7.5, -120, 0},  // below the plot: a line of no length, no box
  };
  DrawSpectrum(g, components, plot, kColours);
  EXPECT_EQ(g.GetPixel(130, 289), kColours[2]);
  EXPECT_EQ(g.GetPixel(130, 154), kColours[2]);
  EXPECT_EQ(g.GetPixel(130, 153), 0);
  // The box from (column + 1, row) to (column + 55, row + 20), with the numbers in colour 0.
  int box = 0, text = 0;
  for (int y = 154; y <= 174; ++y) {
    for (int x = 131; x <= 185; ++x) {
      box += g.GetPixel(x, y) == kColours[3];
      text += g.GetPixel(x, y) == 0;
    }
  }
  EXPECT_GT(box, 55 * 21 / 2);
  EXPECT_GT(text, 20);
  EXPECT_EQ(g.GetPixel(186, 160), 0);
  EXPECT_EQ(g.GetPixel(130, 175), kColours[2]);
  // The second line: its top on the bottom row, in the colour of the other lines.
  const int column = Round(plot.frequency(7.5));
  EXPECT_EQ(g.GetPixel(column, 289), kColours[6]);
  EXPECT_EQ(g.GetPixel(column, 288), 0);
  EXPECT_EQ(g.GetPixel(column + 10, 285), 0);
}

// A line near the plot's right column W: its box goes to the left of the line, whole
// inside the plot, instead of being cut by the area's edge.
TEST(SpectrumArea, ABoxAtTheRightEdgeGoesLeftOfItsLine) {
  Graphics g;
  ASSERT_EQ(g.Start(0, 0), GraphicsOk);
  g.SetViewPort(0, 0, 500, 300, true);  // wider than the area: nothing is cut for us
  SpectrumPlot plot;
  plot.bottomRow = 289;
  plot.rightColumn = 398;
  plot.frequency = HorizontalMapping(0, 10, 398, false);
  plot.gain = VerticalMapping(-80, 0, 289);
  DrawSpectrum(g, {{1, 1, 9.9, -40, 30}}, plot, kColours);  // column 394.42 -> 394
  EXPECT_EQ(g.GetPixel(394, 200), kColours[6]);
  int inside = 0, beyond = 0;
  for (int y = 154; y <= 174; ++y)
    for (int x = 0; x <= 500; ++x) {
      const bool box = g.GetPixel(x, y) == kColours[3];
      (x >= 394 - 55 && x < 394 ? inside : beyond) += box;
    }
  EXPECT_GT(inside, 55 * 21 / 2);
  EXPECT_EQ(beyond, 0);
}

}  // namespace
}  // namespace zolk
