// The framebuffer's mode, drawing state, viewport, single pixels and captured images.
// Lines and shapes are in graphics_lines.cpp, fills in graphics_fill.cpp, text in
// graphics_text.cpp.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/fresh_pages.h"
#include "platform/graphics_state.h"

namespace zolk {

// ---- Shared pixel helpers ----------------------------------------------------------

void Graphics::State::ResetDrawingState() {
  // Width, height and mode must be set before this runs, since the full-screen viewport and the
  // default colours are derived from them.
  viewPort = ViewPort{0, 0, width - 1, height - 1, true};
  const int maxColour = mode ? mode->maxColour : 15;
  colour = maxColour;
  fillStyle = SolidFill;
  fillColour = maxColour;
  userPattern = FillPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  lineStyle = LineStyle::Solid;
  writeMode = WriteMode::Copy;
  font = Font::Default;
  direction = TextDirection::Horizontal;
  textSize = 1;
  hJustify = HJustify::Left;
  vJustify = VJustify::Top;
  cpX = cpY = 0;
}

// Starts from the screen and narrows to the viewport only when its clip flag is set. A viewport
// from -10 to 700 on a 640-pixel screen gives 0 to 639, so Plot never indexes outside the
// framebuffer.
ClipRect Graphics::State::Clip() const {
  ClipRect r;
  if (!started) return r;
  r.x1 = 0;
  r.y1 = 0;
  r.x2 = width - 1;
  r.y2 = height - 1;
  if (viewPort.clip) {
    r.x1 = std::max<long>(r.x1, viewPort.x1);
    r.y1 = std::max<long>(r.y1, viewPort.y1);
    r.x2 = std::min<long>(r.x2, viewPort.x2);
    r.y2 = std::min<long>(r.y2, viewPort.y2);
  }
  return r;
}

// Masking works because the largest colour is 15, 3 or 1, all low bits set: colour 14 in a
// four-colour mode is stored as 2.
std::uint8_t Graphics::State::Stored(int c) const {
  const int maxColour = mode ? mode->maxColour : 15;
  return static_cast<std::uint8_t>(c & maxColour);
}

// Takes screen coordinates, with the viewport origin already added by the caller. Plotting the
// same colour twice with Xor restores the pixel.
void Graphics::State::Plot(const ClipRect& clip, long x, long y, int c, WriteMode m) {
  if (!clip.Contains(x, y)) return;
  std::uint8_t& p = pixels[static_cast<std::size_t>(y * width + x)];
  p = m == WriteMode::Xor ? static_cast<std::uint8_t>(p ^ Stored(c)) : Stored(c);
}

// Gathers framebuffer indices instead of drawing, so that Apply can paint a whole shape in one go.
// Clipping happens here; Apply does not test bounds again.
void Graphics::State::Collect(const ClipRect& clip, std::vector<long>& into, long x, long y) const {
  if (clip.Contains(x, y)) into.push_back(y * width + x);
}

// Copying a colour twice leaves what copying it once does, so only XOR needs the set
// made unique first.
void Graphics::State::Apply(std::vector<long>& set, int c, WriteMode m) {
  const std::uint8_t v = Stored(c);
  if (m != WriteMode::Xor) {
    for (long i : set) pixels[static_cast<std::size_t>(i)] = v;
    return;
  }
  std::sort(set.begin(), set.end());
  set.erase(std::unique(set.begin(), set.end()), set.end());
  for (long i : set) {
    std::uint8_t& p = pixels[static_cast<std::size_t>(i)];
    p = static_cast<std::uint8_t>(p ^ v);
  }
}

// ---- Mode ----------------------------------------------------------------------------

Graphics::Graphics() : s_(new State) {}
Graphics::~Graphics() { delete s_; }

int Graphics::Start(int driver, int mode) {
  int result = GraphicsOk;
  const ModeInfo* info = LookUpMode(driver, mode, result);
  s_->result = result;
  if (!info) return result;
  s_->started = true;
  s_->mode = info;
  s_->width = info->width;
  s_->height = info->height;
  const auto size = static_cast<std::size_t>(info->width * info->height);
  s_->pixels.clear();
  s_->pixels.reserve(size);
  PreparePagesForWriting(s_->pixels.data(), size);
  s_->pixels.assign(size, 0);
  s_->ResetDrawingState();
  return GraphicsOk;
}

int Graphics::Result() {
  const int r = s_->result;
  s_->result = GraphicsOk;
  return r;
}

bool Graphics::Started() const { return s_->started; }
int Graphics::Driver() const { return s_->mode ? s_->mode->driver : 0; }
int Graphics::Mode() const { return s_->mode ? s_->mode->mode : 0; }
int Graphics::MaxX() const { return s_->width - 1; }
int Graphics::MaxY() const { return s_->height - 1; }
int Graphics::MaxColour() const { return s_->mode ? s_->mode->maxColour : 15; }

void Graphics::AspectRatio(int& xAspect, int& yAspect) const {
  // Equal values, meaning square pixels, stand in while no mode has been set.
  xAspect = s_->mode ? s_->mode->aspectX : 10000;
  yAspect = s_->mode ? s_->mode->aspectY : 10000;
}

// The framebuffer keeps its last picture after Close, so a screenshot at the end still
// shows the final screen; nothing more is drawn into it.
void Graphics::Close() { s_->started = false; }

// ---- Viewport and drawing state ------------------------------------------------------

// A viewport is taken as given; drawing is clipped to the screen anyway, and a viewport
// with x1 > x2 or y1 > y2 simply takes nothing when clipping is on.
void Graphics::SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  s_->viewPort = ViewPort{x1, y1, x2, y2, clip};
  // The current position is relative to the viewport, so it goes back to the new corner.
  s_->cpX = s_->cpY = 0;
}

ViewPort Graphics::GetViewPort() const { return s_->viewPort; }

// Clears the viewport's own rectangle (on the screen), whether or not drawing clips to it.
void Graphics::ClearViewPort() {
  const ViewPort& v = s_->viewPort;
  if (s_->started) {
    const int x1 = std::max(0, v.x1), x2 = std::min(s_->width - 1, v.x2);
    const int y1 = std::max(0, v.y1), y2 = std::min(s_->height - 1, v.y2);
    if (x1 <= x2)
      for (int y = y1; y <= y2; ++y)
        std::memset(s_->pixels.data() + static_cast<std::size_t>(y * s_->width + x1), 0, std::size_t(x2 - x1 + 1));
  }
  s_->cpX = s_->cpY = 0;
}

// Resets the viewport and position but, unlike ResetDrawingState, keeps colours, fill, line and
// text settings. Without a started mode nothing changes, not even the position.
void Graphics::ClearDevice() {
  if (!s_->started) return;
  std::fill(s_->pixels.begin(), s_->pixels.end(), 0);
  s_->viewPort = ViewPort{0, 0, s_->width - 1, s_->height - 1, true};
  s_->cpX = s_->cpY = 0;
}

// Kept as given, so GetColour returns the same number; Stored reduces it to the mode's range when
// a pixel is written.
void Graphics::SetColour(int colour) { s_->colour = colour; }
int Graphics::GetColour() const { return s_->colour; }

void Graphics::SetFillStyle(int style, int colour) {
  // The user pattern is left alone, so choosing UserFill here brings back the last one given to
  // SetFillPattern.
  s_->fillStyle = style;
  s_->fillColour = colour;
}

void Graphics::SetFillPattern(const FillPattern& pattern, int colour) {
  s_->userPattern = pattern;
  s_->fillStyle = UserFill;
  s_->fillColour = colour;
}

int Graphics::GetFillStyle() const { return s_->fillStyle; }
int Graphics::GetFillColour() const { return s_->fillColour; }
FillPattern Graphics::GetFillPattern() const { return s_->userPattern; }
void Graphics::SetLineStyle(LineStyle style) { s_->lineStyle = style; }
LineStyle Graphics::GetLineStyle() const { return s_->lineStyle; }
void Graphics::SetWriteMode(WriteMode mode) { s_->writeMode = mode; }
WriteMode Graphics::GetWriteMode() const { return s_->writeMode; }

void Graphics::MoveTo(int x, int y) {
  s_->cpX = x;
  s_->cpY = y;
}

void Graphics::MoveRel(int dx, int dy) {
  s_->cpX += dx;
  s_->cpY += dy;
}

int Graphics::GetX() const { return s_->cpX; }
int Graphics::GetY() const { return s_->cpY; }

// ---- Pixels and images ---------------------------------------------------------------

void Graphics::PutPixel(int x, int y, int colour) {
  // Pixels are always copied; the write mode set for lines has no effect here.
  s_->Plot(s_->Clip(), s_->OriginX() + x, s_->OriginY() + y, colour, WriteMode::Copy);
}

int Graphics::GetPixel(int x, int y) const {
  const long ax = s_->OriginX() + x, ay = s_->OriginY() + y;
  // Tested against the screen and not the viewport, so pixels outside a clipping viewport can
  // still be read, as can the last picture after Close.
  if (ax < 0 || ay < 0 || ax >= s_->width || ay >= s_->height) return 0;
  return s_->pixels[static_cast<std::size_t>(ay * s_->width + ax)];
}

// An image costs a 4-byte header (width and height) and a byte a pixel.
std::size_t Graphics::ImageSize(int x1, int y1, int x2, int y2) const {
  // Widened to long before subtracting, so distant corners do not overflow an int; the corners may
  // come in either order. A rectangle from (0, 0) to (9, 4) needs 4 + 10 * 5 = 54 bytes.
  const std::size_t w = static_cast<std::size_t>(std::labs(long(x2) - x1)) + 1;
  const std::size_t h = static_cast<std::size_t>(std::labs(long(y2) - y1)) + 1;
  return 4 + w * h;
}

// Pixels off the screen read as 0, so each row is zeroed and its on-screen part copied.
Image Graphics::GetImage(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Image image;
  image.width = x2 - x1 + 1;
  image.height = y2 - y1 + 1;
  const std::size_t size = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  image.pixels.reserve(size);
  PreparePagesForWriting(image.pixels.data(), size);
  const long ox = s_->OriginX(), oy = s_->OriginY();
  // A rectangle wholly on the screen is its rows appended one after another: nothing to
  // zero first.
  if (ox + x1 >= 0 && ox + x2 < s_->width && oy + y1 >= 0 && oy + y2 < s_->height) {
    for (long y = oy + y1; y <= oy + y2; ++y) {
      const std::uint8_t* from = s_->pixels.data() + static_cast<std::size_t>(y * s_->width + ox + x1);
      image.pixels.insert(image.pixels.end(), from, from + image.width);
    }
    return image;
  }
  image.pixels.assign(size, 0);
  const long left = std::max<long>(ox + x1, 0), right = std::min<long>(ox + x2, s_->width - 1);
  if (left > right) return image;
  for (long y = std::max<long>(oy + y1, 0); y <= std::min<long>(oy + y2, s_->height - 1); ++y) {
    const std::uint8_t* from = s_->pixels.data() + static_cast<std::size_t>(y * s_->width + left);
    std::uint8_t* to = image.pixels.data() + static_cast<std::size_t>((y - oy - y1) * image.width + (left - ox - x1));
    std::memcpy(to, from, static_cast<std::size_t>(right - left + 1));
  }
  return image;
}

namespace {

// One clipped image row onto the screen, 8 pixels to a 64-bit word: each byte cut to the
// mode's colour bits by one mask, then stored or XORed.
void PutImageRow(std::uint8_t* to, const std::uint8_t* from, std::size_t count, std::uint8_t mask,
                 bool xorMode) {
  const std::uint64_t wideMask = mask * 0x0101010101010101ULL;
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t source, target;
    std::memcpy(&source, from + i, 8);
    source &= wideMask;
    if (xorMode) {
      std::memcpy(&target, to + i, 8);
      source ^= target;
    }
    std::memcpy(to + i, &source, 8);
  }
  for (; i < count; ++i) to[i] = static_cast<std::uint8_t>(xorMode ? to[i] ^ (from[i] & mask) : from[i] & mask);
}

}  // namespace

// Row by row: the clipped part of each image row is copied, or XORed, as colours the
// mode can hold.
void Graphics::PutImage(int x, int y, const Image& image, WriteMode mode) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < std::size_t(image.width) * std::size_t(image.height))
    return;
  const ClipRect clip = s_->Clip();
  const long ox = s_->OriginX() + x, oy = s_->OriginY() + y;
  const long left = std::max(ox, clip.x1), right = std::min(ox + image.width - 1, clip.x2);
  if (left > right) return;
  const std::size_t count = static_cast<std::size_t>(right - left + 1);
  for (long row = std::max(oy, clip.y1); row <= std::min(oy + image.height - 1, clip.y2); ++row) {
    const std::uint8_t* from = image.pixels.data() + static_cast<std::size_t>((row - oy) * image.width + (left - ox));
    std::uint8_t* to = s_->pixels.data() + static_cast<std::size_t>(row * s_->width + left);
    PutImageRow(to, from, count, s_->Stored(0xFF), mode == WriteMode::Xor);
  }
}

int Graphics::Width() const { return s_->width; }
int Graphics::Height() const { return s_->height; }
// Refers to the live framebuffer: later drawing shows through it, and another Start can change its
// size.
const std::vector<std::uint8_t>& Graphics::Pixels() const { return s_->pixels; }

// ---- Palettes ----------------------------------------------------------------------

std::uint32_t Graphics::PaletteRgb(int colour) {
  static constexpr std::uint32_t kPalette[16] = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  // Only the low four bits count, so any number stays inside the table: 17 gives entry 1.
  return kPalette[colour & 15];
}

std::uint32_t Graphics::DisplayRgb(int colour) const {
  static constexpr std::uint32_t kFourColours[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
  // Goes by the mode's largest colour, so index 2 is 0xFF55FF in a four-colour mode but 0x00AA00
  // with 16 colours. Without a mode MaxColour gives 15, and the full palette applies.
  switch (MaxColour()) {
    case 3: return kFourColours[colour & 3];
    case 1: return (colour & 1) ? 0xFFFFFF : 0x000000;
    default: return PaletteRgb(colour);
  }
}

}  // namespace zolk
