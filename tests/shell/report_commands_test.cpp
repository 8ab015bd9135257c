// The report file through the menus and ReportForm: the name offered next to the netlist,
// the header and blocks in the order asked, each confirmed only when it reached the file,
// the refusals, and the close; and the reference curves by the window on top.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "reports/report_text.h"
#include "shell/program.h"
#include "shell/report_commands.h"
#include "shell/reference_commands.h"
#include "shell_session.h"
#include "test_paths.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

// Analyze pops up the main menu at its end; a press with Shift held cancels it.
const char* const kCancelMenu = "modifier shift on\npress left\nrelease left\nmodifier shift off\n";

std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The integrator of examples/ read as "filter" from a directory whose name holds a '.',
// analysed, with a frequency curve of three points and a transient of two in the arrays.
class ReportSession : public ::testing::Test {
protected:
  ReportSession() : session({}, kCancelMenu) {
    dir = TempPath("run.d");
    fs::create_directories(dir);
    fs::copy_file(std::string(ZOLK_SOURCE_DIR) + "/examples/sc_integrator.net", dir + "/filter.net");
    Program& p = session.p();
    p.report.clock = [] { return ReportTime{5, 7, 2004, 9, 5, 30}; };
    session.s().filename->edit.text = dir + "/filter";
    session.Finish(*session.s().readButton);
    session.Finish(*session.s().analyzeButton);
    EXPECT_TRUE(p.stages.Has(Stage::Analysis));
    for (int i = 0; i < 3; ++i) {
      p.curves.FrequencyPoints[i] = i;
      p.curves.GainCurve[i] = -i;
    }
    p.frequency.lastComputed = 2;
    p.stages.Set(Stage::FrequencyResponse, true);
    p.curves.TimePoints[1] = 0.5;
    p.curves.OutputCurve[1] = -0.25;
    p.transient.lastStored = 1;
    p.stages.Set(Stage::Transient, true);
  }
  Program& p() { return session.p(); }
  ScreenObjects& s() { return session.s(); }
  void OnTop(UiObject& window) { EXPECT_TRUE(OpenWindow(session.ui(), window)); }

  ShellSession session;
  std::string dir;
};

TEST_F(ReportSession, BlocksFollowTheHeaderInTheOrderAsked) {
  OnTop(*s().MainWindow);
  std::size_t mark = session.LogText().size();
  session.Choose(PlotMenuItem::SaveInReport);
  EXPECT_EQ(session.LogSince(mark), "");
  ASSERT_EQ(session.ui().topWindow, s().ReportForm);
  // The report goes next to the netlist; the directory's '.' does not cut the name.
  EXPECT_EQ(s().reportFilename->edit.text, dir + "/filter.olk");
  EXPECT_EQ(p().report.pendingReportContent, 0);

  session.Finish(*s().openButton);
  EXPECT_FALSE(s().ReportForm->frame.isOpen);
  EXPECT_TRUE(p().report.reportFileOpen);
  EXPECT_EQ(session.LogSince(mark), "Frequency response table written\r\n");
  const std::string report = dir + "/filter.olk";
  std::string text = Content(report);
  EXPECT_EQ(text.substr(0, text.find("\r\nFrequency response\r\n")),
            "*====* ZOLK *====* Version 1.7 of 04/07/2004 *====* 5/7/2004 9:5:30 *====*\r\n"
            "\r\n"
            "Title: filter\r\n"
            "\r\n"
            "Nodes: 4; Phases: 2\r\n");
  EXPECT_NE(text.find("Numerator: N(1); Sw. frequency=1 Hz; Output: sample/hold\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\n    2.000000000000000   -2.000000000000000"), std::string::npos);

  // With the report open a request writes at once: the transient table, then the log.
  // Raising the window runs the simulation; the table holds what the arrays hold then.
  OnTop(*s().TransientWindow);
  p().curves.TimePoints[1] = 0.5;
  p().curves.InputCurve[1] = 0;
  p().curves.OutputCurve[1] = -0.25;
  p().transient.lastStored = 1;
  p().stages.Set(Stage::Transient, true);
  mark = session.LogText().size();
  session.Choose(PlotMenuItem::SaveInReport);
  EXPECT_EQ(session.LogSince(mark), "Transient response table written\r\n");
  const std::string logBefore = session.LogText();
  session.Choose(MessageMenuItem::SaveInReport);
  EXPECT_EQ(session.LogText(), logBefore + "Messages written\r\n");

  text = Content(report);
  const std::size_t transient = text.find("\r\n\r\nTransient response:\r\nInput: 1 A step\r\n");
  const std::size_t messages = text.find("\r\n\r\nMessages:\r\n\r\n");
  ASSERT_NE(transient, std::string::npos) << text;
  ASSERT_NE(messages, std::string::npos) << text;
  EXPECT_LT(transient, messages);
  EXPECT_NE(text.find("    0.500000000000000    0.000000000000000   -0.250000000000000\r\n"),
            std::string::npos);
  // The log as it was when the block was written, to its last line end.
  EXPECT_EQ(text.substr(messages + 17), logBefore);
  EXPECT_EQ(Count(text, "\r\n"), Count(text, "\n")) << "every line ends in CR LF";

  mark = session.LogText().size();
  session.Choose(PlotMenuItem::CloseReport);
  EXPECT_EQ(session.LogSince(mark), "Report file " + report + " closed\r\n");
  EXPECT_FALSE(p().report.reportFileOpen);
  EXPECT_EQ(Content(report).size(), text.size());
  mark = session.LogText().size();
  session.Choose(PlotMenuItem::CloseReport);
  EXPECT_EQ(session.LogSince(mark), "* No report file open\r\n");
}

TEST_F(ReportSession, ATableThatWentStaleWhileTheFormWasOpenIsNotWritten) {
  // Another netlist read while the form waits: its header with the old curve would be
  // a report of a circuit that was never computed.
  OnTop(*s().MainWindow);
  session.Choose(PlotMenuItem::SaveInReport);
  ASSERT_EQ(session.ui().topWindow, s().ReportForm);
  s().filename->edit.text = dir + "/filter.net";
  session.Finish(*s().readButton);
  ASSERT_TRUE(s().ReportForm->frame.isOpen);
  std::size_t mark = session.LogText().size();
  session.Finish(*s().openButton);
  EXPECT_EQ(session.LogSince(mark), "* Nothing to save\r\n");
  EXPECT_FALSE(p().report.reportFileOpen);
  EXPECT_FALSE(fs::exists(dir + "/filter.olk"));
  EXPECT_FALSE(s().ReportForm->frame.isOpen);

  // The transient table likewise, after a change of its parameters; the message log can
  // always be written.
  p().stages.Set(Stage::Transient, true);
  OnTop(*s().TransientWindow);
  p().stages.Set(Stage::Transient, true);
  session.Choose(PlotMenuItem::SaveInReport);
  ASSERT_EQ(session.ui().topWindow, s().ReportForm);
  p().stages.Set(Stage::Transient, false);
  mark = session.LogText().size();
  session.Finish(*s().openButton);
  EXPECT_EQ(session.LogSince(mark), "* Nothing to save\r\n");
  session.Choose(MessageMenuItem::SaveInReport);
  mark = session.LogText().size();
  session.Finish(*s().openButton);
  EXPECT_EQ(session.LogSince(mark), "Messages written\r\n");
  EXPECT_TRUE(p().report.reportFileOpen);
}

TEST_F(ReportSession, NoSuccessWithoutEveryByteInTheFile) {
  session.Choose(MessageMenuItem::SaveInReport);
  ASSERT_EQ(session.ui().topWindow, s().ReportForm);
  EXPECT_EQ(p().report.pendingReportContent, 2);
  s().reportFilename->edit.text = "/dev/full";
  std::size_t mark = session.LogText().size();
  session.Finish(*s().openButton);
  EXPECT_EQ(session.LogSince(mark), "* Failure in writting file\r\n");
  EXPECT_FALSE(p().report.reportFileOpen);

  // Still nothing open: the next request asks for the form again, with the default name.
  OnTop(*s().MainWindow);
  session.Choose(PlotMenuItem::SaveInReport);
  EXPECT_EQ(session.ui().topWindow, s().ReportForm);
  EXPECT_EQ(s().reportFilename->edit.text, dir + "/filter.olk");
  EXPECT_EQ(p().report.pendingReportContent, 0);

  s().reportFilename->edit.text = dir + "/no such folder/r.olk";
  mark = session.LogText().size();
  session.Finish(*s().openButton);
  EXPECT_EQ(session.LogSince(mark), "* Failure in writting file\r\n");
  EXPECT_FALSE(fs::exists(dir + "/no such folder"));
}

TEST_F(ReportSession, ANewReportOverwritesTheOldOne) {
  const std::string report = dir + "/filter.olk";
  std::ofstream(report, std::ios::binary) << std::string(10000, 'x');
  OnTop(*s().MainWindow);
  session.Choose(PlotMenuItem::SaveInReport);
  session.Finish(*s().openButton);
  EXPECT_EQ(Content(report).find('x'), std::string::npos);
  // Reading a netlist closes the report: the reader shares its channel.
  session.s().filename->edit.text = dir + "/filter.net";
  session.Finish(*s().readButton);
  EXPECT_FALSE(p().report.reportFileOpen);
}

TEST_F(ReportSession, ARunTimeErrorEndClosesTheReport) {
  OnTop(*s().MainWindow);
  session.Choose(PlotMenuItem::SaveInReport);
  session.Finish(*s().openButton);
  ASSERT_TRUE(p().report.reportFileOpen);
  testing::internal::CaptureStdout();
  EXPECT_EQ(EndAfterRunTimeError(&p(), 106), 106);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nInvalid numerical format\n\n");
  EXPECT_FALSE(p().report.reportFileOpen);
  EXPECT_FALSE(p().report.file.IsOpen());
}

TEST(ReportRequest, NeedsANetlistForItsName) {
  ShellSession session;
  session.p().stages.Set(Stage::FrequencyResponse, true);
  EXPECT_TRUE(OpenWindow(session.ui(), *session.s().MainWindow));
  session.Choose(PlotMenuItem::SaveInReport);
  EXPECT_EQ(session.LogText(), "* No netlist read\r\n");
  EXPECT_FALSE(session.s().ReportForm->frame.isOpen);
}

TEST_F(ReportSession, ReferencesByTheWindowOnTop) {
  // Each message brings the messages window up; the menu is used on the plot again.
  auto choose = [&](UiObject& window, PlotMenuItem item) {
    OnTop(window);
    session.Choose(item);
  };
  std::size_t mark = session.LogText().size();
  for (int r = 0; r < 5; ++r) choose(*s().MainWindow, PlotMenuItem::SaveReference);
  EXPECT_EQ(session.LogSince(mark),
            "Frequency response reference #1 saved\r\n"
            "Frequency response reference #2 saved\r\n"
            "Frequency response reference #3 saved\r\n"
            "Frequency response reference #4 saved\r\n"
            "* Not enough memory or too much references\r\n");
  // The reference keeps the analysed function: the integrator's denominator z - 1 over
  // the composed numerator of node 1, in two phases.
  const FrequencyReference& first = p().references.frequency.at(0);
  EXPECT_EQ(first.function.phaseCount, 2);
  EXPECT_EQ(first.function.denominator.degree, 1);
  EXPECT_NEAR(first.function.denominator.coefficients[0], -1, 1e-12);
  EXPECT_EQ(first.gain[2], -2);

  mark = session.LogText().size();
  choose(*s().TransientWindow, PlotMenuItem::SaveReference);
  choose(*s().TransientWindow, PlotMenuItem::DeleteReference);
  choose(*s().TransientWindow, PlotMenuItem::DeleteReference);
  EXPECT_EQ(session.LogSince(mark),
            "Transient response reference #1 saved\r\n"
            "Transient response reference #1 eliminated\r\n"
            "* No reference saved\r\n");

  mark = session.LogText().size();
  choose(*s().MainWindow, PlotMenuItem::DeleteReference);
  EXPECT_EQ(session.LogSince(mark), "Frequency response reference #4 eliminated\r\n");
  mark = session.LogText().size();
  choose(*s().PoleZeroWindow, PlotMenuItem::SaveReference);
  choose(*s().PoleZeroWindow, PlotMenuItem::DeleteReference);
  EXPECT_EQ(session.LogSince(mark), "* Not implemented\r\n* Not implemented\r\n");
  EXPECT_EQ(p().references.frequency.size(), 3u);

  // A new netlist and analysis keep the references.
  session.s().filename->edit.text = dir + "/filter.net";
  session.Finish(*s().readButton);
  EXPECT_EQ(p().references.frequency.size(), 3u);
}

}  // namespace
}  // namespace zolk::test
