// The dispatch of the three menus and of MosfetForm's close action, through the
// callbacks the menus really carry.
#include <gtest/gtest.h>
#include "test_paths.h"

#include "shell_session.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

// Each row pairs a main menu item with the title of the window that must be on top once the item
// is chosen. The items that do more than raise one window, or that can be refused, have tests of
// their own below.
TEST(MainMenu, ItemsOpenTheirWindows) {
  using I = MainMenuItem;
  struct Case {
    MainMenuItem item;
    const char* top;
  } cases[] = {
      {I::Analysis, "Analysis and Sampling Parameters"},
      {I::Numerator, "Numerator Parameters"},
      {I::PolesAndZeros, "Poles and Zeros Parameters"},
      {I::FrequencyResponse, "Frequency Response Parameters"},
      {I::TransientResponse, "Transient Response Parameters"},
      {I::Messages, "Messages"},
      {I::Directory, "Directory"},
      {I::MosfetParameters, "MOSFET Parameters"},
      {I::Sensitivity, "Sensitivity Analysis Parameters"},
      {I::OutputSpectrum, "Spectrum Parameters"},
  };
  for (const Case& c : cases) {
    // A new session for each row, so a window raised by an earlier item cannot already be on top
    // and hide an item that opens nothing.
    ShellSession session;
    session.Choose(c.item);
    EXPECT_EQ(session.ui().topWindow->title, c.top) << "item " << Number(c.item);
  }
}

TEST(MainMenu, NetlistRaisesTheDirectoryAndTheFormOverIt) {
  ShellSession session;
  // The form is closed and the messages window put over the directory, so the expected order comes
  // about only if the item raises both windows, the directory first and the form after it.
  EXPECT_TRUE(CloseWindow(session.ui(), *session.s().NetlistForm));
  EXPECT_TRUE(OpenWindow(session.ui(), *session.s().MessagesWindow));
  session.Choose(MainMenuItem::Netlist);
  EXPECT_EQ(session.StackTitles(), "Netlist File / Directory / Messages / ZOLK");
}

TEST(MainMenu, BackSendsTheTopWindowToTheBottom) {
  ShellSession session;
  EXPECT_TRUE(OpenWindow(session.ui(), *session.s().NetlistForm));
  // The window is sent below even the ZOLK window, and stays in the stack: Netlist File /
  // Directory / ZOLK becomes Directory / ZOLK / Netlist File.
  session.Choose(MainMenuItem::Back);
  EXPECT_EQ(session.StackTitles(), "Directory / ZOLK / Netlist File");
}

TEST(MainMenu, QuitEndsTheEventLoopAfterThisEvent) {
  ShellSession session;
  EXPECT_FALSE(session.ui().quitFlag);
  // No event loop runs here, so what is checked is the request to stop: the flag is clear before
  // the choice and set after it.
  session.Choose(MainMenuItem::Quit);
  EXPECT_TRUE(session.ui().quitFlag);
}

// The menu item and the two form buttons are separate ways to a listing. Each must refuse by
// itself, hence the same line three times in the log, and the refusal leaves the messages window
// on top.
TEST(MainMenu, ListingsNeedAnAnalysis) {
  ShellSession session;
  const std::size_t mark = session.LogText().size();
  session.Choose(MainMenuItem::Denominator);
  session.Finish(*session.s().numeratorListButton);
  session.Finish(*session.s().rootsListButton);
  EXPECT_EQ(session.LogSince(mark),
            "* No analysis made\r\n* No analysis made\r\n* No analysis made\r\n");
  EXPECT_EQ(session.ui().topWindow, session.s().MessagesWindow);
}

// The two node numbers must agree, and then the sampling mode must not be 3. The row 2, 1, 3
// breaks both rules and gets the node message; 3, 3, 3 passes the node test and so reaches the
// sampling one.
TEST(MainMenu, SensitivityIsRefusedForAnotherNodeAndForUnsampledInput) {
  struct Case {
    int sensitivityNode, outputNode, samplingMode;
    const char* message;  // nullptr: the form opens
  } cases[] = {
      {1, 1, 1, nullptr},
      {1, 1, 2, nullptr},
      {2, 1, 1, "* Sensitivities not available for the current output node\r\n"},
      // The node test comes first.
      {2, 1, 3, "* Sensitivities not available for the current output node\r\n"},
      {3, 3, 3, "* Sensitivity analysis for unsampled input not implemented\r\n"},
  };
  for (const Case& c : cases) {
    ShellSession session;
    session.s().sensitivityNode->edit.intValue = c.sensitivityNode;
    session.s().outputNode->edit.intValue = c.outputNode;
    session.s().samplingMode->list.selection = c.samplingMode;
    const std::size_t mark = session.LogText().size();
    session.Choose(MainMenuItem::Sensitivity);
    EXPECT_EQ(session.LogSince(mark), c.message ? c.message : "");
    // A refusal must also leave the form closed, so the form is open exactly in the rows without a
    // message.
    EXPECT_EQ(session.s().SensitivityForm->frame.isOpen, c.message == nullptr)
        << c.sensitivityNode << " " << c.outputNode << " " << c.samplingMode;
  }
}

TEST(PlotMenu, DispatchesByTheWindowOnTop) {
  using P = PlotMenuItem;
  // These values index the windows array in the loop below, so both must keep the same order.
  enum Top { Main, Transient, PoleZero, Messages };
  struct Case {
    Top top;
    PlotMenuItem item;
    bool curveValid;
    const char* message;   // written to the log
    const char* opens;     // window on top afterwards, nullptr when the message says it
  } cases[] = {
      {Main, P::SaveReference, true, "Frequency response reference #1 saved\r\n", nullptr},
      {Transient, P::SaveReference, true, "Transient response reference #1 saved\r\n", nullptr},
      {PoleZero, P::SaveReference, true, "* Not implemented\r\n", nullptr},
      {Main, P::DeleteReference, true, "* No reference saved\r\n", nullptr},
      {Messages, P::DeleteReference, true, "* Not implemented\r\n", nullptr},
      {Main, P::SaveInReport, false, "* Nothing to save\r\n", nullptr},
      // A valid curve asks for the report form, which needs a netlist for its name.
      {Main, P::SaveInReport, true, "* No netlist read\r\n", nullptr},
      {Transient, P::SaveInReport, false, "* Nothing to save\r\n", nullptr},
      {PoleZero, P::SaveInReport, true, "* Save the messages listing\r\n", nullptr},
      {Messages, P::SaveInReport, true, "* Save the messages listing\r\n", nullptr},
      {Main, P::CloseReport, true, "* No report file open\r\n", nullptr},
      {PoleZero, P::CloseReport, true, "* No report file open\r\n", nullptr},
      {Main, P::Parameters, true, "", "Frequency Response Parameters"},
      {Transient, P::Parameters, true, "", "Transient Response Parameters"},
      {PoleZero, P::Parameters, true, "", "Poles and Zeros Parameters"},
      {Messages, P::Parameters, true, "", "Poles and Zeros Parameters"},
  };
  // The same item is tried over different windows, since the one on top decides what it acts on.
  // Parameters over the messages window gives the poles and zeros form, just as over the pole-zero
  // window.
  for (const Case& c : cases) {
    ShellSession session;
    ScreenObjects& s = session.s();
    UiObject* windows[] = {s.MainWindow, s.TransientWindow, s.PoleZeroWindow,
                           s.MessagesWindow};
    EXPECT_TRUE(OpenWindow(session.ui(), *windows[c.top]));
    // The frequency curve belongs to the main window, the transient curve to its own.
    session.p().stages.Set(Stage::FrequencyResponse, c.top == Main && c.curveValid);
    // At most one of the two stages is set, that of the window on top. With the pole-zero or
    // messages window on top both stay clear, whatever curveValid says in the row.
    session.p().stages.Set(Stage::Transient, c.top == Transient && c.curveValid);
    // Taken after the window is opened and the stages are set, so that only what the item itself
    // writes is compared.
    const std::size_t mark = session.LogText().size();
    session.Choose(c.item);
    const std::string where = windows[c.top]->title + ", item " + std::to_string(Number(c.item));
    EXPECT_EQ(session.LogSince(mark), c.message) << where;
    // Rows without a title are judged by their message alone; rows with one also expect an empty
    // message, so the item must open its form silently.
    if (c.opens) {
      EXPECT_EQ(session.ui().topWindow->title, c.opens) << where;
    }
  }
}

TEST(PlotMenu, CloseReportFileClosesAnOpenReport) {
  ShellSession session;
  Program& p = session.p();
  const std::string path = zolk::test::TempPath("zolk_close_report.olk");
  ASSERT_TRUE(CreateReport(p.report, path, ""));
  ASSERT_TRUE(WriteReportBlock(p.report, "kept\r\n"));
  // Deliberately not the name the report was created under: the closing message quotes this field,
  // while the file closed is the one at path.
  session.s().reportFilename->edit.text = "filter.olk";
  EXPECT_TRUE(OpenWindow(session.ui(), *session.s().MainWindow));
  const std::size_t mark = session.LogText().size();
  session.Choose(PlotMenuItem::CloseReport);
  EXPECT_EQ(session.LogSince(mark), "Report file filter.olk closed\r\n");
  EXPECT_FALSE(p.report.reportFileOpen);
  EXPECT_FALSE(p.report.file.IsOpen());
  // Read in binary mode so the carriage return reaches the comparison unchanged on every platform.
  // The block written before the close must be in the file, whole and with nothing added.
  std::ifstream in(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "kept\r\n");
}

TEST(MessageMenu, ClearEmptiesTheLog) {
  ShellSession session;
  session.p().log.WriteMessage("something");
  session.Choose(MessageMenuItem::ClearMessages);
  EXPECT_EQ(session.LogText(), "");
  // "Save in report" names the report after the netlist, and there is none yet.
  session.p().log.WriteMessage("kept");
  // The refusal is appended after the earlier message, which shows that this item, unlike the one
  // before, leaves the log as it was.
  session.Choose(MessageMenuItem::SaveInReport);
  EXPECT_EQ(session.LogText(), "kept\r\n* No netlist read\r\n");
}

TEST(MosfetForm, ClosingItBringsBackTheNetlistForm) {
  ShellSession session;
  ScreenObjects& s = session.s();
  // Netlist File and Directory are both closed first, so their return to the stack can only come
  // from closing the MOSFET form.
  EXPECT_TRUE(CloseWindow(session.ui(), *s.NetlistForm));
  EXPECT_TRUE(CloseWindow(session.ui(), *s.DirectoryWindow));
  EXPECT_TRUE(OpenWindow(session.ui(), *s.MessagesWindow));
  EXPECT_TRUE(OpenWindow(session.ui(), *s.MosfetForm));
  // Closing the form runs its close action, which leaves the same order of windows as the Netlist
  // item of the main menu, with the MOSFET form itself gone from the stack.
  EXPECT_TRUE(CloseWindow(session.ui(), *s.MosfetForm));
  EXPECT_EQ(session.StackTitles(), "Netlist File / Directory / Messages / ZOLK");
}

}  // namespace
}  // namespace zolk::test
