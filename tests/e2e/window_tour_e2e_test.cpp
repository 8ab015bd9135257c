// A scripted session that opens every window the main menu reaches, writes the
// information lines and quits: exit code 0, its transcript, its screenshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_zolk.h"
#include "test_paths.h"

namespace zolk::e2e {
namespace {

TEST(WindowTourE2e, OpensEveryWindowAndQuits) {
  // An empty working directory: the directory window lists no names.
  const std::filesystem::path dir = test::TempDirectory("tour");
  const ScriptedRun run = RunScript(dir, "tests/e2e/scripts/window_tour.txt");
  EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "");
  const std::string golden = test::FileText(test::SourcePath("tests/e2e/golden/window_tour.log"));
  EXPECT_EQ(CompareTranscript(run.log, golden), "");
  for (const std::filesystem::path& png :
       {run.endShot, dir / "window_tour_directory.png", dir / "window_tour_netlist.png"}) {
    int width = 0, height = 0;
    EXPECT_TRUE(PngSize(png.string(), width, height)) << png;
    EXPECT_EQ(width, 640) << png;
    EXPECT_EQ(height, 480) << png;
  }
}

}  // namespace
}  // namespace zolk::e2e
