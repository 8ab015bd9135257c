// The report texts: the header with its unpadded date and time, the frequency table with
// and without deviation columns (rows 0..lastComputed only), the transient table with
// the description of each input, and the message block. Expected texts are written out
// by hand, blanks counted.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "common/errors.h"
#include "reports/report_text.h"
#include "responses/frequency_response.h"

namespace zolk {
namespace {

CurveArrays Curves() {
  CurveArrays c;
  MemoryBudget memory;
  AllocateCurveArrays(c, memory);
  return c;
}

// Point 0 of a frequency curve, with numbers whose texts are easy to write out.
CurveArrays FirstPoint() {
  CurveArrays c = Curves();
  c.FrequencyPoints[0] = 0.01;
  c.GainCurve[0] = -2.5;
  c.PhaseCurve[0] = 45.125;
  c.DelayCurve[0] = 0.000123456789012;
  return c;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

TEST(ReportHeader, DateAndTimeWithoutLeadingZeros) {
  EXPECT_EQ(ReportHeaderText("filter", 3, 2, {5, 7, 2004, 9, 5, 30}),
            "*====* ZOLK *====* Version 1.7 of 04/07/2004 *====* 5/7/2004 9:5:30 *====*\r\n"
            "\r\n"
            "Title: filter\r\n"
            "\r\n"
            "Nodes: 3; Phases: 2\r\n");
  const std::string late = ReportHeaderText("x", 12, 16, {31, 12, 1999, 23, 59, 0});
  EXPECT_NE(late.find("*====* 31/12/1999 23:59:0 *====*\r\n"), std::string::npos) << late;
}

TEST(FrequencyTable, RowsOfTheComputedPointsOnly) {
  CurveArrays c = FirstPoint();
  for (int i = 1; i < kCurvePoints; ++i) c.FrequencyPoints[i] = i;
  FrequencyTableParameters p;
  p.numeratorLabel = "N(3,1,2)^";
  p.samplingFrequency = 8000;
  p.samplingMode = 2;

  // A sweep interrupted at point 37: rows 0 to 37.
  const std::vector<std::string> lines = Lines(FrequencyTableText(p, c, 37));
  ASSERT_EQ(lines.size(), 6u + 38u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Frequency response");
  EXPECT_EQ(lines[2], "Numerator: N(3,1,2)^; Sw. frequency=8000 Hz; Output: impulse");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4],
            "         Freq. (rd/s)            Gain (dB)          Phase (deg)            Delay (s)");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6],
            "    0.010000000000000   -2.500000000000000   45.125000000000000  1.23456789012E-0004");
  EXPECT_EQ(lines.back(),
            "   37.000000000000000    0.000000000000000    0.000000000000000  0.00000000000E+0000");

  // Nothing computed: the block ends after the column header.
  EXPECT_EQ(Lines(FrequencyTableText(p, c, -1)).size(), 6u);
  // A full sweep of 600 segments has 601 rows.
  EXPECT_EQ(Lines(FrequencyTableText(p, c, 600)).size(), 6u + 601u);
}

TEST(FrequencyTable, DeviationColumnsUseTheVariabilityGiven) {
  CurveArrays c = FirstPoint();
  c.DevG[0] = 2;
  c.DevP[0] = -3;
  FrequencyTableParameters p;
  p.numeratorLabel = "N(4)";
  p.samplingFrequency = 1;
  p.samplingMode = 1;
  p.unit = FrequencyUnit::Hertz;
  p.deviations = true;
  p.variability = 0.1L;

  std::vector<std::string> lines = Lines(FrequencyTableText(p, c, 0));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], "Numerator: N(4); Sw. frequency=1 Hz; Output: sample/hold; Statistical dev.; "
                      "Var=0.1");
  EXPECT_EQ(lines[4],
            "           Freq. (Hz)            Gain (dB)          Phase (deg)            Delay (s)"
            "            DevG (dB)           DevP (deg)       Gain-DevG (dB)       Gain+DevG (dB)");
  EXPECT_EQ(lines[6],
            "    0.010000000000000   -2.500000000000000   45.125000000000000  1.23456789012E-0004"
            "    0.200000000000000   -0.300000000000000   -2.700000000000000   -2.300000000000000");

  struct Case {
    DeviationKind kind;
    bool discounted;
    const char* tail;
  } cases[] = {
      {DeviationKind::Statistic, true, "; Statistical dev. (gain error discounted); Var=0.1"},
      {DeviationKind::Deterministic, false, "; Deterministic dev.; Var=0.1"},
      {DeviationKind::Deterministic, true, "; Deterministic dev. (gain error discounted); Var=0.1"},
  };
  for (const Case& k : cases) {
    p.deviation = k.kind;
    p.gainDiscounted = k.discounted;
    lines = Lines(FrequencyTableText(p, c, 0));
    EXPECT_EQ(lines[2], std::string("Numerator: N(4); Sw. frequency=1 Hz; Output: sample/hold") +
                            k.tail);
  }
}

// Values as wide as a column or wider keep a blank before them, so every reader can
// split a row at its blanks; values that fit keep their columns exactly.
TEST(FrequencyTable, ColumnsNeverFuse) {
  struct Case {
    double frequency, gain, phase;
    const char* row;  // the three fixed columns, blanks counted
  };
  const Case cases[] = {
      {1, -8175.5, 0,
       "    1.000000000000000 -8175.500000000000000    0.000000000000000"},
      {1, -999.5, 0, "    1.000000000000000 -999.500000000000000    0.000000000000000"},
      {1e6, 1e36, -180,
       " 1000000.000000000000000 1.00000000000000004E+0036 -180.000000000000000"},
  };
  for (const Case& k : cases) {
    CurveArrays c = Curves();
    c.FrequencyPoints[0] = k.frequency;
    c.GainCurve[0] = k.gain;
    c.PhaseCurve[0] = k.phase;
    const std::vector<std::string> lines = Lines(FrequencyTableText({}, c, 0));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[6], std::string(k.row) + "  0.00000000000E+0000");
  }
}

// A pole on the unit circle leaves the gain unbounded at its point: the gain columns say
// so in words, the other columns keep their numbers.
TEST(FrequencyTable, AnUnboundedGainIsSaidInWords) {
  CurveArrays c = FirstPoint();
  c.GainCurve[0] = kUnboundedGain;
  c.DevG[0] = 2;
  c.DevP[0] = -3;
  FrequencyTableParameters p;
  p.deviations = true;
  p.variability = 0.1L;
  const std::vector<std::string> lines = Lines(FrequencyTableText(p, c, 0));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[6],
            "    0.010000000000000            unbounded   45.125000000000000  1.23456789012E-0004"
            "    0.200000000000000   -0.300000000000000            unbounded            unbounded");
}

TEST(FrequencyTable, ANumberThatCannotBeWrittenStopsBeforeAnyText) {
  // A NaN in the arrays ends the program as an arithmetic fault; since the block is
  // built whole before it is written, nothing of it reaches the file.
  CurveArrays c = Curves();
  c.GainCurve[3] = std::numeric_limits<double>::quiet_NaN();
  FrequencyTableParameters p;
  EXPECT_THROW(FrequencyTableText(p, c, 5), RunTimeErrorException);
}

TEST(TransientTable, InputLineNamesEveryInput) {
  TransientTableParameters p;
  p.amplitude = 2.5L;
  p.sinFrequency = 0.1L;
  p.sinPhase = -30;
  p.inputFile = "signal.dat";
  struct Case {
    int input;
    const char* line;
  } cases[] = {
      {1, "Input: 2.5 A step"},
      {2, "Input: 2.5 A impulse"},
      {3, "Input: 2.5 A sinusoid: 0.1 Hz, -30 degrees"},
      {4, "Input: 2.5 A noise"},
      {5, "Input: 2.5 A file: signal.dat"},
      {7, "Input: 2.5 A "},  // a batch file may store any number
  };
  CurveArrays c = Curves();
  for (const Case& k : cases) {
    p.input = k.input;
    const std::vector<std::string> lines = Lines(TransientTableText(p, c, -1));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], k.line) << k.input;
  }
}

TEST(TransientTable, RowsOfTheStoredPoints) {
  CurveArrays c = Curves();
  c.TimePoints[0] = 0;
  c.InputCurve[0] = 1;
  c.OutputCurve[0] = 0;
  c.TimePoints[1] = 0.5;
  c.InputCurve[1] = 1;
  c.OutputCurve[1] = -0.25;
  c.TimePoints[2] = 99;  // not stored by the run
  TransientTableParameters p;
  p.numeratorLabel = "N(4)";
  p.samplingFrequency = 1;
  EXPECT_EQ(TransientTableText(p, c, 1),
            "\r\n"
            "Transient response:\r\n"
            "Input: 1 A step\r\n"
            "Numerator: N(4); Sw. frequency=1 Hz\r\n"
            "\r\n"
            "             Time (s)               Vi (V)               Vo (V)\r\n"
            "\r\n"
            "    0.000000000000000    1.000000000000000    0.000000000000000\r\n"
            "    0.500000000000000    1.000000000000000   -0.250000000000000\r\n");
}

TEST(MessagesBlock, TheLogAsStored) {
  EXPECT_EQ(MessagesBlockText("Reading file a.net\r\n* No analysis made\r\n"),
            "\r\nMessages:\r\n\r\nReading file a.net\r\n* No analysis made\r\n");
}

}  // namespace
}  // namespace zolk
