// The keyboard-driven pointer through the real event loop: arrow moves and their
// steps, the three button keys, Caps Lock holding a button, pass-through and dropped
// keys, and Scroll Lock handing everything to the program.
#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace zolk::test {
namespace {

struct KeyboardCase {
  const char* name;
  const char* script;
  std::vector<int> events;  // event codes that reach the drawing area, in order
  int x, y;                 // pointer position at the end
};

// A window whose drawing area covers the screen centre, where the pointer starts.
struct AreaWindow {
  explicit AreaWindow(HeadlessUi& h) : window(h.Window("Area", 100, 100, 440, 300)) {
    UiObject& area = CreateObject(h.build, ObjectKind::GraphicsArea);
    area.EventCallback = [this, &h](UiObject&) { events.push_back(h.ui.event.eventCode); };
  }
  UiObject& window;
  std::vector<int> events;
};

TEST(KeyboardPointerTest, KeysMoveThePointerActAsButtonsOrReachTheProgram) {
  const KeyboardCase cases[] = {
      {"Enter clicks", "key Enter\n", {1001, 1010}, 319, 239},
      {"Space clicks right", "key Space\n", {1002, 1020}, 319, 239},
      {"Esc clicks middle", "key Esc\n", {1004, 1040}, 319, 239},
      {"arrows move by 8", "key Right\nkey Down\nkey Left\nkey Left\nkey Up\nkey Up\n",
       {256, 256, 256, 256, 256, 256}, 311, 231},
      {"Home sets step 1", "key Home\nkey Right\n", {256}, 320, 239},
      {"PgUp sets step 32", "key PgUp\nkey Right\n", {256}, 351, 239},
      {"PgDn sets step 8", "key PgUp\nkey PgDn\nkey Down\n", {256}, 319, 247},
      {"a letter passes", "type a\n", {'a'}, 319, 239},
      {"F1 is dropped", "key F1\ntype b\n", {'b'}, 319, 239},
      {"Caps Lock holds the button while moving",
       "modifier caps on\nkey Enter\nkey Right\nkey Right\nkey Enter\n", {1001, 257, 257, 1010}, 335, 239},
      {"Shift holds the button too", "modifier shift on\nkey Space\nkey Up\nkey Space\n",
       {1002, 257, 1020}, 319, 231},
      {"Scroll Lock hands arrows to the program", "modifier scroll on\nkey Right\nkey Enter\n",
       {0, 77, 13}, 319, 239},
  };
  for (const KeyboardCase& c : cases) {
    HeadlessUi h(true);
    AreaWindow w(h);
    ASSERT_TRUE(h.Script(c.script)) << c.name;
    h.Run(w.window);
    EXPECT_EQ(w.events, c.events) << c.name;
    EXPECT_EQ(h.ui.pointer.x, c.x) << c.name;
    EXPECT_EQ(h.ui.pointer.y, c.y) << c.name;
  }
}

TEST(KeyboardPointerTest, EnterOverAButtonPressesAndReleasesIt) {
  HeadlessUi h(true);
  UiObject& window = h.Window("Buttons", 250, 200, 200, 100);
  UiObject& button = CreateObject(h.build, ObjectKind::Button);
  button.title = "Go";
  button.x = 50;
  button.y = 10;  // screen 305..325 x 232..244 holds the centre (319, 239)
  int actions = 0;
  button.ActionCallback = [&](UiObject&) { ++actions; };
  ASSERT_TRUE(h.Script("key Enter\n"));
  h.Run(window);
  EXPECT_EQ(actions, 1);
}

TEST(KeyboardPointerTest, CapsLockDragMovesAWindowByItsTitleBar) {
  HeadlessUi h(true);
  // The title bar of this window lies under the screen centre.
  UiObject& window = h.Window("Drag me", 250, 230, 200, 120);
  ASSERT_TRUE(h.Script("modifier caps on\nkey Enter\nkey Right\nkey Right\nkey Down\nkey Enter\n"));
  h.Run(window);
  EXPECT_EQ(window.x, 266);
  EXPECT_EQ(window.y, 238);
  EXPECT_EQ(window.width, 200);
  EXPECT_EQ(window.height, 120);
}

}  // namespace
}  // namespace zolk::test
