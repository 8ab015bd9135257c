// Batch mode in the shell: the values written straight into the fields (no limits, no
// field actions), the circuit named by the batch file, the order of the commands and the
// report named after the circuit, and the refusals that leave everything untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "shell/batch_mode.h"
#include "shell/form_table.h"
#include "shell_session.h"
#include "test_paths.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

// Values beyond the fields' limits on purpose: a batch file is taken as it is.
const char* const kBatch =
    "integrator, transient\n"
    "2\n"
    "4      sensitivity node\n"
    "4      output node\n"
    "8000   fs\n"
    "2      impulse\n"
    "0.5 40\n"
    "-30 6\n"
    "-0.5 2.5\n"
    "1\n"
    "2\n"
    "700    segments, above the limit of 600\n"
    "2      no sensitivity analysis\n"
    "0.02\n"
    "-6 1\n"
    "31000 3 9    first phase step above its limit of 30000\n"
    "4      noise\n"
    "2\n"
    "  input.dat\n"
    "0.5 12 45\n"
    "2      transient\n"
    "1      go on\n";

// What a field shows after a batch run, by its label: a number as read, a text whole.
using Values = std::vector<std::pair<std::string, std::string>>;

// Eighteen significant digits tell apart the values these fields hold in extended precision. Both
// sides of the comparison go through this text, so 8000 and 8000.0 come out alike as "8000".
std::string RealText(Extended v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.18Lg", v);
  return text;
}

// Reads back what RunBatchMode left on the form. Each form item points at its screen object
// through the member pointer in slot, and its kind decides where the value lives: a real or an
// integer in edit, a choice as the selection number of its list, and otherwise the edit text.
// Reading the wrong member would compare a value the batch run did not set.
Values FieldValues(const ScreenObjects& s) {
  Values values;
  for (const FormItem* field : BatchFields()) {
    const UiObject& o = *(s.*field->slot);
    const std::string value = field->kind == ItemKind::RealField      ? RealText(o.edit.realValue)
                              : field->kind == ItemKind::IntegerField ? std::to_string(o.edit.intValue)
                              : field->kind == ItemKind::Choice       ? std::to_string(o.list.selection)
                                                                      : o.edit.text;
    values.emplace_back(field->label, value);
  }
  return values;
}

// The same, split from the batch text by hand: line L's blank-separated tokens in order.
Values ValuesOfTheText(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  Values values;
  for (const FormItem* field : BatchFields()) {
    // Batch lines count from 1 and the vector from 0. A batch text too short for a field makes
    // at() throw instead of reading past the end.
    const std::string& line = lines.at(static_cast<std::size_t>(field->batch.line - 1));
    std::istringstream tokens(line);
    std::string token;
    // The position counts from 0, so the loop extracts position + 1 tokens and keeps the last. On
    // "0.5 12 45", position 2 takes three tokens and ends with "45".
    for (int k = 0; k <= field->batch.position; ++k) tokens >> token;
    // A text field takes the line whole, so "  input.dat" keeps its leading blanks. For the
    // numbers, the words after the value on lines such as "8000   fs" are not among the tokens
    // taken.
    const std::string value = field->kind == ItemKind::RealField ? RealText(std::stold(token))
                              : field->kind == ItemKind::TextField ? line
                                                                   : std::to_string(std::stoi(token));
    values.emplace_back(field->label, value);
  }
  return values;
}

// A shell session started with a batch file as its one argument, in a directory of its own that
// also holds a netlist as filter.net. The files have to exist before the session starts, which is
// why the session is a pointer filled in at the end of the constructor. Tests may still change or
// remove files between construction and RunBatchMode.
class BatchSession {
public:
  explicit BatchSession(const std::string& batchName, const std::string& text = kBatch)
      : dir(TempPath("batch.d")) {
    // Clears what an earlier session left: an old filter.olk would spoil the checks that no report
    // was written.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(std::string(ZOLK_SOURCE_DIR) + "/examples/sc_integrator.net",
                  dir + "/filter.net");
    path = dir + "/" + batchName;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // session starts. Binary mode keeps the line ends as they are in the text.
    std::ofstream(path, std::ios::binary) << text;
    session = std::make_unique<ShellSession>(std::vector<std::string>{path});
  }
  Program& p() { return session->p(); }
  ScreenObjects& s() { return session->s(); }

  std::string dir, path;
  std::unique_ptr<ShellSession> session;
};

TEST(BatchMode, ValuesGoStraightIntoTheFieldsAndTheRunFollows) {
  BatchSession b("filter.bat");
  ASSERT_TRUE(b.p().batchMode);
  // A fixed clock makes the report's heading predictable: these six numbers appear there as
  // "1/2/2003 4:5:6".
  b.p().report.clock = [] { return ReportTime{1, 2, 2003, 4, 5, 6}; };
  const bool goOn = RunBatchMode(b.p());
  EXPECT_TRUE(goOn);
  ScreenObjects& s = b.s();
  EXPECT_EQ(FieldValues(s), ValuesOfTheText(kBatch));

  // The circuit is the batch file's name without ".bat"; the reader adds ".net".
  EXPECT_EQ(s.filename->edit.text, b.dir + "/filter.net");
  EXPECT_TRUE(b.p().stages.Has(Stage::Netlist));
  EXPECT_TRUE(b.p().stages.Has(Stage::Analysis)) << "no menu popped up: there is no input to close it";
  const std::string log = b.session->LogText();
  EXPECT_NE(log.find("Reading file " + b.dir + "/filter.net\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Denominator:\r\n"), std::string::npos);
  // The expected text is 32 characters plus the line end, 34 in all, so this also shows that
  // nothing was logged after it.
  EXPECT_EQ(log.substr(log.size() - 34), "Transient response table written\r\n");

  // The transient table in the report named after the circuit.
  EXPECT_EQ(s.reportFilename->edit.text, b.dir + "/filter.olk");
  EXPECT_EQ(b.p().report.pendingReportContent, 1);
  EXPECT_TRUE(b.p().report.reportFileOpen) << "open until the program ends or the user closes it";
  EXPECT_EQ(b.p().batch.reportName, b.dir + "/filter.olk");
  std::ifstream in(b.dir + "/filter.olk", std::ios::binary);
  // The program still has the report open at this point, so the text compared below must have
  // reached the file already, without waiting for it to be closed.
  const std::string report((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(report.substr(0, report.find("\r\n")),
            "*====* ZOLK *====* Version 1.7 of 04/07/2004 *====* 1/2/2003 4:5:6 *====*");
  EXPECT_NE(report.find("\r\nTransient response:\r\nInput: 0.5 A noise\r\n"
                        "Numerator: N(4); Sw. frequency=8000 Hz\r\n"),
            std::string::npos)
      << report;
  // Headless, the screen goes beside the report.
  EXPECT_EQ(b.p().screenshotPath, b.dir + "/filter.png");
}

TEST(BatchMode, TheLastFourCharactersGoWhereverTheBatIs) {
  // "a.bat.x" (seven characters) loses "at.x": the circuit is "a.b", which has an
  // extension already, so the reader adds no ".net".
  BatchSession b("a.bat.x");
  // Finding ".bat" inside the name is enough for batch mode; it need not be the ending.
  ASSERT_TRUE(b.p().batchMode);
  RunBatchMode(b.p());
  EXPECT_EQ(b.s().filename->edit.text, b.dir + "/a.b");
  const std::string log = b.session->LogText();
  // rfind with position 0 can match at the start alone, so this checks that the log begins with
  // the message. A missing circuit is logged, whereas a missing batch file throws.
  EXPECT_EQ(log.rfind("* File " + b.dir + "/a.b not found\r\n", 0), 0u) << log;
  EXPECT_FALSE(b.p().stages.Has(Stage::Netlist));
}

TEST(BatchMode, LineTwentyOneOneIsTheFrequencyResponse) {
  std::string text = kBatch;
  // The frequency-response plot refuses more than 600 segments, so the 700 that suits the
  // transient run has to come down for a table to be written.
  text.replace(text.find("700    segments"), 3, "100");
  text.replace(text.find("2      transient"), 1, "1");
  text.replace(text.find("1      go on"), 1, "0");
  BatchSession b("filter.bat", text);
  EXPECT_FALSE(RunBatchMode(b.p()));
  EXPECT_EQ(b.p().report.pendingReportContent, 0);
  const std::string log = b.session->LogText();
  EXPECT_EQ(log.substr(log.size() - 34), "Frequency response table written\r\n");
}

TEST(BatchMode, RefusalsChangeNothing) {
  {
    BatchSession b("filter.bat");
    // The file goes after the session has started, so the failure comes from RunBatchMode opening
    // it and not from the start-up.
    fs::remove(b.path);
    try {
      RunBatchMode(b.p());
      ADD_FAILURE() << "a missing batch file is fatal";
    } catch (const FatalErrorException& e) {
      EXPECT_EQ(std::string(e.what()), "File " + b.path + " not found.");
    }
  }
  {
    std::string text = kBatch;
    text.replace(text.find("0.02"), 4, "2%");
    BatchSession b("filter.bat", text);
    try {
      RunBatchMode(b.p());
      ADD_FAILURE() << "a malformed number is a run-time error";
    } catch (const RunTimeErrorException& e) {
      EXPECT_EQ(e.code(), InvalidNumericalFormat);
    }
    EXPECT_EQ(b.s().segments->edit.intValue, 150) << "no field was written";
    // The field still shows the batch file's own path: the circuit name is not derived until the
    // file has been accepted.
    EXPECT_EQ(b.s().filename->edit.text, b.path);
    EXPECT_EQ(b.session->LogText(), "");
    EXPECT_FALSE(fs::exists(b.dir + "/filter.olk"));
  }
}

TEST(BatchMode, AResponseThatWasNotComputedWritesNoReport) {
  struct Case {
    std::string from, to;  // the change to the batch file
    bool removeNetlist;
    std::string lastLines;
  };
  const Case cases[] = {
      // 700 segments: the frequency-response plot refuses them.
      {"2      transient", "1", false, "* Segments outside 1..600\r\n* Nothing to save\r\n"},
      {"8000   fs", "0", false,
       "* Transients need a sampling frequency above 0\r\n* Nothing to save\r\n"},
      {"", "", true, "* No netlist read\r\n* No analysis made\r\n* Nothing to save\r\n"},
  };
  for (const Case& c : cases) {
    std::string text = kBatch;
    // An empty "from" means the batch text stays as it is; that case fails through the removed
    // netlist instead.
    if (!c.from.empty()) text.replace(text.find(c.from), c.from.size(), c.to);
    BatchSession b("filter.bat", text);
    if (c.removeNetlist) fs::remove(b.dir + "/filter.net");
    EXPECT_TRUE(RunBatchMode(b.p()));
    const std::string log = b.session->LogText();
    // Guards the subtraction below, which would wrap around on a log shorter than the expected
    // ending.
    ASSERT_GE(log.size(), c.lastLines.size());
    EXPECT_EQ(log.substr(log.size() - c.lastLines.size()), c.lastLines) << log;
    EXPECT_FALSE(b.p().report.reportFileOpen);
    EXPECT_EQ(b.p().batch.reportName, "");
    EXPECT_FALSE(fs::exists(b.dir + "/filter.olk")) << c.lastLines;
  }
}

TEST(BatchMode, AnOptionNumberOutsideItsListIsFatal) {
  struct Case {
    std::string from, to, message;
  };
  const Case cases[] = {
      {"2      impulse", "4", "Line 6 (Sampling mode): option 4 outside 1..3"},
      {"2      impulse", "0", "Line 6 (Sampling mode): option 0 outside 1..3"},
      {"1\n2\n700", "3\n2\n700", "Line 10 (Scale): option 3 outside 1..2"},
      {"1\n2\n700", "1\n-1\n700", "Line 11 (Frequency unit): option -1 outside 1..2"},
      {"2      no sensitivity", "0", "Line 13 (Do sensitivity analysis): option 0 outside 1..2"},
      {"4      noise", "6", "Line 17 (Input): option 6 outside 1..5"},
      {"4      noise\n2", "4      noise\n3", "Line 18 (Plot): option 3 outside 1..2"},
  };
  for (const Case& c : cases) {
    std::string text = kBatch;
    text.replace(text.find(c.from), c.from.size(), c.to);
    BatchSession b("filter.bat", text);
    try {
      RunBatchMode(b.p());
      ADD_FAILURE() << c.message;
    } catch (const FatalErrorException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(b.s().segments->edit.intValue, 150) << "no field was written";
    EXPECT_FALSE(b.p().stages.Has(Stage::Netlist));
    EXPECT_FALSE(fs::exists(b.dir + "/filter.olk"));
  }
}

// The file's shape as the README documents it: I an integer or an option number, R a
// real, T the whole line; lines 2 to 23 (the last one optional).
TEST(BatchMode, TheFileHasItsDocumentedLines) {
  std::string shape;
  for (const auto& line : BatchFileLayout()) {
    if (!shape.empty()) shape += ' ';
    for (BatchValueType t : line)
      shape += t == BatchValueType::Integer ? 'I' : t == BatchValueType::Real ? 'R' : 'T';
  }
  EXPECT_EQ(shape, "I I I R I RR RR RR I I I I R RR III I I T RRR I I I");
}

// An empty name stands for a file that was not written, as batch.reportName is after a run without
// a report.
TEST(BatchSummary, NamesWhatWasWritten) {
  EXPECT_EQ(BatchSummary("a.olk", "a.png"), "Wrote a.olk and a.png");
  EXPECT_EQ(BatchSummary("a.olk", ""), "Wrote a.olk");
  EXPECT_EQ(BatchSummary("", "a.png"), "Wrote a.png");
  EXPECT_EQ(BatchSummary("", ""), "");
}

}  // namespace
}  // namespace zolk::test
