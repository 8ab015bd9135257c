// Reports of whole batch runs checked against results derived without the program: the
// two batch examples against the golden reports that golden/make_golden_reports.py
// computes from their hand-derived network functions, and a resistive divider in one
// phase, whose gain is a constant, against closed forms written here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "report_compare.h"
#include "run_zolk.h"

namespace zolk::e2e {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;

TEST(GoldenReportE2e, BatchExamplesMatchTheirHandDerivedReports) {
  const fs::path dir = fs::path(OutputDir()) / "golden_examples";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* name : {"sc_lowpass", "sc_integrator"}) {
    for (const char* ending : {".bat", ".net", ".sgr"}) {
      fs::copy_file(SourcePath(std::string("examples/") + name + ending),
                    dir / (std::string(name) + ending));
    }
    // Line 22 of the examples asks to go on: headless without a script, the run ends.
    const RunResult r = RunZolk({"--video", "headless", std::string(name) + ".bat"}, dir.string());
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    EXPECT_EQ(r.out, std::string("Wrote ") + name + ".olk and " + name + ".png\n");
    const std::string report = ReadFile((dir / (std::string(name) + ".olk")).string());
    const std::string golden = ReadFile(SourcePath(std::string("tests/e2e/golden/") + name + ".olk"));
    ASSERT_FALSE(golden.empty()) << name;
    EXPECT_EQ(CompareReport(report, golden), "") << name;
  }
}

// The divider v(2) = 3/4 v(1) in one phase. With sample/hold the gain is the hold of one
// period, T = 3/4 (1 - e^(-jx))/(jx), x = f/fs (rad/s): |T| = 3/4 |2 sin(x/2)/x|, phase
// -x/2, so the group delay is half a period at every frequency. dlnT/dlnR1 = -1/4 and
// dlnT/dlnR2 = +1/4, uncorrelated: DevG = 20/ln10 sqrt(2/16), DevP = 0.
struct DividerRun {
  std::vector<std::string> head;            // the lines before the rows
  std::vector<std::vector<double>> rows;    // the numbers of each row
};

DividerRun RunDivider(const std::string& name, const std::string& responseLine) {
  const fs::path dir = fs::path(OutputDir()) / ("golden_divider_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(SourcePath("examples/divider.net"), dir / "divider.net");
  std::ofstream(dir / "divider.sgr", std::ios::binary) << "*-V1\r\n*+R1\r\n*+R2\r\n";
  std::ofstream(dir / "divider.bat", std::ios::binary)
      << "divider\r\n1\r\n2\r\n2\r\n1\r\n1\r\n0.01 3\r\n-80 10\r\n-10 40\r\n2\r\n1\r\n150\r\n1\r\n"
         "0.05\r\n-1 3\r\n0 20 3\r\n3\r\n1\r\nsignal.dat\r\n2 0.1 30\r\n"
      << responseLine << "\r\n0\r\n";
  const RunResult r = RunZolk({"--video", "headless", "divider.bat"}, dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  DividerRun run;
  bool inRows = false;
  for (const std::string& line : ReportLines(ReadFile((dir / "divider.olk").string()))) {
    const std::vector<double> numbers = RowNumbers(line);
    inRows = inRows || !numbers.empty();
    if (inRows) {
      run.rows.push_back(numbers);
    } else {
      run.head.push_back(line);
    }
  }
  return run;
}

void ExpectNear(double actual, double expected, const std::string& where) {
  EXPECT_NEAR(actual, expected, 1e-9 + 1e-8 * std::fabs(expected)) << where;
}

TEST(GoldenReportE2e, DividerFrequencyTableIsTheHoldOfAConstantGain) {
  const DividerRun run = RunDivider("frequency", "1");
  ASSERT_GE(run.head.size(), 10u);
  EXPECT_EQ(run.head[7],
            "Numerator: N(2); Sw. frequency=1 Hz; Output: sample/hold; Statistical dev.; Var=0.05");
  ASSERT_EQ(run.rows.size(), 151u);
  const double devG = 0.05 * 20 / std::log(10.0) * std::sqrt(2.0 / 16);
  double f = 0.01;
  const double step = (3 - 0.01) / 150;
  for (std::size_t i = 0; i < run.rows.size(); ++i, f += step) {
    const std::vector<double>& row = run.rows[i];
    const std::string where = "row " + std::to_string(i);
    ASSERT_EQ(row.size(), 8u) << where;
    const double gain = 20 * std::log10(0.75 * 2 * std::sin(f / 2) / f);
    ExpectNear(row[0], f, where + " frequency");
    ExpectNear(row[1], gain, where + " gain");
    ExpectNear(row[2], -f / 2 * 180 / kPi, where + " phase");
    ExpectNear(row[3], i == 0 ? 0 : 0.5, where + " delay");
    ExpectNear(row[4], devG, where + " DevG");
    ExpectNear(row[5], 0, where + " DevP");
    ExpectNear(row[6], gain - devG, where + " Gain-DevG");
    ExpectNear(row[7], gain + devG, where + " Gain+DevG");
  }
}

TEST(GoldenReportE2e, DividerTransientTableIsTheHeldScaledSine) {
  const DividerRun run = RunDivider("transient", "2");
  ASSERT_GE(run.head.size(), 10u);
  EXPECT_EQ(run.head[6], "Transient response:");
  EXPECT_EQ(run.head[7], "Input: 2 A sinusoid: 0.1 Hz, 30 degrees");
  EXPECT_EQ(run.head[8], "Numerator: N(2); Sw. frequency=1 Hz");
  // 20 phase steps of one second, two points each: the sample at t, held until t + 1.
  ASSERT_EQ(run.rows.size(), 40u);
  for (int k = 0; k < 20; ++k) {
    const double x = 2 * std::sin(2 * kPi * 0.1 * k + 30 * kPi / 180);
    for (int h = 0; h < 2; ++h) {
      const std::vector<double>& row = run.rows[static_cast<std::size_t>(2 * k + h)];
      const std::string where = "step " + std::to_string(k) + " point " + std::to_string(h);
      ASSERT_EQ(row.size(), 3u) << where;
      ExpectNear(row[0], k + h, where + " time");
      ExpectNear(row[1], x, where + " input");
      ExpectNear(row[2], 0.75 * x, where + " output");
    }
  }
}

}  // namespace
}  // namespace zolk::e2e
