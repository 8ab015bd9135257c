// Test helpers that look at a framebuffer from outside: pixel sets, bounding boxes and
// printable point lists for failure messages.
#pragma once
#include <algorithm>
#include <ostream>
#include <set>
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

struct Box {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Empty() const { return x1 > x2; }
  bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

inline Box BoundingBox(const PixelSet& s) {
  Box b;
  if (s.empty()) return b;
  b = Box{s.begin()->first, s.begin()->second, s.begin()->first, s.begin()->second};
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

// A fresh 640 x 480 x 16 framebuffer, all colour 0.
inline void StartVga(Graphics& g) { g.Start(9, 2); }

}  // namespace zolk::test
