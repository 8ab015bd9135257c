// A form brought up again shows the values in force, not the picture it had when it went
// under: after the plot keys changed the view, and after another netlist changed the
// numerator's node and phases. Each raised form must look exactly as a fresh drawing of
// it at the same place.
#include <gtest/gtest.h>

#include "shell_session.h"
#include "test_paths.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

// Analyze pops up the main menu; a press with Shift held (the middle button) cancels it.
const char* const kCancelMenu = "modifier shift on\npress left\nrelease left\nmodifier shift off\n";

// The pixels of a window's frame rectangle.
std::vector<std::uint8_t> WindowPixels(const Program& p, const UiObject& w) {
  std::vector<std::uint8_t> pixels;
  const auto& screen = p.graphics.Pixels();
  for (int y = w.y; y <= w.y + w.height; ++y)
    for (int x = w.x; x <= w.x + w.width; ++x)
      pixels.push_back(screen[static_cast<std::size_t>(y * p.graphics.Width() + x)]);
  return pixels;
}

// The raised window against a drawing of it from scratch, in the same place.
void ExpectFreshPicture(Program& p, UiObject& form) {
  ASSERT_EQ(p.ui.topWindow, &form);
  const auto raised = WindowPixels(p, form);
  EXPECT_TRUE(CloseWindow(p.ui, form));
  EXPECT_TRUE(OpenWindow(p.ui, form));
  EXPECT_TRUE(WindowPixels(p, form) == raised) << form.title << " differs from its fresh drawing";
}

void Key(Program& p, UiObject& area, int code) {
  p.ui.event.eventCode = code;
  p.ui.event.buttons = 0;
  CallBack(p.ui, area.EventCallback, area);
}

TEST(RaisedForms, PlotParametersShowTheViewThePlotKeysSet) {
  struct Case {
    const char* what;
    UiObject* ScreenObjects::*plotButton;
    UiObject* ScreenObjects::*window;
    UiObject* ScreenObjects::*area;
    int key;
    UiObject* ScreenObjects::*form;
    UiObject* ScreenObjects::*field;
  };
  using S = ScreenObjects;
  const Case cases[] = {
      {"A in the frequency plot", &S::frequencyPlotButton, &S::MainWindow, &S::FrequencyPlotArea,
       'a', &S::FrequencyForm, &S::maximumFrequency},
      {"zoom out of the pole-zero plot", &S::rootsPlotButton, &S::PoleZeroWindow,
       &S::PoleZeroPlotArea, '-', &S::PoleZeroForm, &S::plotHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDirectory work;
    ShellSession session({}, kCancelMenu);
    Program& p = session.p();
    ScreenObjects& s = session.s();
    session.ReadAndAnalyse(work.Example("sc_lowpass.net"));
    s.outputNode->edit.intValue = 4;
    session.Finish(*(s.*c.plotButton));
    session.Choose(PlotMenuItem::Parameters);
    ASSERT_EQ(p.ui.topWindow, s.*c.form);
    const std::string shown = (s.*c.field)->edit.text;

    EXPECT_TRUE(OpenWindow(p.ui, *(s.*c.window)));  // the user clicks on the plot again
    Key(p, *(s.*c.area), c.key);
    session.Choose(PlotMenuItem::Parameters);
    EXPECT_NE((s.*c.field)->edit.text, shown) << "the key changed the field";
    ExpectFreshPicture(p, *(s.*c.form));
  }
}

TEST(RaisedForms, TheNumeratorFormShowsTheNodeAndPhasesOfTheNewCircuit) {
  WorkDirectory work;
  ShellSession session({}, kCancelMenu);
  Program& p = session.p();
  ScreenObjects& s = session.s();
  s.filename->edit.text = work.Example("sc_lowpass.net");
  s.numberOfPhases->edit.intValue = 3;
  session.Finish(*s.readButton);
  s.outputNode->edit.intValue = 4;
  s.inputPhase->edit.intValue = 3;
  s.outputPhase->edit.intValue = 3;
  session.Choose(MainMenuItem::Numerator);
  EXPECT_EQ(s.outputNode->edit.text, "4");

  // The resistive divider in one phase has neither node 4 nor phase 3.
  session.Choose(MainMenuItem::Netlist);
  s.filename->edit.text = work.Example("divider.net");
  s.numberOfPhases->edit.intValue = 1;
  session.Finish(*s.readButton);
  session.Choose(MainMenuItem::Numerator);
  EXPECT_EQ(s.outputNode->edit.text, "1");
  EXPECT_EQ(s.inputPhase->edit.text, "1");
  EXPECT_EQ(s.outputPhase->edit.text, "1");
  ExpectFreshPicture(p, *s.NumeratorForm);
}

}  // namespace
}  // namespace zolk::test
