// Outlines: lines, rectangles, polygon outlines and circles, in the current colour. Lines
// and rectangles use the line style and the write mode; circles are solid, copy mode.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/graphics_state.h"

namespace zolk {
namespace {

// Floor of a / b for b > 0.
template <typename Int>
Int FloorDiv(Int a, Int b) {
  Int q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

// A line steps one pixel at a time along its major axis (the larger of |dx| and |dy|);
// at step i of D the minor coordinate is the exact value n1 + i * dn / D rounded to the
// nearest pixel, halves upwards: floor((2 i dn + D) / 2D). This is the pixel set of
// Bresenham's algorithm with a fixed tie rule. Stepping always from the end with the
// smaller major coordinate makes the set the same whichever way round the end points are
// given. Computing each pixel directly lets a line far outside the screen cost only the
// steps that lie inside the clip.
template <typename At>
void VisitLine(const ClipRect& clip, long x1, long y1, long x2, long y2, LineStyle style, At&& at) {
  if (clip.x1 > clip.x2 || clip.y1 > clip.y2) return;
  const bool xMajor = std::labs(x2 - x1) >= std::labs(y2 - y1);
  if ((xMajor && x2 < x1) || (!xMajor && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const long m1 = xMajor ? x1 : y1;
  const long n1 = xMajor ? y1 : x1;
  const long steps = xMajor ? x2 - x1 : y2 - y1;
  const long dn = xMajor ? y2 - y1 : x2 - x1;
  const long lo = xMajor ? clip.x1 : clip.y1;
  const long hi = xMajor ? clip.x2 : clip.y2;
  const long first = std::max(0L, lo - m1);
  const long last = std::min(steps, hi - m1);
  // Lines of screen size keep 2 i dn + D well inside 64 bits; only far-off end points need
  // the wide division.
  const bool narrow = steps < (1L << 30) && std::labs(dn) < (1L << 30);
  if (dn == 0 || !narrow) {
    for (long i = first; i <= last; ++i) {
      if (style == LineStyle::Dotted && (i & 1) != 0) continue;
      // |dn| <= D, so a line with no steps has dn = 0 and stays on n1.
      long n = n1;
      if (dn != 0) n += static_cast<long>(FloorDiv<__int128>(__int128(2) * i * dn + steps, __int128(2) * steps));
      if (xMajor) at(m1 + i, n);
      else at(n, m1 + i);
    }
    return;
  }
  // The same quotients kept step by step: q = floor(num / 2D) with num = 2 i dn + D and
  // the remainder r = num - 2D q in [0, 2D). As |dn| <= D, a step moves q by at most one.
  const long twoD = 2 * steps;
  long num = 2 * first * dn + steps;
  long q = FloorDiv<long>(num, twoD);
  long r = num - q * twoD;
  for (long i = first; i <= last; ++i) {
    if (style != LineStyle::Dotted || (i & 1) == 0) {
      if (xMajor) at(m1 + i, n1 + q);
      else at(n1 + q, m1 + i);
    }
    r += 2 * dn;
    if (r >= twoD) {
      r -= twoD;
      ++q;
    } else if (r < 0) {
      r += twoD;
      --q;
    }
  }
}

}  // namespace

void Graphics::State::CollectLine(const ClipRect& clip, std::vector<long>& into, long x1, long y1,
                                  long x2, long y2, LineStyle style) const {
  VisitLine(clip, x1, y1, x2, y2, style, [&](long x, long y) { Collect(clip, into, x, y); });
}

void Graphics::State::CopyLine(const ClipRect& clip, long x1, long y1, long x2, long y2,
                               LineStyle style, std::uint8_t v) {
  // A row or a column: the rasteriser would visit every pixel from the smaller end to the
  // larger (every second one when dotted, counted from the smaller end), so they are
  // written by stepping through the screen's memory.
  if (y1 == y2 || x1 == x2) {
    const bool row = y1 == y2;
    const long fixed = row ? y1 : x1;
    if (row ? (fixed < clip.y1 || fixed > clip.y2) : (fixed < clip.x1 || fixed > clip.x2)) return;
    const long start = row ? std::min(x1, x2) : std::min(y1, y2);
    const long end = std::min(row ? std::max(x1, x2) : std::max(y1, y2), row ? clip.x2 : clip.y2);
    long from = std::max(start, row ? clip.x1 : clip.y1);
    const long step = style == LineStyle::Dotted ? 2 : 1;
    if (step == 2 && (from - start) % 2 != 0) ++from;
    if (from > end) return;
    if (row && step == 1) {
      std::memset(pixels.data() + static_cast<std::size_t>(fixed * width + from), v,
                  static_cast<std::size_t>(end - from + 1));
      return;
    }
    const long stride = row ? step : step * width;
    std::uint8_t* p = pixels.data() + static_cast<std::size_t>(row ? fixed * width + from : from * width + fixed);
    for (long i = from; i <= end; i += step, p += stride) *p = v;
    return;
  }
  VisitLine(clip, x1, y1, x2, y2, style, [&](long x, long y) {
    if (clip.Contains(x, y)) pixels[static_cast<std::size_t>(y * width + x)] = v;
  });
}

void Graphics::State::LinePixels(long x1, long y1, long x2, long y2, std::vector<GlyphPixel>& into) {
  const ClipRect everywhere{-32768, -32768, 32767, 32767};
  VisitLine(everywhere, x1, y1, x2, y2, LineStyle::Solid, [&](long x, long y) {
    into.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  });
}

// In copy mode a pixel met twice takes the same colour, so the pixels are written as the
// rasteriser finds them; XOR collects them first to write each once.
void Graphics::Line(int x1, int y1, int x2, int y2) {
  const long ox = s_->OriginX(), oy = s_->OriginY();
  const ClipRect clip = s_->Clip();
  if (s_->writeMode == WriteMode::Copy) {
    s_->CopyLine(clip, ox + x1, oy + y1, ox + x2, oy + y2, s_->lineStyle, s_->Stored(s_->colour));
    return;
  }
  std::vector<long> set;
  s_->CollectLine(clip, set, ox + x1, oy + y1, ox + x2, oy + y2, s_->lineStyle);
  s_->Apply(set, s_->colour, s_->writeMode);
}

void Graphics::LineTo(int x, int y) {
  Line(s_->cpX, s_->cpY, x, y);
  s_->cpX = x;
  s_->cpY = y;
}

void Graphics::LineRel(int dx, int dy) { LineTo(s_->cpX + dx, s_->cpY + dy); }

// The four sides as one set, so an XOR rectangle keeps its corners.
void Graphics::Rectangle(int x1, int y1, int x2, int y2) {
  DrawPolygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

void Graphics::DrawPolygon(const std::vector<Point>& points) {
  if (points.empty()) return;
  const ClipRect clip = s_->Clip();
  const long ox = s_->OriginX(), oy = s_->OriginY();
  if (s_->writeMode == WriteMode::Copy) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      Line(a.x, a.y, b.x, b.y);
    }
    return;
  }
  std::vector<long> set;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& a = points[i];
    const Point& b = points[(i + 1) % points.size()];
    s_->CollectLine(clip, set, ox + a.x, oy + a.y, ox + b.x, oy + b.y, s_->lineStyle);
  }
  s_->Apply(set, s_->colour, s_->writeMode);
}

// An ellipse with horizontal radius r and vertical radius r * xAspect / yAspect, which is
// a true circle on the screen. Each quarter is sampled both ways, one point per column and
// one per row, so steep and flat parts are both closed.
void Graphics::Circle(int x, int y, int radius) {
  if (radius < 0) return;
  int xAspect = 1, yAspect = 1;
  AspectRatio(xAspect, yAspect);
  const long rx = radius;
  const long ry = std::lround(std::nearbyint(double(radius) * xAspect / yAspect));
  const ClipRect clip = s_->Clip();
  const long cx = s_->OriginX() + x, cy = s_->OriginY() + y;
  std::vector<long> set;
  auto four = [&](long dx, long dy) {
    s_->Collect(clip, set, cx + dx, cy + dy);
    s_->Collect(clip, set, cx - dx, cy + dy);
    s_->Collect(clip, set, cx + dx, cy - dy);
    s_->Collect(clip, set, cx - dx, cy - dy);
  };
  // Only the offsets that put a column (or row) on the screen are visited, so a circle
  // zoomed far beyond the screen costs no more than one that fits.
  auto visit = [](long centre, long lo, long hi, long radius, auto&& at) {
    const long a1 = std::max(0L, lo - centre), a2 = std::min(radius, hi - centre);
    const long b1 = std::max(0L, centre - hi), b2 = std::min(radius, centre - lo);
    if (a1 > a2) {
      for (long d = b1; d <= b2; ++d) at(d);
      return;
    }
    for (long d = a1; d <= a2; ++d) at(d);
    for (long d = std::max(b1, a2 + 1); d <= b2; ++d) at(d);  // the rest of b1..b2
    for (long d = b1; d <= std::min(b2, a1 - 1); ++d) at(d);
  };
  auto along = [](long d, long radius, long other) {
    if (radius == 0) return 0L;
    const double t = double(d) / double(radius);
    return std::lround(std::nearbyint(double(other) * std::sqrt(std::max(0.0, 1.0 - t * t))));
  };
  visit(cx, clip.x1, clip.x2, rx, [&](long dx) { four(dx, along(dx, rx, ry)); });
  visit(cy, clip.y1, clip.y2, ry, [&](long dy) { four(along(dy, ry, rx), dy); });
  s_->Apply(set, s_->colour, WriteMode::Copy);
}

}  // namespace zolk
