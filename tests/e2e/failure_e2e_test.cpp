// The two abnormal ends seen from outside, in a headless run nobody watches: a fatal
// netlist error (message and prompt in the log, the message on standard error, exit
// code 5) and a malformed number (the exit report "Invalid numerical format" with the
// file, line and token, exit code 106).
#include <gtest/gtest.h>

#include <filesystem>

#include "run_zolk.h"
#include "test_paths.h"

namespace zolk::e2e {
namespace {

struct Case {
  const char* name;
  const char* netlist;
  int exitCode;
  const char* stdOut;
  const char* stdErr;
  const char* logEnd;  // the transcript ends with this
};

TEST(FailureE2e, FatalAndRunTimeErrorsEndInOrder) {
  const Case cases[] = {
      {"unknown_element", "2\nR1 1 2 100\nX1 1 0 5\n", 5, "", "zolk: X1:  Unknown element\n",
       "R1: 1(a),2(b),100(R)\r\n"
       "\r\n* Error: X1:  Unknown element\r\n\nTouch any key to interrupt...\r\n"},
      {"forbidden_loop", "2\nS1 1 2 1\nS2 2 1 1\n", 5, "",
       "zolk: S2: 2(a),1(b),1: Forbidden circuit\n",
       "S1: 1(a),2(b),1\r\n"
       "\r\n* Error: S2: 2(a),1(b),1: Forbidden circuit\r\n\nTouch any key to interrupt...\r\n"},
      {"malformed_number", "2\nR1 1 2 1O0\n", 106,
       "\nInvalid numerical format: case.net line 2: \"1O0\"\n\n",
       "zolk: Invalid numerical format: case.net line 2: \"1O0\"\n",
       "Circuit description:\r\n"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path dir = test::TempDirectory(c.name);
    test::WriteFileIn(dir, "case.net", c.netlist);
    const ScriptedRun run = RunScript(dir, "tests/e2e/scripts/read_case.txt");
    EXPECT_EQ(run.result.exitCode, c.exitCode) << c.name << ": " << run.result.err;
    EXPECT_EQ(run.result.out, c.stdOut) << c.name;
    EXPECT_EQ(run.result.err, c.stdErr) << c.name;
    const std::string end = c.logEnd;
    ASSERT_GE(run.log.size(), end.size()) << c.name << ": " << run.log;
    EXPECT_EQ(run.log.substr(run.log.size() - end.size()), end) << c.name;
    // The screen is kept also after a fatal error.
    int width = 0, height = 0;
    EXPECT_TRUE(PngSize(run.endShot.string(), width, height)) << c.name;
  }
}

}  // namespace
}  // namespace zolk::e2e
