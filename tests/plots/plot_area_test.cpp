// The plot frame: grid lines where the decimal steps put them, decade lines in the second
// colour, the grid switched off by an empty range, the axes and labels, and the shared
// rounding and clipping rules. Positions are worked out by hand from the mappings.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "plots/plot_area.h"

namespace zolk {
namespace {

// An area of 300 x 200 at the screen's corner: W = 298, H = 189.
constexpr int kWidth = 300, kHeight = 200;
const PlotColourTable kColours{0, 15, 14, 7, 10, 11, 12};

struct FrameFixture : ::testing::Test {
  Graphics g;
  bool grid = true;
  void SetUp() override {
    ASSERT_EQ(g.Start(0, 0), GraphicsOk);
    g.SetViewPort(0, 0, kWidth, kHeight, true);
  }
  PlotFrame Frame(double xmin, double xmax, double ymin, double ymax, bool logX) {
    PlotFrame f;
    f.areaWidth = kWidth;
    f.areaHeight = kHeight;
    f.paper = 0;
    f.xmin = xmin;
    f.xmax = xmax;
    f.ymin = ymin;
    f.ymax = ymax;
    f.W = kWidth - 2;
    f.H = kHeight - 11;
    f.logX = logX;
    f.title = "lowpass N(1)";
    return f;
  }
  // Columns strictly inside the plot that hold a (dotted) vertical line of `colour`: at
  // least a third of the plot's rows. Crossing horizontal lines put a few pixels in every
  // column, far fewer.
  std::set<int> ColumnsWith(int colour) {
    std::set<int> columns;
    for (int x = kPlotLeft + 1; x < kWidth - 2; ++x) {
      int n = 0;
      for (int y = kPlotTop; y < kHeight - 11; ++y) n += g.GetPixel(x, y) == colour;
      if (n > (kHeight - 11 - kPlotTop) / 3) columns.insert(x);
    }
    return columns;
  }
  std::set<int> RowsWith(int colour) {
    std::set<int> rows;
    for (int y = kPlotTop; y < kHeight - 11; ++y) {
      int n = 0;
      for (int x = kPlotLeft + 1; x < kWidth - 2; ++x) n += g.GetPixel(x, y) == colour;
      if (n > (kWidth - 2 - kPlotLeft) / 3) rows.insert(y);
    }
    return rows;
  }
};

TEST(PlotRules, RoundGoesToEvenAndClipsBeforeRounding) {
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(3.5), 4);
  EXPECT_EQ(Round(-0.5), 0);
  EXPECT_EQ(Round(-1.5), -2);
  EXPECT_EQ(ClipRow(5.0, 100), 18);
  EXPECT_EQ(ClipRow(100.4, 100), 100);
  EXPECT_EQ(ClipColumn(1e30, 298), 298);
  EXPECT_EQ(ClipColumn(-1e30, 298), 40);
}

TEST(PlotRules, MappingsPutTheRangeEndsOnThePlotEdges) {
  const AxisMapping y = VerticalMapping(-80, 10, 189);
  EXPECT_DOUBLE_EQ(y(-80), 189);
  EXPECT_DOUBLE_EQ(y(10), 18);
  const AxisMapping x = HorizontalMapping(0.01, 3, 298, true);
  EXPECT_NEAR(x(0.01), 40, 1e-9);
  EXPECT_NEAR(x(3), 298, 1e-9);
  EXPECT_NEAR(x.Inverse(298), 3, 1e-12);
}

TEST_F(FrameFixture, LinearFrequencyDefaultsGiveGridLinesAtOneAndTwoOnly) {
  DrawPlotFrame(g, Frame(0.01, 3, -1, 3, false), kColours, grid);
  // a_x = 258/2.99: column(1) = 40 + 0.99·258/2.99 = 125.42 -> 125; column(2) = 211.71 -> 212.
  EXPECT_EQ(ColumnsWith(7), (std::set<int>{125, 212}));
  // The transient defaults -1..3: step 1, the first line at Round(-0.5) = 0, so rows of
  // 0, 1 and 2: a_y = -171/4, row(v) = 189 - 42.75·(v + 1).
  EXPECT_EQ(RowsWith(7), (std::set<int>{Round(146.25), Round(103.5), Round(60.75)}));
  EXPECT_TRUE(grid);
}

TEST_F(FrameFixture, LogAxisDrawsDecadeLinesInTheSecondColour) {
  DrawPlotFrame(g, Frame(0.01, 3, -1, 3, true), kColours, grid);
  const AxisMapping x = HorizontalMapping(0.01, 3, 298, true);
  EXPECT_EQ(ColumnsWith(14), (std::set<int>{Round(x(0.1)), Round(x(1))}));
  // 0.02..0.09, 0.2..0.9 and 2: seventeen lines in the grid colour.
  const std::set<int> fine = ColumnsWith(7);
  EXPECT_EQ(fine.size(), 17u);
  EXPECT_TRUE(fine.count(Round(x(0.02))));
  EXPECT_TRUE(fine.count(Round(x(2))));
}

TEST_F(FrameFixture, EmptyRangeClearsTheGridFlagAndDrawsNoGrid) {
  struct Case {
    double xmin, xmax, ymin, ymax;
    bool logX;
  };
  for (const Case& c : {Case{3, 3, -1, 3, false}, Case{3, 1, -1, 3, false},
                        Case{0.01, 3, 2, 2, false}, Case{0, 3, -1, 3, true}}) {
    grid = true;
    DrawPlotFrame(g, Frame(c.xmin, c.xmax, c.ymin, c.ymax, c.logX), kColours, grid);
    EXPECT_FALSE(grid) << c.xmin << ".." << c.xmax << ", " << c.ymin << ".." << c.ymax;
    EXPECT_TRUE(ColumnsWith(7).empty());
  }
  // Off stays off on a good range.
  DrawPlotFrame(g, Frame(0.01, 3, -1, 3, false), kColours, grid);
  EXPECT_FALSE(grid);
  EXPECT_TRUE(ColumnsWith(7).empty());
}

TEST_F(FrameFixture, AxesLabelsAndTitleAreInTheFirstColour) {
  g.SetFillStyle(SolidFill, 4);
  g.Bar(0, 0, kWidth, kHeight);  // the frame clears what was there
  DrawPlotFrame(g, Frame(0.01, 3, -80, 10, false), kColours, grid);
  for (int x = 0; x <= 298; ++x) EXPECT_EQ(g.GetPixel(x, 189), 15) << x;
  for (int y = 18; y <= kHeight; ++y) EXPECT_EQ(g.GetPixel(40, y), 15) << y;
  EXPECT_EQ(g.GetPixel(kWidth, kHeight), 0);
  // Title from (1, 1), eight pixels a character; the position is left after it.
  EXPECT_EQ(g.GetX(), 1 + 8 * static_cast<int>(std::string("ZOLK - lowpass N(1)").size()));
  auto lit = [&](int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (g.GetPixel(x, y) == 15) return true;
    return false;
  };
  EXPECT_TRUE(lit(0, 18, 39, 25));      // "  10.0"
  EXPECT_TRUE(lit(0, 181, 39, 188));    // "-80.0"
  EXPECT_TRUE(lit(42, 191, 90, 198));   // "0.010"
  EXPECT_TRUE(lit(234, 191, 298, 198)); // "   3.000"
}

// The numbers of labels and read-outs: the asked form while it shows two significant
// digits (or the value exactly) in its room, otherwise fewer decimals for a large value,
// more for a small one, then the short exponent form; the shortest that keeps the value
// when none fits. Texts counted by hand.
TEST(PlotNumberTextTest, KeepsTwoSignificantDigitsInItsRoom) {
  struct Case {
    double value;
    int width, decimals, room;
    const char* text;
  };
  const Case cases[] = {
      {10, 5, 1, 5, " 10.0"},          {-80, 5, 1, 5, "-80.0"},
      {0.01, 8, 3, 8, "   0.010"},     {3, 8, 3, 8, "   3.000"},
      {0.5, 5, 1, 5, "  0.5"},         {0, 5, 1, 5, "  0.0"},
      {0.001, 8, 3, 8, "   0.001"},    // the value itself
      {1e6, 8, 3, 8, " 1000000"},      // "1000000.000" would run past the room
      {1e-4, 8, 3, 24, "  0.0001"},    // not "0.000"
      {0.06, 5, 1, 5, " 0.06"},        {-0.06, 5, 1, 5, "-0.06"},  // not "0.1"
      {0.0612, 5, 1, 5, "0.061"},      {-0.0612, 5, 1, 5, "-0.061"},  // one too wide: shortest
      {1e9, 8, 3, 8, "   1.0E9"},         {2.5e-7, 5, 1, 5, "2.5E-7"},
      {-1234.56789, 8, 5, 8, "-1234.57"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlotNumberText(c.value, c.width, c.decimals, c.room), c.text)
        << c.value << " in " << c.room;
}

// A 1 MHz maximum and a range from 1e-4: both labels whole, inside the area's last
// column W = 298, the left one not "0.000" (its pixels differ from the text of 0).
TEST_F(FrameFixture, RangeLabelsStayInsideTheArea) {
  g.SetViewPort(0, 0, g.MaxX(), g.MaxY(), true);  // nothing cut by the viewport
  grid = false;
  DrawPlotFrame(g, Frame(1e-4, 1e6, -80, 10, true), kColours, grid);
  int rightmost = -1;
  for (int y = 191; y <= 198; ++y)
    for (int x = 0; x <= g.MaxX(); ++x)
      if (g.GetPixel(x, y) == 15) rightmost = std::max(rightmost, x);
  EXPECT_GT(rightmost, 290);
  EXPECT_LE(rightmost, 298);
  // "0.0001" is six characters from column 42; "0.000" would leave the sixth empty.
  bool sixth = false;
  for (int y = 191; y <= 198; ++y)
    for (int x = 42 + 40; x < 42 + 48; ++x) sixth = sixth || g.GetPixel(x, y) == 15;
  EXPECT_TRUE(sixth);
}

}  // namespace
}  // namespace zolk
