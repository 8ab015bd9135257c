// The two abnormal ends seen from outside: a fatal netlist error (message and prompt
// in the log, the end of the script as the key, exit code 0) and a malformed number
// (the exit report "Invalid numerical format", exit code 106).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_zolk.h"

namespace zolk::e2e {
namespace {

struct Case {
  const char* name;
  const char* netlist;
  int exitCode;
  const char* stdOut;
  const char* logEnd;  // the transcript ends with this
};

TEST(FailureE2e, FatalAndRunTimeErrorsEndInOrder) {
  const Case cases[] = {
      {"unknown_element", "2\nR1 1 2 100\nX1 1 0 5\n", 0, "",
       "R1: 1(a),2(b),100(R)\r\n"
       "\r\n* Error: X1:  Unknown element\r\n\nTouch any key to interrupt...\r\n"},
      {"forbidden_loop", "2\nS1 1 2 1\nS2 2 1 1\n", 0, "",
       "S1: 1(a),2(b),1\r\n"
       "\r\n* Error: S2: 2(a),1(b),1: Forbidden circuit\r\n\nTouch any key to interrupt...\r\n"},
      {"malformed_number", "2\nR1 1 2 1O0\n", 106, "\nInvalid numerical format\n\n",
       "Circuit description:\r\n"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path dir = std::filesystem::path(OutputDir()) / c.name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "case.net", std::ios::binary) << c.netlist;
    const std::string log = (dir / "case.log").string();
    RunResult r = RunZolk({"--video", "headless", "--script",
                           SourcePath("tests/e2e/scripts/read_case.txt"), "--log", log,
                           "--screenshot", (dir / "end.png").string()},
                          dir.string());
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, c.stdOut) << c.name;
    const std::string transcript = ReadFile(log);
    const std::string end = c.logEnd;
    ASSERT_GE(transcript.size(), end.size()) << c.name << ": " << transcript;
    EXPECT_EQ(transcript.substr(transcript.size() - end.size()), end) << c.name;
    // The screen is kept also after a fatal error.
    int width = 0, height = 0;
    EXPECT_TRUE(PngSize((dir / "end.png").string(), width, height)) << c.name;
  }
}

}  // namespace
}  // namespace zolk::e2e
