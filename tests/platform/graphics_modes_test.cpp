// The mode table: what each driver and mode starts, the refusals with their codes, the
// colour depth of the small modes and their display colours.
#include <gtest/gtest.h>

#include "platform/framebuffer_probe.h"

namespace zolk {
namespace {

TEST(GraphicsModes, StartsTheModesOfTheTable) {
  struct Case {
    int driver, mode;
    int reportedDriver, reportedMode, width, height, maxColour;
  } cases[] = {
      {0, 0, 9, 2, 640, 480, 15}, {9, 0, 9, 0, 640, 200, 15}, {9, 1, 9, 1, 640, 350, 15},
      {9, 2, 9, 2, 640, 480, 15}, {3, 0, 3, 0, 640, 200, 15}, {3, 1, 3, 1, 640, 350, 15},
      {1, 0, 1, 0, 320, 200, 3},  {1, 3, 1, 3, 320, 200, 3},  {1, 4, 1, 4, 640, 200, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "driver " << c.driver << " mode " << c.mode);
    Graphics g;
    EXPECT_FALSE(g.Started());
    EXPECT_EQ(g.Start(c.driver, c.mode), GraphicsOk);
    EXPECT_TRUE(g.Started());
    EXPECT_EQ(g.Result(), GraphicsOk);
    EXPECT_EQ(g.Driver(), c.reportedDriver);
    EXPECT_EQ(g.Mode(), c.reportedMode);
    EXPECT_EQ(g.MaxX(), c.width - 1);
    EXPECT_EQ(g.MaxY(), c.height - 1);
    EXPECT_EQ(g.MaxColour(), c.maxColour);
    EXPECT_EQ(g.Pixels().size(), std::size_t(c.width) * c.height);
    // A 4:3 screen: a pixel's width over its height is (4 / width) / (3 / height).
    int xa = 0, ya = 0;
    g.AspectRatio(xa, ya);
    EXPECT_NEAR(double(xa) / ya, (4.0 / c.width) / (3.0 / c.height), 1e-3);
  }
}

TEST(GraphicsModes, RefusesUnknownDriversAndModes) {
  struct Case {
    int driver, mode;
    int result;
  } cases[] = {{42, 0, GraphicsInvalidDriver}, {-3, 0, GraphicsInvalidDriver}, {9, 3, GraphicsInvalidMode},
               {9, -1, GraphicsInvalidMode},   {3, 2, GraphicsInvalidMode},   {1, 5, GraphicsInvalidMode},
               {7, 0, GraphicsNotDetected}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "driver " << c.driver << " mode " << c.mode);
    Graphics g;
    const int r = g.Start(c.driver, c.mode);
    EXPECT_LT(r, 0);
    EXPECT_EQ(r, c.result);
    EXPECT_FALSE(g.Started());
    EXPECT_EQ(g.Result(), r);
    EXPECT_EQ(g.Result(), GraphicsOk) << "reading the result resets it";
    const std::string message = Graphics::ErrorMessage(r);
    EXPECT_FALSE(message.empty());
    EXPECT_NE(message, Graphics::ErrorMessage(GraphicsOk));
  }
  EXPECT_NE(Graphics::ErrorMessage(GraphicsInvalidDriver), Graphics::ErrorMessage(GraphicsInvalidMode));
}

TEST(GraphicsModes, NothingIsDrawnBeforeStartOrAfterClose) {
  Graphics g;
  g.SetFillStyle(SolidFill, 3);
  g.Bar(0, 0, 10, 10);  // no mode yet: a no-op, not a crash
  g.OutTextXY(0, 0, "x");
  EXPECT_EQ(g.GetPixel(0, 0), 0);
  test::StartVga(g);
  g.SetFillStyle(SolidFill, 3);
  g.Bar(0, 0, 10, 10);
  g.Close();
  EXPECT_FALSE(g.Started());
  g.SetFillStyle(SolidFill, 5);
  g.Bar(0, 0, 20, 20);
  EXPECT_EQ(g.GetPixel(5, 5), 3) << "the last picture stays for a screenshot";
  EXPECT_EQ(g.GetPixel(15, 15), 0);
}

// A four-colour mode keeps two bits of a colour number, a two-colour mode one: 15 is the
// brightest colour in each, so the pointer's fixed colours still show.
TEST(GraphicsModes, SmallModesKeepTheColourBitsTheyHave) {
  struct Case {
    int mode, colour, stored;
  } cases[] = {{0, 15, 3}, {0, 2, 2}, {0, 5, 1}, {4, 15, 1}, {4, 2, 0}, {4, 7, 1}};
  for (const Case& c : cases) {
    Graphics g;
    ASSERT_EQ(g.Start(1, c.mode), GraphicsOk);
    g.PutPixel(3, 3, c.colour);
    EXPECT_EQ(g.GetPixel(3, 3), c.stored) << "mode " << c.mode << " colour " << c.colour;
  }
}

TEST(GraphicsModes, DisplayColoursOfEachMode) {
  Graphics vga, four, two;
  test::StartVga(vga);
  four.Start(1, 0);
  two.Start(1, 4);
  EXPECT_EQ(Graphics::PaletteRgb(0), 0x000000u);
  EXPECT_EQ(Graphics::PaletteRgb(1), 0x0000AAu);
  EXPECT_EQ(Graphics::PaletteRgb(6), 0xAA5500u);  // brown, not dark yellow
  EXPECT_EQ(Graphics::PaletteRgb(7), 0xAAAAAAu);
  EXPECT_EQ(Graphics::PaletteRgb(8), 0x555555u);
  EXPECT_EQ(Graphics::PaletteRgb(15), 0xFFFFFFu);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(vga.DisplayRgb(c), Graphics::PaletteRgb(c));
  // Four colours: black, cyan, magenta, white, all different.
  EXPECT_EQ(four.DisplayRgb(0), 0x000000u);
  EXPECT_EQ(four.DisplayRgb(3), 0xFFFFFFu);
  EXPECT_NE(four.DisplayRgb(1), four.DisplayRgb(2));
  EXPECT_NE(four.DisplayRgb(1), 0u);
  EXPECT_NE(four.DisplayRgb(2), 0xFFFFFFu);
  EXPECT_EQ(two.DisplayRgb(0), 0x000000u);
  EXPECT_EQ(two.DisplayRgb(1), 0xFFFFFFu);
}

}  // namespace
}  // namespace zolk
