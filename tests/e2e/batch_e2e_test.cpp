// Batch runs of the zolk binary, headless: the report and the screen they leave and the
// line that names them, the end or the interactive continuation by line 22, and the
// refusals (missing file, malformed numbers) that end the run before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "report_compare.h"
#include "run_zolk.h"

namespace zolk::e2e {
namespace {

namespace fs = std::filesystem;

// The divider of examples/ in one phase, frequency response with deviations of R1 and R2;
// line i of the file is kDivider[i - 1].
const std::vector<std::string> kDivider = {
    "divider: frequency response",
    "1", "2", "2", "1", "1", "0.01 3", "-80 10", "-10 40", "2", "1", "150", "1", "0.05",
    "-1 3", "0 20 3", "3", "1", "signal.dat", "2 0.1 30", "1", "0",
};

std::string BatchText(std::vector<std::string> lines,
                      const std::vector<std::pair<int, std::string>>& changes = {}) {
  for (const auto& [line, text] : changes) lines.at(static_cast<std::size_t>(line - 1)) = text;
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// A fresh directory with the divider's netlist and selection file.
fs::path CaseDirectory(const std::string& name) {
  const fs::path dir = fs::path(OutputDir()) / ("batch_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(SourcePath("examples/divider.net"), dir / "case.net");
  std::ofstream(dir / "case.sgr", std::ios::binary) << "*-V1\r\n*+R1\r\n*+R2\r\n";
  return dir;
}

void WriteBatch(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Head(const std::string& report, std::size_t count) {
  std::vector<std::string> lines = ReportLines(report);
  if (lines.size() > count) lines.resize(count);
  return lines;
}

TEST(BatchE2e, AHeadlessRunWritesItsReportAndScreenAndSaysSo) {
  const fs::path dir = CaseDirectory("headless");
  fs::create_directories(dir / "sub.d");
  fs::copy_file(dir / "case.net", dir / "sub.d" / "case.net");
  fs::copy_file(dir / "case.sgr", dir / "sub.d" / "case.sgr");
  const std::string text = BatchText(kDivider);
  WriteBatch(dir / "case.bat", text);
  WriteBatch(dir / "sub.d" / "case.bat", text);

  struct Case {
    std::vector<std::string> args;
    std::string out, report, screenshot;
  } cases[] = {
      {{"case.bat"}, "Wrote case.olk and case.png\n", "case.olk", "case.png"},
      {{"--screenshot", "other.png", "case.bat"}, "Wrote case.olk and other.png\n", "case.olk",
       "other.png"},
      // A directory with a '.' keeps the report next to the netlist.
      {{"sub.d/case.bat"}, "Wrote sub.d/case.olk and sub.d/case.png\n", "sub.d/case.olk",
       "sub.d/case.png"},
  };
  for (const Case& c : cases) {
    fs::remove(dir / c.report);
    std::vector<std::string> args = {"--video", "headless", "--log", (dir / "case.log").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = RunZolk(args, dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    int width = 0, height = 0;
    EXPECT_TRUE(PngSize((dir / c.screenshot).string(), width, height)) << c.screenshot;
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    const std::vector<std::string> expected = {
        "*====* ZOLK *====* Version 1.7 of 04/07/2004 *====* <any> <any> *====*",
        "",
        "Title: case",
        "",
        "Nodes: 2; Phases: 1",
        "",
        "Frequency response",
    };
    std::string golden;
    for (const std::string& l : expected) golden += l + "\r\n";
    const std::string report = ReadFile((dir / c.report).string());
    std::string head;
    for (const std::string& l : Head(report, expected.size())) head += l + "\r\n";
    EXPECT_EQ(CompareReport(head, golden), "") << c.report;
    // The deviation part of the line belongs to the sweep, which decides on deviations.
    const std::vector<std::string> lines = ReportLines(report);
    ASSERT_GT(lines.size(), expected.size()) << c.report;
    EXPECT_EQ(lines[expected.size()].rfind("Numerator: N(2); Sw. frequency=1 Hz; Output: sample/hold", 0),
              0u)
        << lines[expected.size()];
  }
  EXPECT_FALSE(fs::exists(dir / "case.png.png"));
  const std::string log = ReadFile((dir / "case.log").string());
  EXPECT_NE(log.find("Reading file case.net\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Frequency response table written\r\n"), std::string::npos) << log;
}

TEST(BatchE2e, LineTwentyTwoGoesOnWithTheScriptOrEnds) {
  const fs::path dir = CaseDirectory("continue");
  const fs::path script = dir / "informations.txt";
  // A right press on the messages window's frame, then "informations".
  std::ofstream(script) << "click 360 8 right\nclick 370 91\n";
  for (const char* line22 : {"1", "0"}) {
    WriteBatch(dir / "case.bat", BatchText(kDivider, {{22, line22}}));
    const std::string log = (dir / (std::string("case") + line22 + ".log")).string();
    const RunResult r = RunZolk({"--video", "headless", "--script", script.string(), "--log", log,
                                 "case.bat"},
                                dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Wrote case.olk and case.png\n");
    const bool wentOn = ReadFile(log).find("Free memory:") != std::string::npos;
    EXPECT_EQ(wentOn, std::string(line22) == "1") << "line 22 = " << line22;
  }
}

TEST(BatchE2e, AMissingBatchFileIsFatalAndEndsWithItsCode) {
  const fs::path dir = CaseDirectory("missing");
  fs::create_directories(dir / "folder.bat");
  for (const char* name : {"nothere.bat", "folder.bat"}) {
    const std::string log = (dir / "missing.log").string();
    fs::remove(log);
    const RunResult r = RunZolk({"--video", "headless", "--log", log, name}, dir.string());
    EXPECT_EQ(r.exitCode, 5) << name;
    EXPECT_EQ(r.err, std::string("zolk: File ") + name + " not found.\n");
    EXPECT_EQ(r.out, "") << "no report, no screen: nothing to name";
    EXPECT_EQ(ReadFile(log), std::string("\r\n* Error: File ") + name +
                                 " not found.\r\n\nTouch any key to interrupt...\r\n");
  }
}

TEST(BatchE2e, MalformedNumbersEndTheRunBeforeAnythingIsWritten) {
  const struct {
    const char* what;
    std::vector<std::pair<int, std::string>> changes;
    const char* where;  // after "Invalid numerical format: "
  } cases[] = {
      {"a comment before the value", {{5, "fs: 1"}}, "case.bat line 5: \"fs:\""},
      {"a real for an integer", {{12, "150.5"}}, "case.bat line 12: \"150.5\""},
      {"a decimal comma", {{14, "0,05"}}, "case.bat line 14: \"0,05\""},
      // Line 2 empty: every value moves up one line, so the integer of line 6 (the
      // sampling mode) is read from line 7's "0.01 3".
      {"an empty line 2", {{2, ""}}, "case.bat line 7: \"0.01\""},
  };
  for (const auto& c : cases) {
    const fs::path dir = CaseDirectory("malformed");
    WriteBatch(dir / "case.bat", BatchText(kDivider, c.changes));
    // The report of an earlier run is not touched.
    std::ofstream(dir / "case.olk", std::ios::binary) << "earlier report\r\n";
    const RunResult r =
        RunZolk({"--video", "headless", "--log", (dir / "case.log").string(), "case.bat"},
                dir.string());
    EXPECT_EQ(r.exitCode, 106) << c.what;
    const std::string message = std::string("Invalid numerical format: ") + c.where;
    EXPECT_EQ(r.out, "\n" + message + "\n\n") << c.what;
    EXPECT_EQ(r.err, "zolk: " + message + "\n") << c.what;
    EXPECT_EQ(ReadFile((dir / "case.olk").string()), "earlier report\r\n") << c.what;
    EXPECT_FALSE(fs::exists(dir / "case.png")) << c.what;
    EXPECT_EQ(ReadFile((dir / "case.log").string()), "") << "nothing was read: " << c.what;
  }
}

}  // namespace
}  // namespace zolk::e2e
