// The "Output noise" block and the noise listing: their lines as the report and the log
// show them, with the numbers of the track-and-hold read back against kT/C.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "reports/noise_report.h"
#include "responses/noise_fixture.h"

namespace zolk::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

TEST(NoiseReport, BlockHasItsLinesAndTheTrackAndHoldDensity) {
  const long double c = 2e-12L, fs = 1000;
  const NoiseCase n = NoiseOf("2\nV1 1 0 1\nS1 1 2 1\nC1 2 0 2E-12\n", 2, GlobalAt(2));
  ASSERT_TRUE(n.noise.valid) << n.log;
  const AnalysedSignal analysed(n.circuit, GlobalAt(2), SamplingMode::Impulse);
  const NetworkFunction& signal = analysed.function;
  NoiseTableParameters p;
  p.numeratorLabel = "N(2)";
  p.samplingFrequency = fs;
  p.unit = FrequencyUnit::Hertz;
  const std::vector<double> freq{0, 250, 500};
  const std::vector<std::string> lines = Lines(NoiseTableText(p, n.noise, signal, freq, 2));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Output noise");
  EXPECT_EQ(lines[2], "Numerator: N(2); Sw. frequency=1000 Hz; Output: impulse; T=300 K; Ron=0.001");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4].find_first_not_of(' '), lines[4].find("Freq. (Hz)"));
  EXPECT_NE(lines[4].find("Noise (V/sqrt(Hz))"), std::string::npos);
  EXPECT_EQ(lines[5], "");
  // The sample of phase 1, d = sqrt(kT/C), is seen again in phase 2 one phase-step
  // later: H = d·(1 + u⁻¹), in impulse mode N² = (2/fs)·d²·|1 + u⁻¹|²/4.
  for (int i = 0; i < 3; ++i) {
    std::istringstream row(lines[static_cast<std::size_t>(6 + i)]);
    double f, density, db, input;
    row >> f >> density >> db >> input;
    const long double x = 2 * 3.14159265358979323846L * f / fs / 2;
    const long double expected = std::sqrt(2 / fs * kT300 / c * (2 + 2 * std::cos(x)) / 4);
    EXPECT_NEAR(f, freq[static_cast<std::size_t>(i)], 1e-12);
    EXPECT_NEAR(density / expected, 1, 1e-5);  // the exponent form keeps 12 digits
    EXPECT_NEAR(db, 20 * std::log10(static_cast<double>(expected)), 1e-9);
    EXPECT_GT(input, 0);
  }
  EXPECT_EQ(lines[9], "");
  for (int q = 1; q <= 2; ++q) {
    const std::string& line = lines[static_cast<std::size_t>(9 + q)];
    const std::string rms = "Output noise at the end of phase " + std::to_string(q) + ": ";
    ASSERT_EQ(line.rfind(rms, 0), 0u) << line;
    EXPECT_NEAR(std::stod(line.substr(rms.size())) / std::sqrt(static_cast<double>(kT300 / c)), 1, 1e-9);
    EXPECT_EQ(line.substr(line.size() - 6), " V rms");
  }
}

// At 0 K there is no noise: densities of 0, and the dB floor the plot and the export
// write for them, not a level that thermal noise could have.
TEST(NoiseReport, NoNoiseAtZeroKelvinHasTheFloorOfThePlotAndTheExport) {
  NoiseParameters cold;
  cold.temperature = 0;
  const NoiseCase n = NoiseOf("2\nV1 1 0 1\nS1 1 2 1\nC1 2 0 2E-12\n", 2, GlobalAt(2), cold);
  ASSERT_TRUE(n.noise.valid) << n.log;
  const AnalysedSignal analysed(n.circuit, GlobalAt(2), SamplingMode::Impulse);
  NoiseTableParameters p;
  p.numeratorLabel = "N(2)";
  p.noise = cold;
  const std::vector<std::string> lines = Lines(NoiseTableText(p, n.noise, analysed.function, {1}, 0));
  ASSERT_GE(lines.size(), 7u);
  std::istringstream row(lines[6]);
  double f, density, db, input;
  row >> f >> density >> db >> input;
  EXPECT_EQ(density, 0);
  EXPECT_EQ(db, kNoNoiseDecibels);
  EXPECT_EQ(input, 0);
}

TEST(NoiseReport, ListingGivesTheRmsThenTheSharesLargestFirst) {
  const NoiseCase n = NoiseOf("2\nI1 0 1 1\nM1 1 2 0 1 0.01\nS1 1 2 1\n", 2, GlobalAt(2));
  ASSERT_TRUE(n.noise.valid) << n.log;
  const std::vector<std::string> lines = NoiseListingLines(n.noise);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].rfind("Output noise at the end of phase 1: ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("Output noise at the end of phase 2: ", 0), 0u);
  EXPECT_EQ(lines[2], "Noise sources (mean square over the output phases, share):");
  // gamma·gm = 0.6667 against Ron·gds² = 1e-7: the channel first, nearly all of it.
  EXPECT_EQ(lines[3].rfind("M1: ", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4].rfind("S1: ", 0), 0u) << lines[4];
  EXPECT_NE(lines[3].find(" V^2 (100.00 %)"), std::string::npos) << lines[3];
  EXPECT_NE(lines[4].find(" V^2 (0.00 %)"), std::string::npos) << lines[4];
}

}  // namespace
}  // namespace zolk::test
