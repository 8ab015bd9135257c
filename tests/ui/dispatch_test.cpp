// The event loop's dispatch rules with the mouse: which window and which child receive
// an event, the press that raises a window and acts on it, keys and moves for drawing
// areas, context menus, choice lists, buttons, and how the loop starts and ends.
#include <gtest/gtest.h>

#include <vector>

#include "ui/menu.h"
#include "ui_fixture.h"

namespace zolk::test {
namespace {

struct Recorded {
  int code, x, y;
  bool operator==(const Recorded&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Recorded& r) {
  return out << "{" << r.code << " at " << r.x << "," << r.y << "}";
}

// Lower (20, 20, 400, 250): a field at (10, 10), a choice list at (10, 30) and a drawing
// area from (10, 60) to the client area's edges. Upper (300, 150, 300, 250) overlaps
// Lower's right part but none of its fields.
class DispatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    lower = &h.Window("Lower", 20, 20, 400, 250);
    lower->EventCallback = [this](UiObject&) { windowEvents.push_back(Now()); };
    field = &CreateObject(h.build, ObjectKind::EditField);
    field->title = "Count";
    field->x = 10;
    field->y = 10;
    field->edit.valueType = ValueType::Integer;
    field->edit.intValue = 150;
    field->ActionCallback = [this](UiObject&) { ++fieldActions; };
    choice = &CreateObject(h.build, ObjectKind::ChoiceList);
    choice->title = "Mode";
    choice->x = 10;
    choice->y = 30;
    AddItem(h.build, "one");
    AddItem(h.build, "two");
    AddItem(h.build, "three");
    choice->list.selection = 2;
    choice->ActionCallback = [this](UiObject&) { ++choiceActions; };
    area = &CreateObject(h.build, ObjectKind::GraphicsArea);
    area->x = 10;
    area->y = 60;
    area->EventCallback = [this](UiObject&) { areaEvents.push_back(Now()); };

    upper = &h.Window("Upper", 300, 150, 300, 250);
    EXPECT_TRUE(OpenWindow(h.ui, *lower));
  }

  Recorded Now() const { return {h.ui.event.eventCode, h.ui.event.x, h.ui.event.y}; }

  HeadlessUi h;
  UiObject* lower = nullptr;
  UiObject* upper = nullptr;
  UiObject* field = nullptr;
  UiObject* choice = nullptr;
  UiObject* area = nullptr;
  std::vector<Recorded> windowEvents, areaEvents;
  int fieldActions = 0, choiceActions = 0;
};

TEST_F(DispatchTest, APressOnAFieldOfALowerWindowRaisesItAndStartsEditing) {
  // The field's value area starts at screen x 20 + 5 + 10 + 44 = 79, y 52.
  ASSERT_TRUE(h.Script("click 100 55\ntype 42\nkey Enter\n"));
  h.Run(*upper);
  EXPECT_EQ(h.ui.topWindow, lower);
  EXPECT_EQ(field->edit.intValue, 42);
  EXPECT_EQ(field->edit.text, "42");
  EXPECT_EQ(fieldActions, 1);
}

TEST_F(DispatchTest, KeysAndMovesOverADrawingAreaReachItAndOverTheDesktopNothing) {
  // Screen (60, 120) is (35, 78) in Lower's client area and (25, 18) in the area.
  ASSERT_TRUE(h.Script("move 60 120\ntype k\nkey F1\nmove 610 10\ntype z\nkey F2\n"));
  h.Run(*lower);
  const std::vector<Recorded> expected = {{256, 25, 18}, {'k', 25, 18}, {0, 25, 18}, {59, 25, 18}};
  EXPECT_EQ(areaEvents, expected);
  EXPECT_TRUE(windowEvents.empty());
}

TEST_F(DispatchTest, ARightPressOverADrawingAreaWithoutAMenuReachesItAs1002) {
  ASSERT_TRUE(h.Script("click 60 120 right\n"));
  h.Run(*lower);
  const std::vector<Recorded> expected = {{256, 25, 18}, {1002, 25, 18}, {1020, 25, 18}};
  EXPECT_EQ(areaEvents, expected);
}

TEST_F(DispatchTest, ARightPressOverAnObjectWithAContextMenuPopsItUp) {
  UiObject& menu = CreateObject(h.build, ObjectKind::Menu);
  menu.title = "Plot";
  AddItem(h.build, "redraw");
  AddItem(h.build, "clear");
  std::vector<int> chosen;
  menu.ActionCallback = [&](UiObject& m) { chosen.push_back(m.list.currentItem); };
  area->contextMenu = &menu;
  // The menu opens at (60, 120); item 2 lies on rows 120 + 7 + 16 .. + 23.
  ASSERT_TRUE(h.Script("click 60 120 right\nmove 70 146\nclick 70 146\n"));
  h.Run(*lower);
  EXPECT_EQ(chosen, std::vector<int>({2}));
  EXPECT_EQ((std::vector<Recorded>{{256, 25, 18}}), areaEvents) << "the press went to the menu";
}

TEST_F(DispatchTest, AChoiceListPicksTheOptionUnderThePressAndIgnoresItsLabel) {
  // Label width 36; options of widths 29, 29 and 45 end at 65, 94 and 139.
  struct Case {
    int eventX, selection;
  };
  const Case cases[] = {{20, 2}, {36, 2}, {37, 1}, {65, 1}, {66, 2}, {94, 2}, {95, 3}, {139, 3}};
  int actions = 0;
  for (const Case& c : cases) {
    choice->list.selection = 2;
    const int screenX = 20 + 5 + 10 + c.eventX;
    ASSERT_TRUE(h.Script("click " + std::to_string(screenX) + " 75\n"));
    h.Run(*lower);
    EXPECT_EQ(choice->list.selection, c.selection) << "event x " << c.eventX;
    EXPECT_EQ(choiceActions, ++actions) << "event x " << c.eventX << ": the action follows every press";
  }
}

TEST_F(DispatchTest, EventsOverALowerWindowNeverReachItsChildren) {
  EXPECT_TRUE(OpenWindow(h.ui, *upper));
  ASSERT_TRUE(h.Script("move 60 120\ntype k\n"));
  h.Run(*upper);
  EXPECT_TRUE(areaEvents.empty());
  // Relative to Lower's client area.
  const std::vector<Recorded> expected = {{256, 35, 78}, {'k', 35, 78}};
  EXPECT_EQ(windowEvents, expected);
}

TEST_F(DispatchTest, AButtonActsAfterTheReleaseWithItsRaisedLookBack) {
  UiObject& window = h.Window("Buttons", 100, 300, 200, 100);
  UiObject& button = CreateObject(h.build, ObjectKind::Button);
  button.title = "Go";
  button.x = 20;
  button.y = 20;  // screen (125, 342), 20 x 12
  int edgeAtAction = -1;
  int buttonsAtAction = -1;
  button.ActionCallback = [&](UiObject&) {
    edgeAtAction = Pixel(h.graphics, 130, 342);  // the top edge: highlight when raised
    buttonsAtAction = h.ui.pointer.buttons;
  };
  ASSERT_TRUE(h.Script("click 135 348\n"));
  h.Run(window);
  EXPECT_EQ(edgeAtAction, h.ui.scheme.highlight);
  EXPECT_EQ(buttonsAtAction, 0);
}

TEST_F(DispatchTest, TheLoopEndsWhenTheLastWindowClosesOrQuitIsCalled) {
  for (bool quit : {false, true}) {
    HeadlessUi k;
    UiObject& window = k.Window("Only", 100, 100, 200, 100);
    UiObject& button = CreateObject(k.build, ObjectKind::Button);
    button.title = "End";
    button.x = 20;
    button.y = 20;  // screen (125, 142)
    button.ActionCallback = [&](UiObject&) {
      if (quit)
        Quit(k.ui);
      else
        EXPECT_TRUE(CloseWindow(k.ui, window));
    };
    // More input follows; a loop that went on would use it up and throw.
    ASSERT_TRUE(k.Script("click 130 146\nmove 10 10\nmove 20 20\n"));
    EXPECT_NO_THROW(RunEventLoop(k.ui, window)) << "quit " << quit;
    EXPECT_EQ(window.frame.isOpen, quit);
  }
}

TEST_F(DispatchTest, TheLoopDoesNotStartWhenItsWindowCannotOpen) {
  h.memory.SetLimit(h.memory.Used() + 100);
  // No script: a loop that started would wait and the input would end.
  EXPECT_NO_THROW(RunEventLoop(h.ui, *upper));
  EXPECT_FALSE(upper->frame.isOpen);
  EXPECT_EQ(h.input.BeepCount(), 1);
}

TEST_F(DispatchTest, APressOnTheFrameOfALowerWindowRaisesItAndStartsItsDrag) {
  EXPECT_TRUE(OpenWindow(h.ui, *upper));
  // Lower's title bar at (100, 30); dragged by (15, 5).
  ASSERT_TRUE(h.Script("move 100 30\npress left\nmove 115 35\nrelease left\n"));
  h.Run(*upper);
  EXPECT_EQ(h.ui.topWindow, lower);
  EXPECT_EQ(lower->x, 35);
  EXPECT_EQ(lower->y, 25);
}

}  // namespace
}  // namespace zolk::test
