// Clicks that arrive whole between two polls, as a quick mouse click or a touchpad tap
// gives them: the press and the release come in one batch of window events, and still
// a button acts, a context menu pops up and stays, and a menu item is chosen.
#include <gtest/gtest.h>

#include <vector>

#include "ui/menu.h"
#include "ui_fixture.h"

namespace zolk::test {
namespace {

// A window whose every event pump delivers one batch: a press and its release at a
// place. Once the batches are used up it reports the window closed.
class BatchedClicks : public Display {
public:
  struct Click {
    int x, y, button;
  };
  explicit BatchedClicks(std::vector<Click> clicks) : clicks_(std::move(clicks)) {}
  bool Headless() const override { return false; }
  void Present(const Graphics&) override {}
  bool Pump(Input& input) override {
    if (next_ >= clicks_.size()) return false;
    const Click& c = clicks_[next_++];
    input.MouseMoved(c.x, c.y);
    input.MouseButtonChanged(c.x, c.y, c.button, true);
    input.MouseButtonChanged(c.x, c.y, c.button, false);
    return true;
  }
  void Close() override {}

private:
  std::vector<Click> clicks_;
  std::size_t next_ = 0;
};

TEST(QuickClickTest, APressAndReleaseInOneBatchClickButtonsAndMenus) {
  // The button "Go" at (10, 10) of a window at (100, 100) covers screen 115..135 x
  // 132..144. The window's menu pops up at a right click on the title bar (200, 108);
  // its item 2 is the row 108 + 7 + 16 .. + 23.
  BatchedClicks display({{120, 138, LeftButton}, {200, 108, RightButton}, {210, 134, LeftButton}});
  Graphics graphics;
  Input input(graphics, &display);
  MemoryBudget memory;
  Ui ui(graphics, input, memory);
  ObjectBuilder build(ui);
  ASSERT_TRUE(StartGraphics(ui, 0, 0));

  UiObject& menu = CreateObject(build, ObjectKind::Menu);
  menu.title = "Menu";
  AddItem(build, "one");
  AddItem(build, "two");
  std::vector<int> chosen;
  menu.ActionCallback = [&](UiObject& m) { chosen.push_back(m.list.currentItem); };
  UiObject& window = CreateWindow(build, "Form", 100, 100, 300, 150);
  window.contextMenu = &menu;
  UiObject& button = CreateObject(build, ObjectKind::Button);
  button.title = "Go";
  button.x = 10;
  button.y = 10;
  int actions = 0;
  button.ActionCallback = [&](UiObject&) { ++actions; };

  try {
    RunEventLoop(ui, window);
  } catch (const InputEnded&) {
  }
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(chosen, std::vector<int>{2});
}

}  // namespace
}  // namespace zolk::test
