// The transient window on a one-pole lowpass: where the curves, a reference and the
// labels land (rows and columns worked out from the mappings by hand), the cursor's XOR
// line and read-out, the pointer-to-index rule, and what each plot key changes.
#include <gtest/gtest.h>

#include "plots/plot_area.h"
#include "plots/transient_window.h"
#include "roots/network_fixture.h"

namespace zolk {
namespace {

// An area of 300 x 200: W = 298, H = 189. Ten steps of Δt = 1 from t = 0 over -1..3 V:
// column = 25.8·t + 40, row = -42.75·v + 146.25.
constexpr int kWidth = 300, kHeight = 200;
constexpr int kCursorColour = 2;

struct TransientWindowFixture : ::testing::Test {
  Graphics g;
  UiObject area;
  NetworkFixture network{1, 1};
  CurveArrays curves;
  TransientState state;
  TransientPlot plot;
  TransientParameters parameters;
  bool grid = true;

  void SetUp() override {
    ASSERT_EQ(g.Start(0, 0), GraphicsOk);
    g.SetViewPort(0, 0, kWidth, kHeight, true);
    area.kind = ObjectKind::GraphicsArea;
    area.width = kWidth;
    area.height = kHeight;
    area.paper = 0;
    // y[k] = x[k-1] + 0.5·y[k-1]: 0, 1, 1.5, 1.75, ... for a step.
    network.results.denominator = MakePolynomial({-0.5, 1});
    network.Normal(1, 1) = MakePolynomial({1});
    for (auto* c : {&curves.TimePoints, &curves.InputCurve, &curves.OutputCurve})
      c->assign(kCurvePoints, 0);
    parameters.phaseSteps = 10;
    plot.title = "lowpass N(1)";
  }
  bool Draw(const Progress& progress = {}) {
    TransientRun run(parameters, network.circuit, network.results);
    EXPECT_EQ(run.Refusal(), "");
    return DrawTransient(g, area, plot, run, curves, state, grid, progress);
  }
  bool Lit(int colour, int x1, int y1, int x2, int y2) const {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (g.GetPixel(x, y) == colour) return true;
    return false;
  }
};

TEST_F(TransientWindowFixture, CurvesLandWhereTheMappingsPutThem) {
  EXPECT_TRUE(Draw());
  EXPECT_EQ(state.lastStored, 19);
  EXPECT_DOUBLE_EQ(state.view.ax, 25.8);
  EXPECT_DOUBLE_EQ(state.view.bx, 40);
  EXPECT_DOUBLE_EQ(state.view.ay, -42.75);
  EXPECT_DOUBLE_EQ(state.view.by, 146.25);
  // The output 1.5 held over t = 2..3: row 82.125 -> 82, columns 91.6..117.4.
  for (int x = 93; x <= 116; ++x) EXPECT_EQ(g.GetPixel(x, 82), 15) << x;
  // The input 1 (row 103.5 -> 104) where the output has left it, in the second colour.
  for (int x = 150; x <= 290; x += 20) EXPECT_EQ(g.GetPixel(x, 104), 14) << x;
  // The staircase rises at t = 2 (column 92) from row 104 (y = 1) to row 82.
  for (int y = 83; y <= 103; ++y) EXPECT_EQ(g.GetPixel(92, y), 15) << y;
  // Labels: "Vi,Vo(V)" at (42, 18), "t(s)" at (W - 32, H - 8).
  EXPECT_TRUE(Lit(15, 42, 18, 105, 25));
  EXPECT_TRUE(Lit(15, 266, 181, 297, 188));
}

TEST_F(TransientWindowFixture, InputCurveOnlyWhenAsked) {
  plot.plotInput = false;
  Draw();
  EXPECT_FALSE(Lit(14, 150, 100, 290, 108));
  for (int x = 93; x <= 116; ++x) EXPECT_EQ(g.GetPixel(x, 82), 15) << x;
}

TEST_F(TransientWindowFixture, ReferencesLieUnderTheCurveInTheirOwnColours) {
  // Reference 1 at 2.5 V (row 39.375 -> 39) in entry 6; reference 2 crossing the
  // output's path at 1.5 V (row 82) in entry 5, overdrawn by the output there.
  const double time[] = {0, 10}, high[] = {2.5, 2.5}, mid[] = {1.5, 1.5};
  plot.references = {{1, time, high}, {1, time, mid}};
  Draw();
  for (int x = 41; x <= 298; x += 13) EXPECT_EQ(g.GetPixel(x, 39), 12) << x;
  EXPECT_EQ(g.GetPixel(60, 82), 11);
  EXPECT_EQ(g.GetPixel(100, 82), 15);
}

TEST_F(TransientWindowFixture, AKeyStopsTheDrawingAfterItsStep) {
  int asked = 0;
  EXPECT_FALSE(Draw(Progress{[&asked] { return ++asked == 2; }, {}}));
  EXPECT_EQ(state.lastStored, 3);
  EXPECT_FALSE(Lit(15, 93, 82, 116, 82));  // step 2 was never drawn
}

TEST_F(TransientWindowFixture, CursorLineIsXoredAndTheReadOutReplacesTheTitle) {
  Draw();
  EXPECT_EQ(state.view.cursorColumn, -10);
  EXPECT_EQ(g.GetPixel(92, 150), 0);
  MoveTransientCursor(g, area, curves, state, plot.colours, kCursorColour, 4);  // t = 2
  EXPECT_EQ(state.view.cursorColumn, 92);
  EXPECT_EQ(g.GetPixel(92, 150), kCursorColour);
  MoveTransientCursor(g, area, curves, state, plot.colours, kCursorColour, 6);  // t = 3
  EXPECT_EQ(g.GetPixel(92, 150), 0);  // the old line is gone
  EXPECT_EQ(g.GetPixel(117, 150), kCursorColour);
  EXPECT_EQ(state.view.cursorIndex, 6);

  // Rows 0..17 hold exactly the read-out of point 6: t = 3, phase 1, y = 1.75, x = 1;
  // with its padding it would be 39 characters, past the area's 37.
  Graphics expected;
  ASSERT_EQ(expected.Start(0, 0), GraphicsOk);
  expected.SetViewPort(0, 0, kWidth, kHeight, true);
  expected.SetColour(15);
  expected.OutTextXY(1, 1, "t:3.00000 p:1 Vo:1.75000 Vi:1.00000");
  for (int y = 0; y <= 17; ++y)
    for (int x = 0; x <= kWidth; ++x)
      ASSERT_EQ(g.GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
}

// The read-out in the 309-pixel area of the transient window (W = 307: 38 characters
// from column 1): padded while that fits, then unpadded, then a decimal less a number,
// never cut; small values keep two significant digits.
TEST(TransientReadout, FitsItsAreaAndKeepsEveryNumber) {
  struct Case {
    double time;
    int phase;
    double output, input;
    const char* text;
  };
  const Case cases[] = {
      {0.5, 1, 1.75, 1, "t:0.50000 p:1 Vo:1.75000 Vi:1.00000"},  // padded it would be 39
      {1.5, 2, -0.25, 1, "t:1.50000 p:2 Vo:-0.25000 Vi:1.00000"},
      {1234.5, 16, -123.456, -98.765, "t:1234.500 p:16 Vo:-123.46 Vi:-98.765"},
      {0.015, 1, 2.5e-7, -1, "t:0.01500 p:1 Vo:2.5E-7 Vi:-1.00000"},
  };
  for (const Case& c : cases) {
    const std::string text = TransientReadoutText(c.time, c.phase, c.output, c.input, 38);
    EXPECT_EQ(text, c.text);
    EXPECT_LE(text.size(), 38u) << text;
  }
}

TEST_F(TransientWindowFixture, PointerColumnPicksTheNearestPoint) {
  parameters.firstPhaseStep = 3;  // t from 3 to 13: column = 25.8·t - 37.4
  Draw();
  // Column 117: t = 5.984, step 2.984 from the first shown, point 5.969 -> 6.
  EXPECT_EQ(CursorIndexAt(state.view, 117, state.lastStored), 6);
  EXPECT_EQ(CursorIndexAt(state.view, 0, state.lastStored), 0);
  EXPECT_EQ(CursorIndexAt(state.view, 1000, state.lastStored), 19);
}

TEST(TransientKeys, EachKeyChangesWhatItShould) {
  struct Case {
    int key;
    bool extended;
    TransientKeyEffect effect;
    int first, steps;
    double vmin, vmax;
    bool grid;
  };
  // From first 40, steps 80, -1..3 V, grid on.
  const Case cases[] = {
      {'<', false, TransientKeyEffect::NewTimeWindow, 20, 80, -1, 3, true},
      {',', false, TransientKeyEffect::NewTimeWindow, 20, 80, -1, 3, true},
      {'>', false, TransientKeyEffect::NewTimeWindow, 60, 80, -1, 3, true},
      {'.', false, TransientKeyEffect::NewTimeWindow, 60, 80, -1, 3, true},
      {'r', false, TransientKeyEffect::NewTimeWindow, 40, 160, -1, 3, true},
      {'A', false, TransientKeyEffect::NewTimeWindow, 40, 40, -1, 3, true},
      {ScanUp, true, TransientKeyEffect::Redraw, 40, 80, 0, 4, true},
      {ScanDown, true, TransientKeyEffect::Redraw, 40, 80, -2, 2, true},
      {'-', false, TransientKeyEffect::Redraw, 40, 80, -1, 7, true},
      {'+', false, TransientKeyEffect::Redraw, 40, 80, -1, 1, true},
      {'g', false, TransientKeyEffect::Redraw, 40, 80, -1, 3, false},
      {'x', false, TransientKeyEffect::None, 40, 80, -1, 3, true},
  };
  for (const Case& c : cases) {
    TransientLimits l{40, 80, -1, 3, true};
    TransientState state;
    UiEvent e;
    e.kind = c.extended ? EventKind::ExtendedKey : EventKind::Key;
    e.key = c.key;
    EXPECT_EQ(ApplyTransientKey(e, l, state), c.effect) << c.key;
    EXPECT_EQ(l.firstPhaseStep, c.first) << c.key;
    EXPECT_EQ(l.phaseSteps, c.steps) << c.key;
    EXPECT_EQ(l.minimumVoltage, c.vmin) << c.key;
    EXPECT_EQ(l.maximumVoltage, c.vmax) << c.key;
    EXPECT_EQ(l.grid, c.grid) << c.key;
  }
}

TEST(TransientKeys, ArrowsMoveTheCursorWithinTheStoredPoints) {
  TransientLimits l;
  TransientState state;
  state.lastStored = 2;
  UiEvent left, right;
  left.kind = right.kind = EventKind::ExtendedKey;
  left.key = ScanLeft;
  right.key = ScanRight;
  EXPECT_EQ(ApplyTransientKey(left, l, state), TransientKeyEffect::None);
  EXPECT_EQ(ApplyTransientKey(right, l, state), TransientKeyEffect::MoveCursor);
  EXPECT_EQ(ApplyTransientKey(right, l, state), TransientKeyEffect::MoveCursor);
  EXPECT_EQ(state.view.cursorIndex, 2);
  EXPECT_EQ(ApplyTransientKey(right, l, state), TransientKeyEffect::None);
  EXPECT_EQ(ApplyTransientKey(left, l, state), TransientKeyEffect::MoveCursor);
  EXPECT_EQ(state.view.cursorIndex, 1);
  // The first phase step stays a 16-bit value however often it is moved.
  TransientLimits far{32760, 80, -1, 3, true};
  UiEvent later;
  later.key = '>';
  ApplyTransientKey(later, far, state);
  EXPECT_EQ(far.firstPhaseStep, 32767);
}

TEST(TransientPlotRefusal, AVoltageRangeWithoutHeightIsRefused) {
  TransientPlot plot;
  EXPECT_EQ(TransientPlotRefusal(plot), "");
  plot.minimumVoltage = plot.maximumVoltage = 2;
  EXPECT_EQ(TransientPlotRefusal(plot), "* Minimum and maximum voltage are equal");
  plot.maximumVoltage = 1;  // upside down is a range
  EXPECT_EQ(TransientPlotRefusal(plot), "");
}

}  // namespace
}  // namespace zolk
