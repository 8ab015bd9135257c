// Dragging a window's frame with the mouse through the real event loop: which edges
// follow the pointer, moving with the picture carried along, minimum sizes, and the
// memory rules of moves and resizes.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "ui_fixture.h"

namespace zolk::test {
namespace {

struct DragCase {
  const char* name;
  int pressX, pressY;  // relative to the window's top-left corner
  int dx, dy;
  bool resizable;
  int x, y, w, h;  // expected frame afterwards
};

std::string DragScript(int x, int y, int dx, int dy) {
  std::ostringstream s;
  s << "move " << x << " " << y << "\npress left\n";
  // Two steps, so the outline is drawn, erased and drawn again on the way.
  s << "move " << x + dx / 2 << " " << y + dy / 2 << "\n";
  s << "move " << x + dx << " " << y + dy << "\nrelease left\n";
  return s.str();
}

TEST(DragTest, EdgesWithinReachOfThePressFollowThePointer) {
  // The window starts at (100, 80), 200 x 150: right edge 300, bottom edge 230.
  const DragCase cases[] = {
      {"title bar moves", 60, 10, 30, 20, true, 130, 100, 200, 150},
      {"left edge only", 3, 20, -15, 7, true, 85, 80, 215, 150},
      {"top-left corner", 3, 3, 10, 7, true, 110, 87, 190, 143},
      {"bottom-right corner", 198, 148, 20, 10, true, 100, 80, 220, 160},
      {"right edge only", 197, 70, 25, -9, true, 100, 80, 225, 150},
      {"bottom edge near the left corner", 8, 147, 5, 12, true, 105, 80, 195, 162},
      {"top edge", 100, 2, 40, -30, true, 100, 50, 200, 180},
      {"not resizable: the edge moves the window", 3, 20, -15, 7, false, 85, 87, 200, 150},
      {"shrinking stops at the minimum size", 198, 148, -180, -120, true, 100, 80, 99, 99},
      {"a move beyond the screen is clamped", 60, 10, 400, 0, true, 439, 80, 200, 150},
      {"release where the press was", 60, 10, 0, 0, true, 100, 80, 200, 150},
  };
  for (const DragCase& c : cases) {
    HeadlessUi h;
    UiObject& w = h.Window("Drag", 100, 80, 200, 150);
    w.frame.resizable = c.resizable;
    ASSERT_TRUE(h.Script(DragScript(100 + c.pressX, 80 + c.pressY, c.dx, c.dy))) << c.name;
    h.Run(w);
    EXPECT_EQ(std::vector<int>({w.x, w.y, w.width, w.height}), std::vector<int>({c.x, c.y, c.w, c.h}))
        << c.name;

    // The screen is the window drawn afresh at its new place: the drag leaves no
    // outline and no trace at the old place.
    HeadlessUi fresh;
    UiObject& again = fresh.Window("Drag", c.x, c.y, c.w, c.h);
    again.frame.resizable = c.resizable;
    EXPECT_TRUE(OpenWindow(fresh.ui, again));
    EXPECT_EQ(DifferingPixels(h.Screen(), fresh.Screen()), 0) << c.name;
    EXPECT_EQ(h.graphics.GetWriteMode(), WriteMode::Copy) << c.name;
    const ViewPort& v = w.frame.clientViewport;
    EXPECT_EQ(std::vector<int>({v.x1, v.y1, v.x2, v.y2}),
              std::vector<int>({c.x + 5, c.y + 22, c.x + c.w - 5, c.y + c.h - 5}))
        << c.name;
  }
}

TEST(DragTest, MovingOverAnotherWindowCarriesThePictureAndTheBackground) {
  HeadlessUi h;
  UiObject& lower = h.Window("Lower", 20, 20, 300, 200);
  UiObject& upper = h.Window("Upper", 360, 260, 200, 150);
  EXPECT_TRUE(OpenWindow(h.ui, lower));
  EXPECT_TRUE(OpenWindow(h.ui, upper));
  ASSERT_EQ(upper.frame.savedImage, nullptr);
  // Onto the lower window, then away from it again.
  ASSERT_TRUE(h.Script(DragScript(460, 265, -200, -150) + DragScript(260, 115, 0, 300)));
  h.Run(upper);
  EXPECT_EQ(upper.x, 160);
  EXPECT_EQ(upper.y, 479 - 150);  // clamped at the bottom
  EXPECT_EQ(upper.frame.savedImage, nullptr) << "over bare desktop again";
  EXPECT_EQ(h.memory.Used(), 0u);

  HeadlessUi fresh;
  EXPECT_TRUE(OpenWindow(fresh.ui, fresh.Window("Lower", 20, 20, 300, 200)));
  EXPECT_TRUE(OpenWindow(fresh.ui, fresh.Window("Upper", upper.x, upper.y, 200, 150)));
  EXPECT_EQ(DifferingPixels(h.Screen(), fresh.Screen()), 0);
}

TEST(DragTest, MoveAndResizeRefusedForLackOfMemoryBeepAndChangeNothing) {
  struct Case {
    const char* name;
    int x, y, w, h;  // the dragged window; the lower one is at (20, 20), 300 x 200
    int pressX, pressY, dx, dy;
  };
  const Case cases[] = {
      {"move onto a window", 360, 260, 200, 150, 460, 265, -200, -150},
      {"move while over a window", 200, 120, 200, 150, 260, 125, 10, 10},
      {"resize onto a window", 360, 260, 200, 150, 361, 261, -200, -100},
      // Smaller than before, but the window had no background to give up.
      {"shrink onto a window", 100, 230, 400, 100, 499, 231, -250, -20},
  };
  for (const Case& c : cases) {
    HeadlessUi h;
    UiObject& lower = h.Window("Lower", 20, 20, 300, 200);
    UiObject& upper = h.Window("Upper", c.x, c.y, c.w, c.h);
    EXPECT_TRUE(OpenWindow(h.ui, lower));
    EXPECT_TRUE(OpenWindow(h.ui, upper));
    const std::vector<std::uint8_t> before = h.Screen();
    h.memory.SetLimit(h.memory.Used() + 2000 + 100);
    ASSERT_TRUE(h.Script(DragScript(c.pressX, c.pressY, c.dx, c.dy))) << c.name;
    h.Run(upper);
    EXPECT_EQ(h.input.BeepCount(), 1) << c.name;
    EXPECT_EQ(std::vector<int>({upper.x, upper.y, upper.width, upper.height}),
              std::vector<int>({c.x, c.y, c.w, c.h}))
        << c.name;
    EXPECT_EQ(DifferingPixels(h.Screen(), before), 0) << c.name;
  }
}

TEST(DragTest, ResizeWithinTheOldBackgroundNeedsNoFreeMemory) {
  HeadlessUi h;
  UiObject& lower = h.Window("Lower", 20, 20, 300, 200);
  UiObject& upper = h.Window("Upper", 200, 120, 200, 150);
  EXPECT_TRUE(OpenWindow(h.ui, lower));
  EXPECT_TRUE(OpenWindow(h.ui, upper));
  ASSERT_NE(upper.frame.savedImage, nullptr);
  h.memory.SetLimit(h.memory.Used());
  ASSERT_TRUE(h.Script(DragScript(398, 268, -40, -30)));
  h.Run(upper);
  EXPECT_EQ(h.input.BeepCount(), 0);
  EXPECT_EQ(upper.width, 160);
  EXPECT_EQ(upper.height, 120);
  HeadlessUi fresh;
  EXPECT_TRUE(OpenWindow(fresh.ui, fresh.Window("Lower", 20, 20, 300, 200)));
  EXPECT_TRUE(OpenWindow(fresh.ui, fresh.Window("Upper", 200, 120, 160, 120)));
  EXPECT_EQ(DifferingPixels(h.Screen(), fresh.Screen()), 0);
}

// The release that ends a middle press on the frame is waited for, closable window or
// not, so it never reaches the window as an event of its own.
TEST(DragTest, ShiftWithTheLeftButtonClosesAClosableWindowOnItsFrame) {
  for (bool closable : {true, false}) {
    HeadlessUi h;
    UiObject& lower = h.Window("Lower", 20, 20, 300, 200);
    UiObject& upper = h.Window("Upper", 360, 260, 200, 150);
    upper.frame.closable = closable;
    std::vector<int> events;
    upper.EventCallback = [&](UiObject&) { events.push_back(h.ui.event.eventCode); };
    EXPECT_TRUE(OpenWindow(h.ui, lower));
    ASSERT_TRUE(h.Script("modifier shift on\nmove 460 265\npress left\nmove 470 270\nrelease left\n"));
    h.Run(upper);
    EXPECT_EQ(upper.frame.isOpen, !closable) << "closable " << closable;
    EXPECT_EQ(upper.x, 360) << "no drag";
    EXPECT_EQ(events, std::vector<int>({256})) << "closable " << closable << ": only the first move";
  }
}

}  // namespace
}  // namespace zolk::test
