// Text in both fonts: widths, the pixels a glyph sets, justification and the current
// position, clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/font_data.h"
#include "platform/framebuffer_probe.h"

namespace zolk {
namespace {

using test::BoundingBox;
using test::PixelBox;
using test::LitPixels;
using test::PixelSet;

TEST(GraphicsText, BitmapFontWidthIsEightPixelsPerCharacterTimesSize) {
  Graphics g;
  test::StartVga(g);
  for (int size : {1, 2, 3}) {
    g.SetTextStyle(Font::Default, TextDirection::Horizontal, size);
    EXPECT_EQ(g.TextWidth(""), 0);
    EXPECT_EQ(g.TextWidth("Read"), 32 * size);
    EXPECT_EQ(g.TextWidth(std::string(60, 'x')), 480 * size);
    EXPECT_EQ(g.TextHeight("Read"), 8 * size);
  }
}

// The width of a text in the stroked font is the sum of its characters' widths, so
// writing it a character at a time (as the message log does) ends where writing it whole
// ends; at size 4 letters take a few pixels each and lines fit 8 pixels apart.
TEST(GraphicsText, SmallFontWidthsAddUpAndSuitSizeFour) {
  Graphics g;
  test::StartVga(g);
  g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
  const std::string text = "Interpolation degree (in z): 16";
  int sum = 0;
  for (char c : text) sum += g.TextWidth(std::string(1, c));
  EXPECT_EQ(g.TextWidth(text), sum);
  g.MoveTo(10, 10);
  for (char c : text) g.OutText(std::string(1, c));
  EXPECT_EQ(g.GetX(), 10 + sum);

  const std::string lower = "abcdefghijklmnopqrstuvwxyz", upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  EXPECT_GE(g.TextWidth(lower), 26 * 4);
  EXPECT_LE(g.TextWidth(lower), 26 * 7);
  EXPECT_GE(g.TextWidth(upper), 26 * 5);
  EXPECT_LE(g.TextWidth(upper), 26 * 7);
  EXPECT_LT(g.TextWidth("i"), g.TextWidth("m"));
  EXPECT_EQ(g.TextHeight("Ag"), 8);
  g.SetTextStyle(Font::Small, TextDirection::Horizontal, 8);
  EXPECT_NEAR(g.TextWidth(upper), 2 * [&] {
    Graphics h;
    test::StartVga(h);
    h.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    return h.TextWidth(upper);
  }(), 26);
}

// At size 4, written top-justified at y, a capital reaches from row y + 2 to about y + 8
// and a lowercase letter fits rows y + 2 .. y + 9 and 6 columns, which is what the cells of
// the group selection clear before redrawing a letter (only the wide m and w are wider).
// The lit pixels of one small-font character written top-justified at (100, 50).
PixelBox SmallGlyphBox(char c, int& advance) {
  Graphics g;
  test::StartVga(g);
  g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
  g.OutTextXY(100, 50, std::string(1, c));
  advance = g.TextWidth(std::string(1, c));
  return BoundingBox(LitPixels(g));
}

TEST(GraphicsText, SmallFontGlyphsSitInTheirLine) {
  int advance = 0;
  for (char c : std::string("HEAXM")) {
    SCOPED_TRACE(std::string(1, c));
    const PixelBox b = SmallGlyphBox(c, advance);
    EXPECT_EQ(b.y1, 52);
    EXPECT_GE(b.y2 - b.y1 + 1, 6);
    EXPECT_LE(b.y2 - b.y1 + 1, 8);
    EXPECT_GE(b.x1, 100);
    EXPECT_LT(b.x2, 100 + advance + 1);
  }
  for (char c : std::string("acenorsuvxz*")) {
    SCOPED_TRACE(std::string(1, c));
    const PixelBox b = SmallGlyphBox(c, advance);
    EXPECT_GE(b.y1, 52);
    EXPECT_LE(b.y2, 59);
    EXPECT_GE(b.x1, 100);
    EXPECT_LE(b.x2, 106);
  }
}

// Every dot of the glyph table becomes a size x size block at the cell of its character,
// and only the dots inside the screen and the viewport are drawn: cells wholly inside,
// cut by the screen's edges and cut by a clipping viewport.
TEST(GraphicsText, BitmapGlyphsAreDrawnDotForDotAtEverySize) {
  struct Place {
    int x, y;
    bool viewport;  // clip to (100, 100)-(140, 110)
  };
  const Place places[] = {{30, 40, false},  {-5, -3, false},  {620, 474, false},
                          {618, 300, false}, {95, 104, true},  {119, 102, true}};
  for (int size : {1, 2, 3}) {
    for (const Place& place : places) {
      SCOPED_TRACE(::testing::Message() << "size " << size << " at " << place.x << "," << place.y);
      Graphics g;
      test::StartVga(g);
      if (place.viewport) g.SetViewPort(100, 100, 140, 110, true);
      const int ox = place.viewport ? 100 : 0, oy = place.viewport ? 100 : 0;
      g.SetColour(11);
      g.SetTextStyle(Font::Default, TextDirection::Horizontal, size);
      const std::string text = "Ag{";
      g.OutTextXY(place.x - ox, place.y - oy, text);
      PixelSet expected;
      for (std::size_t i = 0; i < text.size(); ++i)
        for (int row = 0; row < 8; ++row)
          for (int col = 0; col < 8; ++col)
            if (BitmapFont[static_cast<unsigned char>(text[i])][row] & (0x80 >> col))
              for (int dy = 0; dy < size; ++dy)
                for (int dx = 0; dx < size; ++dx) {
                  const int x = place.x + int(i) * 8 * size + col * size + dx, y = place.y + row * size + dy;
                  const bool inside = place.viewport ? x >= 100 && x <= 140 && y >= 100 && y <= 110
                                                     : x >= 0 && x < 640 && y >= 0 && y < 480;
                  if (inside) expected.insert({x, y});
                }
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(LitPixels(g), expected);
      EXPECT_EQ(test::Pixel(g, expected.begin()->first, expected.begin()->second), 11);
    }
  }
}

TEST(GraphicsText, FontHasDistinctGlyphsForPrintableAscii) {
  for (int c = 33; c < 127; ++c) {
    bool lit = false;
    for (int row = 0; row < 8; ++row) lit = lit || BitmapFont[c][row] != 0;
    EXPECT_TRUE(lit) << "code " << c;
    for (int d = 33; d < c; ++d)
      EXPECT_FALSE(std::equal(BitmapFont[c], BitmapFont[c] + 8, BitmapFont[d])) << c << " and " << d;
  }
  for (int row = 0; row < 8; ++row) EXPECT_EQ(BitmapFont[' '][row], 0);
}

// Justification moves the whole text so that the chosen side (or middle) of its box lies
// at the point: the same picture as left/top text, shifted.
TEST(GraphicsText, JustificationShiftsTheTextBox) {
  struct Case {
    Font font;
    int size;
  } fonts[] = {{Font::Default, 1}, {Font::Default, 2}, {Font::Small, 4}};
  const HJustify hs[] = {HJustify::Left, HJustify::Centre, HJustify::Right};
  const VJustify vs[] = {VJustify::Top, VJustify::Centre, VJustify::Bottom};
  const std::string text = "Gain 20.5 dB";
  for (const Case& f : fonts) {
    Graphics reference;
    test::StartVga(reference);
    reference.SetTextStyle(f.font, TextDirection::Horizontal, f.size);
    reference.OutTextXY(0, 0, text);
    const PixelSet base = LitPixels(reference);
    const int w = reference.TextWidth(text), h = reference.TextHeight(text);
    for (HJustify hj : hs)
      for (VJustify vj : vs) {
        SCOPED_TRACE(::testing::Message() << "font " << int(f.font) << " size " << f.size << " h "
                                          << int(hj) << " v " << int(vj));
        Graphics g;
        test::StartVga(g);
        g.SetTextStyle(f.font, TextDirection::Horizontal, f.size);
        g.SetTextJustify(hj, vj);
        g.OutTextXY(320, 240, text);
        const int dx = hj == HJustify::Left ? 0 : hj == HJustify::Centre ? -(w / 2) : -(w - 1);
        const int dy = vj == VJustify::Top ? 0 : vj == VJustify::Centre ? -(h / 2) : -(h - 1);
        PixelSet expected;
        for (const auto& [x, y] : base) expected.insert({x + 320 + dx, y + 240 + dy});
        EXPECT_EQ(LitPixels(g), expected);
      }
  }
}

TEST(GraphicsText, OutTextAdvancesOnlyForHorizontalLeftText) {
  struct Case {
    TextDirection direction;
    HJustify justify;
    int advance;
  } cases[] = {{TextDirection::Horizontal, HJustify::Left, 40},
               {TextDirection::Horizontal, HJustify::Centre, 0},
               {TextDirection::Horizontal, HJustify::Right, 0},
               {TextDirection::Vertical, HJustify::Left, 0}};
  for (const Case& c : cases) {
    Graphics g;
    test::StartVga(g);
    g.SetTextStyle(Font::Default, c.direction, 1);
    g.SetTextJustify(c.justify, VJustify::Top);
    g.MoveTo(100, 200);
    g.OutText("Hello");
    EXPECT_EQ(g.GetX(), 100 + c.advance);
    EXPECT_EQ(g.GetY(), 200);
    g.OutTextXY(10, 10, "x");
    EXPECT_EQ(g.GetX(), 100 + c.advance) << "OutTextXY leaves the position alone";
  }
}

// Vertical text reads upwards from the point: as tall as the horizontal text is wide.
TEST(GraphicsText, VerticalTextStandsUp) {
  Graphics g;
  test::StartVga(g);
  g.SetTextStyle(Font::Default, TextDirection::Vertical, 1);
  g.OutTextXY(100, 300, "Frequency");
  const PixelBox b = BoundingBox(LitPixels(g));
  EXPECT_LE(b.x2 - b.x1 + 1, 8);
  EXPECT_GT(b.y2 - b.y1 + 1, 60);
  EXPECT_LE(b.y2, 300);
  EXPECT_GE(b.y1, 300 - 72 + 1);
}

}  // namespace
}  // namespace zolk

namespace zolk {
namespace {

// A stroked glyph is its strokes drawn as lines from the pen point, each end rounded to
// a whole pixel, the picture turned for vertical text: drawn here stroke by stroke with
// the line primitive, at places where the screen's edge and the viewport cut it.
TEST(GraphicsText, StrokedTextIsItsStrokesDrawnAsLines) {
  const double scalePerSize = 0.075;
  const int boxTop = StrokeCapTop - 7;
  auto round = [](double v) { return std::lround(std::nearbyint(v)); };
  struct Place {
    int x, y;
    bool viewport;
  };
  const Place places[] = {{200, 200, false}, {-3, 2, false}, {630, 475, false}, {305, 95, true}};
  for (TextDirection direction : {TextDirection::Horizontal, TextDirection::Vertical}) {
    const bool vertical = direction == TextDirection::Vertical;
    for (int size : {1, 2, 4, 5, 9, 17}) {
      for (const Place& place : places) {
        SCOPED_TRACE(::testing::Message() << (vertical ? "vertical" : "horizontal") << " size "
                                          << size << " at " << place.x << "," << place.y);
        std::string text;
        for (int c = StrokeFirstCode; c < StrokeFirstCode + StrokeGlyphCount; ++c) text.push_back(char(c));
        Graphics drawn, expected;
        for (Graphics* g : {&drawn, &expected}) {
          test::StartVga(*g);
          if (place.viewport) g->SetViewPort(300, 90, 420, 160, true);
          g->SetColour(9);
        }
        drawn.SetTextStyle(Font::Small, direction, size);
        drawn.OutTextXY(place.x, place.y, text);
        const double scale = scalePerSize * size;
        long pen = 0;
        for (unsigned char ch : text) {
          const StrokeGlyph& g = StrokeGlyphs[ch - StrokeFirstCode];
          bool down = false;
          long lastX = 0, lastY = 0;
          for (int i = 0; i < g.count; ++i) {
            const std::int8_t* p = StrokePoints[g.first + i];
            if (p[0] == StrokePenUp) {
              down = false;
              continue;
            }
            const long u = pen + round((p[0] - g.left) * scale), v = round((p[1] - boxTop) * scale);
            const long x = place.x + (vertical ? v : u), y = place.y + (vertical ? -u : v);
            if (down) expected.Line(int(lastX), int(lastY), int(x), int(y));
            lastX = x;
            lastY = y;
            down = true;
          }
          pen += round((g.right - g.left) * scale);
        }
        ASSERT_EQ(drawn.Pixels(), expected.Pixels());
      }
    }
  }
}

}  // namespace
}  // namespace zolk
