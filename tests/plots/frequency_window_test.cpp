// The frequency-response window in the area of the full-screen main window (629 x 452:
// W = 627, H = 441) with the form's defaults, 150 segments:
//   columns Round(i · 587/150 + 40): point 1 at 44, point 75 at Round(333.5) = 334;
//   gain −80..10 dB: row = −4.7 g + 65; phase: row = −1.175 p + 229.5; delay −10..40 s:
//   row = −8.46 d + 356.4.
#include <gtest/gtest.h>

#include <cmath>

#include "plots/plot_events.h"
#include "plots/frequency_window.h"

namespace zolk {
namespace {

// Drives the frequency-response plot without a window: drawing goes into a framebuffer that is
// read back pixel by pixel, and made-up key and pointer events go through FrequencyEvents. The
// mapping turns frequency, gain, phase and delay into columns and rows, and both the drawing and
// the pointer events depend on it. An event changes the ranges, colours or view state and returns
// an effect that tells the caller what to do next, such as redraw or recompute. The tests check
// that effect together with the changed values, and the last test covers the messages for ranges
// that can't be plotted.
constexpr int kWidth = 629, kHeight = 452;
// The colours differ from one another so that counting pixels of one colour finds one kind of
// drawing. kXor is what reads back where the cursor or the zoom box crosses the background colour
// 0.
constexpr int kGain = 15, kPhase = 14, kGrid = 7, kDelay = 11, kBox = 12, kXor = 2;

using test::Extended;
using test::KeyEvent;
using test::Pointer;

struct FrequencyFixture : ::testing::Test {
  Graphics g;
  CurveArrays curves;
  FrequencyWindowState state;
  FrequencyPlotParameters parameters;
  FrequencyPlotStyle style;
  FrequencyResponseState response;
  PlotColourTable colours{0, kGain, kPhase, kGrid, 10, kDelay, kBox};
  bool grid = false;

  void SetUp() override {
    ASSERT_EQ(g.Start(0, 0), GraphicsOk);
    g.SetViewPort(0, 0, kWidth - 2, kHeight - 2, true);
    MemoryBudget memory;
    AllocateCurveArrays(curves, memory);
    style.areaWidth = kWidth;
    style.areaHeight = kHeight;
    style.colours = colours;
    state.mapping = MapFrequencyPlot(parameters, GeometryOf(kWidth, kHeight));
    response.lastComputed = response.lastIndex = 150;
  }
  bool curveValid = true;  // the program's Stage::FrequencyResponse
  FrequencyEffect Send(const UiEvent& e, bool deviations = false) {
    FrequencyEventContext context{parameters, colours, grid, response, curves, deviations,
                                  curveValid};
    return FrequencyEvents(g, e, style, state, context);
  }
  int Count(int colour, int y0 = 0, int y1 = kHeight - 2) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = 0; x <= kWidth - 2; ++x) n += g.GetPixel(x, y) == colour;
    return n;
  }
  void Segments(int i) {
    DrawFrequencySegments(g, state, i, curves.GainCurve.data(), curves.PhaseCurve.data(),
                          curves.DelayCurve.data(), {kGain, kPhase, kDelay});
  }
};

TEST_F(FrequencyFixture, MappingsPutTheRangesOnThePlotEdges) {
  const FrequencyMapping& m = state.mapping;
  EXPECT_EQ(m.Column(0), 40);
  EXPECT_EQ(m.Column(1), 44);
  EXPECT_EQ(m.Column(75), 334);
  EXPECT_EQ(m.Column(150), 627);
  // The offsets follow from the plot's top row 18 and bottom row 441: 10 dB gives -47 + 65 = 18
  // and -80 dB gives 376 + 65 = 441.
  EXPECT_DOUBLE_EQ(m.gain(0), 65);
  EXPECT_DOUBLE_EQ(m.phase(0), 229.5);
  EXPECT_NEAR(m.delay(0), 356.4, 1e-12);
  EXPECT_NEAR(m.frequency(0.01), 40, 1e-12);
  EXPECT_NEAR(m.frequency(3), 627, 1e-12);
  parameters.sweep.scale = FrequencyScale::Log;
  const FrequencyMapping log = MapFrequencyPlot(parameters, GeometryOf(kWidth, kHeight));
  EXPECT_NEAR(log.frequency(0.01), 40, 1e-9);
  EXPECT_NEAR(log.frequency(3), 627, 1e-9);
  // Halfway along a log axis lies the geometric mean of the ends, √(0.01 · 3) ≈ 0.173, not the
  // arithmetic mean 1.505.
  EXPECT_NEAR(log.frequency.Inverse(40 + 587 / 2.0), std::sqrt(0.03), 1e-12);
}

TEST_F(FrequencyFixture, SegmentsOfGainPhaseAndDelay) {
  curves.PhaseCurve[1] = 90;  // row 123.75 -> 124
  Segments(1);
  EXPECT_EQ(g.GetPixel(40, 65), kGain);
  EXPECT_EQ(g.GetPixel(44, 65), kGain);
  EXPECT_EQ(g.GetPixel(40, 230), kPhase);
  EXPECT_EQ(g.GetPixel(44, 124), kPhase);
  EXPECT_EQ(Count(kDelay), 0);  // the delay starts with the segment from point 1 to 2
  curves.GainCurve[2] = -200;   // below gmin: clipped to the bottom row
  Segments(2);
  EXPECT_EQ(g.GetPixel(48, 441), kGain);
  EXPECT_EQ(g.GetPixel(44, 356), kDelay);
  EXPECT_EQ(g.GetPixel(48, 356), kDelay);
  // Without the phase curve and the delay curve only the gain is drawn.
  g.ClearViewPort();
  state.showPhaseCurve = state.showDelayCurve = false;
  Segments(2);
  EXPECT_EQ(Count(kPhase), 0);
  EXPECT_EQ(Count(kDelay), 0);
  EXPECT_GT(Count(kGain), 0);
}

// An unbounded gain (a pole on the unit circle) is drawn at the top of the gain range,
// and the read-out says it in words.
TEST_F(FrequencyFixture, AnUnboundedGainIsShownAtTheTop) {
  state.showPhaseCurve = state.showDelayCurve = false;
  curves.GainCurve[0] = kUnboundedGain;
  curves.GainCurve[1] = 0;  // row 65
  Segments(1);
  EXPECT_EQ(g.GetPixel(40, 18), kGain);
  EXPECT_EQ(g.GetPixel(44, 65), kGain);
  EXPECT_EQ(Count(kGain, 0, 17), 0);
  curves.FrequencyPoints[0] = 0;
  EXPECT_EQ(FrequencyReadoutText(curves, 0),
            "Fr:    0.0000 Ga: unbounded Ph:   0.0000 Tg: 0.0E+0000");
  state.cursor = 0;
  DrawGainValueBox(g, style, state, kUnboundedGain);
  EXPECT_EQ(g.GetPixel(41, 18), kBox);
}

TEST_F(FrequencyFixture, DeviationBandsAreDottedAndClipped) {
  for (int i = 0; i <= 2; ++i) {
    // 190 degrees would be row 6.25, inside the read-out area above the plot, which is why rows 0
    // to 17 are checked to be empty and row 18 to hold the clipped band.
    curves.PhaseCurve[i] = 170;  // + 0.05 · 400 = 190 degrees: above row 18, clipped
    curves.DevP[i] = 400;
    curves.DevG[i] = 100;  // ± 5 dB about 0 dB: rows 41.5 and 88.5
  }
  DeviationBands bands{true, 0.05, curves.DevG.data(), curves.DevP.data(),
                       curves.GainCurve.data(), curves.PhaseCurve.data()};
  FrequencyPlotDrawing drawing(g, state, kGrid, bands);
  drawing.DrawDeviationBands(2);
  EXPECT_EQ(Count(kGrid, 0, 17), 0);
  EXPECT_GT(Count(kGrid, 18, 18), 0);
  const int upper = Count(kGrid, Round(41.5), Round(41.5)), lower = Count(kGrid, Round(88.5), Round(88.5));
  EXPECT_GT(upper, 0);
  EXPECT_GT(lower, 0);
  EXPECT_LT(upper, 5);  // dotted: not every pixel of the 5-pixel segment
  EXPECT_EQ(g.GetLineStyle(), LineStyle::Solid);
  // A deterministic deviation has one band, with its sign.
  g.ClearViewPort();
  bands.statistical = false;
  FrequencyPlotDrawing deterministic(g, state, kGrid, bands);
  deterministic.DrawDeviationBands(2);
  EXPECT_GT(Count(kGrid, Round(41.5), Round(41.5)), 0);
  // The deviation is positive, so the one band lies at +5 dB, above the curve, and the row of -5
  // dB stays empty.
  EXPECT_EQ(Count(kGrid, Round(88.5), Round(88.5)), 0);
}

TEST_F(FrequencyFixture, CursorMovesInXorAndWritesTheReadOut) {
  FrequencyReadout readout;
  MoveFrequencyCursor(g, style, state, 75, curves, readout);
  EXPECT_EQ(state.cursorColumn, 334);
  EXPECT_EQ(g.GetPixel(334, 18), kXor);
  EXPECT_EQ(g.GetPixel(334, 441), kXor);
  EXPECT_GT(Count(kGain, 1, 8), 0);
  // The read-out has two text lines, rows 1 to 8 and 9 to 16. The second stays empty until
  // deviations are switched on.
  EXPECT_EQ(Count(kPhase, 9, 16), 0);
  readout.deviations = true;
  MoveFrequencyCursor(g, style, state, 76, curves, readout);  // Round(337.41) = 337
  // Moving draws the old cursor line a second time in XOR, which brings the background back. This
  // works as long as state.cursorColumn still names the column of the line on the screen.
  EXPECT_EQ(g.GetPixel(334, 300), 0);
  EXPECT_EQ(g.GetPixel(337, 300), kXor);
  EXPECT_GT(Count(kPhase, 9, 16), 0);  // " Dg: ... Dp: ..." in the second colour
  // If XOR mode stayed on, later drawing would mix with the pixels beneath it.
  EXPECT_EQ(g.GetWriteMode(), WriteMode::Copy);
}

TEST_F(FrequencyFixture, GainValueBoxOnlyAboveTheBottomRow) {
  state.cursor = 75;
  DrawGainValueBox(g, style, state, -100);  // below gmin
  EXPECT_EQ(Count(kBox), 0);
  DrawGainValueBox(g, style, state, -20);  // row −4.7·(−20) + 65 = 159
  EXPECT_EQ(g.GetPixel(335, 159), kBox);
  EXPECT_EQ(g.GetPixel(392, 167), kBox);
  EXPECT_EQ(g.GetPixel(393, 167), 0);
  // At the last point (column W = 627) the box lies left of the cursor, inside the plot.
  g.ClearViewPort();
  state.cursor = 150;
  DrawGainValueBox(g, style, state, -20);
  EXPECT_EQ(g.GetPixel(627 - 58, 159), kBox);
  EXPECT_EQ(g.GetPixel(626, 159), kBox);
  EXPECT_EQ(g.GetPixel(627, 159), 0);
}

TEST_F(FrequencyFixture, FrequencyAndGainKeysChangeTheRanges) {
  struct Case {
    FrequencyScale scale;
    double fmin, fmax;
    UiEvent key;
    FrequencyEffect effect;
    double newMin, newMax;
  };
  const FrequencyScale lin = FrequencyScale::Linear, log = FrequencyScale::Log;
  // A shift moves the range by a quarter of its length. On a log scale that is a factor: the range
  // 0.01 to 1 has the ratio 100, and its fourth root is about 3.16.
  const double q = std::sqrt(std::sqrt(100.0));
  // A halves the span and R doubles it, with the minimum held: 0.01 + 2.99 / 2 = 1.505. On a log
  // scale the ratio takes the root or the square, so 0.01 to 1 becomes 0.01 to 0.1 or 0.01 to 100.
  for (const Case& c : {Case{lin, 0.01, 3, KeyEvent('A'), FrequencyEffect::Recompute, 0.01, 1.505},
                        Case{lin, 0.01, 1.505, KeyEvent('r'), FrequencyEffect::Recompute, 0.01, 3},
                        Case{lin, 0, 4, KeyEvent('>'), FrequencyEffect::Recompute, 1, 5},
                        Case{lin, 0, 4, KeyEvent(','), FrequencyEffect::Recompute, -1, 3},
                        Case{log, 0.01, 1, KeyEvent('.'), FrequencyEffect::Recompute, 0.01 * q, q},
                        Case{log, 0.01 * q, q, KeyEvent('<'), FrequencyEffect::Recompute, 0.01, 1},
                        Case{log, 0.01, 1, KeyEvent('R'), FrequencyEffect::Recompute, 0.01, 100},
                        Case{log, 0.01, 1, KeyEvent('A'), FrequencyEffect::Recompute, 0.01, 0.1}}) {
    parameters.sweep.scale = c.scale;
    parameters.sweep.minimumFrequency = c.fmin;
    parameters.sweep.maximumFrequency = c.fmax;
    EXPECT_EQ(Send(c.key), c.effect) << c.key.key;
    EXPECT_NEAR(static_cast<double>(parameters.sweep.minimumFrequency), c.newMin, 1e-12) << c.key.key;
    EXPECT_NEAR(static_cast<double>(parameters.sweep.maximumFrequency), c.newMax, 1e-12) << c.key.key;
  }
  EXPECT_EQ(Send(KeyEvent('l')), FrequencyEffect::Recompute);
  EXPECT_EQ(parameters.sweep.scale, FrequencyScale::Linear);
  EXPECT_EQ(Send(KeyEvent('L')), FrequencyEffect::Recompute);
  EXPECT_EQ(parameters.sweep.scale, FrequencyScale::Log);

  struct GainCase {
    UiEvent key;
    double gmin, gmax;
  };
  // The arrows shift by a quarter of the 90 dB span, 22.5 dB. Minus doubles the span and plus
  // halves it, both with the minimum held.
  for (const GainCase& c : {GainCase{Extended(ScanUp), -57.5, 32.5}, GainCase{Extended(ScanDown), -102.5, -12.5},
                            GainCase{KeyEvent('-'), -80, 100}, GainCase{KeyEvent('+'), -80, -35}}) {
    parameters.minimumGain = -80;
    parameters.maximumGain = 10;
    // A new gain range needs no new curve points, so a redraw is enough, whereas the frequency
    // keys above ask for a recompute.
    EXPECT_EQ(Send(c.key), FrequencyEffect::Redraw);
    EXPECT_EQ(parameters.minimumGain, c.gmin);
    EXPECT_EQ(parameters.maximumGain, c.gmax);
  }
  // A range the plot cannot draw is not taken: "+" on a range of one unit in the last
  // place would make gmin = gmax.
  parameters.minimumGain = 1;
  parameters.maximumGain = std::nextafter(1.0, 2.0);
  EXPECT_EQ(Send(KeyEvent('+')), FrequencyEffect::Nothing);
  EXPECT_EQ(parameters.maximumGain, std::nextafter(1.0, 2.0));
}

TEST_F(FrequencyFixture, ViewKeysAndWhatTheyAskOfTheProgram) {
  struct Case {
    char key;
    FrequencyEffect effect;
  };
  for (const Case& c : {Case{'G', FrequencyEffect::Redraw}, Case{'F', FrequencyEffect::Redraw},
                        Case{'T', FrequencyEffect::Redraw}, Case{'X', FrequencyEffect::ToggleRetain},
                        Case{'I', FrequencyEffect::InvertColours}, Case{'e', FrequencyEffect::Spectrum},
                        Case{'w', FrequencyEffect::SpectrumList}, Case{'s', FrequencyEffect::MoveCursor},
                        Case{'v', FrequencyEffect::MoveCursor}, Case{'?', FrequencyEffect::MoveCursor}}) {
    EXPECT_EQ(Send(KeyEvent(c.key)), c.effect) << c.key;
  }
  EXPECT_TRUE(grid);
  EXPECT_FALSE(state.showPhaseCurve);
  EXPECT_FALSE(state.showDelayCurve);
  EXPECT_TRUE(state.retain);
  EXPECT_EQ(Send(KeyEvent('S'), true), FrequencyEffect::Sensitivities);
  // C: every curve in the ink colour, and back.
  EXPECT_EQ(Send(KeyEvent('c')), FrequencyEffect::Redraw);
  EXPECT_EQ(colours, (PlotColourTable{0, 15, 15, 15, 15, 15, 15}));
  Send(KeyEvent('C'));
  EXPECT_EQ(colours, (PlotColourTable{0, kGain, kPhase, kGrid, 10, kDelay, kBox}));
  // On a two-colour display every entry is the ink already: C has no copy to put back
  // and leaves the curves visible.
  style.ink = 1;
  colours = PlotColourTable{0, 1, 1, 1, 1, 1, 1};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(Send(KeyEvent('C')), FrequencyEffect::Redraw);
    EXPECT_EQ(colours, (PlotColourTable{0, 1, 1, 1, 1, 1, 1})) << n;
  }
  // Nothing while the curve is not valid.
  curveValid = false;
  EXPECT_EQ(Send(KeyEvent('G')), FrequencyEffect::Nothing);
  EXPECT_TRUE(grid);
}

TEST_F(FrequencyFixture, CursorStaysWithinTheComputedPoints) {
  // A sweep of 150 segments stopped at point 40.
  response.lastComputed = response.lastIndex = 40;
  state.cursor = 39;
  Send(Extended(ScanRight));
  EXPECT_EQ(state.cursor, 40);
  EXPECT_EQ(Send(Extended(ScanRight)), FrequencyEffect::MoveCursor);
  EXPECT_EQ(state.cursor, 40);
  state.cursor = 0;
  Send(Extended(ScanLeft));
  EXPECT_EQ(state.cursor, 0);
  // The middle button puts the cursor at the pointer's point, up to the last one.
  EXPECT_EQ(Send(Pointer(kMiddlePress, 334, 200, kMiddleButton)), FrequencyEffect::MoveCursor);
  // Column 334 belongs to point 75, but the sweep stopped at 40.
  EXPECT_EQ(state.cursor, 40);
  // Raising lastComputed alone is enough to reach point 75, so the cursor's limit is this field
  // and not lastIndex, which stays 40.
  response.lastComputed = 150;
  Send(Pointer(kDragMoveEvent, 334, 200, kMiddleButton));
  EXPECT_EQ(state.cursor, 75);
  // Column 0 lies left of the plot's edge at 40 and is taken as point 0.
  Send(Pointer(kDragMoveEvent, 0, 200, kMiddleButton));
  EXPECT_EQ(state.cursor, 0);
}

TEST_F(FrequencyFixture, ZoomBoxBecomesTheFrequencyAndGainRanges) {
  EXPECT_EQ(Send(Pointer(kLeftPress, 100, 100, kLeftButton)), FrequencyEffect::Nothing);
  Send(Pointer(kDragMoveEvent, 300, 200, kLeftButton));
  // This pixel is on the top edge of the box, between its corners, and must be background again
  // after the release.
  EXPECT_EQ(g.GetPixel(200, 100), kXor);
  EXPECT_EQ(Send(Pointer(kButtonEvents + 10, 300, 200, 0)), FrequencyEffect::Recompute);
  EXPECT_EQ(g.GetPixel(200, 100), 0);
  // Column 100 is 60 columns right of the plot's edge at 40, which gives about 0.316, and column
  // 300 gives about 1.334.
  EXPECT_NEAR(static_cast<double>(parameters.sweep.minimumFrequency), 0.01 + 60 * 2.99 / 587, 1e-12);
  EXPECT_NEAR(static_cast<double>(parameters.sweep.maximumFrequency), 0.01 + 260 * 2.99 / 587, 1e-12);
  // Rows grow downwards, so the upper row 100 becomes the maximum, about -7.4 dB, and row 200 the
  // minimum, about -28.7 dB.
  EXPECT_NEAR(static_cast<double>(parameters.maximumGain), (100 - 65) / -4.7, 1e-12);
  EXPECT_NEAR(static_cast<double>(parameters.minimumGain), (200 - 65) / -4.7, 1e-12);

  // On a log scale the box ends are exponentials.
  parameters = {};
  parameters.sweep.scale = FrequencyScale::Log;
  state.mapping = MapFrequencyPlot(parameters, GeometryOf(kWidth, kHeight));
  Send(Pointer(kLeftPress, 100, 100, kLeftButton));
  Send(Pointer(kDragMoveEvent, 300, 200, kLeftButton));
  Send(Pointer(kButtonEvents + 10, 300, 200, 0));
  EXPECT_NEAR(static_cast<double>(parameters.sweep.minimumFrequency),
              std::exp(std::log(0.01) + 60 * std::log(300.0) / 587), 1e-12);

  // An empty box, and a log axis of negative frequencies (no finite mapping), change nothing.
  const FrequencyPlotParameters before = parameters;
  Send(Pointer(kLeftPress, 300, 200, kLeftButton));
  // The drag runs to the left, from column 300 to 100, so the box has no width to zoom into.
  Send(Pointer(kDragMoveEvent, 100, 250, kLeftButton));
  EXPECT_EQ(Send(Pointer(kButtonEvents + 10, 100, 250, 0)), FrequencyEffect::Nothing);
  parameters.sweep.minimumFrequency = -3;
  parameters.sweep.maximumFrequency = -0.01;
  state.mapping = MapFrequencyPlot(parameters, GeometryOf(kWidth, kHeight));
  Send(Pointer(kLeftPress, 100, 100, kLeftButton));
  Send(Pointer(kDragMoveEvent, 300, 200, kLeftButton));
  EXPECT_EQ(Send(Pointer(kButtonEvents + 10, 300, 200, 0)), FrequencyEffect::Nothing);
  EXPECT_EQ(parameters.minimumGain, before.minimumGain);
  // Another event while dragging recomputes and the drag goes on.
  Send(Pointer(kLeftPress, 100, 100, kLeftButton));
  UiEvent key = KeyEvent('a');
  // The key event reports the left button as still held, as it would be in the middle of a drag.
  key.buttons = kLeftButton;
  EXPECT_EQ(Send(key), FrequencyEffect::Recompute);
  EXPECT_TRUE(state.zoom.dragging);
}

TEST(FrequencyPlotRefusalTest, EmptyGainAndDelayRangesAreRefused) {
  FrequencyPlotParameters p;
  EXPECT_EQ(FrequencyPlotRefusal(p), "");
  p.minimumGain = p.maximumGain = 3;
  EXPECT_EQ(FrequencyPlotRefusal(p), "* Minimum gain must differ from Maximum gain");
  // Starting again from the defaults leaves one fault at a time, so the message can't come from an
  // earlier one.
  p = {};
  p.minimumDelay = p.maximumDelay = 0;
  EXPECT_EQ(FrequencyPlotRefusal(p), "* Minimum g. delay must differ from Maximum g. delay");
  // fmin = 0 on a log scale is drawn linear, so it is not refused.
  p = {};
  p.sweep.minimumFrequency = 0;
  p.sweep.scale = FrequencyScale::Log;
  EXPECT_EQ(FrequencyPlotRefusal(p), "");
  // The zero minimum and the log scale are still set but were accepted just above, so this refusal
  // is due to the sampling frequency.
  p.sweep.samplingFrequency = 0;
  EXPECT_EQ(FrequencyPlotRefusal(p), "* Sampling frequency (Hz) must not be 0");
}

}  // namespace
}  // namespace zolk
