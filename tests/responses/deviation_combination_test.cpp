// How element sensitivities combine: deterministic sums keep their sign, statistical
// sums add squares, correlated groups add first; the [s] listing, the gain discount, the
// points without a defined sensitivity and the value cache. The expected values come from
// the closed forms of the one-pole lowpass, where S(C1) = 1, S(C3) = -1 - S(C2) and
//   S(C2) = -C2 (1 - 1/z) / (C2 (1 - 1/z) + C3/z).
#include <gtest/gtest.h>

#include <cmath>

#include "deviation_fixture.h"
#include "responses/sensitivity.h"

namespace zolk {
namespace {

constexpr long double kDbPerNeper = 8.685889638L;
constexpr long double kDegPerRadian = 57.29577951L;

// Element order of the netlist: V1, C1, C2, C3.
enum { V1 = 1, C1, C2, C3 };

struct Lowpass : ::testing::Test {
  Analysed a;
  Circuit c;
  std::vector<double> devG = std::vector<double>(601), devP = std::vector<double>(601);
  Stages stages;  // Stage::Sensitivities: an [s] listing has stored the values
  StringSink log;
  NumeratorSelection selection{4, NumeratorType::Global, 1, 1, Network::Normal};

  void SetUp() override {
    a = AnalyseText(kLowpass, 2, ForOutput(4));
    ASSERT_TRUE(a.made) << a.fatal;
    c = a.circuit();
    ASSERT_EQ(c.elementCount, 4);
    ASSERT_EQ(c.elements[C2].name, "C2");
  }
  // Selects the elements named by `groups`, one character each for V1, C1, C2, C3:
  // '-' unselected, else the group letter.
  void Select(const char* groups) {
    for (int e = 1; e <= 4; ++e) {
      c.elements[e].selected = groups[e - 1] != '-';
      c.elements[e].group = groups[e - 1] == '-' ? '*' : groups[e - 1];
    }
  }
  DeviationAnalysis Analysis(DeviationKind kind, GainDiscount discount = GainDiscount::Off,
                             Extended variability = 0.05L) {
    DeviationParameters p;
    p.kind = kind;
    p.discount = discount;
    p.variability = variability;
    p.phases = SelectedPhases(selection, 2);
    return DeviationAnalysis(p, c, a.results, devG, devP, stages, log);
  }
  FrequencyPoint Point(long double theta, int index) { return PointAt(a, selection, theta, index); }
};

TEST_F(Lowpass, CombinationRules) {
  const long double theta = 0.8L;
  const ComplexL s2 = LowpassSC2(theta), s3 = -1.0L - s2;
  struct Case {
    const char* what;
    const char* groups;
    DeviationKind kind;
    long double gain, phase;  // in nepers and radians, before the factors
  } cases[] = {
      {"uncorrelated: squares add", "-***", DeviationKind::Statistic,
       std::sqrt(1 + s2.real() * s2.real() + s3.real() * s3.real()),
       std::sqrt(s2.imag() * s2.imag() + s3.imag() * s3.imag())},
      {"C1 and C3 correlated: their sum is -S(C2)", "-a*a", DeviationKind::Statistic,
       std::sqrt(2.0L) * std::fabs(s2.real()), std::sqrt(2.0L) * std::fabs(s2.imag())},
      {"one group over all capacitors cancels", "-aaa", DeviationKind::Statistic, 0, 0},
      {"two groups", "bab-", DeviationKind::Statistic,
       std::sqrt(1 + (1 + s2.real()) * (1 + s2.real())), std::fabs(s2.imag())},
      {"deterministic: capacitor ratios cancel", "-***", DeviationKind::Deterministic, 0, 0},
      {"deterministic keeps the sign", "---*", DeviationKind::Deterministic, s3.real(), s3.imag()},
      {"deterministic ignores the groups", "*a-a", DeviationKind::Deterministic,
       2 + s3.real(), s3.imag()},
      {"nothing selected", "----", DeviationKind::Statistic, 0, 0},
  };
  for (const Case& k : cases) {
    Select(k.groups);
    DeviationAnalysis analysis = Analysis(k.kind);
    analysis.Evaluate(Point(theta, 7), false);
    EXPECT_NEAR(devG[7], kDbPerNeper * k.gain, 1e-12) << k.what;
    EXPECT_NEAR(devP[7], kDegPerRadian * k.phase, 1e-12) << k.what;
  }
}

TEST_F(Lowpass, OppositeSensitivitiesInOneGroupCancel) {
  // At z = 1: S(C1) = 1, S(C3) = -1, S(C2) = 0.
  Select("-b-b");
  Analysis(DeviationKind::Statistic).Evaluate(Point(0, 0), false);
  EXPECT_NEAR(devG[0], 0, 1e-15);
  Select("-*-*");
  Analysis(DeviationKind::Statistic).Evaluate(Point(0, 0), false);
  EXPECT_NEAR(devG[0], kDbPerNeper * std::sqrt(2.0L), 1e-12);
  EXPECT_NEAR(devP[0], 0, 1e-15);
}

// Splits a listing into its lines.
std::vector<std::string> Lines(const std::string& text) { return LogLines(text); }

TEST_F(Lowpass, ListingLinesAndStoredValues) {
  const long double theta = 1.1L;
  const ComplexL s2 = LowpassSC2(theta), s3 = -1.0L - s2;
  Select("*z-z");
  c.elements[C2].selected = true;  // C2 in group 'c' below
  c.elements[C2].group = 'c';
  for (int e = 1; e <= 4; ++e) c.elements[e].sensitivityValue = 99;
  std::fill(devG.begin(), devG.end(), -7.0);
  Analysis(DeviationKind::Statistic, GainDiscount::Off, 0.1L).Evaluate(Point(theta, 3), true);

  const std::vector<std::string> lines = Lines(log.text());
  ASSERT_EQ(lines.size(), 7u) << log.text();
  // name ":" real part in 18 - length(name) characters, " ", imaginary part in 9, "j".
  EXPECT_EQ(lines[0], "V1:        1.000000  0.000000j");
  auto number = [](const std::string& line, std::size_t at, std::size_t width) {
    return std::stold(line.substr(at, width));
  };
  EXPECT_EQ(lines[1].substr(0, 19), "C1:        1.000000");
  EXPECT_NEAR(number(lines[1], 20, 9), 0, 1e-6);
  ASSERT_EQ(lines[2].size(), 30u) << lines[2];
  EXPECT_EQ(lines[2].substr(0, 3), "C2:");
  EXPECT_NEAR(number(lines[2], 3, 16), s2.real(), 1e-6);
  EXPECT_NEAR(number(lines[2], 20, 9), s2.imag(), 1e-6);
  EXPECT_EQ(lines[2].back(), 'j');
  EXPECT_EQ(lines[3].substr(0, 3), "C3:");
  // Groups follow the element lines in alphabetical order: c = {C2}, z = {C1, C3}.
  ASSERT_EQ(lines[4].substr(0, 10), "Group c:  ");
  EXPECT_NEAR(number(lines[4], 10, 9), s2.real(), 1e-6);
  EXPECT_NEAR(number(lines[4], 20, 9), s2.imag(), 1e-6);
  ASSERT_EQ(lines[5].substr(0, 10), "Group z:  ");
  EXPECT_NEAR(number(lines[5], 10, 9), (1.0L + s3).real(), 1e-6);
  // Deviation in dB and degrees times the variability.
  const long double gain = std::sqrt(1 + 2 * s2.real() * s2.real());
  const long double phase = std::sqrt(2 * s2.imag() * s2.imag());
  ASSERT_EQ(lines[6].substr(0, 11), "Deviation: ");
  EXPECT_NEAR(number(lines[6], 11, 9), 0.1L * kDbPerNeper * gain, 1e-6);
  EXPECT_EQ(lines[6].substr(20, 5), " dB, ");
  EXPECT_NEAR(number(lines[6], 25, 9), 0.1L * kDegPerRadian * phase, 1e-6);
  EXPECT_EQ(lines[6].substr(34), " deg");

  // The real parts are stored; the arrays are left alone.
  EXPECT_EQ(c.elements[V1].sensitivityValue, 1);
  EXPECT_NEAR(c.elements[C2].sensitivityValue, s2.real(), 1e-15);
  EXPECT_NEAR(c.elements[C3].sensitivityValue, s3.real(), 1e-15);
  EXPECT_EQ(devG[3], -7.0);
}

// The listing kept for the export holds what the log shows, at full precision: the
// closed forms for the elements and groups, and the deviation times the variability.
TEST_F(Lowpass, RecordedListingHoldsTheClosedForms) {
  const long double theta = 0.7L;
  const ComplexL s2 = LowpassSC2(theta), s3 = -1.0L - s2;
  Select("*zcz");
  SensitivityListing listing;
  listing.elements.push_back({"old", '*', 5, 5});  // an earlier listing is replaced
  DeviationAnalysis analysis = Analysis(DeviationKind::Statistic, GainDiscount::Off, 0.1L);
  analysis.RecordListing(&listing);
  FrequencyPoint point = Point(theta, 2);
  point.frequency = 0.35;
  analysis.Evaluate(point, true);

  EXPECT_EQ(listing.frequency, 0.35);
  ASSERT_EQ(listing.elements.size(), 4u);
  const ComplexL expected[] = {1.0L, 1.0L, s2, s3};
  const char* names[] = {"V1", "C1", "C2", "C3"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(listing.elements[k].name, names[k]);
    EXPECT_NEAR(listing.elements[k].re, expected[k].real(), 1e-12) << names[k];
    EXPECT_NEAR(listing.elements[k].im, expected[k].imag(), 1e-12) << names[k];
  }
  EXPECT_EQ(listing.elements[2].group, 'c');
  ASSERT_EQ(listing.groups.size(), 2u);
  EXPECT_EQ(listing.groups[0].name, "c");
  EXPECT_NEAR(listing.groups[0].re, s2.real(), 1e-12);
  EXPECT_EQ(listing.groups[1].name, "z");
  EXPECT_NEAR(listing.groups[1].re, (1.0L + s3).real(), 1e-12);
  EXPECT_NEAR(listing.groups[1].im, s3.imag(), 1e-12);
  const long double gain = std::sqrt(1 + 2 * s2.real() * s2.real());
  const long double phase = std::sqrt(2 * s2.imag() * s2.imag());
  EXPECT_NEAR(listing.deviationGain, 0.1L * kDbPerNeper * gain, 1e-12);
  EXPECT_NEAR(listing.deviationPhase, 0.1L * kDegPerRadian * phase, 1e-12);

  // A plot point changes nothing of it.
  analysis.Evaluate(Point(1.5L, 3), false);
  EXPECT_EQ(listing.frequency, 0.35);
  EXPECT_EQ(listing.elements.size(), 4u);
}

TEST(SensitivityListing, EightCharacterNameLeavesTenForTheRealPart) {
  AnalysisParameters p = DefaultParameters();
  p.sensitivityNode = 3;
  Analysed a = AnalyseText(
      "3  memory cell\nI1 0 1 1\nMLONG 1 2 0 2 0.5\nS1 1 2 1\nS2 1 3 2\nR1 3 0 1\n", 2, p);
  ASSERT_TRUE(a.made) << a.fatal;
  Circuit c = a.circuit();
  const NumeratorSelection selection{3, NumeratorType::Global, 1, 1, Network::Normal};
  std::vector<double> devG(601), devP(601);
  Stages stages;  // Stage::Sensitivities: an [s] listing has stored the values
  StringSink log;
  DeviationParameters parameters;
  parameters.phases = SelectedPhases(selection, 2);
  DeviationAnalysis(parameters, c, a.results, devG, devP, stages, log)
      .Evaluate(PointAt(a, selection, 0.5L), true);
  const std::vector<std::string> lines = LogLines(log.text());
  // After reading only the transconductance is selected.
  ASSERT_EQ(lines.size(), 2u) << log.text();
  ASSERT_EQ(lines[0].substr(0, 9), "Gm_MLONG:");
  EXPECT_EQ(lines[0].size(), 9u + 10 + 1 + 9 + 1) << lines[0];
}

TEST_F(Lowpass, GainDiscountRemovesTheStoredGainSensitivity) {
  Select("-***");
  const long double listed = 0.6L, other = 1.9L;
  // [s]: the listing runs with Stage::Sensitivities cleared and stores the real parts.
  stages.Set(Stage::Sensitivities, false);
  Analysis(DeviationKind::Statistic, GainDiscount::On).Evaluate(Point(listed, 0), true);
  stages.Set(Stage::Sensitivities, true);

  Analysis(DeviationKind::Statistic, GainDiscount::Off).Evaluate(Point(listed, 4), false);
  const double phaseUndiscounted = devP[4];
  DeviationAnalysis discounted = Analysis(DeviationKind::Statistic, GainDiscount::On);
  discounted.Evaluate(Point(listed, 4), false);
  discounted.Evaluate(Point(other, 5), false);
  EXPECT_EQ(devG[4], 0.0) << "exactly 0 where the sensitivities were stored";
  EXPECT_EQ(devP[4], phaseUndiscounted) << "the phase is never discounted";

  const ComplexL a2 = LowpassSC2(listed), b2 = LowpassSC2(other);
  const long double d2 = b2.real() - a2.real(), d3 = -d2;  // S(C1) = 1 at both points
  EXPECT_NEAR(devG[5], kDbPerNeper * std::sqrt(d2 * d2 + d3 * d3), 1e-12);
  const ComplexL b3 = -1.0L - b2;
  EXPECT_NEAR(devP[5], kDegPerRadian * std::sqrt(b2.imag() * b2.imag() + b3.imag() * b3.imag()),
              1e-12);

  // Without stored sensitivities the option changes nothing.
  stages.Set(Stage::Sensitivities, false);
  Analysis(DeviationKind::Statistic, GainDiscount::On).Evaluate(Point(listed, 6), false);
  EXPECT_GT(devG[6], 1.0);
}

TEST_F(Lowpass, NoSensitivityWhereTheNumeratorVanishes) {
  // An input in phase 2 never reaches C1: the partial numerator is the zero polynomial.
  selection = {4, NumeratorType::Partial, 2, 2, Network::Normal};
  Select("**-a");
  c.elements[C2].selected = true;
  const FrequencyPoint point = Point(0.4L, 2);
  ASSERT_EQ(point.A.re, 0);
  ASSERT_EQ(point.A.im, 0);
  DeviationAnalysis analysis = Analysis(DeviationKind::Statistic, GainDiscount::On);
  EXPECT_FALSE(analysis.Sensitivity(C2).defined);
  stages.Set(Stage::Sensitivities, true);
  c.elements[C2].sensitivityValue = 0.5;
  devG[2] = devP[2] = 1;
  analysis.Evaluate(point, false);
  EXPECT_EQ(devG[2], 0.0);
  EXPECT_EQ(devP[2], 0.0);
  stages.Set(Stage::Sensitivities, false);
  analysis.Evaluate(point, true);
  EXPECT_EQ(log.text(),
            "V1:        0.000000  0.000000j\r\n"
            "C1:        0.000000  0.000000j\r\n"
            "C2:        0.000000  0.000000j\r\n"
            "C3:        0.000000  0.000000j\r\n"
            "Group a:   0.000000  0.000000j\r\n"
            "Deviation:  0.000000 dB,  0.000000 deg\r\n");
}

TEST_F(Lowpass, EachRecordEvaluatedOncePerPoint) {
  Select("aaaa");
  DeviationAnalysis analysis = Analysis(DeviationKind::Statistic);
  const std::int64_t records = 2LL * c.equationCount * c.phaseCount;
  analysis.Evaluate(Point(0.3L, 1), false);
  const std::int64_t first = analysis.HornerPasses();
  EXPECT_GT(first, 0);
  EXPECT_LE(first, records);
  // Every point starts afresh, and costs the same.
  analysis.Evaluate(Point(0.4L, 2), false);
  EXPECT_EQ(analysis.HornerPasses(), 2 * first);
}

}  // namespace
}  // namespace zolk
