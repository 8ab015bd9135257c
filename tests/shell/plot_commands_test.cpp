// The two plots as the program runs them: "Plot" of the frequency-response and the
// poles-and-zeros forms, the areas' own drawing and their keys, on the damped
// switched-capacitor integrator of examples/sc_lowpass.net. At the output node 4 its
// network function is (−0.25 − 0.25 w)/(z − 0.75), w = z^(1/2) (derived in
// tests/responses/frequency_response_test.cpp); its poles in w are ±√0.75.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "shell/frequency_commands.h"
#include "shell/pole_zero_commands.h"
#include "shell_session.h"
#include "test_paths.h"
#include "ui/events.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

// Analyze pops up the main menu; a press with Shift held (the middle button) cancels it.
const char* const kCancelMenu = "modifier shift on\npress left\nrelease left\nmodifier shift off\n";

struct PlotSession : ::testing::Test {
  WorkDirectory work;  // the program's working directory while the test runs
  ShellSession session{{}, kCancelMenu};
  Program& p = session.p();
  ScreenObjects& s = session.s();

  void SetUp() override {
    session.ReadAndAnalyse(work.Example("sc_lowpass.net"));
    ASSERT_TRUE(p.stages.Has(Stage::Analysis));
    s.outputNode->edit.intValue = 4;
  }
  // The screen pixel at a point of the frequency plot area's interior.
  int FrequencyPixel(int x, int y) const {
    const ViewPort v = s.MainWindow->frame.clientViewport;
    return p.graphics.Pixels()[static_cast<std::size_t>((v.y1 + y) * p.graphics.Width() + v.x1 + x)];
  }
  std::vector<std::uint8_t> Screen() const { return p.graphics.Pixels(); }
  void Key(UiObject& area, int code) {
    p.ui.event.eventCode = code;
    p.ui.event.buttons = 0;
    CallBack(p.ui, area.EventCallback, area);
  }
  // An extended key arrives as 0, its scan code waiting behind it.
  void ExtendedKey(UiObject& area, std::uint8_t scan) {
    p.input.PushKey({0, scan});
    ASSERT_EQ(p.input.ReadKey(), 0);
    Key(area, 0);
  }
  static double Gain(double theta) {
    const std::complex<double> w = std::polar(1.0, theta / 2), j(0, 1);
    const std::complex<double> t = (-0.25 - 0.25 * w) / (w * w - 0.75) *
                                   (1.0 - std::exp(-j * theta / 2.0)) / (j * theta);
    return 20 * std::log10(std::abs(t));
  }
};

TEST_F(PlotSession, PlotDrawsTheCurveOnTheMainWindow) {
  session.Finish(*s.frequencyPlotButton);
  EXPECT_EQ(p.ui.topWindow, s.MainWindow);
  EXPECT_EQ(s.MainWindow->title, "Frequency Response");
  EXPECT_TRUE(p.stages.Has(Stage::FrequencyResponse));
  EXPECT_EQ(p.frequency.lastComputed, 150);
  EXPECT_EQ(p.frequency.lastIndex, 150);
  EXPECT_FALSE(p.frequency.deviationsEnabled);
  for (int i : {1, 75, 150})
    EXPECT_NEAR(p.curves.GainCurve[i], Gain(p.curves.FrequencyPoints[i]), 1e-9) << i;
  // Point 1 (column 44) and point 150 (column 627) on their gain rows, −4.7 g + 65.
  EXPECT_EQ(FrequencyPixel(44, Round(-4.7 * p.curves.GainCurve[1] + 65)), 15);
  EXPECT_EQ(FrequencyPixel(627, Round(-4.7 * p.curves.GainCurve[150] + 65)), 15);
  // The area drawing itself again draws the same plot from the stored points.
  const auto before = Screen();
  RedrawObject(p.ui, *s.FrequencyPlotArea);
  EXPECT_EQ(Screen(), before);
}

TEST_F(PlotSession, RefusedParametersChangeNothing) {
  session.Finish(*s.frequencyPlotButton);
  const auto screen = Screen();
  struct Case {
    UiObject* field;
    Extended value;
    const char* message;
  };
  for (const Case& c : {Case{s.samplingFrequency, 0, "* Sampling frequency (Hz) must not be 0"},
                        Case{s.maximumFrequency, 0.01L, "* Minimum frequency must differ from Maximum frequency"},
                        Case{s.maximumGain, -80, "* Minimum gain must differ from Maximum gain"},
                        Case{s.maximumDelay, -10, "* Minimum g. delay must differ from Maximum g. delay"}}) {
    const Extended old = c.field->edit.realValue;
    c.field->edit.realValue = c.value;
    const std::size_t mark = session.LogText().size();
    FrequencyResponseCommand(p, nullptr);
    EXPECT_EQ(session.LogSince(mark), std::string(c.message) + "\r\n");
    // Silent when the area draws itself.
    const std::size_t quiet = session.LogText().size();
    FrequencyResponseCommand(p, s.FrequencyPlotArea);
    EXPECT_EQ(session.LogText().size(), quiet);
    EXPECT_TRUE(p.stages.Has(Stage::FrequencyResponse));
    EXPECT_EQ(p.frequency.lastComputed, 150);
    c.field->edit.realValue = old;
  }
  // The log window came up; below it the plot is as it was.
  EXPECT_TRUE(CloseWindow(p.ui, *s.MessagesWindow));
  EXPECT_EQ(Screen(), screen);
}

TEST_F(PlotSession, NoAnalysisNoPlot) {
  session.Finish(*s.gdsPerGm);  // any MOSFET field asks for the netlist again
  ASSERT_FALSE(p.stages.Has(Stage::Analysis));
  std::size_t mark = session.LogText().size();
  session.Finish(*s.frequencyPlotButton);
  EXPECT_EQ(session.LogSince(mark), "* No analysis made\r\n");
  mark = session.LogText().size();
  RedrawObject(p.ui, *s.FrequencyPlotArea);
  EXPECT_EQ(session.LogSince(mark), "");
}

TEST_F(PlotSession, LogScaleFromZeroIsSwitchedToLinear) {
  s.minimumFrequency->edit.realValue = 0;
  s.scale->list.selection = static_cast<int>(FrequencyScale::Log);
  session.Finish(*s.frequencyPlotButton);
  EXPECT_EQ(s.scale->list.selection, static_cast<int>(FrequencyScale::Linear));
  EXPECT_TRUE(p.stages.Has(Stage::FrequencyResponse));
  EXPECT_NEAR(p.curves.FrequencyPoints[150], 3, 1e-12);
  // L asks for "log", and the plot switches it back.
  Key(*s.FrequencyPlotArea, 'L');
  EXPECT_EQ(s.scale->list.selection, static_cast<int>(FrequencyScale::Linear));
}

TEST_F(PlotSession, AWaitingKeyStopsTheSweepAndTheNextPlotResumes) {
  p.input.PushKey({'x', 45});
  session.Finish(*s.frequencyPlotButton);
  EXPECT_TRUE(p.stages.Has(Stage::FrequencyResponse));
  EXPECT_EQ(p.frequency.lastComputed, 0);
  EXPECT_EQ(p.frequency.lastIndex, 0);
  // The key is still there for the event loop.
  EXPECT_EQ(p.input.ReadKey(), 'x');
  // The cursor cannot pass the last point.
  ExtendedKey(*s.FrequencyPlotArea, ScanRight);
  EXPECT_EQ(p.frequencyWindow.cursor, 0);
  session.Finish(*s.frequencyPlotButton);
  EXPECT_EQ(p.frequency.lastComputed, 150);
  ExtendedKey(*s.FrequencyPlotArea, ScanRight);
  EXPECT_EQ(p.frequencyWindow.cursor, 1);
  // The output spectrum is taken at the cursor.
  EXPECT_EQ(s.inputFrequency->edit.realValue, p.curves.FrequencyPoints[1]);
}

TEST_F(PlotSession, PlotKeysChangeTheFormAndRedraw) {
  session.Finish(*s.frequencyPlotButton);
  Key(*s.FrequencyPlotArea, 'a');
  EXPECT_NEAR(static_cast<double>(s.maximumFrequency->edit.realValue), 1.505, 1e-15);
  EXPECT_TRUE(p.stages.Has(Stage::FrequencyResponse));
  EXPECT_NEAR(p.curves.FrequencyPoints[150], 1.505, 1e-12);
  Key(*s.FrequencyPlotArea, '-');
  EXPECT_EQ(s.maximumGain->edit.realValue, 100);

  std::size_t mark = session.LogText().size();
  Key(*s.FrequencyPlotArea, 'x');
  EXPECT_EQ(session.LogSince(mark), "New plot retains old plot\r\n");
  EXPECT_EQ(p.ui.topWindow, s.MessagesWindow);
  EXPECT_TRUE(CloseWindow(p.ui, *s.MessagesWindow));
  mark = session.LogText().size();
  Key(*s.FrequencyPlotArea, 'X');
  EXPECT_EQ(session.LogSince(mark), "New plot erases old plot\r\n");
  EXPECT_TRUE(CloseWindow(p.ui, *s.MessagesWindow));

  // I: the plot areas swap ink and paper, every plot colour e becomes 15 − e.
  Key(*s.FrequencyPlotArea, 'i');
  EXPECT_EQ(s.FrequencyPlotArea->paper, 15);
  EXPECT_EQ(s.PoleZeroPlotArea->ink, 0);
  EXPECT_EQ(p.PlotColours, (PlotColourTable{0, 0, 1, 8, 5, 4, 3}));
  EXPECT_EQ(FrequencyPixel(100, 300), 15);  // the plot on white now
  // C, I, C: the colours C puts back suit the paper they come back on.
  Key(*s.FrequencyPlotArea, 'c');
  EXPECT_EQ(p.PlotColours, (PlotColourTable{0, 0, 0, 0, 0, 0, 0}));
  Key(*s.FrequencyPlotArea, 'i');
  EXPECT_EQ(p.PlotColours, (PlotColourTable{0, 15, 15, 15, 15, 15, 15}));
  Key(*s.FrequencyPlotArea, 'c');
  EXPECT_EQ(p.PlotColours, (PlotColourTable{0, 15, 14, 7, 10, 11, 12}));
  Key(*s.FrequencyPlotArea, 'i');
  EXPECT_EQ(p.PlotColours, (PlotColourTable{0, 0, 1, 8, 5, 4, 3}));

  // [s] without deviations only refreshes the read-out.
  mark = session.LogText().size();
  Key(*s.FrequencyPlotArea, 's');
  EXPECT_EQ(session.LogSince(mark), "");
}

// X writes its message into the log, which comes over the full-screen plot; the plot
// must keep the keyboard, so the second X reaches it wherever the pointer is, until a
// press hands the keys back to the window under the pointer.
TEST(PlotKeyboard, AMessageLeavesTheKeyboardWithThePlot) {
  struct Case {
    const char* name;
    const char* between;  // script lines between the two X
    bool secondReachesPlot;
  };
  const Case cases[] = {
      {"pointer over the plot", "", true},
      {"pointer over the log", "move 480 120\n", true},
      {"a press on the log takes the keyboard back", "click 480 120\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkDirectory work;
    // The middle button over the plot raises it over the netlist form and moves the cursor.
    const std::string script =
        std::string(kCancelMenu) + "click 100 300 middle\nkey x\n" + c.between + "key x\n";
    ShellSession session({}, script);
    Program& p = session.p();
    ScreenObjects& s = session.s();
    session.ReadAndAnalyse(work.Example("sc_lowpass.net"));
    session.Finish(*s.frequencyPlotButton);
    const std::size_t mark = session.LogText().size();
    p.Interact();
    EXPECT_EQ(session.LogSince(mark), c.secondReachesPlot
                                          ? "New plot retains old plot\r\nNew plot erases old plot\r\n"
                                          : "New plot retains old plot\r\n");
    EXPECT_EQ(p.frequencyWindow.retain, !c.secondReachesPlot);
  }
}

TEST_F(PlotSession, DeviationsNeedANormalSampledNetworkAtTheSensitivityNode) {
  struct Case {
    YesNo doSensitivity;
    Network network;
    SamplingMode mode;
    int sensitivityNode;
    bool enabled;
  };
  for (const Case& c : {Case{YesNo::Yes, Network::Normal, SamplingMode::SampleHold, 4, true},
                        Case{YesNo::Yes, Network::Normal, SamplingMode::Impulse, 4, true},
                        Case{YesNo::No, Network::Normal, SamplingMode::SampleHold, 4, false},
                        Case{YesNo::Yes, Network::Adjoint, SamplingMode::SampleHold, 4, false},
                        Case{YesNo::Yes, Network::Normal, SamplingMode::None, 4, false},
                        Case{YesNo::Yes, Network::Normal, SamplingMode::SampleHold, 3, false}}) {
    s.doSensitivity->list.selection = static_cast<int>(c.doSensitivity);
    s.network->list.selection = static_cast<int>(c.network);
    s.samplingMode->list.selection = static_cast<int>(c.mode);
    s.sensitivityNode->edit.intValue = c.sensitivityNode;
    FrequencyResponseCommand(p, nullptr);
    EXPECT_EQ(p.frequency.deviationsEnabled, c.enabled) << static_cast<int>(c.mode);
    if (c.enabled) {
      // Without a deviation step nothing deviates: the bands lie on the curves.
      EXPECT_EQ(p.curves.DevG[75], 0);
      EXPECT_TRUE(p.frequency.deviationCurvesPresent);
    }
  }
}

TEST_F(PlotSession, PoleZeroPlotShowsTheRootsWhereTheMappingsPutThem) {
  session.Finish(*s.rootsPlotButton);
  ASSERT_TRUE(p.stages.Has(Stage::Poles));
  EXPECT_EQ(p.ui.topWindow, s.PoleZeroWindow);
  // Area 309 x 212, defaults: the pole √0.75 at column Round(131.5 + 45.75 · 0.8660)
  // = 171 on the real axis, row 110, drawn as a cross in colour 15.
  const ViewPort v = s.PoleZeroWindow->frame.clientViewport;
  auto pixel = [&](int x, int y) {
    return p.graphics.Pixels()[static_cast<std::size_t>((v.y1 + y) * p.graphics.Width() + v.x1 + x)];
  };
  const int x = Round(131.5 + 45.75 * std::sqrt(0.75));
  for (int d : {-2, -1, 1, 2}) {
    EXPECT_EQ(pixel(x + d, 110 + d), 15) << d;
    EXPECT_EQ(pixel(x + d, 110 - d), 15) << d;
  }
  // "-" zooms out in the form's fields and redraws.
  Key(*s.PoleZeroPlotArea, '-');
  EXPECT_EQ(s.plotRealMinimum->edit.realValue, -4);
  EXPECT_EQ(s.plotImagMinimum->edit.realValue, -4);
  EXPECT_EQ(s.plotHeight->edit.realValue, 8);
  EXPECT_EQ(pixel(Round(40 + 22.875 * (4 + std::sqrt(0.75))) + 2, 110 + 2), 15);
}

TEST_F(PlotSession, PoleZeroRefusals) {
  std::size_t mark = session.LogText().size();
  DrawPoleZeroArea(p, nullptr);
  EXPECT_EQ(session.LogSince(mark), "* No roots computed\r\n");
  mark = session.LogText().size();
  DrawPoleZeroArea(p, s.PoleZeroPlotArea);
  EXPECT_EQ(session.LogSince(mark), "");
  // A height of 0 or below: refused before anything is computed or drawn.
  for (const auto& [height, message] :
       {std::pair{0.0L, "* Plot height must not be 0\r\n"},
        std::pair{-4.0L, "* Plot height must be positive\r\n"},
        std::pair{-1e-30L, "* Plot height must be positive\r\n"}}) {
    s.plotHeight->edit.realValue = height;
    mark = session.LogText().size();
    session.Finish(*s.rootsPlotButton);
    EXPECT_EQ(session.LogSince(mark), message);
    EXPECT_FALSE(p.stages.Has(Stage::Poles));
    EXPECT_FALSE(s.PoleZeroWindow->frame.isOpen);
  }
}

}  // namespace
}  // namespace zolk::test
