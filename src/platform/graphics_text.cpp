// Text in the two fonts: the 8 x 8 bitmap font, each dot an n x n block at size n, and the
// small stroked font, drawn as lines at size * 0.075 pixels per font unit (size 4: capitals
// about 6 pixels high, letters 3 to 7 pixels wide, lines 8 pixels apart). Text is drawn in
// the current colour, copy mode, solid lines, with the usual clipping.
//
// Both fonts have a box: the bitmap font its 8 x 8 cell, the stroked font the rows from a
// little above its capitals (2 pixels at size 4) down to the baseline. Justification puts a
// side of that box (or its middle) at the given point: left, centre or right on x, top,
// centre or bottom on y; right and bottom put the last column or row at the point.
// Vertical text is the horizontal picture turned a quarter left, reading upwards.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/font_data.h"
#include "platform/graphics_state.h"

namespace zolk {
namespace {

constexpr double kStrokeScalePerSize = 0.075;
constexpr int kStrokeBoxTop = StrokeCapTop - 7;  // font units above the capitals' top

double StrokeScale(int size) { return kStrokeScalePerSize * size; }

long Round(double v) { return std::lround(std::nearbyint(v)); }

// Codes without a stroked glyph take the space's place.
std::size_t GlyphIndex(unsigned char ch) {
  return ch >= StrokeFirstCode && ch < StrokeFirstCode + StrokeGlyphCount
             ? static_cast<std::size_t>(ch - StrokeFirstCode)
             : 0;
}

const StrokeGlyph& GlyphFor(unsigned char ch) { return StrokeGlyphs[GlyphIndex(ch)]; }

int StrokeAdvance(unsigned char ch, int size) {
  const StrokeGlyph& g = GlyphFor(ch);
  return static_cast<int>(Round((g.right - g.left) * StrokeScale(size)));
}

int Size(int size) { return size < 1 ? 1 : size; }

static_assert(std::endian::native == std::endian::little, "a row of dots is stored as one word");

// The eight screen bytes of a row of bitmap dots: byte k (the k-th pixel from the left,
// at the k-th address) is 0xFF where bit 7 - k is set.
constexpr std::array<std::uint64_t, 256> kDotBytes = [] {
  std::array<std::uint64_t, 256> table{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (int k = 0; k < 8; ++k)
      if ((bits & (0x80u >> k)) != 0) table[bits] |= std::uint64_t{0xFF} << (8 * k);
  return table;
}();

}  // namespace

void Graphics::SetTextStyle(Font font, TextDirection direction, int size) {
  s_->font = font;
  s_->direction = direction;
  s_->textSize = Size(size);
}

void Graphics::SetTextJustify(HJustify horizontal, VJustify vertical) {
  s_->hJustify = horizontal;
  s_->vJustify = vertical;
}

Font Graphics::GetFont() const { return s_->font; }

int Graphics::TextWidth(const std::string& text) const {
  if (s_->font == Font::Default) return 8 * s_->textSize * static_cast<int>(text.size());
  int width = 0;
  for (unsigned char ch : text) width += StrokeAdvance(ch, s_->textSize);
  return width;
}

int Graphics::TextHeight(const std::string&) const {
  if (s_->font == Font::Default) return 8 * s_->textSize;
  return static_cast<int>(Round((StrokeBaseline - kStrokeBoxTop) * StrokeScale(s_->textSize)));
}

void Graphics::OutText(const std::string& text) {
  OutTextXY(s_->cpX, s_->cpY, text);
  if (s_->direction == TextDirection::Horizontal && s_->hJustify == HJustify::Left)
    s_->cpX += TextWidth(text);
}

namespace {

// Where a text goes: text coordinates (u along the text, v across it, from the point of
// the text) to the screen, horizontal as they are, vertical turned to read up; the clip.
struct TextPlacement {
  long ox, oy;
  bool vertical;
  ClipRect clip;
  long X(long u, long v) const { return vertical ? ox + v : ox + u; }
  long Y(long u, long v) const { return vertical ? oy - u : oy + v; }
};

// Text is written in copy mode, where a pixel met twice takes the same colour: the
// bitmap's dots and the strokes' pixels go straight to the screen.
void DrawBitmapText(std::vector<std::uint8_t>& pixels, int width, const TextPlacement& at,
                    const std::string& text, long pen, long v0, int size, std::uint8_t stored) {
  const ClipRect& clip = at.clip;
  for (unsigned char ch : text) {
    // Upright text at size 1 with its whole cell inside the clip, the common case: each
    // row of dots is one masked word of the screen's row.
    const long cellX = at.ox + pen, cellY = at.oy + v0;
    if (size == 1 && !at.vertical && cellX >= clip.x1 && cellX + 7 <= clip.x2 && cellY >= clip.y1 &&
        cellY + 7 <= clip.y2) {
      const std::uint64_t ink = stored * 0x0101010101010101ULL;
      for (int row = 0; row < 8; ++row) {
        const std::uint64_t dots = kDotBytes[BitmapFont[ch][row]];
        if (dots == 0) continue;
        std::uint8_t* line = pixels.data() + static_cast<std::size_t>((cellY + row) * width + cellX);
        std::uint64_t eight;
        std::memcpy(&eight, line, 8);
        eight = (eight & ~dots) | (ink & dots);
        std::memcpy(line, &eight, 8);
      }
      pen += 8;
      continue;
    }
    for (int row = 0; row < 8; ++row) {
      const std::uint8_t bits = BitmapFont[ch][row];
      for (int col = 0; bits != 0 && col < 8; ++col) {
        if ((bits & (0x80 >> col)) == 0) continue;
        for (int dv = 0; dv < size; ++dv)
          for (int du = 0; du < size; ++du) {
            const long u = pen + col * size + du, v = v0 + row * size + dv;
            const long x = at.X(u, v), y = at.Y(u, v);
            if (clip.Contains(x, y)) pixels[static_cast<std::size_t>(y * width + x)] = stored;
          }
      }
    }
    pen += 8 * size;
  }
}

}  // namespace

void Graphics::OutTextXY(int x, int y, const std::string& text) {
  const int width = TextWidth(text), height = TextHeight(text);
  // The box's top-left corner in text coordinates.
  long u0 = 0, v0 = 0;
  switch (s_->hJustify) {
    case HJustify::Left: u0 = 0; break;
    case HJustify::Centre: u0 = -(width / 2); break;
    case HJustify::Right: u0 = -(width - 1); break;
  }
  switch (s_->vJustify) {
    case VJustify::Top: v0 = 0; break;
    case VJustify::Centre: v0 = -(height / 2); break;
    case VJustify::Bottom: v0 = -(height - 1); break;
  }
  const TextPlacement at{s_->OriginX() + x, s_->OriginY() + y, s_->direction == TextDirection::Vertical,
                         s_->Clip()};
  const std::uint8_t stored = s_->Stored(s_->colour);
  if (s_->font == Font::Default) {
    DrawBitmapText(s_->pixels, s_->width, at, text, u0, v0, s_->textSize, stored);
    return;
  }
  State::GlyphTable scratch;
  const State::GlyphTable& glyphs = s_->StrokedGlyphs(s_->textSize, at.vertical, scratch);
  const ClipRect& clip = at.clip;
  long pen = u0;
  for (unsigned char ch : text) {
    const long baseX = at.X(pen, v0), baseY = at.Y(pen, v0);
    const std::size_t g = GlyphIndex(ch);
    // A glyph whose table's extent lies inside the clip needs no test per pixel.
    const bool inside = baseX + glyphs.left >= clip.x1 && baseX + glyphs.right <= clip.x2 &&
                        baseY + glyphs.top >= clip.y1 && baseY + glyphs.bottom <= clip.y2;
    if (inside) {
      std::uint8_t* base = s_->pixels.data() + baseY * s_->width + baseX;
      for (std::uint32_t k = glyphs.start[g]; k < glyphs.start[g + 1]; ++k)
        base[glyphs.pixels[k].y * s_->width + glyphs.pixels[k].x] = stored;
    } else {
      for (std::uint32_t k = glyphs.start[g]; k < glyphs.start[g + 1]; ++k) {
        const long px = baseX + glyphs.pixels[k].x, py = baseY + glyphs.pixels[k].y;
        if (clip.Contains(px, py)) s_->pixels[static_cast<std::size_t>(py * s_->width + px)] = stored;
      }
    }
    pen += StrokeAdvance(ch, s_->textSize);
  }
}

// The strokes are laid down on the screen's axes (turned for vertical text before they are
// rasterised, as the rasteriser's tie rule is the screen's), from the pen point. Where
// strokes meet, a pixel is listed twice: in copy mode that costs a store, not a colour.
const Graphics::State::GlyphTable& Graphics::State::StrokedGlyphs(int size, bool vertical,
                                                                  GlyphTable& scratch) {
  const bool cached = size < kCachedTextSizes;
  std::unique_ptr<GlyphTable>* slot = cached ? &glyphTables[size * 2 + (vertical ? 1 : 0)] : nullptr;
  if (slot != nullptr && *slot) return **slot;
  GlyphTable& table = slot != nullptr ? *(*slot = std::make_unique<GlyphTable>()) : scratch;
  const double scale = StrokeScale(size);
  auto x = [vertical](long u, long v) { return vertical ? v : u; };
  auto y = [vertical](long u, long v) { return vertical ? -u : v; };
  table.start.reserve(StrokeGlyphCount + 1);
  for (int index = 0; index < StrokeGlyphCount; ++index) {
    table.start.push_back(static_cast<std::uint32_t>(table.pixels.size()));
    const StrokeGlyph& g = StrokeGlyphs[index];
    bool penDown = false;
    long lastU = 0, lastV = 0;
    for (int i = 0; i < g.count; ++i) {
      const std::int8_t* p = StrokePoints[g.first + i];
      if (p[0] == StrokePenUp) {
        penDown = false;
        continue;
      }
      const long u = Round((p[0] - g.left) * scale);
      const long v = Round((p[1] - kStrokeBoxTop) * scale);
      if (penDown) LinePixels(x(lastU, lastV), y(lastU, lastV), x(u, v), y(u, v), table.pixels);
      lastU = u;
      lastV = v;
      penDown = true;
    }
  }
  table.start.push_back(static_cast<std::uint32_t>(table.pixels.size()));
  for (const GlyphPixel& p : table.pixels) {
    table.left = std::min<int>(table.left, p.x);
    table.right = std::max<int>(table.right, p.x);
    table.top = std::min<int>(table.top, p.y);
    table.bottom = std::max<int>(table.bottom, p.y);
  }
  return table;
}

}  // namespace zolk
