// A scripted session that draws both plots of the damped switched-capacitor integrator
// and picks points on them: exit code 0, no refusal in the transcript, the screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "run_zolk.h"

namespace zolk::e2e {
namespace {

TEST(PlotsE2e, FrequencyResponseAndPoleZeroPlot) {
  const std::filesystem::path dir = FreshOutputDir("plots");
  std::filesystem::copy_file(SourcePath("examples/sc_lowpass.net"), dir / "sc_lowpass.net");
  const std::string log = (dir / "plots.log").string();
  RunResult r = RunZolk({"--video", "headless", "--script",
                         SourcePath("tests/e2e/scripts/plots_session.txt"), "--log", log},
                        dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string transcript = ReadFile(log);
  // The numerator the plots show, its roots, and not one refusal.
  EXPECT_NE(transcript.find("Computing roots of N(4)\r\n"), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("\r\n* "), std::string::npos) << transcript;
  EXPECT_NE(transcript.rfind("Reading file sc_lowpass.net", 0), std::string::npos);
  for (const char* png : {"plots_frequency.png", "plots_poles_zeros.png"}) {
    int width = 0, height = 0;
    EXPECT_TRUE(PngSize((dir / png).string(), width, height)) << png;
    EXPECT_EQ(width, 640) << png;
    EXPECT_EQ(height, 480) << png;
  }
}

// The SC integrator swept from f = 0, where its pole z = 1 lies on the unit circle: the
// batch report's first row says the gain is unbounded (no longer −220 dB) and the next
// rows follow the integrator's falling gain; the run ends normally.
TEST(PlotsE2e, APoleOnTheUnitCircleIsReportedUnbounded) {
  const std::filesystem::path dir = FreshOutputDir("plots_unbounded");
  std::filesystem::copy_file(SourcePath("examples/sc_integrator.net"), dir / "integrator.net");
  std::ofstream(dir / "integrator.bat")
      << "integrator from 0 Hz\n2\n4\n4\n1000\n1\n0 500\n-30 30\n-0.001 0.005\n2\n2\n100\n"
         "2\n0.01\n-6 1\n0 40 3\n1\n1\nsignal.dat\n1 0.1 0\n1\n2\n";
  RunResult r = RunZolk({"--video", "headless", "integrator.bat"}, dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string report = ReadFile((dir / "integrator.olk").string());
  const std::size_t header = report.find("Delay (s)\r\n\r\n");
  ASSERT_NE(header, std::string::npos) << report;
  std::istringstream rows(report.substr(header + 13));
  std::string row;
  std::vector<std::vector<std::string>> table;
  while (std::getline(rows, row) && table.size() < 3) table.push_back(Tokens(row));
  ASSERT_EQ(table.size(), 3u);
  ASSERT_EQ(table[0].size(), 4u) << "columns fused";
  EXPECT_EQ(table[0][1], "unbounded");
  double g1 = 0, g2 = 0;
  ASSERT_TRUE(Number(table[1][1], g1));
  ASSERT_TRUE(Number(table[2][1], g2));
  EXPECT_GT(g1, g2);  // 1/|e^(jθ) − 1| falls with the frequency
  EXPECT_GT(g2, 0);
}

}  // namespace
}  // namespace zolk::e2e
