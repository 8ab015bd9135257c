// The shell's screens as a user sees them, against golden images in tests/shell/golden/:
// every parameter form opened on top of the start-up screen, cut to its window, and the
// three menus popped up where a user presses the right button. golden_image.h says where
// a failure leaves the actual image and how to accept a changed screen.
#include <gtest/gtest.h>

#include <string>

#include "golden_image.h"
#include "shell_session.h"
#include "test_paths.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

void ExpectGolden(const RgbImage& image, const std::string& name) {
  const std::string difference = CompareWithGolden(image, "tests/shell/golden/" + name + ".png");
  EXPECT_TRUE(difference.empty()) << difference;
}

struct FormShot {
  UiObject* ScreenObjects::*form;
  const char* golden;
};

TEST(FormScreenshots, EachFormOpenedOnTop) {
  // The directory window lists the one netlist of the working directory, which the
  // command line also put into "Filename".
  WorkDirectory work;
  work.Example("sc_integrator.net");
  ShellSession session({"sc_integrator.net"});
  using S = ScreenObjects;
  const FormShot forms[] = {
      {&S::NetlistForm, "netlist_form"},
      {&S::AnalysisForm, "analysis_form"},
      {&S::NumeratorForm, "numerator_form"},
      {&S::PoleZeroForm, "pole_zero_form"},
      {&S::FrequencyForm, "frequency_form"},
      {&S::TransientForm, "transient_form"},
      {&S::SpectrumForm, "spectrum_form"},
      {&S::SensitivityForm, "sensitivity_form"},
      {&S::MosfetForm, "mosfet_form"},
      {&S::ReportForm, "report_form"},
      {&S::DirectoryWindow, "directory_window"},
  };
  for (const FormShot& f : forms) {
    SCOPED_TRACE(f.golden);
    const UiObject& form = *(session.s().*f.form);
    EXPECT_TRUE(OpenWindow(session.ui(), *(session.s().*f.form)));
    ASSERT_EQ(session.ui().topWindow, &form);
    session.ui().pointer.Hide();
    ExpectGolden(ScreenImage(session.p().graphics, form.x, form.y, form.x + form.width,
                             form.y + form.height),
                 f.golden);
  }
}

// A right press at (x, y) while the event loop runs, and the screen while the menu is up
// (the script's snapshot, with the arrow where the press was).
RgbImage MenuShot(ShellSession& session, int x, int y) {
  session.p().Interact();
  RgbImage shot;
  EXPECT_TRUE(ReadPngImage("menu.png", shot)) << "no snapshot at " << x << ", " << y;
  return shot;
}

std::string PressRight(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + " right\nsnapshot menu.png\n";
}

TEST(FormScreenshots, MenusWhereTheRightButtonPopsThemUp) {
  WorkDirectory work;
  work.Example("sc_integrator.net");
  {
    // On the title bar of Netlist File: the main menu over the start-up screen.
    ShellSession session({"sc_integrator.net"}, PressRight(40, 30));
    ExpectGolden(MenuShot(session, 40, 30), "main_menu");
  }
  {
    // In the message log after a read: the message menu.
    ShellSession session({"sc_integrator.net"}, PressRight(450, 150));
    session.Finish(*session.s().readButton);
    ASSERT_TRUE(session.s().MessagesWindow->frame.isOpen);
    ExpectGolden(MenuShot(session, 450, 150), "message_menu");
  }
  {
    // In the frequency-response plot of the ZOLK window, below the other windows.
    ShellSession session({"sc_integrator.net"}, PressRight(450, 350));
    ExpectGolden(MenuShot(session, 450, 350), "plot_menu");
  }
}

}  // namespace
}  // namespace zolk::test
