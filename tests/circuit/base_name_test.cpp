// The base name of a netlist: the name up to the first '.' of its file-name part, so a
// directory with a '.' (such as "..") keeps the report and selection files next to the
// netlist, and the title is the file-name part alone.
#include <gtest/gtest.h>

#include "netlist_fixture.h"

namespace zolk {
namespace {

TEST(BaseName, CutInTheFileNamePart) {
  const struct {
    const char* name;
    const char* fileName;  // as opened
    const char* baseName;
    const char* title;
  } cases[] = {
      {"filter.net", "filter.net", "filter", "filter"},
      {"a.b.net", "a.b.net", "a", "a"},
      {"../lib/filter.net", "../lib/filter.net", "../lib/filter", "filter"},
      // No extension in the file-name part: ".net" is added although a directory has a '.'.
      {"../lib/filter", "../lib/filter.net", "../lib/filter", "filter"},
      {"./x.d/a.b.net", "./x.d/a.b.net", "./x.d/a", "a"},
      {"/tmp/.hidden", "/tmp/.hidden", "/tmp/", ""},
  };
  for (const auto& c : cases) {
    Circuit circuit;
    StringSink log;
    const NetlistReadResult r = ReadNetlist(c.name, 1, {}, circuit, log);
    EXPECT_EQ(r.fileName, c.fileName) << c.name;
    EXPECT_EQ(r.baseName, c.baseName) << c.name;
    EXPECT_EQ(CircuitTitle(r.baseName), c.title) << c.name;
  }
}

TEST(BaseName, ARelativeNetlistIsReadThroughItsDirectory) {
  WriteTestFile("filter.net", "1\nR1 1 0 1\n");
  // Read from inside the test directory, through its parent, with "." and ".." in the
  // path (relative, so the name fits the 60 characters of the field wherever it lies).
  const std::string sub = TestDirectory().filename().string();
  const std::string name = "../" + sub + "/./filter";
  const ReadOutcome read = ReadFile(name, 1);
  EXPECT_TRUE(read.result.opened) << read.log;
  EXPECT_EQ(read.result.baseName, name);
}

}  // namespace
}  // namespace zolk
