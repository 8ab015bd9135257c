// Input files: only regular files open, and a FIFO, a device or a directory is refused at
// once, without waiting for a writer and without reading endless bytes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <vector>
#include <cerrno>

#include "common/input_file.h"
#include "test_paths.h"

namespace zolk {
namespace {

namespace fs = std::filesystem;

// Opens path on another thread; a FIFO's writer end is opened to release an open that
// blocks, so a fault shows as a failed test instead of a hang.
bool OpenWithinSeconds(InputFile& file, const std::string& path, bool& opened) {
  auto done = std::async(std::launch::async, [&] { return file.Open(path); });
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
    opened = done.get();
    return true;
  }
  const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
  opened = done.get();
  if (writer >= 0) ::close(writer);
  return false;
}

TEST(InputFile, OnlyRegularFilesOpen) {
  const fs::path dir = test::TempPath("input_file");
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "netlist.net", std::ios::binary) << "2\nR1 1 2 100\n";
  std::ofstream(dir / "empty.txt", std::ios::binary).flush();
  fs::create_symlink("netlist.net", dir / "link.net");
  fs::create_symlink("/dev/zero", dir / "zero.net");
  ASSERT_EQ(::mkfifo((dir / "fifo.net").c_str(), 0600), 0);

  struct Case {
    std::string path;
    bool opens;
    std::string contentsOrReason;
  } cases[] = {
      {(dir / "netlist.net").string(), true, "2\nR1 1 2 100\n"},
      {(dir / "link.net").string(), true, "2\nR1 1 2 100\n"},
      {(dir / "empty.txt").string(), true, ""},
      {(dir / "missing.net").string(), false, "No such file or directory"},
      {(dir / "folder").string(), false, "Is a directory"},
      {(dir / "fifo.net").string(), false, "Not a regular file"},
      {(dir / "zero.net").string(), false, "Not a regular file"},
      {"/dev/null", false, "Not a regular file"},
  };
  for (const Case& c : cases) {
    InputFile file;
    bool opened = false;
    ASSERT_TRUE(OpenWithinSeconds(file, c.path, opened)) << c.path << ": the open blocked";
    EXPECT_EQ(opened, c.opens) << c.path;
    EXPECT_EQ(file.IsOpen(), c.opens) << c.path;
    if (c.opens) {
      std::ostringstream text;
      text << file.Stream().rdbuf();
      EXPECT_EQ(text.str(), c.contentsOrReason) << c.path;
      EXPECT_EQ(file.Size(), c.contentsOrReason.size()) << c.path;
      EXPECT_FALSE(file.ReadFailed());
    } else {
      EXPECT_EQ(file.Reason(), c.contentsOrReason) << c.path;
    }
  }
}

// A file that is there but cannot be opened for want of descriptors is not "missing": the
// user must not be told the file is not found.
TEST(InputFile, RunningOutOfDescriptorsIsNoMissingFile) {
  const fs::path path = test::TempPath("input_file_descriptors.txt");
  std::ofstream(path, std::ios::binary) << "text";
  InputFile missing;
  EXPECT_FALSE(missing.Open((path.string() + ".none")));
  EXPECT_TRUE(missing.Missing());

  std::vector<int> taken;
  for (int fd = ::dup(0); fd >= 0; fd = ::dup(0)) taken.push_back(fd);
  ASSERT_EQ(errno, EMFILE);
  InputFile file;
  const bool opened = file.Open(path.string());
  for (int fd : taken) ::close(fd);
  EXPECT_FALSE(opened);
  EXPECT_FALSE(file.Missing());
  EXPECT_EQ(file.Reason(), "Too many open files");
}

TEST(InputFile, ReadInputFileKeepsToItsBound) {
  const fs::path dir = test::TempPath("input_bound");
  fs::create_directories(dir);
  // Longer than the stream's buffer, so that the text comes in several reads.
  std::string big(200000, 'a');
  for (std::size_t i = 0; i < big.size(); i += 97) big[i] = '\n';
  std::ofstream(dir / "big.txt", std::ios::binary) << big;

  std::string text, reason;
  ASSERT_TRUE(ReadInputFile((dir / "big.txt").string(), big.size(), text, reason)) << reason;
  EXPECT_EQ(text, big);
  EXPECT_FALSE(ReadInputFile((dir / "big.txt").string(), big.size() - 1, text, reason));
  EXPECT_EQ(reason, "Larger than 199999 bytes");
  EXPECT_TRUE(text.empty());
  // A file the system fills as it is read says it has no bytes at all.
  ASSERT_TRUE(ReadInputFile("/proc/self/status", 1 << 20, text, reason)) << reason;
  EXPECT_EQ(text.rfind("Name:", 0), 0u) << text;
  EXPECT_FALSE(ReadInputFile("/dev/zero", 1000, text, reason));
  EXPECT_EQ(reason, "Not a regular file");
  EXPECT_FALSE(ReadInputFile((dir / "none.txt").string(), 1000, text, reason));
  EXPECT_EQ(reason, "No such file or directory");
}

}  // namespace
}  // namespace zolk
