// The end through a fatal error raised inside a command: the message in the log under
// its prompt, the report file closed with its contents; in a window one key (the end of
// the script counts as the key) and exit code 0, where nobody watches no key, the
// message on standard error and its own exit code; and the exit report of a run-time
// error.
#include <gtest/gtest.h>
#include "test_paths.h"

#include <fstream>
#include <iterator>

#include "common/errors.h"
#include "shell/exit_report.h"
#include "shell_session.h"
#include "platform/headless_display.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

// The "Read" button of NetlistForm, whose client area starts at (11, 45).
const char* const kClickRead = "click 222 66\n";

// A window someone looks at, as far as the program can tell; no window opens.
class WatchedDisplay : public HeadlessDisplay {
public:
  bool Headless() const override { return false; }
};

TEST(FatalError, ShowsTheMessageWaitsForAKeyAndClosesTheReport) {
  struct Case {
    const char* what;
    std::string script;
    bool watched;
    int exitCode;
    const char* stdErr;
  } cases[] = {
      {"a key", std::string(kClickRead) + "key x\n", true, 0, ""},
      {"the end of the script", kClickRead, true, 0, ""},
      {"nobody watches", kClickRead, false, FatalErrorEnd, "zolk: Forbidden circuit\n"},
  };
  for (const Case& c : cases) {
    ShellSession session({}, c.script,
                         c.watched ? std::make_unique<WatchedDisplay>() : nullptr);
    Program& p = session.p();
    const std::string path = zolk::test::TempPath("zolk_fatal_report.olk");
    ASSERT_TRUE(CreateReport(p.report, path, ""));
    ASSERT_TRUE(WriteReportBlock(p.report, "Header\r\n"));
    EXPECT_TRUE(CloseWindow(session.ui(), *session.s().MessagesWindow));
    bool commandRan = false;
    session.s().readButton->ActionCallback = [&](UiObject&) {
      commandRan = true;
      p.log.WriteMessage("Reading file broken.net");
      FatalError("Forbidden circuit");
    };

    testing::internal::CaptureStderr();
    EXPECT_EQ(p.RunInteractive(), c.exitCode) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stdErr) << c.what;
    EXPECT_TRUE(commandRan) << c.what;
    EXPECT_EQ(session.LogText(),
              "Reading file broken.net\r\n"
              "\r\n* Error: Forbidden circuit\r\n\nTouch any key to interrupt...\r\n")
        << c.what;
    // The message opened the messages window on top.
    EXPECT_EQ(session.ui().topWindow, session.s().MessagesWindow) << c.what;
    EXPECT_FALSE(p.report.reportFileOpen) << c.what;
    EXPECT_FALSE(p.report.file.IsOpen()) << c.what;
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Header\r\n") << c.what;
    EXPECT_FALSE(p.graphics.Started()) << "back in text mode: " << c.what;
  }
}

// The exit report after a run-time error: an empty line, the message, an empty line on
// standard output; nothing at all for a normal end.
TEST(ExitReport, PrintsTheMessageOfTheExitCode) {
  struct Case {
    int code;
    const char* message;  // nullptr: nothing is printed
  } cases[] = {
      {0, nullptr},
      {1, "Graphics driver not found"},
      {203, "Heap overflow"},
      {106, "Invalid numerical format"},
      {200, "Division by zero"},
      {202, "Stack overflow"},
      {205, "Overflow"},
      {207, "Invalid numerical operation"},
      {255, "Interrupted by user"},
      {100, "Error # 100"},
      {2, "Error # 2"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    PrintExitReport(c.code);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, c.message ? "\n" + std::string(c.message) + "\n\n" : "") << c.code;
  }
}

}  // namespace
}  // namespace zolk::test
