// Batch runs with --export, headless: the files of several example circuits in every
// sampling mode read back by tests/e2e/export/check_export.py (the response recomputed
// from the exported coefficients, the CSV against the report's table, the figures
// rendered and probed), the picture of the plot alone beside them, and the refusals and
// failed writes that must not pass for success.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <vector>

#include "golden_image.h"
#include "run_zolk.h"

namespace zolk::e2e {
namespace {

namespace fs = std::filesystem;

// A batch file of the checkout with some of its lines replaced (line n is lines[n - 1]).
std::string BatchWith(const std::string& example, const std::vector<std::pair<int, std::string>>& changes) {
  std::istringstream in(ReadFile(SourcePath("examples/" + example)));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (const auto& [n, text] : changes) {
    if (static_cast<std::size_t>(n) > lines.size()) lines.resize(static_cast<std::size_t>(n));
    lines[static_cast<std::size_t>(n - 1)] = text;
  }
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// A directory with the example's netlist and selection file and a batch file.
fs::path CaseDirectory(const std::string& name, const std::string& circuit, const std::string& batch) {
  const fs::path dir = FreshOutputDir("export_" + name);
  for (const char* ext : {".net", ".sgr"})
    fs::copy_file(SourcePath("examples/" + circuit + ext), dir / (circuit + ext));
  std::ofstream(dir / (circuit + ".bat"), std::ios::binary) << batch;
  fs::create_directory(dir / "out");
  return dir;
}

struct Case {
  const char* name;
  const char* circuit;
  std::vector<std::pair<int, std::string>> changes;  // of the circuit's own batch file
};

TEST(ExportBatch, FilesReadBackByPython) {
  const std::string python = ZOLK_PYTHON;
  if (python.empty()) GTEST_SKIP() << "no Python 3 with numpy found when configuring";
  // Lines 6 (sampling mode), 13 (sensitivity analysis), 21 (frequency or transient), 22 (end),
  // 23 (the output noise).
  const std::vector<Case> cases = {
      {"lowpass_hold", "sc_lowpass", {{22, "2"}}},
      {"lowpass_noise", "sc_lowpass", {{22, "2"}, {23, "1"}}},
      {"lowpass_impulse", "sc_lowpass", {{6, "2"}, {22, "2"}}},
      {"lowpass_none", "sc_lowpass", {{6, "3"}, {13, "2"}, {22, "2"}}},
      {"lowpass_transient", "sc_lowpass", {{6, "3"}, {13, "2"}, {21, "2"}, {22, "2"}}},
      {"integrator_hold", "sc_integrator", {{21, "1"}, {22, "2"}}},
      {"integrator_impulse", "sc_integrator", {{6, "2"}, {21, "1"}, {22, "2"}}},
      {"integrator_none", "sc_integrator", {{6, "3"}, {13, "2"}, {21, "1"}, {22, "2"}}},
      {"integrator_transient", "sc_integrator", {{22, "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string circuit = c.circuit;
    const fs::path dir = CaseDirectory(c.name, circuit, BatchWith(circuit + ".bat", c.changes));
    const RunResult run = RunZolk({"--video", "headless", "--export", "out", circuit + ".bat"}, dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Wrote " + circuit + ".olk and out/" + circuit + ".png\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(" files into out\n"), std::string::npos) << run.out;
    // The noise CSV comes with the noise (line 23) and only with it.
    const bool noise = std::any_of(c.changes.begin(), c.changes.end(),
                                   [](const auto& change) { return change.first == 23; });
    EXPECT_EQ(fs::exists(dir / "out" / (circuit + ".noise.csv")), noise);
    // The report beside the netlist is compared with the CSV of the same run.
    fs::copy_file(dir / (circuit + ".olk"), dir / "out" / (circuit + ".olk"));
    const std::string command = python + " " + SourcePath("tests/e2e/export/check_export.py") + " " +
                                (dir / "out").string() + " > " + (dir / "check.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << ReadFile((dir / "check.txt").string());
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile((dir / "check.txt").string());
  }
}

TEST(ExportBatch, ThePictureShowsThePlotAlone) {
  const fs::path dir = CaseDirectory("alone", "sc_lowpass", BatchWith("sc_lowpass.bat", {{22, "2"}}));
  ASSERT_EQ(RunZolk({"--video", "headless", "sc_lowpass.bat"}, dir.string()).exitCode, 0);
  const std::string plain = ReadFile((dir / "sc_lowpass.png").string());
  ASSERT_EQ(RunZolk({"--video", "headless", "--export", "out", "sc_lowpass.bat"}, dir.string()).exitCode, 0);
  const std::string alone = ReadFile((dir / "out/sc_lowpass.png").string());
  // Without --export the messages window covers a quarter of the plot.
  EXPECT_FALSE(plain.empty());
  EXPECT_NE(plain, alone);
  int w = 0, h = 0;
  ASSERT_TRUE(PngSize((dir / "out/sc_lowpass.png").string(), w, h));
  EXPECT_EQ(w, 640);
}

// The transient plot has its own window in the lower right quarter: the forms and the
// main window beside it are gone from the picture, only the desktop's two-colour pattern
// is left around it.
TEST(ExportBatch, TheTransientPictureShowsItsWindowAlone) {
  const fs::path dir = CaseDirectory("transient_alone", "sc_lowpass",
                                     BatchWith("sc_lowpass.bat", {{21, "2"}, {22, "2"}}));
  ASSERT_EQ(RunZolk({"--video", "headless", "--export", "out", "sc_lowpass.bat"}, dir.string()).exitCode, 0);
  test::RgbImage image;
  ASSERT_TRUE(test::ReadPngImage(dir / "out/sc_lowpass.png", image));
  ASSERT_EQ(image.width, 640);
  auto colours = [&](int x1, int y1, int x2, int y2) {
    std::set<std::uint32_t> seen;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) seen.insert(image.pixels[std::size_t(y) * image.width + x]);
    return seen.size();
  };
  EXPECT_LE(colours(0, 0, 310, 230), 2u) << "a window left in the upper left quarter";
  EXPECT_LE(colours(330, 0, 639, 230), 2u) << "a window left in the upper right quarter";
  EXPECT_GT(colours(330, 250, 630, 470), 2u) << "no plot in the transient window";
}

TEST(ExportBatch, RefusedDirectoryAndFailedWritesAreNotSuccess) {
  const fs::path dir = CaseDirectory("failing", "sc_lowpass", BatchWith("sc_lowpass.bat", {{22, "2"}}));
  const RunResult missing = RunZolk({"--video", "headless", "--export", "nowhere", "sc_lowpass.bat"}, dir.string());
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "zolk: --export nowhere: No such directory\n");
  EXPECT_FALSE(fs::exists(dir / "sc_lowpass.olk")) << "nothing runs";

  // A directory in the way of one file: that file fails, the others are written.
  fs::create_directory(dir / "out/sc_lowpass.frequency.svg");
  const RunResult failed = RunZolk({"--video", "headless", "--export", "out", "sc_lowpass.bat"}, dir.string());
  EXPECT_EQ(failed.exitCode, 4);
  EXPECT_NE(failed.err.find("* Cannot write out/sc_lowpass.frequency.svg: Is a directory\n"), std::string::npos)
      << failed.err;
  EXPECT_TRUE(fs::exists(dir / "out/sc_lowpass.frequency.csv"));
  for (const auto& e : fs::directory_iterator(dir / "out"))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace zolk::e2e
