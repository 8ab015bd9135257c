// Graphics start-up: the colour scheme of each display class, the start failure, the
// desktop, and the raised and pressed boxes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "ui/colour_scheme.h"
#include "ui/face_box.h"
#include "ui_fixture.h"

namespace zolk::test {
namespace {

// The numbers in expected must stand in the same order as those the test gathers from the scheme,
// since the two vectors are compared element by element.
struct SchemeCase {
  int maxColour;
  // face, active face, highlight, shadow, white, black, cursor overwrite, editor text,
  // cursor insert, desktop, desktop pattern; copied from the scheme table by hand.
  std::vector<int> expected;
  bool twoColour;
};

TEST(ColourSchemeTest, EachDisplayClassGetsItsColumn) {
  // Largest colours 15 and 255 share one column, while 3 and 1 each have their own. Only the last
  // row sets the two-colour flag.
  const SchemeCase cases[] = {
      {15, {7, 2, 15, 0, 15, 0, 12, 1, 14, 3, 8}, false},
      {255, {7, 2, 15, 0, 15, 0, 12, 1, 14, 3, 8}, false},
      {3, {1, 2, 3, 0, 3, 0, 3, 0, 2, 1, 8}, false},
      {1, {0, 1, 1, 0, 1, 0, 1, 0, 1, 1, 8}, true},
  };
  // A fresh scheme for each case keeps values from the previous column from hiding an entry that
  // was not set.
  for (const SchemeCase& c : cases) {
    ColourScheme s;
    AdaptColourScheme(s, c.maxColour);
    const std::vector<int> got = {s.face, s.activeFace, s.highlight, s.shadow, s.white, s.black,
                                  s.editorCursorOverwrite, s.editorText, s.editorCursorInsert,
                                  s.desktop, s.desktopPattern};
    EXPECT_EQ(got, c.expected) << "largest colour " << c.maxColour;
    EXPECT_EQ(s.twoColour, c.twoColour) << "largest colour " << c.maxColour;
  }
}

TEST(StartGraphicsTest, AModeThatCannotBeShownWritesTheLibraryMessageAndFails) {
  struct Case {
    int driver, mode;
  };
  const Case cases[] = {{77, 0}, {9, 7}, {5, 0}, {-3, 0}};
  for (const Case& c : cases) {
    Graphics graphics;
    Input input(graphics, nullptr);
    MemoryBudget memory;
    Ui ui(graphics, input, memory);
    // Capturing starts just before the call and ends just after it, so the text holds what
    // StartGraphics wrote and nothing from the probe below.
    testing::internal::CaptureStdout();
    const bool started = StartGraphics(ui, c.driver, c.mode);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(started) << c.driver << "/" << c.mode;
    // A second Graphics object is started with the same pair to learn the error code, so the
    // expected message comes from the library and is not written out here.
    Graphics probe;
    const int code = probe.Start(c.driver, c.mode);
    // If the probe started, there would be no failure message to compare with, so the test stops
    // here.
    ASSERT_NE(code, GraphicsOk);
    EXPECT_EQ(out, Graphics::ErrorMessage(code) + "\n") << c.driver << "/" << c.mode;
  }
}

TEST(StartGraphicsTest, StartsWithoutTheFileDirectoryVariable) {
  // The variable has to be gone before the fixture is built, because graphics has already been
  // started when its constructor returns.
  unsetenv("TPBGI");
  HeadlessUi h;
  EXPECT_TRUE(h.started);
}

TEST(StartGraphicsTest, PaintsTheCrossHatchDesktopAndResetsTheEditor) {
  HeadlessUi h;
  ASSERT_TRUE(h.started);
  EXPECT_FALSE(h.ui.insertMode);
  EXPECT_EQ(h.ui.topWindow, nullptr);
  // The same desktop drawn straight with the library.
  Graphics expected;
  ASSERT_EQ(expected.Start(0, 0), GraphicsOk);
  // Colour 3 is the desktop entry in the 15 and 255 rows of the scheme test above.
  expected.SetFillStyle(CrossHatchFill, 3);
  expected.Bar(0, 0, expected.MaxX(), expected.MaxY());
  EXPECT_EQ(DifferingPixels(h.Screen(), expected.Pixels()), 0);
  // The pattern really uses both colours.
  int desktop = 0;
  // Counting colour 3 rules out a solid or an empty screen, which the comparison alone would
  // accept if both pictures were wrong in the same way.
  for (std::uint8_t p : h.Screen()) desktop += p == 3;
  EXPECT_GT(desktop, 0);
  EXPECT_LT(desktop, h.graphics.Width() * h.graphics.Height());
}

TEST(StartGraphicsTest, FourColourDisplayHasActiveTitleBarsAndColourOneFaces) {
  HeadlessUi h(false, 1, 0);
  ASSERT_TRUE(h.started);
  // The pixel values below hold only for the column of largest colour 3, where the active face is
  // 2 and the face is 1.
  ASSERT_EQ(h.graphics.MaxColour(), 3);
  // With an empty title no letter can lie on the pixel probed in the title bar.
  UiObject& w = h.Window("", 20, 20, 120, 80);
  EXPECT_TRUE(OpenWindow(h.ui, w));
  // The pointer is hidden before pixels are read, so that its image cannot be taken for part of
  // the window.
  h.ui.pointer.Hide();
  EXPECT_EQ(Pixel(h.graphics, 20 + 30, 20 + 10), 2);  // inside the title bar
  EXPECT_EQ(Pixel(h.graphics, 20 + 30, 20 + 50), 1);  // the face of the client area
}

TEST(StartGraphicsTest, TwoColourDisplayFillsFacesWithTheHalfTone) {
  HeadlessUi h(false, 1, 4);
  ASSERT_TRUE(h.started);
  ASSERT_EQ(h.graphics.MaxColour(), 1);
  UiObject& w = h.Window("", 20, 20, 120, 80);
  EXPECT_TRUE(OpenWindow(h.ui, w));
  h.ui.pointer.Hide();
  // The title bar is the active face, colour 1, as a checkerboard: neighbours differ,
  // diagonal neighbours agree.
  const int x = 60, y = 30;
  // A solid fill fails both of the next checks, and stripes fail one of them: vertical stripes
  // agree downwards, horizontal ones agree sideways.
  EXPECT_NE(Pixel(h.graphics, x, y), Pixel(h.graphics, x + 1, y));
  EXPECT_NE(Pixel(h.graphics, x, y), Pixel(h.graphics, x, y + 1));
  EXPECT_EQ(Pixel(h.graphics, x, y), Pixel(h.graphics, x + 1, y + 1));
  // With only two colours, a sum of 1 means that one of the neighbours is 0 and the other 1.
  EXPECT_EQ(Pixel(h.graphics, x, y) + Pixel(h.graphics, x + 1, y), 1);
}

// The last three members are colours: the left and top edges, the right and bottom edges, and the
// area between them.
struct BoxCase {
  Pressed pressed;
  BoxFill fill;
  int topLeft, bottomRight, inside;
};

TEST(BoxTest, EdgesAndFaceFollowTheLight) {
  // Pressing swaps highlight 15 and shadow 0 and changes the face from 7 to the active face 2.
  // With EdgesOnly the inside keeps the background colour 5.
  const BoxCase cases[] = {
      {Pressed::No, BoxFill::Face, 15, 0, 7},
      {Pressed::Yes, BoxFill::Face, 0, 15, 2},
      {Pressed::No, BoxFill::EdgesOnly, 15, 0, 5},
      {Pressed::Yes, BoxFill::EdgesOnly, 0, 15, 5},
  };
  for (const BoxCase& c : cases) {
    HeadlessUi h;
    Graphics& g = h.graphics;
    // Background colour 5 occurs in no edge or face, so a pixel that Box left alone can be told
    // from one it painted.
    g.SetFillStyle(SolidFill, 5);
    g.Bar(0, 0, 100, 100);
    // The edges lie at x 10 and 10 + 20 = 30 and at y 10 and 10 + 10 = 20, so the box covers 21 x
    // 11 pixels.
    Box(h.ui, 10, 10, 20, 10, c.pressed, c.fill);
    const std::string name = std::string(c.pressed == Pressed::Yes ? "pressed" : "raised") +
                             (c.fill == BoxFill::Face ? " filled" : " empty");
    EXPECT_EQ(Pixel(h.graphics, 10, 15), c.topLeft) << name << " left edge";
    EXPECT_EQ(Pixel(h.graphics, 20, 10), c.topLeft) << name << " top edge";
    EXPECT_EQ(Pixel(h.graphics, 30, 15), c.bottomRight) << name << " right edge";
    EXPECT_EQ(Pixel(h.graphics, 20, 20), c.bottomRight) << name << " bottom edge";
    // The two corners shared by both colours belong to the bottom-right lines.
    EXPECT_EQ(Pixel(h.graphics, 30, 10), c.bottomRight) << name;
    EXPECT_EQ(Pixel(h.graphics, 10, 20), c.bottomRight) << name;
    // These are the innermost corners next to the edges. An edge two pixels thick would show up
    // here.
    EXPECT_EQ(Pixel(h.graphics, 11, 11), c.inside) << name << " inside";
    EXPECT_EQ(Pixel(h.graphics, 29, 19), c.inside) << name << " inside";
    EXPECT_EQ(Pixel(h.graphics, 31, 15), 5) << name << " outside";
  }
}

}  // namespace
}  // namespace zolk::test
