// The command line: positional parameters, the "--" options that never count among
// them, and the start values they give.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace zolk {
namespace {

// One accepted command line and the values it must give. The arguments start after the program
// name. The text in "what" also becomes the test's name, so it has to differ between cases.
struct RunCase {
  const char* what;
  std::vector<std::string> args;
  std::string filename;
  int driver, mode;
  bool batchFile;
};

// A case is shown by what it is about and its arguments, not as the bytes of the record.
void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.what << ":";
  for (const std::string& a : c.args) *os << " " << a;
  if (c.args.empty()) *os << " (no arguments)";
}

class CommandLineRun : public testing::TestWithParam<RunCase> {};

TEST_P(CommandLineRun, GivesTheStartValues) {
  const RunCase& c = GetParam();
  CommandLine line;
  std::string error;
  // An assertion, because the fields below mean nothing when the parse did not end in Run.
  ASSERT_EQ(ParseCommandLine(c.args, line, error), CommandLineStatus::Run) << error;
  EXPECT_EQ(line.filename, c.filename);
  EXPECT_EQ(line.driver, c.driver);
  EXPECT_EQ(line.mode, c.mode);
  EXPECT_EQ(line.batchFile, c.batchFile);
}

// Longer than the file name field takes: 60 characters are accepted in the cases below, 70 are
// refused.
const std::string k70 = std::string(70, 'n');

// Driver and mode count when there are exactly three positional parameters; with two or four both
// stay 0, which leaves the driver to detection. Each number is read on its own, so a driver of
// "x1" becomes 0 while the mode 2 beside it is kept. Numbers are signed decimals of 16 bits: 70000
// becomes 0, and "-2" is a positional number although it starts with a dash. In the case with
// options mixed in, "t.log" and "headless" belong to their options, which leaves a.net, 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRun,
    testing::Values(
        RunCase{"none", {}, "", 0, 0, false},
        RunCase{"one", {"lowpass.net"}, "lowpass.net", 0, 0, false},
        RunCase{"two: second ignored, driver detected", {"a.net", "1"}, "a.net", 0, 0, false},
        RunCase{"three: driver and mode", {"a.net", "1", "3"}, "a.net", 1, 3, false},
        RunCase{"non-decimal driver is 0", {"a.net", "x1", "2"}, "a.net", 0, 2, false},
        RunCase{"hex mode is 0", {"a.net", "9", "0x2"}, "a.net", 9, 0, false},
        RunCase{"signed numbers", {"a.net", "+1", "-2"}, "a.net", 1, -2, false},
        RunCase{"beyond 16 bits is 0", {"a.net", "70000", "2"}, "a.net", 0, 2, false},
        RunCase{"four: driver detected", {"a.net", "1", "2", "3"}, "a.net", 0, 0, false},
        RunCase{"upper-case BAT is no batch file", {"FILTER.BAT"}, "FILTER.BAT", 0, 0, false},
        RunCase{"lower-case bat is", {"filter.bat"}, "filter.bat", 0, 0, true},
        RunCase{".bat in the middle", {"a.bat.x"}, "a.bat.x", 0, 0, true},
        RunCase{"a name of 60 characters", {std::string(60, 'n')}, std::string(60, 'n'), 0, 0, false},
        RunCase{"options not counted",
                {"--log", "t.log", "a.net", "--no-mouse", "1", "--video", "headless", "2"},
                "a.net", 1, 2, false},
        RunCase{"option with =", {"--script=s.txt", "a.net", "1", "2"}, "a.net", 1, 2,
                false}),
    [](const testing::TestParamInfo<RunCase>& info) {
      // GoogleTest takes letters, digits and underscores in these names and refuses duplicates.
      // "option with =" becomes "option_with__".
      std::string name;
      for (char ch : std::string(info.param.what)) name += std::isalnum(ch) ? ch : '_';
      return name;
    });

TEST(CommandLine, OptionsTakeTheirArguments) {
  CommandLine line;
  std::string error;
  ASSERT_EQ(ParseCommandLine({"--video", "headless", "--script", "s.txt", "--log", "l.txt",
                              "--screenshot", "shot.png", "--no-mouse", "--memory", "150000"},
                             line, error),
            CommandLineStatus::Run);
  EXPECT_EQ(line.video, "headless");
  EXPECT_EQ(line.script, "s.txt");
  EXPECT_EQ(line.log, "l.txt");
  EXPECT_EQ(line.screenshot, "shot.png");
  EXPECT_TRUE(line.noMouse);
  EXPECT_EQ(line.memory, 150000u);
  // The words after the options were consumed as their arguments; one left over would have been
  // taken for the file name.
  EXPECT_TRUE(line.positionals.empty());

  ASSERT_EQ(ParseCommandLine({"--memory=0"}, line, error), CommandLineStatus::Run);
  EXPECT_EQ(line.memory, 0u);
  // The same object is parsed into again, and its memory is 0 from the call before. Getting kAmple
  // back shows that a parse starts from the defaults and keeps nothing from an earlier one.
  ASSERT_EQ(ParseCommandLine({}, line, error), CommandLineStatus::Run);
  EXPECT_EQ(line.memory, MemoryBudget::kAmple) << "the budget stays ample without the option";
}

struct StopCase {
  std::vector<std::string> args;
  CommandLineStatus status;
};

TEST(CommandLine, HelpVersionAndErrorsStopBeforeTheRun) {
  // Help wins over version even when it comes second. An unknown name is told apart from a known
  // option used wrongly: "--colour" is UnknownOption, while "--help=yes", a missing or empty
  // argument and an unsupported video name are Error. The memory size must be plain digits, so
  // "64k" and "-5" fail; the 19-digit number fails too, although it would fit in 64 bits.
  const StopCase cases[] = {
      {{"--help"}, CommandLineStatus::Help},
      {{"a.net", "--version"}, CommandLineStatus::Version},
      {{"--version", "--help"}, CommandLineStatus::Help},
      {{"-h"}, CommandLineStatus::Help},
      {{"--colour"}, CommandLineStatus::UnknownOption},
      {{"a.net", "-x"}, CommandLineStatus::UnknownOption},
      {{"-help"}, CommandLineStatus::UnknownOption},
      // Cut to the field, the name would be another file's.
      {{k70}, CommandLineStatus::Error},
      {{k70 + ".bat"}, CommandLineStatus::Error},
      {{"a.net", "--log"}, CommandLineStatus::Error},
      {{"--script="}, CommandLineStatus::Error},
      {{"--video", "vga"}, CommandLineStatus::Error},
      {{"--help=yes"}, CommandLineStatus::Error},
      {{"--memory"}, CommandLineStatus::Error},
      {{"--memory", "64k"}, CommandLineStatus::Error},
      {{"--memory=-5"}, CommandLineStatus::Error},
      {{"--memory", "1234567890123456789"}, CommandLineStatus::Error},
  };
  for (const StopCase& c : cases) {
    // A fresh error string for each case, so that a message from the case before cannot satisfy
    // the check below.
    CommandLine line;
    std::string error;
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    EXPECT_EQ(ParseCommandLine(c.args, line, error), c.status) << shown;
    // Help and version are normal ends and need no message; the two failing statuses must explain
    // themselves.
    if (c.status == CommandLineStatus::Error || c.status == CommandLineStatus::UnknownOption) {
      EXPECT_FALSE(error.empty()) << shown;
    }
  }
}

}  // namespace
}  // namespace zolk
