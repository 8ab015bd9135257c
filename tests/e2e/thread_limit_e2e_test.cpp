// The program when worker threads cannot be started: the analysis runs on fewer
// threads, down to the main thread alone, and the session reads exactly as always.
// ZOLK_TEST_THREAD_LIMIT is the analysis' test hook: starts beyond it are refused as
// a process limit would refuse them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "run_zolk.h"

namespace zolk::e2e {
namespace {

TEST(ThreadLimitE2e, SessionWithoutWorkerThreads) {
  for (const char* limit : {"0", "1"}) {
    SCOPED_TRACE(std::string("thread limit ") + limit);
    const std::filesystem::path dir = FreshOutputDir(std::string("thread_limit_") + limit);
    std::filesystem::copy_file(SourcePath("examples/sc_integrator.net"), dir / "sc_integrator.net");
    const std::string log = (dir / "sc_integrator.log").string();
    setenv("ZOLK_TEST_THREAD_LIMIT", limit, 1);
    RunResult r = RunZolk({"--video", "headless", "--script",
                           SourcePath("tests/e2e/scripts/sc_integrator_session.txt"), "--log", log},
                          dir.string());
    unsetenv("ZOLK_TEST_THREAD_LIMIT");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(CompareTranscript(ReadFile(log),
                                ReadFile(SourcePath("tests/e2e/golden/sc_integrator_session.log")),
                                1e-12),
              "");
  }
}

}  // namespace
}  // namespace zolk::e2e
