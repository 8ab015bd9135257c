// The one way files are created: bytes reach the target's name only when committed, a
// failed piece is taken back, outputs that would block are refused at once, and a
// terminating signal removes the temporary file and leaves the older file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "test_paths.h"

namespace zolk {
namespace {

namespace fs = std::filesystem;


TEST(OutputFile, BytesTakeTheNameOnlyWhenCommitted) {
  const fs::path dir = test::TempDirectory("output_file");
  const std::string target = (dir / "r.olk").string();
  std::ofstream(target, std::ios::binary) << "older";
  std::string reason;
  {
    OutputFile file;
    ASSERT_TRUE(file.Open(target, reason)) << reason;
    ASSERT_TRUE(file.Write("head|", 5, reason));
    EXPECT_EQ(test::FileText(target), "older") << "nothing committed yet";
    ASSERT_TRUE(file.Commit(reason)) << reason;
    EXPECT_EQ(test::FileText(target), "head|");
    ASSERT_TRUE(file.Write("block", 5, reason));
    // Not committed: closing takes the block back.
  }
  EXPECT_EQ(test::FileText(target), "head|");
  EXPECT_EQ(test::DirectoryNames(dir), std::vector<std::string>{"r.olk"});

  // Never committed: the older file stays, and no temporary file is left.
  {
    OutputFile file;
    ASSERT_TRUE(file.Open(target, reason));
    ASSERT_TRUE(file.Write("new", 3, reason));
  }
  EXPECT_EQ(test::FileText(target), "head|");
  EXPECT_EQ(test::DirectoryNames(dir), std::vector<std::string>{"r.olk"});
}

TEST(OutputFile, OutputsThatWouldBlockAreRefusedAndDevicesWritten) {
  const fs::path dir = test::TempDirectory("output_refusals");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_directories(dir / "folder");
  struct Case {
    std::string path;
    bool opens;
    const char* reason;
  } cases[] = {
      {(dir / "pipe").string(), false, "Not a regular file"},
      {(dir / "folder").string(), false, "Is a directory"},
      {"", false, "No such file or directory"},
      {"/dev/null", true, ""},
  };
  for (const Case& c : cases) {
    std::string reason;
    OutputFile file;
    EXPECT_EQ(file.Open(c.path, reason), c.opens) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
    const int fd = OpenForAppend(c.path, reason);
    EXPECT_EQ(fd >= 0, c.opens) << c.path;
    if (fd >= 0) ::close(fd);
  }
  // A full device fails the write, as a full disk would.
  std::string reason;
  OutputFile full;
  ASSERT_TRUE(full.Open("/dev/full", reason));
  EXPECT_FALSE(full.Write("x", 1, reason));
  EXPECT_EQ(reason, "No space left on device");
}

// In a child process: a file half written when SIGTERM or SIGINT arrives. The child ends
// by the signal, its temporary file is gone and the older file keeps its bytes.
TEST(OutputFile, ASignalRemovesTheTemporaryFile) {
  for (int signal : {SIGTERM, SIGINT}) {
    const fs::path dir = test::TempDirectory("output_signal");
    const std::string target = (dir / "r.olk").string();
    std::ofstream(target, std::ios::binary) << "older";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      InstallOutputSignalHandlers();
      OutputFile file;
      std::string reason;
      if (!file.Open(target, reason) || !file.Write("half", 4, reason)) ::_exit(1);
      std::raise(signal);
      ::_exit(2);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(test::FileText(target), "older");
    EXPECT_EQ(test::DirectoryNames(dir), std::vector<std::string>{"r.olk"});
  }
}

// With SIGXFSZ ignored, a file-size limit is a failed write like a full disk, and the
// piece that did not fit is taken back.
TEST(OutputFile, AFileSizeLimitIsAFailedWrite) {
  const fs::path dir = test::TempDirectory("output_limit");
  const std::string target = (dir / "big.png").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstallOutputSignalHandlers();
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    OutputFile file;
    std::string reason;
    const std::string head(60, 'h'), tail(60, 't');
    if (!file.Open(target, reason) || !file.Write(head.data(), head.size(), reason)) ::_exit(1);
    if (!file.Commit(reason)) ::_exit(2);
    if (file.Write(tail.data(), tail.size(), reason) || reason != "File too large") ::_exit(3);
    ::_exit(file.Close(reason) ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(test::FileText(target), std::string(60, 'h'));
}

}  // namespace
}  // namespace zolk
