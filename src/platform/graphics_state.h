// The private state of the framebuffer and the pixel-level helpers its drawing files
// share: the clip rectangle, collecting pixels and writing them once each, the exact
// line rasteriser. Included only by the graphics_*.cpp files.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics.h"

namespace zolk {

struct ClipRect {
  long x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // absolute, inclusive; empty when x1 > x2
  bool Contains(long x, long y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct Graphics::State {
  bool started = false;
  int result = GraphicsOk;
  const ModeInfo* mode = nullptr;
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;

  ViewPort viewPort;
  int colour = 15;
  int fillStyle = SolidFill;
  int fillColour = 15;
  FillPattern userPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  LineStyle lineStyle = LineStyle::Solid;
  WriteMode writeMode = WriteMode::Copy;
  Font font = Font::Default;
  TextDirection direction = TextDirection::Horizontal;
  int textSize = 1;
  HJustify hJustify = HJustify::Left;
  VJustify vJustify = VJustify::Top;
  int cpX = 0, cpY = 0;  // current position, viewport-relative

  // The pixels of every stroked glyph at one size and direction, as screen offsets from
  // the glyph's pen point on the top of its box: a glyph's strokes start and end on whole
  // pixels from there, so the set is the same wherever the glyph is drawn. Glyph g has
  // pixels[start[g] .. start[g + 1]).
  struct GlyphPixel {
    std::int16_t x, y;
  };
  struct GlyphTable {
    std::vector<GlyphPixel> pixels;
    std::vector<std::uint32_t> start;
    // The offsets' extent over every glyph: a glyph placed where the extent lies inside
    // the clip needs no test per pixel.
    int left = 0, right = 0, top = 0, bottom = 0;
  };
  static constexpr int kCachedTextSizes = 16;
  std::unique_ptr<GlyphTable> glyphTables[2 * kCachedTextSizes];  // [size * 2 + vertical], at first use

  // The drawing defaults a fresh mode starts with.
  void ResetDrawingState();

  // Where drawing may land: the screen, and the viewport when clipping is on.
  ClipRect Clip() const;
  // A colour as the mode can hold it: the number cut to the mode's colour bits.
  std::uint8_t Stored(int c) const;

  // Writes one absolute pixel if it lies inside the clip.
  void Plot(const ClipRect& clip, long x, long y, int c, WriteMode m);
  // Absolute pixel indices collected for one operation, so that shapes whose parts meet
  // (rectangle corners, polygon vertices, the mirrored quarters of a circle) write every
  // pixel exactly once; in XOR mode a pixel written twice would vanish.
  void Collect(const ClipRect& clip, std::vector<long>& into, long x, long y) const;
  void Apply(std::vector<long>& set, int c, WriteMode m);
  // The exact line rasteriser (absolute coordinates), appending the pixels inside the
  // clip; dotted lines keep every second pixel counted from the line's canonical start.
  void CollectLine(const ClipRect& clip, std::vector<long>& into, long x1, long y1, long x2,
                   long y2, LineStyle style) const;
  // The same pixels written straight away in colour value v (copy mode: a pixel met
  // twice takes the same colour, so nothing needs collecting).
  void CopyLine(const ClipRect& clip, long x1, long y1, long x2, long y2, LineStyle style,
                std::uint8_t v);
  // The glyph table of a text size and direction: kept below kCachedTextSizes, else made
  // into `scratch`.
  const GlyphTable& StrokedGlyphs(int size, bool vertical, GlyphTable& scratch);
  // The pixels of a solid line, unclipped, appended as (x, y) pairs.
  static void LinePixels(long x1, long y1, long x2, long y2, std::vector<GlyphPixel>& into);
  // Absolute, clipped; the fill style and colour, written in copy mode. Patterns are
  // anchored to the screen, so neighbouring fills line up.
  void FillSpan(const ClipRect& clip, long y, long x1, long x2);

  long OriginX() const { return viewPort.x1; }
  long OriginY() const { return viewPort.y1; }
};

// The mode a driver and mode number ask for (driver 0: detection); nullptr with a negative
// GraphicsResult in result when there is none.
const ModeInfo* LookUpMode(int driver, int mode, int& result);

}  // namespace zolk
