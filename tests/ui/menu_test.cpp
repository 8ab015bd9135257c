// Pop-up menus driven poll by poll: the mouse state the menu sees at each poll comes
// from a list, and the screen at each idle wait is kept, so the highlight can be read
// off the pixels. Menu rectangles are worked out by hand from the item texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/menu.h"
#include "ui_fixture.h"

namespace zolk {
namespace {

class MenuTest : public UiScreenTest {
protected:
  // Eight items; the longest, "frequency response", is 18 characters: the menu is
  // 8 x 18 + 4 = 148 wide and 8 x 8 + 16 = 80 high.
  static constexpr int kWidth = 148, kHeight = 80;

  void SetUp() override {
    UiScreenTest::SetUp();
    menu = &CreateObject(build, ObjectKind::Menu);
    menu->title = "Main";
    for (const char* item : {"netlist", "analysis", "numerator", "poles and zeros", "transient",
                             "frequency response", "report", "messages"})
      AddItem(build, item);
    menu->ActionCallback = [this](UiObject& m) { chosen.push_back(m.list.currentItem); };
    graphics.SetViewPort(0, 0, graphics.MaxX(), graphics.MaxY(), true);
  }

  // Opens the menu with the pointer at (x, y); the mouse then takes the given states.
  void PopUpAt(int x, int y, std::vector<MouseState> steps) {
    ui.pointer.Move(x, y);
    display.steps = std::move(steps);
    display.next = 0;
    display.frames.clear();
    PopUpMenu(ui, *menu);
  }

  std::string Screen() {
    ui.pointer.Hide();
    return test::Capture(graphics, 0, 0, graphics.MaxX(), graphics.MaxY());
  }

  // Pixels of a colour in the text row of item i of a menu at (x, y), in a kept frame.
  int ItemPixels(const std::vector<std::uint8_t>& frame, int x, int y, int item, int colour) {
    return test::CountColour(frame, graphics.Width(), x + 3, y + 7 + 8 * item, x + kWidth - 3,
                             y + 14 + 8 * item, colour);
  }

  UiObject* menu = nullptr;
  std::vector<int> chosen;
};

TEST_F(MenuTest, TheRememberedItemIsHighlightedAndALeftPressAnywhereChoosesIt) {
  menu->list.currentItem = 6;
  const std::string before = Screen();
  graphics.SetViewPort(10, 20, 300, 200, false);
  PopUpAt(100, 100, {{100, 100, 0}, {500, 400, LeftButton}, {500, 400, 0}});
  EXPECT_EQ(chosen, std::vector<int>{6});
  const ViewPort view = graphics.GetViewPort();
  EXPECT_EQ(view.x1, 10);
  EXPECT_EQ(view.y1, 20);
  EXPECT_EQ(view.x2, 300);
  EXPECT_EQ(view.y2, 200);
  EXPECT_FALSE(view.clip);

  ASSERT_FALSE(display.frames.empty());
  const auto& shown = display.frames.front();
  for (int item = 1; item <= 8; ++item) {
    SCOPED_TRACE("item " + std::to_string(item));
    const bool lit = item == 6;
    EXPECT_EQ(ItemPixels(shown, 100, 100, item, ui.scheme.white) > 0, lit);
    EXPECT_EQ(ItemPixels(shown, 100, 100, item, ui.scheme.black) > 0, !lit);
  }
  // The screen comes back exactly, without a trace of the arrow that stood at the corner.
  EXPECT_EQ(Screen(), before);
}

TEST_F(MenuTest, ButtonStatesChooseCancelOrDoNothing) {
  const int item2 = 100 + 7 + 8 * 2 + 3;  // a row inside item 2
  struct Case {
    const char* name;
    int current;
    std::vector<MouseState> steps;
    std::vector<int> chosen;
    int currentAfter;
  };
  const Case cases[] = {
      {"never highlighted: left is ignored until an item was passed", 0,
       {{100, 100, LeftButton}, {100, 100, 0}, {120, item2, 0}, {120, item2, LeftButton},
        {120, item2, 0}},
       {2}, 2},
      {"left and right together cancel", 3, {{100, 100, LeftButton | RightButton}, {100, 100, 0}},
       {}, 3},
      {"middle cancels", 3, {{100, 100, MiddleButton}, {100, 100, 0}}, {}, 3},
      {"right alone does nothing", 3,
       {{100, 100, RightButton}, {100, 100, 0}, {100, 100, LeftButton}, {100, 100, 0}}, {3}, 3},
      {"leaving the menu keeps the highlight", 0,
       {{120, item2, 0}, {400, 400, 0}, {400, 400, LeftButton}, {400, 400, 0}}, {2}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chosen.clear();
    menu->list.currentItem = c.current;
    const std::string before = Screen();
    PopUpAt(100, 100, c.steps);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(menu->list.currentItem, c.currentAfter);
    EXPECT_EQ(display.next, c.steps.size());  // the menu stayed up until the last state
    EXPECT_EQ(Screen(), before);
  }
}

// The column the menu opened at, its left edge, is inside; the right edge is not.
TEST_F(MenuTest, OnlyItemRowsFromTheLeftEdgeToBeforeTheRightEdgeHighlight) {
  struct Case {
    int dx, dy;  // pointer relative to the menu's corner
    int item;
  };
  const Case cases[] = {
      {10, 0, 0},   {10, 8, 0},  {10, 11, 0}, {10, 14, 0},  // heading, separator, gap
      {10, 15, 1},  {10, 22, 1}, {10, 23, 2}, {10, 78, 8},
      {10, 79, 0},  {10, 80, 0},                             // below the last item
      {-1, 15, 0},  {0, 15, 1},  {0, 78, 8},  {1, 15, 1},   {kWidth - 1, 15, 1},
      {kWidth, 15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dx " + std::to_string(c.dx) + " dy " + std::to_string(c.dy));
    chosen.clear();
    menu->list.currentItem = 0;
    const int px = 100 + c.dx, py = 100 + c.dy;
    PopUpAt(100, 100, {{px, py, 0}, {px, py, MiddleButton}, {px, py, 0}});
    EXPECT_EQ(menu->list.currentItem, c.item);
    EXPECT_TRUE(chosen.empty());
  }
}

TEST_F(MenuTest, AMenuNearTheBottomRightCornerIsMovedOntoTheScreen) {
  const int x = graphics.MaxX() - kWidth, y = graphics.MaxY() - kHeight;
  menu->list.currentItem = 0;
  PopUpAt(630, 470, {{630, 470, 0}, {x + 10, y + 15, 0}, {x + 10, y + 15, LeftButton},
                     {x + 10, y + 15, 0}});
  EXPECT_EQ(chosen, std::vector<int>{1});
  ASSERT_FALSE(display.frames.empty());
  const auto& shown = display.frames.front();
  auto at = [&](int px, int py) { return shown[static_cast<std::size_t>(py * graphics.Width() + px)]; };
  // The top and left edges are lit; the far corners belong to the shadowed edges.
  for (int px = x; px < x + kWidth; ++px) EXPECT_EQ(at(px, y), ui.scheme.highlight) << px;
  for (int py = y; py < y + kHeight; ++py) EXPECT_EQ(at(x, py), ui.scheme.highlight) << py;
  EXPECT_EQ(at(graphics.MaxX(), graphics.MaxY()), ui.scheme.shadow);
  EXPECT_NE(at(x - 1, y + 5), ui.scheme.face);
}

TEST_F(MenuTest, ATinyMenuKeepsItsMinimumSize) {
  UiObject& tiny = CreateObject(build, ObjectKind::Menu);
  ui.pointer.Move(200, 200);
  display.steps = {{200, 200, MiddleButton}, {200, 200, 0}};
  PopUpMenu(ui, tiny);
  ASSERT_FALSE(display.frames.empty());
  const auto& shown = display.frames.front();
  auto at = [&](int px, int py) { return shown[static_cast<std::size_t>(py * graphics.Width() + px)]; };
  // 12 x 20: the raised box's bottom-right corner is in shadow.
  EXPECT_EQ(at(212, 210), ui.scheme.shadow);
  EXPECT_EQ(at(212, 220), ui.scheme.shadow);
  EXPECT_EQ(at(206, 218), ui.scheme.face);
}

TEST_F(MenuTest, TooLittleMemoryBeepsAndLeavesTheScreenAlone) {
  const long size = BackgroundSize(ui, kWidth, kHeight);
  const std::string before = Screen();
  const int beeps = input.BeepCount();
  memory.SetLimit(memory.Used() + 2000 + static_cast<std::size_t>(size) - 1);
  PopUpAt(100, 100, {{100, 100, LeftButton}, {100, 100, 0}});
  EXPECT_EQ(input.BeepCount(), beeps + 1);
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(display.frames.empty());  // it never waited for the pointer
  EXPECT_EQ(Screen(), before);

  // With exactly the reserve left over, the menu comes up; its memory is given back.
  memory.SetLimit(memory.Used() + 2000 + static_cast<std::size_t>(size));
  menu->list.currentItem = 4;
  const std::size_t used = memory.Used();
  PopUpAt(100, 100, {{100, 100, LeftButton}, {100, 100, 0}});
  EXPECT_EQ(input.BeepCount(), beeps + 1);
  EXPECT_EQ(chosen, std::vector<int>{4});
  EXPECT_EQ(memory.Used(), used);
}

TEST_F(MenuTest, InputEndingWithTheMenuUpTakesItOffTheScreen) {
  const std::string before = Screen();
  const std::size_t used = memory.Used();
  menu->list.currentItem = 2;
  EXPECT_THROW(PopUpAt(100, 100, {{120, 140, 0}}), InputEnded);
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(memory.Used(), used);
}

}  // namespace
}  // namespace zolk
