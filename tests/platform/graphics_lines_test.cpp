// Lines, rectangles, bars, clipping, XOR drawing and circles, checked by pixel properties
// worked out from the geometry rather than from the rasteriser.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/framebuffer_probe.h"

namespace zolk {
namespace {

using test::BoundingBox;
using test::PixelBox;
using test::LitPixels;
using test::PixelSet;

struct Segment {
  int x1, y1, x2, y2;
};

std::ostream& operator<<(std::ostream& os, const Segment& s) {
  return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

PixelSet DrawLine(const Segment& s, LineStyle style = LineStyle::Solid) {
  Graphics g;
  test::StartVga(g);
  g.SetLineStyle(style);
  g.Line(s.x1, s.y1, s.x2, s.y2);
  return LitPixels(g);
}

// The exact line, at a major coordinate: where the minor coordinate should be.
double Ideal(const Segment& s, bool xMajor, int major) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  if (xMajor) return dx == 0 ? s.y1 : s.y1 + (major - s.x1) * dy / dx;
  return dy == 0 ? s.x1 : s.x1 + (major - s.y1) * dx / dy;
}

const Segment kSegments[] = {
    {10, 10, 10, 10},   // a point
    {5, 20, 60, 20},    // horizontal
    {30, 5, 30, 90},    // vertical
    {0, 0, 50, 50},     // diagonal
    {100, 50, 20, 10},  // flat, right to left
    {40, 200, 47, 100}, // steep, upwards
    {0, 0, 2, 1},       // halfway ties
    {7, 3, 1, 6},
    {200, 300, 639, 479},
};

TEST(GraphicsLine, IncludesBothEndsAndFollowsTheExactLine) {
  for (const Segment& s : kSegments) {
    SCOPED_TRACE(s);
    const PixelSet lit = DrawLine(s);
    EXPECT_TRUE(lit.count({s.x1, s.y1}));
    EXPECT_TRUE(lit.count({s.x2, s.y2}));
    const bool xMajor = std::abs(s.x2 - s.x1) >= std::abs(s.y2 - s.y1);
    const int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
    EXPECT_EQ(lit.size(), std::size_t(steps) + 1) << "one pixel per step of the major axis";
    for (const auto& [x, y] : lit) {
      const int major = xMajor ? x : y, minor = xMajor ? y : x;
      EXPECT_LE(std::abs(minor - Ideal(s, xMajor, major)), 0.5) << x << "," << y;
    }
  }
}

TEST(GraphicsLine, SamePixelsWhicheverEndComesFirst) {
  for (const Segment& s : kSegments) {
    SCOPED_TRACE(s);
    EXPECT_EQ(DrawLine(s), DrawLine({s.x2, s.y2, s.x1, s.y1}));
    EXPECT_EQ(DrawLine(s, LineStyle::Dotted), DrawLine({s.x2, s.y2, s.x1, s.y1}, LineStyle::Dotted));
  }
}

// A line whose ends lie far off the screen: the visible part is the same exact line.
TEST(GraphicsLine, FarEndsAreClippedNotBent) {
  const Segment s{-50000, -29900, 70000, 42100};  // crosses the screen from y = 100
  const PixelSet lit = DrawLine(s);
  ASSERT_FALSE(lit.empty());
  for (const auto& [x, y] : lit) EXPECT_LE(std::abs(y - Ideal(s, true, x)), 0.5) << x << "," << y;
  int columns = 0;
  for (int x = 0; x < 640; ++x) {
    const double y = Ideal(s, true, x);
    if (y > 0.5 && y < 478.5) ++columns;
  }
  int inside = 0;
  for (const auto& [x, y] : lit)
    if (Ideal(s, true, x) > 0.5 && Ideal(s, true, x) < 478.5) ++inside;
  EXPECT_EQ(inside, columns) << "one pixel for every column the line crosses";
}

// Random lines, many reaching beyond the screen or the viewport, against the rule worked
// out with exact rationals: from the end with the smaller major coordinate, step i of D
// lands at the nearest pixel to n1 + i·dn/D, halves upwards; dotted keeps even steps;
// only what lies inside the viewport is lit.
TEST(GraphicsLine, RandomLinesLightTheNearestPixelsInsideTheViewport) {
  std::srand(5150);
  auto random = [](int lo, int hi) { return lo + std::rand() % (hi - lo + 1); };
  for (int trial = 0; trial < 400; ++trial) {
    const Segment s{random(-300, 900), random(-300, 700), random(-300, 900), random(-300, 700)};
    const LineStyle style = trial % 3 == 0 ? LineStyle::Dotted : LineStyle::Solid;
    const int vx1 = random(0, 300), vy1 = random(0, 200), vx2 = random(vx1, 639), vy2 = random(vy1, 479);
    // Rows and columns too, which are written without the rasteriser.
    const Segment line = trial % 4 == 0   ? Segment{s.x1, s.y1, s.x2, s.y1}
                         : trial % 4 == 1 ? Segment{s.x1, s.y1, s.x1, s.y2}
                                          : s;
    SCOPED_TRACE(::testing::Message() << line << " viewport " << vx1 << "," << vy1 << "-" << vx2 << "," << vy2);
    Graphics g;
    test::StartVga(g);
    g.SetViewPort(vx1, vy1, vx2, vy2, true);
    g.SetLineStyle(style);
    g.Line(line.x1 - vx1, line.y1 - vy1, line.x2 - vx1, line.y2 - vy1);
    const bool xMajor = std::abs(line.x2 - line.x1) >= std::abs(line.y2 - line.y1);
    Segment c = line;
    if ((xMajor && c.x2 < c.x1) || (!xMajor && c.y2 < c.y1)) c = {c.x2, c.y2, c.x1, c.y1};
    const long m1 = xMajor ? c.x1 : c.y1, n1 = xMajor ? c.y1 : c.x1;
    const long steps = xMajor ? c.x2 - c.x1 : c.y2 - c.y1, dn = xMajor ? c.y2 - c.y1 : c.x2 - c.x1;
    PixelSet expected;
    for (long i = 0; i <= steps; ++i) {
      if (style == LineStyle::Dotted && i % 2 != 0) continue;
      // nearest to n1 + i·dn/D, halves up: the largest n with 2D(n - n1) <= 2 i dn + D
      long n = n1;
      if (steps > 0) {
        const long num = 2 * i * dn + steps;
        n = n1 + (num >= 0 ? num / (2 * steps) : -((-num + 2 * steps - 1) / (2 * steps)));
      }
      const long x = xMajor ? m1 + i : n, y = xMajor ? n : m1 + i;
      if (x >= vx1 && x <= vx2 && y >= vy1 && y <= vy2) expected.insert({int(x), int(y)});
    }
    ASSERT_EQ(LitPixels(g), expected);
  }
}

TEST(GraphicsLine, DottedKeepsEverySecondPixelFromTheStart) {
  const PixelSet solid = DrawLine({10, 40, 30, 40});
  const PixelSet dotted = DrawLine({10, 40, 30, 40}, LineStyle::Dotted);
  EXPECT_EQ(dotted.size(), 11u);
  for (int x = 10; x <= 30; ++x) EXPECT_EQ(dotted.count({x, 40}), (x - 10) % 2 == 0 ? 1u : 0u) << x;
  for (const auto& p : dotted) EXPECT_TRUE(solid.count(p));
}

TEST(GraphicsLine, LineToAndLineRelMoveTheCurrentPositionLineDoesNot) {
  Graphics g;
  test::StartVga(g);
  g.MoveTo(5, 6);
  g.Line(100, 100, 120, 100);
  EXPECT_EQ(g.GetX(), 5);
  EXPECT_EQ(g.GetY(), 6);
  g.LineTo(25, 6);
  g.LineRel(0, 10);
  EXPECT_EQ(g.GetX(), 25);
  EXPECT_EQ(g.GetY(), 16);
  const PixelSet lit = LitPixels(g);
  EXPECT_TRUE(lit.count({5, 6}));
  EXPECT_TRUE(lit.count({25, 16}));
  EXPECT_EQ(lit.size(), 21u + 10u + 21u);
}

struct Corners {
  int x1, y1, x2, y2;
};

TEST(GraphicsRectangle, RectanglesAndBarsIncludeBothCorners) {
  const Corners cases[] = {{10, 10, 20, 15}, {20, 15, 10, 10}, {50, 60, 50, 60}, {0, 0, 639, 479},
                           {30, 40, 31, 41}};
  for (const Corners& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    const PixelBox expected{std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2),
                       std::max(c.y1, c.y2)};
    const int w = expected.x2 - expected.x1 + 1, h = expected.y2 - expected.y1 + 1;

    Graphics g;
    test::StartVga(g);
    g.Rectangle(c.x1, c.y1, c.x2, c.y2);
    const PixelSet outline = LitPixels(g);
    EXPECT_EQ(BoundingBox(outline), expected);
    const std::size_t perimeter = (w <= 2 || h <= 2) ? std::size_t(w) * h : 2u * w + 2u * (h - 2);
    EXPECT_EQ(outline.size(), perimeter);

    g.ClearDevice();
    g.SetFillStyle(SolidFill, 4);
    g.Bar(c.x1, c.y1, c.x2, c.y2);
    const PixelSet bar = LitPixels(g);
    EXPECT_EQ(BoundingBox(bar), expected);
    EXPECT_EQ(bar.size(), std::size_t(w) * h);
  }
}

TEST(GraphicsRectangle, BarWithOutlineFillsInsideAndOutlinesInTheColour) {
  Graphics g;
  test::StartVga(g);
  g.SetColour(14);
  g.SetFillStyle(SolidFill, 2);
  g.BarWithOutline(10, 10, 20, 20);
  for (int y = 10; y <= 20; ++y)
    for (int x = 10; x <= 20; ++x) {
      const bool edge = x == 10 || x == 20 || y == 10 || y == 20;
      EXPECT_EQ(test::Pixel(g, x, y), edge ? 14 : 2) << x << "," << y;
    }
}

// Viewport (100, 100)-(199, 149): coordinates are relative to its corner; with clipping on
// nothing lands outside it, with clipping off the screen still bounds everything.
TEST(GraphicsViewPort, CoordinatesAreRelativeAndClipToTheViewPort) {
  struct Case {
    bool clip;
    Segment line;
    PixelBox expected;
  } cases[] = {
      {true, {-50, 20, 300, 20}, {100, 120, 199, 120}},
      {false, {-50, 20, 300, 20}, {50, 120, 400, 120}},
      {false, {-500, 20, 900, 20}, {0, 120, 639, 120}},
      {true, {10, -30, 10, 400}, {110, 100, 110, 149}},
      {false, {10, -300, 10, 900}, {110, 0, 110, 479}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.line << " clip " << c.clip);
    Graphics g;
    test::StartVga(g);
    g.SetViewPort(100, 100, 199, 149, c.clip);
    g.Line(c.line.x1, c.line.y1, c.line.x2, c.line.y2);
    const PixelSet lit = LitPixels(g);
    EXPECT_EQ(BoundingBox(lit), c.expected);
    EXPECT_EQ(lit.size(), std::size_t(c.expected.x2 - c.expected.x1 + 1) * (c.expected.y2 - c.expected.y1 + 1));
  }
}

TEST(GraphicsViewPort, EveryOperationStaysInsideAClippedViewPort) {
  Graphics g;
  test::StartVga(g);
  g.SetViewPort(200, 150, 259, 189, true);
  g.SetFillStyle(SolidFill, 5);
  g.Bar(-20, -20, 500, 500);
  g.Rectangle(-5, -5, 70, 50);
  g.Circle(30, 20, 100);
  g.FillPolygon({{-100, -100}, {300, 0}, {0, 300}});
  g.PutPixel(-1, -1, 15);
  g.OutTextXY(-4, -4, "clipped text that is much too long");
  Image img;
  img.width = img.height = 200;
  img.pixels.assign(200 * 200, 9);
  g.PutImage(-50, -50, img, WriteMode::Copy);
  const PixelBox box = BoundingBox(LitPixels(g));
  EXPECT_GE(box.x1, 200);
  EXPECT_GE(box.y1, 150);
  EXPECT_LE(box.x2, 259);
  EXPECT_LE(box.y2, 189);
}

TEST(GraphicsViewPort, ClearViewPortClearsOnlyTheViewPortAndHomesThePosition) {
  Graphics g;
  test::StartVga(g);
  g.SetFillStyle(SolidFill, 3);
  g.Bar(0, 0, 639, 479);
  g.SetViewPort(10, 20, 29, 39, true);
  g.MoveTo(5, 5);
  g.ClearViewPort();
  EXPECT_EQ(g.GetX(), 0);
  EXPECT_EQ(g.GetY(), 0);
  const auto& p = g.Pixels();
  EXPECT_EQ(std::count(p.begin(), p.end(), 0), 20 * 20);
  EXPECT_EQ(test::Pixel(g, 10, 20), 0);
  EXPECT_EQ(test::Pixel(g, 29, 39), 0);
  EXPECT_EQ(test::Pixel(g, 30, 39), 3);
}

// Drawing the same thing twice in XOR mode gives back the picture underneath, for every
// outline operation, over a background with something in every colour.
TEST(GraphicsXor, DrawingTwiceRestoresThePicture) {
  struct Case {
    const char* name;
    void (*draw)(Graphics&);
  } cases[] = {
      {"line", [](Graphics& g) { g.Line(3, 4, 300, 177); }},
      {"dotted line", [](Graphics& g) { g.SetLineStyle(LineStyle::Dotted); g.Line(0, 479, 639, 0); }},
      {"rectangle", [](Graphics& g) { g.Rectangle(20, 30, 220, 130); }},
      {"dotted rectangle", [](Graphics& g) { g.SetLineStyle(LineStyle::Dotted); g.Rectangle(21, 31, 120, 90); }},
      {"thin rectangle", [](Graphics& g) { g.Rectangle(40, 40, 41, 90); }},
      {"polygon", [](Graphics& g) { g.DrawPolygon({{10, 10}, {200, 50}, {200, 50}, {60, 300}, {10, 10}}); }},
      {"line to", [](Graphics& g) { g.MoveTo(100, 100); g.LineTo(140, 160); g.LineRel(-30, 5); }},
      {"image", [](Graphics& g) {
         Image img;
         img.width = 100;
         img.height = 50;
         for (int i = 0; i < 100 * 50; ++i) img.pixels.push_back(std::uint8_t(i * 7 % 16));
         g.PutImage(37, 11, img, WriteMode::Xor);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Graphics g;
    test::StartVga(g);
    for (int i = 0; i < 16; ++i) {
      g.SetFillStyle(CrossHatchFill, i);
      g.Bar(i * 40, 0, i * 40 + 39, 479);
    }
    const std::vector<std::uint8_t> before = g.Pixels();
    g.SetWriteMode(WriteMode::Xor);
    g.SetColour(10);
    c.draw(g);
    EXPECT_NE(g.Pixels(), before);
    g.SetLineStyle(LineStyle::Solid);
    c.draw(g);
    EXPECT_EQ(g.Pixels(), before);
  }
}

// Where an outline meets itself (the corners of a rectangle, the vertices of a polygon)
// a single XOR drawing must still show the pixel.
TEST(GraphicsXor, CornersAndVerticesShowAfterOneDrawing) {
  Graphics g;
  test::StartVga(g);
  g.SetWriteMode(WriteMode::Xor);
  g.SetColour(15);
  g.Rectangle(10, 10, 50, 30);
  for (auto [x, y] : {std::pair{10, 10}, {50, 10}, {10, 30}, {50, 30}}) EXPECT_EQ(test::Pixel(g, x, y), 15) << x << "," << y;
  g.DrawPolygon({{100, 100}, {150, 100}, {120, 140}});
  for (auto [x, y] : {std::pair{100, 100}, {150, 100}, {120, 140}}) EXPECT_EQ(test::Pixel(g, x, y), 15) << x << "," << y;
}

// A circle is round on the screen: with the aspect factors of the mode, its top lies
// radius * xAspect / yAspect rows above the centre, its sides radius columns aside.
TEST(GraphicsCircle, VerticalRadiusFollowsTheAspectRatio) {
  struct Case {
    int driver, mode, radius;
  } cases[] = {{9, 2, 50}, {9, 1, 50}, {9, 0, 60}, {1, 0, 40}, {3, 1, 7}, {9, 2, 1}, {9, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "driver " << c.driver << " mode " << c.mode << " r " << c.radius);
    Graphics g;
    ASSERT_EQ(g.Start(c.driver, c.mode), GraphicsOk);
    int xa = 0, ya = 0;
    g.AspectRatio(xa, ya);
    const int cx = g.MaxX() / 2, cy = g.MaxY() / 2;
    const int ry = int(std::lround(double(c.radius) * xa / ya));
    g.SetColour(1);
    g.Circle(cx, cy, c.radius);
    const PixelSet lit = LitPixels(g);
    EXPECT_EQ(BoundingBox(lit), (PixelBox{cx - c.radius, cy - ry, cx + c.radius, cy + ry}));
    EXPECT_TRUE(lit.count({cx, cy - ry}));
    EXPECT_TRUE(lit.count({cx, cy + ry}));
    EXPECT_TRUE(lit.count({cx - c.radius, cy}));
    for (const auto& [x, y] : lit) {
      EXPECT_TRUE(lit.count({2 * cx - x, y}) && lit.count({x, 2 * cy - y})) << "symmetric at " << x << "," << y;
      // Every pixel is within a pixel of the ellipse.
      if (c.radius > 0 && ry > 0) {
        const double dx = x - cx, dy = y - cy;
        const double scale = std::sqrt(dx * dx / (double(c.radius) * c.radius) + dy * dy / (double(ry) * ry));
        const double along = std::sqrt(dx * dx + dy * dy);
        EXPECT_LE(std::abs(along - along / scale), 1.0) << x << "," << y;
      }
    }
    // Closed: every pixel has a lit neighbour on each side of it along the ring.
    if (lit.size() > 1) {
      for (const auto& [x, y] : lit) {
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && lit.count({x + dx, y + dy})) ++neighbours;
        EXPECT_GE(neighbours, 2) << x << "," << y;
      }
    }
  }
}

// A circle far larger than the screen (a zoomed unit circle) shows the same arc as the
// exact ellipse: each visible column holds the pixel nearest to the curve.
TEST(GraphicsCircle, HugeCirclesDrawOnlyTheirVisibleArc) {
  Graphics g;
  test::StartVga(g);
  const int cx = 320, cy = 240 + 100000000, r = 100000000;
  g.Circle(cx, cy, r);
  const PixelSet lit = LitPixels(g);
  ASSERT_FALSE(lit.empty());
  for (int x = 0; x < 640; x += 37) {
    const double dx = x - cx;
    const long top = std::lround(cy - std::sqrt(double(r) * r - dx * dx));
    EXPECT_TRUE(lit.count({x, int(top)})) << x;
  }
  for (const auto& [x, y] : lit) EXPECT_NEAR(y, cy - std::sqrt(double(r) * r - double(x - cx) * (x - cx)), 1.0);
}

}  // namespace
}  // namespace zolk
