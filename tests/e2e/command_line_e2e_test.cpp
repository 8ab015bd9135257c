// The zolk binary's command line: --help and --version, refused options, the graphics
// start failure with its exit report, and the silent normal end.
#include <gtest/gtest.h>

#include "run_zolk.h"
#include "test_paths.h"

namespace zolk::e2e {
namespace {

TEST(CommandLineE2e, HelpAndVersionExitAtOnce) {
  RunResult help = RunZolk({"--help"}, test::TempDirectory().string());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: zolk"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--screenshot"), std::string::npos);

  RunResult version = RunZolk({"--version"}, test::TempDirectory().string());
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "ZOLK 1.7\n");
}

TEST(CommandLineE2e, BadOptionsAreRefusedWithCodeTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--colour"},
      {"--video", "headless", "--log"},
      {"--video", "vga"},
      {"--video", "headless", "--script", "/nonexistent/zolk/script.txt"},
  };
  for (const auto& args : cases) {
    RunResult r = RunZolk(args, test::TempDirectory().string());
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_FALSE(r.err.empty()) << args[0];
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST(CommandLineE2e, UnknownDriverEndsWithTheExitReport) {
  RunResult r =
      RunZolk({"--video", "headless", "x.net", "42", "0"}, test::TempDirectory().string());
  EXPECT_EQ(r.exitCode, 1);
  // The library's own message comes first, then the report: empty line, message, empty.
  const std::string report = "\nGraphics driver not found\n\n";
  ASSERT_GE(r.out.size(), report.size()) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - report.size()), report) << r.out;
  EXPECT_GT(r.out.size(), report.size() + 1) << "the library's message is missing";
}

TEST(CommandLineE2e, ANormalEndPrintsNothing) {
  // Headless without a script: the input has ended at once, as after "quit".
  RunResult r = RunZolk({"--video", "headless"}, test::TempDirectory().string());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace zolk::e2e
