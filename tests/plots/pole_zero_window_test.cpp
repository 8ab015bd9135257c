// The pole-zero plot in the area of the pole-zero window (309 x 212: W = 307, H = 201)
// with the default view rmin −2, imin −2, h 4 on a square-pixel screen:
//   a_y = 183/(−4) = −45.75, b_y = 201 − 91.5 = 109.5, a_x = 45.75, b_x = 40 + 91.5 = 131.5,
// so +j lies at (Round 131.5, Round 63.75) = (132, 64), −j at (132, 155), the real axis
// on row Round 109.5 = 110, and the unit circle has centre (132, 110) and radius 46.
#include <gtest/gtest.h>

#include "plots/plot_events.h"
#include "plots/pole_zero_window.h"

namespace zolk {
namespace {

constexpr int kWidth = 309, kHeight = 212;
constexpr int kInk = 15, kCircle = 14, kXor = 2;

using test::Extended;
using test::KeyEvent;
using test::Pointer;

struct PoleZeroFixture : ::testing::Test {
  Graphics g;
  RootsState roots;
  PoleZeroPlot plot;
  PoleZeroView view;
  PoleZeroWindowState state;
  bool grid = false;  // no grid: every lit pixel belongs to the frame, the circle or a root

  void SetUp() override {
    ASSERT_EQ(g.Start(0, 0), GraphicsOk);
    g.SetViewPort(0, 0, kWidth - 2, kHeight - 2, true);
    roots.poles.count = 3;
    roots.poles.im[1] = 1;   // +j
    roots.poles.im[2] = -1;  // −j
    roots.poles.re[3] = 5;   // beyond the right border
    roots.zeros.count = 1;
    roots.zeros.re[1] = 0.5;
    plot.stages = {Stage::Poles, Stage::Zeros};
    plot.areaWidth = kWidth;
    plot.areaHeight = kHeight;
    plot.title = "filter N(1)";
    plot.colours = {0, kInk, kCircle, 7, 10, 11, 12};
    plot.roots = &roots;
  }
  void Draw() { DrawPoleZeroPlot(g, plot, view, state, grid); }
  PoleZeroEffect Send(const UiEvent& e) { return PoleZeroEvents(g, e, plot, view, state, grid); }
  // The two diagonals through (x, y), up to the last column inside the area.
  bool Cross(int x, int y, int lastD = 2) {
    for (int d = -2; d <= lastD; ++d)
      if (g.GetPixel(x + d, y + d) != kInk || g.GetPixel(x + d, y - d) != kInk) return false;
    return true;
  }
};

// A view zoomed to ±0.06: the vertical labels read " 0.06" and "-0.06" (the five
// characters left of the axis), not the "0.1" one decimal would make of them. The label
// rows are compared with the texts drawn on their own.
TEST_F(PoleZeroFixture, AZoomedViewKeepsItsLabels) {
  view = {-0.06L, -0.06L, 0.12L};
  Draw();
  Graphics expected;
  ASSERT_EQ(expected.Start(0, 0), GraphicsOk);
  expected.SetViewPort(0, 0, kWidth - 2, kHeight - 2, true);
  expected.SetColour(kInk);
  expected.OutTextXY(0, 18, " 0.06");
  expected.OutTextXY(0, 201 - 8, "-0.06");
  for (int y : {18, 201 - 8})
    for (int dy = 0; dy < 8; ++dy)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(g.GetPixel(x, y + dy) == kInk, expected.GetPixel(x, y + dy) == kInk)
            << x << "," << y + dy;
}

TEST_F(PoleZeroFixture, RootsLieWhereTheMappingsPutThem) {
  Draw();
  EXPECT_TRUE(Cross(132, 64));   // +j, on top of the unit circle
  EXPECT_TRUE(Cross(132, 155));  // −j
  EXPECT_TRUE(Cross(307, 110, 0));  // 5: clipped to column W, the last of the area
  EXPECT_EQ(g.GetPixel(305, 108), kInk);
  // The zero at 0.5: column Round(131.5 + 22.875) = 154, a circle of radius 4.
  for (auto [x, y] : {std::pair{158, 110}, {150, 110}, {154, 106}, {154, 114}})
    EXPECT_EQ(g.GetPixel(x, y), kInk) << x << "," << y;
  EXPECT_EQ(g.GetPixel(154, 110), 0);
  // The unit circle in the second colour, centre (132, 110), radius 46.
  for (auto [x, y] : {std::pair{178, 110}, {86, 110}, {132, 156}})
    EXPECT_EQ(g.GetPixel(x, y), kCircle) << x << "," << y;
  EXPECT_NEAR(state.mapping.realMaximum, (307 - 131.5) / 45.75, 1e-12);
  EXPECT_EQ(state.markerX, -2000);
}

TEST_F(PoleZeroFixture, UnitsAreEqualOnBothAxesForTheScreenAspect) {
  // 640 x 350: a pixel is 0.7292 as wide as it is high, so a_x = 45.75 / 0.7292.
  plot.aspectRatio = 10000.0 / 7292;
  const PoleZeroMapping m = MapPoleZeroPlot(view, GeometryOf(kWidth, kHeight), plot.aspectRatio);
  EXPECT_NEAR(m.ax, 45.75 * 10000 / 7292, 1e-9);
  EXPECT_NEAR(m.bx, 40 + 2 * m.ax, 1e-9);
  EXPECT_EQ(m.At(1, 0).x, Round(m.ax + m.bx));
  EXPECT_EQ(m.At(-1e9, 1e9).x, 40);
  EXPECT_EQ(m.At(-1e9, 1e9).y, 18);
}

TEST_F(PoleZeroFixture, KeysShiftAndZoomTheView) {
  struct Case {
    UiEvent event;
    double rmin, imin, h;
  };
  for (const Case& c : {Case{KeyEvent('-'), -4, -4, 8}, Case{Extended(ScanUp), -2, -1, 4},
                        Case{Extended(ScanDown), -2, -3, 4}, Case{Extended(ScanRight), -1, -2, 4},
                        Case{Extended(ScanLeft), -3, -2, 4}}) {
    view = {};
    EXPECT_EQ(Send(c.event), PoleZeroEffect::Redraw);
    EXPECT_EQ(view.realMinimum, c.rmin);
    EXPECT_EQ(view.imagMinimum, c.imin);
    EXPECT_EQ(view.height, c.h);
  }
  // "-" then "+" gives the defaults back.
  view = {};
  Send(KeyEvent('-'));
  Send(KeyEvent('+'));
  EXPECT_EQ(view.realMinimum, -2);
  EXPECT_EQ(view.imagMinimum, -2);
  EXPECT_EQ(view.height, 4);
  EXPECT_EQ(Send(KeyEvent('g')), PoleZeroEffect::Redraw);
  EXPECT_TRUE(grid);
  EXPECT_EQ(Send(KeyEvent('q')), PoleZeroEffect::Nothing);
  // Halving the height down to 0 stops before the mapping divides by zero.
  view.height = 4e-4951L;
  EXPECT_EQ(Send(KeyEvent('+')), PoleZeroEffect::Nothing);
  EXPECT_EQ(view.height, 4e-4951L);
  // Nothing without roots.
  plot.stages = {};
  view = {};
  EXPECT_EQ(Send(KeyEvent('-')), PoleZeroEffect::Nothing);
  EXPECT_EQ(view.height, 4);
}

TEST_F(PoleZeroFixture, NearestRootPrefersPolesAndTheFirstOnATie) {
  struct Case {
    double re, im;
    bool pole;
    int index;
  };
  // Between −j (pole 2) and 0.5 (zero 1): |0.25| + |−0.5 + 1| vs ... chosen by hand.
  for (const Case& c : {Case{0.4, 0.1, false, 1}, Case{0.1, 0.9, true, 1}, Case{0, -2, true, 2},
                        Case{9, 0, true, 3},
                        // Exactly between the pole at 5 and the zero at 0.5.
                        Case{2.75, 0, true, 3}}) {
    const PickedRoot r = NearestRoot(roots, plot.stages, c.re, c.im);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.pole, c.pole) << c.re << " " << c.im;
    EXPECT_EQ(r.index, c.index) << c.re << " " << c.im;
  }
  plot.stages.Set(Stage::Zeros, false);  // a stale table is not searched
  EXPECT_TRUE(NearestRoot(roots, plot.stages, 0.5, 0).pole);
}

TEST_F(PoleZeroFixture, MiddleButtonMarksTheNearestRootInXor) {
  Draw();
  // Over the zero (154, 110): its marker box ±6 around it, in XOR over black.
  EXPECT_EQ(Send(Pointer(kMiddlePress, 153, 111, kMiddleButton)), PoleZeroEffect::Nothing);
  EXPECT_EQ(state.markerX, 154);
  EXPECT_EQ(state.markerY, 110);
  EXPECT_EQ(g.GetPixel(148, 104), kXor);
  EXPECT_EQ(g.GetPixel(160, 116), kXor);
  // Rows 0..9 now hold the read-out instead of the title.
  bool ink = false;
  for (int x = 0; x < 200; ++x) ink = ink || g.GetPixel(x, 4) == kInk;
  EXPECT_TRUE(ink);
  // A drag with the middle button moves the marker to +j; the old box is erased.
  Send(Pointer(kDragMoveEvent, 130, 60, kMiddleButton));
  EXPECT_EQ(state.markerX, 132);
  EXPECT_EQ(state.markerY, 64);
  EXPECT_EQ(g.GetPixel(148, 104), 0);
  EXPECT_EQ(g.GetPixel(126, 58), kXor);
  EXPECT_EQ(g.GetWriteMode(), WriteMode::Copy);
}

TEST_F(PoleZeroFixture, SquareZoomBoxBecomesTheView) {
  Draw();
  Send(Pointer(kLeftPress, 100, 50, kLeftButton));
  ASSERT_TRUE(state.zoom.dragging);
  // The second corner follows the pointer's row; the box stays square: x1 = 100 + 50.
  Send(Pointer(kDragMoveEvent, 120, 100, kLeftButton));
  EXPECT_EQ(state.zoom.x1, 150);
  EXPECT_EQ(state.zoom.y1, 100);
  EXPECT_EQ(g.GetPixel(125, 50), kXor);
  // Another event with the button held redraws and keeps dragging.
  UiEvent keyWhileHeld = KeyEvent('x');
  keyWhileHeld.buttons = kLeftButton;
  EXPECT_EQ(Send(keyWhileHeld), PoleZeroEffect::Redraw);
  EXPECT_TRUE(state.zoom.dragging);
  EXPECT_EQ(Send(Pointer(kButtonEvents + 10, 120, 100, 0)), PoleZeroEffect::Redraw);
  EXPECT_FALSE(state.zoom.dragging);
  EXPECT_EQ(g.GetPixel(125, 50), 0);
  EXPECT_NEAR(static_cast<double>(view.realMinimum), (100 - 131.5) / 45.75, 1e-12);
  EXPECT_NEAR(static_cast<double>(view.imagMinimum), (100 - 109.5) / -45.75, 1e-12);
  EXPECT_NEAR(static_cast<double>(view.height), 50 / 45.75, 1e-12);
  // A box dragged upwards is empty: nothing changes.
  const PoleZeroView before = view;
  Draw();
  Send(Pointer(kLeftPress, 100, 100, kLeftButton));
  Send(Pointer(kDragMoveEvent, 90, 60, kLeftButton));
  EXPECT_EQ(Send(Pointer(kButtonEvents + 10, 90, 60, 0)), PoleZeroEffect::Nothing);
  EXPECT_EQ(view.height, before.height);
}

TEST(PoleZeroViewRefusalTest, AHeightOfZeroOrBelowIsRefused) {
  EXPECT_EQ(PoleZeroViewRefusal({}), "");
  EXPECT_EQ(PoleZeroViewRefusal({-2, -2, 0}), "* Plot height must not be 0");
  EXPECT_EQ(PoleZeroViewRefusal({-2, -2, 1e400L}), "* Plot height out of range");
  // Upside down, every root would land in one corner.
  EXPECT_EQ(PoleZeroViewRefusal({-2, -2, -4}), "* Plot height must be positive");
  EXPECT_EQ(PoleZeroViewRefusal({-2, -2, -1e-4000L}), "* Plot height must be positive");
}

}  // namespace
}  // namespace zolk
