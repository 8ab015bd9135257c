// The one set of test helpers that look at a framebuffer from outside, in screen
// coordinates whatever the viewport: single pixels, colour counts and captures of
// rectangles, differences between whole screens, pixel sets and bounding boxes.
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

// A fresh 640 x 480 x 16 framebuffer, all colour 0.
inline void StartVga(Graphics& g) { g.Start(9, 2); }

}  // namespace zolk::test
