// The sensitivity form in the shell: selection files written and read next to the
// netlist, the group selection area driven through the event loop, the deviation step
// built from the forms, and the output spectrum commands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/graphics.h"
#include "shell/sensitivity_commands.h"
#include "shell_session.h"
#include "test_paths.h"
#include "ui/event_loop.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

// Ten elements after reading: I1, Gm_M1, Rd_M1, CgsM1, Gm_M2, Rd_M2, CgsM2, G1, G2, R1;
// the four transconductances are selected.
const char* const kIntegrator =
    "5  lossy switched-current integrator\n"
    "I1 0 1 1\nM1 1 2 0 1 0.01\nS1 1 2 1\nS2 1 3 2\nM2 3 4 0 1 0.01\nS3 3 4 2\n"
    "G1 1 0 4 0 0.9\nG2 5 0 4 0 1\nR1 5 0 1\n";

std::vector<std::string> LogLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads the netlist from a temporary file; its selection file goes beside it.
std::string ReadIntegrator(ShellSession& session) {
  const std::string path = TempPath("sgr_circuit") + ".net";
  std::ofstream(path, std::ios::binary) << kIntegrator;
  session.s().filename->edit.text = path;
  session.Finish(*session.s().readButton);
  EXPECT_TRUE(session.p().stages.Has(Stage::Netlist));
  EXPECT_EQ(session.p().circuit.elementCount, 10);
  return session.p().baseName + ".sgr";
}

void Analyse(ShellSession& session, int node) {
  Program& p = session.p();
  session.s().sensitivityNode->edit.intValue = node;
  session.s().outputNode->edit.intValue = node;
  p.batchMode = true;  // no main menu after the analysis
  session.Finish(*session.s().analyzeButton);
  p.batchMode = false;
  ASSERT_TRUE(p.stages.Has(Stage::Analysis));
}

std::string Selection(const Circuit& c) {
  std::string s;
  for (int e = 1; e <= c.elementCount; ++e) {
    s += c.elements[e].selected ? c.elements[e].group : '-';
  }
  return s;
}

TEST(SelectionFiles, WriteThenReadRestoresTheSelection) {
  ShellSession session;
  Program& p = session.p();
  const std::string name = ReadIntegrator(session);
  p.circuit.elements[1].group = 'c';
  p.circuit.elements[1].selected = true;
  p.circuit.elements[8].group = 'q';
  const std::size_t mark = session.LogText().size();
  session.Finish(*session.s().selectionWriteButton);
  EXPECT_EQ(session.LogSince(mark), "Selection saved on file " + name + "\r\n");
  EXPECT_EQ(Slurp(name),
            "c+I1\r\n*+Gm_M1\r\n*-Rd_M1\r\n*-CgsM1\r\n*+Gm_M2\r\n*-Rd_M2\r\n*-CgsM2\r\n"
            "q+G1\r\n*+G2\r\n*-R1\r\n");

  const std::string saved = Selection(p.circuit);
  for (int e = 1; e <= 10; ++e) {
    p.circuit.elements[e].selected = e % 3 == 0;
    p.circuit.elements[e].group = 'x';
  }
  p.stages.Set(Stage::FrequencyResponse, true);
  const std::size_t before = session.LogText().size();
  session.Finish(*session.s().selectionReadButton);
  EXPECT_EQ(session.LogSince(before), "Selection read from file " + name + "\r\n");
  EXPECT_EQ(Selection(p.circuit), saved);
  EXPECT_FALSE(p.stages.Has(Stage::FrequencyResponse));
  EXPECT_EQ(session.ui().topWindow, session.s().SensitivityForm);
}

TEST(SelectionFiles, AFileOfAnotherNetlistChangesNothing) {
  ShellSession session;
  Program& p = session.p();
  const std::string name = ReadIntegrator(session);
  // The third element renamed: the first two lines match, but none is taken.
  std::ofstream(name, std::ios::binary) << "a+I1\r\nb-Gm_M1\r\nc+RD_M1\r\n";
  const std::string before = Selection(p.circuit);
  const std::size_t mark = session.LogText().size();
  session.Finish(*session.s().selectionReadButton);
  EXPECT_EQ(session.LogSince(mark), "* The file " + name + " does not correspond to the netlist\r\n");
  EXPECT_EQ(Selection(p.circuit), before);
  EXPECT_EQ(session.ui().topWindow, session.s().SensitivityForm);
}

TEST(SelectionFiles, MissingOrUnusableFiles) {
  ShellSession session;
  Program& p = session.p();
  // Without a netlist both buttons do nothing.
  std::size_t mark = session.LogText().size();
  session.Finish(*session.s().selectionReadButton);
  session.Finish(*session.s().selectionWriteButton);
  EXPECT_EQ(session.LogSince(mark), "");

  const std::string name = ReadIntegrator(session);
  EXPECT_TRUE(OpenWindow(session.ui(), *session.s().SensitivityForm));
  mark = session.LogText().size();
  session.Finish(*session.s().selectionReadButton);
  EXPECT_EQ(session.LogSince(mark), "* File " + name + " not found\r\n");
  EXPECT_FALSE(session.s().SensitivityForm->frame.isOpen);

  // A FIFO is no selection file: reading must not wait for a writer, nor writing for a reader.
  ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  mark = session.LogText().size();
  session.Finish(*session.s().selectionReadButton);
  session.Finish(*session.s().selectionWriteButton);
  EXPECT_EQ(session.LogSince(mark),
            "* File " + name + " not found\r\n* Cannot write file " + name + "\r\n");
  std::filesystem::remove(name);
  // A directory in its place cannot be written either; the session goes on.
  std::filesystem::create_directory(name);
  mark = session.LogText().size();
  session.Finish(*session.s().selectionWriteButton);
  EXPECT_EQ(session.LogSince(mark), "* Cannot write file " + name + "\r\n");
  std::filesystem::remove(name);
  EXPECT_TRUE(p.stages.Has(Stage::Netlist));
}

// SensitivityForm at (0, 0): its client area starts at (5, 22) and the selection area
// at (0, 45) in it, so an area point (x, y) is the screen point (x + 5, y + 67). Cells
// are 60 x 8 pixels, five to a row in the 309 pixels of the area.
std::string At(int x, int y) { return std::to_string(x + 5) + " " + std::to_string(y + 67); }

TEST(GroupSelectionArea, LettersPointerAndDragging) {
  const std::string script =
      "move " + At(70, 4) + "\n"
      "key b\n"                              // group letter b
      "key B\n"                              // upper case: ignored
      "click " + At(5, 1) + "\n"             // element 1, in the 3 pixels above row 0
      "click " + At(70, 4) + " right\n"      // element 2 deselected
      "press left\n"
      "move " + At(130, 4) + "\n"            // dragging over elements 2, 3 ...
      "move " + At(250, 4) + "\n"            // ... and 5
      "release left\n"
      "key *\n"
      "click " + At(10, 12) + "\n"           // element 6, second row, with "*"
      "click " + At(304, 12) + " right\n"    // beyond the fifth column: nothing
      "click " + At(290, 12) + "\n"          // element 10
      "click " + At(70, 20) + "\n"           // element 12 does not exist
      "click " + At(250, 4) + " middle\n";   // element 5 deselected by another button
  ShellSession session({}, script);
  Program& p = session.p();
  ReadIntegrator(session);
  p.stages.Set(Stage::FrequencyResponse, true);
  try {
    RunEventLoop(session.ui(), *session.s().SensitivityForm);
  } catch (const InputEnded&) {
    // the script is used up
  }
  // I1 b, Gm_M1 b (dragged over again), Rd_M1 b, CgsM1 as read (unselected), Gm_M2
  // deselected at last, Rd_M2 *, CgsM2, G1 and G2 as read, R1 *.
  EXPECT_EQ(Selection(p.circuit), "bbb--*-***");
  EXPECT_EQ(p.sensitivity.currentGroupLetter, '*');
  EXPECT_FALSE(p.stages.Has(Stage::FrequencyResponse));
  // The letters are drawn in place, a deselected element's marker cleared. The area's
  // interior starts at (6, 68) on the screen; cell n has its letter at x = 60 (n-1) + 1.
  Graphics& g = p.graphics;
  g.SetViewPort(0, 0, g.MaxX(), g.MaxY(), true);
  auto ink = [&](int cellX, int cellY) {
    int n = 0;
    for (int y = cellY + 2; y <= cellY + 7; ++y)
      for (int x = cellX; x <= cellX + 5; ++x)
        n += g.GetPixel(6 + x, 68 + y) == session.s().GroupSelectionArea->ink;
    return n;
  };
  EXPECT_GT(ink(1, 0), 0);
  EXPECT_GT(ink(1, 8), 0);
  EXPECT_GT(ink(241, 8), 0);
  EXPECT_EQ(ink(241, 0), 0);
}

TEST(GroupSelectionArea, DrawsNamesLettersAndHelpLines) {
  ShellSession session;
  Program& p = session.p();
  Graphics& g = p.graphics;
  UiObject& form = *session.s().SensitivityForm;
  // Before a netlist the area stays empty.
  EXPECT_TRUE(OpenWindow(session.ui(), form));
  auto inkIn = [&](int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += g.GetPixel(x, y) == session.s().GroupSelectionArea->ink;
    return n;
  };
  // Area interior origin on the screen: (6, 68).
  EXPECT_EQ(inkIn(7, 69, 300, 150), 0);
  EXPECT_TRUE(CloseWindow(session.ui(), form));

  ReadIntegrator(session);
  p.circuit.elements[2].group = 'k';
  EXPECT_TRUE(OpenWindow(session.ui(), form));
  g.SetViewPort(0, 0, g.MaxX(), g.MaxY(), true);
  // Element 2 (Gm_M1, selected): its letter at x = 61, its name from x = 67.
  EXPECT_GT(inkIn(6 + 61, 68, 6 + 65, 68 + 7), 0);
  EXPECT_GT(inkIn(6 + 67, 68, 6 + 110, 68 + 7), 0);
  // Element 3 (Rd_M1) is not selected: no letter before its name.
  EXPECT_EQ(inkIn(6 + 121, 68, 6 + 125, 68 + 7), 0);
  // Two rows of elements, then three help lines from row 2 on, the last ending by row 4.
  EXPECT_GT(inkIn(7, 68 + 16, 200, 68 + 22), 0);
  EXPECT_GT(inkIn(7, 68 + 32, 200, 68 + 38), 0);
  EXPECT_EQ(inkIn(7, 68 + 44, 300, 68 + 80), 0);
}

TEST(DeviationStep, BuiltOnlyWhenDeviationsCanRun) {
  ShellSession session;
  Program& p = session.p();
  ScreenObjects& s = session.s();
  EXPECT_EQ(CurrentDeviationStep(p), nullptr) << "no analysis";
  ReadIntegrator(session);
  Analyse(session, 5);
  s.doSensitivity->list.selection = 1;
  EXPECT_NE(CurrentDeviationStep(p), nullptr);
  struct Case {
    const char* what;
    UiObject* ScreenObjects::*field;
    int value;
  } cases[] = {
      {"sensitivity analysis off", &ScreenObjects::doSensitivity, 2},
      {"adjoint network", &ScreenObjects::network, 2},
      {"unsampled input", &ScreenObjects::samplingMode, 3},
      {"another output node", &ScreenObjects::outputNode, 4},
  };
  for (const Case& c : cases) {
    UiObject& field = *(s.*c.field);
    const int selection = field.list.selection, value = field.edit.intValue;
    field.list.selection = field.edit.intValue = c.value;
    EXPECT_EQ(CurrentDeviationStep(p), nullptr) << c.what;
    field.list.selection = selection;
    field.edit.intValue = value;
  }
  EXPECT_NE(CurrentDeviationStep(p), nullptr);
}

TEST(DeviationStep, AListingWithTheDiscountMakesTheDeviationCurvesStale) {
  ShellSession session;
  Program& p = session.p();
  ScreenObjects& s = session.s();
  ReadIntegrator(session);
  Analyse(session, 5);
  s.doSensitivity->list.selection = 1;
  FrequencyPoint point;
  point.phaseCount = 2;
  point.z = {std::cos(0.5L), std::sin(0.5L)};
  point.u = {std::cos(0.25L), std::sin(0.25L)};
  point.A = {1, 0.5};
  point.D = {0.5, -1};
  for (int discount : {2, 1}) {
    s.gainDiscount->list.selection = discount;
    p.stages.Set(Stage::FrequencyResponse, p.frequency.deviationCurvesPresent = true);
    const std::size_t mark = session.LogText().size();
    CurrentDeviationStep(p)->Evaluate(point, true);
    // The four transconductances, then the deviation.
    EXPECT_EQ(LogLines(session.LogSince(mark)).size(), 5u) << session.LogSince(mark);
    EXPECT_EQ(p.frequency.deviationCurvesPresent, discount == 2);
    EXPECT_TRUE(p.stages.Has(Stage::FrequencyResponse));
  }
}

TEST(SpectrumCommands, ListAndPlot) {
  ShellSession session;
  Program& p = session.p();
  ScreenObjects& s = session.s();
  std::size_t mark = session.LogText().size();
  session.Finish(*s.spectrumListButton);
  EXPECT_EQ(session.LogSince(mark), "* No analysis made\r\n");

  ReadIntegrator(session);
  Analyse(session, 5);
  s.network->list.selection = 2;
  mark = session.LogText().size();
  session.Finish(*s.spectrumListButton);
  EXPECT_EQ(session.LogSince(mark), "") << "the adjoint network has no spectrum";
  s.network->list.selection = 1;

  // fs = 1 Hz is 6.28 rad/s: in 0.01 .. 3 rad/s only the input frequency itself, 1 rad/s.
  mark = session.LogText().size();
  session.Finish(*s.spectrumListButton);
  const std::vector<std::string> lines = LogLines(session.LogSince(mark));
  ASSERT_EQ(lines.size(), 3u) << session.LogSince(mark);
  EXPECT_EQ(lines[0], "Output spectrum for N(5)");
  EXPECT_EQ(lines[1], "Input frequency:    1.000000000000000 rd/s");
  EXPECT_EQ(lines[2].substr(0, 22), "f(0, 1):   1.0000 rd/s");

  // The line of the input frequency in the phase curve's colour, from the bottom row up:
  // the plot area of MainWindow is 629 x 452 (W = 627, H = 441), its interior at (6, 23);
  // the column of 1 rad/s is 627 - 587·2/2.99, rounded: 234.
  Graphics& g = p.graphics;
  s.minimumGain->edit.realValue = -200;  // keeps the line's top inside the plot
  session.Finish(*s.spectrumPlotButton);
  g.SetViewPort(0, 0, g.MaxX(), g.MaxY(), true);
  const int x = 6 + 234;
  EXPECT_EQ(g.GetPixel(x, 23 + 441), p.PlotColours[2]);
  EXPECT_EQ(g.GetPixel(x, 23 + 300), p.PlotColours[2]);
  EXPECT_NE(g.GetPixel(x - 1, 23 + 300), p.PlotColours[2]);

  // A frequency plot that refuses its ranges draws nothing, and no line goes over the
  // windows on top of MainWindow (here Spectrum Parameters, where the button was).
  EXPECT_TRUE(OpenWindow(session.ui(), *s.SpectrumForm));
  s.maximumGain->edit.realValue = s.minimumGain->edit.realValue;
  const UiObject& form = *s.SpectrumForm;
  auto formPixels = [&] {
    g.SetViewPort(0, 0, g.MaxX(), g.MaxY(), true);
    std::vector<int> pixels;
    for (int y = form.y; y <= form.y + form.height; ++y)
      for (int x = form.x; x < 320; ++x) pixels.push_back(g.GetPixel(x, y));
    return pixels;
  };
  const std::vector<int> before = formPixels();
  mark = session.LogText().size();
  session.Finish(*s.spectrumPlotButton);
  EXPECT_EQ(session.LogSince(mark), "* Minimum gain must differ from Maximum gain\r\n");
  EXPECT_EQ(formPixels(), before);
}

}  // namespace
}  // namespace zolk::test
