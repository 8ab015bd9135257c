// "informations" and the directory window: the listing in columns of 78 pixels and the
// pick of a name into the "Filename" field.
#include <gtest/gtest.h>
#include "test_paths.h"

#include <filesystem>
#include <fstream>

#include "platform/directory.h"
#include "platform/framebuffer_probe.h"
#include "shell_session.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

TEST(Information, WritesTheIdentificationAndTheFreeMemory) {
  ShellSession session;
  session.Choose(MainMenuItem::Informations);
  const std::string expected =
      "ZOLK - version 1.7 of 04/07/2004\r\n"
      "Z-domain analysis of switched-current filters\r\n"
      "Extended precision; Real mode\r\n"
      "The ZOLK developers\r\n"
      "ZOLK project\r\n"
      "z-domain analysis tools\r\n"
      "Project home:\r\n"
      "the ZOLK source repository\r\n"
      "Issues and mail: through the project tracker\r\n"
      "Free memory: " +
      std::to_string(session.p().memory.Limit() - session.p().memory.Used()) +
      " bytes\n\r\r\n";
  EXPECT_EQ(session.LogText(), expected);
}

// The program runs in a directory of the test's own, so masks and the names picked from
// them are short and relative, as a user types them.
class DirectoryWindowTest : public testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(work.Path() / "sub.net");
    for (const char* name : {"a.net", "b.net", "c.net", "d.net", "e.txt"}) work.Write(name, "1\n");
  }

  // Draws the listing as the "Mask" field's action does after an edit.
  void List(ShellSession& session, const std::string& mask) {
    EXPECT_TRUE(OpenWindow(session.ui(), *session.s().DirectoryWindow));
    session.s().mask->edit.text = mask;
    session.Finish(*session.s().mask);
  }
  // A left press at (x, y) of the directory area.
  void PressAt(ShellSession& session, int x, int y, int code = 1001) {
    session.ui().event.eventCode = code;
    session.ui().event.x = x;
    session.ui().event.y = y;
    CallBack(session.ui(), session.s().DirectoryArea->EventCallback, *session.s().DirectoryArea);
  }

  WorkDirectory work;
};

TEST_F(DirectoryWindowTest, ListsInThreeColumnsAndPicksByPlace) {
  ShellSession session;
  const std::string mask = "*.net";
  List(session, mask);
  // The area is the window's 255 pixels less the frame: three columns of 78.
  EXPECT_EQ(session.s().DirectoryArea->width, 245);
  EXPECT_EQ(session.p().directory.columns, 3);
  const std::vector<std::string> entries = FindEntries(mask);
  ASSERT_EQ(entries.size(), 5u);  // the four files and the directory, not e.txt
  EXPECT_EQ(session.p().directory.lastIndex, 4);

  struct Case {
    int x, y;
    int index;  // -1: ignored
  } cases[] = {
      {5, 4, 0},       {3 + 78 + 1, 3, 1}, {3 + 2 * 78 + 70, 10, 2},
      {10, 3 + 8, 3},  {3 + 78 + 5, 3 + 8 + 7, 4},
      {160, 12, -1},   // beyond the last name
      {3 + 3 * 78 + 2, 4, -1},  // right of the last column
      {10, 3 + 16, -1},         // below the last row
  };
  for (const Case& c : cases) {
    session.s().filename->edit.text = "untouched";
    PressAt(session, c.x, c.y);
    const std::string expected =
        c.index < 0 ? "untouched" : entries[c.index];
    EXPECT_EQ(session.s().filename->edit.text, expected) << c.x << ", " << c.y;
  }
  // Only a left press picks.
  session.s().filename->edit.text = "untouched";
  PressAt(session, 5, 4, 1002);
  PressAt(session, 5, 4, 256);
  EXPECT_EQ(session.s().filename->edit.text, "untouched");
}

TEST_F(DirectoryWindowTest, AMaskThatMatchesNothingIgnoresEveryClick) {
  ShellSession session;
  List(session, "*.xyz");
  EXPECT_EQ(session.p().directory.lastIndex, -1);
  session.s().filename->edit.text = "untouched";
  PressAt(session, 5, 4);
  EXPECT_EQ(session.s().filename->edit.text, "untouched");
}

TEST_F(DirectoryWindowTest, TheListingIsDrawnInTheArea) {
  ShellSession session;
  UiObject& area = *session.s().DirectoryArea;
  Graphics& g = session.p().graphics;
  auto inkPixels = [&] {
    // The first column of the area's interior on the screen (the window's client area
    // from row 15 down), two rows of names.
    const ViewPort client = ClientArea(*session.s().DirectoryWindow);
    return CountColour(g, client.x1 + 1, client.y1 + 16, client.x1 + 1 + 77, client.y1 + 15 + 15,
                       area.ink);
  };
  List(session, "*.net");
  EXPECT_GT(inkPixels(), 10) << "the first names are drawn";
  List(session, "*.xyz");
  EXPECT_EQ(inkPixels(), 0) << "a new mask clears the area first";
}

TEST_F(DirectoryWindowTest, ALongNameStaysInItsColumn) {
  work.Write("a_rather_long_netlist_name_for_one_column.net", "1\n");
  ShellSession session;
  List(session, "a_rather*");
  ASSERT_EQ(session.p().directory.lastIndex, 0);
  Graphics& g = session.p().graphics;
  const ViewPort client = ClientArea(*session.s().DirectoryWindow);
  const int interiorX = client.x1 + 1, interiorY = client.y1 + 16;
  const int ink = session.s().DirectoryArea->ink;
  const int bottom = interiorY + 7;
  const int inFirstColumn = CountColour(g, interiorX, interiorY, interiorX + 77, bottom, ink);
  const int beyond = CountColour(g, interiorX + 78, interiorY, interiorX + 3 * 78 - 1, bottom, ink);
  EXPECT_GT(inFirstColumn, 10);
  EXPECT_EQ(beyond, 0) << "the name runs into the second column";
}

// The whole path by the pointer: a new mask, a click on the name, "Read".
TEST_F(DirectoryWindowTest, PickedNameIsReadByTheNetlistForm) {
  // The network in a directory below the working one: the picked name keeps the
  // mask's directory.
  const std::filesystem::path examples = work.Path() / "ex";
  std::filesystem::create_directories(examples);
  CopyExample("sc_integrator.net", examples);
  const std::string mask = "ex/*.net";
  // Directory's client area starts at (11, 101): "Mask" on its first row, the area
  // from row 15; Netlist File's "Read" button lies at (215, 60) on the screen.
  const std::string script = "click 61 105\n"
                             "type " + mask + "\n"
                             "key Enter\n"
                             "click 21 120\n"
                             "click 222 66\n";
  ShellSession session({}, script);
  session.p().Interact();
  EXPECT_EQ(session.s().mask->edit.text, mask);
  EXPECT_EQ(session.s().filename->edit.text, "ex/sc_integrator.net");
  EXPECT_TRUE(session.p().stages.Has(Stage::Netlist));
  EXPECT_EQ(session.p().circuit.equationCount, 4);
}

// A picked name is never drawn into a form that lies under another window (that would
// paint over the window on top): the open form comes to the top showing the name, and
// a closed form stays closed.
TEST_F(DirectoryWindowTest, APickedNameBringsTheOpenNetlistFormToTheTop) {
  ShellSession session;
  const std::string mask = "*.net";
  const std::vector<std::string> entries = FindEntries(mask);
  ASSERT_GE(entries.size(), 2u);
  UiObject& form = *session.s().NetlistForm;
  EXPECT_TRUE(OpenWindow(session.ui(), form));  // as the event loop opens it at the start
  List(session, mask);  // the directory window is raised over the form
  ASSERT_EQ(session.ui().topWindow, session.s().DirectoryWindow);
  PressAt(session, 5, 4);
  EXPECT_EQ(session.ui().topWindow, &form);
  EXPECT_EQ(session.s().filename->edit.text, entries[0]);

  EXPECT_TRUE(CloseWindow(session.ui(), form));
  EXPECT_TRUE(OpenWindow(session.ui(), *session.s().DirectoryWindow));
  PressAt(session, 3 + 78 + 1, 3);
  EXPECT_FALSE(form.frame.isOpen);
  EXPECT_EQ(session.s().filename->edit.text, entries[1]);
}

}  // namespace
}  // namespace zolk::test
