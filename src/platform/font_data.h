// The glyph tables of the two fonts, generated at build time by tools/fontgen.cpp from a
// console font (8 x 8 bitmaps) and a Hershey simplex font (strokes). Only the text
// drawing of the framebuffer reads them.
#pragma once
#include <cstdint>

namespace zolk {

// Row bytes of the 8 x 8 glyph of every code; bit 7 is the leftmost pixel.
extern const std::uint8_t BitmapFont[256][8];

// A stroked glyph: its left and right extent and a run of StrokePoints. Coordinates are in
// font units with y downwards; the capital letters reach from y = -12 to the baseline y = 9.
struct StrokeGlyph {
  int left, right;
  int first, count;
};
constexpr int StrokePenUp = -128;  // a point with this x lifts the pen
constexpr int StrokeFirstCode = 32;
constexpr int StrokeGlyphCount = 95;  // codes 32..126
constexpr int StrokeCapTop = -12;
constexpr int StrokeBaseline = 9;

extern const StrokeGlyph StrokeGlyphs[95];
extern const std::int8_t StrokePoints[][2];
extern const int StrokePointCount;

}  // namespace zolk
