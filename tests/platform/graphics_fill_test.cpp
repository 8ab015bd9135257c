// Fill styles and filled polygons: which pixels take the fill colour, which the
// background, and that patterns line up across separate fills.
#include <gtest/gtest.h>

#include "platform/framebuffer_probe.h"

namespace zolk {
namespace {

using test::Pixel;

// The pixel a pattern gives at absolute (x, y): bit 7 of row y mod 8 is column 0 mod 8.
int Expected(const FillPattern& pattern, int x, int y, int colour) {
  return (pattern[std::size_t(y % 8)] & (0x80 >> (x % 8))) ? colour : 0;
}

TEST(GraphicsFill, StylesPaintTheirPatternAnchoredToTheScreen) {
  const FillPattern topLeftDot = {0x80, 0, 0, 0, 0, 0, 0, 0};
  const FillPattern halfTone = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  const FillPattern all = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const FillPattern none = {};
  // Crossed diagonals: x = y and x = 7 - y within each 8 x 8 cell.
  const FillPattern crossed = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
  struct Case {
    const char* name;
    int style;
    FillPattern user;  // for UserFill
    FillPattern expected;
  } cases[] = {
      {"solid", SolidFill, {}, all},
      {"empty", EmptyFill, {}, none},
      {"cross-hatch", CrossHatchFill, {}, crossed},
      {"user dot", UserFill, topLeftDot, topLeftDot},
      {"user half-tone", UserFill, halfTone, halfTone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Graphics g;
    test::StartVga(g);
    g.SetFillStyle(SolidFill, 12);
    g.Bar(0, 0, 639, 479);  // the pattern's clear bits must paint over this with 0
    if (c.style == UserFill) g.SetFillPattern(c.user, 6);
    else g.SetFillStyle(c.style, 6);
    // Two bars that meet, started off the pattern grid: the pattern runs on across them.
    g.Bar(3, 5, 20, 17);
    g.Bar(21, 5, 40, 17);
    for (int y = 5; y <= 17; ++y)
      for (int x = 3; x <= 40; ++x) ASSERT_EQ(Pixel(g, x, y), Expected(c.expected, x, y, 6)) << x << "," << y;
    EXPECT_EQ(Pixel(g, 2, 5), 12);
    EXPECT_EQ(Pixel(g, 41, 17), 12);
  }
}

TEST(GraphicsFill, PatternIsAnchoredToTheScreenNotTheViewPort) {
  Graphics g;
  test::StartVga(g);
  g.SetViewPort(5, 3, 100, 100, true);
  g.SetFillPattern({0x80, 0, 0, 0, 0, 0, 0, 0}, 9);
  g.Bar(0, 0, 20, 20);
  EXPECT_EQ(Pixel(g, 8, 8), 9);
  EXPECT_EQ(Pixel(g, 5, 3), 0);
  EXPECT_EQ(g.GetFillStyle(), UserFill);
  EXPECT_EQ(g.GetFillColour(), 9);
}

// A pixel whose centre is inside the polygon, by a crossing count done here, is filled;
// the outline pixels take the drawing colour; nothing lies beyond a pixel off the edges.
TEST(GraphicsFill, PolygonFillsItsInsideAndOutlinesIt) {
  const std::vector<std::vector<Point>> polygons = {
      {{100, 50}, {150, 100}, {100, 150}, {50, 100}},                       // diamond
      {{0, 0}, {9, 0}, {7, 2}, {9, 4}, {4, 9}, {2, 7}, {0, 9}},             // the pointer's arrow
      {{200, 200}, {300, 210}, {210, 300}, {260, 220}, {220, 260}},         // self-crossing star
      {{10, 300}, {60, 300}, {60, 340}, {10, 340}},                         // a square
  };
  for (const auto& poly : polygons) {
    Graphics g;
    test::StartVga(g);
    g.SetColour(15);
    g.SetFillStyle(SolidFill, 4);
    g.FillPolygon(poly);
    auto inside = [&](double px, double py) {
      bool in = false;
      for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * (b.x - a.x) / double(b.y - a.y)) in = !in;
      }
      return in;
    };
    Graphics outline;
    test::StartVga(outline);
    outline.DrawPolygon(poly);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const int p = Pixel(g, x, y);
        if (Pixel(outline, x, y) != 0) {
          ASSERT_EQ(p, 15) << x << "," << y;
        } else if (inside(x + 0.001, y + 0.001) && inside(x - 0.001, y - 0.001)) {
          ASSERT_EQ(p, 4) << x << "," << y;
        } else if (!inside(x, y) && !inside(x + 1, y) && !inside(x - 1, y) && !inside(x, y + 1) &&
                   !inside(x, y - 1)) {
          ASSERT_EQ(p, 0) << x << "," << y;
        }
      }
  }
}

// Fills and outlines of FillPolygon and BarWithOutline are copy-mode even while XOR is set.
TEST(GraphicsFill, FillsIgnoreXorMode) {
  Graphics g;
  test::StartVga(g);
  g.SetWriteMode(WriteMode::Xor);
  g.SetColour(15);
  g.SetFillStyle(SolidFill, 4);
  for (int i = 0; i < 2; ++i) {
    g.BarWithOutline(10, 10, 20, 20);
    g.FillPolygon({{50, 50}, {60, 50}, {55, 60}});
  }
  EXPECT_EQ(Pixel(g, 15, 15), 4);
  EXPECT_EQ(Pixel(g, 10, 10), 15);
  EXPECT_EQ(Pixel(g, 55, 54), 4);
  EXPECT_EQ(Pixel(g, 50, 50), 15);
}

}  // namespace
}  // namespace zolk
