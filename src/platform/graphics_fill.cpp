// Filled shapes: bars and polygons in the fill style and fill colour, copy mode. A pattern
// bit set paints the fill colour, a clear bit the background colour 0.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics_state.h"

namespace zolk {
namespace {

// Style 8: two families of diagonals crossing, one pixel wide, every 8 pixels.
constexpr FillPattern kCrossHatch = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};

}  // namespace

// A span takes the pattern row once: solid and empty fills are one memset, a pattern
// repeats its 8 pixels, so the row is written from an 8-pixel tile aligned to the screen.
void Graphics::State::FillSpan(const ClipRect& clip, long y, long x1, long x2) {
  if (y < clip.y1 || y > clip.y2) return;
  x1 = std::max(x1, clip.x1);
  x2 = std::min(x2, clip.x2);
  if (x1 > x2) return;
  std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y * width);
  const std::uint8_t ink = Stored(fillColour);
  const std::size_t count = static_cast<std::size_t>(x2 - x1 + 1);
  const FillPattern* pattern = nullptr;
  switch (fillStyle) {
    case EmptyFill: std::memset(row + x1, 0, count); return;
    case CrossHatchFill: pattern = &kCrossHatch; break;
    case UserFill: pattern = &userPattern; break;
    default: std::memset(row + x1, ink, count); return;
  }
  const std::uint8_t bits = (*pattern)[static_cast<std::size_t>(((y % 8) + 8) % 8)];
  if (bits == 0x00 || bits == 0xFF) {
    std::memset(row + x1, bits ? ink : 0, count);
    return;
  }
  // The tile turned to start at x1, then laid down 8 bytes at a time.
  std::uint8_t tile[8];
  for (long i = 0; i < 8; ++i) tile[i] = (bits & (0x80 >> ((x1 + i) & 7))) ? ink : 0;
  std::size_t done = 0;
  for (; done + 8 <= count; done += 8) std::memcpy(row + x1 + done, tile, 8);
  std::memcpy(row + x1 + done, tile, count - done);
}

void Graphics::Bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const ClipRect clip = s_->Clip();
  const long ox = s_->OriginX(), oy = s_->OriginY();
  const long top = std::max(oy + y1, clip.y1), bottom = std::min(oy + y2, clip.y2);
  // Without a pattern every row is the same memset.
  if (s_->fillStyle != CrossHatchFill && s_->fillStyle != UserFill) {
    const long left = std::max(ox + x1, clip.x1), right = std::min(ox + x2, clip.x2);
    if (left > right) return;
    const std::uint8_t value = s_->fillStyle == EmptyFill ? 0 : s_->Stored(s_->fillColour);
    for (long y = top; y <= bottom; ++y)
      std::memset(s_->pixels.data() + static_cast<std::size_t>(y * s_->width + left), value,
                  static_cast<std::size_t>(right - left + 1));
    return;
  }
  for (long y = top; y <= bottom; ++y) s_->FillSpan(clip, y, ox + x1, ox + x2);
}

void Graphics::BarWithOutline(int x1, int y1, int x2, int y2) {
  Bar(x1, y1, x2, y2);
  const WriteMode mode = s_->writeMode;
  s_->writeMode = WriteMode::Copy;
  Rectangle(x1, y1, x2, y2);
  s_->writeMode = mode;
}

// Even-odd scan conversion at pixel centres: on row y an edge counts when y lies in its
// half-open span [lower y, upper y), and the pixels from ceil(xa) to floor(xb) between
// each pair of crossings are filled. The outline then covers the boundary pixels.
void Graphics::FillPolygon(const std::vector<Point>& points) {
  if (points.empty()) return;
  const ClipRect clip = s_->Clip();
  const long ox = s_->OriginX(), oy = s_->OriginY();
  long top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) {
    top = std::min<long>(top, p.y);
    bottom = std::max<long>(bottom, p.y);
  }
  top = std::max(top + oy, clip.y1) - oy;
  bottom = std::min(bottom + oy, clip.y2) - oy;
  std::vector<double> crossings;
  for (long y = top; y <= bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      if (a.y == b.y) continue;
      const Point& lo = a.y < b.y ? a : b;
      const Point& hi = a.y < b.y ? b : a;
      if (y < lo.y || y >= hi.y) continue;
      crossings.push_back(lo.x + double(y - lo.y) * double(hi.x - lo.x) / double(hi.y - lo.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const double from = std::ceil(crossings[i]), to = std::floor(crossings[i + 1]);
      // Bounded to the screen before the conversion, so huge coordinates cannot overflow.
      const double left = std::max(from + ox, double(clip.x1));
      const double right = std::min(to + ox, double(clip.x2));
      if (left <= right) s_->FillSpan(clip, y + oy, long(left), long(right));
    }
  }
  const WriteMode mode = s_->writeMode;
  s_->writeMode = WriteMode::Copy;
  DrawPolygon(points);
  s_->writeMode = mode;
}

}  // namespace zolk
