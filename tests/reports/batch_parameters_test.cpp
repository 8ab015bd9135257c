// The batch parameter file: every line's values, comments behind them, the shift an empty
// line causes, a comment before the values refused as a malformed number, values missing
// at the end, the text line kept whole, and names that are no regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "reports/batch_parameters.h"
#include "test_paths.h"

namespace zolk {
namespace {

// A batch file as the README documents it, comments behind the values.
const char* const kCommented =
    "low-pass: frequency response with deviation bands\r\n"
    "2        number of phases\r\n"
    "4        output node for sensitivity\r\n"
    "3        output node\r\n"
    "1000     sampling frequency (Hz)\r\n"
    "2        sampling mode\r\n"
    "1 500    minimum and maximum frequency\r\n"
    "-30 5    gain range\r\n"
    "-1e-3 .003  delay range\r\n"
    "1        scale\r\n"
    "2        unit\r\n"
    "100      segments\r\n"
    "1        do sensitivity analysis\r\n"
    "0.01     variability\r\n"
    "-6 1     voltage range\r\n"
    "5 40 3   first phase step, phase steps, segments/phase\r\n"
    "3        input\r\n"
    "2        plot the input\r\n"
    "  my signal.dat  \r\n"
    "2.5 0.1 -30   amplitude, sin frequency, sin phase\r\n"
    "2        response\r\n"
    "1        go on\r\n";

BatchReadResult Read(const std::string& text) {
  std::istringstream in(text);
  return ReadBatchParameters(in);
}

TEST(BatchParameters, EveryLineWithCommentsBehindTheValues) {
  const BatchReadResult r = Read(kCommented);
  ASSERT_EQ(r.status, BatchReadStatus::Read);
  const BatchParameters& v = r.values;
  EXPECT_EQ(v.phases, 2);
  EXPECT_EQ(v.sensitivityNode, 4);
  EXPECT_EQ(v.outputNode, 3);
  EXPECT_EQ(v.samplingFrequency, 1000);
  EXPECT_EQ(v.samplingMode, 2);
  EXPECT_EQ(v.minimumFrequency, 1);
  EXPECT_EQ(v.maximumFrequency, 500);
  EXPECT_EQ(v.minimumGain, -30);
  EXPECT_EQ(v.maximumGain, 5);
  EXPECT_EQ(v.minimumDelay, -1e-3L);
  EXPECT_EQ(v.maximumDelay, 0.003L);
  EXPECT_EQ(v.scale, 1);
  EXPECT_EQ(v.frequencyUnit, 2);
  EXPECT_EQ(v.segments, 100);
  EXPECT_EQ(v.doSensitivity, 1);
  EXPECT_EQ(v.variability, 0.01L);
  EXPECT_EQ(v.minimumVoltage, -6);
  EXPECT_EQ(v.maximumVoltage, 1);
  EXPECT_EQ(v.firstPhaseStep, 5);
  EXPECT_EQ(v.phaseSteps, 40);
  EXPECT_EQ(v.segmentsPerPhase, 3);
  EXPECT_EQ(v.input, 3);
  EXPECT_EQ(v.plotInput, 2);
  EXPECT_EQ(v.inputFile, "  my signal.dat  ");  // the whole line, leading blanks kept
  EXPECT_EQ(v.amplitude, 2.5L);
  EXPECT_EQ(v.sinFrequency, 0.1L);
  EXPECT_EQ(v.sinPhase, -30);
  EXPECT_EQ(v.response, 2);
  EXPECT_EQ(v.continuation, 1);
}

TEST(BatchParameters, AnEmptyLineTwoShiftsEveryLaterValue) {
  // Line 2 left empty: each value comes from the line below the one meant for it, a line
  // of two values gives its first one to a one-value line and lends the next line's value
  // to a two-value line, until the text line is read as a number.
  const std::string text =
      "title\n"
      "\n"
      "4\n3\n1000\n1\n1 500\n-30 5\n-1 3\n1\n2\n100\n1\n7\n-6 1\n5 40 3\n3\n2\n"
      "sig.dat\n2 1 30\n2\n1\n";
  const BatchReadResult r = Read(text);
  EXPECT_EQ(r.status, BatchReadStatus::MalformedNumber);
  const BatchParameters& v = r.values;  // as far as the reader came
  EXPECT_EQ(v.phases, 4);
  EXPECT_EQ(v.sensitivityNode, 3);
  EXPECT_EQ(v.outputNode, 1000);
  EXPECT_EQ(v.samplingFrequency, 1);
  EXPECT_EQ(v.samplingMode, 1);
  EXPECT_EQ(v.minimumFrequency, -30);
  EXPECT_EQ(v.maximumFrequency, 5);
  EXPECT_EQ(v.minimumGain, -1);
  EXPECT_EQ(v.maximumGain, 3);
  EXPECT_EQ(v.minimumDelay, 1);
  EXPECT_EQ(v.maximumDelay, 2);
  EXPECT_EQ(v.scale, 100);
  EXPECT_EQ(v.frequencyUnit, 1);
  EXPECT_EQ(v.segments, 7);
  EXPECT_EQ(v.doSensitivity, -6);
  EXPECT_EQ(v.variability, 5);
  EXPECT_EQ(v.minimumVoltage, 3);
  EXPECT_EQ(v.maximumVoltage, 2);

  // The same file with line 2 in place reads whole.
  std::string whole = text;
  whole.replace(whole.find("\n\n"), 2, "\n2\n");
  const BatchReadResult w = Read(whole);
  ASSERT_EQ(w.status, BatchReadStatus::Read);
  EXPECT_EQ(w.values.phases, 2);
  EXPECT_EQ(w.values.inputFile, "sig.dat");
  EXPECT_EQ(w.values.sinPhase, 30);
  EXPECT_EQ(w.values.continuation, 1);
}

TEST(BatchParameters, ACommentBeforeTheValuesIsAMalformedNumber) {
  const struct {
    const char* what;
    std::string from, to;
  } cases[] = {
      {"comment first", "2        number of phases", "phases: 2"},
      {"a real for an integer", "100      segments", "100.5 segments"},
      {"an integer beyond 16 bits", "100      segments", "40000 segments"},
      {"a decimal comma", "0.01     variability", "0,01 variability"},
      {"a comment before the amplitude", "2.5 0.1 -30", "amplitude 2.5"},
  };
  for (const auto& c : cases) {
    std::string text = kCommented;
    text.replace(text.find(c.from), c.from.size(), c.to);
    EXPECT_EQ(Read(text).status, BatchReadStatus::MalformedNumber) << c.what;
  }
}

TEST(BatchParameters, ValuesMissingAtTheEndReadAsZero) {
  std::string text = kCommented;
  text.resize(text.find("3        input"));  // lines 17 to 22 missing
  const BatchReadResult r = Read(text);
  ASSERT_EQ(r.status, BatchReadStatus::Read);
  EXPECT_EQ(r.values.segmentsPerPhase, 3);
  EXPECT_EQ(r.values.input, 0);
  EXPECT_EQ(r.values.inputFile, "");
  EXPECT_EQ(r.values.response, 0);
  EXPECT_EQ(r.values.continuation, 0);
  EXPECT_EQ(Read("").status, BatchReadStatus::Read);
}

TEST(BatchParameters, TheTextLineHoldsAtMostSixtyCharacters) {
  std::string text = kCommented;
  const std::string longName(70, 'n');
  text.replace(text.find("  my signal.dat  "), 17, longName);
  const BatchReadResult r = Read(text);
  EXPECT_EQ(r.values.inputFile, longName.substr(0, 60));
  EXPECT_EQ(r.values.amplitude, 2.5L) << "the rest of the long line is not read as values";
}

TEST(BatchFile, OnlyARegularFileIsRead) {
  const std::string path = test::TempPath("case.bat");
  std::ofstream(path, std::ios::binary) << kCommented;
  EXPECT_EQ(ReadBatchFile(path).status, BatchReadStatus::Read);
  EXPECT_EQ(ReadBatchFile(path).values.segments, 100);

  const std::string fifo = test::TempPath("fifo.bat");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::string> refused = {test::TempPath("missing.bat"), ::testing::TempDir(),
                                            fifo, "/dev/zero"};
  for (const std::string& name : refused) {
    EXPECT_EQ(ReadBatchFile(name).status, BatchReadStatus::NotFound) << name;
  }
}

}  // namespace
}  // namespace zolk
