// A scripted session that opens every window the main menu reaches, writes the
// information lines and quits: exit code 0, its transcript, its screenshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_zolk.h"

namespace zolk::e2e {
namespace {

TEST(WindowTourE2e, OpensEveryWindowAndQuits) {
  // An empty working directory: the directory window lists no names.
  const std::filesystem::path dir = std::filesystem::path(OutputDir()) / "window_tour";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string log = (dir / "window_tour.log").string();
  const std::string shot = (dir / "window_tour_end.png").string();
  RunResult r = RunZolk({"--video", "headless", "--script",
                         SourcePath("tests/e2e/scripts/window_tour.txt"), "--log", log,
                         "--screenshot", shot},
                        dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(CompareTranscript(ReadFile(log), ReadFile(SourcePath("tests/e2e/golden/window_tour.log"))),
            "");
  for (const std::string& png : {shot, (dir / "window_tour_directory.png").string(),
                                (dir / "window_tour_netlist.png").string()}) {
    int width = 0, height = 0;
    EXPECT_TRUE(PngSize(png, width, height)) << png;
    EXPECT_EQ(width, 640) << png;
    EXPECT_EQ(height, 480) << png;
  }
}

}  // namespace
}  // namespace zolk::e2e
