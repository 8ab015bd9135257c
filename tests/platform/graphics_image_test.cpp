// Captured screen rectangles: a capture put back gives the same pixels, also at the screen
// edges and through a viewport; the size counts every pixel.
#include <gtest/gtest.h>

#include "platform/framebuffer_probe.h"

namespace zolk {
namespace {

// Every pixel a different colour from its neighbours, so any shift shows.
void Scribble(Graphics& g) {
  for (int y = 0; y <= g.MaxY(); ++y)
    for (int x = 0; x <= g.MaxX(); ++x) g.PutPixel(x, y, (x * 3 + y * 5 + x * y) % 16);
}

TEST(GraphicsImage, GetAndPutRoundTripExactly) {
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{10, 20, 109, 69}, {109, 69, 10, 20}, {0, 0, 0, 0}, {630, 470, 639, 479}, {0, 0, 639, 479}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    Graphics g;
    test::StartVga(g);
    Scribble(g);
    const std::vector<std::uint8_t> before = g.Pixels();
    const Image img = g.GetImage(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(img.width, std::abs(c.x2 - c.x1) + 1);
    EXPECT_EQ(img.height, std::abs(c.y2 - c.y1) + 1);
    EXPECT_GE(g.ImageSize(c.x1, c.y1, c.x2, c.y2), std::size_t(img.width) * img.height);
    g.SetFillStyle(SolidFill, 0);
    g.Bar(std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2), std::max(c.y1, c.y2));
    g.PutImage(std::min(c.x1, c.x2), std::min(c.y1, c.y2), img, WriteMode::Copy);
    EXPECT_EQ(g.Pixels(), before);
  }
}

// A window dragged partly off the screen saves and restores what is visible; the rest of
// the capture reads as colour 0 and putting it back touches nothing off the screen.
TEST(GraphicsImage, CapturesAndPutsAreCutAtTheScreenEdge) {
  Graphics g;
  test::StartVga(g);
  Scribble(g);
  const std::vector<std::uint8_t> before = g.Pixels();
  const Image img = g.GetImage(600, 450, 679, 519);
  EXPECT_EQ(img.width, 80);
  EXPECT_EQ(img.pixels[std::size_t(69) * 80 + 79], 0);
  EXPECT_EQ(img.pixels[0], test::Pixel(g, 600, 450));
  g.PutImage(600, 450, img, WriteMode::Copy);
  EXPECT_EQ(g.Pixels(), before);
  g.PutImage(-40, -30, img, WriteMode::Copy);  // mostly off the top-left corner
  EXPECT_EQ(test::Pixel(g, 0, 0), img.pixels[std::size_t(30) * 80 + 40]);
}

// Each pixel of a capture against the screen read one pixel at a time, for rectangles
// over every edge and larger than the screen; and an XOR put of it onto the screen
// clears exactly the pixels both hold.
TEST(GraphicsImage, CapturesReadPixelForPixelAndXorPutsCancel) {
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{-13, -7, 20, 9}, {625, 470, 650, 490}, {-5, 100, 700, 102}, {-1, -1, 640, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    Graphics g;
    test::StartVga(g);
    Scribble(g);
    const Image img = g.GetImage(c.x1, c.y1, c.x2, c.y2);
    for (int y = c.y1; y <= c.y2; ++y)
      for (int x = c.x1; x <= c.x2; ++x)
        ASSERT_EQ(img.pixels[std::size_t(y - c.y1) * img.width + (x - c.x1)], g.GetPixel(x, y)) << x << "," << y;
    g.PutImage(c.x1, c.y1, img, WriteMode::Xor);
    for (int y = std::max(c.y1, 0); y <= std::min(c.y2, g.MaxY()); ++y)
      for (int x = std::max(c.x1, 0); x <= std::min(c.x2, g.MaxX()); ++x) ASSERT_EQ(g.GetPixel(x, y), 0) << x << "," << y;
  }
}

TEST(GraphicsImage, CoordinatesAreViewPortRelativeAndPutsClip) {
  Graphics g;
  test::StartVga(g);
  Scribble(g);
  g.SetViewPort(100, 100, 149, 129, true);
  const Image img = g.GetImage(0, 0, 9, 9);
  EXPECT_EQ(img.pixels[0], test::Pixel(g, 100, 100));
  EXPECT_EQ(g.GetPixel(0, 0), test::Pixel(g, 100, 100));
  Image big;
  big.width = 100;
  big.height = 100;
  big.pixels.assign(100 * 100, 0);
  const std::vector<std::uint8_t> before = g.Pixels();
  g.PutImage(-20, -20, big, WriteMode::Copy);
  int changedOutside = 0, zeroInside = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= 100 && x <= 149 && y >= 100 && y <= 129;
      if (inside && test::Pixel(g, x, y) == 0) ++zeroInside;
      if (!inside && test::Pixel(g, x, y) != before[std::size_t(y) * 640 + x]) ++changedOutside;
    }
  EXPECT_EQ(changedOutside, 0);
  EXPECT_EQ(zeroInside, 50 * 30);
}

TEST(GraphicsImage, SizeGrowsWithTheRectangleAndIgnoresCornerOrder) {
  Graphics g;
  test::StartVga(g);
  EXPECT_EQ(g.ImageSize(0, 0, 9, 9), g.ImageSize(9, 9, 0, 0));
  EXPECT_LT(g.ImageSize(0, 0, 9, 9), g.ImageSize(0, 0, 10, 9));
  EXPECT_EQ(g.ImageSize(0, 0, 19, 9) - g.ImageSize(0, 0, 9, 9), 100u) << "a byte a pixel";
}

}  // namespace
}  // namespace zolk
