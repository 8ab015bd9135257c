// The noise in the program: the "noise" item of the main menu and its form, the List
// button's lines in the log, key N of the frequency plot with its curve, the report's
// "Output noise" block and batch line 23, on a track-and-hold (kT/C in both phases).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/batch_mode.h"
#include "shell/noise_commands.h"
#include "shell/report_commands.h"
#include "shell_session.h"
#include "test_paths.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

const char* const kHold = "2\nV1 1 0 1\nS1 1 2 1\nC1 2 0 2E-12\n";
constexpr long double kKtOverC = 1.380649e-23L * 300 / 2e-12L;
// Analyze pops up the main menu; a press with Shift held (the middle button) cancels it.
const char* const kCancelMenu = "modifier shift on\npress left\nrelease left\nmodifier shift off\n";

struct NoiseSession : ::testing::Test {
  WorkDirectory work;
  ShellSession session{{}, kCancelMenu};
  Program& p = session.p();
  ScreenObjects& s = session.s();

  void Read(const char* netlist) {
    s.filename->edit.text = work.Write("hold.net", netlist);
    session.Finish(*s.readButton);
    ASSERT_TRUE(p.stages.Has(Stage::Netlist));
    s.outputNode->edit.intValue = 2;
  }
  // The rms the log gives for phase q after `mark`, NaN when it gives none.
  double LoggedRms(std::size_t mark, int q) const {
    const std::string log = session.LogSince(mark);
    const std::string tag = "Output noise at the end of phase " + std::to_string(q) + ": ";
    const std::size_t at = log.find(tag);
    return at == std::string::npos ? NAN : std::stod(log.substr(at + tag.size()));
  }
};

TEST_F(NoiseSession, TheLastMenuItemOpensTheFormAndTheOthersKeepTheirNumbers) {
  EXPECT_EQ(Number(MainMenuItem::Quit), 15);
  EXPECT_EQ(Number(MainMenuItem::Noise), 16);
  session.Choose(MainMenuItem::Noise);
  ASSERT_EQ(p.ui.topWindow, s.NoiseForm);
  EXPECT_EQ(s.NoiseForm->title, "Noise Parameters");
  EXPECT_EQ(s.temperature->edit.realValue, 300);
  EXPECT_EQ(s.switchResistance->edit.realValue, 0.001L);
  EXPECT_EQ(s.mosfetNoiseFactor->edit.realValue, 0.6667L);
}

TEST_F(NoiseSession, ListWritesTheRmsAndTheSharesWithTheFormsValues) {
  std::size_t mark = session.LogText().size();
  session.Finish(*s.noiseListButton);
  EXPECT_EQ(session.LogSince(mark), "* No netlist read\r\n");
  Read(kHold);
  mark = session.LogText().size();
  session.Finish(*s.noiseListButton);
  for (int q : {1, 2}) EXPECT_NEAR(LoggedRms(mark, q) / std::sqrt(kKtOverC), 1, 1e-9) << q;
  EXPECT_NE(session.LogSince(mark).find("\r\nS1: "), std::string::npos) << session.LogSince(mark);
  // The fields are read when the button is pressed.
  s.temperature->edit.realValue = 75;
  mark = session.LogText().size();
  session.Finish(*s.noiseListButton);
  EXPECT_NEAR(LoggedRms(mark, 2) / std::sqrt(kKtOverC / 4), 1, 1e-9);
  s.switchResistance->edit.realValue = 0;
  mark = session.LogText().size();
  session.Finish(*s.noiseListButton);
  EXPECT_EQ(session.LogSince(mark), "* Switch resistance must be positive\r\n");
}

TEST_F(NoiseSession, KeyNDrawsTheDensityAndTheReportAddsItsBlock) {
  Read(kHold);
  session.Finish(*s.analyzeButton);
  ASSERT_TRUE(p.stages.Has(Stage::Analysis));
  s.samplingFrequency->edit.realValue = 1000;
  s.samplingMode->list.selection = static_cast<int>(SamplingMode::Impulse);
  s.minimumFrequency->edit.realValue = 0;
  s.maximumFrequency->edit.realValue = 500;
  s.scale->list.selection = static_cast<int>(FrequencyScale::Linear);
  s.frequencyUnit->list.selection = static_cast<int>(FrequencyUnit::Hertz);
  s.segments->edit.intValue = 10;
  session.Finish(*s.frequencyPlotButton);
  ASSERT_TRUE(p.stages.Has(Stage::FrequencyResponse));
  EXPECT_EQ(p.noiseCurveLast, -1);
  p.ui.event.eventCode = 'n';
  p.ui.event.buttons = 0;
  CallBack(p.ui, s.FrequencyPlotArea->EventCallback, *s.FrequencyPlotArea);
  ASSERT_TRUE(p.frequencyWindow.showNoiseCurve);
  ASSERT_EQ(p.noiseCurveLast, 10);
  // The phase-1 sample d = sqrt(kT/C) is seen again one phase-step later in phase 2:
  // H = d·(1 + u⁻¹); in impulse mode N² = (2/fs)·d²·|1 + u⁻¹|²/4.
  for (int i = 0; i <= 10; ++i) {
    const double x = 2 * M_PI * p.curves.FrequencyPoints[static_cast<std::size_t>(i)] / 1000 / 2;
    const double n2 = 2.0 / 1000 * static_cast<double>(kKtOverC) * (2 + 2 * std::cos(x)) / 4;
    if (i == 10) continue;  // a zero of the density at N·fs/2: −∞ dB
    EXPECT_NEAR(p.noiseCurve[static_cast<std::size_t>(i)], 10 * std::log10(n2), 1e-6) << i;
  }
  // The report of the frequency table now carries the noise block.
  RequestReport(p, FrequencyTable);
  session.Finish(*s.openButton);
  ASSERT_TRUE(p.report.reportFileOpen);
  CloseReport(p);
  std::ifstream in(s.reportFilename->edit.text, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string report = text.str();
  const std::size_t table = report.find("\r\nFrequency response\r\n");
  const std::size_t block = report.find("\r\nOutput noise\r\n");
  ASSERT_NE(table, std::string::npos);
  ASSERT_NE(block, std::string::npos);
  EXPECT_LT(table, block);
  EXPECT_NE(report.find("Output noise at the end of phase 2: "), std::string::npos);
}

// The batch file of the track-and-hold: the frequency response, then the end; line 23
// only when `noiseLine` is not empty.
std::string HoldBatch(const std::string& noiseLine) {
  return "track and hold\n2\n2\n2\n1000\n2\n0 500\n-400 0\n-1 1\n2\n2\n10\n2\n0.01\n"
         "-1 3\n0 79 3\n1\n1\nsignal.dat\n1 0.1 0\n1\n2\n" + noiseLine;
}

TEST(NoiseBatch, LineTwentyThreeAddsTheNoiseBlockAndAFileWithoutItHasNone) {
  for (const std::string& line : {std::string("1\n"), std::string()}) {
    const std::string dir = TempPath("noise_batch.d");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir + "/hold.net") << kHold;
    std::ofstream(dir + "/hold.bat") << HoldBatch(line);
    ShellSession session({dir + "/hold.bat"});
    RunBatchMode(session.p());
    std::ifstream in(dir + "/hold.olk", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_NE(text.str().find("\r\nFrequency response\r\n"), std::string::npos) << line;
    EXPECT_EQ(text.str().find("\r\nOutput noise\r\n") != std::string::npos, !line.empty()) << line;
  }
}

}  // namespace
}  // namespace zolk::test
