// A scripted session on examples/sc_integrator.net that plots a transient response,
// moves its cursor, changes the shown steps and then asks for a file input whose third
// line is broken: the run is refused with one line in the log, the session goes on and
// ends with "quit" in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_zolk.h"

namespace zolk::e2e {
namespace {

TEST(TransientE2e, PlotCursorKeysAndARefusedFileInput) {
  const std::filesystem::path dir = FreshOutputDir("transient");
  std::filesystem::copy_file(SourcePath("examples/sc_integrator.net"), dir / "sc_integrator.net");
  std::ofstream(dir / "signal.dat") << "0 0\n10 1\n20 x\n";
  const std::string log = (dir / "transient.log").string();
  const std::string shot = (dir / "transient_end.png").string();
  RunResult r = RunZolk({"--video", "headless", "--script",
                         SourcePath("tests/e2e/scripts/transient_session.txt"), "--log", log,
                         "--screenshot", shot},
                        dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // The only refusal of the session is the broken line; the plots before it wrote nothing.
  std::istringstream lines(ReadFile(log));
  std::vector<std::string> refusals;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("* ", 0) == 0) refusals.push_back(line);
  }
  EXPECT_EQ(refusals, std::vector<std::string>{"* signal.dat line 3: two numbers expected"});
  for (const char* name : {"transient_plot.png", "transient_cursor.png", "transient_steps.png",
                           "transient_end.png"}) {
    int width = 0, height = 0;
    EXPECT_TRUE(PngSize((dir / name).string(), width, height)) << name;
    EXPECT_EQ(width, 640) << name;
  }
}

}  // namespace
}  // namespace zolk::e2e
