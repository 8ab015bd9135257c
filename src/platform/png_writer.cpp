// The framebuffer as an indexed PNG file, in the colours the current mode shows: the
// palette holds the displayed colour of every colour number the screen uses, and the rows
// are the framebuffer's own bytes, packed by libpng to the fewest bits that hold them.
#include <png.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/whole_file_writer.h"

namespace zolk {

namespace {

// Where libpng's bytes go, and the first failure met on the way.
struct PngOutput {
  int fd = -1;
  std::string reason;
};

PngOutput& OutputOf(png_structp png) { return *static_cast<PngOutput*>(png_get_io_ptr(png)); }

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  PngOutput& out = OutputOf(png);
  if (const int error = WriteAll(out.fd, data, length); error != 0) {
    out.reason = std::strerror(error);
    png_error(png, "write failed");
  }
}

void FlushNothing(png_structp) {}  // every write goes straight to the descriptor

// libpng's own report would go to standard error; the reason is kept instead.
void OnError(png_structp png, png_const_charp message) {
  PngOutput& out = OutputOf(png);
  if (out.reason.empty()) out.reason = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The fewest bits per pixel that hold the colour numbers 0..count-1.
int BitDepthFor(int count) {
  if (count <= 2) return 1;
  if (count <= 4) return 2;
  if (count <= 16) return 4;
  return 8;
}

// The highest colour number on the screen. Blocks of a fixed length let the compiler
// take the maximum many bytes at a time; a full screen is scanned before every save.
int HighestColour(const std::vector<std::uint8_t>& pixels) {
  constexpr std::size_t block = 64;
  const std::uint8_t* p = pixels.data();
  const std::size_t whole = pixels.size() / block * block;
  std::uint8_t highest = 0;
  for (std::size_t i = 0; i < whole; i += block) {
    std::uint8_t m = 0;
    for (std::size_t k = 0; k < block; ++k) m = p[i + k] > m ? p[i + k] : m;
    highest = m > highest ? m : highest;
  }
  for (std::size_t i = whole; i < pixels.size(); ++i) highest = p[i] > highest ? p[i] : highest;
  return highest;
}

// One row of colour numbers packed `Depth` bits each, the leftmost pixel in the high bits
// of a byte; a short last byte is padded with zero bits.
template <int Depth>
void PackRow(const std::uint8_t* from, int width, std::uint8_t* to) {
  constexpr int perByte = 8 / Depth;
  const int full = width / perByte;
  for (int b = 0; b < full; ++b, from += perByte) {
    unsigned byte = 0;
    for (int k = 0; k < perByte; ++k) byte = (byte << Depth) | from[k];
    to[b] = static_cast<std::uint8_t>(byte);
  }
  if (const int rest = width - full * perByte; rest > 0) {
    unsigned byte = 0;
    for (int k = 0; k < rest; ++k) byte = (byte << Depth) | from[k];
    to[full] = static_cast<std::uint8_t>(byte << (Depth * (perByte - rest)));
  }
}

// The rows as the PNG holds them, each starting on a byte of its own.
std::vector<std::uint8_t> PackedRows(const std::vector<std::uint8_t>& pixels, int width, int height,
                                     int depth) {
  if (depth == 8) return pixels;
  const int perByte = 8 / depth;
  const std::size_t stride = static_cast<std::size_t>((width + perByte - 1) / perByte);
  std::vector<std::uint8_t> packed(stride * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = pixels.data() + static_cast<std::size_t>(y) * width;
    std::uint8_t* to = packed.data() + static_cast<std::size_t>(y) * stride;
    if (depth == 1) PackRow<1>(from, width, to);
    else if (depth == 2) PackRow<2>(from, width, to);
    else PackRow<4>(from, width, to);
  }
  return packed;
}

bool EncodePng(const Graphics& graphics, int fd, std::string& reason) {
  const int width = graphics.Width(), height = graphics.Height();
  PngOutput out;
  out.fd = fd;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    reason = std::strerror(ENOMEM);
    return false;
  }
  const std::vector<std::uint8_t>& pixels = graphics.Pixels();
  const int count = HighestColour(pixels) + 1;
  std::vector<png_color> palette(static_cast<std::size_t>(count));
  for (int c = 0; c < count; ++c) {
    const std::uint32_t rgb = graphics.DisplayRgb(c);
    palette[static_cast<std::size_t>(c)] = {static_cast<png_byte>(rgb >> 16),
                                            static_cast<png_byte>(rgb >> 8),
                                            static_cast<png_byte>(rgb)};
  }
  const std::vector<std::uint8_t> packed = PackedRows(pixels, width, height, BitDepthFor(count));
  // libpng reports errors by a long jump back here; nothing below owns resources that
  // the jump would skip (the packed rows are released by their owner).
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    reason = out.reason;
    return false;
  }
  png_set_write_fn(png, &out, WriteBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               BitDepthFor(count), PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette.data(), count);
  // Screens are large runs of few colours: unfiltered rows and fast deflate compress
  // them nearly as well as the slowest setting, in a fraction of the time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  const std::size_t stride = packed.size() / static_cast<std::size_t>(height);
  for (int y = 0; y < height; ++y) png_write_row(png, packed.data() + static_cast<std::size_t>(y) * stride);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const Graphics& graphics, const std::string& path, std::string* reason) {
  std::string why = "No graphics mode";
  const bool written =
      graphics.Width() > 0 && graphics.Height() > 0 &&
      WriteWholeFile(path, [&](int fd, std::string& r) { return EncodePng(graphics, fd, r); }, why);
  if (!written && reason) *reason = why;
  return written;
}

}  // namespace zolk
