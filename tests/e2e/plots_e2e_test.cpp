// A scripted session that draws both plots of the damped switched-capacitor integrator
// and picks points on them: exit code 0, no refusal in the transcript, the screenshots.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace zolk::e2e
