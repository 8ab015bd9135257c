// A batch run stopped by SIGTERM or SIGINT at any moment: the older report is there whole
// or the complete new one, no temporary file is left beside them, and the run ends by the
// signal (or, when it came too late, with 0).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "run_zolk.h"
#include "test_paths.h"
#include "test_seed.h"

namespace zolk::e2e {
namespace {

namespace fs = std::filesystem;

const char* const kOlder = "an older report\r\n";

std::string AfterFirstLine(const std::string& text) {
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? "" : text.substr(end + 1);
}

// Starts zolk headless on f.bat in dir, sends `signal` after `delay` microseconds and
// returns the wait status.
int RunAndSignal(const fs::path& dir, int signal, long delay) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(ZOLK_BINARY, ZOLK_BINARY, "--video", "headless", "f.bat", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const timespec pause{0, delay * 1000};
  ::nanosleep(&pause, nullptr);
  ::kill(child, signal);
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST(SignalE2e, AStoppedBatchRunLeavesTheOldReportOrTheWholeNewOne) {
  const fs::path dir = FreshOutputDir("signal_batch");
  fs::copy_file(SourcePath("examples/sc_lowpass.net"), dir / "f.net");
  fs::copy_file(SourcePath("examples/sc_lowpass.sgr"), dir / "f.sgr");
  fs::copy_file(SourcePath("examples/sc_lowpass.bat"), dir / "f.bat");
  // A whole report, but for its first line: the header's date and time (whose width
  // changes with the clock, 9:59:59 to 10:0:0).
  const RunResult whole = RunZolk({"--video", "headless", "f.bat"}, dir.string());
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  const std::string wholeBody = AfterFirstLine(ReadFile((dir / "f.olk").string()));
  ASSERT_FALSE(wholeBody.empty());

  const unsigned seed = test::TestSeed(19);
  std::srand(seed);
  int stopped = 0;
  for (int run = 0; run < 24; ++run) {
    std::ofstream(dir / "f.olk", std::ios::binary) << kOlder;
    fs::remove(dir / "f.png");
    const int signal = run % 2 == 0 ? SIGTERM : SIGINT;
    const long delay = std::rand() % 60000;  // within the run's first 60 ms
    const int status = RunAndSignal(dir, signal, delay);
    const std::string what = "random seed " + std::to_string(seed) + ", run " +
                             std::to_string(run) + ", delay " + std::to_string(delay) + " us";
    if (WIFSIGNALED(status)) {
      ++stopped;
      EXPECT_EQ(WTERMSIG(status), signal) << what;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": " << status;
    }
    const std::string report = ReadFile((dir / "f.olk").string());
    EXPECT_TRUE(report == kOlder || AfterFirstLine(report) == wholeBody)
        << what << ": " << report.size() << " bytes";
    for (const std::string& name : test::DirectoryNames(dir))
      EXPECT_NE(fs::path(name).extension(), ".tmp") << what << ": " << name << " left behind";
  }
  EXPECT_GT(stopped, 0) << "no run was stopped: the delays miss the run";
}

}  // namespace
}  // namespace zolk::e2e
