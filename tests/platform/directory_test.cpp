// Directory search with DOS-like patterns, on a temporary directory, and path splitting.
#include <gtest/gtest.h>
#include "test_paths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/directory.h"

namespace zolk {
namespace {

namespace fs = std::filesystem;

// Checks wildcard searches against real directory entries, and the cutting of a path into three
// parts. For each TEST_F, googletest builds a fresh fixture: SetUp fills a directory, Find
// searches it and TearDown deletes it. The SplitPath cases are a plain table and use no fixture.
class TempDir : public ::testing::Test {
protected:
  void SetUp() override {
    root = fs::path(zolk::test::TempPath("zolk_directory_test"));
    // Leftovers of an interrupted run would turn up in the exact lists expected below.
    fs::remove_all(root);
    fs::create_directories(root / "nets.net");  // a directory that matches *.net
    for (const char* name : {"a.net", "bb.net", "c.NET", "notes.txt", "README", "x.net.bak", "filter1.net"})
      std::ofstream(root / name) << "x";
  }
  void TearDown() override { fs::remove_all(root); }
  std::vector<std::string> Find(const std::string& pattern) {
    std::vector<std::string> found = FindEntries(root.string() + "/" + pattern);
    // Sorted by character code, so capitals come first: README stands before a.net in the expected
    // lists.
    std::sort(found.begin(), found.end());
    return found;
  }
  fs::path root;
};

// Case counts, so *.net skips c.NET, and a pattern must cover the whole name, so it skips
// x.net.bak too. As in DOS, *.* and README.* still match README, which has no dot.
TEST_F(TempDir, FindEntriesMatchesNamePatterns) {
  using V = std::vector<std::string>;
  struct Case {
    const char* pattern;
    V expected;
  } cases[] = {
      {"*.net", {"a.net", "bb.net", "filter1.net", "nets.net"}},
      {"?.net", {"a.net"}},
      {"??.net", {"bb.net"}},
      {"*.NET", {"c.NET"}},
      {"filter?.*", {"filter1.net"}},
      {"*.*", {"README", "a.net", "bb.net", "c.NET", "filter1.net", "nets.net", "notes.txt", "x.net.bak"}},
      {"*", {"README", "a.net", "bb.net", "c.NET", "filter1.net", "nets.net", "notes.txt", "x.net.bak"}},
      {"README.*", {"README"}},
      {"*.bak", {"x.net.bak"}},
      {"nothing*", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.pattern), c.expected) << c.pattern;
}

TEST_F(TempDir, FindEntriesOfAMissingDirectoryIsEmpty) {
  EXPECT_TRUE(FindEntries((root / "missing" / "*.net").string()).empty());
}

// Only the last dot after the last slash starts the extension: c.d.e gives c.d and .e, while
// /tmp/a.b/c has none.
TEST(SplitPath, SplitsDirectoryNameAndExtension) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {"*.net", "", "*", ".net"},
      {"examples/lowpass.net", "examples/", "lowpass", ".net"},
      {"/tmp/a.b/c", "/tmp/a.b/", "c", ""},
      {"/tmp/a.b/c.d.e", "/tmp/a.b/", "c.d", ".e"},
      {"dir/", "dir/", "", ""},
      {"plain", "", "plain", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    std::string dir, name, ext;
    SplitPath(c.path, dir, name, ext);
    EXPECT_EQ(dir, c.dir) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(ext, c.ext) << c.path;
    // The slash stays with the directory and the dot with the extension, so joining the parts
    // restores the path.
    EXPECT_EQ(dir + name + ext, c.path);
  }
}

}  // namespace
}  // namespace zolk
