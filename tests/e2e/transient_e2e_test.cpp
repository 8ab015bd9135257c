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

// The damped integrator made unstable (C3 = −4/3: pole 1 − C3/C2 = 4/3) over a window
// from phase step 5000: 4/3 per clock period outgrows the 8-byte reals near step 4937
// (2·ln(1.8e308)/ln(4/3)). The batch run stops there with one line, writes its report
// (the table holds what was computed: no row) and the session goes on: G in the
// transient window runs it again.
TEST(TransientE2e, AnUnstableLateWindowStopsAndTheSessionGoesOn) {
  const std::filesystem::path dir = FreshOutputDir("transient_unstable");
  std::string net = ReadFile(SourcePath("examples/sc_lowpass.net"));
  const std::size_t c3 = net.find("C3 5 0 1");
  ASSERT_NE(c3, std::string::npos);
  net.replace(c3, 8, "C3 5 0 -1.3333333333");
  std::ofstream(dir / "unstable.net") << net;
  std::ofstream(dir / "unstable.bat")
      << "unstable\n2\n4\n4\n1000\n1\n1 500\n-25 5\n-0.001 0.005\n1\n2\n100\n2\n0.01\n"
         "-1 3\n5000 79 3\n1\n1\nsignal.dat\n1 0.1 0\n2\n1\n";
  // The middle button raises the transient window (at 320, 240) over the forms.
  std::ofstream(dir / "keys.txt") << "click 480 360 middle\nkey g\n";
  const std::string log = (dir / "unstable.log").string();
  RunResult r = RunZolk({"--video", "headless", "--script", "keys.txt", "--log", log, "unstable.bat"},
                        dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string text = ReadFile(log);
  const std::string halt = "* Transient stopped at phase step 4937: the output overflows\r\n";
  const std::size_t first = text.find(halt);
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find(halt, first + 1), std::string::npos) << "G did not run the transient again";
  EXPECT_NE(text.find("Transient response table written"), std::string::npos);
  const std::string report = ReadFile((dir / "unstable.olk").string());
  const std::string header = "Vo (V)\r\n\r\n";
  ASSERT_NE(report.find(header), std::string::npos) << report;
  EXPECT_EQ(report.substr(report.find(header) + header.size()), "") << "rows of steps never computed";
}

}  // namespace
}  // namespace zolk::e2e
