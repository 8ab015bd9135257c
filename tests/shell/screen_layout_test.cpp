// The screen objects as built at start-up: every window with its title, place, size,
// minimum size, context menu, pointer target and whether it closes, and every child of
// every form in its order with its label, kind, value type, default, limits and width.
// The expected values are written out here from the forms' own tables, not taken from
// the code that builds them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "shell_session.h"

namespace zolk::test {
namespace {

using Kind = ObjectKind;
using Type = ValueType;

// Each row names its window, menu and pointer target by pointer to member, so the table needs no
// live object; the test resolves the pointers against its own session with s.*c.window.
struct WindowCase {
  UiObject* ScreenObjects::*window;
  const char* title;
  int x, y, width, height, minHeight;
  UiObject* ScreenObjects::*contextMenu;  // nullptr: none
  UiObject* ScreenObjects::*pointerTarget;  // nullptr: none
  bool closable;
};

// Walks the table and the windows the session created in step, so each row is checked both for its
// values and for its place in the creation order.
TEST(ScreenLayout, Windows) {
  ShellSession session;
  ScreenObjects& s = session.s();
  using S = ScreenObjects;
  // MainWindow is expected at 0, 0 with MaxX() by MaxY(), so its row follows the display mode the
  // session opened. The other rows are plain numbers.
  const int maxX = session.p().graphics.MaxX(), maxY = session.p().graphics.MaxY();
  const WindowCase cases[] = {
      {&S::MessagesWindow, "Messages", 320, 0, 319, 239, 99, &S::MainMenu, nullptr, true},
      {&S::MainWindow, "ZOLK", 0, 0, maxX, maxY, 99, &S::MainMenu, nullptr, false},
      {&S::PoleZeroWindow, "Poles and Zeros", 0, 240, 319, 239, 99, &S::MainMenu, nullptr, true},
      {&S::TransientWindow, "Transient Response", 320, 240, 319, 239, 99, &S::MainMenu, nullptr,
       true},
      {&S::FrequencyForm, "Frequency Response Parameters", 100, 100, 319, 174, 99, &S::MainMenu,
       &S::frequencyPlotButton, true},
      {&S::SpectrumForm, "Spectrum Parameters", 150, 150, 319, 55, 55, &S::MainMenu,
       &S::spectrumPlotButton, true},
      {&S::TransientForm, "Transient Response Parameters", 200, 200, 339, 174, 99, &S::MainMenu,
       &S::transientPlotButton, true},
      {&S::PoleZeroForm, "Poles and Zeros Parameters", 300, 300, 319, 144, 99, &S::MainMenu,
       &S::rootsPlotButton, true},
      {&S::NetlistForm, "Netlist File", 6, 23, 255, 55, 55, &S::MainMenu, &S::filename, true},
      {&S::AnalysisForm, "Analysis and Sampling Parameters", 0, 0, 319, 144, 99, &S::MainMenu,
       &S::analyzeButton, true},
      {&S::NumeratorForm, "Numerator Parameters", 0, 0, 319, 115, 99, &S::MainMenu,
       &S::numeratorListButton, true},
      {&S::SensitivityForm, "Sensitivity Analysis Parameters", 0, 0, 319, 239, 99, &S::MainMenu,
       &S::GroupSelectionArea, true},
      {&S::ReportForm, "Report File", 100, 100, 255, 60, 60, nullptr, &S::openButton, true},
      {&S::DirectoryWindow, "Directory", 6, 79, 255, 159, 99, &S::MainMenu, &S::mask, true},
      {&S::MosfetForm, "MOSFET Parameters", 64, 63, 255, 101, 55, &S::MainMenu, nullptr, true},
  };
  // Created in this order, after the three menus.
  std::vector<const UiObject*> created;
  // The object list also holds menus and the children of windows. Filtering by kind keeps the
  // relative order, which is the order compared below. The raw pointers stay valid only while the
  // session lives.
  for (const auto& object : session.ui().objects)
    if (object->kind == Kind::Window) created.push_back(object.get());
  // Fatal on purpose: the loop indexes created[i] for every row, and a shorter list would be read
  // past its end.
  ASSERT_EQ(created.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const WindowCase& c = cases[i];
    const UiObject& w = *(s.*c.window);
    // Compares addresses, not titles. Moving a row, or creating a window earlier or later, fails
    // here even if every value still matches. The message counts from 1.
    EXPECT_EQ(created[i], &w) << c.title << " is window " << i + 1;
    EXPECT_EQ(w.title, c.title);
    EXPECT_EQ(w.x, c.x) << c.title;
    EXPECT_EQ(w.y, c.y) << c.title;
    EXPECT_EQ(w.width, c.width) << c.title;
    EXPECT_EQ(w.height, c.height) << c.title;
    // One value holds for all the windows, so it has no column in the table; minHeight differs and
    // has one.
    EXPECT_EQ(w.minWidth, 99) << c.title;
    EXPECT_EQ(w.minHeight, c.minHeight) << c.title;
    // A null member pointer may not be applied to an object, so it is tested first and turned into
    // an ordinary null pointer. ReportForm is the row that expects no menu.
    EXPECT_EQ(w.contextMenu, c.contextMenu ? s.*c.contextMenu : nullptr) << c.title;
    EXPECT_EQ(w.pointerTarget, c.pointerTarget ? s.*c.pointerTarget : nullptr) << c.title;
    EXPECT_EQ(w.closable, c.closable) << c.title;
    EXPECT_TRUE(w.resizable) << c.title;
  }
  // Only MosfetForm does something when it is closed.
  for (const WindowCase& c : cases)
    EXPECT_EQ(static_cast<bool>((s.*c.window)->ActionCallback), c.window == &S::MosfetForm)
        << c.title;
}

// Menus are checked by creation slot and then by content; the drawing areas are reached from their
// windows, so their place in the child list is checked too.
TEST(ScreenLayout, MenusAndDrawingAreas) {
  ShellSession session;
  ScreenObjects& s = session.s();
  const auto& objects = session.ui().objects;
  // The three lookups below index the list directly, so the test must stop here if it is shorter.
  ASSERT_GE(objects.size(), 3u);
  EXPECT_EQ(objects[0].get(), s.MainMenu);
  EXPECT_EQ(objects[1].get(), s.PlotMenu);
  EXPECT_EQ(objects[2].get(), s.MessageMenu);
  // Unlike the window table, this one is built after the session exists and can hold plain object
  // pointers.
  struct MenuCase {
    const UiObject* menu;
    const char* title;
    std::vector<std::string> items;
    int highlighted;
  } menus[] = {
      {s.MainMenu, "Main menu:",
       {"netlist", "analysis", "denominator", "numerator", "poles and zeros",
        "frequency response", "transient response", "messages", "informations", "directory",
        "mosfet parameters", "sensitivity", "back", "output spectrum", "quit"},
       6},
      {s.PlotMenu, "Plot menu:",
       {"save as reference", "delete reference", "save in report file", "close report file",
        "parameters"},
       0},
      {s.MessageMenu, "Msg menu", {"Clear messages", "Save in report"}, 0},
  };
  for (const MenuCase& m : menus) {
    EXPECT_EQ(m.menu->kind, Kind::Menu) << m.title;
    EXPECT_EQ(m.menu->title, m.title);
    // Compares number, order and spelling of the items at once. Order matters beyond looks:
    // commands are chosen by item number counted from 1, so item 3 of the plot menu is "save in
    // report file", and an item inserted before it would shift that number.
    EXPECT_EQ(m.menu->options, m.items) << m.title;
    EXPECT_EQ(m.menu->currentItem, m.highlighted) << m.title;
  }

  // The message log and the three plot areas fill their windows; plots are drawn the
  // other way round, on the scheme's black inside its white.
  const ColourScheme& scheme = session.ui().scheme;
  // reversed picks the expected colours: true means white ink on black paper, false black ink on
  // white paper.
  struct AreaCase {
    const UiObject* window;
    const UiObject* area;
    Kind kind;
    const UiObject* contextMenu;
    bool reversed;
  } areas[] = {
      {s.MessagesWindow, s.MessageLogArea, Kind::TextArea, s.MessageMenu, false},
      {s.MainWindow, s.FrequencyPlotArea, Kind::GraphicsArea, s.PlotMenu, true},
      {s.PoleZeroWindow, s.PoleZeroPlotArea, Kind::GraphicsArea, s.PlotMenu, true},
      {s.TransientWindow, s.TransientPlotArea, Kind::GraphicsArea, s.PlotMenu, true},
  };
  for (const AreaCase& a : areas) {
    // Together with the null next pointer below, this proves that the area is the only child of
    // its window.
    EXPECT_EQ(a.window->firstChild, a.area) << a.window->title;
    EXPECT_EQ(a.area->next, nullptr) << a.window->title;
    EXPECT_EQ(a.area->kind, a.kind) << a.window->title;
    EXPECT_EQ(a.area->x, 0) << a.window->title;
    EXPECT_EQ(a.area->y, 0) << a.window->title;
    // Position 0, 0 and stretching both ways are what make an area fill its window; losing either
    // flag fails this one check.
    EXPECT_TRUE(a.area->stretchWidth && a.area->stretchHeight) << a.window->title;
    EXPECT_EQ(a.area->contextMenu, a.contextMenu) << a.window->title;
    // Colours are taken from the running session's scheme, so no colour numbers are fixed here.
    EXPECT_EQ(a.area->ink, a.reversed ? scheme.white : scheme.black) << a.window->title;
    EXPECT_EQ(a.area->paper, a.reversed ? scheme.black : scheme.white) << a.window->title;
  }
  EXPECT_EQ(s.MessageLogArea->capacity, 10000);
}

// One child of a form. def is the default as the tables write it: a number for real
// and integer fields, the text of a text field, the option number of a choice.
struct Child {
  // The helpers below fill this aggregate by position, so the order of the fields must not change
  // without changing them too.
  Kind kind;
  const char* label;
  int x, y;
  Type type = Type::Text;
  const char* def = "";
  // Compared for integer fields only. In the other kinds they are just fillers.
  int minValue = -32767, maxValue = 32767;
  int width = 0;
  std::vector<std::string> options = {};
};

// The limits are passed only because width comes after them in the aggregate; they are not checked
// for a real field.
Child Real(const char* label, int x, int y, const char* def, int width) {
  return {Kind::EditField, label, x, y, Type::Real, def, -32767, 32767, width};
}
// The one helper that takes limits. "Segments" with "150", 1, 600, 7 means default 150, allowed
// range 1 to 600, and 7 visible characters.
Child Integer(const char* label, int x, int y, const char* def, int lo, int hi, int width) {
  return {Kind::EditField, label, x, y, Type::Integer, def, lo, hi, width};
}
Child Text(const char* label, int x, int y, const char* def, int width) {
  return {Kind::EditField, label, x, y, Type::Text, def, -32767, 32767, width};
}
// The default is counted from 1: "2" for {"log", "linear"} expects linear. Width stays 0, since it
// is compared for edit fields only.
Child Choice(const char* label, int x, int y, std::vector<std::string> options, const char* def) {
  return {Kind::ChoiceList, label, x, y, Type::Text, def, -32767, 32767, 0, std::move(options)};
}
// Leaves the remaining fields at their defaults, as only kind, label, place and owner are checked
// for a button.
Child Button(const char* label, int x, int y) { return {Kind::Button, label, x, y}; }
Child Area(int x, int y) { return {Kind::GraphicsArea, "", x, y}; }

// The children must be listed in the order they are linked, not by place: in SensitivityForm the
// area at y 45 comes before "Gain discount" at y 30.
struct FormCase {
  UiObject* ScreenObjects::*form;
  std::vector<Child> children;
};

TEST(ScreenLayout, EveryFieldOfEveryForm) {
  // The name given here is also the expected default of Filename in NetlistForm, so the two must
  // change together.
  ShellSession session({"lowpass.net"});
  ScreenObjects& s = session.s();
  using S = ScreenObjects;
  const FormCase forms[] = {
      {&S::FrequencyForm,
       {Real("Minimum frequency", 0, 0, "0.01", 20), Real("Maximum frequency", 0, 15, "3", 20),
        Real("Minimum gain", 0, 30, "-80", 20), Real("Maximum gain", 0, 45, "10", 20),
        Real("Minimum g. delay", 0, 60, "-10", 20), Real("Maximum g. delay", 0, 75, "40", 20),
        Choice("Scale", 0, 90, {"log", "linear"}, "2"),
        Choice("Frequency unit", 0, 105, {"rad/s", "Hertz"}, "1"),
        Integer("Segments", 0, 120, "150", 1, 600, 7), Button("Plot", 0, 135)}},
      {&S::SpectrumForm,
       {Real("Input frequency", 0, 0, "1", 20), Button("Plot", 0, 15), Button("List", 42, 15)}},
      {&S::TransientForm,
       {Real("Minimum voltage", 0, 0, "-1", 20), Real("Maximum voltage", 0, 15, "3", 20),
        Integer("First phase step", 0, 30, "0", 0, 30000, 5),
        Integer("Phase steps", 180, 30, "79", 1, 600, 4),
        Integer("Segments/phase", 0, 45, "3", 1, 600, 4),
        Choice("Input", 0, 60, {"step", "impul", "sin", "noise", "file"}, "1"),
        Choice("Plot", 240, 60, {"yes", "no"}, "1"),
        Text("Input file", 0, 75, "signal.dat", 20), Real("Amplitude (A)", 0, 90, "1", 20),
        Real("Sin freq. (Hz)", 0, 105, "0.1", 20), Real("Sin phase", 0, 120, "0", 20),
        Button("Plot", 0, 135)}},
      {&S::PoleZeroForm,
       {Real("Error tolerance", 0, 0, "1E-11", 20), Real("Magnitude tol. ", 0, 15, "1E-11", 20),
        Real("Real approx.", 0, 30, "0.9", 20), Real("Imag approx.", 0, 45, "0.1", 20),
        Real("Plot real minimum", 0, 60, "-2", 20), Real("Plot imag minimum", 0, 75, "-2", 20),
        Real("Plot height", 0, 90, "4", 20), Button("List", 0, 105), Button("Plot", 45, 105)}},
      {&S::NetlistForm,
       {Text("Filename", 0, 0, "lowpass.net", 21),
        Integer("Number of phases", 0, 15, "2", 1, 16, 7), Button("Read", 204, 15)}},
      {&S::AnalysisForm,
       {Integer("Output node for sensitivity", 0, 0, "1", -32767, 32767, 7),
        Real("Interpolation circle radius", 0, 15, "1.1", 7),
        Real("Polynomial dispersion factor", 0, 30, "1000000", 7),
        Real("Minimum non zero value", 0, 45, "1E-10", 7),
        Integer("Estimated complexity order", 0, 60, "0", 0, 32767, 7),
        Real("Sampling frequency (Hz)", 0, 75, "1", 13),
        Choice("Sampling mode", 0, 90, {"sample/hold", "impulse", "none"}, "1"),
        Button("Analyze", 0, 105)}},
      {&S::NumeratorForm,
       {Integer("Output node", 0, 0, "1", 1, 32767, 7),
        Choice("Type", 0, 15, {"Partial", "Global"}, "2"),
        Integer("Partial numerator input phase ", 0, 30, "1", 1, 32767, 7),
        Integer("Partial numerator output phase", 0, 45, "1", 1, 32767, 7),
        Choice("Network", 0, 60, {"normal", "adjoint"}, "1"), Button("List", 0, 75)}},
      {&S::SensitivityForm,
       {Choice("Do sensitivity analysis", 0, 0, {"yes", "no"}, "2"),
        Choice("Deviation", 0, 15, {"statistic", "deterministic"}, "1"),
        Real("Variability", 0, 30, "0.05", 7), Button("Read", 273, 0), Button("Write", 265, 15),
        Area(0, 45), Choice("Gain discount", 160, 30, {"\"s\"", "0"}, "2")}},
      {&S::ReportForm, {Text("Filename", 0, 0, "", 21), Button("Open", 0, 15)}},
      {&S::DirectoryWindow, {Text("Mask", 0, 0, "*.net", 24), Area(0, 15)}},
      {&S::MosfetForm,
       {Choice("Cgs,Cgd", 0, 0, {"1,0", "proportional to Gm"}, "1"),
        Real("Cgs for Gm=1", 0, 15, "1", 6), Real("Cgd for Gm=1", 0, 30, "0.01", 6),
        Choice("Gds", 0, 45, {"as read", "proportional to Gm"}, "1"),
        Real("Gds for Gm=1", 0, 60, "0.01", 6)}},
  };
  // Forms are found through their member pointers, so the order of these rows is free, unlike that
  // of the window table.
  for (const FormCase& f : forms) {
    const UiObject& form = *(s.*f.form);
    // Declared outside the loop because the count is needed again after it.
    std::size_t i = 0;
    for (const UiObject* c = form.firstChild; c != nullptr; c = c->next, ++i) {
      // Stops before children[i] would be read past its end. Being fatal, it ends the whole test,
      // and the forms after this one are not checked.
      ASSERT_LT(i, f.children.size()) << form.title << ": more children than listed";
      const Child& e = f.children[i];
      const std::string where = form.title + " / " + e.label;
      EXPECT_EQ(c->owner, &form) << where;
      EXPECT_EQ(c->kind, e.kind) << where;
      // Trailing blanks count, as in "Magnitude tol. ". An edit field's box starts 8 pixels per
      // label character plus 4 to the right of the label, here 8 * 15 + 4 = 124, so dropping the
      // blank would move the box.
      EXPECT_EQ(c->title, e.label) << where;
      EXPECT_EQ(c->x, e.x) << where;
      EXPECT_EQ(c->y, e.y) << where;
      // Branches on the expected kind. A wrong kind was already reported above without stopping,
      // so further failures for the same child may follow from it.
      switch (e.kind) {
        case Kind::EditField:
          EXPECT_EQ(c->valueType, e.type) << where;
          EXPECT_EQ(c->visibleChars, e.width) << where;
          if (e.type == Type::Real) {
            // An exact comparison in long double. A default such as 0.01 has no exact binary form,
            // so one rounded to double first would differ wherever long double is wider.
            EXPECT_EQ(c->realValue, std::strtold(e.def, nullptr)) << where;
          } else if (e.type == Type::Integer) {
            // atoi gives 0 for text that is not a number, so the table's default must be written
            // as plain digits.
            EXPECT_EQ(c->intValue, std::atoi(e.def)) << where;
            EXPECT_EQ(c->minValue, e.minValue) << where;
            EXPECT_EQ(c->maxValue, e.maxValue) << where;
          } else {
            // For ReportForm the expected text is empty: the name next to the netlist is filled in
            // only when a report is asked for.
            EXPECT_EQ(c->text, e.def) << where;
          }
          break;
        case Kind::ChoiceList:
          EXPECT_EQ(c->options, e.options) << where;
          EXPECT_EQ(c->selection, std::atoi(e.def)) << where;
          break;
        case Kind::GraphicsArea:
          EXPECT_TRUE(c->stretchWidth && c->stretchHeight) << where;
          break;
        default: break;
      }
    }
    // Catches the opposite case to the check inside the loop: if FrequencyForm had lost its last
    // button, the walk would end with i at 9 against 10 listed children.
    EXPECT_EQ(i, f.children.size()) << form.title << ": fewer children than listed";
  }
}

}  // namespace
}  // namespace zolk::test
