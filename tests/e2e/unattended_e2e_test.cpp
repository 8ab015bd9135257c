// Headless runs as a script or a CI job sees them: the exit code, standard output and
// standard error of every way a batch run can fail, and what is left on disk (an older
// report untouched, no temporary file); then the command-line and output-file refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "run_zolk.h"

namespace zolk::e2e {
namespace {

namespace fs = std::filesystem;

const char* const kOlder = "an older report\r\n";

// The lines of examples/sc_lowpass.bat (6 variables, sensitivity analysis on, line 22 =
// 1: headless without a script the run ends after the report), with some replaced.
std::string LowpassBatch(const std::vector<std::pair<int, std::string>>& changes) {
  std::vector<std::string> lines;
  std::ifstream in(SourcePath("examples/sc_lowpass.bat"), std::ios::binary);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  for (const auto& [line, text] : changes) lines.at(static_cast<std::size_t>(line - 1)) = text;
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

std::vector<std::string> Temporaries(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".tmp") found.push_back(e.path().filename().string());
  return found;
}

struct BatchCase {
  const char* name;
  std::vector<std::pair<int, std::string>> changes;
  int exitCode;
  std::string out, err;
  bool reportWritten;
  std::function<void(const fs::path&)> prepare = {};  // spoils the directory
  RunConditions conditions = {};
  std::vector<std::string> options = {};  // before the batch file
};

const std::string kNotComputed = "zolk: no report written: the response was not computed; "
                                 "f.olk is an older report, left as it was\n";

const std::string kOlderKept = "; f.olk is an older report, left as it was\n";
const std::string kNoSelection =
    "zolk: no report written: the selection file f.sgr was not read and no element is selected";
// examples/sc_lowpass.net with the damping charge reversed: pole 1 - C3/C2 = 1.333.
const char* const kUnstableLowpass =
    "5 unstable low-pass\nV1 1 0 1\nS1 1 2 1\nC1 2 0 1\nS2 2 3 2\nC2 3 4 4\nO 3 0 4\n"
    "C3 5 0 -1.3333333\nS3 5 4 1\nS4 5 3 2\n";

TEST(UnattendedE2e, EveryFailingBatchRunSaysWhyAndEndsWithItsCode) {
  RunConditions smallFiles;
  smallFiles.fileSizeLimit = 1000;
  const BatchCase cases[] = {
      {"success", {}, 0, "Wrote f.olk and f.png\n", "", true},
      {"netlist missing", {}, 6, "Wrote f.png\n",
       "* File f.net not found\n* No netlist read\n* No analysis made\n* Nothing to save\n" +
           kNotComputed,
       false, [](const fs::path& d) { fs::remove(d / "f.net"); }},
      {"unknown element", {}, 5, "", "zolk: X1:  Unknown element\n", false,
       [](const fs::path& d) { std::ofstream(d / "f.net") << "3\nR1 1 2 1\nX1 1 0 5\n"; }},
      {"no phases", {{2, "0"}}, 5, "", "zolk: Invalid number of phases\n", false},
      {"option outside its list", {{6, "4"}}, 5, "",
       "zolk: Line 6 (Sampling mode): option 4 outside 1..3\n", false},
      {"output node beyond the circuit", {{4, "16"}}, 5, "",
       "zolk: Line 4 (Output node): node 16 outside 1..6\n", false},
      {"sensitivity node 0", {{3, "0"}}, 5, "",
       "zolk: Line 3 (Output node for sensitivity): node 0 outside 1..6\n", false},
      {"sensitivity node beyond the circuit", {{3, "17"}}, 5, "",
       "zolk: Line 3 (Output node for sensitivity): node 17 outside 1..6\n", false},
      {"plot refused: 0 segments", {{12, "0"}}, 6, "Wrote f.png\n",
       "* Segments outside 1..600\n* Nothing to save\n" + kNotComputed, false},
      // Line 22 goes on, and a script drives the rest: the batch part still owes its report.
      {"plot refused, then a script", {{12, "0"}}, 6, "Wrote f.png\n",
       "* Segments outside 1..600\n* Nothing to save\n" + kNotComputed, false,
       [](const fs::path& d) { std::ofstream(d / "s.txt") << "# nothing more to do\n"; }, {},
       {"--script", "s.txt"}},
      {"plot refused: no sampling frequency", {{5, "0"}}, 6, "Wrote f.png\n",
       "* Sampling frequency (Hz) must not be 0\n* Nothing to save\n" + kNotComputed, false},
      {"malformed number", {{5, "1k"}}, 106, "\nInvalid numerical format: f.bat line 5: \"1k\"\n\n",
       "zolk: Invalid numerical format: f.bat line 5: \"1k\"\n", false},
      // The table's first value is not finite: the error keeps its code, and the header
      // already made never replaces the older report.
      {"a table that cannot be made", {{5, "1e-4950"}}, 207, "\nInvalid numerical operation\n\n",
       "zolk: Invalid numerical operation\n", false},
      {"transient input file missing", {{17, "5"}, {21, "2"}}, 0, "Wrote f.olk and f.png\n",
       "* File signal.dat not found; the input is 0\n", true},
      // Line 23 asks for the noise of the integrator, whose pole at z = 1 the noise
      // excites: the refusal is said once (by the curve; the report block keeps quiet).
      {"noise refused", {{22, "2\n1"}}, 0, "Wrote f.olk and f.png\n",
       "* Unbounded noise: a pole on or outside the unit circle is excited and seen\n", true,
       [](const fs::path& d) {
         fs::copy_file(SourcePath("examples/sc_integrator.net"), d / "f.net",
                       fs::copy_options::overwrite_existing);
         fs::copy_file(SourcePath("examples/sc_integrator.sgr"), d / "f.sgr",
                       fs::copy_options::overwrite_existing);
       }},
      // Line 13 asks for deviation columns: with no element selected they would be all zero.
      {"selection file missing", {}, 6, "",
       "* File f.sgr not found\n" + kNoSelection + kOlderKept, false,
       [](const fs::path& d) { fs::remove(d / "f.sgr"); }},
      {"selection file of another netlist", {}, 6, "",
       "* The file f.sgr does not correspond to the netlist\n" + kNoSelection + kOlderKept,
       false, [](const fs::path& d) { std::ofstream(d / "f.sgr") << "*-V1\n*xC1\n*+C2\n*+C3\n"; }},
      // The netlist's own selection (its transconductors) stands in for a missing file.
      {"selection file missing, transconductors selected", {}, 0, "Wrote f.olk and f.png\n",
       "* File f.sgr not found\n", true,
       [](const fs::path& d) {
         fs::remove(d / "f.sgr");
         fs::copy_file(SourcePath("examples/si_integrator.net"), d / "f.net",
                       fs::copy_options::overwrite_existing);
       }},
      // A transient report has no deviation columns: the selection does not matter to it.
      {"selection file missing, transient", {{21, "2"}}, 0, "Wrote f.olk and f.png\n",
       "* File f.sgr not found\n", true, [](const fs::path& d) { fs::remove(d / "f.sgr"); }},
      // The unstable low-pass (pole 1.333) overflows long before a window at step 5000.
      {"transient stopped before its window", {{16, "5000 79 3"}, {21, "2"}}, 6, "Wrote f.png\n",
       "* Transient stopped at phase step 4937: the output overflows\nzolk: no report written: "
       "the transient stopped before its first phase step" + kOlderKept,
       false, [](const fs::path& d) { std::ofstream(d / "f.net") << kUnstableLowpass; }},
      {"report is a FIFO", {}, 7, "Wrote f.png\n",
       "* Failure in writting file\nzolk: the report f.olk was not written: Not a regular file\n",
       false,
       [](const fs::path& d) {
         fs::remove(d / "f.olk");
         ASSERT_EQ(::mkfifo((d / "f.olk").c_str(), 0600), 0);
       }},
      {"file-size limit", {}, 7, "",
       "* Failure in writting file\nzolk: cannot write the screenshot f.png: File too large\n"
       "zolk: the report f.olk was not written: File too large; f.olk is an older report, "
       "left as it was\n",
       false, {}, smallFiles},
  };
  for (const BatchCase& c : cases) {
    const fs::path dir = FreshOutputDir(std::string("unattended_") + c.name);
    fs::copy_file(SourcePath("examples/sc_lowpass.net"), dir / "f.net");
    fs::copy_file(SourcePath("examples/sc_lowpass.sgr"), dir / "f.sgr");
    std::ofstream(dir / "f.bat", std::ios::binary) << LowpassBatch(c.changes);
    std::ofstream(dir / "f.olk", std::ios::binary) << kOlder;
    if (c.prepare) c.prepare(dir);
    std::vector<std::string> args = {"--video", "headless"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("f.bat");
    const RunResult r = RunZolkUnder(c.conditions, args, dir.string(), 20);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
    if (fs::is_regular_file(dir / "f.olk")) {
      const std::string report = ReadFile((dir / "f.olk").string());
      EXPECT_EQ(report == kOlder, !c.reportWritten) << c.name << ": " << report.substr(0, 200);
    }
    EXPECT_EQ(Temporaries(dir), std::vector<std::string>{}) << c.name;
  }
}

struct CommandCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  std::string outStart, err;  // out starts with outStart; err is exact, or its start with "..."
  RunConditions conditions = {};
};

// A display server named but not there, and no runtime directory: the program falls back
// to headless without the display libraries' complaints on the terminal.
TEST(UnattendedE2e, FallingBackToHeadlessIsQuiet) {
  const fs::path dir = FreshOutputDir("unattended_fallback");
  fs::copy_file(SourcePath("examples/sc_lowpass.net"), dir / "f.net");
  fs::copy_file(SourcePath("examples/sc_lowpass.sgr"), dir / "f.sgr");
  std::ofstream(dir / "f.bat", std::ios::binary) << LowpassBatch({});
  // The display library's probe leaves a buffer of the system's message-bus library
  // behind, which the leak checker of the sanitizer build would report as ours.
  std::ofstream(dir / "leaks.supp") << "leak:libdbus-1.so\n";
  RunConditions noServer;
  noServer.environment = {{"XDG_RUNTIME_DIR", ""},
                          {"WAYLAND_DISPLAY", "wayland-zolk-none"},
                          {"DISPLAY", ":93"},
                          {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" +
                                               (dir / "leaks.supp").string()}};
  const RunResult r = RunZolkUnder(noServer, {"f.bat"}, dir.string(), 20);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Wrote f.olk and f.png\n");
  EXPECT_EQ(r.err, "");
}

TEST(UnattendedE2e, CommandLineAndOutputRefusalsNeverWait) {
  const fs::path dir = FreshOutputDir("unattended_outputs");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::ofstream(dir / "snap.txt") << "snapshot pipe\n";
  const std::string longName = std::string(61, 'n') + ".bat";
  const CommandCase cases[] = {
      {"-h", {"-h"}, 0, "Usage: zolk", ""},
      {"unknown short option", {"-x"}, 2, "", "zolk: unknown option -x\n\nUsage: zolk..."},
      {"name longer than the field", {longName}, 2, "",
       "zolk: the file name " + longName + " is longer than 60 characters\n"
       "Try 'zolk --help' for more information.\n"},
      {"--log is a FIFO", {"--video", "headless", "--log", "pipe"}, 2, "",
       "zolk: cannot write the log file pipe: Not a regular file\n"},
      {"--screenshot is a FIFO", {"--video", "headless", "--screenshot", "pipe"}, 4, "",
       "zolk: cannot write the screenshot pipe: Not a regular file\n"},
      {"a snapshot is a FIFO", {"--video", "headless", "--script", "snap.txt"}, 4, "",
       "zolk: script line 1: cannot write pipe: Not a regular file\n"},
      {"screenshot to /dev/null", {"--video", "headless", "--screenshot", "/dev/null"}, 0, "", ""},
      // SDL's own driver that shows nothing stands for a machine without a display.
      {"a window asked for without a display", {"--video", "sdl"}, 1,
       "\nGraphics driver not found\n\n",
       "zolk: cannot start the SDL display: no display server (use --video headless)\n",
       RunConditions{-1, false, {{"SDL_VIDEODRIVER", "dummy"}}}},
  };
  for (const CommandCase& c : cases) {
    const RunResult r = RunZolkUnder(c.conditions, c.args, dir.string(), 20);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err;
    EXPECT_EQ(r.out.substr(0, c.outStart.size()), c.outStart) << c.name;
    if (c.err.size() > 3 && c.err.substr(c.err.size() - 3) == "...") {
      const std::string start = c.err.substr(0, c.err.size() - 3);
      EXPECT_EQ(r.err.substr(0, start.size()), start) << c.name;
    } else {
      EXPECT_EQ(r.err, c.err) << c.name;
    }
  }
}

}  // namespace
}  // namespace zolk::e2e
