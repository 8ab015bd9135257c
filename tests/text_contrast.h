// Whether a text on the screen can be read: the text is drawn alone in the 8 x 8 font
// on a scratch screen, which tells the stroke pixels of its box from the others. On the
// screen under test every visible stroke pixel must have one colour and every other
// pixel of the box one other colour. Pixels outside the visible rectangle (a window's
// client area, a title bar) are not looked at.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace zolk::test {

struct VisibleRect {
  int x1, y1, x2, y2;  // screen pixels, inclusive
};

// pixels: a screen of width x height colour indices, row by row.
inline ::testing::AssertionResult TextStandsOut(const std::vector<std::uint8_t>& pixels, int width,
                                                int height, int x, int y, const std::string& text,
                                                VisibleRect visible) {
  Graphics scratch;
  scratch.Start(9, 2);
  scratch.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  scratch.SetTextJustify(HJustify::Left, VJustify::Top);
  scratch.SetColour(1);
  scratch.OutTextXY(0, 0, text);
  std::set<int> strokes, around;
  const int textWidth = 8 * static_cast<int>(text.size());
  for (int v = 0; v < 8; ++v)
    for (int u = 0; u < textWidth; ++u) {
      const int sx = x + u, sy = y + v;
      if (sx < visible.x1 || sx > visible.x2 || sy < visible.y1 || sy > visible.y2) continue;
      if (sx < 0 || sx >= width || sy < 0 || sy >= height) continue;
      const int colour = pixels[static_cast<std::size_t>(sy * width + sx)];
      (scratch.Pixels()[static_cast<std::size_t>(v * scratch.Width() + u)] ? strokes : around).insert(colour);
    }
  const auto shown = [](const std::set<int>& colours) {
    std::string s;
    for (int c : colours) s += (s.empty() ? "" : ",") + std::to_string(c);
    return "{" + s + "}";
  };
  if (strokes.empty()) return ::testing::AssertionSuccess() << "\"" << text << "\" is not in view";
  if (strokes.size() == 1 && around.size() <= 1 && strokes != around)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" at " << x << "," << y << ": strokes in "
                                       << shown(strokes) << ", the rest of its box in " << shown(around);
}

inline ::testing::AssertionResult TextStandsOut(const Graphics& screen, int x, int y,
                                                const std::string& text, VisibleRect visible) {
  return TextStandsOut(screen.Pixels(), screen.Width(), screen.Height(), x, y, text, visible);
}

}  // namespace zolk::test
