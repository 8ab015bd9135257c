// The transient plot wired into the program: "Plot" of TransientForm on the analysed
// switched-capacitor integrator, the limits written back into the form, the refusals
// that leave the session and an open report alone, the references drawn under the
// curve, and the keys and the pointer of TransientPlotArea.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "shell_session.h"
#include "test_paths.h"
#include "plots/plot_area.h"
#include "ui/events.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

struct TransientSession : ::testing::Test {
  WorkDirectory work;  // the program's working directory while the test runs
  ShellSession session;
  Program& p = session.p();
  ScreenObjects& s = session.s();

  // Reads and analyses the integrator; its output node 4 falls 0.25 V per clock period
  // for a unit step: -0.25 from phase 2 of the first period on.
  void Analyse() {
    p.batchMode = true;  // "Analyze" then pops up no menu
    session.ReadAndAnalyse(work.Example("sc_integrator.net"));
    ASSERT_TRUE(p.stages.Has(Stage::Analysis));
    s.outputNode->edit.intValue = 4;
  }
  void Plot() { session.Finish(*s.transientPlotButton); }
  void Event(int code, int buttons = 0, int x = 0) {
    session.ui().event.eventCode = code;
    session.ui().event.buttons = buttons;
    session.ui().event.x = x;
    CallBack(session.ui(), s.TransientPlotArea->EventCallback, *s.TransientPlotArea);
  }
  void ExtendedKey(int scan) {
    p.input.PushKey(KeyStroke{0, static_cast<std::uint8_t>(scan)});
    ASSERT_EQ(p.input.ReadKey(), 0);  // the loop reads the first half as the event code
    Event(0);
  }
  // Pixels of the plot area's interior (inside its outline) in colour c.
  int AreaPixels(int colour) {
    Graphics& g = p.graphics;
    const ViewPort saved = g.GetViewPort();
    g.SetViewPort(s.TransientWindow->frame.clientViewport);
    int n = 0;
    for (int y = 0; y <= s.TransientPlotArea->height - 2; ++y)
      for (int x = 0; x <= s.TransientPlotArea->width - 2; ++x) n += g.GetPixel(x, y) == colour;
    g.SetViewPort(saved);
    return n;
  }
};

TEST_F(TransientSession, PlotNeedsAnAnalysis) {
  const std::size_t mark = session.LogText().size();
  Plot();
  EXPECT_EQ(session.LogSince(mark), "* No analysis made\r\n");
  EXPECT_FALSE(s.TransientWindow->frame.isOpen);
  EXPECT_FALSE(p.stages.Has(Stage::Transient));
}

TEST_F(TransientSession, PlotOpensTheWindowAndStoresTheRun) {
  Analyse();
  EXPECT_TRUE(OpenWindow(session.ui(), *s.TransientForm));
  const std::size_t mark = session.LogText().size();
  Plot();
  EXPECT_EQ(session.LogSince(mark), "");
  EXPECT_FALSE(s.TransientForm->frame.isOpen);
  EXPECT_EQ(session.ui().topWindow, s.TransientWindow);
  EXPECT_TRUE(p.stages.Has(Stage::Transient));
  ASSERT_EQ(p.transient.lastStored, 157);  // 79 steps of two points
  for (int k = 0; k < 79; ++k) {
    EXPECT_NEAR(p.curves.TimePoints[2 * k], 0.5 * k, 1e-12);
    EXPECT_NEAR(p.curves.OutputCurve[2 * k], -0.25 * ((k + 1) / 2), 1e-12) << k;
  }
  EXPECT_GT(AreaPixels(p.PlotColours[1]), 0);

  // Plot again with the window open: raised and run again with the new amplitude.
  s.amplitude->edit.realValue = 2;
  EXPECT_TRUE(OpenWindow(session.ui(), *s.MessagesWindow));
  Plot();
  EXPECT_EQ(session.ui().topWindow, s.TransientWindow);
  EXPECT_NEAR(p.curves.OutputCurve[2 * 78], -0.5 * 39, 1e-12);
}

TEST_F(TransientSession, CorrectedLimitsAreWrittenBackIntoTheForm) {
  Analyse();
  s.phaseSteps->edit.intValue = 500;
  s.firstPhaseStep->edit.intValue = -5;  // as program code may write it
  Plot();
  EXPECT_EQ(s.phaseSteps->edit.intValue, 299);
  EXPECT_EQ(s.firstPhaseStep->edit.intValue, 0);
  EXPECT_EQ(p.transient.lastStored, 597);
}

TEST_F(TransientSession, RefusalsDrawNothingAndKeepTheSessionAndTheReport) {
  Analyse();
  ASSERT_TRUE(CreateReport(p.report, "transient_report.olk", ""));
  const std::string signal = work.Write("signal.dat", "0 0\n2 1\n4 0,5\n");
  struct Case {
    std::function<void()> set;
    std::string message;
  };
  const Case cases[] = {
      {[&] {
         s.input->list.selection = static_cast<int>(TransientInput::Noise);
         s.samplingMode->list.selection = static_cast<int>(SamplingMode::None);
       },
       "* Transients with noise input and no sampling cannot be plotted"},
      {[&] { s.samplingFrequency->edit.realValue = 0; },
       "* Transients need a sampling frequency above 0"},
      {[&] {
         s.input->list.selection = static_cast<int>(TransientInput::File);
         s.inputFile->edit.text = signal;
       },
       "* " + signal + " line 3: two numbers expected"},
      {[&] { s.minimumVoltage->edit.realValue = s.maximumVoltage->edit.realValue = 1; },
       "* Minimum and maximum voltage are equal"},
  };
  for (const Case& c : cases) {
    Plot();
    ASSERT_TRUE(p.stages.Has(Stage::Transient));
    c.set();
    const std::size_t mark = session.LogText().size();
    Plot();
    EXPECT_EQ(session.LogSince(mark), c.message + "\r\n");
    EXPECT_FALSE(p.stages.Has(Stage::Transient));
    EXPECT_TRUE(s.TransientWindow->frame.isOpen);
    // The area is bare: nothing but its paper.
    EXPECT_EQ(AreaPixels(p.PlotColours[1]), 0) << c.message;
    EXPECT_TRUE(p.report.reportFileOpen);
    EXPECT_TRUE(p.report.file.IsOpen());
    // Back to the defaults for the next case.
    s.input->list.selection = 1;
    s.samplingMode->list.selection = 1;
    s.samplingFrequency->edit.realValue = 1;
    s.minimumVoltage->edit.realValue = -1;
    s.maximumVoltage->edit.realValue = 3;
  }
  // The file read before the bad line: a run that stays below t = 2 is made.
  s.input->list.selection = static_cast<int>(TransientInput::File);
  s.inputFile->edit.text = signal;
  s.phaseSteps->edit.intValue = 4;
  Plot();
  EXPECT_TRUE(p.stages.Has(Stage::Transient));
  EXPECT_NEAR(p.curves.InputCurve[6], 0.75, 1e-12);  // t = 1.5
}

TEST_F(TransientSession, SavedReferencesAreDrawnUnderTheCurve) {
  Analyse();
  TransientReference r;
  r.lastIndex = 1;
  r.time[0] = 0;
  r.time[1] = 39.5;
  r.output[0] = r.output[1] = 2;
  p.references.transient.push_back(r);
  Plot();
  EXPECT_GT(AreaPixels(p.PlotColours[6]), 200);
  EXPECT_EQ(AreaPixels(p.PlotColours[5]), 0);
}

TEST_F(TransientSession, KeysMoveTheTimeWindowAndTheVoltageRange) {
  Analyse();
  Plot();
  Event('>');
  EXPECT_EQ(s.firstPhaseStep->edit.intValue, 19);  // 79 div 4
  EXPECT_TRUE(p.stages.Has(Stage::Transient));    // the redraw ran again
  EXPECT_NEAR(p.curves.TimePoints[0], 9.5, 1e-12);
  Event('r');
  EXPECT_EQ(s.phaseSteps->edit.intValue, 158);
  EXPECT_EQ(p.transient.lastStored, 315);
  ExtendedKey(ScanUp);
  EXPECT_EQ(s.minimumVoltage->edit.realValue, 0);
  EXPECT_EQ(s.maximumVoltage->edit.realValue, 4);
  const bool grid = p.plotGrid;
  Event('G');
  EXPECT_EQ(p.plotGrid, !grid);
  // Nothing happens while the stored run is stale.
  p.stages.Set(Stage::Transient, false);
  Event('<');
  EXPECT_EQ(s.firstPhaseStep->edit.intValue, 19);
}

TEST_F(TransientSession, KeysKeepARangeThePlotCannotDraw) {
  Analyse();
  Plot();
  // "+" halves the range until its ends meet as 8-byte reals; the last halving is not
  // taken and the plot stays drawn.
  for (int n = 0; n < 80; ++n) Event('+');
  EXPECT_NE(static_cast<double>(s.minimumVoltage->edit.realValue),
            static_cast<double>(s.maximumVoltage->edit.realValue));
  EXPECT_TRUE(p.stages.Has(Stage::Transient));
  EXPECT_GT(AreaPixels(p.PlotColours[1]), 0);
  // "-" doubles it until the top would pass the 8-byte range: no overflow ends the run.
  s.minimumVoltage->edit.realValue = -1;
  s.maximumVoltage->edit.realValue = 3;
  for (int n = 0; n < 1100; ++n) Event('-');
  EXPECT_TRUE(std::isfinite(static_cast<double>(s.maximumVoltage->edit.realValue)));
  EXPECT_GT(s.maximumVoltage->edit.realValue, 1e307);
  EXPECT_TRUE(p.stages.Has(Stage::Transient));
  EXPECT_GT(AreaPixels(p.PlotColours[1]), 0);
}

TEST_F(TransientSession, CursorFollowsArrowsAndTheMiddleButton) {
  Analyse();
  Plot();
  ExtendedKey(ScanRight);
  ExtendedKey(ScanRight);
  EXPECT_EQ(p.transient.view.cursorIndex, 2);
  const int column = p.transient.view.cursorColumn;
  // W = 307: 79 steps of 0.5 s over columns 40..307.
  EXPECT_EQ(column, Round(p.transient.view.ax * 0.5 + 40));
  // A press of the middle button at column 100: t = 60/267·39.5, point Round(2·t/0.5).
  Event(kMiddlePress, kMiddleButton, 100);
  EXPECT_EQ(p.transient.view.cursorIndex, Round((100 - 40) / p.transient.view.ax * 2 * 2));
  // A left press is not the cursor's.
  const int before = p.transient.view.cursorIndex;
  Event(kLeftPress, kLeftButton, 200);
  EXPECT_EQ(p.transient.view.cursorIndex, before);
}

}  // namespace
}  // namespace zolk::test
