// "Read", "Analyze" and the listings wired to the forms: what a read carries into the
// fields, the refusals, and the key that stops a root search.
#include <gtest/gtest.h>
#include "test_paths.h"

#include <filesystem>
#include <fstream>

#include "shell_session.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

// Analyze pops up the main menu at its end; a press with Shift held is the middle
// button, which cancels it.
const char* const kCancelMenu = "modifier shift on\npress left\nrelease left\nmodifier shift off\n";

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ReadCommand, CarriesTheCircuitIntoTheForms) {
  WorkDirectory work;
  work.Example("sc_integrator.net");
  ShellSession session;
  Program& p = session.p();
  ScreenObjects& s = session.s();
  // Values left from an earlier, larger netlist.
  s.outputNode->edit.intValue = 7;
  s.sensitivityNode->edit.intValue = 9;
  s.inputPhase->edit.intValue = 3;
  s.outputPhase->edit.intValue = 2;
  s.estimatedOrder->edit.intValue = 12;
  p.stages = p.stages | Stages{Stage::Analysis, Stage::Poles, Stage::FrequencyResponse};
  ASSERT_TRUE(CreateReport(p.report, "read_report.olk", ""));

  // The name without an extension gets ".net".
  s.filename->edit.text = "sc_integrator";
  const std::size_t mark = session.LogText().size();
  session.Finish(*s.readButton);

  EXPECT_EQ(s.filename->edit.text, "sc_integrator.net");
  EXPECT_EQ(p.baseName, "sc_integrator");
  // Four nodes and the pseudo node of V1; two charge rows in two phases: order 1.
  EXPECT_EQ(s.estimatedOrder->edit.intValue, 1);
  EXPECT_EQ(s.outputNode->edit.maxValue, 5);
  EXPECT_EQ(s.sensitivityNode->edit.maxValue, 5);
  EXPECT_EQ(s.outputNode->edit.intValue, 1);
  EXPECT_EQ(s.sensitivityNode->edit.intValue, 1);
  EXPECT_EQ(s.inputPhase->edit.maxValue, 2);
  EXPECT_EQ(s.outputPhase->edit.maxValue, 2);
  EXPECT_EQ(s.inputPhase->edit.intValue, 1);
  EXPECT_EQ(s.outputPhase->edit.intValue, 2);
  EXPECT_TRUE(p.stages.Has(Stage::Netlist));
  EXPECT_FALSE(p.stages.Has(Stage::Analysis));
  EXPECT_FALSE(p.stages.Has(Stage::Poles));
  EXPECT_FALSE(p.stages.Has(Stage::FrequencyResponse));
  // The report file is closed without a word; the log holds the reader's lines only.
  EXPECT_FALSE(p.report.reportFileOpen);
  EXPECT_FALSE(p.report.file.IsOpen());
  const std::string log = session.LogSince(mark);
  EXPECT_EQ(log.find("Report"), std::string::npos) << log;
  EXPECT_EQ(log.rfind("Reading file " + s.filename->edit.text + "\r\n", 0), 0u) << log;
  EXPECT_FALSE(s.NetlistForm->frame.isOpen);
  EXPECT_FALSE(s.DirectoryWindow->frame.isOpen);
  EXPECT_EQ(session.ui().topWindow, s.AnalysisForm);
}

TEST(ReadCommand, AMissingFileChangesNothingButTheName) {
  WorkDirectory work;
  work.Example("sc_integrator.net");
  ShellSession session;
  Program& p = session.p();
  ScreenObjects& s = session.s();
  s.filename->edit.text = "sc_integrator";
  session.Finish(*s.readButton);
  const short equations = p.circuit.equationCount;
  p.stages.Set(Stage::Analysis, true);

  const std::string missing = "no_such_netlist";
  s.filename->edit.text = missing;
  const std::size_t mark = session.LogText().size();
  session.Finish(*s.readButton);
  EXPECT_EQ(session.LogSince(mark), "* File " + missing + ".net not found\r\n");
  EXPECT_EQ(s.filename->edit.text, missing + ".net");
  EXPECT_TRUE(p.stages.Has(Stage::Netlist));
  EXPECT_TRUE(p.stages.Has(Stage::Analysis));
  EXPECT_EQ(p.circuit.equationCount, equations);
  EXPECT_EQ(s.estimatedOrder->edit.intValue, 1);
}

// A netlist without variables leaves no node 1..0 to name; the "Output node" editor must
// still take a value, or the user could never leave it.
TEST(ReadCommand, ANetlistWithoutNodesLeavesTheOutputNodeEditable) {
  // After "Read", a right press on Netlist File's title bar pops up the main menu, item 4
  // "numerator" opens Numerator Parameters at (0, 0); its "Output node" value box starts
  // 8 x 11 + 4 pixels right of its client area's (5, 22).
  const std::string script = "click 40 30 right\n"
                             "click 50 73\n"
                             "click 110 26\n"
                             "key Enter\n";
  WorkDirectory work;
  ShellSession session({}, script);
  Program& p = session.p();
  ScreenObjects& s = session.s();
  s.filename->edit.text = work.Write("zero_nodes.net", "0\n");
  session.Finish(*s.readButton);
  ASSERT_TRUE(p.stages.Has(Stage::Netlist));
  ASSERT_EQ(p.circuit.variableCount, 0);
  EXPECT_LE(s.outputNode->edit.minValue, s.outputNode->edit.maxValue);

  p.stages.Set(Stage::Zeros, true);
  p.Interact();
  EXPECT_EQ(s.outputNode->edit.intValue, 1);
  // The field's action runs only once the editor has taken the value.
  EXPECT_FALSE(p.stages.Has(Stage::Zeros)) << "the editor refused every value";
}

TEST(AnalyzeCommand, NeedsANetlistAndAnalysesOnce) {
  WorkDirectory work;
  ShellSession session({}, std::string(kCancelMenu) + kCancelMenu);
  Program& p = session.p();
  ScreenObjects& s = session.s();
  std::size_t mark = session.LogText().size();
  session.Finish(*s.analyzeButton);
  EXPECT_EQ(session.LogSince(mark), "* No netlist read\r\n");

  s.filename->edit.text = work.Example("sc_integrator.net");
  session.Finish(*s.readButton);
  // Any change on the MOSFET form asks for the netlist again.
  session.Finish(*s.gdsPerGm);
  mark = session.LogText().size();
  session.Finish(*s.analyzeButton);
  EXPECT_EQ(session.LogSince(mark), "* No netlist read\r\n");
  EXPECT_TRUE(s.AnalysisForm->frame.isOpen);

  session.Finish(*s.readButton);
  mark = session.LogText().size();
  session.Finish(*s.analyzeButton);
  std::string log = session.LogSince(mark);
  EXPECT_TRUE(p.stages.Has(Stage::Analysis));
  EXPECT_EQ(Count(log, "Analyzing..."), 1u) << log;
  EXPECT_EQ(Count(log, "Denominator:\r\n"), 1u) << log;
  EXPECT_FALSE(s.AnalysisForm->frame.isOpen);
  EXPECT_EQ(session.ui().topWindow, s.NumeratorForm);

  // While the analysis is current, "Analyze" lists the denominator again.
  mark = session.LogText().size();
  session.Finish(*s.analyzeButton);
  log = session.LogSince(mark);
  EXPECT_EQ(log.rfind("Denominator:\r\n", 0), 0u) << log;
  EXPECT_EQ(Count(log, "Analyzing..."), 0u) << log;
}

TEST(AnalyzeCommand, ARefusedAnalysisBringsTheFormBack) {
  WorkDirectory work;
  ShellSession session;
  Program& p = session.p();
  ScreenObjects& s = session.s();
  s.filename->edit.text = work.Write("no_nodes.net", "0\n");
  session.Finish(*s.readButton);
  ASSERT_TRUE(p.stages.Has(Stage::Netlist));
  const std::size_t mark = session.LogText().size();
  session.Finish(*s.analyzeButton);
  const std::string log = session.LogSince(mark);
  EXPECT_EQ(log.rfind("* ", 0), 0u) << log;
  EXPECT_EQ(Count(log, "\r\n"), 1u) << log;
  EXPECT_FALSE(p.stages.Has(Stage::Analysis));
  EXPECT_TRUE(s.AnalysisForm->frame.isOpen);
  EXPECT_FALSE(s.NumeratorForm->frame.isOpen);
}

TEST(RootsList, AWaitingKeyStopsTheSearch) {
  WorkDirectory work;
  ShellSession session({}, kCancelMenu);
  Program& p = session.p();
  ScreenObjects& s = session.s();
  session.ReadAndAnalyse(work.Example("sc_integrator.net"));
  ASSERT_TRUE(p.stages.Has(Stage::Analysis));

  p.input.PushKey({'x', 45});
  std::size_t mark = session.LogText().size();
  session.Finish(*s.rootsListButton);
  EXPECT_NE(session.LogSince(mark).find("* Interrupted"), std::string::npos)
      << session.LogSince(mark);
  EXPECT_FALSE(p.stages.Has(Stage::Poles));
  // The key is left for the event loop.
  EXPECT_TRUE(p.ui.pointer.KeyAvailable());
  p.input.ReadKey();

  mark = session.LogText().size();
  session.Finish(*s.rootsListButton);
  EXPECT_TRUE(p.stages.Has(Stage::Poles));
  EXPECT_TRUE(p.stages.Has(Stage::Zeros));
  EXPECT_NE(session.LogSince(mark).find("Denominator roots in the z^(1/2) domain:"),
            std::string::npos);
}

}  // namespace
}  // namespace zolk::test
