// The pointer: start state, the arrow and the pixels under it, clamping, and the mouse
// mode's Shift and Caps Lock middle button.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace zolk::test {
namespace {

TEST(PointerTest, StartsAtTheScreenCentreWithTheMouseThere) {
  HeadlessUi h;
  const Pointer& p = h.ui.pointer;
  // Half of the largest coordinates, 639 and 479, rounded down.
  EXPECT_EQ(p.x, 319);
  EXPECT_EQ(p.y, 239);
  EXPECT_EQ(p.buttons, 0);
  EXPECT_FALSE(p.shown);
  EXPECT_FALSE(p.noMouse);
  EXPECT_EQ(p.step, 8);
  EXPECT_EQ(h.input.ReadMouse().x, 319);
  EXPECT_EQ(h.input.ReadMouse().y, 239);

  HeadlessUi keyboard(true);
  EXPECT_TRUE(keyboard.ui.pointer.noMouse);
}

TEST(PointerTest, ArrowIsDrawnOverSavedPixelsAndKeepsTheCallersState) {
  HeadlessUi h;
  Graphics& g = h.graphics;
  // Colour 5 differs from the arrow's 15 and 0, so a pixel the arrow leaves alone can be told from
  // one it paints.
  g.SetFillStyle(SolidFill, 5);
  g.Bar(0, 0, g.MaxX(), g.MaxY());
  const std::vector<std::uint8_t> before = g.Pixels();

  h.ui.pointer.Move(50, 60);
  // The arrow at (50, 60) lies wholly outside this clipping viewport. Drawn through it, the arrow
  // would be shifted or cut away, so Show has to work in screen coordinates and then put the
  // caller's viewport back.
  g.SetViewPort(100, 100, 200, 200, true);
  g.SetColour(9);
  g.SetFillStyle(SolidFill, 4);
  h.ui.pointer.Show();
  EXPECT_TRUE(h.ui.pointer.shown);
  EXPECT_EQ(Pixel(h.graphics, 50, 60), 15);      // the hot spot is on the outline
  EXPECT_EQ(Pixel(h.graphics, 59, 60), 15);      // (9, 0)
  EXPECT_EQ(Pixel(h.graphics, 50, 69), 15);      // (0, 9)
  EXPECT_EQ(Pixel(h.graphics, 52, 62), 0);       // inside
  EXPECT_EQ(Pixel(h.graphics, 58, 68), 5);       // beyond the slanted edge
  EXPECT_EQ(Pixel(h.graphics, 60, 60), 5);       // right of the arrow
  const ViewPort v = g.GetViewPort();
  EXPECT_EQ(v.x1, 100);
  EXPECT_EQ(v.y2, 200);
  EXPECT_EQ(g.GetColour(), 9);
  EXPECT_EQ(g.GetFillColour(), 4);

  h.ui.pointer.Show();  // a second show changes nothing
  // If the second Show had saved the pixels again, it would have saved the arrow itself, and this
  // Hide would leave the arrow on the screen.
  h.ui.pointer.Hide();
  EXPECT_FALSE(h.ui.pointer.shown);
  EXPECT_EQ(DifferingPixels(g.Pixels(), before), 0);
  EXPECT_EQ(g.GetColour(), 9);
}

TEST(PointerTest, NearTheCornerTheArrowIsCutAndRestored) {
  HeadlessUi h;
  Graphics& g = h.graphics;
  const std::vector<std::uint8_t> before = g.Pixels();
  // Only four columns, 636 to 639, and three rows, 477 to 479, remain for the arrow. Saving and
  // restoring must keep to that part.
  h.ui.pointer.Move(g.MaxX() - 3, g.MaxY() - 2);
  h.ui.pointer.Show();
  EXPECT_EQ(Pixel(h.graphics, g.MaxX() - 3, g.MaxY() - 2), 15);
  EXPECT_EQ(Pixel(h.graphics, g.MaxX(), g.MaxY() - 2), 15);  // the top outline runs to the edge
  h.ui.pointer.Hide();
  EXPECT_EQ(DifferingPixels(g.Pixels(), before), 0);
}

TEST(PointerTest, MovesStopAtTheScreenEdge) {
  struct Case {
    int x, y, expectedX, expectedY;
  };
  const Case cases[] = {
      {-5, 10, 0, 10}, {700, 500, 639, 479}, {639, 0, 639, 0}, {10, -1, 10, 0}, {100, 480, 100, 479},
  };
  HeadlessUi h;
  for (const Case& c : cases) {
    h.ui.pointer.Move(c.x, c.y);
    EXPECT_EQ(h.ui.pointer.x, c.expectedX) << c.x << "," << c.y;
    EXPECT_EQ(h.ui.pointer.y, c.expectedY) << c.x << "," << c.y;
    // The mouse has to be set to the clamped place as well. Left at (700, 500), it would disagree
    // with the pointer at the next poll.
    EXPECT_EQ(h.input.ReadMouse().x, c.expectedX) << "the mouse follows";
    EXPECT_EQ(h.input.ReadMouse().y, c.expectedY) << "the mouse follows";
  }
}

TEST(PointerTest, MouseButtonsWithShiftOrCapsLockBecomeTheMiddleButton) {
  struct Case {
    int mouseButtons;
    bool shift, caps;
    int expected;
  };
  // Shift or Caps Lock replaces either single button with the middle one, but does not make a
  // press out of no button. Without them, left and right together stay the plain sum of their
  // bits, 3.
  const Case cases[] = {
      {LeftButton, false, false, LeftButton},
      {RightButton, false, false, RightButton},
      {LeftButton | RightButton, false, false, 3},
      {LeftButton, true, false, MiddleButton},
      {LeftButton, false, true, MiddleButton},
      {RightButton, true, false, MiddleButton},
      {0, true, true, 0},
  };
  HeadlessUi h;
  for (const Case& c : cases) {
    ShiftState shift;
    shift.shift = c.shift;
    shift.caps = c.caps;
    h.input.SetShift(shift);
    // The input holds the raw buttons; it is Poll that combines them with the shift state, and it
    // must leave the position as it is.
    h.input.SetMouseState({200, 100, c.mouseButtons});
    h.ui.pointer.Poll();
    EXPECT_EQ(h.ui.pointer.buttons, c.expected)
        << "buttons " << c.mouseButtons << " shift " << c.shift << " caps " << c.caps;
    EXPECT_EQ(h.ui.pointer.x, 200);
    EXPECT_EQ(h.ui.pointer.y, 100);
  }
}

TEST(PointerTest, KeyAvailableInKeyboardModeAnswersOnlyForKeysLeftForTheProgram) {
  HeadlessUi h(true);
  Pointer& p = h.ui.pointer;
  // The pointer must be visible here, since a hidden one leaves the answer to the keyboard, as the
  // end of this test shows.
  p.Show();
  h.input.PushKey({'a', 30});
  EXPECT_FALSE(p.KeyAvailable()) << "not yet looked at by a poll";
  // The poll finds that 'a' is not a key for the pointer, leaves it in the queue and sets
  // passThrough. KeyAvailable then answers from that flag and uses it up, so a caller told true
  // should read the key before the next poll.
  p.Poll();
  EXPECT_TRUE(p.passThrough);
  EXPECT_TRUE(p.KeyAvailable());
  EXPECT_FALSE(p.passThrough) << "asking clears the flag";
  EXPECT_EQ(h.input.ReadKey(), 'a');

  // A key left but never asked for is thrown away at the next poll.
  h.input.PushKey({'b', 48});
  p.Poll();
  // The first poll left 'b' for the program. Nobody asked for it, so this second one removes it,
  // and an unread key cannot block the keys behind it.
  p.Poll();
  KeyStroke key;
  EXPECT_FALSE(h.input.PeekKey(key));

  // Hidden, or with Scroll Lock on, the keyboard's own test answers.
  p.Hide();
  h.input.PushKey({'c', 46});
  // No poll has looked at 'c', yet the answer is true, unlike for 'a' above while the pointer was
  // shown.
  EXPECT_TRUE(p.KeyAvailable());
  EXPECT_EQ(h.input.ReadKey(), 'c');
}

}  // namespace
}  // namespace zolk::test
