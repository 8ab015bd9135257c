// Start-up: the windows it opens, the command line in the "Filename" field, the plot
// colours and colour scheme of four- and two-colour displays, and the curve arrays.
#include <gtest/gtest.h>
#include "program_ending.h"

#include "common/errors.h"
#include "shell_session.h"

namespace zolk::test {
namespace {

TEST(StartUp, NetlistFormOverDirectoryOverMainWindow) {
  ShellSession session;  // no script: the input ends at the first wait
  EXPECT_EQ(session.p().RunInteractive(), 0);
  EXPECT_EQ(session.StackTitles(), "Netlist File / Directory / ZOLK");
  EXPECT_EQ(session.s().filename->edit.text, "");
  EXPECT_FALSE(session.p().batchMode);
  // The pointer sits on the middle of "Filename": the form's client area starts at
  // (6 + 5, 23 + 22); the field is 8 x 8 + 4 pixels of label and 8 x 21 + 4 of box.
  EXPECT_EQ(session.ui().pointer.x, 11 + (68 + 172) / 2);
  EXPECT_EQ(session.ui().pointer.y, 45 + 6);
}

TEST(StartUp, FirstParameterGoesIntoFilename) {
  const std::string longName(60, 'f');
  struct Case {
    std::vector<std::string> args;
    std::string filename;
    bool batchMode;
  } cases[] = {
      {{"lowpass.net"}, "lowpass.net", false},
      {{"lowpass.net", "7"}, "lowpass.net", false},
      {{longName}, longName, false},
      // Start-up decides batch mode; the run starts it afterwards.
      {{"filter.bat"}, "filter.bat", true},
      {{"FILTER.BAT"}, "FILTER.BAT", false},
      {{std::string(56, 'f') + ".bat"}, std::string(56, 'f') + ".bat", true},
  };
  for (const Case& c : cases) {
    ShellSession session(c.args);
    EXPECT_EQ(session.s().filename->edit.text, c.filename);
    EXPECT_EQ(session.p().batchMode, c.batchMode) << c.filename;
    EXPECT_EQ(session.ui().topWindow, session.s().DirectoryWindow);
  }
}

TEST(StartUp, ColoursFollowTheDisplay) {
  struct Case {
    std::vector<std::string> args;
    int maxColour;
    PlotColourTable plot;
    int face, activeFace;
  } cases[] = {
      {{}, 15, {0, 15, 14, 7, 10, 11, 12}, 7, 2},
      {{"a.net", "9", "2"}, 15, {0, 15, 14, 7, 10, 11, 12}, 7, 2},
      {{"a.net", "1", "0"}, 3, {0, 3, 1, 2, 3, 1, 2}, 1, 2},
      {{"a.net", "1", "3"}, 3, {0, 3, 1, 2, 3, 1, 2}, 1, 2},
      // Two colours: all plot colours 1 whatever the driver.
      {{"a.net", "1", "4"}, 1, {0, 1, 1, 1, 1, 1, 1}, 0, 1},
  };
  for (const Case& c : cases) {
    ShellSession session(c.args);
    Program& p = session.p();
    const std::string where = c.args.empty() ? "detected" : c.args[1] + " " + c.args[2];
    EXPECT_EQ(p.graphics.MaxColour(), c.maxColour) << where;
    EXPECT_EQ(p.PlotColours, c.plot) << where;
    EXPECT_EQ(p.ui.scheme.face, c.face) << where;
    EXPECT_EQ(p.ui.scheme.activeFace, c.activeFace) << where;
    int xAspect = 0, yAspect = 0;
    p.graphics.AspectRatio(xAspect, yAspect);
    EXPECT_DOUBLE_EQ(p.aspectRatio, double(yAspect) / double(xAspect)) << where;
    // Plots are drawn on the scheme's black inside its white.
    EXPECT_EQ(p.screen.FrequencyPlotArea->paper, p.ui.scheme.black) << where;
    EXPECT_EQ(p.screen.PoleZeroPlotArea->ink, p.ui.scheme.white) << where;
    EXPECT_EQ(p.screen.MainWindow->width, p.graphics.MaxX()) << where;
    EXPECT_EQ(p.screen.MainWindow->height, p.graphics.MaxY()) << where;
  }
}

TEST(StartUp, CurveArraysComeFirstFromTheHeap) {
  constexpr std::size_t kArrays = 9 * 601 * sizeof(double);
  {
    std::string error;
    Program p(MakeDisplay("headless", error));
    p.memory.SetLimit(kArrays - 1);
    CommandLine line;
    const Ending ending = EndingOf([&] { p.Start(line); });
    EXPECT_EQ(ending.runTimeCode, 203) << "started without room for the curve arrays";
    EXPECT_EQ(ending.runTimeMessage, "Heap overflow");
    EXPECT_FALSE(p.graphics.Started()) << "the arrays are taken before the graphics start";
  }
  {
    std::string error;
    Program p(MakeDisplay("headless", error));
    p.memory.SetLimit(kArrays);
    CommandLine line;
    EXPECT_NO_THROW(p.Start(line));
    EXPECT_EQ(p.curves.DevP.size(), 601u);
    EXPECT_EQ(p.memory.LargestFreeBlock(), 0u);
  }
}

}  // namespace
}  // namespace zolk::test
