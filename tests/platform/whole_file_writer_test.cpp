// Output files written whole or not at all: a failed write leaves no temporary file and
// no half file, an older file of the name keeps its bytes, a symbolic link stays a link,
// and a device is written in place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/whole_file_writer.h"
#include "test_paths.h"

namespace zolk {
namespace {

namespace fs = std::filesystem;

// Writes the text, then fails when asked to: the failure comes after bytes reached the file.
FileContentWriter Writer(const std::string& text, bool fail) {
  return [text, fail](int fd, std::string& reason) {
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      reason = std::strerror(errno);
      return false;
    }
    if (fail) reason = "the writer failed";
    return !fail;
  };
}


TEST(WholeFileWriter, AFileAppearsOnlyWhenComplete) {
  const fs::path dir = test::TempDirectory("whole");
  std::string reason;

  // A new file, then a failed rewrite: the first contents stay, nothing else is left.
  ASSERT_TRUE(WriteWholeFile((dir / "a.png").string(), Writer("first", false), reason)) << reason;
  EXPECT_EQ(test::FileText(dir / "a.png"), "first");
  EXPECT_FALSE(WriteWholeFile((dir / "a.png").string(), Writer("second", true), reason));
  EXPECT_EQ(reason, "the writer failed");
  EXPECT_EQ(test::FileText(dir / "a.png"), "first");
  EXPECT_FALSE(WriteWholeFile((dir / "b.png").string(), Writer("never", true), reason));
  EXPECT_EQ(test::DirectoryNames(dir), std::vector<std::string>{"a.png"});

  // A successful rewrite replaces the contents whole.
  ASSERT_TRUE(WriteWholeFile((dir / "a.png").string(), Writer("2nd", false), reason)) << reason;
  EXPECT_EQ(test::FileText(dir / "a.png"), "2nd");

  // Through a symbolic link the link stays and its target gets the bytes.
  fs::create_symlink("a.png", dir / "link.png");
  ASSERT_TRUE(WriteWholeFile((dir / "link.png").string(), Writer("third", false), reason));
  EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
  EXPECT_EQ(test::FileText(dir / "a.png"), "third");
  EXPECT_EQ(test::DirectoryNames(dir), (std::vector<std::string>{"a.png", "link.png"}));
}

TEST(WholeFileWriter, UnwritableTargetsGiveTheSystemsReason) {
  const fs::path dir = test::TempPath("whole_bad");
  fs::create_directories(dir / "sub");
  struct Case {
    std::string path, reason;
  } cases[] = {
      {(dir / "missing" / "x.png").string(), "No such file or directory"},
      {(dir / "sub").string(), "Is a directory"},
      {"/dev/full", "No space left on device"},  // a device is written in place
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(WriteWholeFile(c.path, Writer(std::string(4096, 'x'), false), reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }
  EXPECT_EQ(test::DirectoryNames(dir), std::vector<std::string>{"sub"});
  EXPECT_TRUE(fs::is_empty(dir / "sub"));
  std::string reason;
  EXPECT_TRUE(WriteWholeFile("/dev/null", Writer("gone", false), reason)) << reason;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace zolk
