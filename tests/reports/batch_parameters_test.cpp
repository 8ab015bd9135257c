// The batch parameter reader on a small layout of its own: every line's values, comments
// behind them, the shift an empty line causes, a comment before the values refused as a
// malformed number, values missing at the end, the text line kept whole, and names that
// are no regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "batch_values_print.h"
#include "reports/batch_parameters.h"
#include "test_paths.h"

namespace zolk {
namespace {

using T = BatchValueType;
// Lines 2 to 7: one of each shape the program's file has.
const BatchLayout kLayout = {{T::Integer}, {T::Real, T::Real}, {T::Integer, T::Integer, T::Integer},
                             {T::Text},    {T::Real},          {T::Integer}};

const char* const kCommented =
    "a title\r\n"
    "2        an integer\r\n"
    "-1e-3 .003  two reals\r\n"
    "5 40 3   three integers\r\n"
    "  my signal.dat  \r\n"
    "2.5      a real after the text\r\n"
    "1        the last integer\r\n";

BatchValue I(int v) { return {v, 0, "", true}; }
BatchValue R(Extended v) { return {0, v, "", true}; }
BatchValue Text(const std::string& v) { return {0, 0, v, true}; }

BatchReadResult Read(const std::string& text) {
  std::istringstream in(text);
  return ReadBatchParameters(in, kLayout);
}

TEST(BatchParameters, EveryLineWithCommentsBehindTheValues) {
  const BatchReadResult r = Read(kCommented);
  ASSERT_EQ(r.status, BatchReadStatus::Read);
  const BatchParameters expected{{{I(2)},
                                  {R(-1e-3L), R(0.003L)},
                                  {I(5), I(40), I(3)},
                                  {Text("  my signal.dat  ")},  // the whole line, blanks kept
                                  {R(2.5L)},
                                  {I(1)}}};
  EXPECT_EQ(r.values, expected);
  EXPECT_EQ(r.values.At(3, 1), R(0.003L));
  EXPECT_EQ(r.values.At(8), BatchValue{}) << "a place outside the layout reads as zero";
}

TEST(BatchParameters, AnEmptyLineTwoShiftsEveryLaterValue) {
  // Line 2 left empty: each line takes the values of the line below it, a one-value line
  // the first of two, until the text line below is read as the three integers.
  const std::string text = "title\n\n-1 3\n5 40 3\nsig.dat\n2.5\n1\n";
  const BatchReadResult r = Read(text);
  EXPECT_EQ(r.status, BatchReadStatus::MalformedNumber);
  // As far as the reader came, zero values after.
  const BatchValue notRead;
  const BatchParameters expected{
      {{I(-1)}, {R(5), R(40)}, {notRead, notRead, notRead}, {notRead}, {notRead}, {notRead}}};
  EXPECT_EQ(r.values, expected);

  // The same file with line 2 in place reads whole.
  std::string whole = text;
  whole.replace(whole.find("\n\n"), 2, "\n2\n");
  const BatchReadResult w = Read(whole);
  ASSERT_EQ(w.status, BatchReadStatus::Read);
  EXPECT_EQ(w.values.At(2), I(2));
  EXPECT_EQ(w.values.At(5), Text("sig.dat"));
  EXPECT_EQ(w.values.At(7), I(1));
}

TEST(BatchParameters, ACommentBeforeTheValuesIsAMalformedNumber) {
  const struct {
    const char* what;
    std::string from, to;
  } cases[] = {
      {"comment first", "2        an integer", "count: 2"},
      {"a real for an integer", "5 40 3", "5.5 40 3"},
      {"an integer beyond 16 bits", "5 40 3", "5 40000 3"},
      {"a decimal comma", "2.5 ", "2,5 "},
      {"a comment before a real", "-1e-3 .003", "range -1e-3"},
  };
  for (const auto& c : cases) {
    std::string text = kCommented;
    text.replace(text.find(c.from), c.from.size(), c.to);
    EXPECT_EQ(Read(text).status, BatchReadStatus::MalformedNumber) << c.what;
  }
}

TEST(BatchParameters, ValuesMissingAtTheEndReadAsZero) {
  std::string text = kCommented;
  text.resize(text.find("  my signal"));  // lines 5 to 7 missing
  const BatchReadResult r = Read(text);
  ASSERT_EQ(r.status, BatchReadStatus::Read);
  EXPECT_EQ(r.values.At(4, 2), I(3));
  EXPECT_EQ(r.values.At(6), BatchValue{}) << "0 and marked as not present";
  EXPECT_EQ(r.values.At(7), BatchValue{});
  EXPECT_EQ(Read("").status, BatchReadStatus::Read);
}

TEST(BatchParameters, AnOptionalLastLineTakesANumberOrNothing) {
  // Lines 2 to 6 required, line 7 optional: a number there is its value; a note written
  // below the last required line is no value and no malformed number; a comment before
  // the values of a required line still is one.
  struct Case {
    const char* what;
    std::string last;
    BatchValue expected;
  } cases[] = {
      {"a number", "1  the optional switch\r\n", I(1)},
      {"a note below the file", "written by hand on Monday\r\n", BatchValue{}},
      {"nothing", "", BatchValue{}},
  };
  std::string required = kCommented;
  required.resize(required.find("1        the last"));
  for (const Case& c : cases) {
    std::istringstream in(required + c.last);
    const BatchReadResult r = ReadBatchParameters(in, kLayout, "f.bat", 5);
    ASSERT_EQ(r.status, BatchReadStatus::Read) << c.what;
    EXPECT_EQ(r.values.At(7), c.expected) << c.what;
    EXPECT_EQ(r.values.At(6), R(2.5L)) << c.what;
  }
  std::istringstream early("title\nabc\n");
  EXPECT_EQ(ReadBatchParameters(early, kLayout, "f.bat", 5).status,
            BatchReadStatus::MalformedNumber);
}

TEST(BatchParameters, TheTextLineHoldsAtMostSixtyCharacters) {
  std::string text = kCommented;
  const std::string longName(70, 'n');
  text.replace(text.find("  my signal.dat  "), 17, longName);
  const BatchReadResult r = Read(text);
  EXPECT_EQ(r.values.At(5), Text(longName.substr(0, 60)));
  EXPECT_EQ(r.values.At(6), R(2.5L)) << "the rest of the long line is not read as values";
}

TEST(BatchFile, OnlyARegularFileIsRead) {
  const std::string path = test::TempPath("case.bat");
  std::ofstream(path, std::ios::binary) << kCommented;
  EXPECT_EQ(ReadBatchFile(path, kLayout).status, BatchReadStatus::Read);
  EXPECT_EQ(ReadBatchFile(path, kLayout).values.At(4, 1), I(40));

  const std::string fifo = test::TempPath("fifo.bat");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::string> refused = {test::TempPath("missing.bat"), ::testing::TempDir(),
                                            fifo, "/dev/zero"};
  for (const std::string& name : refused) {
    EXPECT_EQ(ReadBatchFile(name, kLayout).status, BatchReadStatus::NotFound) << name;
  }
}

}  // namespace
}  // namespace zolk
