// Files the program reads must be regular files: a FIFO, a device or a directory named as
// the netlist is "not found" at once (no hang, no endless read), and one named as the
// script is refused like a missing script, with the reason and exit code 2.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "run_zolk.h"

namespace zolk::e2e {
namespace {

namespace fs = std::filesystem;

TEST(InputFilesE2e, ANetlistThatIsNoRegularFileIsNotFound) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& netlist);
  } cases[] = {
      {"netlist_fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"netlist_zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"netlist_dir", [](const fs::path& p) { fs::create_directories(p); }},
  };
  for (const Case& c : cases) {
    const fs::path dir = FreshOutputDir(c.name);
    c.make(dir / "case.net");
    const std::string log = (dir / "case.log").string();
    const RunResult r = RunZolk({"--video", "headless", "--script",
                                 SourcePath("tests/e2e/scripts/read_case.txt"), "--log", log},
                                dir.string(), 20);
    EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
    EXPECT_EQ(ReadFile(log), "* File case.net not found\r\n") << c.name;
  }
}

TEST(InputFilesE2e, AScriptThatIsNoRegularFileIsRefused) {
  const fs::path dir = FreshOutputDir("script_refused");
  fs::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
  {
    // A script beyond the bound: its size alone refuses it.
    std::ofstream big(dir / "big.txt", std::ios::binary);
    big << "# comment\n";
  }
  fs::resize_file(dir / "big.txt", (4u << 20) + 1);
  struct Case {
    std::string path, reason;
  } cases[] = {
      {(dir / "missing.txt").string(), "No such file or directory"},
      {(dir / "folder").string(), "Is a directory"},
      {(dir / "fifo.txt").string(), "Not a regular file"},
      {"/dev/zero", "Not a regular file"},
      {(dir / "big.txt").string(), "Larger than 4194304 bytes"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunZolk({"--video", "headless", "--script", c.path}, dir.string(), 20);
    EXPECT_EQ(r.exitCode, 2) << c.path;
    EXPECT_EQ(r.err, "zolk: cannot read the script " + c.path + ": " + c.reason + "\n");
    EXPECT_EQ(r.out, "") << c.path;
  }
}

}  // namespace
}  // namespace zolk::e2e
