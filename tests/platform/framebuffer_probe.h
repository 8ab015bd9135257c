// The one set of test helpers that look at a framebuffer from outside, in screen
// coordinates whatever the viewport: single pixels, colour counts and captures of
// rectangles, differences between whole screens, texts in the 8 x 8 font, pixel sets and
// bounding boxes.
#pragma once
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"

namespace zolk::test {

using PixelSet = std::set<std::pair<int, int>>;  // (x, y), absolute

// All pixels that are not colour 0.
inline PixelSet LitPixels(const Graphics& g) {
  PixelSet lit;
  const auto& p = g.Pixels();
  for (int y = 0; y < g.Height(); ++y)
    for (int x = 0; x < g.Width(); ++x)
      if (p[std::size_t(y) * g.Width() + x] != 0) lit.insert({x, y});
  return lit;
}

struct PixelBox {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Empty() const { return x1 > x2; }
  bool operator==(const PixelBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const PixelBox& b) {
  return os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

inline PixelBox BoundingBox(const PixelSet& s) {
  PixelBox b;
  if (s.empty()) return b;
  b = PixelBox{s.begin()->first, s.begin()->second, s.begin()->first, s.begin()->second};
  for (const auto& [x, y] : s) {
    b.x1 = std::min(b.x1, x);
    b.x2 = std::max(b.x2, x);
    b.y1 = std::min(b.y1, y);
    b.y2 = std::max(b.y2, y);
  }
  return b;
}

inline int Pixel(const Graphics& g, int x, int y) {
  return g.Pixels()[std::size_t(y) * g.Width() + x];
}

// How many pixels of a screen rectangle (corners included) have the colour, in a screen
// kept as a copy of the framebuffer `width` pixels wide, or in the framebuffer itself.
inline int CountColour(const std::vector<std::uint8_t>& frame, int width, int x1, int y1, int x2,
                       int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += frame[std::size_t(y) * width + x] == colour;
  return n;
}
inline int CountColour(const Graphics& g, int x1, int y1, int x2, int y2, int colour) {
  return CountColour(g.Pixels(), g.Width(), x1, y1, x2, y2, colour);
}

// The pixels of a screen rectangle (corners included), row by row, for comparing one
// place of the screen before and after.
inline std::string Capture(const Graphics& g, int x1, int y1, int x2, int y2) {
  std::string pixels;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) pixels += static_cast<char>(Pixel(g, x, y));
  return pixels;
}

// The number of pixels in which two screens differ (-1 when their sizes do), so a
// failure says how much is wrong rather than dumping two screens.
inline int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// A font and size as the drawing code sets them; the default is the 8 x 8 font.
struct TextStyle {
  Font font = Font::Default;
  int size = 1;
};
constexpr TextStyle kSmallText{Font::Small, 4};  // the message log's

// The picture of `text` as the framebuffer itself draws it, left- and top-justified at
// the origin: the tight box around its pixels, placed (dx, dy) from the origin, with 1
// where a glyph has a pixel. So a text probe asks "is this text there", not how a font
// looks.
struct TextStencil {
  int dx = 0, dy = 0, width = 0, height = 0;
  std::vector<std::uint8_t> glyph;

  TextStencil(const std::string& text, TextStyle style) {
    constexpr int kOrigin = 32;
    Graphics g;
    g.Start(9, 2);
    g.SetTextStyle(style.font, TextDirection::Horizontal, style.size);
    g.SetTextJustify(HJustify::Left, VJustify::Top);
    g.SetColour(1);
    g.OutTextXY(kOrigin, kOrigin, text);
    const PixelBox box = BoundingBox(LitPixels(g));
    dx = box.x1 - kOrigin;
    dy = box.y1 - kOrigin;
    width = box.x2 - box.x1 + 1;
    height = box.y2 - box.y1 + 1;
    for (int y = box.y1; y <= box.y2; ++y)
      for (int x = box.x1; x <= box.x2; ++x) glyph.push_back(Pixel(g, x, y) != 0);
  }

  // How many pixels of the box, with the text's origin at (x, y), differ from the text
  // drawn there in `ink`: glyph pixels of another colour and other pixels in ink. A box
  // that runs off the frame counts every pixel.
  int Mismatches(const std::vector<std::uint8_t>& frame, int frameWidth, int x, int y, int ink,
                 int enough = 1 << 30) const {
    const int frameHeight = static_cast<int>(frame.size()) / frameWidth;
    x += dx;
    y += dy;
    if (x < 0 || y < 0 || x + width > frameWidth || y + height > frameHeight) return width * height;
    int n = 0;
    for (int v = 0; v < height && n < enough; ++v)
      for (int u = 0; u < width && n < enough; ++u)
        n += (glyph[std::size_t(v) * width + u] != 0) !=
             (frame[std::size_t(y + v) * frameWidth + x + u] == ink);
    return n;
  }
};

inline int TextMismatches(const std::vector<std::uint8_t>& frame, int width, int x, int y,
                          const std::string& text, int ink, TextStyle style = {}) {
  return TextStencil(text, style).Mismatches(frame, width, x, y, ink);
}

// The origin of the first place, row by row, with the origin in the rectangle
// (x1, y1)-(x2, y2), at which the text stands in `ink`; (-1, -1) when it is nowhere there.
inline Point FindText(const std::vector<std::uint8_t>& frame, int width, int x1, int y1, int x2,
                      int y2, const std::string& text, int ink, TextStyle style = {}) {
  const TextStencil stencil(text, style);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (stencil.Mismatches(frame, width, x, y, ink, 1) == 0) return {x, y};
  return {-1, -1};
}

// A fresh 640 x 480 x 16 framebuffer, all colour 0.
inline void StartVga(Graphics& g) { g.Start(9, 2); }

}  // namespace zolk::test

namespace zolk {

// Points in failure messages (found with the probes above).
inline std::ostream& operator<<(std::ostream& os, const Point& p) {
  return os << "(" << p.x << "," << p.y << ")";
}

}  // namespace zolk
