// Deviation bands: where the dotted segments lie for a statistical and a deterministic
// deviation, the phase band only with the phase curve, and rows clipped to the plot.
#include <gtest/gtest.h>

#include <vector>

#include "plots/deviation_band_area.h"

namespace zolk {
namespace {

struct Bands : ::testing::Test {
  Graphics g;
  DeviationBandStyle style;
  BandSegment flat;
  void SetUp() override {
    ASSERT_EQ(g.Start(0, 0), GraphicsOk);
    g.SetViewPort(0, 0, 400, 300, true);
    // Gain -80..0 dB on rows 218..18 (a row per 0.4 dB); phase ±180° on rows 218..18.
    style.gain = VerticalMapping(-80, 0, 218);
    style.phase = {-200.0 / 360, 218 - 180 * (200.0 / 360)};
    style.bottomRow = 218;
    style.variability = 0.5;
    style.colour = 7;
    // A level segment from column 100 to 140: gain -40 dB ± 0.5·8 dB, phase 90° ± 0.5·36°.
    flat = {100, 140, -40, -40, 90, 90, 8, 8, 36, 36};
  }
  // The rows holding band pixels in columns x0..x1, each once, from the top. A dotted
  // line leaves some columns empty, so tests look at a few neighbouring columns.
  std::vector<int> Rows(int x0, int x1) {
    std::vector<int> rows;
    for (int y = 0; y <= 300; ++y)
      for (int x = x0; x <= x1; ++x)
        if (g.GetPixel(x, y) == 7) {
          rows.push_back(y);
          break;
        }
    return rows;
  }
};

TEST_F(Bands, StatisticalHasTwoBandsOnEachCurve) {
  DrawDeviationBands(g, flat, style);
  // Gain rows: -36 dB -> 108, -44 dB -> 128; phase rows: 108° -> 58, 72° -> 78.
  EXPECT_EQ(Rows(119, 121), (std::vector<int>{58, 78, 108, 128}));
  EXPECT_EQ(g.GetLineStyle(), LineStyle::Solid);
}

TEST_F(Bands, DeterministicKeepsTheSignAndPhaseBandFollowsTheCurve) {
  style.statistical = false;
  style.showPhase = false;
  flat.devG0 = flat.devG1 = -8;  // a negative deviation: the band lies below the curve
  DrawDeviationBands(g, flat, style);
  EXPECT_EQ(Rows(119, 121), (std::vector<int>{128}));
}

TEST_F(Bands, RowsAreClippedToThePlot) {
  // Phase 170° + 0.5·100° lies above the top row, gain -78 dB - 0.5·20 dB below the bottom.
  flat = {100, 140, -78, -78, 170, 170, -20, -20, 100, 100};
  style.statistical = false;
  DrawDeviationBands(g, flat, style);
  EXPECT_EQ(Rows(100, 140), (std::vector<int>{18, 218}));
}

}  // namespace
}  // namespace zolk
