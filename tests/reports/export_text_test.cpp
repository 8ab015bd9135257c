// The texts of the export files: reals that read back as the same 8-byte value, CSV and
// JSON quoting, the JSON of a hand-made network function, and the CSV tables against the
// report's tables of the same curves (the report's printed digits read back by hand).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "reports/export_csv.h"
#include "reports/export_json.h"
#include "reports/export_number.h"
#include "reports/report_text.h"
#include "responses/frequency_response.h"

namespace zolk {
namespace {

// getline gives no part after a trailing separator, so "a,b," yields "a" and "b", and an empty
// text yields no parts at all. CsvRows relies on this for the final line end.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// Cuts at every comma without regard to quotes, so it suits tables whose fields need no quoting.
// The text must hold at least one character, because back() is called on it.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  EXPECT_EQ(text.find('\r'), std::string::npos) << "CR in a CSV text";
  EXPECT_EQ(text.back(), '\n');
  std::vector<std::vector<std::string>> rows;
  // The added comma keeps an empty last field: "a," becomes "a,," and splits into "a" and "",
  // where Split alone would drop the second field.
  for (const std::string& line : Split(text, '\n')) rows.push_back(Split(line + ",", ','));
  return rows;
}

TEST(ExportReal, ReadsBackAsTheSameValue) {
  // The list reaches both ends of the 8-byte range: 5e-324 is the smallest subnormal, DBL_MIN the
  // smallest normal value and DBL_MAX the largest finite one. 1.0 / 3 has no finite binary or
  // decimal form.
  const double cases[] = {0.1, 1.0 / 3, -2.5, 0.01, 1e-300, DBL_MIN, 5e-324, DBL_MAX,
                          -123456789.012345678, 6.283185307179586, 0};
  for (const double x : cases) {
    const std::string text = ExportReal(x);
    // Compared exactly, not within a tolerance: 17 significant digits are enough to tell any two
    // doubles apart.
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), x) << text;
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    int digits = 0;
    // The exponent is cut off so that its digits do not count. Without an 'e', find returns npos
    // and substr keeps the whole text.
    for (const char c : text.substr(0, text.find('e')))
      if (c >= '0' && c <= '9') ++digits;
    EXPECT_LE(digits, 18) << text;  // 17 significant, and a leading 0 of "0.01"
  }
  // Trailing zeros are dropped. At 17 significant digits 0.01 rounds to a 1 followed by zeros,
  // while the binary error of 0.1 already shows in the last digit.
  EXPECT_EQ(ExportReal(0.01), "0.01");
  EXPECT_EQ(ExportReal(0.1), "0.10000000000000001");
  EXPECT_EQ(ExportReal(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(ExportReal(-std::numeric_limits<double>::infinity()), "-inf");
  // JSON has no literal for an infinity, so null takes its place.
  EXPECT_EQ(JsonNumber(std::numeric_limits<double>::infinity()), "null");
  // An extended value beyond the 8-byte range keeps its exponent.
  EXPECT_EQ(ExportExtended(1e400L), "1e+400");
  // Both literals need a long double with a wider exponent than double, which would turn them into
  // infinity and zero.
  EXPECT_EQ(ExportExtended(-2.5e-4000L), "-2.5e-4000");
}

TEST(ExportQuoting, CsvFieldsAndJsonStrings) {
  EXPECT_EQ(CsvLine({"a", "", "b c"}), "a,,b c\n");
  // A comma or a quote in a field puts the whole field in quotes, and each inner quote is doubled.
  EXPECT_EQ(CsvLine({"x,y", "say \"hi\""}), "\"x,y\",\"say \"\"hi\"\"\"\n");
  EXPECT_EQ(JsonString("N(3,1,2)^"), "\"N(3,1,2)^\"");
  EXPECT_EQ(JsonString("a\"b\\c\r\n"), "\"a\\\"b\\\\c\\u000d\\u000a\"");
}

// The numerator's g[2] is left unset and must come out as 0 between its neighbours. With two
// phases the numerator runs in z^(1/2), the denominator in z.
FunctionExport TwoPhaseFunction() {
  FunctionExport f;
  f.circuit = "lowpass";
  f.numeratorLabel = "N(3,1,2)^";
  f.function.numerator.g[0] = 0.5;
  f.function.numerator.g[1] = -0.25;
  f.function.numerator.g[3] = 0.1;
  f.function.numerator.degree = 3;
  f.function.denominator.coefficients = {-0.75, 1, 99};  // 99 lies beyond the degree
  f.function.denominator.degree = 1;
  f.function.phaseCount = 2;
  f.function.samplingMode = SamplingMode::Impulse;
  f.samplingFrequency = 8000;
  f.conditionNumber = 2.5e12L;
  return f;
}

TEST(FunctionJson, CoefficientsInAscendingPowersAndRootsWhenComputed) {
  FunctionExport f = TwoPhaseFunction();
  std::string json = FunctionJsonText(f);
  for (const char* expected :
       {"\"circuit\": \"lowpass\"", "\"phases\": 2", "\"sampling_frequency_hz\": 8000",
        "\"sampling_mode\": \"impulse\"",
        "\"numerator\": {\"label\": \"N(3,1,2)^\", \"variable\": \"z^(1/2)\", "
        "\"coefficients\": [0.5, -0.25, 0, 0.10000000000000001]}",
        "\"denominator\": {\"variable\": \"z\", \"coefficients\": [-0.75, 1]}",
        "\"poles\": null", "\"zeros\": null", "\"condition_number\": 2500000000000",
        "\"cleaning_warnings\": []"}) {
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
  }
  EXPECT_EQ(json.find('\r'), std::string::npos);

  f.poles = std::vector<RootValue>{{0.75, 0}, {-0.5, 1e-20}};
  // An empty list differs from an unset one: roots that were computed but number none give [],
  // roots not computed give null as in the first half of the test.
  f.zeros = std::vector<RootValue>{};
  f.cleaningWarnings = {"* Dispersion factor removed coefficients above the noise level of N(3)"};
  json = FunctionJsonText(f);
  EXPECT_NE(json.find("\"poles\": [[0.75, 0], [-0.5, 9.9999999999999995e-21]]"), std::string::npos)
      << json;
  EXPECT_NE(json.find("\"zeros\": []"), std::string::npos);
  EXPECT_NE(json.find("\"cleaning_warnings\": [\"* Dispersion factor removed coefficients above "
                      "the noise level of N(3)\"]"),
            std::string::npos);
}

CurveArrays Curves() {
  CurveArrays c;
  MemoryBudget memory;
  AllocateCurveArrays(c, memory);
  return c;
}

// A sweep of a one-pole function, so the numbers have all their digits, with deviation
// curves of made-up values.
CurveArrays SweptCurves(int segments) {
  CurveArrays c = Curves();
  NetworkFunction f;
  f.numerator.g[0] = 0.25;
  f.denominator.coefficients = {-0.75, 1};
  f.denominator.degree = 1;
  SweepParameters s;
  s.minimumFrequency = 0.01L;
  s.maximumFrequency = 3;
  s.scale = FrequencyScale::Log;
  s.segments = segments;
  // The context and the curve below hold pointers into c and to f, so both must stay alive and the
  // arrays must not be reallocated until the sweep has run.
  SweepContext context = MakeSweepContext(s, c.FrequencyPoints.data());
  const SweptCurve current{&f, c.GainCurve.data(), c.PhaseCurve.data(), c.DelayCurve.data(), {}};
  FrequencyResponseState state;
  RunFrequencySweep(context, {}, current, false, state, Progress{});
  // A sweep of n segments has n + 1 points, hence the <=. Sevenths and thirds give the deviations
  // endless decimals, so a lost digit shows up in the comparison.
  for (int i = 0; i <= segments; ++i) {
    c.DevG[i] = 0.3 + i / 7.0;
    c.DevP[i] = -1.1 - i / 3.0;
  }
  return c;
}

// The numbers of the report table's rows: between the header and the end.
std::vector<std::vector<double>> ReportRows(const std::string& table) {
  std::vector<std::vector<double>> rows;
  const std::vector<std::string> lines = Split(table, '\n');
  // The first six lines are the table's heading. Reading by words skips padding and any CR at the
  // line end; a blank line after the rows would add an empty row and fail the count check.
  for (std::size_t k = 6; k < lines.size(); ++k) {
    std::istringstream in(lines[k]);
    std::vector<double> row;
    for (std::string word; in >> word;) row.push_back(std::strtod(word.c_str(), nullptr));
    rows.push_back(row);
  }
  return rows;
}

TEST(FrequencyCsv, SameNumbersAsTheReportTable) {
  // Less than the 20 segments swept, so the tables must stop at the given point and not at the end
  // of the curves: 13 rows, plus one header line in the CSV.
  const int last = 12;
  const CurveArrays c = SweptCurves(20);
  for (const bool deviations : {false, true}) {
    FrequencyTableParameters p;
    p.unit = FrequencyUnit::Hertz;
    p.deviations = deviations;
    p.variability = 0.03L;
    const auto csv = CsvRows(FrequencyCsvText(p, c, last));
    const auto report = ReportRows(FrequencyTableText(p, c, last));
    const std::size_t columns = deviations ? 8 : 4;
    ASSERT_EQ(csv.size(), static_cast<std::size_t>(last + 2));
    ASSERT_EQ(report.size(), static_cast<std::size_t>(last + 1));
    std::vector<std::string> header{"frequency_Hz", "gain_dB", "phase_deg", "group_delay_s"};
    if (deviations) {
      for (const char* h : {"dev_gain_dB", "dev_phase_deg", "gain_minus_dev_dB", "gain_plus_dev_dB"})
        header.push_back(h);
    }
    EXPECT_EQ(csv[0], header);
    for (int i = 0; i <= last; ++i) {
      const auto& row = csv[static_cast<std::size_t>(i) + 1];
      ASSERT_EQ(row.size(), columns);
      ASSERT_EQ(report[i].size(), columns);
      for (std::size_t k = 0; k < columns; ++k) {
        const double value = std::strtod(row[k].c_str(), nullptr);
        // 15 decimals, or the delay's 12 significant digits.
        const double printed = k == 3 ? 0.5e-11 * std::fabs(value) : 0.5e-15;
        // The bound is half a unit of the last printed digit. For a delay of 1 with 12 significant
        // digits that is 0.5e-11. The factor allows for rounding, and 1e-300 keeps the bound above
        // zero when the delay is 0.
        EXPECT_NEAR(value, report[i][k], printed * (1 + 1e-6) + 1e-300)
            << "row " << i << " column " << header[k];
      }
    }
  }
}

TEST(TransientCsv, PhaseStepAndClockPhaseOfEveryPoint) {
  CurveArrays c = Curves();
  for (int i = 0; i < 8; ++i) {
    // Integer division pairs the points: 0 and 1 lie at 0.003 and 0.004, 2 and 3 at 0.004 and
    // 0.005. The end of one step and the start of the next share a time, so the time alone does
    // not give the step.
    c.TimePoints[i] = 0.001 * (3 + i / 2) + (i % 2) * 0.001;
    c.InputCurve[i] = 1;
    c.OutputCurve[i] = 0.1 * i;
  }
  // Two points per step (sample/hold), from step 3, two phases.
  const auto rows = CsvRows(TransientCsvText(c, 5, {2, 3, 2}));
  // A last index of 5 gives six points and the header; the two further points filled above must
  // stay out.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"time_s", "input_V", "output_V", "phase_step", "phase"}));
  const int steps[] = {3, 3, 4, 4, 5, 5};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(rows[i + 1][3], std::to_string(steps[i]));
    // Clock phases count from 1: with two phases, step 3 gives 3 % 2 + 1 = 2 and step 4 gives 1.
    EXPECT_EQ(rows[i + 1][4], std::to_string(steps[i] % 2 + 1));
    EXPECT_EQ(std::strtod(rows[i + 1][2].c_str(), nullptr), c.OutputCurve[i]);
  }
  EXPECT_EQ(CsvRows(TransientCsvText(c, -1, {2, 0, 1})).size(), 1u) << "nothing stored: header only";
}

TEST(ListingCsv, SpectrumAndSensitivityRows) {
  SpectrumResult s;
  // The first two components differ in sign and phase but share k and frequency, and each must
  // keep its own row.
  s.components = {{0, -1, 10, -3.5, 12.25}, {0, 1, 10, -3.5, -12.25}, {1, -1, 990, -40, 1}};
  const auto spectrum = CsvRows(SpectrumCsvText(s, FrequencyUnit::RadPerSecond));
  ASSERT_EQ(spectrum.size(), 4u);
  EXPECT_EQ(spectrum[0], (std::vector<std::string>{"k", "sign", "frequency_rad_per_s", "gain_dB", "phase_deg"}));
  EXPECT_EQ(spectrum[2], (std::vector<std::string>{"0", "1", "10", "-3.5", "-12.25"}));
  EXPECT_EQ(spectrum[3][0], "1");
  EXPECT_EQ(spectrum[3][1], "-1");

  SensitivityListing l;
  l.frequency = 0.5;
  l.elements = {{"C1", 'a', 1, 0}, {"R,x", '*', -0.5, 0.25}};
  l.groups = {{"a", 'a', 1, 0}};
  l.deviationGain = 0.125;
  l.deviationPhase = 2;
  // Compared as a whole text because CsvRows would split the quoted "R,x". Element and group rows
  // leave the two deviation columns empty; the deviation row leaves name, group and both
  // sensitivities empty.
  const std::string text = SensitivityCsvText(l, FrequencyUnit::Hertz);
  EXPECT_EQ(text,
            "kind,name,group,frequency_Hz,sensitivity_re,sensitivity_im_rad,deviation_gain_dB,"
            "deviation_phase_deg\n"
            "element,C1,a,0.5,1,0,,\n"
            "element,\"R,x\",*,0.5,-0.5,0.25,,\n"
            "group,a,a,0.5,1,0,,\n"
            "deviation,,,0.5,,,0.125,2\n");
}

}  // namespace
}  // namespace zolk
