// The output spectrum: its k = 0 component at the input frequency is the frequency
// response there (T = A/D times the sampling factor, computed here from the polynomials);
// a switched resistive divider, whose output is the input times a gain that changes from
// phase to phase, has the Fourier coefficients of that periodic gain as its lines; the
// range of k, the order of the lines and the listing.
#include <gtest/gtest.h>

#include <cmath>

#include "deviation_fixture.h"
#include "responses/output_spectrum.h"

namespace zolk {
namespace {

constexpr long double kPi = 3.14159265358979323846L;

// The frequency response of the sweep at θ: T = A/D, then the factor of the mode.
ComplexL SweptResponse(const Analysed& a, const NumeratorSelection& selection, long double theta,
                       SamplingMode mode) {
  const int n = a.circuit().phaseCount;
  const ComplexL t = NetworkFunctionAt(a, selection, theta);
  const long double x = theta / n;
  const ComplexL hold = x == 0 ? ComplexL(1.0L / n) : (1.0L - std::polar(1.0L, -x)) / (ComplexL(0, x) * (long double)n);
  switch (mode) {
    case SamplingMode::SampleHold: return t * hold;
    case SamplingMode::Impulse: return t / (long double)n;
    case SamplingMode::None: {
      const ComposedNumerator g = ComposeNumerator(selection, a.circuit(), a.results, 1e-10L);
      const long double b = a.results.denominator.degree * n == g.degree ? g.g[g.degree] : 0;
      return (t - b) * hold * std::polar(1.0L, x) + b / (long double)n;
    }
  }
  return 0;
}

SpectrumParameters Parameters(const NumeratorSelection& selection, SamplingMode mode) {
  SpectrumParameters p;
  p.numerator = selection;
  p.samplingMode = mode;
  return p;
}

void ExpectComponent(const SpectralComponent& c, ComplexL expected, const std::string& what) {
  EXPECT_NEAR(c.gain, 20 * std::log10(std::abs(expected)), 1e-7) << what;
  EXPECT_NEAR(c.phase, std::arg(expected) * 180 / kPi, 1e-6) << what;
}

TEST(OutputSpectrum, InputFrequencyComponentIsTheFrequencyResponse) {
  const Analysed a = AnalyseText(kLowpass, 2, ForOutput(4));
  ASSERT_TRUE(a.made);
  const NumeratorSelection selections[] = {
      {4, NumeratorType::Global, 1, 1, Network::Normal},
      {4, NumeratorType::Partial, 1, 2, Network::Normal},
  };
  for (const NumeratorSelection& selection : selections) {
    for (SamplingMode mode : {SamplingMode::SampleHold, SamplingMode::Impulse, SamplingMode::None}) {
      for (FrequencyUnit unit : {FrequencyUnit::RadPerSecond, FrequencyUnit::Hertz}) {
        SpectrumParameters p = Parameters(selection, mode);
        p.unit = unit;
        p.samplingFrequency = 2;
        p.inputFrequency = 0.7;
        p.minimumFrequency = 0.5;
        p.maximumFrequency = 0.9;  // only k = 0, s = +1 lies inside
        const SpectrumResult s = OutputSpectrum(p, a.circuit(), a.results);
        ASSERT_TRUE(s.refusal.empty()) << s.refusal;
        ASSERT_EQ(s.components.size(), 1u);
        EXPECT_EQ(s.components[0].k, 0);
        EXPECT_EQ(s.components[0].sign, 1);
        const long double theta = 0.7L / 2 * (unit == FrequencyUnit::Hertz ? 2 * kPi : 1);
        ExpectComponent(s.components[0], SweptResponse(a, selection, theta, mode),
                        "mode " + std::to_string(int(mode)) + " unit " + std::to_string(int(unit)));
      }
    }
  }
}

TEST(OutputSpectrum, SwitchedDividerGivesTheHarmonicsOfItsPeriodicGain) {
  // Phase 1: v(2) = v(1)·R2/(R1 + R2) = 0.25; phase 2: node 2 shorted to ground, 0.
  // Continuous output (mode "none"): y(t) = g(t)·x(t), and the line at k·fs + s·fin has
  // the Fourier coefficient G_k = Σ_p g_p (e^(-j2πk(p-1)/N) - e^(-j2πkp/N)) / (j2πk).
  const Analysed a = AnalyseText("2  switched divider\nV1 1 0 1\nR1 1 2 3\nR2 2 0 1\nS1 2 0 2\n",
                                 2, ForOutput(2));
  ASSERT_TRUE(a.made) << a.fatal;
  SpectrumParameters p = Parameters({2, NumeratorType::Global, 1, 1, Network::Normal}, SamplingMode::None);
  p.unit = FrequencyUnit::Hertz;
  p.samplingFrequency = 1000;
  p.inputFrequency = 100;
  p.minimumFrequency = 1;
  p.maximumFrequency = 3500;
  const SpectrumResult s = OutputSpectrum(p, a.circuit(), a.results);
  ASSERT_TRUE(s.refusal.empty());
  // k = 0..3, s = -1 then +1, inside 1..3500 Hz: 100, 900, 1100, 1900, 2100, 2900, 3100.
  const double frequencies[] = {100, 900, 1100, 1900, 2100, 2900, 3100};
  ASSERT_EQ(s.components.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    const SpectralComponent& c = s.components[i];
    EXPECT_NEAR(c.frequency, frequencies[i], 1e-9);
    EXPECT_EQ(c.k, static_cast<int>((i + 1) / 2));
    EXPECT_EQ(c.sign, i % 2 == 0 ? 1 : -1);
    ComplexL g = c.k == 0 ? ComplexL(0.25L / 2) : 0.25L * (1.0L - std::polar(1.0L, -kPi * c.k)) /
                                                   ComplexL(0, 2 * kPi * c.k);
    if (std::abs(g) < 1e-12L) {
      EXPECT_LT(c.gain, -200) << "no line at even k";
    } else {
      ExpectComponent(c, g, "k = " + std::to_string(c.k));
    }
  }
}

TEST(OutputSpectrum, ListingAndRange) {
  const Analysed a = AnalyseText(kLowpass, 2, ForOutput(4));
  ASSERT_TRUE(a.made);
  SpectrumParameters p = Parameters({4, NumeratorType::Partial, 1, 2, Network::Normal},
                                    SamplingMode::SampleHold);
  p.unit = FrequencyUnit::Hertz;
  p.samplingFrequency = 1000;
  p.inputFrequency = 100;
  p.minimumFrequency = 100;
  p.maximumFrequency = 1100;
  StringSink log;
  const SpectrumResult s = OutputSpectrum(p, a.circuit(), a.results);
  ListOutputSpectrum(p, a.circuit(), s, log);
  const std::vector<std::string> lines = LogLines(log.text());
  ASSERT_EQ(lines.size(), 5u) << log.text();
  EXPECT_EQ(lines[0], "Output spectrum for N(4,1,2)");
  EXPECT_EQ(lines[1], "Input frequency:  100.000000000000000 Hz");
  // f(k,s): frequency (9:4), unit, gain (10:4) " dB", phase (10:4) " deg".
  const char* const heads[] = {"f(0, 1): 100.0000 Hz", "f(1,-1): 900.0000 Hz", "f(1, 1):1100.0000 Hz"};
  for (int i = 0; i < 3; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i) + 2];
    ASSERT_EQ(line.size(), 20u + 10 + 3 + 10 + 4) << line;
    EXPECT_EQ(line.substr(0, 20), heads[i]);
    EXPECT_NEAR(std::stod(line.substr(20, 10)), s.components[i].gain, 1e-4);
    EXPECT_EQ(line.substr(30, 3), " dB");
    EXPECT_EQ(line.substr(43), " deg");
  }

  // An input at 0 Hz: both lines of each k coincide, and both are kept.
  p.inputFrequency = 0;
  p.minimumFrequency = 0;
  p.maximumFrequency = 2000;
  const SpectrumResult dc = OutputSpectrum(p, a.circuit(), a.results);
  ASSERT_EQ(dc.components.size(), 6u);
  EXPECT_EQ(dc.components[0].frequency, dc.components[1].frequency);
  EXPECT_EQ(dc.components[4].frequency, 2000);
  // An empty range has no line; a sampling rate far below the range is refused.
  p.minimumFrequency = 1200;
  p.maximumFrequency = 1100;
  EXPECT_TRUE(OutputSpectrum(p, a.circuit(), a.results).components.empty());
  p.minimumFrequency = 0;
  p.maximumFrequency = 1e9;
  EXPECT_EQ(OutputSpectrum(p, a.circuit(), a.results).refusal,
            "* Too many spectral components in the frequency range");
  p.samplingFrequency = 0;
  EXPECT_EQ(OutputSpectrum(p, a.circuit(), a.results).refusal, "* Sampling frequency must be positive");
}

}  // namespace
}  // namespace zolk
