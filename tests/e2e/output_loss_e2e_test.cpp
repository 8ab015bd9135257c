// Output that cannot be written is never taken for success: a transcript that loses text
// is named once on standard error and ends the run with exit code 3, a screenshot or
// snapshot that is not written leaves no file (an older one stays) and ends with 4, and a
// standard output nobody reads keeps the exit code of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "run_zolk.h"
#include "test_paths.h"

namespace zolk::e2e {
namespace {

namespace fs = std::filesystem;


std::vector<std::string> SessionArgs(const std::string& script) {
  return {"--video", "headless", "--script", SourcePath("tests/e2e/scripts/" + script)};
}

TEST(OutputLossE2e, AFullDiskForTheTranscriptIsSaidOnceAndTheSessionGoesOn) {
  struct Case {
    const char* name;
    const char* netlist;
    int exitCode;
    const char* fatal;  // the fatal error's line on standard error, after the log's
  } cases[] = {
      {"log_full_read", "2\nR1 1 2 100\nR2 2 0 100\n", 3, ""},
      // The fatal error's own code comes first: it says more than the lost transcript.
      {"log_full_fatal", "2\nR1 1 2 100\nX1 1 0 5\n", 5, "zolk: X1:  Unknown element\n"},
  };
  for (const Case& c : cases) {
    const fs::path dir = FreshOutputDir(c.name);
    std::ofstream(dir / "case.net", std::ios::binary) << c.netlist;
    std::vector<std::string> args = SessionArgs("read_case.txt");
    args.insert(args.end(), {"--log", "/dev/full", "--screenshot", (dir / "end.png").string()});
    const RunResult r = RunZolk(args, dir.string());
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(r.err, "zolk: cannot write the log file /dev/full: No space left on device\n" +
                         std::string(c.fatal))
        << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    // The screenshot is taken at the end of the session, so the session got there.
    int width = 0, height = 0;
    EXPECT_TRUE(PngSize((dir / "end.png").string(), width, height)) << c.name;
  }
}

TEST(OutputLossE2e, ATranscriptCutByTheDiskEndsWithCodeThree) {
  const fs::path dir = FreshOutputDir("log_cut");
  fs::copy_file(SourcePath("examples/sc_integrator.net"), dir / "sc_integrator.net");
  std::vector<std::string> args = SessionArgs("sc_integrator_session.txt");
  args.insert(args.end(), {"--log", (dir / "whole.log").string()});
  const RunResult whole = RunZolk(args, dir.string());
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  const std::string complete = ReadFile((dir / "whole.log").string());
  ASSERT_GT(complete.size(), 1000u);

  args.back() = (dir / "cut.log").string();
  RunConditions limit;
  limit.fileSizeLimit = 600;
  const RunResult cut = RunZolkUnder(limit, args, dir.string());
  // The session's snapshot does not fit either; the lost transcript gives the code.
  EXPECT_EQ(cut.exitCode, 3);
  EXPECT_EQ(cut.err, "zolk: cannot write the log file " + args.back() +
                         ": File too large\n"
                         "zolk: script line 22: cannot write sc_integrator_numerators.png: "
                         "File too large\n");
  // Everything up to the limit is there, and the text after it was not patched in later.
  EXPECT_EQ(ReadFile(args.back()), complete.substr(0, 600));
}

TEST(OutputLossE2e, AScreenImageNotWrittenLeavesNoFileAndEndsWithCodeFour) {
  const fs::path dir = FreshOutputDir("shot_fail");
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "old.png", std::ios::binary) << "an older screenshot";
  struct Case {
    std::string screenshot;
    long long fileSizeLimit;
    std::string reason;
  } cases[] = {
      {(dir / "missing" / "end.png").string(), -1, "No such file or directory"},
      {(dir / "folder").string(), -1, "Is a directory"},
      {"/dev/full", -1, "No space left on device"},
      {(dir / "old.png").string(), 1000, "File too large"},
  };
  for (const Case& c : cases) {
    RunConditions conditions;
    conditions.fileSizeLimit = c.fileSizeLimit;
    const RunResult r =
        RunZolkUnder(conditions, {"--video", "headless", "--screenshot", c.screenshot}, dir.string());
    EXPECT_EQ(r.exitCode, 4) << c.screenshot;
    EXPECT_EQ(r.err, "zolk: cannot write the screenshot " + c.screenshot + ": " + c.reason + "\n");
  }
  EXPECT_EQ(ReadFile((dir / "old.png").string()), "an older screenshot");
  EXPECT_EQ(test::DirectoryNames(dir), (std::vector<std::string>{"folder", "old.png"}));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));

  // The same writer serves the script's snapshot action; a good screenshot replaces the
  // older file whole.
  std::ofstream(dir / "snap.txt") << "snapshot " << (dir / "missing" / "snap.png").string() << "\n";
  const RunResult snap = RunZolk({"--video", "headless", "--script", (dir / "snap.txt").string(),
                                  "--screenshot", (dir / "old.png").string()},
                                 dir.string());
  EXPECT_EQ(snap.exitCode, 4);
  EXPECT_EQ(snap.err, "zolk: script line 1: cannot write " + (dir / "missing" / "snap.png").string() +
                          ": No such file or directory\n");
  int width = 0, height = 0;
  EXPECT_TRUE(PngSize((dir / "old.png").string(), width, height));
  EXPECT_EQ(test::DirectoryNames(dir), (std::vector<std::string>{"folder", "old.png", "snap.txt"}));
}

TEST(OutputLossE2e, AClosedStandardOutputKeepsTheExitCode) {
  const fs::path dir = FreshOutputDir("closed_stdout");
  std::ofstream(dir / "case.net", std::ios::binary) << "2\nR1 1 2 1O0\n";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* err;
  } cases[] = {
      {SessionArgs("read_case.txt"), 106,
       "zolk: Invalid numerical format: case.net line 2: \"1O0\"\n"},
      {{"--video", "headless", "x.net", "42", "0"}, 1, "zolk: Graphics driver not found\n"},
      // The text is all --help does: lost, it is a failure.
      {{"--help"}, 3, "zolk: cannot write to standard output\n"},
  };
  for (const Case& c : cases) {
    RunConditions closed;
    closed.stdoutClosedPipe = true;
    const RunResult r = RunZolkUnder(closed, c.args, dir.string());
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
    EXPECT_EQ(r.err, c.err) << c.args.back();
  }
}

}  // namespace
}  // namespace zolk::e2e
